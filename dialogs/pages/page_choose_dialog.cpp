#include "dialogs/pages/page_choose_dialog.h"

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

KVDialogTemplate PageChooseTemplate(int32_t captionId) {
  return {.id = kPageChooseDialogId,
          .caption = GetAppString(captionId),
          .cx = 200,
          .cy = 48,
          .items = {
              {KVItemKind::kStatic, -1, u"Page name:", 7, 9, 50, 8},
              {KVItemKind::kDropList, kPageChooseList, u"", 60, 7, 133, 80},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 89, 27, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 143, 27, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 27, 14, 14},
          }};
}

}  // namespace

CDlgPageOther::CDlgPageOther(CKVDocument* document, int32_t captionId, QWidget* parent)
    : CKVDialog(PageChooseTemplate(captionId), parent), m_document(document) {}

bool CDlgPageOther::OnInitDialog() {
  CKVDialog::OnInitDialog();
  CKVComboBoxControl list(this, kPageChooseList);
  list.ResetContent();
  for (int32_t i = 0; m_document != nullptr && i < m_document->GetPageCount(); ++i) {
    list.AddString(m_document->GetPageAt(i)->GetName());
  }
  list.SetCurSel(m_selectedIndex);
  list.SetFocus();
  return false;
}

void CDlgPageOther::OnOK() {
  m_selectedIndex = CKVComboBoxControl(this, kPageChooseList).GetCurSel();
  EndDialog(kIdOk);
}
