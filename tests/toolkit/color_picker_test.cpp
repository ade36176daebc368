// The colour picker as a user meets it: the cells it offers, what a click, a drag or a key
// picks, what the parent is told, and what each mode draws.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "model/base/color/color_palette.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/colors/color_picker_ctrl.h"
#include "toolkit/command_window.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Given to the picker's constructor and expected back in each OnCommand call.
constexpr uint32_t kPickerId = 1234;

// The dialog the picker sits in: it keeps every notification with the colour picked by then.
class PickerParent : public QWidget, public CKVSCommandTarget {
 public:
  // The colour is read inside the call, so each entry of colours is what GetColor gave at the
  // moment of the code at the same index. The picker must therefore store its new colour before it
  // notifies.
  bool OnCommand(uint32_t id, uint32_t code) override {
    EXPECT_EQ(id, kPickerId);
    codes.push_back(code);
    colours.push_back(picker->GetColor());
    return true;
  }
  // Must be set before the first notification, since OnCommand uses it unchecked; the fixture's
  // SetUp does so.
  CKVSColorPickerCtrl* picker = nullptr;
  std::vector<uint32_t> codes;
  std::vector<COLORREF> colours;
};

// Also records each polygon with its pen and fill.
class PickerRecordingPort : public BarRecordingPort {
 public:
  struct Shape {
    std::vector<POINT> points;
    COLORREF pen;
    int weight;
    bool filled;
    COLORREF fill;
  };
  // The port's current pen and brush are read at the time of the call, so both must be selected
  // before a polygon is drawn. The points are copied, which lets the caller reuse its array.
  void Polygon(const POINT* points, int count) override {
    Shape shape{std::vector<POINT>(points, points + count), m_pen->color.ToRGB(nullptr), m_pen->weight,
                m_brush->pattern != 0, m_brush->fillColor.ToRGB(nullptr)};
    shapes.push_back(shape);
  }
  // The outlines (no fill) drawn about a centre.
  std::vector<Shape> OutlinesAbout(POINT centre) const {
    std::vector<Shape> found;
    // A hexagon's points 1 and 4 are taken as its top and bottom corners: point 1 gives the
    // centre's x, and the middle of the two heights its y. Corners at heights 58 and 72 would give
    // 65. Filled shapes are passed over, so a cell's own fill is not counted as a frame.
    for (const Shape& s : shapes) {
      if (s.filled || s.points.size() != 6) continue;
      if (s.points[1].x == centre.x && (s.points[1].y + s.points[4].y) / 2 == centre.y) found.push_back(s);
    }
    return found;
  }
  std::vector<Shape> shapes;
};

class ColorPickerTest : public ToolkitTest {
 protected:
  // The picker finds its command target through its parent widget, so the two are joined before a
  // test sends input.
  void SetUp() override {
    ToolkitTest::SetUp();
    m_parent.picker = &m_picker;
    m_picker.setParent(&m_parent);
  }
  // The same picker is reused, so a test that calls this twice carries its colour from one mode
  // into the next.
  void Make(int mode, int width, int height) {
    m_picker.SetMode(mode);
    m_picker.resize(width, height);
  }
  // Leaves the button down, so that a DragTo can follow; a test that needs it up again sends the
  // release itself.
  void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(&m_picker, Qt::LeftButton, modifiers, at);
  }
  // The event is built by hand to carry both the held left button and the modifiers. sendEvent
  // delivers it at once, so the result can be checked on the next line.
  void DragTo(QPoint at, Qt::KeyboardModifiers modifiers) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), m_picker.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, modifiers);
    QApplication::sendEvent(&m_picker, &move);
  }
  // Declared before the picker so that it is destroyed after it. A QWidget deletes the children it
  // still has, and the picker is a member, not a heap object; in the other order it would be
  // destroyed twice.
  PickerParent m_parent;
  CKVSColorPickerCtrl m_picker{kPickerId};
};

