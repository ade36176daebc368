// The "Protection" panel: which changes the selected objects refuse. Each box shows the first
// selected object's lock; a click locks or unlocks the whole selection.
#pragma once

#include "panels/forms/button_panel_form.h"

class CDockProtectDlg : public CButtonPanelForm {
 public:
  CDockProtectDlg(uint32_t id, QWidget* owner);

 protected:
  KVDialogTemplate PanelTemplate() const override;
};
