// What the colour picker draws in each of its modes.
#include <algorithm>

#include "model/base/color/color_palette.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/color/pen_brush.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/colors/color_picker_ctrl.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// Side in pixels of the spectrum's blocks on palette displays; one palette search then serves up
// to 16 pixels.
constexpr int kPaletteBlock = 4;

// A pen and brush of one screen colour (no fill when `filled` is false), selected for their scope.
class PickerDrawing {
 public:
  PickerDrawing(CKVMetaDC& port, COLORREF line, int weight, bool filled, COLORREF fill)
      : m_port(port) {
    m_pen.SetRGB(line);
    m_pen.weight = weight;
    m_brush.SetFillRGB(fill);
    m_brush.pattern = filled ? 1 : 0;
    // The port is handed pointers to this object's own pen and brush, so the destructor has to
    // select the old ones again before these go away. A copy would restore them twice, hence the
    // deleted copy operations.
    m_oldPen = port.SelectPen(&m_pen);
    m_oldBrush = port.SelectBrush(&m_brush);
  }
  ~PickerDrawing() {
    m_port.SelectBrush(m_oldBrush);
    m_port.SelectPen(m_oldPen);
  }
  PickerDrawing(const PickerDrawing&) = delete;
  PickerDrawing& operator=(const PickerDrawing&) = delete;

 private:
  CKVMetaDC& m_port;
  CKVPen m_pen;
  CKVBrush m_brush;
  CKVPen* m_oldPen;
  CKVBrush* m_oldBrush;
};

void OutlineHexagon(CKVMetaDC& port, POINT centre, int size, COLORREF color, int weight) {
  const auto hexagon = CKVSColorCell::Hexagon(centre.x, centre.y, size);
  PickerDrawing pen(port, color, weight, false, color);
  port.Polygon(hexagon.data(), static_cast<int>(hexagon.size()));
}

// COLORREF keeps red in its low byte and QRgb keeps blue there, so the components are repacked:
// 0x0000FF, red, becomes 0xFFFF0000.
QRgb PixelOf(COLORREF color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

}  // namespace

void CKVSColorPickerCtrl::DrawItem(CKVMetaDC& port) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const RECT client{0, 0, width(), height()};
  // Pens are given in pixels here.
  const double oldScale = port.ExchangeWidthScale(1.0);
  RECT clip{};
  port.GetClipBox(&clip);
  // The overlap of clip and client: a clip from 50 to 300 on a control 200 wide fills 50 to 200.
  // Without an overlap the edges cross and the test below skips the fill.
  const RECT face{std::max(clip.left, client.left), std::max(clip.top, client.top),
                  std::min(clip.right, client.right), std::min(clip.bottom, client.bottom)};
  if (face.right > face.left && face.bottom > face.top) port.FillSolidRectR(face, data.buttonFace);
  switch (m_mode) {
    case kPreview:
      DrawPreview(port, client);
      break;
    case kLuminanceBar:
      DrawLuminanceStrip(port, client);
      break;
    case kSpectrum:
      DrawSpectrum(port);
      // The marker goes over the spectrum and the frame over both, so the border stays whole when
      // the marker stands at an edge.
      DrawMarker(port, MarkerRect());
      Draw3dRect(port, client, data.darkShadow, data.buttonHighlight);
      break;
    case kHexagons:
    case kGreys:
      DrawCells(port);
      break;
    default:
      break;
  }
  // The port can be the caller's own, so its pen scale is put back.
  port.ExchangeWidthScale(oldScale);
}

void CKVSColorPickerCtrl::DrawPreview(CKVMetaDC& port, const RECT& client) {
  // An odd height gives the extra row to the second colour: 41 rows split into 20 and 21.
  const int middle = client.bottom / 2;
  port.FillSolidRectR(RECT{client.left, client.top, client.right, middle}, ScreenColor(m_color));
  port.FillSolidRectR(RECT{client.left, middle, client.right, client.bottom}, ScreenColor(m_secondColor));
  port.FrameBox(client, ToolkitGlobalData().darkShadow);
}

void CKVSColorPickerCtrl::DrawLuminanceStrip(CKVMetaDC& port, const RECT& client) {
  // Both end rows are included, so the strip shows the full range from luminance 1 at the top to 0
  // at the bottom.
  for (int y = StripTop(); y <= StripBottom(); ++y) {
    port.FillSolidRect(0, y, m_barWidth, 1, HslToRgb(m_hue, LuminanceAtRow(y), m_saturation));
  }
  if (client.right - m_barWidth > m_barWidth) {
    // Has to come before the marker, which stands in this column: with a bar of 20 in a control 60
    // wide the fill covers 20 to 40 and the marker starts at 22.
    port.FillSolidRectR(RECT{m_barWidth, client.top, client.right - m_barWidth, client.bottom},
                        ToolkitGlobalData().buttonFace);
  }
  DrawMarker(port, MarkerRect());
}

