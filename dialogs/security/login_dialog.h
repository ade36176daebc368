// The Login dialog: asks for a user name and password before a protected document opens. The
// caller's validation decides; the dialog stays open until it accepts or the user cancels.
#pragma once

#include <functional>
#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <string>

#include "dialogs/base/dialog.h"

class CKVSAModule;

inline constexpr int32_t kLoginDialogId = 555;
inline constexpr int32_t kLoginUserEdit = 1011;
inline constexpr int32_t kLoginPasswordEdit = 1013;

inline constexpr char16_t kInvalidLoginMessage[] = u"Invalid password or user name!";

class CKVLoginDlg : public CKVDialog {
 public:
  // Gets the password and the user name; answers true to accept. It shows its own message when
  // it refuses.
  using Validation = std::function<bool(const std::u16string& password, const std::u16string& userName)>;

  explicit CKVLoginDlg(QWidget* parent = nullptr);

  void SetValidation(Validation validation) { m_validation = std::move(validation); }
  const std::u16string& GetUserName() const { return m_userName; }
  const std::u16string& GetPassword() const { return m_password; }
  void SetUserName(std::u16string userName) { m_userName = std::move(userName); }

  void DoDataExchange(KVDataExchange& exchange) override;
  void OnOK() override;

 private:
  std::u16string m_password;
  std::u16string m_userName;
  Validation m_validation;  // none: the first press of Login closes the dialog
};

// The validation a protected document installs: the pair is checked against its user list, and a
// refusal tells the user "Invalid password or user name!". The list must outlive the dialog.
CKVLoginDlg::Validation MakeSecurityLoginValidation(const CKVSAModule& security);
