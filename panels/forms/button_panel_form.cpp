/*
 * Turns a range of control ids into working buttons: initialisation makes the items from the
 * derived class's template and connects the buttons, the update loop asks for the state of each
 * id, and SetControlValue puts the answer on the button. Clicks travel the other way, through the
 * virtual OnButtonClicked to the command route.
 */
#include "panels/forms/button_panel_form.h"

#include <QAbstractButton>

#include "dialogs/base/controls.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_values.h"

CButtonPanelForm::CButtonPanelForm(uint32_t dialogId, QWidget* owner, uint32_t firstId, uint32_t lastId)
    : CDlgForm(dialogId, owner), m_firstId(firstId), m_lastId(lastId) {}

bool CButtonPanelForm::OnInitDialog() {
  // A second Create keeps the items made by the first.
  if (FindDialogItem(this, static_cast<int32_t>(m_firstId)) != nullptr) return true;
  CreateDialogItems(*this, PanelTemplate());
  for (uint32_t id = m_firstId; id <= m_lastId; ++id) {
    // `clicked` comes from the user only, never from an update setting the check.
    if (auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(this, static_cast<int32_t>(id)))) {
      connect(button, &QAbstractButton::clicked, this, [this, id] { OnButtonClicked(id); });
    }
  }
  return true;
}

void CButtonPanelForm::UpdateControls() {
  for (uint32_t id = m_firstId; id <= m_lastId; ++id) UpdateControl(id);
}

void CButtonPanelForm::SetControlValue(uint32_t id, const KVPanelValue& value) {
  if (!IsPanelControl(id)) return;
  const int32_t* check = value.Get<int32_t>();
  if (check == nullptr) return;
  CKVButtonControl(this, static_cast<int32_t>(id)).SetCheck(*check);
}

void CButtonPanelForm::OnButtonClicked(uint32_t id) {
  // Qt toggles a button before it emits `clicked`, so the check read here is the new one: ticking
  // a cleared check box sends 1, clearing it sends 0.
  const int32_t state = CKVButtonControl(this, static_cast<int32_t>(id)).GetCheck();
  SendControlCommand(id, static_cast<uint16_t>(state));
}