// Ring n holds 6n cells, which makes 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6) = 127. The outer ring starts
// after 1 + 6 * 15 cells, at index 91, and six steps of 11 put that cell at x = 65 + 66 = 131.
TEST_F(ColorPickerTest, HoneycombOffersAWhiteCentreAndSixRingsLightToDark) {
  Make(CKVSColorPickerCtrl::kHexagons, 130, 130);
  const std::vector<CKVSColorCell>& cells = m_picker.Cells();
  ASSERT_EQ(cells.size(), 127u);
  EXPECT_EQ(cells[0].size, 11);
  EXPECT_EQ(cells[0].centre.x, 65);
  EXPECT_EQ(cells[0].centre.y, 65);
  EXPECT_EQ(cells[0].color, MakeColorRef(255, 255, 255));
  // The first ring starts right of the centre and walks down-left.
  EXPECT_EQ(cells[1].centre.x, 76);
  EXPECT_EQ(cells[1].centre.y, 65);
  EXPECT_EQ(cells[1].color, MakeColorRef(255, 233, 233));
  EXPECT_EQ(cells[2].centre.x, 71);
  EXPECT_EQ(cells[2].centre.y, 74);
  // The outer ring's red is dark, and snapped onto 128.
  EXPECT_EQ(cells[91].centre.x, 131);
  EXPECT_EQ(cells[91].color, MakeColorRef(128, 0, 0));
  double h = 0, l = 0, s = 0;
  for (size_t i = 1; i < cells.size(); ++i) {
    // RgbToHsl writes saturation second, while GetHsl writes it third; swapping them here would
    // test luminance instead.
    RgbToHsl(cells[i].color, &h, &s, &l);
    EXPECT_GT(s, 0.5) << "cell " << i << " is a hue, not a grey";
  }
}

TEST_F(ColorPickerTest, GreyRowRunsFromWhiteToBlack) {
  // Cells built in another mode give way to the grey row's own.
  Make(CKVSColorPickerCtrl::kHexagons, 260, 40);
  // Asking for the cells here makes the picker build the honeycomb, so there is an old list for
  // the grey row to replace.
  ASSERT_EQ(m_picker.Cells().size(), 127u);
  Make(CKVSColorPickerCtrl::kGreys, 260, 40);
  const std::vector<CKVSColorCell>& cells = m_picker.Cells();
  ASSERT_EQ(cells.size(), 17u);
  // 195 lies within the snapping tolerance of 192.
  const int greys[17] = {255, 240, 225, 210, 192, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45, 30, 0};
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].color, MakeColorRef(greys[i], greys[i], greys[i])) << "cell " << i;
  }
  // The big end cells sit on the centre line, the small ones alternate above and below it.
  EXPECT_EQ(cells[0].size, 2 * cells[1].size);
  EXPECT_EQ(cells[16].size, cells[0].size);
  EXPECT_EQ(cells[0].centre.y, 20);
  EXPECT_LT(cells[1].centre.y, 20);
  EXPECT_GT(cells[2].centre.y, 20);
  for (size_t i = 1; i < cells.size(); ++i) EXPECT_GT(cells[i].centre.x, cells[i - 1].centre.x);
  // Centred: the pattern leaves about as much room on each side.
  const int left = cells.front().centre.x - cells.front().size / 2;
  const int right = 260 - (cells.back().centre.x + cells.back().size / 2);
  // Halving sizes and widths in whole pixels can leave the two sides slightly unequal, hence the
  // allowance of 2.
  EXPECT_LE(std::abs(left - right), 2);
}

