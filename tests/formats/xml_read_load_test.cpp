// A whole load: refused and damaged files end with the parser's message and its place, formulas
// are set after the read (and reported when they do not compile), templates come only from the
// templates folders, scripts are stored but never run, and the warnings reach the log and the
// dialog's text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/containers/library.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/library_file.h"
#include "model/placed/glue_index.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "model/drawables/shapes/shape.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "tests/formats/xml_read_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Loads XML from strings and from temporary files and checks what a load leaves behind: the
// document, the error text, the warnings and the log. The helpers build inputs whose line
// positions or nesting matter, and most tests run a table of cases, each with its own document and
// often its own archive. Where one archive is used for several reads, the test also checks that
// the earlier read leaves nothing in the later one. Files and library or template folders live in
// a temporary folder and must be written before the read that needs them.
std::string ReadLoadGuideWithPinX(const std::string& pinX) {
  return XmlDocumentWith("<Pages><Page ID=\"1\" Name=\"Plan\"><Services><ServObj ID=\"40\" Type=\"Guide\">\n" + pinX +
                         "\n</ServObj></Services></Page></Pages>");
}

// Opens all groups before closing them, so the text is well formed and nothing but its depth can
// be refused. Each step nests two elements, a Shape and its Shapes.
std::string ReadLoadNestedShapes(int32_t depth) {
  std::string text = "<KalvenstromDocument Version=\"201\"><Pages><Page ID=\"1\"><Shapes>";
  for (int32_t i = 0; i < depth; ++i) text += "<Shape Type=\"Group\"><Shapes>";
  for (int32_t i = 0; i < depth; ++i) text += "</Shapes></Shape>";
  return text + "</Shapes></Page></Pages></KalvenstromDocument>";
}

// Ten levels of entities each naming the one below ten times: a billion copies if expanded.
std::string ReadLoadEntityBomb() {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE d [\n<!ENTITY e0 \"ha\">\n";
  // Level i holds ten references to level i - 1, so e1 stands for 10 copies, e2 for 100 and e9 for
  // 10^9. The text itself grows only by about a line per level; the page name below is what would
  // trigger the expansion.
  for (int32_t i = 1; i < 10; ++i) {
    text += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int32_t j = 0; j < 10; ++j) text += "&e" + std::to_string(i - 1) + ";";
    text += "\">\n";
  }
  return text + "]>\n<KalvenstromDocument Version=\"201\"><Pages><Page ID=\"1\" Name=\"&e9;\"/></Pages>"
                "</KalvenstromDocument>";
}

// Binary mode keeps the \r\n of the logs as written, where text mode would turn it into \n on
// Windows. A file that can't be opened gives an empty string, so a comparison with expected text
// fails.
std::string ReadLoadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(XmlReadLoad, RefusedAndDamagedFilesFailWithTheParsersMessageAndPlace) {
  struct DamagedLoadCase {
    const char* label;
    std::string bytes;
    const char* errorPart;
  };
  const std::vector<DamagedLoadCase> cases = {
      {"empty file", "", "Line 1, column 1: Document is empty"},
      {"one error", XmlDocumentWith("<Pages><Page ID=\"1\"></Pages>"), "Line 3, column "},
      {"unclosed root", "<KalvenstromDocument Version=\"201\">\n<Layers/>\n",
       "the document ends inside the element KalvenstromDocument"},
      {"outside entity",
       "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<KalvenstromDocument>&x;</KalvenstromDocument>",
       "document type declarations are not accepted"},
      {"deep nesting", ReadLoadNestedShapes(100000), "levels"},
      {"nested entity expansion", ReadLoadEntityBomb(), "document type declarations are not accepted"},
  };
  for (const DamagedLoadCase& damaged : cases) {
    SCOPED_TRACE(damaged.label);
    CKVDocument document;
    auto start = std::chrono::steady_clock::now();
    XmlReadOutcome outcome = ReadXmlText(document, damaged.bytes);
    // The time limit covers the deep and the expanding input: expanding a billion copies or
    // handling the nesting badly would show as a slow load even if it failed properly in the end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(outcome.read);
    // rfind from position 0 matches only at the start of the text, so this is a prefix test; the
    // specific reason may stand anywhere after it.
    EXPECT_EQ(outcome.error.rfind("Parser has been terminated.\nThe following error was occured: ", 0), 0u)
        << outcome.error;
    EXPECT_NE(outcome.error.find(damaged.errorPart), std::string::npos) << outcome.error;
  }
}

