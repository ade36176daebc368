// Golden documents: fixed models written as XML, parsed back with libxml2 and checked against the
// format's element tables (values, order of children, nesting that a reader accepts).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_base64.h"
#include "model/cells/index_decoder.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/text/document_text_defaults.h"
#include "model/document/containers/style.h"
#include "model/cells/hyperlink.h"
#include "model/document/doc_props.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "model/text/text_block.h"
#include "script/program.h"
#include "tests/formats/xml_parsed.h"

namespace {

// A new document whose first page holds one rectangle shape.
struct XmlGoldenDocument {
  // The page is taken from the new document, which already has one at index 0, and must be set
  // before AddShape uses it as the owner.
  XmlGoldenDocument() {
    document.InitNewDocument();
    page = document.GetPageAt(0);
    shape = AddShape(page);
  }
  // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
  // result belongs to the owner it was appended to, so callers must not delete it.
  CKVShape* AddShape(CKVMasterGroup* owner) {
    auto made = CKVShape::CreateShapeWithGeometry(owner, document.NewObjectId(), {100, 50}, 200, 100);
    CKVShape* added = made.get();
    owner->AppendPaint(std::move(made));
    return added;
  }
  // Collects the pieces handed to the sink into one string; the sink returns true to let the
  // writing go on. A failed write is reported with the archive's error text and the test
  // continues, since a fatal assertion cannot be used in a function that returns a value.
  std::string Written(std::u16string* warnings = nullptr) {
    CKVXmlArch arch;
    std::string text;
    EXPECT_TRUE(arch.WriteTo(&document, [&text](std::string_view bytes) {
      text += bytes;
      return true;
    })) << std::string(arch.GetErrorText().begin(), arch.GetErrorText().end());
    // The warnings belong to the archive, which is local, so they are copied out before it goes.
    if (warnings != nullptr) *warnings = arch.GetWarnings();
    return text;
  }

  // Owns everything the two pointers below refer to, so they are good for as long as this object
  // lives.
  CKVDocument document;
  CKVPage* page = nullptr;
  CKVShape* shape = nullptr;
};

// The children a reader accepts under each parent the writer writes.
const std::map<std::string, std::set<std::string>>& AcceptedXmlChildren() {
  // Built once, on the first call. Elements are looked up by name alone, so a name used in two
  // places has one set of children: Transform under Shape and Transform under Text share an entry.
  // An element that may hold no children, such as Width, has no entry as a parent.
  static const std::map<std::string, std::set<std::string>> accepted = {
      {"KalvenstromDocument",
       {"DocumentProperties", "PrintSetup", "IndexDecoder", "Styles", "Layers", "Libraries", "Pages",
        "Resources", "ColorPalette", "Fonts", "HyperLinks", "KVBasicScript"}},
      {"DocumentProperties",
       {"BuildNumberCreated", "BuildNumberEdited", "PreviewPicture", "Title", "Subject", "Author", "Company",
        "Desc", "PageSettings", "DocumentSettings", "DefaultSettings", "ExportSettings"}},
      {"DocumentSettings",
       {"Units", "Scale", "UndoDepth", "GlueSettings", "SnapSettings", "SnapSensitivity", "ShadowOffset"}},
      {"PageSettings", {"PageSizeType", "PageWidth", "PageHeight", "PageOrientation"}},
      {"DefaultSettings",
       {"LinePen", "LineBegin", "LineEnd", "LineEndSize", "Fill", "Shadow", "Paragraph", "Character",
        "TextBlock", "ActiveLayer", "DefStyle"}},
      {"PrintSetup",
       {"PrintSize", "PlacementMethod", "Justification", "PaperOrientation", "PaperWidth", "PaperHeight",
        "PaperTopMargin", "PaperBottomMargin", "PaperLeftMargin", "PaperRightMargin"}},
      {"Layers", {"Layer"}},
      {"Layer", {"LayerName", "Color"}},
      {"Styles", {"Style"}},
      {"Style",
       {"LinePen", "LineBegin", "LineEnd", "LineEndSize", "Fill", "Shadow", "Paragraph", "Character",
        "TextBlock"}},
      {"Pages", {"Page"}},
      {"Page", {"Shapes", "Services", "KVBasicScript"}},
      {"Shapes", {"Shape"}},
      {"Services", {"ServObj"}},
      {"ServObj", {"Angle", "GPinX", "GPinY", "Desc", "LayerInd"}},
      {"Shape",
       {"Transform", "Text", "EndPoints", "ConnectInfo", "OleData", "Misc", "Picture", "LayerInd", "Actions",
        "Controls", "LineProperties", "Variables", "FillFormat", "Connections", "Protection", "CustomProps",
        "Hyperlink", "DblClick", "ActionDblClick", "KVBasicScript", "Desc", "Geometries", "Services",
        "Shapes"}},
      {"Transform", {"Width", "Height", "Angle", "GPinX", "GPinY", "FlipX", "FlipY", "LocPinX", "LocPinY"}},
      {"Misc", {"ShowShapeHandles", "ShowControlHandles", "ShowAlignBox", "ShowText", "NonPrinting",
                "ResizeBehaviour"}},
      {"Protection",
       {"LockWidth", "LockHeight", "LockMoveX", "LockMoveY", "LockBegin", "LockEnd", "LockVertex", "LockFlipX",
        "LockFlipY", "LockRotate", "LockDelete", "LockAspect", "LockCalcWH"}},
      {"Geometries", {"Geom"}},
      {"Geom", {"Visible", "Filled", "Start", "LineTo", "ArcTo", "EllipseTo", "SplineStart", "SplineKnot"}},
      {"Start", {"X", "Y"}},
      {"LineTo", {"X", "Y"}},
      {"ArcTo", {"X", "Y", "A", "B"}},
      {"EllipseTo", {"X", "Y", "A", "B", "C", "D"}},
      {"FillFormat", {"Fill", "Shadow"}},
      {"Fill", {"Color", "Pattern", "PatColor"}},
      {"Shadow", {"Color", "Pattern", "PatColor"}},
      {"LineProperties", {"LinePen", "LineBegin", "LineEnd", "LineEndSize"}},
      {"LinePen", {"LinePattern", "LineWeight", "LineColor"}},
      {"EndPoints", {"BeginX", "BeginY", "EndX", "EndY"}},
      {"Text", {"Transform", "Paragraph", "Character", "TextBlock", "TheText"}},
      {"Paragraph", {"HAlign", "LeftInd", "RightInd", "FirstInd", "BeforeSpacing", "AfterSpacing", "LineSpacing",
                     "Bullet", "BulletStr"}},
      {"Character", {"Color", "Size", "Font", "CharStyle", "Language", "Pos", "Spacing", "Hyperlink"}},
      {"TextBlock", {"VAlign", "TopMargin", "BottomMargin", "TextBkgnd", "LeftMargin", "RightMargin", "Tabs"}},
      {"Tabs", {"Tab"}},
      {"Tab", {"TabAlign", "TabPos"}},
      {"ColorPalette", {"ColorEntry"}},
      {"Fonts", {"FontEntry"}},
      {"HyperLinks", {"HyperlinkEntry"}},
      {"ExportSettings", {"RasterSettings", "HtmlSettings"}},
      {"RasterSettings", {"Width", "Height", "SizeType", "ImageMode", "SaveType", "ImageFormat", "Quality",
                          "ShowPreview"}},
      {"HtmlSettings", {"BgndColor", "NavButtons", "LinkedDocs", "CreateFolder", "Hyperlinks"}},
      {"Resources", {"ResData"}},
      {"ResData", {"Raster", "EnhMetaFile", "PICT", "VectorObj"}},
  };
  return accepted;
}

// Every element sits under a parent that accepts it; elements that are not parents hold none.
void ExpectAcceptedNesting(xmlNodePtr node, std::vector<std::string>& misplaced) {
  // Gathers the misplaced pairs instead of asserting, so the caller reports once after the whole
  // tree is walked. A Width directly under Layer would be added as "Layer/Width".
  const auto& accepted = AcceptedXmlChildren();
  std::string name = reinterpret_cast<const char*>(node->name);
  auto found = accepted.find(name);
  for (const std::string& child : XmlParsed::ChildNames(node)) {
    // A parent missing from the table accepts nothing, so each of its children is recorded.
    if (found == accepted.end() || found->second.count(child) == 0) misplaced.push_back(name + "/" + child);
  }
  // Text nodes, including the indentation between tags, are passed over; the walk goes down into
  // misplaced elements as well.
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) ExpectAcceptedNesting(child, misplaced);
  }
}

