#include "dialogs/security/login_dialog.h"

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/security/login_text_limit.h"
#include "platform/ui_host.h"
#include "storage/document_security.h"

namespace {

KVDialogTemplate LoginTemplate() {
  return {.id = kLoginDialogId,
          .caption = u"Login",
          .cx = 186,
          .cy = 70,
          .items = {
              {KVItemKind::kStatic, -1, u"User:", 7, 9, 40, 8},
              {KVItemKind::kEdit, kLoginUserEdit, u"", 50, 7, 129, 12},
              {KVItemKind::kStatic, -1, u"Password:", 7, 27, 40, 8},
              {KVItemKind::kPasswordEdit, kLoginPasswordEdit, u"", 50, 25, 129, 12},
              {KVItemKind::kDefPushButton, kIdOk, u"Login", 75, 49, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 129, 49, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 49, 14, 14},
          }};
}

}  // namespace

CKVLoginDlg::CKVLoginDlg(QWidget* parent) : CKVDialog(LoginTemplate(), parent) {}

void CKVLoginDlg::DoDataExchange(KVDataExchange& exchange) {
  exchange.Text(kLoginUserEdit, m_userName);
  exchange.Text(kLoginPasswordEdit, m_password);
}

void CKVLoginDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (!CheckLoginTextFits(m_userName, GetDlgItem(kLoginUserEdit)) ||
      !CheckLoginTextFits(m_password, GetDlgItem(kLoginPasswordEdit))) {
    return;
  }
  if (m_validation && !m_validation(std::u16string(m_password), std::u16string(m_userName))) return;
  EndDialog(kIdOk);
}

CKVLoginDlg::Validation MakeSecurityLoginValidation(const CKVSAModule& security) {
  return [&security](const std::u16string& password, const std::u16string& userName) {
    if (security.CheckLogin(userName, password) == kSecurityOk) return true;
    kvplatform::GetUiHost().ShowAppMessage(kInvalidLoginMessage,
                                           kvplatform::kMessageOkOnly | kMessageIconExclamation, std::u16string());
    return false;
  };
}
