// A Visio drawing's document settings, print setup, colours, pages and layers read through the
// reader into the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/visio/visio_color_text.h"
#include "model/document/doc_props.h"
#include "model/document/document_file_state.h"
#include "model/document/layer.h"
#include "tests/formats/visio/visio_read_fixture.h"

namespace {

// Reads small drawings into a new document with ReadVisioDrawing and checks the values the
// document then holds. Every test asserts the read itself first, since the checks after it mean
// little if the read failed. The file gives lengths in inches and the document holds 254 units to
// the inch, with heights counted down from the page's top instead of up from its bottom. The layer
// tests go from a shape's layer cell to the document's layer by id, so they check the link as well
// as the layer.
TEST(VisioReadPages, SettingsPrintSetupAndColoursReachTheDocument) {
  const auto drawing = ReadVisioDrawing(
      "<DocumentSettings><GlueSettings>9</GlueSettings><SnapSettings>32769</SnapSettings>"
      "</DocumentSettings><Colors><ColorEntry IX='3' RGB='#102030'/><ColorEntry IX='300' "
      "RGB='#FFFFFF'/></Colors><PrintSetup><PaperWidth>8.2677</PaperWidth>"
      "<PaperHeight>11.6929</PaperHeight><PrintLandscape>1</PrintLandscape></PrintSetup>" +
      VisioPage(""));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  // An exact match, so any other option left set fails too. The file's 9 and 32769 are not stored
  // as they come.
  EXPECT_EQ(drawing->document->GetOptionFlags(), 0x2 | 0x100000);
  // A written A4 paper reads back as A4, not one unit smaller.
  EXPECT_EQ(drawing->document->GetDocProps().GetStoredPaperWidth(), 2100);
  // 11.6929 inches times 254 is 2969.997 units, so the size has to be rounded: cutting off the
  // fraction would store 2969.
  EXPECT_EQ(drawing->document->GetDocProps().GetStoredPaperHeight(), 2970);
  EXPECT_EQ(drawing->document->GetDocProps().GetOrientation(), 0);
  EXPECT_EQ(drawing->document->GetColorTable()[3].color, VisioColorWord(u"#102030"));
}

TEST(VisioReadPages, PagesOfTwoSizesShareTheLargestAndKeepTheirShapesInPlace) {
  const std::string shape =
      "<Shapes><Shape ID='1' Name='S' Type='Shape'><XForm><PinX>1</PinX><PinY>1</PinY>"
      "<Width>1</Width><Height>1</Height></XForm></Shape></Shapes>";
  const auto drawing = ReadVisioDrawing(
      "<Pages><Page ID='0' NameU='Letter'><PageSheet><PageProps><PageWidth>8.5</PageWidth>"
      "<PageHeight>11</PageHeight></PageProps></PageSheet>" +
      shape +
      "</Page><Page ID='1' NameU='Tabloid'><PageSheet><PageProps><PageWidth>11</PageWidth>"
      "<PageHeight>17</PageHeight></PageProps></PageSheet>" +
      shape + "</Page></Pages>");
  ASSERT_TRUE(drawing->read) << drawing->errors;
  // 11 and 17 inches times 254; the first page alone would have given 2159 by 2794.
  EXPECT_DOUBLE_EQ(drawing->document->GetPageWidth(), 2794.0);
  EXPECT_DOUBLE_EQ(drawing->document->GetPageHeight(), 4318.0);
  ASSERT_NE(drawing->Shape(u"S", 0), nullptr);
  ASSERT_NE(drawing->Shape(u"S", 1), nullptr);
  // One inch up from the bottom of each page's own height, the first as it was read.
  EXPECT_DOUBLE_EQ(drawing->Shape(u"S", 0)->GetPinYCell().GetDouble(), 2794.0 - 254.0);
  // The same PinY of 1 gives 4064 here and 2540 on the first page. Each is turned over with its
  // own page's height, and the later growth to 4318 must not move the first.
  EXPECT_DOUBLE_EQ(drawing->Shape(u"S", 1)->GetPinYCell().GetDouble(), 4318.0 - 254.0);
}

struct DamagedPageCase {
  const char* label;
  std::string props;
  // Null where no warning is looked for; it does not mean that the warnings must be empty.
  const char* warning;
};

TEST(VisioReadPages, APageSizeNoPageCanHaveIsLeftWithAWarning) {
  // 1e308 still fits a double as written, but times 254 it overflows to infinity, so text that
  // parses can still give an impossible height.
  const std::vector<DamagedPageCase> cases = {
      {"a negative width", "<PageWidth>-5</PageWidth><PageHeight>11</PageHeight>",
       "A page's PageWidth is no size a page can have"},
      {"a height past any double", "<PageWidth>8.5</PageWidth><PageHeight>1e308</PageHeight>",
       "A page's PageHeight is no size a page can have"},
      {"a zero scale", "<PageWidth>8.5</PageWidth><PageHeight>11</PageHeight>"
                       "<DrawingScale>0</DrawingScale>", nullptr},
  };
  for (const DamagedPageCase& test : cases) {
    SCOPED_TRACE(test.label);
    const auto drawing = ReadVisioDrawing(
        "<Pages><Page ID='0'><PageSheet><PageProps>" + test.props +
        "</PageProps></PageSheet></Page></Pages>");
    ASSERT_TRUE(drawing->read) << drawing->errors;
    if (test.warning != nullptr) {
      EXPECT_NE(drawing->warnings.find(test.warning), std::string::npos) << drawing->warnings;
    }
    EXPECT_GT(drawing->document->GetPageWidth(), 0.0);
    EXPECT_GT(drawing->document->GetPageHeight(), 0.0);
    // Infinity would pass the check for more than zero; this upper bound, 100 metres in tenths of
    // a millimetre, catches it.
    EXPECT_LT(drawing->document->GetPageHeight(), 1e6);
    EXPECT_GT(drawing->document->GetDrawingScale(), 0.0);
  }
}

TEST(VisioReadPages, APagesLayoutAndGridReachTheDocument) {
  const auto drawing = ReadVisioDrawing(
      VisioPage("",
                "<PageLayout><LineJumpCode>1</LineJumpCode><LineJumpStyle>2</LineJumpStyle>"
                "</PageLayout><RulerGrid><XGridOrigin>1</XGridOrigin><YGridOrigin>1</YGridOrigin>"
                "<XGridSpacing>0.5</XGridSpacing><YGridDensity>4</YGridDensity></RulerGrid>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  // The file's code 1 and style 2 come out as 2 and 5, so the values are mapped to the model's own
  // numbers and not copied.
  EXPECT_EQ(drawing->document->GetLineJumpOrient(), 2);
  EXPECT_EQ(drawing->document->GetLineJumpType(), 5);
  const KVDocumentFileState& grid = drawing->document->GetFileState();
  EXPECT_DOUBLE_EQ(grid.gridOriginX, 254.0);
  // Across, the origin is just 1 inch times 254. Down, it is turned over with VisioPage's height
  // of 11 inches: 2794 less 254 is 2540.
  EXPECT_DOUBLE_EQ(grid.gridOriginY, 2794.0 - 254.0);
  EXPECT_DOUBLE_EQ(grid.gridSpacingX, 127.0);
  // The file gives a spacing but no density across, and a density but no spacing down, so the two
  // axes differ.
  EXPECT_EQ(grid.gridDensityX, kGridFixedSpacing);
  EXPECT_EQ(grid.gridDensityY, 4);
}

TEST(VisioReadPages, APagesLayersBecomeDocumentLayersItsShapesStandOn) {
  const auto drawing = ReadVisioDrawing(VisioPage(
      "<Shape ID='1' Name='S' Type='Shape'><LayerMem><LayerMember>0</LayerMember></LayerMem>"
      "</Shape>",
      "<Layer IX='0'><Name>Wires</Name><Visible>0</Visible><Lock>1</Lock></Layer>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"S");
  ASSERT_NE(shape, nullptr);
  // The cell holds the id of the document's layer, not the IX the file wrote, so the lookup goes
  // by id.
  const CKVLayer* layer = drawing->document->FindLayerById(
      shape->GetPropertyCell(kPropLayer, -1, -1, nullptr)->GetLong());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetName(), u"Wires");
  EXPECT_FALSE(layer->IsVisible());
  EXPECT_TRUE(layer->IsLocked());
}

TEST(VisioReadPages, EachPagesLayersKeepToThemselvesWhateverTheirNumbers) {
  // The numbers have gaps: 2 is the second entry and 12 the third, so taking IX for a position in
  // the list would pick the wrong layer.
  const std::string layers =
      "<Layer IX='0'><Name>{0}</Name></Layer><Layer IX='2'><Name>{2}</Name></Layer>"
      "<Layer IX='12'><Name>{12}</Name></Layer>";
  // Puts the page's prefix in place of each opening brace and drops the closing one, so {12}
  // becomes A12 for page A. The loop ends only because the prefix holds no brace itself.
  auto named = [&layers](const std::string& page) {
    std::string text = layers;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
      text.replace(at, 1, page);
      text.erase(text.find('}', at), 1);
    }
    return text;
  };
  auto shape = [](const std::string& name, int layer) {
    return "<Shape ID='" + std::to_string(layer + 1) + "' Name='" + name +
           "' Type='Shape'>"
           "<LayerMem><LayerMember>" +
           std::to_string(layer) + "</LayerMember></LayerMem></Shape>";
  };
  auto page = [&](int id, const std::string& prefix) {
    return "<Page ID='" + std::to_string(id) + "'><PageSheet>" + named(prefix) +
           "</PageSheet><Shapes>" + shape("first", 0) + shape("third", 2) + shape("last", 12) +
           "</Shapes></Page>";
  };
  const auto drawing = ReadVisioDrawing("<Pages>" + page(0, "A") + page(1, "B") + "</Pages>");
  ASSERT_TRUE(drawing->read) << drawing->errors;
  const std::pair<const char16_t*, const char16_t*> expected[] = {
      {u"first", u"0"}, {u"third", u"2"}, {u"last", u"12"}};
  for (int32_t index = 0; index < 2; ++index) {
    for (const auto& [name, layer] : expected) {
      SCOPED_TRACE(kvplatform::Utf16ToUtf8String(name));
      CKVPaint* paint = drawing->Shape(name, index);
      ASSERT_NE(paint, nullptr);
      const CKVLayer* found = drawing->document->FindLayerById(
          paint->GetPropertyCell(kPropLayer, -1, -1, nullptr)->GetLong());
      ASSERT_NE(found, nullptr);
      // For the second page and the shape named last this expects B12; A12 would mean the first
      // page's layer of that number was taken.
      EXPECT_EQ(found->GetName(), (index == 0 ? u"A" : u"B") + std::u16string(layer));
    }
  }
}

TEST(VisioReadPages, PagesListingTheSameLayersShareThemFromTheFirstAndAnEmptyMemberIsNoLayer) {
  auto page = [](int id, const std::string& shapes) {
    return "<Page ID='" + std::to_string(id) +
           "'><PageSheet><Layer IX='0'><Name>Wires</Name></Layer><Layer IX='1'><Name>Notes</Name>"
           "</Layer></PageSheet><Shapes>" + shapes + "</Shapes></Page>";
  };
  auto shape = [](int id, const std::string& name, const std::string& member) {
    return "<Shape ID='" + std::to_string(id) + "' Name='" + name + "' Type='Shape'><LayerMem>" +
           "<LayerMember>" + member + "</LayerMember></LayerMem></Shape>";
  };
  const auto drawing = ReadVisioDrawing(
      "<Pages>" + page(0, shape(1, "wire", "0") + shape(2, "none", "-1")) +
      page(1, shape(3, "note", "1") + shape(4, "blank", "")) + "</Pages>");
  ASSERT_TRUE(drawing->read) << drawing->errors;
  // Tells a shape that was not found from one without a layer, so a lost shape cannot pass for the
  // expected (none).
  auto layerOf = [&drawing](const char16_t* name, int32_t page) -> std::u16string {
    CKVPaint* paint = drawing->Shape(name, page);
    if (paint == nullptr) return u"(no shape)";
    const CKVLayer* layer = drawing->document->FindLayerById(
        static_cast<int32_t>(paint->GetPropertyCell(kPropLayer, -1, -1, nullptr)->GetLong()));
    return layer != nullptr ? layer->GetName() : u"(none)";
  };
  EXPECT_EQ(layerOf(u"wire", 0), u"Wires");
  EXPECT_EQ(layerOf(u"note", 1), u"Notes");
  EXPECT_EQ(layerOf(u"none", 0), u"(none)");
  // An empty member read as the number 0 would put this shape on Wires.
  EXPECT_EQ(layerOf(u"blank", 1), u"(none)");
  int32_t wires = 0;
  for (int32_t i = 0; i < drawing->document->GetLayerCount(); ++i) {
    wires += drawing->document->GetLayer(i)->GetName() == u"Wires" ? 1 : 0;
  }
  EXPECT_EQ(wires, 1) << "the second page's Wires is the first page's";
  // The first page's first layer is the document's first, no layer before it.
  EXPECT_EQ(drawing->document->GetLayer(0)->GetName(), u"Wires");
}

}  // namespace