// A cell takes its stored number first and its formula afterwards, so a formula that fails to
// compile leaves the number in place: "2*(" keeps 17 and adds a warning naming the cell and the
// object.
TEST(XmlReadLoad, FormulasAreSetAfterTheReadAndTheOnesThatFailAreReported) {
  InstallFormulaEngine();
  struct FormulaLoadCase {
    const char* label;
    std::string pinX;
    double value;
    bool formula;
    const char* formulaPart;  // what the compiled formula's text shows
    const char* warning;      // empty: none
  };
  // Argument commas are turned into semicolons before compiling, which is why IF(1,25,0) shows as
  // (1;25;0). A comma inside quotes must survive, so "a,b" stays a text of three characters. The
  // value 12.5mm shows that a unit after the number is accepted.
  const std::vector<FormulaLoadCase> cases = {
      {"a formula compiles", "<GPinX F=\"2*3+GPinY\">6</GPinX>", 6.0, true, "GPinY", ""},
      {"commas between arguments", "<GPinX F=\"IF(1,25,0)\">25</GPinX>", 25.0, true, "(1;25;0)", ""},
      {"a comma inside a quoted text stays", "<GPinX F='TEXTLENGTH(\"a,b\")+GPinY'>3</GPinX>", 3.0, true, "\"a,b\"", ""},
      {"no formula keeps the value", "<GPinX>12.5mm</GPinX>", 12.5, false, "", ""},
      {"a text that does not compile keeps the value and says so", "<GPinX F=\"2*(\">17</GPinX>", 17.0, false, "",
       "The formula 2*( of the cell GPinX of the object with ID 40 does not compile; the cell keeps its value."},
  };
  for (const FormulaLoadCase& formulaCase : cases) {
    SCOPED_TRACE(formulaCase.label);
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(document, ReadLoadGuideWithPinX(formulaCase.pinX));
    ASSERT_TRUE(outcome.read) << outcome.error;
    CKVServiceObj* guide = document.GetPageAt(0)->GetServiceObjAt(0);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetPinXCell().HasFormula(), formulaCase.formula);
    EXPECT_DOUBLE_EQ(guide->GetPinXCell().GetDouble(), formulaCase.value);
    const std::string formulaText = kvplatform::Utf16ToUtf8String(guide->GetPinXCell().GetFormulaText());
    // Only checked for cells with a formula; the other cases have an empty part, which find would
    // match in any text.
    if (formulaCase.formula) { EXPECT_NE(formulaText.find(formulaCase.formulaPart), std::string::npos) << formulaText; }
    // Comparing the whole warning text, and not just searching it, also fails a case that warns
    // when it should not.
    EXPECT_EQ(outcome.WarningTexts(), formulaCase.warning[0] == '\0' ? "" : std::string(formulaCase.warning) + "\n");
    if (formulaCase.warning[0] != '\0') { EXPECT_EQ(outcome.warnings[0].line, 5); }  // the guide's end, where its cells are read
  }
}

