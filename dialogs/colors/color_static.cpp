/*
 * Paints the picking windows of the colour dialog and turns mouse events into calls on the owner.
 * The base class does the Qt part: a paint opens a port on the widget, selects the frame pen and
 * calls the virtual Draw, while releases and moves become OnClick and OnHover in widget
 * coordinates. The windows store no picked colour: the grid and the strip read the owner's current
 * colour, build a new one and hand it to PickColor.
 */
#include "dialogs/colors/color_static.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dialogs/base/dialog_template.h"
#include "dialogs/colors/gamma_strip.h"
#include "model/base/color/color_conversion.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/color/pen_brush.h"
#include "render/ports/port_dc.h"
#include "toolkit/colors/color_word.h"

namespace {

constexpr uint32_t kFramePen = 0x10000000;  // black
constexpr uint32_t kGridPen = 0x10808080;   // grey
constexpr uint32_t kHighlightPen = 0x10FFFFFF;
constexpr int kStripMarkerSize = 9;

// A one-pixel pen of a colour word, selected for its scope; pen widths count in pixels here.
class PickerPen {
 public:
  // The port receives a pointer to m_pen, so the pen must live as long as it is selected; the
  // destructor puts the old pen back before m_pen goes. A copy would restore the port twice, hence
  // no copying.
  PickerPen(CKVMetaDC& port, uint32_t word, int weight = 1) : m_port(port) {
    m_oldScale = port.ExchangeWidthScale(1.0);
    m_pen.color = KV_COLOR(word);
    m_pen.weight = weight;
    m_oldPen = port.SelectPen(&m_pen);
  }
  ~PickerPen() {
    m_port.SelectPen(m_oldPen);
    m_port.ExchangeWidthScale(m_oldScale);
  }
  PickerPen(const PickerPen&) = delete;
  PickerPen& operator=(const PickerPen&) = delete;