// An XPath and the text it must find; "count(path)" compares the number of nodes found.
struct XmlGoldenValueCase {
  // A borrowed pointer, unlike the expected text. A path put together at run time must live in a
  // string that outlasts the check.
  const char* path;
  std::string expected;
};

// Checks the values first and then the nesting of the whole document, so each test that calls it
// covers both.
void ExpectXmlGoldenValues(const XmlParsed& parsed, const std::vector<XmlGoldenValueCase>& cases) {
  for (const XmlGoldenValueCase& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    if (path.rfind("count(", 0) == 0) {
      // Cuts the path out of "count(" and ")", which are 6 characters and 1. For "count(//A)", 10
      // characters long, this takes 3 characters from position 6 and leaves "//A".
      EXPECT_EQ(std::to_string(parsed.Nodes(path.substr(6, path.size() - 7)).size()), c.expected);
    } else {
      EXPECT_EQ(parsed.Text(path), c.expected);
    }
  }
  std::vector<std::string> misplaced;
  ExpectAcceptedNesting(parsed.Root(), misplaced);
  // The message is evaluated when the check fails, and then the vector has at least one entry, so
  // front() is valid.
  EXPECT_TRUE(misplaced.empty()) << misplaced.front();
}

// Creates a program when the level has none and then replaces the text of its main module. The
// length passed is in bytes, so a two-byte UTF-8 letter counts twice. A failed assertion leaves
// this helper but not the test that called it.
void SetXmlGoldenScript(CKVScriptLevel& level, const std::string& source) {
  ASSERT_TRUE(level.GetProgram() != nullptr || level.CreateProgram(nullptr, 4, 4));
  level.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
}

}  // namespace

