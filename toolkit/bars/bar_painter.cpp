/*
 * Works out the room around a bar's client area and paints it. PaintNonClient takes the insets
 * from CalcNonClientSize, lets DrawBorders draw the edges and shrink the rectangle, fills what is
 * left with the face colour and draws the gripper last. The bar's metrics are read through a
 * pointer at each call, so they must outlive the painter, and a changed style counts from the next
 * call.
 */
#include "toolkit/bars/bar_painter.h"

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

RECT CKVSBarPainter::CalcNonClientSize() const {
  const uint32_t style = m_bar->style;
  // The RECT holds four widths here, not a position. With the default borders, a gripper and no
  // border bits, a horizontal bar gets 6 + 8 = 14 on the left, 1 on top, 6 on the right and 1
  // below.
  RECT insets{m_bar->leftBorder, m_bar->topBorder, m_bar->rightBorder, m_bar->bottomBorder};
  if ((style & kCbrsBorderLeft) != 0) ++insets.left;
  if ((style & kCbrsBorderTop) != 0) ++insets.top;
  if ((style & kCbrsBorderRight) != 0) ++insets.right;
  if ((style & kCbrsBorderBottom) != 0) ++insets.bottom;
  if ((style & kCbrsGripper) != 0 && (style & kCbrsFloating) == 0) {
    (m_bar->Horizontal() ? insets.left : insets.top) += kGripperRoom;
  }
  return insets;
}

void CKVSBarPainter::DrawBorders(CKVMetaDC& port, RECT* rect) const {
  const uint32_t style = m_bar->style;
  // Without border bits nothing is drawn, the two lines for a bar without dock context included,
  // and the rectangle stays as it was.
  if ((style & kCbrsBorderAny) == 0) return;
  const CKVSGlobalData& data = ToolkitGlobalData();
  const COLORREF first = (style & kCbrsBorder3d) != 0 ? data.buttonHighlight : data.buttonShadow;
  RECT& r = *rect;
  if ((style & kCbrsBorderLeft) != 0) port.FillSolidRectR({r.left, r.top, r.left + 1, r.bottom - 1}, first);
  if ((style & kCbrsBorderTop) != 0) port.FillSolidRectR({r.left, r.top, r.right - 1, r.top + 1}, first);
  if ((style & kCbrsBorderRight) != 0) {
    port.FillSolidRectR({r.right - 1, r.top, r.right, r.bottom}, data.buttonShadow);
  }
  if ((style & kCbrsBorderBottom) != 0) {
    port.FillSolidRectR({r.left, r.bottom - 1, r.right - 1, r.bottom}, data.buttonShadow);
  }
  if (!m_bar->hasDockContext) {
    port.FillSolidRectR({r.left, r.top, r.right, r.top + 1}, data.buttonShadow);
    port.FillSolidRectR({r.left, r.top + 1, r.right, r.top + 2}, data.buttonHighlight);
  }
  // Shrinking waits until all strips are drawn from the outer edges. It takes one pixel per border
  // bit, matching what CalcNonClientSize adds.
  if ((style & kCbrsBorderLeft) != 0) ++r.left;
  if ((style & kCbrsBorderTop) != 0) ++r.top;
  if ((style & kCbrsBorderRight) != 0) --r.right;
  if ((style & kCbrsBorderBottom) != 0) --r.bottom;
}

void CKVSBarPainter::DrawGripper(CKVMetaDC& port, const RECT& area, bool horizontal) const {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const bool look2000 = ToolkitContext().bars.look2000;
  const int lines = look2000 ? 1 : 2;
  const int inset = look2000 ? 3 : 2;
  for (int i = 0; i < lines; ++i) {
    RECT line;
    if (horizontal) {
      // For an area from 0 to 13 the middle is 6, so the two ridges cover 4 to 7 and 8 to 11; the
      // single look2000 ridge covers 5 to 8.
      const int x = (area.left + area.right) / 2 - (look2000 ? 1 : 2) + 4 * i;
      line = {x, area.top + inset, x + 3, area.bottom - inset};
    } else {
      const int top = area.top + (look2000 ? 0 : 1);
      const int y = (top + area.bottom) / 2 - (look2000 ? 1 : 2) + 4 * i;
      line = {area.left + inset, y, area.right - inset, y + 3};
    }
    Draw3dRect(port, line, data.buttonHighlight, data.buttonShadow);
    if (!look2000) {
      // Draw3dRect leaves this corner in the shadow colour; it is repainted in the highlight.
      const POINT corner = horizontal ? POINT{line.left, line.bottom - 1} : POINT{line.right - 1, line.top};
      port.FillSolidRectR({corner.x, corner.y, corner.x + 1, corner.y + 1}, data.buttonHighlight);
    }
  }
}

void CKVSBarPainter::PaintNonClient(CKVMetaDC& port, SIZE size) const {
  const CKVSGlobalData& data = ToolkitGlobalData();
  RECT whole{0, 0, size.cx, size.cy};
  const RECT insets = CalcNonClientSize();
  const RECT client{insets.left, insets.top, size.cx - insets.right, size.cy - insets.bottom};
  // `whole` comes back without the borders, so the fills below cannot paint over them; `client`
  // was measured from the full size before that.
  DrawBorders(port, &whole);
  // The band between borders and client area takes the face colour.
  port.FillSolidRectR({whole.left, whole.top, whole.right, client.top}, data.buttonFace);
  port.FillSolidRectR({whole.left, client.bottom, whole.right, whole.bottom}, data.buttonFace);
  // The side strips run only between client.top and client.bottom, as the bands above and below
  // already cover the corners. The client area itself is left unpainted.
  port.FillSolidRectR({whole.left, client.top, client.left, client.bottom}, data.buttonFace);
  port.FillSolidRectR({client.right, client.top, whole.right, client.bottom}, data.buttonFace);
  const uint32_t style = m_bar->style;
  // This must stay the same test as in CalcNonClientSize, which reserved the strip, and it must
  // follow the fills, which would cover the gripper.
  if ((style & kCbrsGripper) != 0 && (style & kCbrsFloating) == 0) {
    if (m_bar->Horizontal()) {
      DrawGripper(port, {whole.left, whole.top, client.left - 1, whole.bottom}, true);
    } else {
      DrawGripper(port, {whole.left, whole.top, whole.right, client.top - 1}, false);
    }
  }
}
