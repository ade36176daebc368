// The FTP client dialog: Connect waits for what it needs, OK hands over the transfers it accepted,
// bookmarks fill the entries and are stored without their passwords.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <map>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_bookmarks_dialog.h"
#include "dialogs/ftp/ftp_client_dialog.h"
#include "dialogs/ftp/ftp_local_file_dialog.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "tests/support/temp_folder.h"

namespace {

// Plays a user's session in the FTP client dialog with passwords and settings kept in memory.
// Callbacks type into the dialog; OK yields a transfer plan, fills the caller's entries and passes
// the password to the keeper, while bookmark changes go to the current user settings and are read
// back from there. A nested dialog is answered by a callback queued from inside the running one,
// before the click that opens it. Passwords are filed under server, a space and user, where the
// server part includes the port, as in "b.example.net:21 bo".
class FtpRecordingKeeper : public FtpPasswordKeeper {
 public:
  FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) override {
    stored[entry.server + " " + entry.user] = password;
    return FtpKeyringAnswer::Done;
  }
  std::optional<std::string> Lookup(const FtpKeyringEntry& entry) override {
    // Searching with find leaves the map as it is, whereas operator[] would add an empty password
    // for an unknown key and spoil the later comparison of the whole map.
    const auto found = stored.find(entry.server + " " + entry.user);
    if (found == stored.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::string> stored;
};

class FtpClientDialogTest : public ::testing::Test {
 protected:
  // Puts an empty settings store in place and holds on to the one it replaces, so bookmarks do not
  // carry over between tests or into the real settings. Members are built in declaration order, so
  // the swap happens once scope exists.
  FtpClientDialogTest() : previous(kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>())) {}
  // The earlier store goes back before the members are destroyed, since a destructor's body runs
  // first.
  ~FtpClientDialogTest() override { kvplatform::SetCurrentUserSettings(std::move(previous)); }
  DialogTestScope scope;
  std::unique_ptr<kvplatform::SettingsStore> previous;
  FtpRecordingKeeper keeper;
};

bool FtpItemEnabled(const QWidget& dialog, int32_t id) { return ItemOf(dialog, id)->isEnabled(); }

// Answers the save dialog of a download: remembers the name it proposed and in which folder,
// then saves under `path` (empty: Cancel).
void FtpAnswerLocalFile(KVAnsweringDialogRunner& runner, const std::string& path, std::string* proposed,
                        std::string* folder) {
  // The lambda copies the path and the two pointers because it runs after this function has
  // returned. The strings behind the pointers must live until the save dialog has been answered.
  runner.Queue([=](CKVDialogWindow& shown) {
    auto& chooser = dynamic_cast<CFtpLocalFileDialog&>(shown);
    ASSERT_NE(chooser.GetFileNameBox(), nullptr);
    if (proposed != nullptr) *proposed = chooser.GetFileNameBox()->text().toStdString();
    if (folder != nullptr) *folder = chooser.GetFileDialog()->directory().absolutePath().toStdString();
    auto* buttons = chooser.GetFileDialog()->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    if (path.empty()) {
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      return;
    }
    chooser.GetFileNameBox()->setText(QString::fromStdString(path));
    for (QAbstractButton* button : buttons->buttons()) {
      if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      // The accept button may still be disabled while the dialog takes in the new name. The wait
      // handles events for up to 5 seconds so that it can catch up.
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
    }
  });
}

TEST_F(FtpClientDialogTest, ConnectWaitsForServerAndForThePathOfADownload) {
  for (bool download : {true, false}) {
    SCOPED_TRACE(download);
    FtpClientEntries entries;
    entries.download = download;
    // The local file is given from the start, so an upload lacks only the server. A download also
    // needs the remote path, which is why typing the server enables Connect in just one of the two
    // rounds.
    entries.local = "/home/a/plan.kvd";
    std::vector<FtpBookmark> bookmarks;
    CFtpClientDlg dialog(entries, bookmarks, keeper);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      EXPECT_FALSE(FtpItemEnabled(shown, kIdOk));
      TypeInto(shown, kFtpServerEdit, "files.example.net");
      EXPECT_EQ(FtpItemEnabled(shown, kIdOk), !download);
      TypeInto(shown, kFtpPathEdit, "plans/plan.kvd");
      EXPECT_TRUE(FtpItemEnabled(shown, kIdOk));
      EXPECT_FALSE(qobject_cast<QCheckBox*>(ItemOf(shown, kFtpUnencryptedCheck))->isChecked());
      Click(shown, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
  }
}

TEST_F(FtpClientDialogTest, OkHandsOverTheTransfersAndKeepsTheDialogForABadName) {
  TempFolder folder;
  FtpClientEntries entries;
  entries.downloadFolder = folder.path().string();
  std::vector<FtpBookmark> bookmarks;
  CFtpClientDlg dialog(entries, bookmarks, keeper);
  const std::string chosen = (folder.path() / "net plan.kvd").string();
  std::string proposed, proposedIn;
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    // Scheme, host and port are typed as one text; the plan must come out with the bare host and
    // 2121 as a number.
    TypeInto(shown, kFtpServerEdit, "ftp://files.example.net:2121");
    TypeInto(shown, kFtpLoginEdit, "anna");
    TypeInto(shown, kFtpPasswordEdit, "secret");
    // A path ending in a slash names a folder and no file, so the first OK is refused with a
    // message and the dialog goes on.
    TypeInto(shown, kFtpPathEdit, "plans/");
    Click(shown, kIdOk);
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(scope.messageHost.messages[0].text, u"A file name is not understanded.");
    TypeInto(shown, kFtpPathEdit, "plans/net plan.kvd");
    Click(shown, kFtpUnencryptedCheck);
    // Cancel in the save dialog keeps this one open; a chosen file ends it.
    FtpAnswerLocalFile(scope.runner, "", nullptr, nullptr);
    // This click opens the save dialog and returns only once that is answered, so the answer has
    // to be queued beforehand. The same holds for the second OK below.
    Click(shown, kIdOk);
    EXPECT_TRUE(shown.isVisible());
    FtpAnswerLocalFile(scope.runner, chosen, &proposed, &proposedIn);
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.Plan().server.host, "files.example.net");
  EXPECT_EQ(dialog.Plan().server.port, 2121);
  ASSERT_EQ(dialog.Plan().items.size(), 1u);
  EXPECT_EQ(dialog.Plan().items[0].remote, "plans/net plan.kvd");
  EXPECT_EQ(dialog.Plan().items[0].local, chosen);
  // The proposed name is the last part of the remote path: "plans/net plan.kvd" gives "net
  // plan.kvd".
  EXPECT_EQ(proposed, "net plan.kvd");
  // Both sides are compared as paths, so a difference in separators does not count.
  EXPECT_EQ(std::filesystem::path(proposedIn), folder.path());
  EXPECT_EQ(entries.login, "anna");
  EXPECT_EQ(entries.password, "secret");
  EXPECT_TRUE(entries.allowUnencrypted);
  // Comparing the whole map shows that one password was stored and no other, under the server with
  // its typed port.
  EXPECT_EQ(keeper.stored, (std::map<std::string, std::string>{{"files.example.net:2121 anna", "secret"}}));
}

TEST_F(FtpClientDialogTest, BookmarksFillTheEntriesAndAreStoredWithoutPasswords) {
  FtpClientEntries entries;
  entries.password = "typed";
  keeper.stored["site.example.net:21 bo"] = "from keyring";
  // Both bookmarks carry the same name on purpose, so the dialog has to tell them apart by their
  // place in the list.
  std::vector<FtpBookmark> bookmarks = {{"site", "site.example.net", "bo", "www/", true},
                                        {"site", "other.example.net", "cy", "x.kvd", false}};
  CFtpClientDlg dialog(entries, bookmarks, keeper);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    auto* list = qobject_cast<QComboBox*>(ItemOf(shown, kFtpBookmarksList));
    ASSERT_EQ(list->count(), 2);
    // A combo box emits activated when the user picks a row and not when code sets the index, so
    // the test emits the signal itself.
    Q_EMIT list->activated(1);
    EXPECT_EQ(EditText(shown, kFtpServerEdit), "other.example.net");
    EXPECT_EQ(EditText(shown, kFtpLoginEdit), "cy");
    EXPECT_EQ(EditText(shown, kFtpPathEdit), "x.kvd");
    // The keeper holds nothing for this server and user, so the password already typed stays. Row
    // 0 has an entry there, and its password replaces the typed one.
    EXPECT_EQ(EditText(shown, kFtpPasswordEdit), "typed");
    Q_EMIT list->activated(0);
    EXPECT_EQ(EditText(shown, kFtpPasswordEdit), "from keyring");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(ItemOf(shown, kFtpUnencryptedCheck))->isChecked());
    // A third bookmark of the same name joins the list rather than replacing one.
    TypeInto(shown, kFtpPathEdit, "www/new/");
    // The name prompt opens inside the click on the add button, so its answer is queued from
    // within this callback.
    scope.runner.Queue([](CKVDialogWindow& ask) {
      EXPECT_FALSE(ItemOf(ask, kIdOk)->isEnabled());
      TypeInto(ask, kFtpBookmarkNameEdit, "site");
      EXPECT_TRUE(ItemOf(ask, kIdOk)->isEnabled());
      Click(ask, kIdOk);
    });
    Click(shown, kFtpAddBookmarkButton);
    EXPECT_EQ(list->count(), 3);
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  const std::vector<FtpBookmark> expected = {{"site", "site.example.net", "bo", "www/", true},
                                             {"site", "other.example.net", "cy", "x.kvd", false},
                                             {"site", "site.example.net", "bo", "www/new/", true}};
  // The dialog ended with Cancel, yet the new bookmark is stored: adding takes effect at once. It
  // combines the server, login and unencrypted choice filled in from row 0 with the path typed
  // afterwards.
  EXPECT_EQ(LoadFtpBookmarks(kvplatform::CurrentUserSettings()), expected);
}

