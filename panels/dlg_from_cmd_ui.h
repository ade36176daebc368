// The state update of one panel control: the command route's update handlers enable or disable
// the control and hand the panel its value through the typed slot, never through SetText.
#pragma once

#include <cstdint>

#include "shell/panelvalues/panel_values.h"
#include "toolkit/command_window.h"

class CDlgForm;

class CDlgFromCmdUI : public CKVSCmdUI {
 public:
  CDlgFromCmdUI(uint32_t id, CDlgForm& form);

  // For the panel's own dialog id the whole panel follows; any id enables its own control.
  void Enable(bool on) override;
  void SetCheck(int state) override;
  // A panel takes no text; handlers use SetValue.
  void SetText(const std::u16string& text) override;
  // Hands the value to the panel while it is visible; a hidden panel gets it at its next update.
  void SetValue(const KVPanelValue& value);

  CDlgForm& GetForm() const { return m_form; }
  bool IsEnableChanged() const { return m_enableChanged; }

 private:
  CDlgForm& m_form;
  bool m_enableChanged = false;
};