TEST(XmlGoldenWrite, AShapeDocumentHasTheFormatsElementsInWriterOrder) {
  XmlGoldenDocument golden;
  // Together the two sizes check that numbers keep all their digits: four decimals here, and eight
  // whole digits below that must not turn into an exponent or be rounded to six digits.
  golden.shape->GetWidthCell().SetDouble(1234.5678);
  golden.shape->GetHeightCell().SetDouble(12345678);
  // The apostrophe is also the quote mark around attributes in this file. An XML parser turns a
  // plain tab or line break inside an attribute into a space, so these come back unchanged only
  // when written as character references.
  golden.shape->SetName(nullptr, u"Tank 'A'\tpump\nline 2 caf\u00e9");
  const std::u16string text = u"Hello\nWorld";
  golden.shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  CKVGeometry& section = *golden.shape->GetGeometry(0);
  // The section already has its Start row, numbered 1, so this line becomes number 2.
  section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{200, 0}));
  // A row of a kind the format has no element for still takes its number.
  section.AppendRow(std::make_unique<CKVLineSegment>(0, nullptr, KV_DPOINT{0, 0}));
  // This row is number 4: the row before it has taken 3 although no element is written for it. The
  // fraction in 200.25 shows that coordinates are not rounded to whole numbers.
  section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{200.25, 100}));
  std::string written = golden.Written();

  // Searching backwards from position 0 can match at the very start and nowhere else, so a result
  // of 0 means that the text begins with this header.
  EXPECT_EQ(written.rfind("<?xml version='1.0' encoding='utf-8' ?>\n\n<KalvenstromDocument Version='201'>\n", 0), 0u)
      << written.substr(0, 120);
  // The bytes are read as unsigned, because with a signed char a byte from 0x80 up would be
  // negative and pass. The accented letter in the name must therefore be written as a character
  // reference.
  for (unsigned char c : written) ASSERT_LT(c, 0x80) << "the file holds only ASCII";
  XmlParsed parsed(written);
  ASSERT_TRUE(parsed.WellFormed());

  struct XmlValueCase {
    const char* path;
    std::string expected;
  };
  // The values are compared after parsing, with escapes already resolved, so these are the texts a
  // reader gets and not the bytes in the file. The expected strings are UTF-8.
  const XmlValueCase values[] = {
      {"/KalvenstromDocument/@Version", "201"},
      {"count(/KalvenstromDocument/DocumentProperties/BuildNumberEdited)", "1"},
      {"/KalvenstromDocument/Pages/Page/@Background", "0"},
      {"//Page/Shapes/Shape/@Type", "Shape"},
      {"//Page/Shapes/Shape/@Name", "Tank 'A'\tpump\nline 2 caf\xC3\xA9"},
      {"//Shape/Transform/Width", "1234.5678"},
      {"//Shape/Transform/Height", "12345678"},
      {"//Shape/Transform/FlipX", "FALSE"},
      {"//Shape/Geometries/Geom/@IX", "1"},
      {"//Shape/Geometries/Geom/Visible", "1"},
      {"//Shape/Geometries/Geom/Start/@IX", "1"},
      {"//Shape/Geometries/Geom/LineTo[1]/@IX", "2"},
      {"//Shape/Geometries/Geom/LineTo[2]/@IX", "4"},
      {"//Shape/Geometries/Geom/LineTo[2]/X", "200.25"},
      {"//Shape/Text/TheText", "Hello\nWorld"},
      {"//Shape/Text/Character/@IX", "1"},
      {"//Shape/Text/Character/Font", "1"},
      {"count(/KalvenstromDocument/Fonts/FontEntry)", "1"},
      {"/KalvenstromDocument/Fonts/FontEntry/@IX", "1"},
      {"count(//Shape/Text/TextBlock/Tabs)", "1"},
      {"count(/KalvenstromDocument/Layers/Layer)", "9"},
      {"/KalvenstromDocument/Layers/Layer[1]/LayerName", "Layer 1"},
      {"//DocumentSettings/ShadowOffset/@X", "<any>"},
  };
  for (const XmlValueCase& c : values) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    if (c.expected == "<any>") {
      EXPECT_NE(parsed.Text(path), "<none>");
      continue;
    }
    if (path.rfind("count(", 0) == 0) {
      std::string inner = path.substr(6, path.size() - 7);
      EXPECT_EQ(std::to_string(parsed.Nodes(inner).size()), c.expected);
      continue;
    }
    EXPECT_EQ(parsed.Text(path), c.expected);
  }

  std::vector<xmlNodePtr> shapes = parsed.Nodes("//Page/Shapes/Shape");
  ASSERT_EQ(shapes.size(), 1u);
  std::vector<std::string> order = XmlParsed::ChildNames(shapes.front());
  const std::vector<std::string> writerOrder = {"Transform", "Misc", "Protection", "LayerInd", "Hyperlink",
                                                "DblClick", "ActionDblClick", "Desc", "FillFormat",
                                                "LineProperties", "Geometries", "EndPoints", "Text"};
  // The children come in writer order; the optional ones may be missing.
  size_t at = 0;
  // The position moves forward and never back. The children Transform, Misc, Desc stop it at 0, 1
  // and 7. A name that comes too early or is not listed runs it to 13, the size of the list, and
  // every later child then fails too. It stays on a match, so a repeated neighbour passes.
  for (const std::string& name : order) {
    while (at < writerOrder.size() && writerOrder[at] != name) ++at;
    EXPECT_LT(at, writerOrder.size()) << name << " out of writer order";
  }
  std::vector<std::string> misplaced;
  ExpectAcceptedNesting(parsed.Root(), misplaced);
  EXPECT_TRUE(misplaced.empty()) << misplaced.front();
}

// The fixture's first page has a shape and the inserted one has nothing, so the two kinds of page
// stand side by side in one file.
TEST(XmlGoldenWrite, EmptyPagesAreEmptyElementsAndLinesAreIndentedByDepth) {
  XmlGoldenDocument golden;
  golden.document.InsertPage(nullptr, -1, false);
  std::string written = golden.Written();
  XmlParsed parsed(written);
  ASSERT_TRUE(parsed.WellFormed());
  EXPECT_EQ(parsed.Nodes("//Pages/Page").size(), 2u);
  // The star matches elements and not text, so white space inside the page would not be counted.
  EXPECT_EQ(parsed.Nodes("//Pages/Page[2]/*").size(), 0u) << "an empty page has no children";
  // One tab per level: DocumentProperties is a child of the root and has one, and its own child
  // has two.
  EXPECT_NE(written.find("\n\t<DocumentProperties>\n\t\t<BuildNumberCreated>"), std::string::npos);
}

