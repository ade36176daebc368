/*
 * Reads a print layout into a small plain record and paints it as a picture of one page's printer
 * sheets. paintEvent clears the window, calls ReadMiniatureInput and passes the result to
 * DrawLayoutMiniature, which places either the sheet grid or the "No Printer" sign on the left and
 * the legend on the right. Positions are worked out in model units and turned into pixels by
 * UnitMapping at the moment of drawing. Without a layout the record keeps its zero paper size,
 * which selects the sign.
 */
#include "documents/properties/layout_miniature.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "model/base/draw/font_spec.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/color/pen_brush.h"
#include "render/ports/port_dc.h"

namespace {

constexpr double kUnitsPerInch = 254.0;
constexpr int32_t kCellUnits = 8;
constexpr int32_t kFoldUnits = 60;
constexpr int32_t kLabelUnits = 60;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kTextColor = 0x000000;

// Model units to device pixels.
class UnitMapping {
 public:
  // Pixels per model unit in each direction: 96 pixels per inch give 96 / 254, about 0.38. A
  // resolution below 1 counts as 1, so the factors stay above zero and UnitsX and UnitsY can
  // divide by them.
  explicit UnitMapping(const CKVMetaDC& port)
      : m_x(std::max(port.GetLogPixelsX(), 1) / kUnitsPerInch),
        m_y(std::max(port.GetLogPixelsY(), 1) / kUnitsPerInch) {}

  int32_t UnitsX(int32_t pixels) const { return static_cast<int32_t>(pixels / m_x); }
  int32_t UnitsY(int32_t pixels) const { return static_cast<int32_t>(pixels / m_y); }
  // Rounds to the nearest pixel, while UnitsX and UnitsY cut off the fraction. A line one unit
  // thick can thus round to no width at a low resolution, depending on where it falls.
  int32_t X(double units) const { return static_cast<int32_t>(std::lround(units * m_x)); }
  int32_t Y(double units) const { return static_cast<int32_t>(std::lround(units * m_y)); }
  RECT Box(double left, double top, double right, double bottom) const {
    return RECT{X(left), Y(top), X(right), Y(bottom)};
  }
  POINT Point(double x, double y) const { return POINT{X(x), Y(y)}; }