void CKVSColorPickerCtrl::DrawMarker(CKVMetaDC& port, const RECT& marker) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const bool focused = hasFocus();
  if (m_mode == kLuminanceBar) {
    const int half = (marker.bottom - marker.top) / 2;
    // The tip points left at the bar. For the 9 pixel marker half is 4, which puts the tip exactly
    // on the row of the luminance.
    const POINT triangle[3] = {{marker.left, marker.top + half},
                               {marker.right - 1, marker.top},
                               {marker.right - 1, marker.bottom - 1}};
    PickerDrawing pen(port, data.buttonText, 1, true, focused ? data.buttonText : data.buttonShadow);
    port.Polygon(triangle, 3);
  } else if (m_mode == kSpectrum) {
    // For the 19 pixel marker d is 9, the centre. The four arms are 5 long and 3 thick and leave
    // the middle 9 pixels open, so the picked colour stays visible.
    const int d = (marker.right - marker.left) / 2;
    const COLORREF ink = focused ? 0x000000 : 0xFFFFFF;
    port.FillSolidRect(marker.left + d - 1, marker.top, 3, 5, ink);
    port.FillSolidRect(marker.left + d - 1, marker.bottom - 5, 3, 5, ink);
    port.FillSolidRect(marker.left, marker.top + d - 1, 5, 3, ink);
    port.FillSolidRect(marker.right - 5, marker.top + d - 1, 5, 3, ink);
  }
}

const QImage& CKVSColorPickerCtrl::Spectrum() {
  const int w = width();
  const int h = height();
  // The picture depends on size and palette alone, not on the current colour, so a pick or a
  // moving marker reuses it. SetPalette and resizeEvent drop it.
  if (!m_spectrum.isNull() && m_spectrum.width() == w && m_spectrum.height() == h) return m_spectrum;
  m_spectrum = QImage();
  if (w <= 0 || h <= 0) return m_spectrum;
  m_spectrum = QImage(w, h, QImage::Format_RGB32);
  // Hue left to right, saturation bottom to top, at half luminance; a palette display gets
  // blocks of the nearest palette colour.
  const bool blocks = PaletteDisplay();
  const int step = blocks ? kPaletteBlock : 1;
  for (int y = 0; y < h; y += step) {
    // The same mapping as in Pick and MarkerRect; if one changes, the marker no longer stands on
    // the colour it picks.
    const double saturation = static_cast<double>(h - y) / h;
    for (int x = 0; x < w; x += step) {
      COLORREF color = HslToRgb(static_cast<double>(x) / w, 0.5, saturation);
      // Dereferencing the palette relies on PaletteDisplay(), which is false without one.
      if (blocks) color = ScreenColor(PaletteIndexColor(NearestPaletteColor(*m_palette, color)));
      const QRgb pixel = PixelOf(color);
      // Blocks are cut off at the edges: in a width of 10 the last one starts at 8 and fills two
      // columns.
      for (int by = y; by < std::min(h, y + step); ++by) {
        for (int bx = x; bx < std::min(w, x + step); ++bx) m_spectrum.setPixel(bx, by, pixel);
      }
    }
  }
  return m_spectrum;
}

void CKVSColorPickerCtrl::DrawSpectrum(CKVMetaDC& port) {
  const QImage& picture = Spectrum();
  if (picture.isNull()) return;
  const RECT box{0, 0, picture.width(), picture.height()};
  const int w = picture.width();
  const int h = picture.height();
  const short stride = static_cast<short>(picture.bytesPerLine());
  port.DrawDib(box, box, &w, &h, &stride, picture.constBits(), nullptr, nullptr);
}

void CKVSColorPickerCtrl::DrawCells(CKVMetaDC& port) {
  const std::vector<CKVSColorCell>& cells = Cells();
  const CKVSColorCell* selected = nullptr;
  for (const CKVSColorCell& cell : cells) {
    const COLORREF color = ScreenColor(cell.color);
    PickerDrawing pen(port, color, 1, true, color);
    port.Polygon(cell.polygon.data(), static_cast<int>(cell.polygon.size()));
    // Compared unresolved, so a palette index cell does not match its plain RGB value. Of several
    // equal cells the last is marked.
    if (cell.color == m_color) selected = &cell;
  }
  if (selected == nullptr) return;
  const POINT centre = selected->centre;
  // Drawn after the loop, or neighbouring cells would paint over the outline. The white ring, one
  // pixel higher, goes first and the black ones over it; a cell of size 10 gets rings of 12, 12
  // and 9.
  OutlineHexagon(port, POINT{centre.x, centre.y - 1}, selected->size + 2, 0xFFFFFF, 2);
  OutlineHexagon(port, centre, selected->size + 2, 0x000000, 1);
  OutlineHexagon(port, centre, selected->size - 1, 0x000000, 1);
}