// A font number that cannot be resolved does not fail the save. An entry is still written, so the
// format that refers to it has something to point at.
TEST(XmlGoldenWrite, AFontWithoutANameIsWrittenUnderTheInvalidName) {
  CKVDocument document;
  document.InitNewDocument();
  document.GetTextDefaults().character.m_font.SetValue(4000);  // no face of the table
  CKVXmlArch arch;
  std::string written;
  ASSERT_TRUE(arch.WriteTo(&document, [&written](std::string_view bytes) {
    written += bytes;
    return true;
  }));
  XmlParsed parsed(written);
  ASSERT_TRUE(parsed.WellFormed());
  EXPECT_EQ(parsed.Text("/KalvenstromDocument/Fonts/FontEntry"), "invalid_font_name");
}

// Formats in a shape's text carry a row number, as the first test shows with Character/@IX, while
// the default formats are single and have none.
TEST(XmlGoldenWrite, DefaultTextFormatsHaveNoRowNumberAndNameTheirFont) {
  CKVDocument document;
  document.InitNewDocument();
  // The face is registered first, and the number it gets is then stored in the default character
  // format. The save must turn that number back into the name.
  const int32_t face = document.GetIndexDecoder().FindOrAddFace(u"Liberation Sans");
  document.GetTextDefaults().character.m_font.SetValue(face);
  CKVXmlArch arch;
  std::string written;
  ASSERT_TRUE(arch.WriteTo(&document, [&written](std::string_view bytes) {
    written += bytes;
    return true;
  }));
  XmlParsed parsed(written);
  ASSERT_TRUE(parsed.WellFormed());
  EXPECT_EQ(parsed.Nodes("//DefaultSettings/Paragraph").size(), 1u);
  EXPECT_EQ(parsed.Nodes("//DefaultSettings/Character/@IX").size(), 0u);
  // Refers to the FontEntry with the same IX. This is the document's single font, so its number is
  // 1.
  EXPECT_EQ(parsed.Text("//DefaultSettings/Character/Font"), "1");
  EXPECT_EQ(parsed.Nodes("/KalvenstromDocument/Fonts/FontEntry").size(), 1u)
      << "the default character format names a font even with no text in the document";
  EXPECT_EQ(parsed.Text("/KalvenstromDocument/Fonts/FontEntry"), "Liberation Sans");
  std::vector<std::string> misplaced;
  ExpectAcceptedNesting(parsed.Root(), misplaced);
  EXPECT_TRUE(misplaced.empty()) << misplaced.front();
}

TEST(XmlGoldenWrite, AGroupOfGroupsNestsShapesAsDeepAsTheGroupsGo) {
  XmlGoldenDocument golden;
  // Puts the given paints into a new group on the page, inside a user action of its own that is
  // closed before returning. The group is moved into the document, so the pointer that GroupPaints
  // returns is the one to use afterwards.
  auto groupAround = [&golden](std::vector<CKVPaint*> paints) {
    std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroupAround(golden.page, paints);
    golden.document.BeginUserAction(true);
    CKVGroup* grouped = golden.document.GroupPaints(std::move(group), paints, *golden.page, -1, true, true);
    golden.document.EndUserAction(false);
    return grouped;
  };
  // Builds the tree from the inside out: the inner group takes the fixture's shape and a second
  // one, then the outer group takes the inner group and a third shape. The page is left with one
  // item.
  CKVGroup* inner = groupAround({golden.shape, golden.AddShape(golden.page)});
  // The pointer goes into the next grouping, so a null must end the test here.
  ASSERT_NE(inner, nullptr);
  CKVGroup* outer = groupAround({inner, golden.AddShape(golden.page)});
  ASSERT_NE(outer, nullptr);
  XmlParsed parsed(golden.Written());
  ASSERT_TRUE(parsed.WellFormed());
  EXPECT_EQ(parsed.Text("/KalvenstromDocument/Pages/Page/Shapes/Shape/@Type"), "Group");
  EXPECT_EQ(parsed.Nodes("/KalvenstromDocument/Pages/Page/Shapes/Shape").size(), 1u);
  // The direct children of the outer group: the inner group and the third shape. The line below
  // goes one level deeper and finds the two shapes of the inner group.
  EXPECT_EQ(parsed.Nodes("//Page/Shapes/Shape/Shapes/Shape").size(), 2u);
  EXPECT_EQ(parsed.Nodes("//Page/Shapes/Shape/Shapes/Shape[@Type='Group']/Shapes/Shape[@Type='Shape']").size(), 2u);
  // A group is written with its children and without outlines of its own.
  EXPECT_EQ(parsed.Nodes("//Shape[@Type='Group']/Geometries").size(), 0u);
  std::vector<std::string> misplaced;
  ExpectAcceptedNesting(parsed.Root(), misplaced);
  EXPECT_TRUE(misplaced.empty()) << misplaced.front();
}