TEST_F(ColorPickerTest, ClickOnACellPicksItAndBetweenCellsSendsNothing) {
  Make(CKVSColorPickerCtrl::kHexagons, 130, 130);
  const COLORREF ringColour = m_picker.Cells()[1].color;
  Press({76, 65});
  ASSERT_EQ(m_parent.codes, std::vector<uint32_t>{CKVSColorPickerCtrl::kBnClicked});
  EXPECT_EQ(m_picker.GetColor(), ringColour);
  double h = 0, l = 0, s = 0;
  m_picker.GetHsl(&h, &l, &s);
  // The picked cell is (255, 233, 233), so luminance must follow from its largest and smallest
  // channels, about 0.957.
  EXPECT_NEAR(l, (255 + 233) / 510.0, 1e-12);
  QTest::mouseRelease(&m_picker, Qt::LeftButton, Qt::NoModifier, {76, 65});

  Press({70, 65});  // the gap between the centre and its right neighbour
  QTest::mouseRelease(&m_picker, Qt::LeftButton, Qt::NoModifier, {70, 65});
  // Still the one code from the first press: neither the releases nor the press in the gap may add
  // another.
  EXPECT_EQ(m_parent.codes.size(), 1u);
  EXPECT_EQ(m_picker.GetColor(), ringColour);

  // The selection frame stands about the picked cell: white above, black at its place.
  PickerRecordingPort port;
  m_picker.DrawItem(port);
  const auto frames = port.OutlinesAbout({76, 65});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].pen, 0u);
  EXPECT_EQ(frames[1].pen, 0u);
  const auto white = port.OutlinesAbout({76, 64});
  ASSERT_EQ(white.size(), 1u);
  EXPECT_EQ(white[0].pen, 0xFFFFFFu);
  EXPECT_EQ(white[0].weight, 2);
  EXPECT_TRUE(port.OutlinesAbout({65, 65}).empty());
}

TEST_F(ColorPickerTest, DoubleClickOnACellTellsTheParent) {
  Make(CKVSColorPickerCtrl::kGreys, 260, 40);
  const CKVSColorCell black = m_picker.Cells().back();
  QTest::mouseDClick(&m_picker, Qt::LeftButton, Qt::NoModifier, QPoint(black.centre.x, black.centre.y));
  ASSERT_FALSE(m_parent.codes.empty());
  // mouseDClick also sends ordinary presses, so click codes can come first. Only the last code is
  // checked, which also means that the final release must not notify after the double click.
  EXPECT_EQ(m_parent.codes.back(), CKVSColorPickerCtrl::kBnDoubleClicked);
  EXPECT_EQ(m_picker.GetColor(), 0u);
}

// At 200 by 100, x / 200 is the hue and (100 - y) / 100 the saturation: (50, 50) gives 0.25 and
// 0.5, (150, 20) gives 0.75 and 0.8. The modifiers go with the drag alone, so each case starts
// from the same plain press.
TEST_F(ColorPickerTest, SpectrumDragWithCtrlOrShiftHoldsOneAxis) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool hueMoves;
    bool saturationMoves;
  };
  const Case cases[] = {
      {"plain", Qt::NoModifier, true, true},
      {"ctrl holds the hue", Qt::ControlModifier, false, true},
      {"shift holds the saturation", Qt::ShiftModifier, true, false},
  };
  Make(CKVSColorPickerCtrl::kSpectrum, 200, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_parent.codes.clear();
    Press({50, 50});
    double h0 = 0, l0 = 0, s0 = 0;
    m_picker.GetHsl(&h0, &l0, &s0);
    EXPECT_DOUBLE_EQ(h0, 0.25);
    EXPECT_DOUBLE_EQ(s0, 0.5);
    DragTo({150, 20}, c.modifiers);
    double h = 0, l = 0, s = 0;
    m_picker.GetHsl(&h, &l, &s);
    EXPECT_DOUBLE_EQ(h, c.hueMoves ? 0.75 : 0.25);
    EXPECT_DOUBLE_EQ(s, c.saturationMoves ? 0.8 : 0.5);
    EXPECT_DOUBLE_EQ(l, 0.5);
    EXPECT_EQ(m_picker.GetColor(), HslToRgb(h, l, s));
    // One code for the press and one for the drag.
    EXPECT_EQ(m_parent.codes.size(), 2u);
    QTest::mouseRelease(&m_picker, Qt::LeftButton, Qt::NoModifier, {150, 20});
  }
  // Without the button down, moving picks nothing.
  DragTo({10, 10}, Qt::NoModifier);
  // DragTo's event still reports the left button as held, so the picker has to go by the release
  // it received. The hue stays at 0.75 from the last case, not 10 / 200.
  double h = 0;
  m_picker.GetHsl(&h, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(h, 0.75);
}

