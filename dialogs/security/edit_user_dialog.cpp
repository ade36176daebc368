#include "dialogs/security/edit_user_dialog.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/security/login_text_limit.h"
#include "platform/ui_host.h"

namespace {

KVDialogTemplate EditUserTemplate() {
  return {.id = kEditUserDialogId,
          .caption = u"Edit User",
          .cx = 196,
          .cy = 88,
          .items = {
              {KVItemKind::kStatic, -1, u"User:", 7, 9, 60, 8},
              {KVItemKind::kEdit, kEditUserNameEdit, u"", 70, 7, 119, 12},
              {KVItemKind::kStatic, -1, u"Password:", 7, 27, 60, 8},
              {KVItemKind::kPasswordEdit, kEditUserPasswordEdit, u"", 70, 25, 119, 12},
              {KVItemKind::kStatic, kEditUserConfirmLabel, u"Confirm password:", 7, 45, 60, 8},
              {KVItemKind::kPasswordEdit, kEditUserConfirmEdit, u"", 70, 43, 119, 12},
              {KVItemKind::kDefPushButton, kEditUserOkButton, u"OK", 85, 67, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 139, 67, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 67, 14, 14},
          }};
}

}  // namespace

CKVSAEditUsrDlg::CKVSAEditUsrDlg(QWidget* parent) : CKVDialog(EditUserTemplate(), parent) {}

bool CKVSAEditUsrDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  CKVEditControl(this, kEditUserNameEdit).SetText(m_userName);
  CKVEditControl(this, kEditUserPasswordEdit).SetText(m_password);
  CKVEditControl(this, kEditUserConfirmEdit).SetText(std::u16string());
  // No length limit on the edits: a limit would cut pasted text unseen; OK refuses what is too long.
  if (auto* name = qobject_cast<QLineEdit*>(GetDlgItem(kEditUserNameEdit))) {
    QObject::connect(name, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
  }
  UpdateOkButton();
  return true;
}

void CKVSAEditUsrDlg::UpdateOkButton() {
  std::u16string name;
  CKVEditControl(this, kEditUserNameEdit).GetText(name);
  CKVButtonControl ok(this, kEditUserOkButton);
  if (name.empty()) {
    ok.Disable();
  } else {
    ok.Enable();
  }
}

void CKVSAEditUsrDlg::OnCommand(int32_t id) {
  if (id == kEditUserOkButton) OnOK();
}

void CKVSAEditUsrDlg::OnOK() {
  std::u16string name;
  std::u16string password;
  std::u16string confirmed;
  CKVEditControl(this, kEditUserNameEdit).GetText(name);
  CKVEditControl(this, kEditUserPasswordEdit).GetText(password);
  CKVEditControl confirm(this, kEditUserConfirmEdit);
  confirm.GetText(confirmed);
  // The button is disabled without a name, but Enter still reaches here.
  if (name.empty()) return;
  if (password != confirmed) {
    kvplatform::GetUiHost().ShowAppMessage(kPasswordsDifferMessage,
                                           kvplatform::kMessageOkOnly | kMessageIconInformation, std::u16string());
    confirm.SetText(std::u16string());
    CKVEditControl(this, kEditUserPasswordEdit).SetFocus();
    return;
  }
  if (!CheckLoginTextFits(name, GetDlgItem(kEditUserNameEdit)) ||
      !CheckLoginTextFits(password, GetDlgItem(kEditUserPasswordEdit))) {
    return;
  }
  m_userName = name;
  m_password = password;
  EndDialog(kIdOk);
}
