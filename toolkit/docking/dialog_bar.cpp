/*
 * Wraps a form of controls in a bar: the form's size hint becomes the template size, and
 * CalcFixedLayout adds the bar's borders to it, unless the bar is resizable and the base class
 * answers instead.
 */
#include "toolkit/docking/dialog_bar.h"

#include <algorithm>

#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

CKVSDialogBar::CKVSDialogBar(QWidget* parent) : CKVSSizingControlBar(parent) {}

void CKVSDialogBar::SetForm(QWidget* form) {
  // Without a form the last template size stays in force.
  if (form != nullptr) {
    const QSize hint = form->sizeHint();
    m_templateSize = {hint.width(), hint.height()};
  }
  SetContent(form);
}

// A template of 200 by 80 with 6 of border each way gives 206 by 86; stretched horizontally it
// gives 32767 by 86, since the sum is capped at 32767.
SIZE CKVSDialogBar::CalcFixedLayout(bool stretch, bool horizontal) {
  if (m_resizable) return CKVSSizingControlBar::CalcFixedLayout(stretch, horizontal);
  SIZE size = m_templateSize;
  if (stretch) {
    if (horizontal) size.cx = 32767;
    else size.cy = 32767;
  }
  // The borders are what the bar keeps around its client area.
  RecalcNonClient();
  const RECT inside = ClientRect();
  const int borderX = std::max(0, width() - static_cast<int>(inside.right - inside.left));
  const int borderY = std::max(0, height() - static_cast<int>(inside.bottom - inside.top));
  const SIZE plain{stretch && horizontal ? 32767 : 0, stretch && !horizontal ? 32767 : 0};
  return {std::max<int32_t>(plain.cx, std::min<int32_t>(size.cx + borderX, 32767)),
          std::max<int32_t>(plain.cy, std::min<int32_t>(size.cy + borderY, 32767))};
}

// The inner block ends the painter before the base class paints, because Qt allows one active
// painter per widget at a time.
void CKVSDialogBar::paintEvent(QPaintEvent* event) {
  {
    // The face behind the controls.
    QPainter painter(this);
    CKVScreenDC port(nullptr, &painter);
    const RECT inside = ClientRect();
    port.FillSolidRectR(inside, ToolkitGlobalData().buttonFace);
  }
  CKVSSizingControlBar::paintEvent(event);
}
