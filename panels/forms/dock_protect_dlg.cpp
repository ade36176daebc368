/*
 * Supplies what sets the Protection panel apart from other button panels: the id range handed to
 * CButtonPanelForm and the layout of the boxes. The base form gets both and this class overrides
 * nothing else, so a new lock box starts here with its row in the template.
 */
#include "panels/forms/dock_protect_dlg.h"

#include "shell/panelvalues/panel_ids.h"

KV_REGISTER_PANEL_FORM(kProtectionPanelId, CDockProtectDlg);

CDockProtectDlg::CDockProtectDlg(uint32_t id, QWidget* owner)
    : CButtonPanelForm(id, owner, kProtectionFirstId, kProtectionLastId) {}

// The boxes stand 12 units apart, from 13 down to 109. The frame ends at 2 + 126 = 128, so one
// more box at 121 would end at 131 and cross it; the frame and the form's height have to grow with
// the list.
KVDialogTemplate CDockProtectDlg::PanelTemplate() const {
  auto id = [](uint32_t control) { return static_cast<int32_t>(control); };
  // Top to bottom as the panel shows them, which is not the order of their ids.
  return {.id = static_cast<int32_t>(kProtectionPanelId),
          .caption = u"Protection",
          .cx = 130,
          .cy = 132,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Protection", 4, 2, 122, 126},
              {KVItemKind::kCheckBox, id(kLockWidthId), u"Width", 10, 13, 112, 10},
              {KVItemKind::kCheckBox, id(kLockHeightId), u"Height", 10, 25, 112, 10},
              {KVItemKind::kCheckBox, id(kLockAspectId), u"Aspect ratio", 10, 37, 112, 10},
              {KVItemKind::kCheckBox, id(kLockBeginId), u"Begin point", 10, 49, 112, 10},
              {KVItemKind::kCheckBox, id(kLockEndId), u"End point", 10, 61, 112, 10},
              {KVItemKind::kCheckBox, id(kLockMoveXId), u"X position", 10, 73, 112, 10},
              {KVItemKind::kCheckBox, id(kLockMoveYId), u"Y position", 10, 85, 112, 10},
              {KVItemKind::kCheckBox, id(kLockRotateId), u"Rotation", 10, 97, 112, 10},
              {KVItemKind::kCheckBox, id(kLockDeleteId), u"From deletion", 10, 109, 112, 10},
          }};
}
