// Pages, layers, objects, guides, libraries and masters read from XML elements: the cases the
// format spells out, each a small file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "script/program.h"
#include "platform/text_encoding.h"
#include "tests/formats/xml_read_support.h"

namespace {

// Names and texts of the model are UTF-16, while the expected values are plain literals, so texts
// pass through this conversion before a comparison. A mismatch then also prints readably.
std::string ReadObjectsUtf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

// A null cell becomes a marker text instead of being dereferenced, so a lookup that finds nothing
// shows up as an ordinary text mismatch and the rest of the test still runs.
std::u16string ReadObjectsCellText(CKVSIOwner& owner, KVPropertyId id) {
  CKVProperty* cell = owner.GetPropertyCell(id, -1, -1, nullptr);
  return cell != nullptr ? cell->GetText() : u"<no cell>";
}

// The shapes are pasted in as raw XML, so callers must pass well-formed elements and escape
// special characters themselves. The wrapper adds no line break of its own, which matters to the
// test that checks the line number of a warning.
std::string OnePageWith(const std::string& shapes) {
  return XmlDocumentWith("<Pages><Page ID=\"1\" Name=\"Main\"><Shapes>" + shapes + "</Shapes></Page></Pages>");
}

}  // namespace

TEST(XmlReadPages, PagesTakeTheirIdsNamesAndBackgroundFlags) {
  struct PageReadCase {
    const char* label;
    std::string pages;
    // The three vectors run in parallel, with one entry per expected page in document order. The
    // check loop is bounded by the length of ids alone, so names and background must be at least
    // as long.
    std::vector<int32_t> ids;
    std::vector<std::string> names;
    std::vector<bool> background;
  };
  // In the first case both elements carry id 3, so one page results and the later name, Again,
  // replaces First. In the second, page A holds id 2 and page B, which brings no id, gets 3.
  const std::vector<PageReadCase> cases = {
      {"two elements with one id fill one page",
       "<Page ID=\"3\" Name=\"First\"/><Page ID=\"3\" Name=\"Again\"/>", {3}, {"Again"}, {false}},
      {"a page without an id takes the next free one", "<Page ID=\"2\" Name=\"A\"/><Page Name=\"B\"/>",
       {2, 3}, {"A", "B"}, {false, false}},
      {"an empty Background attribute makes a background page",
       "<Page ID=\"1\" Name=\"Back\" Background=\"\"/>", {1}, {"Back"}, {true}},
      {"Background 0 and FALSE are foreground pages",
       "<Page ID=\"1\" Name=\"A\" Background=\"0\"/><Page ID=\"2\" Name=\"B\" Background=\"FALSE\"/>",
       {1, 2}, {"A", "B"}, {false, false}},
  };
  for (const PageReadCase& pageCase : cases) {
    SCOPED_TRACE(pageCase.label);
    // A fresh document for each case keeps the pages and ids of one case from influencing the
    // numbering in the next.
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(document, XmlDocumentWith("<Pages>" + pageCase.pages + "</Pages>"));
    ASSERT_TRUE(outcome.read) << outcome.error;
    // The count must be settled before the loop, because the pages fetched there are used without
    // a null check. It also catches a repeated id that wrongly made a second page.
    ASSERT_EQ(document.GetPageCount(), static_cast<int32_t>(pageCase.ids.size()));
    for (size_t i = 0; i < pageCase.ids.size(); ++i) {
      CKVPage* page = document.GetPageAt(static_cast<int32_t>(i));
      EXPECT_EQ(page->GetId(), pageCase.ids[i]);
      EXPECT_EQ(ReadObjectsUtf8(page->GetName()), pageCase.names[i]);
      EXPECT_EQ(page->IsBackground(), pageCase.background[i]);
    }
  }
}