TEST(XmlGoldenWrite, CharactersXmlCannotHoldAreReplacedAndTheSaveSaysSo) {
  XmlGoldenDocument golden;
  std::u16string name = u"a";
  name += char16_t(0xD83D);  // a high surrogate with no low one after it
  name += u"b";
  golden.shape->SetName(nullptr, name);
  std::u16string warnings;
  XmlParsed parsed(golden.Written(&warnings));
  ASSERT_TRUE(parsed.WellFormed());
  // EF BF BD is U+FFFD in UTF-8. The literal is split because b is a hexadecimal digit: written
  // together, the escape would go on as \xBDb.
  EXPECT_EQ(parsed.Text("//Shape/@Name"), "a\xEF\xBF\xBD" "b");
  // The replacement loses data without failing the save, so the warning text is how the caller
  // learns of it.
  EXPECT_NE(warnings.find(u"U+FFFD"), std::u16string::npos);
}

TEST(XmlGoldenWrite, ADocumentWithNothingToEscapeGivesNoWarnings) {
  XmlGoldenDocument golden;
  // Starts out non-empty, so the check below also proves that Written has overwritten it.
  std::u16string warnings = u"unset";
  golden.Written(&warnings);
  EXPECT_TRUE(warnings.empty());
}

TEST(XmlGoldenWrite, DocumentPartsBesidesShapesKeepTheirData) {
  XmlGoldenDocument golden;
  CKVDocument& document = golden.document;
  // The style gets one or two values in each of three formats, each unlike its neighbours, so a
  // value written under the wrong element would show.
  auto style = std::make_unique<CKVStyle>(u"Heading");
  style->paragraph.m_leftIndent.SetValue(12.5F);
  style->paragraph.m_hAlign.SetValue(1);
  style->character.m_size.SetValue(48);
  style->textBlock.m_topMargin.SetValue(3.0F);
  document.GetStyles().Append(std::move(style));

  CKVHyperlinkBook& links = document.GetIndexDecoder().GetHyperlinkBook();
  // The last two numbers are the page and the object, and -1 leaves out the attribute. This link
  // has -1 and 7, so it gets ObjID 7 and no PageID; the page link below has 3 and -1 and gets
  // PageID 3 and no ObjID.
  const int32_t fileLink = links.AddLink({kLinkFile, u"C:\\plans\\caf\u00e9.kvx", true, -1, 7});
  // The address holds & and <, which must be escaped in XML and must come back as they were.
  const int32_t urlLink = links.AddLink({kLinkAddress, u"https://example.org/?a=1&b=<2>", false, 0, 0});
  const int32_t pageLink = links.AddLink({kLinkPage, u"", false, 3, -1});
  ASSERT_NE(fileLink, 0);
  ASSERT_NE(urlLink, 0);
  ASSERT_NE(pageLink, 0);

  // The three scripts sit at different depths. This one also mixes both kinds of line end with
  // markup characters, quotes and a non-ASCII letter, so the text has to be escaped without being
  // laid out anew.
  SetXmlGoldenScript(document, "Sub Main\r\n  x = 1 < 2 & \"caf\xC3\xA9\"\r\nEnd Sub\n");
  SetXmlGoldenScript(*golden.page, "' page script\n");
  SetXmlGoldenScript(*golden.shape, "' shape script\n");
  std::string written = golden.Written();
  XmlParsed parsed(written);
  ASSERT_TRUE(parsed.WellFormed()) << written;

  // The number that AddLink returned is also the IX in the file, so each entry is found by its own
  // number and not by its position.
  const std::string file = "//HyperLinks/HyperlinkEntry[@IX='" + std::to_string(fileLink) + "']";
  const std::string url = "//HyperLinks/HyperlinkEntry[@IX='" + std::to_string(urlLink) + "']";
  const std::string page = "//HyperLinks/HyperlinkEntry[@IX='" + std::to_string(pageLink) + "']";
  // Runs in parallel with the list of expected texts below: the entry at an index there belongs to
  // the path at the same index here, so both must be changed together.
  const std::vector<std::string> paths = {file, file + "/@LinkType", file + "/@ObjID", file + "/@LocalPath",
                                          "count(" + file + "/@PageID)", url, url + "/@LinkType",
                                          page + "/@LinkType", page + "/@PageID", "count(" + page + "/@ObjID)"};
  const std::vector<std::string> expected = {"C:\\plans\\caf\xC3\xA9.kvx", "LinkToFile", "7", "1", "0",
                                             "https://example.org/?a=1&b=<2>", "LinkToURL", "LinkToPageObj",
                                             "3", "0"};
  // The script texts include the white space around them. A page's script is indented by four tabs
  // and its end tag by three, since the text stands one level deeper than its element.
  std::vector<XmlGoldenValueCase> cases = {
      {"//Styles/Style[@Name='Heading']/Paragraph/LeftInd", "12.5"},
      {"//Styles/Style[@Name='Heading']/Paragraph/HAlign", "1"},
      {"count(//Styles/Style[@Name='Heading']/Paragraph/@IX)", "0"},
      {"//Styles/Style[@Name='Heading']/Character/Size", "48"},
      {"//Styles/Style[@Name='Heading']/Character/Font", "1"},
      {"count(//Styles/Style[@Name='Heading']/Character/Hyperlink)", "0"},
      {"//Styles/Style[@Name='Heading']/TextBlock/TopMargin", "3"},
      {"count(//Styles/Style[@Name='Heading']/TextBlock/Tabs)", "1"},
      {"count(//HyperLinks/HyperlinkEntry)", "3"},
      // The script text stands one level deeper than its element and keeps its own line breaks.
      {"/KalvenstromDocument/KVBasicScript", "\n\t\tSub Main\r\n  x = 1 < 2 & \"caf\xC3\xA9\"\r\nEnd Sub\n\n\t"},
      {"/KalvenstromDocument/Pages/Page/KVBasicScript", "\n\t\t\t\t' page script\n\n\t\t\t"},
      {"//Page/Shapes/Shape/KVBasicScript", "\n\t\t\t\t\t\t' shape script\n\n\t\t\t\t\t"},
  };
  // The cases store bare pointers into these strings. The vector must therefore outlive the check
  // and must not grow once the pointers are taken, because moving a short string moves its
  // characters.
  std::vector<std::string> owned(paths);
  for (size_t i = 0; i < owned.size(); ++i) cases.push_back({owned[i].c_str(), expected[i]});
  ExpectXmlGoldenValues(parsed, cases);

  xmlNodePtr root = parsed.Root();
  // The place of a script depends on its owner: first in the document, last in a page, and between
  // protection and fill in a shape.
  EXPECT_EQ(XmlParsed::ChildNames(root).front(), "KVBasicScript") << "the document's script comes first";
  std::vector<xmlNodePtr> pages = parsed.Nodes("//Pages/Page");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(XmlParsed::ChildNames(pages.front()).back(), "KVBasicScript") << "a page's script comes last";
  std::vector<xmlNodePtr> shapes = parsed.Nodes("//Page/Shapes/Shape");
  ASSERT_EQ(shapes.size(), 1u);
  std::vector<std::string> order = XmlParsed::ChildNames(shapes.front());
  // A name that is not found gives the size of the list, which is past every real position. A
  // shape without a script thus fails the first comparison below instead of slipping through.
  auto at = [&order](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  EXPECT_LT(at("KVBasicScript"), at("FillFormat")) << "a shape's script stands before its fill";
  EXPECT_GT(at("KVBasicScript"), at("Protection"));
  // Looks at the raw bytes, because a parser turns a plain carriage return and line feed into one
  // line feed. Writing the first as a character reference is what keeps it.
  EXPECT_NE(written.find("\t<KVBasicScript>\n\t\tSub Main&#13;\n"), std::string::npos);
}

TEST(XmlGoldenWrite, ExportSettingsAreWrittenByNameAndUnknownValuesAsEmptyElements) {
  struct XmlExportCase {
    int32_t sizeType, imageMode, saveType, imageFormat;
    uint8_t hyperlinks;
    std::vector<XmlGoldenValueCase> values;
  };
  // The first row uses numbers that have names. The second uses numbers that have none, such as 3
  // for the size type and -1 for the save type, and expects empty text. The count of 1 tells an
  // empty element from a missing one.
  const XmlExportCase cases[] = {
      {2, 4, 1, 2, 0,
       {{"//RasterSettings/SizeType", "fit_to_size"},
        {"//RasterSettings/ImageMode", "truetype"},
        {"//RasterSettings/SaveType", "all"},
        {"//RasterSettings/ImageFormat", "jpg"},
        {"//RasterSettings/Width", "640.5"},
        {"//RasterSettings/Height", "480"},
        {"//RasterSettings/Quality", "90"},
        {"//HtmlSettings/BgndColor", "RGB(255,255,255)"},
        {"//HtmlSettings/Hyperlinks", "false"},
        {"//HtmlSettings/CreateFolder", "true"}}},
      {3, 0, -1, 3, 1,
       {{"//RasterSettings/SizeType", ""},
        {"//RasterSettings/ImageMode", ""},
        {"//RasterSettings/SaveType", ""},
        {"//RasterSettings/ImageFormat", ""},
        {"count(//RasterSettings/ImageFormat)", "1"},
        {"//HtmlSettings/Hyperlinks", "true"}}},
  };
  for (const XmlExportCase& c : cases) {
    SCOPED_TRACE(c.sizeType);
    XmlGoldenDocument golden;
    // A reference into the document's own state, so the assignments below take effect in the save
    // without another call.
    KVExportSettings& settings = golden.document.GetFileState().exportSettings;
    settings.sizeType = c.sizeType;
    settings.imageMode = c.imageMode;
    settings.saveType = c.saveType;
    settings.imageFormat = c.imageFormat;
    // A fraction is kept as 640.5, while the whole number below is written as 480 with no decimal
    // point.
    settings.width = 640.5;
    settings.height = 480;
    settings.quality = 90;
    settings.hyperlinks = c.hyperlinks;
    XmlParsed parsed(golden.Written());
    ASSERT_TRUE(parsed.WellFormed());
    ExpectXmlGoldenValues(parsed, c.values);
    std::vector<xmlNodePtr> properties = parsed.Nodes("/KalvenstromDocument/DocumentProperties");
    ASSERT_EQ(properties.size(), 1u);
    // The last place among the properties holds in both cases, whether or not the values have
    // names.
    EXPECT_EQ(XmlParsed::ChildNames(properties.front()).back(), "ExportSettings");
  }
}

TEST(XmlGoldenWrite, SharedPicturesAndEmbeddedObjectsKeepTheirBytesAsBase64) {
  XmlGoldenDocument golden;
  CKVDocument& document = golden.document;
  // 250 pixels of 4 bytes: 1000 bytes, 16 full lines of 60 bytes and one of 40.
  std::vector<uint8_t> pixels(1000);
  // The product is cut to one byte, so the values wrap: byte 36 is 252 and byte 37 is 259 - 256 =
  // 3. Neighbouring bytes differ, so a lost or shifted byte changes the result.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  auto raster = std::make_unique<CKVResDataRaster>();
  // One row of 250 pixels, with a row width of 1000 bytes that equals 250 times 4, so the rows
  // have no filler bytes.
  ASSERT_TRUE(raster->SetPixels(pixels.data(), static_cast<int64_t>(pixels.size()), 250, 1, 1000));
  raster->m_name = u"caf\u00e9.png";
  raster->m_creationTime = 1234;
  raster->m_sourceLength = 5678;
  // The table takes the resource over and returns its handle. The same number becomes the ID in
  // the file, by which pictures refer to the data.
  const int32_t rasterHandle = document.GetResources().Add(std::move(raster));
  auto pict = std::make_unique<CKVResDataPICT>();
  // Three bytes fill one base64 group exactly and give "UElD" without padding.
  pict->m_bytes = {'P', 'I', 'C'};
  const int32_t pictHandle = document.GetResources().Add(std::move(pict));

  // The picture stores no pixels in its own element; it points to the shared resource through
  // ResID. It is bound before being appended, since the local pointer is empty after the move.
  auto picture = std::make_unique<CKVRasterPicture>(golden.page, &document.GetResources());
  ASSERT_TRUE(picture->BindByHandleAndPlace(rasterHandle, {20, 20}));
  golden.page->AppendPaint(std::move(picture));
  std::unique_ptr<CKVOlePaint> ole = CKVOlePaint::CreateOlePaint(golden.page, document.NewObjectId());
  ASSERT_NE(ole, nullptr);
  ASSERT_NE(ole->GetItem(), nullptr);
  // Four bytes make one full group and one left over, "b2xl" and "IQ==", so this covers the padded
  // ending that the three-byte resource does not.
  ole->GetItem()->SetStoredBytes({'o', 'l', 'e', '!'});
  golden.page->AppendPaint(std::move(ole));

  std::string written = golden.Written();
  XmlParsed parsed(written);
  ASSERT_TRUE(parsed.WellFormed());
  const std::string rasterData = "//Resources/ResData[@ID='" + std::to_string(rasterHandle) + "']";
  const std::string pictData = "//Resources/ResData[@ID='" + std::to_string(pictHandle) + "']";
  const std::vector<XmlGoldenValueCase> cases = {
      {"count(//Resources/ResData)", "2"},
      {"//Shape[@Type='RasterPicture']/Picture/@ResID", std::to_string(rasterHandle)},
      {"count(//Shape[@Type='Shape']/Picture)", "0"},
      {"//Shape[@Type='OleObj']/OleData", "\n\n\t\t\t\t\t\tb2xlIQ==\n\t\t\t\t\t"},
  };
  std::vector<XmlGoldenValueCase> all = cases;
  // Each path gets a named string, because the cases keep only a pointer and a temporary would be
  // gone before the check runs.
  const std::string rasterType = rasterData + "/@Type";
  const std::string rasterName = rasterData + "/@ParentName";
  const std::string rasterTime = rasterData + "/@ParentTime";
  const std::string rasterLength = rasterData + "/@ParentLenght";
  const std::string rasterWidth = rasterData + "/Raster/@Width";
  const std::string rasterRowWidth = rasterData + "/Raster/@RowWidth";
  const std::string pictType = pictData + "/@Type";
  const std::string pictBytes = pictData + "/PICT";
  all.push_back({rasterType.c_str(), "RasterPicture"});
  all.push_back({rasterName.c_str(), "caf\xC3\xA9.png"});
  all.push_back({rasterTime.c_str(), "1234"});
  all.push_back({rasterLength.c_str(), "5678"});
  all.push_back({rasterWidth.c_str(), "250"});
  all.push_back({rasterRowWidth.c_str(), "1000"});
  all.push_back({pictType.c_str(), "VectorPicturePICT"});
  // The payload stands one level deeper than its element, so the tabs and line breaks around it
  // are part of the text compared.
  all.push_back({pictBytes.c_str(), "\n\n\t\t\t\tUElD\n\t\t\t"});
  ExpectXmlGoldenValues(parsed, all);

  // The raster's payload: its first line follows the start tag, one line per 60 bytes, and the
  // lines are one base64 text: only the last is padded, and a decoder that stops at the first pad
  // still reads every byte.
  std::vector<xmlNodePtr> rasters = parsed.Nodes(rasterData + "/Raster");
  ASSERT_EQ(rasters.size(), 1u);
  std::string payload = XmlParsed::NodeText(rasters.front());
  std::vector<std::string> lines;
  // Splits at line breaks. After the last piece the end is the size of the text, so the next start
  // lies beyond it and the loop stops, even without a closing line break.
  for (size_t at = 0; at < payload.size();) {
    size_t end = payload.find('\n', at);
    if (end == std::string::npos) end = payload.size();
    std::string line = payload.substr(at, end - at);
    // Strips the indentation. A line of nothing but tabs has no other character to find, so it is
    // erased whole and then dropped as empty.
    line.erase(0, line.find_first_not_of('\t') == std::string::npos ? line.size() : line.find_first_not_of('\t'));
    if (!line.empty()) lines.push_back(line);
    at = end + 1;
  }
  // 1000 bytes are 16 times 60 plus 40, hence 16 full lines and a short one.
  ASSERT_EQ(lines.size(), 17u);
  for (size_t i = 0; i < 16; ++i) {
    // 60 bytes are 20 groups of three and give 80 characters. Since 60 divides by three, a full
    // line needs no padding, which is what lets the lines join into one text.
    EXPECT_EQ(lines[i].size(), 80u);
    EXPECT_EQ(lines[i].find('='), std::string::npos);
  }
  // 40 bytes are 13 groups of three and one byte more, so 14 groups of four characters: 56, with
  // two pads at the end.
  EXPECT_EQ(lines[16].size(), 56u);
  EXPECT_EQ(DecodeXmlBase64Text(payload, KVXmlBase64Mode::kLenient), pixels);
  // The raster's data begins on the line right after its start tag, unlike the PICT and OLE data,
  // which have an empty line in between.
  EXPECT_NE(written.find("<Raster Format='TrueColorRow' Width='250' Height='1' RowWidth='1000'>\n\t\t\t\t"),
            std::string::npos);
  EXPECT_EQ(lines[0].substr(0, 8), "AAcOFRwj") << "bytes 0, 7, 14, 21, 28, 35";
}

namespace {

// Draws every preview as a picture of `side` / 64 pixels a side filled with one byte, or fails.
class XmlPreviewHost : public KVDocumentFileHost {
 public:
  // Counts the request before it may throw, so a failed attempt is counted too. The division drops
  // the remainder: the width of 2 that the test expects comes from any side between 128 and 191.
  std::unique_ptr<KVPreviewBitmap> MakePagePreview(CKVDocument&, int32_t side) override {
    ++made;
    if (fails) throw std::runtime_error("the page could not be drawn");
    auto bitmap = KVPreviewBitmap::Create(side / 64, side / 64);
    // The fill makes a new drawing easy to recognise: 2 by 2 pixels of 4 bytes are 16 bytes of AB,
    // which base64 writes as "q6ur" five times and then "qw==".
    std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), uint8_t{0xAB});
    return bitmap;
  }
  int made = 0;
  bool fails = false;
};

}  // namespace

