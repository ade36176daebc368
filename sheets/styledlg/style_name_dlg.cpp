#include "sheets/styledlg/style_name_dlg.h"

#include <QLineEdit>

#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "shell/message_box.h"

namespace {

constexpr int32_t kStyleNameEnterText = 425;

KVDialogTemplate StyleNameTemplate() {
  return {.id = kStyleNameDialogId,
          .caption = u"Style Name",
          .cx = 186,
          .cy = 62,
          .items = {
              {KVItemKind::kStatic, -1, u"Enter Style Name:", 7, 7, 172, 8},
              {KVItemKind::kEdit, kStyleNameEdit, u"", 7, 18, 172, 12},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 75, 41, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 129, 41, 50, 14},
          }};
}

}  // namespace

CKVStyleNameDlg::CKVStyleNameDlg(QWidget* parent) : CKVDialog(StyleNameTemplate(), parent) {}

bool CKVStyleNameDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kStyleNameEdit))) {
    edit->setMaxLength(kStyleNameMaxLength);
    edit->setText(QString::fromStdU16String(m_name));
    edit->selectAll();
    edit->setFocus();
  }
  return true;
}

void CKVStyleNameDlg::OnOK() {
  auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kStyleNameEdit));
  const std::u16string typed = edit != nullptr ? edit->text().toStdU16String() : std::u16string();
  if (typed.empty()) {
    KVMessageBox(GetAppString(kStyleNameEnterText), kvplatform::kMessageOkOnly);
    if (edit != nullptr) edit->setFocus();
    return;
  }
  m_name = typed;
  EndDialog(kIdOk);
}