TEST_F(FtpClientDialogTest, EditBookmarksChangesAndDeletesEntriesInTheList) {
  FtpClientEntries entries;
  keeper.stored["b.example.net:21 bo"] = "kept";
  std::vector<FtpBookmark> bookmarks = {{"one", "a.example.net", "al", "x/", false},
                                        {"two", "b.example.net", "bo", "y/", true}};
  CFtpClientDlg dialog(entries, bookmarks, keeper);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_TRUE(FtpItemEnabled(shown, kFtpEditBookmarksButton));
    scope.runner.Queue([&](CKVDialogWindow& edit) {
      // The same id names a list widget in this window and a combo box in the client dialog, so it
      // must be looked up in the window that is meant.
      auto* list = qobject_cast<QListWidget*>(ItemOf(edit, kFtpBookmarksList));
      ASSERT_EQ(list->count(), 2);
      EXPECT_EQ(EditText(edit, kFtpBookmarkNameEdit), "one");
      list->setCurrentRow(1);
      EXPECT_EQ(EditText(edit, kFtpServerEdit), "b.example.net");
      EXPECT_EQ(EditText(edit, kFtpPasswordEdit), "kept");
      EXPECT_TRUE(qobject_cast<QCheckBox*>(ItemOf(edit, kFtpUnencryptedCheck))->isChecked());
      TypeInto(edit, kFtpBookmarkNameEdit, "second");
      TypeInto(edit, kFtpPathEdit, "z/");
      TypeInto(edit, kFtpPasswordEdit, "changed");
      // OK acts as a save button here: it writes the fields to the selected row, and the dialog
      // stays open for more changes.
      Click(edit, kIdOk);
      EXPECT_TRUE(edit.isVisible()) << "Save keeps the dialog open";
      EXPECT_EQ(list->item(1)->text(), "second");
      // An empty name is not saved.
      TypeInto(edit, kFtpBookmarkNameEdit, "");
      Click(edit, kIdOk);
      EXPECT_EQ(list->item(1)->text(), "second");
      // The name field is still empty when the row changes. The row keeps "second", so moving away
      // does not store unsaved text.
      list->setCurrentRow(0);
      Click(edit, kFtpEditBookmarksDelete);
      ASSERT_EQ(list->count(), 1);
      // Once row 0 is deleted, the remaining bookmark becomes the selected one and fills the
      // fields.
      EXPECT_EQ(EditText(edit, kFtpBookmarkNameEdit), "second");
      Click(edit, kIdCancel);
    });
    Click(shown, kFtpEditBookmarksButton);
    // The client dialog's own list has taken over the deletion by the time the edit dialog
    // returns.
    EXPECT_EQ(qobject_cast<QComboBox*>(ItemOf(shown, kFtpBookmarksList))->count(), 1);
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(LoadFtpBookmarks(kvplatform::CurrentUserSettings()),
            (std::vector<FtpBookmark>{{"second", "b.example.net", "bo", "z/", true}}));
  // The new password lands under the same key because server and user were left unchanged. It is
  // kept in the keeper, as the bookmark has no field for it.
  EXPECT_EQ(keeper.stored["b.example.net:21 bo"], "changed");
}

TEST_F(FtpClientDialogTest, EditBookmarksIsGreyedWithoutBookmarks) {
  FtpClientEntries entries;
  std::vector<FtpBookmark> bookmarks;
  CFtpClientDlg dialog(entries, bookmarks, keeper);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_FALSE(FtpItemEnabled(shown, kFtpEditBookmarksButton));
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

}  // namespace
