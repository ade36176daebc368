// The "Behavior" panel: how the selected objects act when they are selected, dragged and resized
// with their group. Each button shows the first selected object's value; a click applies the
// button's value to the whole selection.
#pragma once

#include "panels/forms/button_panel_form.h"

class CDockBehaviorDlg : public CButtonPanelForm {
 public:
  CDockBehaviorDlg(uint32_t id, QWidget* owner);

 protected:
  KVDialogTemplate PanelTemplate() const override;
};
