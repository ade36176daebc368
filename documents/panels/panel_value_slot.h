// How an update handler hands a panel control its value: through the panel's typed slot. An
// update that is no panel's (a menu item, the view's check before a control command) takes none.
#pragma once

#include "panels/dlg_from_cmd_ui.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/command_window.h"

inline void HandPanelValue(CKVSCmdUI& ui, const KVPanelValue& value) {
  if (auto* panel = dynamic_cast<CDlgFromCmdUI*>(&ui)) panel->SetValue(value);
}