 private:
  double m_x;
  double m_y;
};

struct Area {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// One direction of the sheet grid: where it starts, its cell side and how many cells.
struct GridSide {
  double start = 0;
  double cell = 0;
  int32_t count = 1;
  double Length() const { return cell * count; }
};

// Centres the grid in its area, and may swap the true cells for fewer, larger ones. With 40 sheets
// on a tile 200 units long a cell would be 5 units, below the 8 needed, so the grid becomes 200 /
// 8 = 25 cells of 8. A tile shorter than 8 units keeps its true cells.
GridSide PlaceSide(double sheet, double tile, int32_t count, double areaStart, double areaLength) {
  GridSide side{0, sheet, count};
  // Sheets too small to see become visible cells, as many as the tile holds.
  if (sheet < kCellUnits && tile / kCellUnits >= 1 && tile / kCellUnits < count) {
    side.cell = kCellUnits;
    side.count = static_cast<int32_t>(tile / kCellUnits);
  }
  side.start = areaStart + (areaLength - side.Length()) / 2;
  return side;
}

void FillBox(CKVMetaDC& port, const UnitMapping& map, double l, double t, double r, double b, COLORREF color) {
  port.FillSolidRectR(map.Box(l, t, r, b), color);
}

// The inner sheet boundaries of one direction, leaving out one too close to the next.
template <typename DrawLine>
void DrawBoundaries(const GridSide& side, DrawLine draw) {
  const double end = side.start + side.Length();
  for (int32_t i = 1; i < side.count; ++i) {
    // Cell 0 begins at the grid's own edge, so the inner boundaries start at index 1. Three cells
    // give two lines.
    const double at = side.start + side.cell * i;
    const double next = std::min(at + side.cell, end);
    if (next - at < kCellUnits) continue;
    draw(at);
  }
}

void DrawPolygon(CKVMetaDC& port, const POINT* points, int count, COLORREF fill, COLORREF outline) {
  CKVPen pen;
  pen.SetRGB(outline);
  CKVBrush brush;
  brush.SetFillRGB(fill);
  brush.SetPatternRGB(fill);
  // The port is handed pointers to local objects, so the former pen and brush go back in before
  // these go out of scope.
  CKVPen* oldPen = port.SelectPen(&pen);
  CKVBrush* oldBrush = port.SelectBrush(&brush);
  port.Polygon(points, count);
  port.SelectBrush(oldBrush);
  port.SelectPen(oldPen);
}

// Each line of the text centred in its own row, the rows centred in the box.
void DrawLabel(CKVMetaDC& port, const std::u16string& text, const RECT& box) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t at = text.find(u'\n'); at != std::u16string::npos; at = text.find(u'\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last line break is a row too, so even an empty text gives one row.
  lines.push_back(text.substr(start));
  const int32_t lineHeight = std::max<int32_t>(port.GetTextExtent(u"Ag").cy, 1);
  // Two rows of 10 pixels in a box 60 high start 20 below its top. Rows taller than the box
  // together start above it and overhang both ends equally.
  int32_t top = box.top + (box.bottom - box.top - lineHeight * static_cast<int32_t>(lines.size())) / 2;
  const COLORREF previous = port.SetTextColor(kTextColor);
  for (const std::u16string& line : lines) {
    port.DrawText(line, RECT{box.left, top, box.right, top + lineHeight}, kDtCenter | kDtSingleLine);
    top += lineHeight;
  }
  port.SetTextColor(previous);
}

// Fits the whole tile, all sheets of one page, into the area with one scale for both directions.
// Paper of 2000 x 3000 with two sheets across makes a tile of 4000 x 3000; an area of 400 x 600
// gives s = min(0.1, 0.2) = 0.1. The grid is then 400 x 300 and starts 150 units below the area's
// top.
void DrawSheets(CKVMetaDC& port, const UnitMapping& map, const Area& area, const KVMiniatureInput& input) {
  const double tileWidth = std::abs(static_cast<double>(input.paperWidth) * input.across);
  const double tileHeight = std::abs(static_cast<double>(input.paperHeight) * input.down);
  // Leaves before the divisions below when either tile side is zero or the area has no room.
  if (tileWidth <= 0 || tileHeight <= 0 || area.Width() <= 0 || area.Height() <= 0) return;
  const double s = std::min(area.Width() / tileWidth, area.Height() / tileHeight);
  const GridSide x = PlaceSide(input.paperWidth * s, tileWidth * s, input.across, area.left, area.Width());
  const GridSide y = PlaceSide(input.paperHeight * s, tileHeight * s, input.down, area.top, area.Height());
  if (x.cell <= 0 || y.cell <= 0) return;
  const double right = x.start + x.Length();
  const double bottom = y.start + y.Length();
  FillBox(port, map, x.start, y.start, right, bottom, kMiniaturePaperColor);
  // Page coordinates count from the tile's top-left corner. Clamping keeps a page that reaches
  // past the sheets from painting outside the grid.
  const auto clampX = [&](double v) { return std::clamp(x.start + v * s, x.start, right); };
  const auto clampY = [&](double v) { return std::clamp(y.start + v * s, y.start, bottom); };
  FillBox(port, map, clampX(input.pages.left), clampY(input.pages.top), clampX(input.pages.right),
          clampY(input.pages.bottom), kWhite);
  // The order of painting matters: paper colour first, the white pages over it, then the
  // boundaries in paper colour again, which show where they cross the white.
  DrawBoundaries(x, [&](double at) { FillBox(port, map, at, y.start, at + 1, bottom, kMiniaturePaperColor); });
  DrawBoundaries(y, [&](double at) { FillBox(port, map, x.start, at, right, at + 1, kMiniaturePaperColor); });
  // Two model units of tolerance absorb the differences that scaling and rounding leave between
  // the two heights.
  if (std::abs(y.Length() - input.pageHeight * s) < 2) {
    // One page spans the sheets top to bottom: its corner is folded.
    const double fold = std::min<double>({kFoldUnits, x.Length() / 2, y.Length() / 2});
    // The white triangle wipes out the corner beyond the fold, and the outlined one below it is
    // the turned-down flap. Both share the diagonal, so the flap is drawn second to keep its
    // outline.
    const POINT corner[] = {map.Point(right - fold, y.start), map.Point(right, y.start), map.Point(right, y.start + fold)};
    DrawPolygon(port, corner, 3, kWhite, kWhite);
    const POINT flap[] = {map.Point(right - fold, y.start), map.Point(right - fold, y.start + fold),
                          map.Point(right, y.start + fold)};
    DrawPolygon(port, flap, 3, kWhite, kMiniaturePaperColor);
  }
}

void DrawNoPrinter(CKVMetaDC& port, const UnitMapping& map, const Area& area) {
  // The circle takes at most half the area's height. An area of 300 x 400 gives a diameter of 200,
  // and the bar across it is then 160 x 50.
  const double diameter = std::min(area.Width(), area.Height() / 2);
  if (diameter <= 0) return;
  const double r = diameter / 2;
  const double cx = area.left + area.Width() / 2;
  const double cy = area.top + area.Height() / 2;
  CKVPen pen;
  pen.SetRGB(kMiniatureSignRed);
  pen.SetWeight(2);
  CKVBrush brush;
  brush.SetFillRGB(kWhite);
  brush.SetPatternRGB(kWhite);
  CKVPen* oldPen = port.SelectPen(&pen);
  CKVBrush* oldBrush = port.SelectBrush(&brush);
  port.Ellipse(map.Box(cx - r, cy - r, cx + r, cy + r));
  port.SelectBrush(oldBrush);
  port.SelectPen(oldPen);
  const RECT bar = map.Box(cx - 0.8 * r, cy - 0.25 * r, cx + 0.8 * r, cy + 0.25 * r);
  port.FillSolidRectR(bar, kMiniatureSignYellow);
  DrawLabel(port, u"No Printer", bar);
}

// The strip is legend units wide including the right margin m, so a box is legend - m wide and two
// thirds of that high. With a width and height of 1000, m is 70 and legend 310: boxes of 240 x
// 160, the upper one from 140 to 300 and the lower one from 560 to 720, each with 60 units of
// label beneath.
void DrawLegend(CKVMetaDC& port, const UnitMapping& map, double width, double height, double m, double legend) {
  const double left = width - legend;
  const double right = width - m;
  const double boxHeight = 2 * (legend - m) / 3;
  const double upperTop = 2 * m;
  FillBox(port, map, left, upperTop, right, upperTop + boxHeight, kMiniaturePaperColor);
  DrawLabel(port, u"Printer\nPaper", map.Box(left, upperTop + boxHeight, right, upperTop + boxHeight + kLabelUnits));
  const double lowerBottom = height - 4 * m;
  const RECT lower = map.Box(left, lowerBottom - boxHeight, right, lowerBottom);
  port.FillSolidRectR(lower, kWhite);
  port.FrameBox(lower, kMiniaturePaperColor);
  DrawLabel(port, u"Document\nPage", map.Box(left, lowerBottom, right, lowerBottom + kLabelUnits));
}

}  // namespace

KVMiniatureInput ReadMiniatureInput(const CKVPrintLayout& layout) {
  KVMiniatureInput input;
  std::tie(input.paperWidth, input.paperHeight) = layout.GetSheetSize(false);
  // A negative tiling count tells how many sheets one page spreads over, so -3 becomes 3. Zero or
  // a positive count means that a page needs no more than one sheet in that direction.
  const auto [across, down] = layout.GetTiling();
  input.across = across < 0 ? -across : 1;
  input.down = down < 0 ? -down : 1;
  input.pageHeight = layout.GetPageSizePixels().second;
  const auto [offsetX, offsetY] = layout.GetOffset();
  const auto [usedWidth, usedHeight] = layout.GetUsedSize();
  input.pages = KVTileRect{offsetX, offsetY, offsetX + usedWidth, offsetY + usedHeight};
  return input;
}

// Takes pixels but lays out in model units. The margin is 7 percent of the shorter side and the
// legend 31 percent of the width; the grid's area ends one margin before the legend.
void DrawLayoutMiniature(CKVMetaDC& port, int32_t width, int32_t height, const KVMiniatureInput& input) {
  const UnitMapping map(port);
  const int32_t w = map.UnitsX(width);
  const int32_t h = map.UnitsY(height);
  const int32_t m = std::min(w * 7 / 100, h * 7 / 100);
  const int32_t legend = w * 31 / 100;
  const Area area{static_cast<double>(m), static_cast<double>(m), static_cast<double>(w - m - legend),
                  static_cast<double>(h - m)};
  FontSpec font;
  // Eight points in pixels, with the fraction dropped and never below 8: 96 pixels per inch give
  // 10.
  font.size = std::max(8, std::max(port.GetLogPixelsY(), 1) * 8 / 72);
  // The font is a local object, so the previous one must be selected again before returning.
  FontSpec* previousFont = port.SelectFont(&font);
  if (input.paperWidth != 0 && input.paperHeight != 0) {
    DrawSheets(port, map, area, input);
  } else {
    DrawNoPrinter(port, map, area);
  }
  DrawLegend(port, map, w, h, m, legend);
  port.SelectFont(previousFont);
}

CLayoutMiniature::CLayoutMiniature(QWidget* parent) : CKVPreviewControl(parent) {
  GetTool().SetZoom(1.0, 1.0);
}

void CLayoutMiniature::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CKVScreenDC port(GetDocument(), &painter);
  port.FillSolidRectR(RECT{0, 0, width(), height()}, 0xFFFFFF);
  // The layout is read afresh at each paint, so a change to it shows after the next repaint. The
  // pointer is not owned and must stay valid for as long as it is set.
  const KVMiniatureInput input = m_layout != nullptr ? ReadMiniatureInput(*m_layout) : KVMiniatureInput{};
  DrawLayoutMiniature(port, width(), height(), input);
}
