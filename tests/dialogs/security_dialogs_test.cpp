// The Login and Edit User dialogs: the login checks the pair against the document's user list and
// stays open until it is right; neither dialog cuts a name or password that does not fit its
// 31 characters, both refuse it with a message.
#include <QAbstractButton>
#include <QLineEdit>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/security/edit_user_dialog.h"
#include "dialogs/security/login_dialog.h"
#include "dialogs/security/login_text_limit.h"
#include "storage/archive_context.h"
#include "storage/document_security.h"

namespace {

// Types names and passwords into the Login and Edit User dialogs, presses OK and checks whether
// the dialog closes, which message appears and what the dialog gives back. Login tests build a
// user list on an empty document and hand the dialog a validation made from it. Each callback is
// queued before DoModal and may press OK several times, because a refused press leaves the dialog
// open. If the callback ends with the dialog still open, DoModal gives the Cancel result, and
// several tests count on that.
class LoginTestDocument : public CKVArchiveContext {};

// The pair sits on both sides of the limit: 31 characters still fit, 32 are the first that do not.
const QString kName31 = QString(31, QLatin1Char('u'));
const QString kName32 = QString(32, QLatin1Char('u'));

// Each test gets its own scope. Tests that loop over cases share one, so they clear the messages
// themselves.
class SecurityDialogsTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
};

