/*
 * Runs short scripts against a document and compares the lines they trace, and any runtime errors,
 * with the expected text. Most tests use the fixture's Run, where the script sees the document as
 * thisDoc, and then look at the C++ document to confirm that the script changed the real object.
 * Expected traces are literal, so the order of Trace statements in a script and the order of lines
 * in the string must be changed together. The last test builds its own script level around a
 * document that records save requests instead of carrying them out.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "model/document/containers/style.h"
#include "script_run_support.h"

namespace {

using DocumentScriptTest = DocumentScriptRunTest;

// Starting from one page, two additions give three, with p second. Removing page 0 or 4 is out of
// range and returns the unchanged count 3. Moving page 2 to position 1 succeeds, moving to 9
// fails. Removing page 1 then takes p away and leaves 2, so FINDPAGE(p) answers 0, its value for
// not found.
TEST_F(DocumentScriptTest, PagesAreAddedFoundReorderedAndRemovedByOneBasedIndex) {
  const ScriptRun run = Run(
      "Dim p\n"
      "Set p = thisDoc.ADDPAGE()\n"
      "thisDoc.ADDPAGE()\n"
      "Trace thisDoc.PAGESNUM() & \" \" & thisDoc.FINDPAGE(p)\n"
      "Trace thisDoc.REMOVEPAGE(0) & \" \" & thisDoc.REMOVEPAGE(4)\n"
      "Trace thisDoc.PAGE(0) Is Nothing\n"
      "Trace thisDoc.PAGE(4) Is Nothing\n"
      "Trace thisDoc.REORDERPAGE(2, 1) & \" \" & thisDoc.REORDERPAGE(1, 9)\n"
      "Trace thisDoc.FINDPAGE(p)\n"
      "Trace thisDoc.REMOVEPAGE(1)\n"
      "Trace thisDoc.FINDPAGE(p)\n");
  // The streamed errors[0] is evaluated only when the check fails, that is, when the list has a
  // first element.
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "3 2\n3 3\nTRUE\nTRUE\nTRUE FALSE\n1\n2\n0\n");
  EXPECT_EQ(document.GetPageCount(), 2);
}

// Several values are corrected on the way in instead of raising an error: 2 legs read back as 0
// while 3 stays, smoothing 150 becomes 100 and -5 becomes 0, unit 11 becomes 8, jump type 9
// becomes 3 and a distance of -4 becomes 0. PAGESIZEY = 0 has no Trace after it; it shows that the
// assignment raises no error.
TEST_F(DocumentScriptTest, PropertiesReadBackWhatWasSet) {
  const ScriptRun run = Run(
      "thisDoc.PASSTHROUGHGROUPS = True\n"
      "Trace thisDoc.PASSTHROUGHGROUPS\n"
      "thisDoc.PASSTHROUGHGROUPS = False\n"
      "Trace thisDoc.PASSTHROUGHGROUPS\n"
      "thisDoc.SCALE = 50\n"
      "Trace thisDoc.SCALE\n"
      "thisDoc.MAXNUMOFLEGS = 2\n"
      "Trace thisDoc.MAXNUMOFLEGS\n"
      "thisDoc.MAXNUMOFLEGS = 3\n"
      "Trace thisDoc.MAXNUMOFLEGS\n"
      "thisDoc.SPLINESMOOTH = 150\n"
      "Trace thisDoc.SPLINESMOOTH\n"
      "thisDoc.SPLINESMOOTH = -5\n"
      "Trace thisDoc.SPLINESMOOTH\n"
      "thisDoc.UNITINDEX = 11\n"
      "Trace thisDoc.UNITINDEX\n"
      "thisDoc.UNITINDEX = 6\n"
      "Trace thisDoc.UNITINDEX\n"
      "thisDoc.LINEJUMPTYPE = 9\n"
      "Trace thisDoc.LINEJUMPTYPE\n"
      "thisDoc.MINDISTTOSHAPES = -4\n"
      "Trace thisDoc.MINDISTTOSHAPES\n"
      "thisDoc.TITLE = \"Plan\"\n"
      "Trace thisDoc.TITLE\n"
      "thisDoc.PAGESIZEX = 1500\n"
      "Trace thisDoc.PAGESIZEX\n"
      "thisDoc.PAGESIZEY = 0\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace,
            "TRUE\nFALSE\n50\n0\n3\n100\n0\n8\n6\n3\n0\nPlan\n1500\n");
  // The script property is the inverse of the document's flag, so False in the script is true
  // here.
  EXPECT_TRUE(document.GetConnectBypassGroups());  // PASSTHROUGHGROUPS False
  // Writing a page size from a script turns the page size kind to custom.
  EXPECT_EQ(document.GetDocProps().GetPageSizeKind(), CKVDocProps::kCustom);
}

TEST_F(DocumentScriptTest, ReadsLeaveTheUndoHistoryAndWritesEmptyIt) {
  document.BeginUserAction(true);
  document.SetUnit(4, true);
  document.EndUserAction(false);
  // Without an undoable step in place first, the two CanUndo checks below would prove nothing.
  ASSERT_TRUE(document.GetHistory().CanUndo());
  const ScriptRun reads = Run(
      "Trace thisDoc.SCALE & thisDoc.PAGESNUM() & thisDoc.DEFSTYLE & thisDoc.LAYERSNUM()\n"
      "Trace (thisDoc.DEFPARAGRAPH Is Nothing) & (thisDoc.DEFCHARACTER Is Nothing)\n"
      "Trace thisDoc.DEFTEXTBLOCK Is Nothing\n");
  EXPECT_TRUE(reads.errors.empty()) << reads.errors[0];
  // The first line joins four numbers without separators: scale 1, 1 page, default style -1 for
  // none, 9 layers.
  EXPECT_EQ(reads.trace, "11-19\nFALSEFALSE\nFALSE\n");
  EXPECT_TRUE(document.GetHistory().CanUndo());
  // Adding a layer stands for the writes: a scripted change empties the history, including the
  // unit change made before it.
  Run("thisDoc.ADDLAYER()\n");
  EXPECT_FALSE(document.GetHistory().CanUndo());
}

// Nine layers less eight removals leaves one, and two further removals both return the count 1.
// LAYERBYNAME shows that the survivor is "Layer 9", since the loop takes from the front. FINDPAGE
// answers 0 for a layer object and raises no error.
TEST_F(DocumentScriptTest, LayersKeepTheLastOne) {
  const ScriptRun run = Run(
      "Dim i\n"
      "For i = 1 To 8\n thisDoc.REMOVELAYER(1)\nNext\n"
      "Trace thisDoc.REMOVELAYER(1) & \" \" & thisDoc.REMOVELAYERBYID(9)\n"
      "Trace thisDoc.LAYER(2) Is Nothing\n"
      "Trace thisDoc.LAYERBYNAME(\"Layer 9\") Is Nothing\n"
      "thisDoc.ADDLAYER()\n"
      "Trace thisDoc.LAYERSNUM()\n"
      "Trace thisDoc.FINDPAGE(thisDoc.LAYER(1))\n");  // an object of another class
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "1 1\nTRUE\nFALSE\n2\n0\n");
}

TEST_F(DocumentScriptTest, StylesAreAddedWithFreshNamesAndRenamed) {
  // A new document has the style Normal, but no current style until DEFSTYLE names one.
  ASSERT_EQ(document.GetStyles().IndexOfName(u"Normal"), 0);
  // An empty name asks for a generated one. With no current style the first becomes Style1; once
  // DEFSTYLE picks Normal by its zero-based index, the next two become Normal1 and Normal2. A name
  // already taken gives Nothing when adding and FALSE when renaming. FINDSTYLE counts from one, so
  // Normal2 at index 3 is reported as 4. REMOVESTYLE(0) is out of range and returns 4; removing
  // "Wide" returns 3.
  const ScriptRun run = Run(
      "Trace thisDoc.ADDSTYLE(\"\") Is Nothing\n"
      "thisDoc.DEFSTYLE = 0\n"
      "thisDoc.ADDSTYLE(\"\")\n"
      "thisDoc.ADDSTYLE(\"\")\n"
      "Trace thisDoc.ADDSTYLE(\"Normal\") Is Nothing\n"
      "Trace thisDoc.STYLESNUM() & \" \" & thisDoc.FINDSTYLE(thisDoc.STYLEBYNAME(\"Normal2\"))\n"
      "Trace thisDoc.RENAMESTYLE(\"Normal1\", \"Normal2\") & \" \" & thisDoc.RENAMESTYLE(\"Normal1\", \"Wide\")\n"
      "Trace thisDoc.REMOVESTYLE(0) & \" \" & thisDoc.REMOVESTYLEBYNAME(\"Wide\")\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE\nTRUE\n4 4\nFALSE TRUE\n4 3\n");
  const CKVStyleList& styles = document.GetStyles();
  EXPECT_EQ(styles.GetAt(1)->GetName(), u"Style1");
  EXPECT_GE(styles.IndexOfName(u"Normal2"), 0);
}

// The second ENDREBUILD has no matching start and must not take the count below zero or leave a
// tracker scope open. The bracket empties the undo history even though nothing is changed inside
// it.
TEST_F(DocumentScriptTest, RebuildBracketsABulkChange) {
  document.BeginUserAction(true);
  document.SetUnit(4, true);
  document.EndUserAction(false);
  const ScriptRun run = Run("thisDoc.STARTREBUILD()\nthisDoc.ENDREBUILD()\nthisDoc.ENDREBUILD()\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_FALSE(document.GetHistory().CanUndo());
  EXPECT_EQ(document.GetRebuildCount(), 0);
  EXPECT_FALSE(document.GetChangeTracker()->IsScopeOpen());
}

// Fonts count from zero and hyperlinks from one: FONTNAME(1) is the second face, Mono, while
// HYPERLINK(1) is the single link. An unknown font name gives -1 and a hyperlink index past the
// end gives Nothing, but FONTNAME(2) raises an error that stops the script before its last Trace.
TEST_F(DocumentScriptTest, FontsAndHyperlinksAreFoundByIndexIdAndName) {
  document.GetIndexDecoder().FindOrAddFace(u"Serif");
  document.GetIndexDecoder().FindOrAddFace(u"Mono");
  KVHyperlinkDesc desc;
  desc.kind = kLinkAddress;
  desc.text = u"https://example.com";
  const int32_t id = document.GetHyperlinkBook().AddLink(desc);
  ASSERT_GT(id, 0);
  const ScriptRun run = Run(
      "Trace thisDoc.FONTSNUM() & \" \" & thisDoc.FONTNAME(1) & \" \" & thisDoc.FINDFONTBYNAME(\"Mono\")\n"
      "Trace thisDoc.FINDFONTBYNAME(\"Sans\")\n"
      "Trace thisDoc.HYPERLINKSNUM() & \" \" & (thisDoc.HYPERLINK(1) Is Nothing) & \" \" & "
      "(thisDoc.HYPERLINK(2) Is Nothing) & \" \" & (thisDoc.HYPERLINKBYID(" + std::to_string(id) +
      ") Is Nothing)\n"
      "Trace thisDoc.FONTNAME(2)\n"
      "Trace \"not reached\"\n");
  EXPECT_EQ(run.trace, "2 Mono 1\n-1\n1 FALSE TRUE FALSE\n");
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("Subscript out of range"), std::string::npos) << run.errors[0];
}

TEST_F(DocumentScriptTest, HyperlinksAreAddedOnceAndUnusedOnesSwept) {
  const std::string page = std::to_string(document.GetPageAt(0)->GetId());
  // An empty address or file name, or a page id that does not exist, adds nothing and returns 0.
  // Adding the same address twice returns the first id, so five successful calls leave four links.
  ScriptRun run = Run(
      "Trace thisDoc.ADDHYPERLINKTOURL(\"\") & \" \" & thisDoc.ADDHYPERLINKTOFILE(\"\", True)\n"
      "Trace thisDoc.ADDHYPERLINKTOPAGESHAPE(9999, 0) & \" \" & thisDoc.ADDHYPERLINKTODOCUMENT(\"\", False, 1, 2)\n"
      "Dim a, b, c, d\n"
      "a = thisDoc.ADDHYPERLINKTOURL(\"https://example.com\")\n"
      "b = thisDoc.ADDHYPERLINKTOFILE(\"plan.kvd\", True)\n"
      "c = thisDoc.ADDHYPERLINKTOPAGESHAPE(" + page + ", 0)\n"
      "d = thisDoc.ADDHYPERLINKTODOCUMENT(\"plan.kvd\", True, 3, 4)\n"
      "Trace (a > 0) & \" \" & (a = thisDoc.ADDHYPERLINKTOURL(\"https://example.com\")) & \" \" & thisDoc.HYPERLINKSNUM()\n"
      "Trace d\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  // The first 20 characters are the three fixed lines, 4 + 4 + 12 with their line breaks. What
  // follows is the id of the fourth link, which varies and is therefore parsed.
  ASSERT_EQ(run.trace.substr(0, 20), "0 0\n0 0\nTRUE TRUE 4\n");
  CKVHyperLink* toDocument = document.GetHyperlinkBook().FindLink(std::stoi(run.trace.substr(20)));
  ASSERT_NE(toDocument, nullptr);
  EXPECT_EQ(toDocument->GetKind(), kLinkFile);
  EXPECT_EQ(toDocument->GetDesc().shapeId, 4);
  // The book counts from zero in the order of adding, so index 2 is the page link c.
  EXPECT_EQ(document.GetHyperlinkBook().GetLinkAt(2)->GetScriptPageId(), std::stoi(page));

  // A shape's own Hyperlink cell and a text run keep their links; the others go.
  CKVHyperlinkBook& book = document.GetHyperlinkBook();
  auto shape = std::make_unique<CKVShape>(document.GetPageAt(0));
  shape->GetHyperlinkCell().SetInt(book.GetLinkAt(0)->GetId());
  shape->GetTextBlock()->GetCharacterRow(0)->m_hyperlink.SetInt(book.GetLinkAt(2)->GetId());
  // The shape must be on a page for the sweep to meet its references. The pointer is moved away
  // here, so both cells are filled in beforehand.
  document.GetPageAt(0)->AppendPaint(std::move(shape));
  run = Run("Trace thisDoc.REMOVEUNUSEDHYPERLINKS() & \" \" & thisDoc.HYPERLINKSNUM()\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  // The text before the first space, the sweep's own return value, is skipped; the check is on the
  // two links left.
  EXPECT_EQ(run.trace.substr(run.trace.find(' ')), " 2\n");
  EXPECT_EQ(book.GetLinkAt(0)->GetKind(), kLinkAddress);
  // The sweep keeps the order of the survivors, so the page link moves from index 2 to 1.
  EXPECT_EQ(book.GetLinkAt(1)->GetKind(), kLinkPage);
}

TEST_F(DocumentScriptTest, ShapesMoveBetweenPagesAndIntoGroups) {
  CKVPage* first = document.GetPageAt(0);
  CKVShape* shape = first->DrawRect({10, 10}, {30, 20});
  CKVGroup* group = first->DrawGroup({100, 100}, {200, 200});
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(group, nullptr);
  // Moving the group into itself is ignored. The rectangle then leaves the page for the group, so
  // page and group each hold one shape, and afterwards goes from the group to the new page, which
  // gives 0 and 1. No view is attached, so FIRSTVIEW is Nothing.
  const ScriptRun run = Run(
      "Dim p As PAGE, s As SHAPE, g As SHAPE\n"
      "Set p = thisDoc.ADDPAGE()\n"
      "Set s = thisDoc.PAGE(1).SHAPE(1)\n"
      "Set g = thisDoc.PAGE(1).SHAPE(2)\n"
      "thisDoc.MOVESHAPETOGROUP(g, g, 0, 0, 0)\n"
      "thisDoc.MOVESHAPETOGROUP(s, g, 150, 120, 0)\n"
      "Trace thisDoc.PAGE(1).SHAPESNUM & \" \" & g.SHAPESNUM\n"
      "thisDoc.MOVESHAPETOPAGE(s, p, 40, 50, -1)\n"
      "Trace g.SHAPESNUM & \" \" & p.SHAPESNUM\n"
      "Trace thisDoc.FIRSTVIEW() Is Nothing\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "1 1\n0 1\nTRUE\n");
  ASSERT_EQ(document.GetPageCount(), 2);
  ASSERT_EQ(document.GetPageAt(1)->GetPaintCount(), 1);
  // Comparing pointers shows that the shape itself was moved and not a copy of it.
  EXPECT_EQ(document.GetPageAt(1)->GetPaintAt(0), shape);
  EXPECT_NEAR(shape->GetWorldPin().x, 40, 1e-9);
  EXPECT_NEAR(shape->GetWorldPin().y, 50, 1e-9);
}

// A moved drawable is let go by the formulas that read it where it was; the scripted step
// cannot be undone, so nothing is left to bring those formulas back.
TEST_F(DocumentScriptTest, AMovedShapeReleasesTheFormulasReadingIt) {
  CKVPage* first = document.GetPageAt(0);
  CKVShape* moved = first->DrawRect({10, 10}, {30, 20});
  CKVShape* reader = first->DrawRect({50, 10}, {70, 20});
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(reader, nullptr);
  CKVChangeTracker& tracker = *document.GetChangeTracker();
  // Registers the reader's width as depending on the moved shape's width. The check after it makes
  // sure the entry exists, so that its absence later is due to the move.
  tracker.AddDependency(&moved->GetWidthCell(), moved, &reader->GetWidthCell(), reader);
  ASSERT_NE(tracker.FindEntry(&moved->GetWidthCell()), nullptr);

  // The script runs inside an open user action, so a step it recorded there would be available to
  // Undo. Undo returning false shows that none was.
  document.BeginUserAction(true);
  const ScriptRun run = Run(
      "Dim p As PAGE\n"
      "Set p = thisDoc.ADDPAGE()\n"
      "thisDoc.MOVESHAPETOPAGE(thisDoc.PAGE(1).SHAPE(1), p, 40, 50, -1)\n");
  document.EndUserAction(false);
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  ASSERT_EQ(moved->GetContainer(), document.GetPageAt(1));
  EXPECT_EQ(tracker.FindEntry(&moved->GetWidthCell()), nullptr);
  EXPECT_FALSE(document.Undo());
  EXPECT_EQ(moved->GetContainer(), document.GetPageAt(1));
}

TEST_F(DocumentScriptTest, DefaultColoursAreHandedOutAsColourObjects) {
  const ScriptRun run = Run(
      "Trace (thisDoc.DEFPENCOLOR Is Nothing) & \" \" & (thisDoc.DEFFILLCOLOR Is Nothing) & \" \" & "
      "(thisDoc.DEFFILLPATCOLOR Is Nothing) & \" \" & (thisDoc.DEFSHADOWCOLOR Is Nothing) & \" \" & "
      "(thisDoc.DEFSHADOWPATCOLOR Is Nothing)\n"
      "Trace (thisDoc.DEFFILLCOLOR Is thisDoc.DEFSHADOWCOLOR) & \" \" & (thisDoc.DEFPENCOLOR Is thisDoc.DEFPENCOLOR)\n");
  // The last line compares identity: fill and shadow colours are separate objects, while asking
  // twice for the pen colour yields the same one.
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE FALSE FALSE FALSE FALSE\nFALSE TRUE\n");
}

TEST_F(DocumentScriptTest, ColourEntriesLieBetweenZeroAnd255) {
  // Valid entries are 0 to 255, so these are the nearest indexes outside. The first Trace reads
  // entry 255 successfully; the second statement then raises the error, which leaves exactly one
  // traced line.
  for (const char* index : {"-1", "256"}) {
    SCOPED_TRACE(index);
    const ScriptRun run = Run(std::string("Trace thisDoc.COLORSNUM() & \" \" & (thisDoc.COLORENTRY(255) Is Nothing)\n") +
                              "Trace thisDoc.COLORENTRY(" + index + ") Is Nothing\n");
    EXPECT_EQ(run.trace, "256 FALSE\n");
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("Subscript out of range"), std::string::npos) << run.errors[0];
  }
}

TEST_F(DocumentScriptTest, ArgumentsAreConvertedToTheDeclaredTypes) {
  // The text "1" is accepted as page number 1, while "first" finds no page and raises no error.
  // Conversion works on the argument and not on the variable, so VarType still reports 8, a
  // string.
  const ScriptRun run = Run(
      "Dim n\n"
      "n = \"1\"\n"
      "Trace thisDoc.PAGE(n) Is Nothing\n"
      "Trace thisDoc.PAGE(\"first\") Is Nothing\n"
      "Trace VarType(n)\n");  // the variable keeps its type
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE\nTRUE\n8\n");
}

}  // namespace

namespace {

// Records the save the script asked for instead of writing a file.
class SavingDocument : public CKVDocument {
 public:
  // An entry reads name, version, kind, keepName, with the flag printed as 0 or 1. The unnamed
  // last argument is not recorded.
  bool SaveDocument(const std::u16string& name, int32_t version, int32_t kind, bool keepName,
                    bool) override {
    saved.push_back(kvplatform::Utf16ToUtf8String(name) + " " + std::to_string(version) + " " +
                    std::to_string(kind) + " " + std::to_string(keepName));
    // Reporting success lets the script's SAVEAS return TRUE, so a FALSE in the trace comes from a
    // request refused before it got here.
    return true;
  }
  // Templates carry no version; the leading word tells their entries from ordinary saves.
  bool SaveAsTemplate(const std::u16string& name, int32_t kind, bool keepName) override {
    saved.push_back("template " + kvplatform::Utf16ToUtf8String(name) + " " +
                    std::to_string(kind) + " " + std::to_string(keepName));
    return true;
  }
  std::vector<std::string> saved;
};

TEST(DocumentSaveScriptTest, SaveAsNamesTheFileAndTheFormat) {
  // The engine's state is shared by the process, so it is reset before and after. The class has to
  // be registered before a variable of class "DOCUMENT" is defined.
  ResetScriptEngine();
  RegisterDocumentScriptClass();
  SavingDocument document;
  // Declared after the document, the level is destroyed first, so its thisDoc variable does not
  // outlive the object it refers to.
  TracingDocumentLevel level;
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  level.DefineObjectVariable("thisDoc", &document, "DOCUMENT", true);
  // With neither name nor title the first SAVEAS returns FALSE and records nothing, so six traces
  // match five entries. Once the title is set, an empty name becomes "Plan.kvd", or "Plan.kvt"
  // when 250 sends the request to the template call. Arguments 6 and 100 arrive as version 4 and
  // kind 65536, and 0 and 150 as version 150 and kind 16. SAVE again takes its name from the
  // title.
  const std::string source =
      "Trace thisDoc.SAVEAS(\"\", 0, 0, False)\n"
      "thisDoc.TITLE = \"Plan\"\n"
      "Trace thisDoc.SAVEAS(\"\", 0, 0, False)\n"
      "Trace thisDoc.SAVEAS(\"\", 2, 250, False)\n"
      "Trace thisDoc.SAVEAS(\"a.kvd\", 6, 100, True)\n"
      "Trace thisDoc.SAVEAS(\"b.kvd\", 0, 150, False)\n"
      "Trace thisDoc.SAVE(0)\n";
  CBProgram& program = *level.GetProgram();
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  ASSERT_EQ(program.Compile([](const std::u16string&, const CBErrItem*) {}), CBProgram::kCompiled);
  program.Run(ScriptPermission::kAllowed);
  EXPECT_EQ(level.trace, "FALSE\nTRUE\nTRUE\nTRUE\nTRUE\nTRUE\n");
  EXPECT_EQ(document.saved, (std::vector<std::string>{"Plan.kvd 0 0 0", "template Plan.kvt 2 0",
                                                      "a.kvd 4 65536 1", "b.kvd 150 16 0",
                                                      "Plan.kvd 0 0 0"}));
  level.ClearScript();
  ResetScriptEngine();
}

}  // namespace