TEST(XmlGoldenWrite, ThePreviewPictureIsDrawnAnewOnlyWhenMadeAtEverySave) {
  struct XmlPreviewCase {
    const char* name;
    int32_t kind;
    int32_t saveFlags;
    int storedSide;  // 0: no stored picture
    int expectedMade;
    std::vector<XmlGoldenValueCase> values;
  };
  // The stored and the drawn picture differ in size, so the width shows which one was saved: 2
  // when drawn anew, 3 when kept. The flag 0x20 in the second row makes an automatic preview keep
  // the stored picture.
  const XmlPreviewCase cases[] = {
      {"auto draws a new picture", kPreviewKindAuto, 0, 3, 1,
       {{"//DocumentProperties/PreviewPicture/@PreviewType", "Auto"},
        {"//DocumentProperties/PreviewPicture/@Format", "TrueColorRow"},
        {"//DocumentProperties/PreviewPicture/@Width", "2"},
        {"//DocumentProperties/PreviewPicture/@Height", "2"},
        {"//DocumentProperties/PreviewPicture/@RowWidth", "8"},
        {"//DocumentProperties/PreviewPicture", "\n\n\t\t\tq6urq6urq6urq6urq6urqw==\n\t\t"}}},
      {"auto keeping the stored picture", kPreviewKindAuto, 0x20, 3, 0,
       {{"//DocumentProperties/PreviewPicture/@Width", "3"}}},
      {"custom keeps its picture", kPreviewKindCustom, 0, 1, 0,
       {{"//DocumentProperties/PreviewPicture/@PreviewType", "Custom"},
        {"//DocumentProperties/PreviewPicture", "\n\n\t\t\tAAAAAA==\n\t\t"}}},
      {"none with no picture", kPreviewKindNone, 0, 0, 0,
       {{"count(//DocumentProperties/PreviewPicture)", "0"}}},
  };
  for (const XmlPreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case starts its count at zero.
    XmlPreviewHost host;
    SetDocumentFileHost(&host);
    XmlGoldenDocument golden;
    golden.document.GetDocProps().SetPreviewKind(c.kind);
    golden.document.GetFileState().saveFlags = c.saveFlags;
    // A side of 0 stores nothing, so the last case saves with neither a stored picture nor a
    // reason to draw one.
    if (c.storedSide > 0) {
      golden.document.GetFileState().preview.SetPreviewBitmap(KVPreviewBitmap::Create(c.storedSide, c.storedSide));
    }
    XmlParsed parsed(golden.Written());
    // The host is a local object registered by pointer, so it is taken out again before it goes
    // out of scope. This comes before the assertions, because a fatal one would return at once and
    // leave the pointer behind.
    SetDocumentFileHost(nullptr);
    ASSERT_TRUE(parsed.WellFormed());
    EXPECT_EQ(host.made, c.expectedMade);
    ExpectXmlGoldenValues(parsed, c.values);
    std::vector<xmlNodePtr> properties = parsed.Nodes("/KalvenstromDocument/DocumentProperties");
    ASSERT_EQ(properties.size(), 1u);
    std::vector<std::string> order = XmlParsed::ChildNames(properties.front());
    // The two build numbers hold positions 0 and 1. With fewer than three children, at() throws,
    // so a short list ends the test rather than reading past the end.
    if (c.kind != kPreviewKindNone) { EXPECT_EQ(order.at(2), "PreviewPicture") << "after the build numbers"; }
  }
}

// The exception from the host does not leave WriteTo; it becomes a false result, and its message
// is found in the archive's error text.
TEST(XmlGoldenWrite, APreviewThatCannotBeDrawnFailsTheSaveWithItsCause) {
  XmlPreviewHost host;
  host.fails = true;
  SetDocumentFileHost(&host);
  CKVDocument document;
  document.InitNewDocument();
  CKVXmlArch arch;
  // The sink accepts everything, so the failure cannot come from the output.
  const bool written = arch.WriteTo(&document, [](std::string_view) { return true; });
  // Taken out before the checks, so later tests do not reach this local host.
  SetDocumentFileHost(nullptr);
  EXPECT_FALSE(written);
  EXPECT_NE(arch.GetErrorText().find(u"the page could not be drawn"), std::u16string::npos);
}