// A template is named by the file being loaded, so its place is checked after resolving the name:
// both a relative step and a full path that leave the configured folder are turned down. The load
// itself still succeeds without the template.
TEST(XmlReadLoad, ATemplateComesOnlyFromTheTemplatesFolders) {
  TempFolder folder;
  std::filesystem::path templates = folder.path() / "templates";
  std::filesystem::create_directories(templates);
  {
    CKVDocument source;
    source.InitNewDocument();
    // The page name is the mark by which the cases tell that the template was used; the XML below
    // gives its page no name.
    source.GetPageAt(0)->SetName(u"From template");
    // The id 77 is repeated by the shape in the XML, which makes the reader meet an object that
    // the template has already brought in.
    auto shape = CKVShape::CreateShapeWithGeometry(source.GetPageAt(0), 77, {10.0, 10.0}, 5.0, 5.0);
    source.GetPageAt(0)->AppendPaint(std::move(shape));
    ASSERT_TRUE(SaveNativeDocumentFile(source, kvplatform::Utf8ToUtf16String((templates / "plan.kvt").string())));
    // The file outside is a copy of the good template, so its refusal can only come from where it
    // lies and not from its content.
    std::filesystem::copy_file(templates / "plan.kvt", folder.path() / "outside.kvt");
  }
  struct TemplateLoadCase {
    const char* label;
    std::string name;
    bool applied;
  };
  const std::vector<TemplateLoadCase> cases = {
      {"a name inside the folder", "plan.kvt", true},
      {"a full path inside the folder", (templates / "plan.kvt").string(), true},
      {"a step out of the folder", "../outside.kvt", false},
      {"a full path elsewhere", (folder.path() / "outside.kvt").string(), false},
      {"a name not found", "missing.kvt", false},
  };
  for (const TemplateLoadCase& templateCase : cases) {
    SCOPED_TRACE(templateCase.label);
    CKVXmlArch arch;
    // The temporary folder itself is not listed, only its templates subfolder, which leaves
    // outside.kvt one step out of reach.
    arch.GetLoadSettings().templateFolders = {templates};
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(
        arch, document,
        "<KalvenstromDocument Version=\"201\" Template=\"" + templateCase.name +
            "\"><Pages><Page ID=\"1\"><Shapes><Shape ID=\"77\" Type=\"Shape\"/></Shapes></Page></Pages>"
            "</KalvenstromDocument>");
    ASSERT_TRUE(outcome.read) << outcome.error;
    bool applied = document.GetPageCount() == 1 && document.GetPageAt(0)->GetName() == u"From template";
    EXPECT_EQ(applied, templateCase.applied);
    // A template that is refused or not found must be reported, and one that is applied must not
    // be.
    EXPECT_EQ(outcome.Warned("The template"), !templateCase.applied) << outcome.WarningTexts();
    // A shape whose id the template's objects hold edits that object instead of adding one.
    EXPECT_EQ(outcome.Warned("Object with ID 77 already exists. Perform editing previous instance of one."),
              templateCase.applied);
    // Fatal, because the next line indexes the first page.
    ASSERT_GE(document.GetPageCount(), 1);
    // One object in both situations, for different reasons: with the template, shape 77 edits the
    // object already there; without it, the shape is added to an empty page. Two objects would
    // mean the id was not matched.
    EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), 1);
  }
}

