// The FTP client dialog: Connect waits for what it needs, OK hands over the transfers it accepted,
// bookmarks fill the entries and are stored without their passwords.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <map>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_client_dialog.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

class FtpRecordingKeeper : public FtpPasswordKeeper {
 public:
  FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) override {
    stored[entry.server + " " + entry.user] = password;
    return FtpKeyringAnswer::Done;
  }
  std::optional<std::string> Lookup(const FtpKeyringEntry& entry) override {
    const auto found = stored.find(entry.server + " " + entry.user);
    if (found == stored.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::string> stored;
};

class FtpClientDialogTest : public ::testing::Test {
 protected:
  FtpClientDialogTest() : previous(kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>())) {}
  ~FtpClientDialogTest() override { kvplatform::SetCurrentUserSettings(std::move(previous)); }
  DialogTestScope scope;
  std::unique_ptr<kvplatform::SettingsStore> previous;
  FtpRecordingKeeper keeper;
};

bool FtpItemEnabled(const QWidget& dialog, int32_t id) { return ItemOf(dialog, id)->isEnabled(); }

TEST_F(FtpClientDialogTest, ConnectWaitsForServerAndForThePathOfADownload) {
  for (bool download : {true, false}) {
    SCOPED_TRACE(download);
    FtpClientEntries entries;
    entries.download = download;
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
  FtpClientEntries entries;
  entries.downloadFolder = "/home/a";
  std::vector<FtpBookmark> bookmarks;
  CFtpClientDlg dialog(entries, bookmarks, keeper);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    TypeInto(shown, kFtpServerEdit, "ftp://files.example.net:2121");
    TypeInto(shown, kFtpLoginEdit, "anna");
    TypeInto(shown, kFtpPasswordEdit, "secret");
    TypeInto(shown, kFtpPathEdit, "plans/");
    Click(shown, kIdOk);
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(scope.messageHost.messages[0].text, u"A file name is not understanded.");
    TypeInto(shown, kFtpPathEdit, "plans/net plan.kvd");
    Click(shown, kFtpUnencryptedCheck);
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.Plan().server.host, "files.example.net");
  EXPECT_EQ(dialog.Plan().server.port, 2121);
  ASSERT_EQ(dialog.Plan().items.size(), 1u);
  EXPECT_EQ(dialog.Plan().items[0].remote, "plans/net plan.kvd");
  EXPECT_EQ(dialog.Plan().items[0].local, "/home/a/net plan.kvd");
  EXPECT_EQ(entries.login, "anna");
  EXPECT_EQ(entries.password, "secret");
  EXPECT_TRUE(entries.allowUnencrypted);
  EXPECT_EQ(keeper.stored, (std::map<std::string, std::string>{{"files.example.net:2121 anna", "secret"}}));
}

TEST_F(FtpClientDialogTest, BookmarksFillTheEntriesAndAreStoredWithoutPasswords) {
  FtpClientEntries entries;
  entries.password = "typed";
  keeper.stored["site.example.net:21 bo"] = "from keyring";
  std::vector<FtpBookmark> bookmarks = {{"site", "site.example.net", "bo", "www/", true},
                                        {"site", "other.example.net", "cy", "x.kvd", false}};
  CFtpClientDlg dialog(entries, bookmarks, keeper);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    auto* list = qobject_cast<QComboBox*>(ItemOf(shown, kFtpBookmarksList));
    ASSERT_EQ(list->count(), 2);
    Q_EMIT list->activated(1);
    EXPECT_EQ(EditText(shown, kFtpServerEdit), "other.example.net");
    EXPECT_EQ(EditText(shown, kFtpLoginEdit), "cy");
    EXPECT_EQ(EditText(shown, kFtpPathEdit), "x.kvd");
    EXPECT_EQ(EditText(shown, kFtpPasswordEdit), "typed");
    Q_EMIT list->activated(0);
    EXPECT_EQ(EditText(shown, kFtpPasswordEdit), "from keyring");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(ItemOf(shown, kFtpUnencryptedCheck))->isChecked());
    // A third bookmark of the same name joins the list rather than replacing one.
    TypeInto(shown, kFtpPathEdit, "www/new/");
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
  EXPECT_EQ(LoadFtpBookmarks(kvplatform::CurrentUserSettings()), expected);
}

}  // namespace