TEST_F(ColorPickerTest, KeysStepAndStopAtTheLimitsWithoutTelling) {
  struct Case {
    const char* name;
    int mode;
    Qt::Key key;
    double start;  // hue in the spectrum's Left and Right, else luminance or saturation
    double end;
  };
  const Case cases[] = {
      {"luminance up", CKVSColorPickerCtrl::kLuminanceBar, Qt::Key_Up, 0.97, 1},
      {"luminance down", CKVSColorPickerCtrl::kLuminanceBar, Qt::Key_Down, 0.03, 0},
      {"hue right", CKVSColorPickerCtrl::kSpectrum, Qt::Key_Right, 0.98, 1},
      {"hue left", CKVSColorPickerCtrl::kSpectrum, Qt::Key_Left, 0.02, 0},
      {"saturation up", CKVSColorPickerCtrl::kSpectrum, Qt::Key_Up, 0.99, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.mode, 100, 100);
    // Cleared before the SetHsl calls, so the single code expected below leaves no room for one
    // from them.
    m_parent.codes.clear();
    const bool hue = c.key == Qt::Key_Left || c.key == Qt::Key_Right;
    const bool luminance = c.mode == CKVSColorPickerCtrl::kLuminanceBar;
    m_picker.SetHsl(0.3, 0.4, 0.6, false);
    m_picker.SetHsl(hue ? c.start : -1, luminance ? c.start : -1, !hue && !luminance ? c.start : -1, false);
    QTest::keyClick(&m_picker, c.key);
    QTest::keyClick(&m_picker, c.key);
    double h = 0, l = 0, s = 0;
    m_picker.GetHsl(&h, &l, &s);
    EXPECT_DOUBLE_EQ(hue ? h : luminance ? l : s, c.end);
    // The first key reaches the limit and notifies; the second finds the value already there and
    // must stay silent.
    EXPECT_EQ(m_parent.codes.size(), 1u);
    EXPECT_EQ(m_picker.GetColor(), HslToRgb(h, l, s));
  }
  // The cells take no keys.
  Make(CKVSColorPickerCtrl::kHexagons, 100, 100);
  m_parent.codes.clear();
  QTest::keyClick(&m_picker, Qt::Key_Up);
  EXPECT_TRUE(m_parent.codes.empty());
}

// Pixels are stored row by row from the top. Row 0 has full saturation and row 59 still has 1/60,
// so the picture never quite reaches grey.
TEST_F(ColorPickerTest, SpectrumShowsHueAcrossAndSaturationUp) {
  Make(CKVSColorPickerCtrl::kSpectrum, 120, 60);
  m_picker.SetHsl(0.5, 0.5, 0.25, false);
  PickerRecordingPort port;
  m_picker.DrawItem(port);
  ASSERT_EQ(port.images.size(), 1u);
  const BarRecordingPort::DrawnImage& picture = port.images[0];
  ASSERT_EQ(picture.pixels.size(), 120u * 60u);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {30, 59}, {60, 15}, {119, 30}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(picture.pixels[static_cast<size_t>(y * 120 + x)], HslToRgb(x / 120.0, 0.5, (60 - y) / 60.0));
  }
  // The marker's four bars stand about (60, 45), white while the control has no focus.
  EXPECT_TRUE(port.Has("Fill FFFFFF 59,36,62,41"));
  // Hue 0.5 of 120 is x = 60, and saturation 0.25 of 60 is 15 rows up from the bottom, y = 45. The
  // box numbers are left, top, right and bottom, the last two exclusive.
  EXPECT_TRUE(port.Has("Fill FFFFFF 59,50,62,55"));
  EXPECT_TRUE(port.Has("Fill FFFFFF 51,44,56,47"));
  EXPECT_TRUE(port.Has("Fill FFFFFF 65,44,70,47"));
}

