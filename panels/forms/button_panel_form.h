// The shape of the behaviour, protection and double-click panels: check boxes and radio buttons
// over one range of control ids. Each button shows the 0 or 1 its update hands it, and a click
// sends the button's id to the active view with a small value (by default its new check state).
#pragma once

#include <cstdint>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_form.h"

class CButtonPanelForm : public CDlgForm {
 public:
  // The panel's controls are the template's items with ids `firstId` to `lastId`.
  CButtonPanelForm(uint32_t dialogId, QWidget* owner, uint32_t firstId, uint32_t lastId);

  // Every id of the range, lowest first; a control no handler answers is disabled.
  void UpdateControls() override;
  // A number checks (1) or clears (0) the button of a range id; other ids and values change
  // nothing.
  void SetControlValue(uint32_t id, const KVPanelValue& value) override;

  bool IsPanelControl(uint32_t id) const { return id >= m_firstId && id <= m_lastId; }

 protected:
  // Makes the template's items and connects the buttons of the range.
  bool OnInitDialog() override;
  virtual KVDialogTemplate PanelTemplate() const = 0;
  // A user's click on a button of the range; sends its id with the check state it now shows.
  virtual void OnButtonClicked(uint32_t id);

 private:
  uint32_t m_firstId;
  uint32_t m_lastId;
};