// Scripts belong to the document or to the page whose element holds them. Blanks and line ends
// around the text are trimmed, but the inner lines keep their indentation. The document's script
// contains a Kill statement, which deletes a file in Basic, so loading must leave it inactive.
TEST(XmlReadLoad, ScriptsAreStoredWhereTheyStandAndNeverRunOnLoad) {
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(
      document, XmlDocumentWith("<KVBasicScript>\n  Sub Main\n  Kill \"x\"\n  End Sub\n</KVBasicScript>"
                                "<Pages><Page ID=\"1\"><KVBasicScript>  Sub Page\nEnd Sub </KVBasicScript></Page>"
                                "<Page ID=\"2\"><KVBasicScript> \n\t </KVBasicScript></Page></Pages>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  ASSERT_NE(document.GetProgram(), nullptr);
  // A missing text becomes an empty string here, so it fails as an ordinary mismatch instead of
  // throwing.
  EXPECT_EQ(document.GetProgram()->MainModule().Text().value_or(""), "Sub Main\n  Kill \"x\"\n  End Sub");
  EXPECT_FALSE(document.IsScriptActive());
  CKVPage* first = document.GetPageAt(0);
  ASSERT_NE(first->GetProgram(), nullptr);
  EXPECT_EQ(first->GetProgram()->MainModule().Text().value_or(""), "Sub Page\nEnd Sub");
  EXPECT_FALSE(first->IsScriptActive());
  // Blanks and line ends only give no script.
  EXPECT_FALSE(document.GetPageAt(1)->HasScript());
}

// The page stands after the properties in the file, so a document without pages shows that reading
// stopped in time.
TEST(XmlReadLoad, APropertiesOnlyReadStopsAfterTheProperties) {
  TempFolder folder;
  std::filesystem::path file = folder.path() / "plan.kvx";
  // The stream is a temporary that is closed at the end of the statement, so the file is complete
  // before the archive opens it.
  std::ofstream(file) << XmlDocumentWith("<DocumentProperties><Title>Plan</Title></DocumentProperties>"
                                         "<Pages><Page ID=\"1\" Name=\"Never read\"/></Pages>");
  CKVXmlArch arch;
  std::unique_ptr<CKVDocument> properties = arch.ReadPropertiesOnly(kvplatform::Utf8ToUtf16String(file.string()));
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->GetPageCount(), 0);
  EXPECT_EQ(arch.ReadFileProperties(kvplatform::Utf8ToUtf16String(file.string())), nullptr);
  // The full read afterwards reads the whole file.
  CKVDocument document;
  // Uses the same archive on purpose: the early stop of the first read must not carry over and cut
  // this one short.
  ASSERT_TRUE(arch.Read(&document, kvplatform::Utf8ToUtf16String(file.string())))
      << kvplatform::Utf16ToUtf8String(arch.GetErrorText());
  ASSERT_EQ(document.GetPageCount(), 1);
  EXPECT_EQ(document.GetPageAt(0)->GetName(), u"Never read");
}

// One archive loads the same path again and again with changing content, so the test also covers
// warnings and log settings left over from the read before.
TEST(XmlReadLoad, WarningsGoToTheLogWithTheirLinesAndACleanLoadLeavesNoLog) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "duz.kvx";
  // Lists the folder anew on each call, so the result shows the logs present at that moment. Only
  // the .xlog extension counts, which leaves out the document and a log with a name of its own.
  auto logs = [&folder] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().extension() == ".xlog") found.push_back(entry.path());
    }
    return found;
  };
  CKVXmlArch arch;
  arch.GetLoadSettings().useLogFile = true;
  std::ofstream(file) << XmlDocumentWith("<Layers/>\n<Gadget/>");
  CKVDocument warned;
  ASSERT_TRUE(arch.Read(&warned, kvplatform::Utf8ToUtf16String(file.string())));
  ASSERT_EQ(logs().size(), 1u);
  EXPECT_EQ(logs()[0].filename().string().rfind("duz", 0), 0u);
  EXPECT_EQ(ReadLoadFileText(logs()[0]), "4. Unrecognized tag Gadget\r\n");
  EXPECT_TRUE(arch.ShouldShowLoadWarnings());
  EXPECT_EQ(arch.GetLoadWarningsText(), u"Line 4: Unrecognized tag Gadget\r\n");
  // Removed so that the clean load below starts from a folder without logs and an empty list
  // proves that it wrote none.
  std::filesystem::remove(logs()[0]);

  std::ofstream(file, std::ios::trunc) << XmlDocumentWith("<Layers/>");
  CKVDocument clean;
  ASSERT_TRUE(arch.Read(&clean, kvplatform::Utf8ToUtf16String(file.string())));
  EXPECT_TRUE(logs().empty());
  // The archive still held a warning from the read before; a new read has to drop it.
  EXPECT_FALSE(arch.ShouldShowLoadWarnings());

  // A log name of five characters or more is the log's path; a shorter one is ignored.
  struct LogNameCase {
    std::u16string name;
    const char* written;
  };
  // The full path is long enough to be used. The name b.lg has four characters, so that load falls
  // back to a log with the extension .xlog.
  const std::vector<LogNameCase> names = {
      {kvplatform::Utf8ToUtf16String((folder.path() / "a.log").string()), "a.log"}, {u"b.lg", nullptr}};
  std::ofstream(file, std::ios::trunc) << XmlDocumentWith("<Gadget/>");
  // The order of the cases matters: the first expects no .xlog file in the folder, and the second
  // leaves one behind.
  for (const LogNameCase& name : names) {
    arch.GetLoadSettings().logFileName = name.name;
    CKVDocument named;
    ASSERT_TRUE(arch.Read(&named, kvplatform::Utf8ToUtf16String(file.string())));
    if (name.written != nullptr) {
      EXPECT_EQ(ReadLoadFileText(folder.path() / name.written), "3. Unrecognized tag Gadget\r\n");
      EXPECT_TRUE(logs().empty());
    } else {
      EXPECT_EQ(logs().size(), 1u);
    }
  }
}