TEST_F(ColorPickerTest, PreviewShowsTheNewColourOverTheCurrentOne) {
  Make(CKVSColorPickerCtrl::kPreview, 40, 30);
  m_picker.SetColor(MakeColorRef(10, 20, 30));
  m_picker.SetSecondColor(MakeColorRef(200, 100, 0));
  PickerRecordingPort port;
  m_picker.DrawItem(port);
  // Colours are written as the COLORREF number, blue first: (10, 20, 30) reads 1E140A. SetColor
  // fills the upper half, SetSecondColor the lower.
  EXPECT_TRUE(port.Has("Fill 1E140A 0,0,40,15"));
  EXPECT_TRUE(port.Has("Fill 0064C8 0,15,40,30"));
  const std::string frame = "Fill " + BarRecordingPort::Hex(ToolkitGlobalData().darkShadow);
  EXPECT_TRUE(port.Has(frame + " 0,0,40,1"));
  EXPECT_TRUE(port.Has(frame + " 0,29,40,30"));
}

// The scale runs from row 5 to row 105, leaving 5 pixels at each end, so luminance is (105 - y) /
// 100: row 55 gives 0.5 and row 30 gives 0.75.
TEST_F(ColorPickerTest, LuminanceBarShadesFromWhiteToBlackWithItsMarker) {
  Make(CKVSColorPickerCtrl::kLuminanceBar, 60, 110);
  m_picker.SetBarWidth(20);
  m_picker.SetColor(MakeColorRef(255, 0, 0));
  PickerRecordingPort port;
  m_picker.DrawItem(port);
  EXPECT_TRUE(port.Has("Fill FFFFFF 0,5,20,6"));
  EXPECT_TRUE(port.Has("Fill 0000FF 0,55,20,56"));
  EXPECT_TRUE(port.Has("Fill 000000 0,105,20,106"));
  // The marker points left at the row of half luminance.
  ASSERT_EQ(port.shapes.size(), 1u);
  const auto& triangle = port.shapes[0].points;
  ASSERT_EQ(triangle.size(), 3u);
  EXPECT_EQ(triangle[0].x, 22);
  EXPECT_EQ(triangle[0].y, 55);
  // Point 0 at x = 22 is the tip, 2 pixels right of the bar; the base lies further right.
  EXPECT_EQ(triangle[1].x, 30);

  // Clicking a row picks its luminance at the colour's hue.
  Press({5, 30});
  double l = 0;
  m_picker.GetHsl(nullptr, &l, nullptr);
  EXPECT_DOUBLE_EQ(l, 0.75);
  EXPECT_EQ(m_picker.GetColor(), HslToRgb(0, 0.75, 1));
  EXPECT_EQ(m_parent.codes.size(), 1u);
}

// Three quarters of 40 is 30, so 100 is cut to 30 while 12 is kept as it is.
TEST_F(ColorPickerTest, BarWidthStaysWithinThreeQuartersOfTheControl) {
  Make(CKVSColorPickerCtrl::kLuminanceBar, 40, 100);
  m_picker.SetBarWidth(100);
  EXPECT_EQ(m_picker.BarWidth(), 30);
  m_picker.SetBarWidth(12);
  EXPECT_EQ(m_picker.BarWidth(), 12);
}

}  // namespace

