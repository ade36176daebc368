/*
 * Builds a check box for each entry of kSnapGlueBoxes, fills the boxes from the document's option
 * flags and writes the differing ones back on OK. The table drives the template, the filling, the
 * enabling and the writing, so an entry's id and bit are used alike in all four. A click on one of
 * the two master boxes only changes which others are enabled.
 */
#include "documents/gridsnap/snap_glue_dialog.h"

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "model/document/document.h"

namespace {

constexpr int32_t kSnapBit = 0x1;
constexpr int32_t kSmartGuidesBit = 0x100;
constexpr int32_t kGlueBit = 0x100000;

KVDialogTemplate SnapGlueTemplate() {
  using K = KVItemKind;
  KVDialogTemplate dialog{.id = kSnapGlueDialogId, .caption = u"Snap & Glue", .cx = 140, .cy = 142, .items = {}};
  // Separate counters keep hidden boxes from leaving gaps in the visible column.
  int shownRow = 0;
  int hiddenRow = 0;
  for (const KVSnapGlueBox& box : kSnapGlueBoxes) {
    // These two are placed by hand below, outside the rows.
    if (box.bit == kSnapBit || box.bit == kGlueBit) continue;
    // The smart-guide boxes are never shown (the dialog ends before their column); they keep
    // their bits.
    const int x = box.shown ? 20 : 148;
    // Rows are 11 apart: "Ruler subdivisions" is at 22 and "Connection points", the seventh, at
    // 88, which leaves room for the glue box at 104.
    const int y = 22 + 11 * (box.shown ? shownRow++ : hiddenRow++);
    dialog.items.push_back({K::kCheckBox, box.id, box.text, x, y, 100, 10});
  }
  dialog.items.insert(dialog.items.begin(), {K::kCheckBox, kSnapCheck, u"Snap to:", 10, 8, 100, 10});
  dialog.items.push_back({K::kGroupBox, 2592, u"Smart Guides", 140, 8, 108, 90});
  dialog.items.push_back({K::kCheckBox, kGlueToGuidesCheck, u"Glue to guides", 10, 104, 100, 10});
  dialog.items.push_back({K::kHelpButton, kIdHelpButton, u"", 10, 122, 14, 14});
  dialog.items.push_back({K::kDefPushButton, kIdOk, u"OK", 28, 122, 50, 14});
  dialog.items.push_back({K::kPushButton, kIdCancel, u"Cancel", 82, 122, 50, 14});
  return dialog;
}

}  // namespace

CKVDlgSnapAndGlue::CKVDlgSnapAndGlue(CKVDocument* document, QWidget* parent)
    : CKVDialog(SnapGlueTemplate(), parent), m_document(document) {}

bool CKVDlgSnapAndGlue::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // A null document shows all boxes unchecked.
  const int32_t flags = m_document != nullptr ? m_document->GetOptionFlags() : 0;
  for (const KVSnapGlueBox& box : kSnapGlueBoxes) {
    CKVControl check(this, box.id);
    check.SetCheck((flags & box.bit) != 0 ? 1 : 0);
    if (!box.shown) check.Hide();
  }
  // The group box is not in the table, so the loop does not hide it.
  CKVControl(this, 2592).Hide();
  UpdateEnabling();
  return true;
}

void CKVDlgSnapAndGlue::UpdateEnabling() {
  const bool snap = CKVControl(this, kSnapCheck).GetCheck() != 0;
  const bool smart = CKVControl(this, kSmartGuidesCheck).GetCheck() != 0;
  for (const KVSnapGlueBox& box : kSnapGlueBoxes) {
    if (box.bit == kSnapBit || box.bit == kGlueBit) continue;
    // Relies on the order of the bits: those up to 0x100 need snap alone, those from 0x200 need
    // smart guides too.
    const bool enabled = box.bit <= kSmartGuidesBit ? snap : snap && smart;
    CKVControl check(this, box.id);
    enabled ? check.Enable() : check.Disable();
  }
}

void CKVDlgSnapAndGlue::OnCommand(int32_t id) {
  if (id == kSnapCheck || id == kSmartGuidesCheck) {
    UpdateEnabling();
    return;
  }
  CKVDialog::OnCommand(id);
}

void CKVDlgSnapAndGlue::ApplyOptions() {
  if (m_document == nullptr) return;
  m_document->BeginUserAction(true);
  for (const KVSnapGlueBox& box : kSnapGlueBoxes) {
    // Disabled boxes are read as well, so a target keeps its own bit while snap is off.
    const bool checked = CKVControl(this, box.id).GetCheck() != 0;
    if (checked != ((m_document->GetOptionFlags() & box.bit) != 0)) m_document->SetOptionFlag(box.bit, checked, true);
  }
  m_document->EndUserAction(true);
}

void CKVDlgSnapAndGlue::OnOK() {
  ApplyOptions();
  EndDialog(kIdOk);
}
