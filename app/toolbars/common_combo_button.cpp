/*
 * Provides a toolbar combo button whose box is made by the base class and then tied to the command
 * id through CCommonComboBox, which GetRouter later finds again from the control.
 */
#include "app/toolbars/common_combo_button.h"

#include <QComboBox>

#include "app/toolbars/common_combo_box.h"
#include "toolkit/bars/command_images.h"

CCommonComboBoxButton::CCommonComboBoxButton(uint32_t commandId, uint32_t comboStyle, int width)
    : CKVSToolbarComboBoxButton(commandId, GetCommandImage(commandId, false), comboStyle, width) {}

std::unique_ptr<CKVSToolbarButton> CCommonComboBoxButton::CreateEmpty() const {
  return std::make_unique<CCommonComboBoxButton>();
}

QComboBox* CCommonComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  QComboBox* box = CKVSToolbarComboBoxButton::CreateControl(bar, rect);
  // The base class may give no box; the router is attached only to a real one.
  if (box != nullptr) CCommonComboBox::Attach(box, static_cast<int32_t>(m_commandId));
  return box;
}

CCommonComboBox* CCommonComboBoxButton::GetRouter() const { return CCommonComboBox::Of(GetControl()); }