// The limit applies to the joined text for the dialog, not to the list of warnings, which must
// still hold all 4000.
TEST(XmlReadLoad, TheWarningsTextIsCutOnceWhileEveryWarningIsKept) {
  std::string body;
  // Numbered names make each tag a different unknown one, so the count does not depend on how
  // repeated names are treated.
  for (int32_t i = 0; i < 4000; ++i) body += "<UnknownTagNumber" + std::to_string(i) + "/>";
  CKVXmlArch arch;
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(arch, document, XmlDocumentWith(body));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.warnings.size(), 4000u);
  std::u16string text = arch.GetLoadWarningsText();
  const std::u16string mark = u"Warnings is too long, trancated...\r\n#";
  // Must come before the subtraction below: the sizes are unsigned, and a text shorter than the
  // mark would wrap around to a huge position.
  ASSERT_GE(text.size(), mark.size());
  EXPECT_EQ(text.substr(text.size() - mark.size()), mark);
  // find gives the first occurrence. If that is also the one at the very end, the mark occurs once
  // and nothing was added after the cut.
  EXPECT_EQ(text.find(mark), text.size() - mark.size());
}

// The unknown Outer gives a single warning, and the root tag repeated inside it gives none. Layer
// is out of place twice, inside Outer and directly inside Pages, yet the full text holds just one
// line about it.
TEST(XmlReadLoad, AKnownTagMisplacedInsideAnUnknownOneWarnsOnce) {
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(document, XmlDocumentWith("<Outer><KalvenstromDocument/><Layer/></Outer><Pages><Layer/></Pages>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.WarningTexts(),
            "Unrecognized tag Outer\nMisplaced tag Layer was found. It will be skipped.\n");
}

// Stored numbers are only provisional for cells with formulas. A width stored as 123 with the
// formula 10*2 ends as 20, and the stored 0 and 1 are replaced in the same way.
TEST(XmlReadLoad, TheLoadEndsByEvaluatingTheFormulasOverTheStoredValues) {
  InstallFormulaEngine();
  struct EvaluatedLoadCase {
    const char* label;
    const char* transform;
    double width;
    double height;
  };
  // In the fourth case the height is read before the width it needs, so evaluating it on the spot
  // would miss the 7; done at the end, it gives 7 * 3 = 21. In the last case the height needs the
  // width's new value: 20 * 2 = 40, where the stored 3 would have given 6.
  const std::vector<EvaluatedLoadCase> cases = {
      {"a stored value the formula disagrees with", "<Width F=\"10*2\">123</Width><Height>5</Height>", 20, 5},
      {"a stored zero", "<Width F=\"10*2\">0</Width><Height>5</Height>", 20, 5},
      {"a stored one", "<Width F=\"10*2\">1</Width><Height>5</Height>", 20, 5},
      {"a cell read before the one it reads", "<Height F=\"Width*3\">5</Height><Width>7</Width>", 7, 21},
      {"a chain of two formulas", "<Width F=\"10*2\">3</Width><Height F=\"Width*2\">4</Height>", 20, 40},
  };
  for (const EvaluatedLoadCase& loadCase : cases) {
    SCOPED_TRACE(loadCase.label);
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(
        document, XmlDocumentWith(std::string("<Pages><Page ID=\"1\"><Shapes><Shape ID=\"2\" Type=\"Shape\"><Transform>") +
                                  loadCase.transform + "</Transform></Shape></Shapes></Page></Pages>"));
    ASSERT_TRUE(outcome.read) << outcome.error;
    CKVPaint* shape = document.GetPageAt(0)->GetPaintAt(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_DOUBLE_EQ(shape->GetWidthCell().GetDouble(), loadCase.width);
    EXPECT_DOUBLE_EQ(shape->GetHeightCell().GetDouble(), loadCase.height);
  }
}

// A library file of one master, a box named "Server", written where the test says.
void WriteServerLibrary(const std::filesystem::path& path) {
  // The library takes ownership of the master, and the master takes ownership of the shape. The
  // pointer returned by AddMaster is what the remaining steps work on, since the local unique_ptr
  // is empty after the move.
  CKVLibrary library;
  auto master = std::make_unique<CKVMasterObject>();
  master->SetName(u"Server");
  CKVMasterObject* added = library.AddMaster(std::move(master));
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(added, 1, {100, 100}, 200, 200);
  // The rectangle spans 0 to 200 both ways, matching the size of 200 and the centre at (100,100)
  // given when the shape was created.
  shape->BuildRectangleGeometry(0, 0, 200, 200);
  shape->UpdateLocalFrame();
  added->SetContent(std::move(shape));
  // The folders must exist before the save; the test passes a path two levels below the temporary
  // folder that nothing else has created.
  std::filesystem::create_directories(path.parent_path());
  // A fatal assertion only returns from this helper and not from the test that called it, and it
  // needs a function returning void. The lambda may capture by reference because the library
  // outlives the save call.
  ASSERT_TRUE(SaveFileAtomically(kvplatform::Utf8ToUtf16String(path.string()), &library,
                                 [&](CKVBinArch& archive) { return WriteNativeLibraryToArchive(archive, library); }));
}

// Shapes name a master and its library file, and the file is looked up only below the configured
// folders. Both library files have the same content, so the cases differ only in where the path
// leads.
TEST(XmlReadLoad, MastersComeFromLibraryFilesInsideTheLibraryFolders) {
  InstallFormulaEngine();
  TempFolder folder;
  const std::filesystem::path libraries = folder.path() / "libraries";
  WriteServerLibrary(libraries / "Computers and Network" / "Servers.kvl");
  WriteServerLibrary(folder.path() / "Elsewhere.kvl");
  struct LibraryLoadCase {
    const char* label;
    std::string library;
    bool found;
  };
  const std::vector<LibraryLoadCase> cases = {
      {"a path inside the folder", "Computers and Network/Servers.kvl", true},
      {"a full path inside the folder", (libraries / "Computers and Network" / "Servers.kvl").string(), true},
      {"a step out of the folder", "../Elsewhere.kvl", false},
      {"a full path elsewhere", (folder.path() / "Elsewhere.kvl").string(), false},
  };
  for (const LibraryLoadCase& libraryCase : cases) {
    SCOPED_TRACE(libraryCase.label);
    CKVXmlArch arch;
    arch.GetLoadSettings().libraryFolders = {libraries};
    CKVDocument document;
    // The shapes give no type of their own, only the library and the name of the master. The ids
    // 1001 and 1002 are what the connector below refers to.
    auto server = [&](const char* id) {
      return "<Shape ID='" + std::string(id) + "' MasterLibrary='" + libraryCase.library + "' MasterName='Server'/>";
    };
    XmlReadOutcome outcome = ReadXmlText(
        arch, document,
        XmlDocumentWith("<Pages><Page ID='1'><Shapes>" + server("1001") + server("1002") +
                        "<Shape ID='2000' Type='SmartConnector'><ConnectInfo><ConnectBegin>1001</ConnectBegin>"
                        "<ConnectEnd>1002</ConnectEnd></ConnectInfo></Shape></Shapes></Page></Pages>"));
    ASSERT_TRUE(outcome.read) << outcome.error;
    const int32_t count = document.GetPageAt(0)->GetPaintCount();
    // A refused library costs the two shapes but not the load: the connector alone remains, so the
    // count is 1 instead of 3.
    EXPECT_EQ(count, libraryCase.found ? 3 : 1) << outcome.WarningTexts();
    EXPECT_EQ(outcome.Warned("Can not find object or library"), !libraryCase.found);
    // Without the shapes there is nothing to be glued to, so the links are checked only where the
    // library was found.
    if (!libraryCase.found) continue;
    // The connector is glued to both shapes once the whole file is read.
    CKVGlueIndex& glue = document.GetGlueIndex();
    // The index is asked by the connector's id, 2000, and answers with the id of the shape at that
    // end, so begin and end can't be swapped unnoticed.
    EXPECT_EQ(glue.GetBeginLink(2000), 1001);
    EXPECT_EQ(glue.GetEndLink(2000), 1002);
  }
}