// Three presses: alice with a wrong password, bob with alice's password, then alice with her own.
// The first two are refused with one message each.
TEST_F(SecurityDialogsTest, LoginRefusesAWrongPasswordAndOpensWithTheRightOne) {
  LoginTestDocument document;
  CKVSAModule security(&document);
  ASSERT_EQ(security.AddUser(u"alice", u"secret"), kSecurityOk);

  CKVLoginDlg dialog;
  dialog.SetValidation(MakeSecurityLoginValidation(security));
  scope.runner.Queue([](CKVDialogWindow& shown) {
    TypeInto(shown, kLoginUserEdit, QStringLiteral("alice"));
    TypeInto(shown, kLoginPasswordEdit, QStringLiteral("wrong"));
    Click(shown, kIdOk);
    // Stops the callback here if the dialog has closed, since the steps after it need an open one.
    ASSERT_FALSE(shown.IsEnded());
    // The typed values stay for the user to correct.
    EXPECT_EQ(EditText(shown, kLoginUserEdit), QStringLiteral("alice"));
    // The password exists in the list but belongs to another user, so this shows that name and
    // password are checked as a pair.
    TypeInto(shown, kLoginUserEdit, QStringLiteral("bob"));
    TypeInto(shown, kLoginPasswordEdit, QStringLiteral("secret"));
    Click(shown, kIdOk);
    ASSERT_FALSE(shown.IsEnded());
    // The password is not typed again: the refused press must have left "secret" in its edit.
    TypeInto(shown, kLoginUserEdit, QStringLiteral("alice"));
    Click(shown, kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetUserName(), u"alice");
  ASSERT_EQ(scope.messageHost.messages.size(), 2u);
  for (const ShownMessage& message : scope.messageHost.messages) {
    EXPECT_EQ(message.text, kInvalidLoginMessage);
    // The mask keeps the icon bits of the flags and drops the button bits, so the check does not
    // depend on which buttons the message has.
    EXPECT_EQ(message.flags & 0xF0, kMessageIconExclamation);
  }
}

// With no validation set, OK accepts whatever is there, here a preset name and an empty password.
TEST_F(SecurityDialogsTest, LoginWithoutValidationClosesOnTheFirstPress) {
  CKVLoginDlg dialog;
  dialog.SetUserName(u"carol");
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_EQ(EditText(shown, kLoginUserEdit), QStringLiteral("carol"));
    Click(shown, kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

// Shared by the tests of both dialogs; the first field labels the case in a failure.
struct TooLongLoginCase {
  const char* what;
  QString userName;
  QString password;
};

// The name of 31 is a real user, so in the second case nothing but the length of the password can
// cause the refusal.
TEST_F(SecurityDialogsTest, LoginRefusesTextLongerThanItsFieldWithoutCuttingIt) {
  LoginTestDocument document;
  CKVSAModule security(&document);
  ASSERT_EQ(security.AddUser(kName31.toStdU16String(), u"secret"), kSecurityOk);
  const TooLongLoginCase cases[] = {
      {"user name of 32", kName32, QStringLiteral("secret")},
      {"password of 32", kName31, QString(32, QLatin1Char('p'))},
      {"long pasted user name", QString(300, QLatin1Char('u')), QStringLiteral("secret")},
  };
  for (const TooLongLoginCase& tooLong : cases) {
    SCOPED_TRACE(tooLong.what);
    scope.messageHost.messages.clear();
    CKVLoginDlg dialog;
    int validations = 0;
    // Counts the calls and passes them on to the real check. The password comes first and the user
    // name second; both are strings, so a swap would compile.
    dialog.SetValidation([&](const std::u16string& password, const std::u16string& userName) {
      ++validations;
      return MakeSecurityLoginValidation(security)(password, userName);
    });
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kLoginUserEdit, tooLong.userName);
      TypeInto(shown, kLoginPasswordEdit, tooLong.password);
      Click(shown, kIdOk);
      EXPECT_FALSE(shown.IsEnded());
      // Nothing typed was cut away.
      EXPECT_EQ(EditText(shown, kLoginUserEdit), tooLong.userName);
      EXPECT_EQ(EditText(shown, kLoginPasswordEdit), tooLong.password);
    });
    // The callback ends after the refused press, so the dialog never reaches OK.
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(validations, 0) << "a text that does not fit is never checked against the list";
    // One press gives one message: the length message is not followed by the one for an invalid
    // login.
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(scope.messageHost.messages[0].text, kLoginTextTooLong);
  }
}

// Both fields hold exactly 31 characters, which shows that the limit includes 31 and that the
// whole text reaches the check.
TEST_F(SecurityDialogsTest, LoginAcceptsTextsThatFillTheirFieldExactly) {
  LoginTestDocument document;
  CKVSAModule security(&document);
  const QString password31(31, QLatin1Char('p'));
  ASSERT_EQ(security.AddUser(kName31.toStdU16String(), password31.toStdU16String()), kSecurityOk);
  CKVLoginDlg dialog;
  dialog.SetValidation(MakeSecurityLoginValidation(security));
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    TypeInto(shown, kLoginUserEdit, kName31);
    TypeInto(shown, kLoginPasswordEdit, password31);
    Click(shown, kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

// The button has to follow each change of the name: disabled when empty, enabled with "dave",
// disabled again once the name is cleared.
TEST_F(SecurityDialogsTest, EditUserCannotBeConfirmedWithoutAName) {
  CKVSAEditUsrDlg dialog;
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto* ok = qobject_cast<QAbstractButton*>(ItemOf(shown, kEditUserOkButton));
    EXPECT_FALSE(ok->isEnabled());
    TypeInto(shown, kEditUserNameEdit, QStringLiteral("dave"));
    EXPECT_TRUE(ok->isEnabled());
    TypeInto(shown, kEditUserNameEdit, QString());
    EXPECT_FALSE(ok->isEnabled());
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

// The first press compares the placeholder with an empty confirmation, the second "new" with
// "other"; both are refused. The third finds "new" twice and closes the dialog.
TEST_F(SecurityDialogsTest, EditUserAsksAgainWhenTheConfirmationDiffers) {
  CKVSAEditUsrDlg dialog;
  dialog.SetUserName(u"erin");
  dialog.SetPassword(u"********");  // the caller's placeholder for a stored password
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_EQ(EditText(shown, kEditUserPasswordEdit), QStringLiteral("********"));
    // The confirmation is not filled in along with the password, so pressing OK without typing
    // counts as a difference.
    EXPECT_EQ(EditText(shown, kEditUserConfirmEdit), QString());
    Click(shown, kEditUserOkButton);
    ASSERT_FALSE(shown.IsEnded());
    TypeInto(shown, kEditUserPasswordEdit, QStringLiteral("new"));
    TypeInto(shown, kEditUserConfirmEdit, QStringLiteral("other"));
    Click(shown, kEditUserOkButton);
    ASSERT_FALSE(shown.IsEnded());
    // A refusal empties the confirmation but keeps the password, so typing "new" once more is
    // enough to match.
    EXPECT_EQ(EditText(shown, kEditUserConfirmEdit), QString());
    TypeInto(shown, kEditUserConfirmEdit, QStringLiteral("new"));
    Click(shown, kEditUserOkButton);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetUserName(), u"erin");
  EXPECT_EQ(dialog.GetPassword(), u"new");
  ASSERT_EQ(scope.messageHost.messages.size(), 2u);
  EXPECT_EQ(scope.messageHost.messages[0].text, kPasswordsDifferMessage);
  EXPECT_EQ(scope.messageHost.messages[0].flags & 0xF0, kMessageIconInformation);
}

// Password and confirmation are typed alike, so the refusal comes from the length and not from a
// difference between them.
TEST_F(SecurityDialogsTest, EditUserRefusesTextLongerThanItsFieldWithoutCuttingIt) {
  const TooLongLoginCase cases[] = {
      {"user name of 32", kName32, QStringLiteral("pw")},
      {"password of 32", QStringLiteral("frank"), QString(32, QLatin1Char('p'))},
  };
  for (const TooLongLoginCase& tooLong : cases) {
    SCOPED_TRACE(tooLong.what);
    // Without this the count of one message would also include those of the case before.
    scope.messageHost.messages.clear();
    CKVSAEditUsrDlg dialog;
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kEditUserNameEdit, tooLong.userName);
      TypeInto(shown, kEditUserPasswordEdit, tooLong.password);
      TypeInto(shown, kEditUserConfirmEdit, tooLong.password);
      Click(shown, kEditUserOkButton);
      EXPECT_FALSE(shown.IsEnded());
      EXPECT_EQ(EditText(shown, kEditUserNameEdit), tooLong.userName);
      EXPECT_EQ(EditText(shown, kEditUserPasswordEdit), tooLong.password);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // Holds for the second case too, where "frank" would fit: a refused press passes on neither
    // field.
    EXPECT_TRUE(dialog.GetUserName().empty());
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(scope.messageHost.messages[0].text, kLoginTextTooLong);
  }
}

}  // namespace
