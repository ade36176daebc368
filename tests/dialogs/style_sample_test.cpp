// What the style lists' items draw, through a port that writes every call down: the numbers and
// texts, where each picture sits, and the pen, brush and colours it is drawn with.
#include "dialogs/styles/style_sample.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document/layer.h"
#include "sample_recording_port.h"

namespace {

using Calls = std::vector<std::string>;
// Runs the style item painters on a port that records its calls as strings and compares those
// strings in order, so a moved coordinate, another colour or a swapped call fails. Each
// PainterCase row carries a painter, its inputs and the expected calls; Paint copies the inputs
// into a sample, and ExpectPainted compares the calls, the index left in the sample and the fonts,
// and checks that no font, pen or brush stays selected. Layer items have their own fixture,
// because they look up their layer in a document.
constexpr RECT kItem{0, 0, 100, 20};
// Stands for "the index stays as it was". It has to be a number no row expects, and -1 would not
// do, since that is an index some rows use.
constexpr int32_t kUnchanged = -1000;
constexpr uint32_t kRgbWhite = KV_COLOR::kRgb | 0xFFFFFF;
// No ink bits are set beside the CMYK tag, so the colour paints as FFFFFF.
constexpr uint32_t kCmykWhite = KV_COLOR::kCmyk;

// Rows are brace-initialised by position, so the field order matters. A row that sets only the
// colours must still spell out indexAfter, item and number before them.
struct PainterCase {
  const char* what;
  std::function<void(CKVStyleSample&)> paint;
  int32_t index;
  Calls calls;
  // Some painters replace the index they were given with the value the entry stands for: list
  // position 16 leaves 240 here.
  int32_t indexAfter = kUnchanged;
  RECT item = kItem;
  // The custom line weight, which the list writes as a label before its text.
  int32_t number = -1;
  // Two pairs: fill patterns use the first and shadow patterns the second. As palette entries the
  // defaults are black (0) and white (15).
  uint32_t colors[4] = {0, 15, 0, 15};
};

// The sample is copied out after painting, so that a caller can see what the painter wrote back
// into it.
void Paint(const PainterCase& c, SampleRecordingPort& port, CKVStyleSample* out = nullptr) {
  CKVStyleSample sample;
  sample.port = &port;
  sample.item = c.item;
  sample.index = c.index;
  sample.number = c.number;
  sample.color1 = KV_COLOR_WA(c.colors[0]);
  sample.color2 = KV_COLOR_WA(c.colors[1]);
  sample.color3 = KV_COLOR_WA(c.colors[2]);
  sample.color4 = KV_COLOR_WA(c.colors[3]);
  c.paint(sample);
  if (out != nullptr) *out = sample;
}

void ExpectPainted(const std::vector<PainterCase>& cases) {
  for (const PainterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new port for each case keeps the calls of one row out of the next.
    SampleRecordingPort port;
    CKVStyleSample after;
    Paint(c, port, &after);
    EXPECT_EQ(port.calls, c.calls);
    EXPECT_EQ(after.index, c.indexAfter == kUnchanged ? c.index : c.indexAfter);
    // Checks the font of each text written; a case that writes none passes here.
    for (const std::string& font : port.fonts) EXPECT_EQ(font, "9 default");
    // The painters give back what they selected.
    EXPECT_EQ(port.GetFont(), nullptr);
    EXPECT_EQ(port.GetPen(), nullptr);
    EXPECT_EQ(port.GetBrush(), nullptr);
  }
}

// A recorded text reads colour, rectangle, alignment, words, and the pen's first number is the
// line pattern. The line runs at y = 10, half the item height of 20, and starts at 24 after one
// digit and at 30 after two, so each digit takes 6.
TEST(StyleSampleTest, LinePatternItemsShowTheirNumberAndALineInThePattern) {
  ExpectPainted({
      {"no line keeps the number column", DrawLinePatternComboItem, 0,
       {"text 000000 1,0,100,20 left 0:", "text 000000 1,0,100,20 centre  No Line"}},
      {"pattern 3 after its label", DrawLinePatternComboItem, 3,
       {"text 000000 8,0,100,20 left 3:", "move 24,10 pen 3/1/000000", "line 93,10"}},
      {"a two-digit label moves the line on", DrawLinePatternComboItem, 15,
       {"text 000000 8,0,100,20 left 15:", "move 30,10 pen 15/1/000000", "line 93,10"}},
      {"the menu's more entry is a text alone", DrawLinePatternMenuItem, 6,
       {"text 000000 1,0,100,20 centre More Line Patterns..."}},
      {"the menu's pattern 5", DrawLinePatternMenuItem, 5,
       {"text 000000 8,0,100,20 left 5:", "move 24,10 pen 5/1/000000", "line 93,10"}},
      {"a negative pattern draws nothing", DrawLinePatternComboItem, -2, {}},
  });
}

// The picture starts where the label's rectangle ends: 11 for one digit, 17 for two. Labels show
// the pattern and not the position, so position 39 reads 39 + 11 = 50 and position 58 reads 69.
// Bitmap patterns are recorded as a pattern fill of a rectangle, gradients as a polygon with four
// corners.
TEST(StyleSampleTest, FillPatternItemsShowBitmapsThenGradientsInTheSampleColours) {
  // With colours 1 and 5 the calls show 0000FF/FF7F00, the first colour before the second. In the
  // menu only the solid fill keeps a white ground, pattern 3 takes the colour handed in, and the
  // entry at index 8 changes the index to the value for the patterns dialog.
  ExpectPainted({
      {"none", DrawFillPatternComboItem, 0, {"text 000000 1,0,98,20 centre None"}},
      {"pattern 5 in the fill's colours", DrawFillPatternComboItem, 5,
       {"text 000000 1,0,11,20 left 5:", "pattern 5 0000FF/FF7F00 11,2,100,18"},
       kUnchanged, kItem, -1, {1, 5, 0, 15}},
      {"the last bitmap pattern", DrawFillPatternComboItem, 38,
       {"text 000000 1,0,17,20 left 38:", "pattern 38 0000FF/FFFFFF 17,2,100,18"},
       kUnchanged, kItem, -1, {1, 15, 0, 15}},
      {"position 39 is gradient 50, filled as a polygon", DrawFillPatternComboItem, 39,
       {"text 000000 1,0,17,20 left 50:", "polygon 50 0000FF/FFFFFF 17,2 17,18 100,18 100,2"},
       kUnchanged, kItem, -1, {1, 15, 0, 15}},
      {"the last gradient", DrawFillPatternComboItem, 58,
       {"text 000000 1,0,17,20 left 69:", "polygon 69 0000FF/FFFFFF 17,2 17,18 100,18 100,2"},
       kUnchanged, kItem, -1, {1, 15, 0, 15}},
      {"no-colour marks are dropped", DrawFillPatternComboItem, 2,
       {"text 000000 1,0,11,20 left 2:", "pattern 2 0000FF/FF7F00 11,2,100,18"},
       kUnchanged, kItem, -1, {1 | KV_COLOR::kNone, 5 | KV_COLOR::kNone, 0, 15}},
      {"the shadow list takes the second pair", DrawShadowPatternComboItem, 2,
       {"text 000000 1,0,11,20 left 2:", "pattern 2 FF7F00/000000 11,2,100,18"},
       kUnchanged, kItem, -1, {1, 15, 5, 0}},
      {"past the list nothing", DrawFillPatternComboItem, 60, {}},
      {"the menu's more entry stands for the patterns dialog",
       [](CKVStyleSample& s) { DrawFillMenuItem(s, 0xC0C0C0); }, 8,
       {"text 000000 3,2,96,18 centre More Patterns..."}, kMorePatternsValue},
      {"the menu's solid fill on white", [](CKVStyleSample& s) { DrawFillMenuItem(s, 0xC0C0C0); },
       1, {"text 000000 3,2,13,18 left 1:", "pattern 1 000000/FFFFFF 13,4,98,16"}},
      {"the menu's other patterns on the menu colour",
       [](CKVStyleSample& s) { DrawFillMenuItem(s, 0xC0C0C0); }, 3,
       {"text 000000 3,2,13,18 left 3:", "pattern 3 000000/C0C0C0 13,4,98,16"}},
  });
}

// The painter turns a position into a value and leaves it in the index: 16 becomes 240, 31 becomes
// 255 and 32 the custom value. A three-digit label needs 12 more than a one-digit one, which moves
// the swatch from 12 to 24.
TEST(StyleSampleTest, ColourItemsShowPaletteEntriesAndTheCustomColour) {
  // The custom entry's label tells the kind of colour: a palette index, RGB or CMYK. Its text is
  // written over the swatch and must contrast with it, hence white on black and black on white.
  ExpectPainted({
      {"palette entry 5", DrawColorComboItem, 5,
       {"fill FF7F00 12,2,98,18", "text 000000 1,0,11,20 left 5:"}},
      {"position 16 is entry 240, its swatch further right", DrawColorComboItem, 16,
       {"fill 000000 24,2,98,18", "text 000000 1,0,23,20 left 240:"}, 240},
      {"position 31 is entry 255", DrawColorComboItem, 31,
       {"fill EFEFEF 24,2,98,18", "text 000000 1,0,23,20 left 255:"}, 255},
      {"the custom colour over black writes in white", DrawColorComboItem, 32,
       {"text 000000 1,0,13,20 left 0:", "pattern 1 000000/000000 12,2,99,18",
        "text FFFFFF 12,0,99,20 left Custom..."},
       kCustomColorValue, kItem, -1, {0, 0, 0, 15}},
      {"the custom colour over RGB white writes in black", DrawColorComboItem, 32,
       {"text 000000 1,0,25,20 left RGB:", "pattern 1 FFFFFF/FFFFFF 24,2,99,18",
        "text 000000 24,0,99,20 left Custom..."},
       kCustomColorValue, kItem, -1, {kRgbWhite, kRgbWhite, 0, 15}},
      {"a CMYK custom colour", DrawColorComboItem, 32,
       {"text 000000 1,0,31,20 left CMYK:", "pattern 1 FFFFFF/FFFFFF 30,2,99,18",
        "text 000000 30,0,99,20 left Custom..."},
       kCustomColorValue, kItem, -1, {kCmykWhite, kCmykWhite, 0, 15}},
      {"a negative value draws nothing", DrawColorComboItem, -1, {}},
  });
}

// The three values cover both palette parts and the custom entry. Without a palette not even the
// label is drawn, although it needs no palette colour.
TEST(StyleSampleTest, ColourItemsNeedTheDocumentsPalette) {
  for (const int32_t value : {0, 16, 32}) {
    SampleRecordingPort port(false);
    CKVStyleSample sample;
    sample.port = &port;
    sample.item = kItem;
    sample.index = value;
    DrawColorComboItem(sample);
    EXPECT_TRUE(port.calls.empty()) << value;
  }
}

// After "ends" come the arrowhead at the begin and the one at the end, with 0 for none. The line
// starts at 19 after a one-digit number, at 25 after two digits, and at 7 in the menu, which shows
// no number.
TEST(StyleSampleTest, ArrowItemsPutTheArrowheadAtTheirEnd) {
  // Menu items leave their arrowhead number in the index: items 5 and 6 both give 3 and differ
  // only in which ends carry it. An item 21 high puts the line at 10.5, so halving must not be
  // done in whole numbers.
  ExpectPainted({
      {"begin list, numbered", DrawBeginArrowItem, 4,
       {"text 000000 1,0,100,20 left 4:", "ends 4 0 size 2 19,10 93,10 pen 1/1/000000"}},
      {"end list, a two-digit number", DrawEndArrowItem, 12,
       {"text 000000 1,0,100,20 left 12:", "ends 0 12 size 2 25,10 93,10 pen 1/1/000000"}},
      {"no arrows", DrawEndArrowItem, 0, {"text 000000 1,0,98,20 centre No Arrows"}},
      {"the list's empty entry", DrawBeginArrowItem, -1, {}},
      {"menu item 1: arrowhead 1 at the begin", DrawArrowMenuItem, 1,
       {"ends 1 0 size 2 7,10 93,10 pen 1/1/000000"}, 1},
      {"menu item 5: arrowhead 3 at the end, the line's middle not rounded", DrawArrowMenuItem, 5,
       {"ends 0 3 size 2 7,10.5 93,10.5 pen 1/1/000000"}, 3, RECT{0, 0, 100, 21}},
      {"menu item 6: arrowhead 3 at both ends", DrawArrowMenuItem, 6,
       {"ends 3 3 size 2 7,10 93,10 pen 1/1/000000"}, 3},
      {"menu item 12: arrowhead 7 at both ends", DrawArrowMenuItem, 12,
       {"ends 7 7 size 2 7,10 93,10 pen 1/1/000000"}, 7},
      {"the menu's more entry", DrawArrowMenuItem, 13,
       {"text 000000 1,0,98,20 centre More Arrow Styles..."}},
      {"size 0", DrawArrowSizeItem, 0, {"text 000000 1,0,98,20 centre Tiny"}},
      {"size 4", DrawArrowSizeItem, 4, {"text 000000 1,0,98,20 centre Huge"}},
      {"no size 5", DrawArrowSizeItem, 5, {}},
  });
}

// Weight 4 is painted from index 3 as a bar from 9 to 12, and the custom entry from index 10. Both
// last rows carry the number 5, but only the list's painter writes it, with the text moved right
// to 13 to make room.
TEST(StyleSampleTest, LineWeightItemsShowTheCustomNumberOnlyInTheList) {
  ExpectPainted({
      {"no line", DrawLineWeightComboItem, 0, {"text 000000 1,0,98,20 centre No Line"}},
      {"weight 4", DrawLineWeightComboItem, 3,
       {"text 000000 1,0,11,20 left 4:", "fill 000000 12,9,100,12"}},
      {"the list's custom weight with its number", DrawLineWeightComboItem, 10,
       {"text 000000 1,0,11,20 left 5:", "text 000000 13,0,98,20 centre Custom..."},
       kUnchanged, kItem, 5},
      {"the menu's entry never shows one", DrawLineWeightMenuItem, 10,
       {"text 000000 1,0,98,20 centre More Line Weights..."}, kUnchanged, kItem, 5},
  });
}

class LayerItemTest : public ::testing::Test {
 protected:
  LayerItemTest() {
    document.InitNewDocument();
    CKVLayer* layer = document.GetLayer(0);
    // Palette entry 1 gives the swatch a known colour, recorded as 0000FF.
    layer->SetColor(nullptr, KV_COLOR(1));
    // The painter finds a layer by this id and not by its place in the document.
    layerId = layer->GetId();
  }

