#include "panels/dlg_from_cmd_ui.h"

#include <QWidget>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_form.h"

CDlgFromCmdUI::CDlgFromCmdUI(uint32_t id, CDlgForm& form) : CKVSCmdUI(id), m_form(form) {}

void CDlgFromCmdUI::Enable(bool on) {
  // The page's own state, not its container's: a panel in a hidden holder keeps its state.
  const bool formEnabled = !m_form.testAttribute(Qt::WA_ForceDisabled);
  if (GetID() == m_form.GetDialogId() && on != formEnabled) {
    // The panel's controls, not the parts a composite control manages itself.
    for (QWidget* child : m_form.findChildren<QWidget*>()) {
      if (child->parentWidget() == &m_form || GetDialogItemId(child) != -1) child->setEnabled(on);
    }
    m_form.setEnabled(on);
  }
  if (QWidget* item = FindDialogItem(&m_form, static_cast<int32_t>(GetID()))) item->setEnabled(on);
  m_enableChanged = true;
}

void CDlgFromCmdUI::SetCheck(int state) { (void)state; }

void CDlgFromCmdUI::SetText(const std::u16string& text) { (void)text; }

void CDlgFromCmdUI::SetValue(const KVPanelValue& value) {
  if (m_form.isVisible()) m_form.SetControlValue(GetID(), value);
}