namespace {

// With a depth of 8 and a palette, cells and GetColor carry palette index colours instead of RGB
// values. Depth and table are set before the cells are asked for, as they decide which form is
// built.
TEST_F(ColorPickerTest, PaletteDisplaysPickPaletteEntries) {
  KVColorTable table;
  InitDefaultColorPalette(table);
  ToolkitGlobalData().colorDepth = 8;
  m_picker.SetPalette(&table);
  Make(CKVSColorPickerCtrl::kHexagons, 130, 130);
  const std::vector<CKVSColorCell>& cells = m_picker.Cells();
  ASSERT_EQ(cells.size(), 127u);
  for (const CKVSColorCell& cell : cells) ASSERT_TRUE(IsPaletteIndexColor(cell.color));
  const int white = NearestPaletteColor(table, 0xFFFFFF);
  EXPECT_EQ(cells[0].color, PaletteIndexColor(white));

  Press({65, 65});
  EXPECT_EQ(m_picker.GetColor(), PaletteIndexColor(white));
  double l = 0;
  m_picker.GetHsl(nullptr, &l, nullptr);
  // A luminance of 1 shows that HSL is worked out from the entry's RGB colour, not from the index
  // value.
  EXPECT_DOUBLE_EQ(l, 1);
  // Drawn in the entry's own colour.
  PickerRecordingPort port;
  m_picker.DrawItem(port);
  ASSERT_FALSE(port.shapes.empty());
  EXPECT_EQ(port.shapes[0].fill, 0xFFFFFFu);

  // The spectrum comes in blocks of palette colours.
  Make(CKVSColorPickerCtrl::kSpectrum, 40, 40);
  PickerRecordingPort spectrumPort;
  m_picker.DrawItem(spectrumPort);
  ASSERT_EQ(spectrumPort.images.size(), 1u);
  const std::vector<COLORREF>& pixels = spectrumPort.images[0].pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[static_cast<size_t>(y * 40 + x)], pixels[0]);
  }
  for (const COLORREF pixel : pixels) {
    // Looking a pixel up must return its exact colour, which proves it is a palette entry.
    // Comparing colours rather than indexes still works if two entries are alike.
    ASSERT_EQ(table[static_cast<size_t>(NearestPaletteColor(table, pixel))].color.ToRGB(nullptr), pixel);
  }
}

TEST_F(ColorPickerTest, SpectrumFollowsTheSizeAndBadComponentsAreHeld) {
  Make(CKVSColorPickerCtrl::kSpectrum, 50, 20);
  PickerRecordingPort before;
  // Drawing once at 50 by 20 gives the picker a picture of the old size, which the draw after the
  // resize must not reuse.
  m_picker.DrawItem(before);
  m_picker.resize(80, 30);
  PickerRecordingPort after;
  m_picker.DrawItem(after);
  ASSERT_EQ(after.images.size(), 1u);
  EXPECT_EQ(after.images[0].box.right, 80);
  EXPECT_EQ(after.images[0].pixels.size(), 80u * 30u);

  // Hue 7 is held at 1 and saturation -4 at 0. The NaN must not get through: it equals nothing, so
  // the luminance check would fail on it.
  m_picker.SetHsl(7, std::numeric_limits<double>::quiet_NaN(), -4, true);
  double h = -1, l = -1, s = -1;
  m_picker.GetHsl(&h, &l, &s);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(l, 0.5);
  EXPECT_EQ(s, 0);
  const RECT marker = m_picker.MarkerRect();
  // The marker's centre lies 9 pixels in from its left and top, so hue 1 and saturation 0 put it
  // on the right and bottom edges, at (80, 30).
  EXPECT_EQ(marker.left + 9, 80);
  EXPECT_EQ(marker.top + 9, 30);

  // A drag far outside the control picks at its edge.
  Press({-30, 500});
  m_picker.GetHsl(&h, nullptr, &s);
  EXPECT_EQ(h, 0);
  // The press is held to x = 0 and y = 29, the last row, so saturation is 1/30; the mouse cannot
  // reach the 0 that SetHsl can.
  EXPECT_DOUBLE_EQ(s, 1 - 29 / 30.0);
}

}  // namespace
