/*
 * Holds one colour both as a COLORREF and as hue, saturation and luminance, and turns mouse and
 * arrow key input into changes of it. Mouse input runs through Pick, which updates the values
 * according to the mode; an arrow key moves a single component by itself, and both end in Notify.
 * Painting goes from paintEvent to DrawItem, which reads the same members. The setters do not
 * notify, so a parent can pass one control's pick on to another without starting a loop.
 */
#include "toolkit/colors/color_picker_ctrl.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr double kKeyStep = 0.05;
// Leaves room for the luminance marker, which reaches four rows either side of its centre: centred
// on row 5 it starts at row 1, and on row height - 5 it ends on the last row.
constexpr int kStripMargin = 5;

}  // namespace

CKVSColorPickerCtrl::CKVSColorPickerCtrl(uint32_t controlId, QWidget* parent)
    : QWidget(parent), m_controlId(controlId) {
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted, so nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CKVSColorPickerCtrl::~CKVSColorPickerCtrl() = default;

void CKVSColorPickerCtrl::SetMode(int mode) {
  // Cells() fills only an empty list, so without this a change from honeycomb to greys would go on
  // showing hexagons.
  if (mode != m_mode) m_cells.clear();
  m_mode = mode;
}

void CKVSColorPickerCtrl::SetColor(COLORREF color) {
  // Stored unresolved, because DrawCells finds the selected cell by comparing this value with the
  // cells' own; only the conversion below needs the palette entry's RGB.
  m_color = color;
  RgbToHsl(ScreenColor(color), &m_hue, &m_saturation, &m_luminance);
  update();
}

void CKVSColorPickerCtrl::SetColorOnly(int red, int green, int blue) {
  m_color = MakeColorRef(red, green, blue);
}

void CKVSColorPickerCtrl::SetHsl(double hue, double luminance, double saturation, bool redraw) {
  // Values outside 0..1 are held to it and a NaN leaves the component, so the marker stays on
  // the control whatever a caller hands in.
  const auto take = [](double value, double& component) {
    // Tested before the clamp, which would turn the "leave it" value -1 into 0.
    if (value == -1 || std::isnan(value)) return;
    component = std::clamp(value, 0.0, 1.0);
  };
  take(hue, m_hue);
  take(luminance, m_luminance);
  take(saturation, m_saturation);
  if (redraw) update();
}

void CKVSColorPickerCtrl::GetHsl(double* hue, double* luminance, double* saturation) const {
  if (hue != nullptr) *hue = m_hue;
  if (luminance != nullptr) *luminance = m_luminance;
  if (saturation != nullptr) *saturation = m_saturation;
}

void CKVSColorPickerCtrl::SetPalette(const KVColorTable* palette) {
  m_palette = palette;
  m_spectrum = QImage();
  update();
}

void CKVSColorPickerCtrl::SetBarWidth(int width) {
  // The limit uses the width at the time of the call and is not applied again on a resize: a
  // control 200 wide allows 150.
  m_barWidth = std::min(width, 3 * this->width() / 4);
  update();
}

const std::vector<CKVSColorCell>& CKVSColorPickerCtrl::Cells() {
  if (m_cells.empty() && (m_mode == kHexagons || m_mode == kGreys)) {
    const KVSCellPalette palette{m_palette, ToolkitGlobalData().colorDepth == 8};
    m_cells = m_mode == kHexagons ? BuildHoneycombCells(width(), height(), palette)
                                  : BuildGreyCells(width(), height(), palette);
  }
  return m_cells;
}

int CKVSColorPickerCtrl::StripTop() const { return kStripMargin; }
int CKVSColorPickerCtrl::StripBottom() const { return height() - kStripMargin; }

// With a height of 110 the strip runs from row 5 to row 105, so row 30 gives 75 / 100 = 0.75, and
// RowOfLuminance(0.75) leads back to row 30.
double CKVSColorPickerCtrl::LuminanceAtRow(int y) const {
  const int top = StripTop();
  const int bottom = StripBottom();
  // A control 10 pixels high or less has no strip, and the division below would have no range.
  if (bottom <= top) return 0;
  y = std::clamp(y, top, bottom);
  return static_cast<double>(bottom - y) / (bottom - top);
}

int CKVSColorPickerCtrl::RowOfLuminance(double luminance) const {
  const int top = StripTop();
  return top + static_cast<int>((StripBottom() - top) * (1 - luminance));
}

RECT CKVSColorPickerCtrl::MarkerRect() const {
  if (m_mode == kLuminanceBar) {
    // The marker starts two pixels right of the bar: a bar of 20 puts x at 26 and the left edge at
    // 22.
    const int x = m_barWidth + 6;
    const int y = RowOfLuminance(m_luminance);
    return RECT{x - 4, y - 4, x + 5, y + 5};
  }
  if (m_mode == kSpectrum) {
    // In a control of 200 by 100, hue 0.25 and saturation 0.75 centre the marker on (50, 25).
    const int x = static_cast<int>(width() * m_hue);
    const int y = static_cast<int>((1 - m_saturation) * height());
    return RECT{x - 9, y - 9, x + 10, y + 10};
  }
  return RECT{};
}

bool CKVSColorPickerCtrl::PaletteDisplay() const {
  return m_palette != nullptr && ToolkitGlobalData().colorDepth <= 8;
}

COLORREF CKVSColorPickerCtrl::ScreenColor(COLORREF color) const {
  if (IsPaletteIndexColor(color)) {
    if (m_palette == nullptr) return 0;
    return (*m_palette)[color & 0xFF].color.ToRGB(nullptr) & 0xFFFFFF;
  }
  return color & 0xFFFFFF;
}

void CKVSColorPickerCtrl::paintEvent(QPaintEvent*) {
  // The widget's backing store is the memory bitmap: the paint reaches the screen at once.
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  DrawItem(port);
}

void CKVSColorPickerCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_tracking = true;
  setFocus(Qt::MouseFocusReason);
  Pick(event->position().toPoint(), event->modifiers(), kBnClicked);
}

void CKVSColorPickerCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  // Qt sends the second press of a double click here instead of to mousePressEvent, so a drag that
  // begins with it needs tracking switched on too.
  m_tracking = true;
  setFocus(Qt::MouseFocusReason);
  Pick(event->position().toPoint(), event->modifiers(), m_mode >= kSpectrum ? kBnDoubleClicked : kBnClicked);
}

void CKVSColorPickerCtrl::mouseMoveEvent(QMouseEvent* event) {
  // Moves with just another button held arrive here as well and must not pick.
  if (!m_tracking) return;
  Pick(event->position().toPoint(), event->modifiers(), kBnClicked);
}

void CKVSColorPickerCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_tracking = false;
}

void CKVSColorPickerCtrl::Pick(QPoint at, Qt::KeyboardModifiers modifiers, uint32_t code) {
  // A drag goes on outside the control and then picks at its nearest edge. The inner max keeps the
  // clamp's upper bound from falling below 0 when the control has no width.
  const int x = std::clamp(at.x(), 0, std::max(0, width() - 1));
  const int y = std::clamp(at.y(), 0, std::max(0, height() - 1));
  // Taken before the values change, since the old marker's area must be repainted as well as the
  // new one's.
  const RECT before = MarkerRect();
  switch (m_mode) {
    case kLuminanceBar:
      m_luminance = LuminanceAtRow(y);
      m_color = HslToRgb(m_hue, m_luminance, m_saturation);
      InvalidateMarker(before);
      InvalidateMarker(MarkerRect());
      break;
    case kSpectrum:
      // Ctrl holds the hue and Shift the saturation, so a drag can change just the other.
      if (!(modifiers & Qt::ControlModifier) && width() > 0) m_hue = static_cast<double>(x) / width();
      // Row 0 gives 1 and the last of 100 rows gives 0.01, so full grey is reached with the Down
      // key, not the mouse.
      if (!(modifiers & Qt::ShiftModifier) && height() > 0) m_saturation = 1 - static_cast<double>(y) / height();
      m_color = HslToRgb(m_hue, m_luminance, m_saturation);
      InvalidateMarker(before);
      InvalidateMarker(MarkerRect());
      break;
    case kHexagons:
    case kGreys: {
      const std::vector<CKVSColorCell>& cells = Cells();
      const int hit = CellAt(cells, POINT{x, y});
      // A point between the cells keeps the colour and sends nothing to the parent.
      if (hit < 0) return;
      m_color = cells[static_cast<size_t>(hit)].color;
      RgbToHsl(ScreenColor(m_color), &m_hue, &m_saturation, &m_luminance);
      update();
      break;
    }
    default:
      break;
  }
  Notify(code);
}

void CKVSColorPickerCtrl::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
  if (!arrow) return QWidget::keyPressEvent(event);
  // The arrows belong to the control in every mode: they never move the focus on.
  event->accept();
  double* value = nullptr;
  double step = kKeyStep;
  if (m_mode == kLuminanceBar && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    value = &m_luminance;
    if (key == Qt::Key_Down) step = -kKeyStep;
  } else if (m_mode == kSpectrum && (key == Qt::Key_Left || key == Qt::Key_Right)) {
    value = &m_hue;
    if (key == Qt::Key_Left) step = -kKeyStep;
  } else if (m_mode == kSpectrum) {
    value = &m_saturation;
    if (key == Qt::Key_Down) step = -kKeyStep;
  }
  // Left and Right on the luminance bar, and the arrows in the preview and cell modes, end here
  // without a change.
  if (value == nullptr) return;
  const double next = std::clamp(*value + step, 0.0, 1.0);
  // At the end of the range a further press neither repaints nor notifies.
  if (next == *value) return;
  const RECT before = MarkerRect();
  *value = next;
  m_color = HslToRgb(m_hue, m_luminance, m_saturation);
  InvalidateMarker(before);
  InvalidateMarker(MarkerRect());
  Notify(kBnClicked);
}

void CKVSColorPickerCtrl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The marker's colour depends on the focus, so it has to be drawn again.
  update();
}

void CKVSColorPickerCtrl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void CKVSColorPickerCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The cells keep the geometry of their first paint; only the spectrum follows the size.
  m_spectrum = QImage();
  update();
}

void CKVSColorPickerCtrl::InvalidateMarker(const RECT& marker) {
  if (marker.right <= marker.left) return;
  update(QRect(marker.left - 1, marker.top - 1, marker.right - marker.left + 2, marker.bottom - marker.top + 2));
}

// Only the direct parent is asked; a plain widget placed between the control and its command
// target would swallow the picks.
void CKVSColorPickerCtrl::Notify(uint32_t code) {
  // Sent, not posted: the parent reads the pick before the next input arrives.
  if (auto* target = dynamic_cast<CKVSCommandTarget*>(parentWidget())) target->OnCommand(m_controlId, code);
}
