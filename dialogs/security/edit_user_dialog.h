// The Edit User dialog: enters or changes one user of a document's user list, the password typed
// twice.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <string>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kEditUserDialogId = 553;
inline constexpr int32_t kEditUserNameEdit = 1011;
inline constexpr int32_t kEditUserPasswordEdit = 1013;
inline constexpr int32_t kEditUserConfirmEdit = 1014;
inline constexpr int32_t kEditUserConfirmLabel = 1002;
inline constexpr int32_t kEditUserOkButton = 1004;

inline constexpr char16_t kPasswordsDifferMessage[] = u"Typed and confirmed passwords are not the same!";

class CKVSAEditUsrDlg : public CKVDialog {
 public:
  explicit CKVSAEditUsrDlg(QWidget* parent = nullptr);

  void SetUserName(std::u16string userName) { m_userName = std::move(userName); }
  void SetPassword(std::u16string password) { m_password = std::move(password); }
  const std::u16string& GetUserName() const { return m_userName; }
  const std::u16string& GetPassword() const { return m_password; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  void UpdateOkButton();

  std::u16string m_password;
  std::u16string m_userName;
};