  // Paints one layer entry on a new port and returns its calls. A null document or a port without
  // palette is allowed and is expected to give an empty list.
  Calls PaintLayer(int32_t id, const CKVDocument* active, bool withPalette = true) {
    SampleRecordingPort port(withPalette);
    CKVStyleSample sample;
    sample.port = &port;
    sample.item = kItem;
    // Layer items are identified by the item data; the index is left alone.
    sample.itemData = id;
    DrawLayerComboItem(sample, active);
    for (const std::string& font : port.fonts) EXPECT_EQ(font, "9 MS Shell Dlg");
    EXPECT_EQ(port.GetFont(), nullptr);
    EXPECT_EQ(port.GetPen(), nullptr);
    return port.calls;
  }

  CKVDocument document;
  int32_t layerId = 0;
};

TEST_F(LayerItemTest, ShowsTheLayersColourAndName) {
  const std::u16string& name = document.GetLayer(0)->GetName();
  // The swatch is filled first and then framed over the same rectangle, and the name starts to its
  // right at 15. Building a char string from the UTF-16 name works as long as the name is ASCII.
  EXPECT_EQ(PaintLayer(layerId, &document),
            (Calls{"bkmode 1", "fill 0000FF 2,3,11,17", "frame 000000 2,3,11,17 pen 1/1/000000",
                   "text 000000 15,0,100,20 left " + std::string(name.begin(), name.end()),
                   "bkmode 1"}));
}

TEST_F(LayerItemTest, DrawsNothingWithoutItsLayer) {
  // The id is a copy, so it can still be asked for once the layer is gone.
  const int32_t deleted = layerId;
  ASSERT_TRUE(document.DeleteLayer(nullptr, deleted));
  EXPECT_TRUE(PaintLayer(deleted, &document).empty());
  // This layer exists, so in the two checks below only the null document or the absent palette can
  // keep it from being drawn.
  const int32_t kept = document.GetLayer(0)->GetId();
  EXPECT_TRUE(PaintLayer(kept, nullptr).empty()) << "no active document";
  EXPECT_TRUE(PaintLayer(kept, &document, false).empty()) << "no palette";
}

}  // namespace
