/*
 * Shows, hides, enables and places the live control that a subclass supplies through
 * ControlWidget. CalcSize records the bar's direction and switches the control to match it; the
 * placing relies on m_rect being up to date. PlaceControl and ShowControlQuietly expect a control,
 * so callers check for null first.
 */
#include "toolkit/buttons/control_button.h"

#include <algorithm>

#include <QWidget>

#include "toolkit/toolkit_context.h"

CKVSToolbarControlButton::CKVSToolbarControlButton(uint32_t commandId, int image, uint32_t controlStyle,
                                                   int width)
    : CKVSToolbarButton(commandId, image, nullptr, false, false),
      m_controlStyle(controlStyle),
      m_width(width == 0 ? kDefaultControlWidth : width) {}

// Asks whether the control would show within its bar, so a bar that is itself hidden does not
// count against it.
bool CKVSToolbarControlButton::ControlVisible() const {
  const QWidget* control = ControlWidget();
  return control != nullptr && control->isVisibleTo(control->parentWidget());
}

SIZE CKVSToolbarControlButton::CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) {
  m_horizontal = horizontal;
  QWidget* control = ControlWidget();
  if (!horizontal) {
    if (control != nullptr) control->hide();
    return CKVSToolbarButton::CalcSize(port, defaultSize, horizontal);
  }
  if (control != nullptr && !m_hidden) ShowControlQuietly();
  return {m_width, defaultSize.cy};
}

bool CKVSToolbarControlButton::OnClick(CKVSToolBar* bar, bool delayed) {
  (void)bar, (void)delayed;
  return ControlVisible();
}

void CKVSToolbarControlButton::SetStyle(uint32_t style) {
  CKVSToolbarButton::SetStyle(style);
  QWidget* control = ControlWidget();
  if (control == nullptr) return;
  const bool customizing = ToolkitContext().bars.customizeMode;
  // While the bars are being customized the disabled bit is ignored and IsEditable decides.
  control->setEnabled(customizing ? IsEditable() : (style & kTbbsDisabled) == 0);
}

void CKVSToolbarControlButton::PlaceControl(int height) {
  QWidget* control = ControlWidget();
  // In a button 30 high without a label, a control 22 high starts 4 below the top.
  const int y = m_rect.top + (m_rect.bottom - m_rect.top - m_textSize.cy - height) / 2;
  control->setGeometry(m_rect.left + 3, y, std::max(0, m_rect.right - m_rect.left - 6), height);
}

void CKVSToolbarControlButton::ShowControlQuietly() {
  QWidget* control = ControlWidget();
  control->setAttribute(Qt::WA_ShowWithoutActivating);
  control->show();
}
