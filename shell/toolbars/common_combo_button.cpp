/*
 * Builds a tool-bar combo box with key routing attached, and saves or restores its width and style
 * for the derived buttons that call the two protected helpers.
 */
#include "shell/toolbars/common_combo_button.h"

#include <QComboBox>

#include "toolkit/bars/command_images.h"
#include "toolkit/controls/common_combo_box.h"
#include "toolkit/record_archive.h"

CCommonComboBoxButton::CCommonComboBoxButton(uint32_t commandId, uint32_t comboStyle, int width)
    : CKVSToolbarComboBoxButton(commandId, GetCommandImage(commandId, false), comboStyle, width) {}

std::unique_ptr<CKVSToolbarButton> CCommonComboBoxButton::CreateEmpty() const {
  return std::make_unique<CCommonComboBoxButton>();
}

QComboBox* CCommonComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  QComboBox* box = CKVSToolbarComboBoxButton::CreateControl(bar, rect);
  if (box != nullptr) CCommonComboBox::Attach(box, static_cast<int32_t>(m_commandId));
  return box;
}

CCommonComboBox* CCommonComboBoxButton::GetRouter() const { return CCommonComboBox::Of(GetControl()); }

void CCommonComboBoxButton::StoreWidthAndStyle(CKVSRecordWriter& writer) const {
  StoreButtonFields(writer);
  writer.PutI32(m_width);
  writer.PutU32(m_controlStyle);
}

// Reads in the order StoreWidthAndStyle writes: button fields, width, style. A width outside 0 to
// 32767 throws before the width and style members change, though the button fields are already
// loaded.
void CCommonComboBoxButton::LoadWidthAndStyle(CKVSRecordReader& reader) {
  LoadButtonFields(reader);
  const int32_t width = reader.GetI32();
  const uint32_t style = reader.GetU32();
  if (width < 0 || width > 32767) throw KVSRecordError("combo box size out of range");
  m_width = width;
  m_controlStyle = style;
  // The stored rectangle follows the loaded width: left 10 and width 160 give right 170.
  m_rect.right = m_rect.left + m_width;
}