TEST(XmlReadLayers, ALayerIsMadeOrChangedByItsIndex) {
  CKVDocument document;
  // The two elements for layer 4 are separated by layer 7. The reader therefore has to find layer
  // 4 again by its index; simply changing the layer made last would put the Printable flag on
  // layer 7.
  XmlReadOutcome outcome = ReadXmlText(
      document, XmlDocumentWith("<Layers><Layer IX=\"4\" Visible=\"0\"/>"
                                "<Layer IX=\"7\" Locked=\"1\" Colored=\"true\"><LayerName>Walls &amp; doors</LayerName>"
                                "<Color>RGB(255,0,0)</Color></Layer>"
                                "<Layer IX=\"4\" Printable=\"FALSE\"/></Layers>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVLayer* four = document.FindLayerById(4);
  ASSERT_NE(four, nullptr);
  // Visible was set by the first element only. That it is still off after the second shows that an
  // attribute left out of a later element does not reset the layer.
  EXPECT_FALSE(four->IsVisible());
  EXPECT_FALSE(four->IsPrintable());  // the second element changed the same layer
  CKVLayer* seven = document.FindLayerById(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_TRUE(seven->IsLocked());
  EXPECT_TRUE(seven->IsColored());
  // Layer 7 is written without a Visible attribute, so this checks the state a new layer starts
  // with.
  EXPECT_TRUE(seven->IsVisible());
  EXPECT_EQ(ReadObjectsUtf8(seven->GetName()), "Walls & doors");
  // The first number of RGB(...) is red and goes into the lowest byte, so RGB(255,0,0) corresponds
  // to 0x0000FF and not to 0xFF0000.
  EXPECT_EQ(seven->GetColor(), KV_COLOR::FromRgb(0x0000FF));
  // A new layer takes an id above every one read.
  EXPECT_GT(document.AddLayer(nullptr), 7);
}

// The return value and the colour are checked separately because they do not always go together:
// RGB(1,2) is accepted with true and still leaves the colour as it was.
TEST(XmlReadLayers, ColourTextsFollowTheirGrammar) {
  struct ColorTextCase {
    const char* text;
    bool valid;
    uint32_t word;  // the colour after the parse; kUnchanged when the colour keeps its word
  };
  // This word is put into the colour before each parse. Finding it again afterwards shows that the
  // parser did not write to the colour, whatever it returned.
  constexpr uint32_t kUnchanged = 0xABCDEFu;
  constexpr uint32_t kRgb = KV_COLOR::kRgb;
  constexpr uint32_t kCmyk = KV_COLOR::kCmyk;
  constexpr uint32_t kNone = KV_COLOR::kNone;
  // Packs the four components into seven bits each, starting at bits 0, 7, 14 and 21. Seven bits
  // hold up to 127, enough for the largest component of 100. For CMYK(150,101,100,300) the
  // components are 150 % 101 = 49, 101 % 101 = 0, 100, and 300 & 0xFF = 44.
  auto cmyk = [](uint32_t c, uint32_t m, uint32_t y, uint32_t k) {
    return kCmyk | c | (m << 7) | (y << 14) | (k << 21);
  };
  // Some rows worth tracing: 300 keeps its low eight bits, 300 - 256 = 44. A minus sign sets the
  // no-colour bit for -7 but not for -0. Blanks are dropped, so " 1 2 " reads as 12. Ten digits
  // are accepted and eleven are refused. In RGB(1,2,300) the last number becomes 0x2C and lands in
  // the third byte, giving 0x2C0201.
  const std::vector<ColorTextCase> cases = {
      // Palette mode: one or two numbers, the index's low eight bits, the no-colour bit.
      {"12", true, 12},
      {"300", true, 44},
      {"256", true, 0},
      {"-7", true, kNone | 7},
      {"-0", true, 0},
      {"0, 1", true, kNone},
      {"3, 0", true, 3},
      {"0, 2", false, kUnchanged},
      {"1,2,3", false, kUnchanged},
      {" 1 2 ", true, 12},
      {"R(1)", true, 1},
      {"Cx(5, 1)", true, kNone | 5},
      {"R(-3)", true, kNone | 3},
      {"12)", true, 12},
      // RGB mode: three numbers; A asks for a fourth, the alpha flag; other counts change nothing.
      {"RGB(255,0,0)", true, kRgb | 0xFF},
      {"rgb(1, 2, 3)", true, kRgb | 0x030201},
      {"RGB(1,2,3", true, kRgb | 0x030201},
      {"RGB(1,2,300)", true, kRgb | 0x2C0201},
      {"RGB(1,2,3,7)", true, kRgb | 0x030201},
      {"RGBA(1,2,3,1)", true, kNone | kRgb | 0x030201},
      {"RGBA(1,2,3,0)", true, kRgb | 0x030201},
      {"RGBA(1,2,3,2)", false, kUnchanged},
      {"RGBA(1,2,3)", false, kUnchanged},
      {"RGB(1,2)", true, kUnchanged},
      {"RGB(1,2,3,4,5)", true, kUnchanged},
      {"RGB(-1,2,3)", false, kUnchanged},
      // CMYK mode: four numbers, each the low eight bits taken modulo 101.
      {"CMYK(1,2,3,4)", true, cmyk(1, 2, 3, 4)},
      {"CMYK(150,101,100,300)", true, cmyk(49, 0, 100, 44)},
      {"CMYK(0,100,100,0,1)", true, cmyk(0, 100, 100, 0)},
      {"CMYKA(0,100,100,0,1)", true, kNone | cmyk(0, 100, 100, 0)},
      {"cmyka(1,2,3,4,0)", true, cmyk(1, 2, 3, 4)},
      {"CMYKA(1,2,3,4)", false, kUnchanged},
      {"CMYK(1,2,3)", true, kUnchanged},
      // Errors.
      {"", false, kUnchanged},
      {"   ", false, kUnchanged},
      {"X(1)", false, kUnchanged},
      {"red", false, kUnchanged},
      {"RGB", false, kUnchanged},
      {"RGBAXY(1,2,3)", false, kUnchanged},
      {"12abc", false, kUnchanged},
      {"RGB(1a,2,3)", false, kUnchanged},
      {"RGB(1,,3)", false, kUnchanged},
      {"RGB(,1,2,3)", false, kUnchanged},
      {"RGB(1,2,3))", false, kUnchanged},
      {"(1)", false, kUnchanged},
      {"12345678901", false, kUnchanged},
      {"1234567890", true, 1234567890u & 0xFF},
      {"1;2", false, kUnchanged},
      {"+5", false, kUnchanged},
      {"5-", false, kUnchanged},
      {"_RGB(1,2,3)", false, kUnchanged},
  };
  // One reader object serves the whole table, so a case would also fail if a parse left something
  // behind that changed the next one.
  CKVXmlArch arch;
  for (const ColorTextCase& colorCase : cases) {
    SCOPED_TRACE(colorCase.text);
    // The colour is created anew for each row; otherwise the result of an accepted text would hide
    // whether the following text changed anything.
    KV_COLOR color(kUnchanged);
    EXPECT_EQ(arch.ParseColorText(colorCase.text, color), colorCase.valid);
    EXPECT_EQ(color.GetWord(), colorCase.word);
  }
}

TEST(XmlReadObjects, ShapeElementsBecomeObjectsOfTheirType) {
  CKVDocument document;
  // The ids run from 5 to 12 without gaps or repeats, so no renumbering takes place and an object
  // can be matched to its element by id. SubID and Name are given on the first element only.
  XmlReadOutcome outcome = ReadXmlText(
      document,
      OnePageWith("<Shape ID=\"5\" SubID=\"2\" Name=\"Pump\" Type=\"Shape\"/>"
                  "<Shape ID=\"6\" Type=\"Connector\"/><Shape ID=\"7\" Type=\"SmartConnector\"/>"
                  "<Shape ID=\"8\" Type=\"OleObj\"/><Shape ID=\"9\" Type=\"RasterPicture\"/>"
                  "<Shape ID=\"10\" Type=\"VectorPicture\"/><Shape ID=\"11\" Type=\"VectorPictureMF\"/>"
                  "<Shape ID=\"12\" Type=\"VectorPicturePICT\"/>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.WarningTexts(), "");
  CKVPage* page = document.GetPageAt(0);
  // Pairs of id and kind code in the order of the elements. VectorPicture and VectorPicturePICT
  // both end as kKindVFPicture, while VectorPictureMF has a kind of its own.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {5, kKindShape},        {6, kKindConnector},  {7, kKindSmartConnector}, {8, kKindOlePaint},
      {9, kKindRasterPicture}, {10, kKindVFPicture}, {11, kKindMFPicture},      {12, kKindVFPicture}};
  ASSERT_EQ(page->GetPaintCount(), static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    CKVPaint* paint = page->GetPaintAt(static_cast<int32_t>(i));
    EXPECT_EQ(paint->GetId(), expected[i].first);
    EXPECT_EQ(paint->GetKindCode(), expected[i].second) << i;
    // None of the elements names a layer, so this is the layer an object of a known type gets by
    // default. The placeholder for an unknown type is expected on 0 instead.
    EXPECT_EQ(paint->GetPropertyCell(kPropLayer, -1, -1, nullptr)->GetInt(), 1);
    // Addresses are compared, not ids: the lookup by id has to lead to the very object that sits
    // on the page.
    EXPECT_EQ(document.FindObjectById(expected[i].first), static_cast<CKVCommonObj*>(paint));
  }
  EXPECT_EQ(page->GetPaintAt(0)->GetSubId(), 2);
  EXPECT_EQ(ReadObjectsUtf8(ReadObjectsCellText(*page->GetPaintAt(0), kPropObjName)), "Pump");
}

TEST(XmlReadObjects, ShapesThatCannotBeMadeAsWrittenWarnWithTheirLine) {
  struct ShapeWarningCase {
    const char* label;
    std::string shapes;
    const char* warning;
    // Number of objects left on the page. The first two shapes are dropped, giving 0; the type
    // group in lower case draws a warning but still leaves one object.
    int32_t paints;
  };
  const std::vector<ShapeWarningCase> cases = {
      {"no type and no master", "<Shape ID=\"5\"><Misc/></Shape>",
       "Shape type does not specified. This shape will ignored.", 0},
      {"a master nobody has", "<Shape ID=\"5\" MasterName=\"Valve\" MasterLibrary=\"Nowhere\"/>",
       "Can not find object or library", 0},
      {"a type in the wrong case", "<Shape ID=\"5\" Type=\"group\"><Misc/></Shape>", "Unrecognized shape type", 1},
  };
  for (const ShapeWarningCase& shapeCase : cases) {
    SCOPED_TRACE(shapeCase.label);
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(document, OnePageWith("\n" + shapeCase.shapes));
    ASSERT_TRUE(outcome.read) << outcome.error;
    // Exactly one warning is required, both to catch repeated messages and because element 0 of
    // the list is accessed right after this.
    ASSERT_EQ(outcome.warnings.size(), 1u) << outcome.WarningTexts();
    EXPECT_EQ(outcome.warnings[0].text, shapeCase.warning);
    EXPECT_EQ(outcome.warnings[0].line, 4);
    EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), shapeCase.paints);
  }
}

// A type the reader does not know does not lose the shape. An object of 400 by 200 takes its
// place, and its text shows the type name as written in the file.
TEST(XmlReadObjects, AnUnknownTypeBecomesAPlaceholderNamingIt) {
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(document, OnePageWith("<Shape ID=\"5\" Type=\"Gizmo\"/>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVPaint* placeholder = document.GetPageAt(0)->GetPaintAt(0);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(ReadObjectsUtf8(placeholder->GetTextBlock()->GetText()), "Gizmo");
  EXPECT_EQ(placeholder->GetPropertyCell(kPropWidth, -1, -1, nullptr)->GetDouble(), 400.0);
  EXPECT_EQ(placeholder->GetPropertyCell(kPropHeight, -1, -1, nullptr)->GetDouble(), 200.0);
  // The placeholder stays on layer 0, unlike shapes of known types, which are expected on layer 1
  // when the file gives no layer.
  EXPECT_EQ(placeholder->GetPropertyCell(kPropLayer, -1, -1, nullptr)->GetInt(), 0);
  // This description marks the object as a placeholder. The mark stays here because the element
  // has no Transform; a Transform would clear it, as the sections tests check.
  EXPECT_EQ(ReadObjectsUtf8(ReadObjectsCellText(*placeholder, kPropObjDescription)), "$REM$");
}

TEST(XmlReadObjects, DuplicateAndMissingIdsAreRenumberedAfterTheRead) {
  CKVDocument document;
  // The ids read are 5, 9, 5, 0 and 0: a negative id counts as none, and so does an absent one.
  // The third shape collides with the first and the fifth with the fourth, so those two have to be
  // renumbered.
  XmlReadOutcome outcome = ReadXmlText(
      document, OnePageWith("<Shape ID=\"5\" Type=\"Shape\"/><Shape ID=\"9\" Type=\"Shape\"/>"
                            "<Shape ID=\"5\" Type=\"Shape\"/><Shape ID=\"-5\" Type=\"Shape\"/>"
                            "<Shape Type=\"Shape\"/>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_TRUE(outcome.Warned("Duplicate ID found. Try to renumber."));
  CKVPage* page = document.GetPageAt(0);
  ASSERT_EQ(page->GetPaintCount(), 5);
  EXPECT_EQ(page->GetPaintAt(0)->GetId(), 5);
  EXPECT_EQ(page->GetPaintAt(1)->GetId(), 9);
  // The second 5 and the second shape without an id (read as 0) get ids above every id seen.
  EXPECT_GT(page->GetPaintAt(2)->GetId(), 9);
  // The first object read as 0 keeps that number; only the one that repeats it gets a new id.
  EXPECT_EQ(page->GetPaintAt(3)->GetId(), 0);
  EXPECT_GT(page->GetPaintAt(4)->GetId(), 9);
  // Being above 9 is not enough: the two renumbered objects must also differ from each other.
  EXPECT_NE(page->GetPaintAt(2)->GetId(), page->GetPaintAt(4)->GetId());
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
    CKVPaint* paint = page->GetPaintAt(i);
    // The object left at 0 is passed over, since 0 is not an id it could be found by. For the
    // others, the index by id must follow the renumbering.
    if (paint->GetId() > 0) { EXPECT_EQ(document.FindObjectById(paint->GetId()), static_cast<CKVCommonObj*>(paint)); }
  }
  // New objects never take an id a renumbered one holds.
  int32_t fresh = document.NewObjectId();
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) EXPECT_NE(page->GetPaintAt(i)->GetId(), fresh);
}

TEST(XmlReadObjects, DeeplyNestedGroupsKeepEveryMember) {
  // Each group holds the next group and then a shape, so every shape is read after the levels
  // below it have closed.
  constexpr int32_t kLevels = 40;
  std::string shapes;
  // Opens the groups from the outside in: id 100 is the outermost and 139 the innermost. None of
  // them is closed yet, so 40 groups are open at the same time when the first plain shape arrives.
  for (int32_t level = 0; level < kLevels; ++level) {
    shapes += "<Shape ID=\"" + std::to_string(100 + level) + "\" Type=\"Group\"><Shapes>";
  }
  // The innermost group gets two plain members, so that the check for two objects per container
  // holds at the last level as well.
  shapes += "<Shape ID=\"1\" Type=\"Shape\"/><Shape ID=\"2\" Type=\"Shape\"/>";
  // Closes the groups from the inside out. The group of level 39 ends first with width 40 and is
  // followed by shape 239 beside it. The width comes after the member list, so the reader must
  // have returned from the members to the right group by then.
  for (int32_t level = kLevels - 1; level >= 0; --level) {
    shapes += "</Shapes><Transform><Width>" + std::to_string(level + 1) + "</Width></Transform></Shape>";
    shapes += "<Shape ID=\"" + std::to_string(200 + level) + "\" Type=\"Shape\"/>";
  }
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(document, OnePageWith(shapes));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.WarningTexts(), "");
  // Declared with a type that fits both a page and a group, so the loop can walk from the page
  // down through the groups with one variable.
  CKVMasterGroup* container = document.GetPageAt(0);
  ASSERT_EQ(container->GetPaintCount(), 2);
  for (int32_t level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    CKVGroup* group = container->GetPaintAt(0)->AsGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetId(), 100 + level);
    // The width identifies the level: group 100 must have 1 and group 139 must have 40. A reader
    // that returned to the wrong group after closing a member list would put the number elsewhere.
    EXPECT_DOUBLE_EQ(group->GetWidthCell().GetDouble(), level + 1);
    EXPECT_EQ(container->GetPaintAt(1)->GetId(), 200 + level);
    // Checked before going down, because the next round takes objects 0 and 1 of this group
    // without testing them for null.
    ASSERT_EQ(group->GetPaintCount(), 2);
    container = group;
  }
}

TEST(XmlReadObjects, GroupMembersGoIntoTheGroupAndLaterCellsToTheGroupAgain) {
  CKVDocument document;
  // Shape 5 follows the closed outer group, which checks the return to the page. The script stands
  // behind the member list of group 1, whose last member is itself a group, so the current object
  // has to come back up two levels.
  XmlReadOutcome outcome = ReadXmlText(
      document, OnePageWith("<Shape ID=\"1\" Type=\"Group\"><Shapes><Shape ID=\"2\" Type=\"Shape\"/>"
                            "<Shape ID=\"3\" Type=\"Group\"><Shapes><Shape ID=\"4\" Type=\"Shape\"/></Shapes></Shape>"
                            "</Shapes><KVBasicScript>Sub Main\nEnd Sub</KVBasicScript></Shape>"
                            "<Shape ID=\"5\" Type=\"Shape\"/>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVPage* page = document.GetPageAt(0);
  // A count of two means that members 2, 3 and 4 did not also land on the page itself.
  ASSERT_EQ(page->GetPaintCount(), 2);
  CKVGroup* outer = page->GetPaintAt(0)->AsGroup();
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(outer->GetPaintCount(), 2);
  EXPECT_EQ(outer->GetPaintAt(0)->GetId(), 2);
  CKVGroup* inner = outer->GetPaintAt(1)->AsGroup();
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->GetPaintCount(), 1);
  EXPECT_EQ(inner->GetPaintAt(0)->GetId(), 4);
  EXPECT_EQ(page->GetPaintAt(1)->GetId(), 5);
  // The script after the member list belongs to the outer group.
  ASSERT_NE(outer->GetProgram(), nullptr);
  ASSERT_TRUE(outer->GetProgram()->MainModule().Text().has_value());
  EXPECT_EQ(*outer->GetProgram()->MainModule().Text(), "Sub Main\nEnd Sub");
  // Reading a script only stores its text; it does not switch the script on.
  EXPECT_FALSE(outer->IsScriptActive());
}

TEST(XmlReadObjects, GuidesTakeTheirCellsDescriptionAndFormulas) {
  // Has to come before the read, since the F attribute of GPinX is expected to end as a formula in
  // its cell.
  InstallFormulaEngine();
  CKVDocument document;
  // GPinX carries a formula beside its value and GPinY only a value, so the two cells show the
  // difference. The second element has a type that is not supported, which must warn without
  // making an object or disturbing the guide before it.
  XmlReadOutcome outcome = ReadXmlText(
      document, XmlDocumentWith("<Pages><Page ID=\"1\"><Services>"
                                "<ServObj ID=\"40\" SubID=\"3\" Type=\"Guide\" Name=\"Axis\">"
                                "<Angle>1.5</Angle><GPinX F=\"IF(1,25,0)\">0</GPinX><GPinY>7.5</GPinY>"
                                "<Desc>Main axis</Desc><LayerInd>2</LayerInd></ServObj>"
                                "<ServObj ID=\"41\" Type=\"Ruler\"/></Services></Page></Pages>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_TRUE(outcome.Warned("Unknown service object type!"));
  CKVPage* page = document.GetPageAt(0);
  ASSERT_EQ(page->GetServiceObjCount(), 1);
  CKVServiceObj* guide = page->GetServiceObjAt(0);
  EXPECT_EQ(guide->GetId(), 40);
  EXPECT_EQ(guide->GetSubId(), 3);
  EXPECT_EQ(guide->GetPinYCell().GetDouble(), 7.5);
  EXPECT_EQ(guide->GetAngleCell().GetDouble(), 1.5);
  EXPECT_TRUE(guide->GetPinXCell().HasFormula());
  EXPECT_FALSE(guide->GetPinYCell().HasFormula());
  EXPECT_EQ(ReadObjectsUtf8(ReadObjectsCellText(*guide, kPropObjDescription)), "Main axis");
  EXPECT_EQ(ReadObjectsUtf8(ReadObjectsCellText(*guide, kPropObjName)), "Axis");
  EXPECT_EQ(guide->GetPropertyCell(kPropLayer, -1, -1, nullptr)->GetInt(), 2);
}

TEST(XmlReadMasters, MastersOfAFileLibraryServeItsShapes) {
  const std::string library =
      "<Libraries><Library><Title>Pumps</Title><Masters>"
      "<Master ID=\"3\" Name=\"Valve\"><Shape ID=\"1\" Type=\"Shape\" Name=\"Body\"/></Master>"
      "<Master ID=\"4\" Name=\"Empty\"></Master>"
      "</Masters></Library></Libraries>";
  // The reader is created here and not inside the helper, because the libraries it collects are
  // fetched from it after the read.
  CKVXmlArch arch;
  CKVDocument document;
  // Shape 20 names both master and library. Shape 21 gives the id 3 together with a name that no
  // master has, so the id must decide. Shape 22 finds its master, but that master has no content
  // to build a shape from.
  XmlReadOutcome outcome = ReadXmlText(
      arch, document,
      XmlDocumentWith(library + "<Pages><Page ID=\"1\"><Shapes>"
                                "<Shape ID=\"20\" MasterName=\"Valve\" MasterLibrary=\"Pumps\"/>"
                                "<Shape ID=\"21\" MasterID=\"3\" MasterName=\"x\"/>"
                                "<Shape ID=\"22\" MasterName=\"Empty\"/>"
                                "</Shapes></Page></Pages>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  // Ownership passes to the test here. The vector must stay alive as long as the references and
  // pointers into the library taken below are in use.
  std::vector<std::unique_ptr<CKVLibrary>> libraries = arch.TakeLibraries();
  ASSERT_EQ(libraries.size(), 1u);
  CKVLibrary& pumps = *libraries[0];
  EXPECT_EQ(ReadObjectsUtf8(pumps.GetTitleCell().GetText()), "Pumps");
  ASSERT_EQ(pumps.GetMasterCount(), 2);
  CKVMasterObject* valve = pumps.FindMasterById(3);
  ASSERT_NE(valve, nullptr);
  EXPECT_EQ(ReadObjectsUtf8(valve->GetName()), "Valve");
  ASSERT_NE(valve->GetContent(), nullptr);
  // A master written without shapes loads as an empty master instead of ending the load.
  CKVMasterObject* empty = pumps.FindMasterById(4);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetContent(), nullptr);
  CKVPage* page = document.GetPageAt(0);
  // The second shape names no library: the one named last serves; the empty master makes none.
  ASSERT_EQ(page->GetPaintCount(), 2);
  // The ids come from the elements on the page, 20 and 21, and not from the shape inside the
  // master, which is numbered 1.
  EXPECT_EQ(page->GetPaintAt(0)->GetId(), 20);
  EXPECT_EQ(page->GetPaintAt(1)->GetId(), 21);
  // The element on the page has no Name, so the text can only have come from the master's shape.
  EXPECT_EQ(ReadObjectsUtf8(ReadObjectsCellText(*page->GetPaintAt(0), kPropObjName)), "Body");
  EXPECT_TRUE(outcome.Warned("Can not find object or library"));
}

// The shapes of a master name faces by the file's numbers as they are read; in the library they
// name them by the library's own, at any depth of grouping.
TEST(XmlReadMasters, ShapesOfMastersFollowTheLibrarysFaceNumbers) {
  const std::string textInFace2 = "<Text><Character IX='1'><Font>2</Font></Character></Text>";
  const std::string library =
      "<Libraries><Library><Title>Pumps</Title><Masters>"
      "<Master ID='3' Name='Valve'><Shape ID='1' Type='Shape'>" + textInFace2 + "</Shape></Master>"
      "<Master ID='4' Name='Pair'><Shape ID='1' Type='Group'><Shapes>"
      "<Shape ID='2' Type='Shape'>" + textInFace2 + "</Shape></Shapes></Shape></Master>"
      "</Masters></Library></Libraries>";
  CKVXmlArch arch;
  CKVDocument document;
  // The font table stands behind the libraries in the text, so the masters mention face 2 before
  // the file has said that 2 is Kalven Sans. Their numbers therefore cannot be settled at the
  // moment the shapes are read.
  XmlReadOutcome outcome = ReadXmlText(
      arch, document,
      XmlDocumentWith(library + "<Fonts><FontEntry IX='0'>Zero</FontEntry><FontEntry IX='1'>One</FontEntry>"
                                "<FontEntry IX='2'>Kalven Sans</FontEntry></Fonts>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  std::vector<std::unique_ptr<CKVLibrary>> libraries = arch.TakeLibraries();
  ASSERT_EQ(libraries.size(), 1u);
  CKVLibrary& pumps = *libraries[0];
  for (int32_t masterId : {3, 4}) {
    SCOPED_TRACE(masterId);
    CKVMasterObject* master = pumps.FindMasterById(masterId);
    ASSERT_NE(master, nullptr);
    CKVPaint* shape = master->GetContent();
    // Goes down through first children until it reaches something that is not a group, or an empty
    // group. The same loop thus serves the single shape of master 3 and the grouped one of master
    // 4.
    while (shape != nullptr && shape->AsGroup() != nullptr && !shape->AsGroup()->Children().empty()) {
      shape = shape->AsGroup()->Children().front().get();
    }
    CKVText* text = shape != nullptr ? shape->FindTextBlock() : nullptr;
    ASSERT_NE(text, nullptr);
    // The face is looked up in the library's own table and compared by name. The number itself may
    // differ from the file's 2, so it is not checked.
    EXPECT_EQ(ReadObjectsUtf8(pumps.GetIndexDecoder().GetFaceName(text->GetCharacterRow(0)->GetFaceIndex())),
              "Kalven Sans");
  }
}

namespace {

// Replaces the object of id 7 by a plain shape of id 70 as soon as it is made.
class ReplacingXmlArch : public CKVXmlArch {
 public:
  // The base class runs first, because only then does the cursor of the read state point at the
  // new object. That object may be null when nothing was made, so it is tested before use. The
  // replacement is built with the parent owner of the old object, read from it before
  // ReplaceObject is entered.
  void CreateObject(int32_t id, int32_t subId, int32_t kindCode, const char* name) override {
    CKVXmlArch::CreateObject(id, subId, kindCode, name);
    CKVPaint* made = GetReadState()->cursor.object;
    if (id != 7 || made == nullptr) return;
    replaced = ReplaceObject(made, CKVShape::CreatePlainShape(made->GetParentOwner(), 70));
  }
  // Keeps the result of ReplaceObject, so the test can tell a refused replacement, or one that was
  // never tried, from a wrong one.
  bool replaced = false;
};

}  // namespace

TEST(XmlReadObjects, AReplacedObjectGivesItsPlaceAndTheFollowingElementsToItsReplacement) {
  ReplacingXmlArch arch;
  CKVDocument document;
  // The script of shape 7 is read after the object has been created and exchanged. It can reach
  // the replacement only if the reader's current object was changed along with the page's list.
  XmlReadOutcome outcome = ReadXmlText(
      arch, document,
      OnePageWith("<Shape ID=\"6\" Type=\"Shape\"/><Shape ID=\"7\" Type=\"Connector\"><KVBasicScript>Sub A\nEnd Sub"
                  "</KVBasicScript></Shape><Shape ID=\"8\" Type=\"Shape\"/>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_TRUE(arch.replaced);
  CKVPage* page = document.GetPageAt(0);
  // Three objects, not four: the replacement takes the place of the connector between shapes 6 and
  // 8 instead of being added at the end.
  ASSERT_EQ(page->GetPaintCount(), 3);
  CKVPaint* replacement = page->GetPaintAt(1);
  EXPECT_EQ(replacement->GetId(), 70);
  // The element asked for a connector, so the plain shape kind shows that the old object is really
  // gone from this place.
  EXPECT_EQ(replacement->GetKindCode(), kKindShape);
  EXPECT_EQ(page->GetPaintAt(2)->GetId(), 8);
  ASSERT_NE(replacement->GetProgram(), nullptr);
  EXPECT_EQ(replacement->GetProgram()->MainModule().Text().value_or(""), "Sub A\nEnd Sub");
}
