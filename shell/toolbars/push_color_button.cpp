/*
 * Paints a button as nested rings around a solid colour, using system-style colours taken from the
 * widget's palette. From the outside come the border, a line that shows the focus, two raised
 * frames and the colour itself. The drawing methods are static and take a port, so they work
 * without a button.
 */
#include "shell/toolbars/push_color_button.h"

#include <QPainter>

#include "model/base/draw/meta_dc.h"
#include "render/ports/port_dc.h"
#include "toolkit/global_data.h"

namespace {

// A small rectangle can come out inverted, so users of the result check its size before filling.
RECT Shrunk(const RECT& rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

}  // namespace

// Takes focus by both click and Tab, which the border then shows.
CPushColorButton::CPushColorButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

void CPushColorButton::DrawRaisedFrame(CKVMetaDC& port, const RECT& rect, const CKVSGlobalData& colors) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  port.FillSolidRect(rect.right - 1, rect.top, 1, height, colors.buttonShadow);
  port.FillSolidRect(rect.left, rect.bottom - 1, width, 1, colors.buttonShadow);
  // Drawn after the shadow lines, so the top-right and bottom-left corner pixels end up in the
  // highlight colour.
  port.FillSolidRect(rect.left, rect.top, 1, height, colors.buttonHighlight);
  port.FillSolidRect(rect.left, rect.top, width, 1, colors.buttonHighlight);
}

void CPushColorButton::DrawButtonBorder(CKVMetaDC& port, const RECT& rect, bool focused, const CKVSGlobalData& colors) {
  // Paints the outer ring in the face colour first; the corner pixels skipped below keep it.
  port.FrameBox(rect, colors.buttonFace);
  port.FrameBox(Shrunk(rect, 1), focused ? colors.windowFrame : colors.buttonFace);
  // The outer line leaves the corner pixels out, which rounds the button off.
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // At 2 pixels or less nothing lies between the corners, and the lengths below would be zero or
  // negative.
  if (width <= 2 || height <= 2) return;
  port.FillSolidRect(rect.left + 1, rect.top, width - 2, 1, colors.windowFrame);
  port.FillSolidRect(rect.left + 1, rect.bottom - 1, width - 2, 1, colors.windowFrame);
  port.FillSolidRect(rect.left, rect.top + 1, 1, height - 2, colors.windowFrame);
  port.FillSolidRect(rect.right - 1, rect.top + 1, 1, height - 2, colors.windowFrame);
}

// For a 40 by 22 button the border takes rings 0 and 1, the raised frames rings 2 and 3, and the
// colour fills 32 by 14 pixels from (4, 4).
void CPushColorButton::DrawItem(CKVMetaDC& port, const RECT& rect, COLORREF color, bool focused,
                                const CKVSGlobalData& colors) {
  RECT inner = Shrunk(rect, 2);
  DrawRaisedFrame(port, inner, colors);
  inner = Shrunk(inner, 1);
  DrawRaisedFrame(port, inner, colors);
  inner = Shrunk(inner, 1);
  if (inner.right > inner.left && inner.bottom > inner.top) {
    port.FillSolidRect(inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, color);
  }
  DrawButtonBorder(port, rect, focused, colors);
}

void CPushColorButton::paintEvent(QPaintEvent*) {
  CKVSGlobalData colors;
  // Read on each paint, so a changed palette takes effect at the next one.
  colors.ReadColors(palette(), 32);
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  // Assigning m_color does not repaint by itself; the new value shows at the next paint.
  DrawItem(port, {0, 0, width(), height()}, m_color, hasFocus(), colors);
}
