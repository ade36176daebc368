/*
 * Supplies an id range and a layout to the button panel base, which does the creating, updating
 * and click handling; no state is held here.
 */
#include "panels/forms/dock_behavior_dlg.h"

#include "shell/panelvalues/panel_ids.h"

KV_REGISTER_PANEL_FORM(kBehaviorPanelId, CDockBehaviorDlg);

// A button of the template whose id lay outside this range would be shown but never updated or
// connected.
CDockBehaviorDlg::CDockBehaviorDlg(uint32_t id, QWidget* owner)
    : CButtonPanelForm(id, owner, kBehaviorFirstId, kBehaviorLastId) {}

// Frames carry the id -1 because nothing looks them up. A frame and its rows have separate
// positions and must be moved together: the last frame starts at 98 and is 50 high, so it ends at
// 148, within the panel's 150.
KVDialogTemplate CDockBehaviorDlg::PanelTemplate() const {
  auto id = [](uint32_t control) { return static_cast<int32_t>(control); };
  // Each group's radio buttons follow one another, so each group checks one of its own.
  return {.id = static_cast<int32_t>(kBehaviorPanelId),
          .caption = u"Behavior",
          .cx = 130,
          .cy = 150,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Interaction Style", 4, 2, 122, 38},
              {KVItemKind::kRadioButton, id(kOneDimensionalId), u"Line (1-dimensional)", 10, 13, 112, 10},
              {KVItemKind::kRadioButton, id(kTwoDimensionalId), u"Box (2-dimensional)", 10, 25, 112, 10},
              {KVItemKind::kGroupBox, -1, u"Selection", 4, 44, 122, 50},
              {KVItemKind::kCheckBox, id(kShowObjHandlesId), u"Show shape handles", 10, 55, 112, 10},
              {KVItemKind::kCheckBox, id(kShowCtrlHandlesId), u"Show control handles", 10, 67, 112, 10},
              {KVItemKind::kCheckBox, id(kShowAlignBoxId), u"Show alignment box", 10, 79, 112, 10},
              {KVItemKind::kGroupBox, -1, u"Resize behavior", 4, 98, 122, 50},
              {KVItemKind::kRadioButton, id(kScaleWithGroupId), u"Scale with &group", 10, 109, 112, 10},
              {KVItemKind::kRadioButton, id(kRepositionOnlyId), u"&Reposition only", 10, 121, 112, 10},
              {KVItemKind::kRadioButton, id(kUseGroupSettingsId), u"Use group's settings", 10, 133, 112, 10},
          }};
}