 private:
  CKVMetaDC& m_port;
  CKVPen m_pen;
  CKVPen* m_oldPen;
  double m_oldScale;
};

// The far sides run along r.right and r.bottom themselves, not one pixel inside, so a caller
// framing a whole window of width w passes w - 1.
void FrameWithPen(CKVMetaDC& port, const RECT& r) {
  port.DeviceMoveTo(r.left, r.top);
  port.DeviceLineTo(r.right, r.top);
  port.DeviceLineTo(r.right, r.bottom);
  port.DeviceLineTo(r.left, r.bottom);
  port.DeviceLineTo(r.left, r.top);
}

void Line(CKVMetaDC& port, int x1, int y1, int x2, int y2) {
  port.DeviceMoveTo(x1, y1);
  port.DeviceLineTo(x2, y2);
}

// The no-colour mark of a well: a red slash over the colour.
void DrawNoColorMark(CKVMetaDC& port, const RECT& well) {
  // The slash spans a square at the well's top left, from its lower left to its upper right. A
  // well of 1, 1, 21, 13 gives min(20, 12) - 2 = 10, so it runs from 2, 12 to 12, 2.
  const int size = std::min(well.right - well.left, well.bottom - well.top) - 2;
  if (size <= 2) return;
  const PickerPen red(port, KV_COLOR::kRgb | 0x0000FF, 2);
  Line(port, well.left + 1, well.top + 1 + size, well.left + 1 + size, well.top + 1);
}

QRgb PixelOf(COLORREF c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CColorStatic::CColorStatic(KVColorPickerOwner& owner, const KV_COLOR_WA* shown, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_shown(shown) {
  setMouseTracking(true);
  // A virtual call in a constructor stops at the class being built, so this sets the arrow; Create
  // calls again once an override can be reached.
  SetPickCursor();
}

void CColorStatic::Create(int32_t id, const QRect& rectangle) {
  SetDialogItemId(*this, id);
  setGeometry(rectangle);
  SetPickCursor();
  show();
}

void CColorStatic::paintEvent(QPaintEvent* event) {
  (void)event;
  PaintBody();
}

void CColorStatic::PaintBody() {
  QPainter painter(this);
  CKVScreenDC port(m_owner.GetPickerDocument(), &painter);
  // The well frames itself with the pen selected here, so a caller that draws it into another port
  // selects one first.
  const PickerPen pen(port, kFramePen);
  Draw(port);
}

void CColorStatic::Draw(CKVMetaDC& port) {
  if (m_shown == nullptr) return;
  const RECT well{1, 1, width() - 1, height() - 1};
  if (well.right <= well.left || well.bottom <= well.top) return;
  port.FillSolidRectR(well, ScreenColorOf(*m_shown, m_owner.GetPickerColorTable()));
  FrameWithPen(port, well);
  if (m_shown->IsNone()) DrawNoColorMark(port, well);
}

void CColorStatic::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  // The button goes up over this window, not wherever the press started.
  if (rect().contains(at)) OnClick(at.x(), at.y());
}

void CColorStatic::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  OnHover(at.x(), at.y());
}

void CColorStatic::enterEvent(QEnterEvent* event) {
  (void)event;
  SetPickCursor();
}

void CColorStatic::leaveEvent(QEvent* event) {
  (void)event;
  OnLeave();
}

void CColorStaticOLD::OnClick(int x, int y) {
  (void)x, (void)y;
  Owner().RestoreOldColor();
}

CPaletteStatic::CPaletteStatic(KVColorPickerOwner& owner, QWidget* parent) : CColorStatic(owner, nullptr, parent) {
  SetPickCursor();
}

void CPaletteStatic::SetCellSize(int width, int height) {
  m_cellWidth = std::max(1, width);
  m_cellHeight = std::max(1, height);
}

// Points past the right or bottom edge are held to the last column or row: with 16-pixel cells x =
// 256, the closing grid line, gives 16 and becomes 15. A whole cell or more to the left or above
// gives index 0.
int CPaletteStatic::CellAt(int x, int y) const {
  const int column = std::min(x / m_cellWidth, kPaletteGridCells - 1);
  const int row = std::min(y / m_cellHeight, kPaletteGridCells - 1);
  const int index = column + row * kPaletteGridCells;
  return index >= 0 && index < kPaletteGridCells * kPaletteGridCells && column >= 0 && row >= 0 ? index : 0;
}

QRect CPaletteStatic::CellRect(int index) const {
  const int column = index % kPaletteGridCells;
  const int row = index / kPaletteGridCells;
  // One pixel more than the cell, to take in the grid line shared with the next one.
  return QRect(column * m_cellWidth, row * m_cellHeight, m_cellWidth + 1, m_cellHeight + 1);
}

void CPaletteStatic::Draw(CKVMetaDC& port) {
  const KVColorTable* table = Owner().GetPickerColorTable();
  const int gridBottom = kPaletteGridCells * m_cellHeight;
  for (int row = 0; row < kPaletteGridCells; ++row) {
    for (int column = 0; column < kPaletteGridCells; ++column) {
      // Each entry as its own colour: an entry naming another index shows that index's grey.
      const COLORREF color = table != nullptr ? (*table)[row * kPaletteGridCells + column].color.ToRGB(nullptr) : 0;
      port.FillSolidRect(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight, color);
    }
  }
  {
    const PickerPen grey(port, kGridPen);
    for (int i = 0; i <= kPaletteGridCells; ++i) {
      Line(port, i * m_cellWidth, 0, i * m_cellWidth, gridBottom);
      Line(port, 0, i * m_cellHeight, width(), i * m_cellHeight);
    }
  }
  if (m_highlighted < 0) return;
  const PickerPen white(port, kHighlightPen);
  const QRect cell = CellRect(m_highlighted);
  FrameWithPen(port, RECT{cell.left(), cell.top(), cell.left() + m_cellWidth, cell.top() + m_cellHeight});
}

void CPaletteStatic::InvalidateCell(int index) {
  if (index >= 0) update(CellRect(index).adjusted(-2, -2, 2, 2));
}

void CPaletteStatic::OnHover(int x, int y) {
  const int index = CellAt(x, y);
  if (index == m_highlighted) return;
  // Both cells need repainting, the old one to lose its frame; update only queues the paint, so it
  // sees the new index.
  InvalidateCell(m_highlighted);
  InvalidateCell(index);
  m_highlighted = index;
}

void CPaletteStatic::OnClick(int x, int y) {
  KV_COLOR_WA picked = Owner().GetCurrentColor();
  picked.SetWord(WithNoneBitOf(KV_COLOR::FromIndex(CellAt(x, y)), picked).GetWord());
  Owner().PickColor(picked);
}

void CPaletteStatic::OnLeave() {
  setCursor(Qt::ArrowCursor);
  // Must come before the reset, as InvalidateCell ignores -1.
  InvalidateCell(m_highlighted);
  m_highlighted = -1;
}

CGammaStatic::CGammaStatic(KVColorPickerOwner& owner, QWidget* parent) : CColorStatic(owner, nullptr, parent) {
  SetPickCursor();
}

void CGammaStatic::PaintBody() {
  if (m_strip.size() != size()) m_strip = QImage();
  QPainter painter(this);
  CKVScreenDC port(Owner().GetPickerDocument(), &painter);
  const PickerPen pen(port, kFramePen);
  Draw(port);
}

void CGammaStatic::Draw(CKVMetaDC& port) {
  const int w = width();
  const int h = height();
  if (w <= 0 || h <= 0) return;
  // The pixels are computed once per size and reused by later paints. A click asks
  // GammaStripColorAt with the same width and height, so it picks what is shown.
  if (m_strip.isNull() || m_strip.width() != w || m_strip.height() != h) {
    m_strip = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        m_strip.setPixel(x, y, PixelOf(GammaStripColorAt(x, y, w, h).GetWord() & KV_COLOR::kValueMask));
      }
    }
  }
  const RECT box{0, 0, w, h};
  // A pixel takes four bytes, so the stride fits a short up to a width of 8191.
  const short stride = static_cast<short>(m_strip.bytesPerLine());
  port.DrawDib(box, box, &w, &h, &stride, m_strip.constBits(), nullptr, nullptr);
  FrameWithPen(port, RECT{0, 0, w - 1, h - 1});
  // The no-colour cell's mark: a small black cross at the top of the grey column.
  const int left = GammaStripGreyColumn(w);
  for (int i = 0; i < kStripMarkerSize; ++i) {
    port.FillSolidRect(left + i, i, 1, 1, 0x000000);
    port.FillSolidRect(left + kStripMarkerSize - 1 - i, i, 1, 1, 0x000000);
  }
}

void CGammaStatic::OnClick(int x, int y) {
  const KV_COLOR strip = GammaStripColorAt(x, y, width(), height());
  const KV_COLOR_WA& current = Owner().GetCurrentColor();
  KV_COLOR_WA picked = current;
  if (strip.IsNone()) {
    // The no-colour cell is a toggle: exclusive-or flips that bit and leaves the rest of the word,
    // so a second click brings the colour back.
    picked.SetWord(current.GetWord() ^ KV_COLOR::kNone);
    Owner().PickColor(picked);
    return;
  }
  uint32_t word = strip.GetWord();
  // The strip gives RGB; a CMYK colour stays CMYK by converting the value bits and setting the
  // CMYK tag in place of the RGB one.
  if (current.IsCmyk()) word = KV_COLOR::kCmyk | RgbToCmyk(word & KV_COLOR::kValueMask);
  picked = KV_COLOR_WA(WithNoneBitOf(KV_COLOR(word), current).GetWord());  // extra bytes 0
  Owner().PickColor(picked);
}
