// File > Open From FTP Server and Save to FTP Server as a user runs them: the FTP dialog, the save
// dialog of a download, the transfer over TLS checked against the CA file the settings name, the
// downloaded drawing opened through the program's opener, and the dialog offered again after a
// failure with what the user had typed.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <map>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/ftp/ftp_client_dialog.h"
#include "dialogs/ftp/ftp_local_file_dialog.h"
#include "documents/files/document_opener.h"
#include "documents/remote/ftp_session.h"
#include "documents_test_support.h"
#include "formats/ftp/ftp_settings.h"
#include "tests/formats/ftp/ftp_server_fixture.h"

namespace {

// Runs the FTP open and save commands against a local test server and checks the dialogs, the
// files on both sides and the messages told. Each test first queues answers on the runner, one per
// dialog in the order they will appear, and only then calls OpenFromFtpServer or
// SaveDocumentToFtpServer. Those calls return before the transfer's effects can be relied on, so
// the tests wait for a message, a document or a file. One in-memory keeper and one message box
// object serve the whole fixture, while the last test needs no server and checks the retry entries
// directly.
class FtpSessionKeeper : public FtpPasswordKeeper {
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

// Answers the transfer's yes/no questions with `questionAnswer` (the worker asks through the host).
class FtpSessionBoxes : public DocumentsMessageBoxes {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
    DocumentsMessageBoxes::ShowAppMessage(text, flags, title);
    // The mask strips the other flag bits, so a yes/no question is recognised whatever else is set
    // with it. The base call's own answer is dropped.
    return (flags & kvplatform::kMessageButtonMask) == kvplatform::kMessageYesNo ? questionAnswer : kvplatform::kAnswerOk;
  }
  int questionAnswer = kvplatform::kAnswerNo;
};

QString FtpSessionEditText(const QWidget& dialog, int32_t id) {
  // A missing item and an item of another class both end as null here, so the caller's comparison
  // fails with a readable text instead of a crash.
  auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
  return edit != nullptr ? edit->text() : QString("<no edit>");
}

// The ASSERT macros return from this helper only, so the caller goes on after a failure. Only
// buttons with the accept role are clicked, which leaves Cancel alone.
void FtpSessionPressSave(const CKVFileDialogWindow& dialog, const std::string& path) {
  dialog.GetFileNameBox()->setText(QString::fromStdString(path));
  auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    // A disabled button swallows the click, so the test gives it up to five seconds to become
    // enabled after the path was set.
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
    QTest::mouseClick(button, Qt::LeftButton);
  }
}

class FtpSessionTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    // The skip returns from here, so nothing below is set up. TearDown still runs, and resetting
    // the empty opener there does nothing.
    if (!server.running()) GTEST_SKIP() << "pyftpdlib or openssl is missing";
    SetMessageBoxFactory(&ftpBoxes);
    kvplatform::SetUiHost(&ftpBoxes);
    StartApplication();
    opener = std::make_unique<CKalvenDocOpener>(manager, *app);
    kvplatform::CurrentUserSettings().SetValue(kFtpSettingsKey, kFtpCaFileValue,
                                               kvplatform::SettingValue::String(server.certificate().u16string()));
  }
  void TearDown() override {
    // The opener was built on the manager and the application, so it goes before the base class
    // takes its part down.
    opener.reset();
    DocumentsTest::TearDown();
  }
  // Fills the FTP dialog the way a user types it and presses its OK.
  void QueueFtpDialog(const std::string& path) {
    // The answer runs after this method has returned, so it holds its own copy of the path rather
    // than a reference.
    runner.Queue([this, path](CKVDialogWindow& shown) {
      TypeIntoItem(shown, kFtpServerEdit, QString("ftp://127.0.0.1:%1").arg(server.login().server.port));
      TypeIntoItem(shown, kFtpLoginEdit, kFtpTestUser);
      // Typed keys stop at ASCII in Qt's test library; the password has an umlaut.
      qobject_cast<QLineEdit*>(FindDialogItem(&shown, kFtpPasswordEdit))->setText(QString::fromUtf8(kFtpTestPassword));
      TypeIntoItem(shown, kFtpPathEdit, QString::fromStdString(path));
      ClickItem(shown, kIdOk);
    });
  }
  void QueueSaveDialog(const std::filesystem::path& local) {
    runner.Queue([local](CKVDialogWindow& shown) {
      // The cast to a reference throws if another dialog turns up at this place in the queue.
      FtpSessionPressSave(dynamic_cast<CFtpLocalFileDialog&>(shown), local.string());
    });
  }
  // Waiting this way keeps the event loop turning, which a plain sleep would not. It gives up
  // after ten seconds and returns false.
  bool WaitForTold(const std::string& part) {
    return QTest::qWaitFor([&] { return ftpBoxes.Told(part); }, 10000);
  }

  FtpTestServer server{{true}};
  FtpSessionBoxes ftpBoxes;
  // Shared by the open and the save of one test, so the save can look up what the open stored.
  FtpSessionKeeper keeper;
  std::unique_ptr<CKalvenDocOpener> opener;
};

TEST_F(FtpSessionTest, OpenFromTheServerOpensTheDrawingAndSavingSendsItBack) {
  const std::filesystem::path original = Folder() / "original.kvd";
  WriteDrawingFile(original, 0x1);
  ftpTestWriteFile(server.root() / "plans" / "net plan.kvd", ftpTestReadFile(original));

  const std::filesystem::path local = Folder() / "downloads" / "net plan.kvd";
  std::filesystem::create_directories(local.parent_path());
  QueueFtpDialog("plans/net plan.kvd");
  QueueSaveDialog(local);
  ASSERT_TRUE(OpenFromFtpServer(*opener, keeper));
  CKalvenDoc* opened = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // With one document open this is that document. While the list is empty the pointer stays
        // null and the wait goes on.
        for (CBaseDocument* document : manager.GetOpenDocuments()) opened = dynamic_cast<CKalvenDoc*>(document);
        return opened != nullptr;
      },
      10000))
      << "nothing opened; told: " << (ftpBoxes.texts.empty() ? "" : ftpBoxes.texts.back());
  EXPECT_EQ(opened->GetPathName(), local);
  EXPECT_EQ(opened->GetFtpOrigin().path, "plans/net plan.kvd");
  EXPECT_EQ(keeper.stored.size(), 1u) << "the password went to the keyring only";

  // Save to FTP Server starts from the folder the drawing came from: the user only presses Upload.
  // The file is there already, so the user is asked before it is replaced.
  ftpTestWriteFile(server.root() / "plans" / "net plan.kvd", "someone else's");
  // Dropped here so that a text reported below comes from the save and not from the download
  // before it.
  ftpBoxes.texts.clear();
  bool prefilled = false;
  bool offeredAgain = false;
  runner.Queue([&](CKVDialogWindow& shown) {
    // The path is offered as the folder alone: "plans/net plan.kvd" becomes "plans/", with the
    // slash kept and the file name gone.
    prefilled = FtpSessionEditText(shown, kFtpPathEdit) == "plans/" &&
                FtpSessionEditText(shown, kFtpLoginEdit) == kFtpTestUser &&
                FtpSessionEditText(shown, kFtpPasswordEdit) == QString::fromUtf8(kFtpTestPassword);
    ClickItem(shown, kIdOk);
  });
  // "No" to the question: nothing is replaced and the dialog comes back.
  runner.Queue([&](CKVDialogWindow& shown) {
    offeredAgain = true;
    ClickItem(shown, kIdCancel);
  });
  ASSERT_TRUE(SaveDocumentToFtpServer(*opened, keeper));
  EXPECT_TRUE(prefilled);
  ASSERT_TRUE(WaitForTold("exists on the remote server. Do you want to overwrite it?"))
      << (ftpBoxes.texts.empty() ? "nothing told" : ftpBoxes.texts.back());
  // The second answer sets the flag, so the file is read below only after the refused upload has
  // led back to the dialog.
  EXPECT_TRUE(QTest::qWaitFor([&] { return offeredAgain; }, 10000)) << "the dialog was offered again";
  EXPECT_EQ(ftpTestReadFile(server.root() / "plans" / "net plan.kvd"), "someone else's");

  ftpBoxes.questionAnswer = kvplatform::kAnswerYes;
  runner.Queue([&](CKVDialogWindow& shown) { ClickItem(shown, kIdOk); });
  ASSERT_TRUE(SaveDocumentToFtpServer(*opened, keeper));
  // Compares contents because the file already exists under that name: it holds "someone else's"
  // until the upload has replaced it.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return ftpTestReadFile(server.root() / "plans" / "net plan.kvd") == ftpTestReadFile(local); }, 10000));
}

TEST_F(FtpSessionTest, AFailedDownloadSaysWhyAndOffersTheDialogAgainFilledIn) {
  const std::filesystem::path local = Folder() / "missing.kvd";
  QueueFtpDialog("plans/missing.kvd");
  QueueSaveDialog(local);
  QString offeredPath, offeredServer;
  runner.Queue([&](CKVDialogWindow& shown) {
    offeredPath = FtpSessionEditText(shown, kFtpPathEdit);
    offeredServer = FtpSessionEditText(shown, kFtpServerEdit);
    ClickItem(shown, kIdCancel);
  });
  ASSERT_TRUE(OpenFromFtpServer(*opener, keeper));
  ASSERT_TRUE(WaitForTold("Some error occurred when attempting to download file \r\nplans/missing.kvd."));
  // An edit that was not found would also end this wait, with "<no edit>", and the exact
  // comparison after it would then fail.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !offeredPath.isEmpty(); }, 10000));
  EXPECT_EQ(offeredPath, "plans/missing.kvd");
  EXPECT_EQ(offeredServer, QString("ftp://127.0.0.1:%1").arg(server.login().server.port));
  EXPECT_TRUE(manager.GetOpenDocuments().empty());
  // A failed download must not leave an empty or partial file under the name the user chose.
  EXPECT_FALSE(std::filesystem::exists(local));
}

TEST(FtpSessionRetry, TheDialogComesBackWithTheFoldersTheTransfersShared) {
  // A download gets back its full remote path and the local folder. An upload gets the folder its
  // items share: "site/web/" for two files in it, but nothing for "site/" against "other/", nor
  // for a file with no folder.
  struct Case {
    bool download;
    std::vector<FtpTransferItem> items;
    std::string path;
    std::string downloadFolder;
  } cases[] = {
      {true, {{"site/a.kvd", "/home/u/a.kvd"}}, "site/a.kvd", "/home/u/"},
      {false, {{"site/web/a.htm", "/tmp/a.htm"}, {"site/web/a.png", "/tmp/a.png"}}, "site/web/", ""},
      {false, {{"site/a.htm", "/tmp/a.htm"}, {"other/a.png", "/tmp/a.png"}}, "", ""},
      {false, {{"a.kvd", "/tmp/a.kvd"}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.front().remote);
    FtpClientEntries entries;
    entries.download = c.download;
    entries.server = "ftp://files.example.net:2121";
    entries.local = c.download ? "/home/u/a.kvd" : "/tmp/a.htm\n/tmp/a.png";
    // The first upload's shared folder "site/web/" already includes this part. Were it offered
    // again as well, the next try would add "web" twice.
    entries.remoteSubFolder = "web";
    const FtpClientEntries retry = FtpEntriesToRetry(entries, {{"files.example.net", 2121}, c.download, c.items});
    EXPECT_EQ(retry.path, c.path);
    EXPECT_EQ(retry.downloadFolder, c.downloadFolder);
    EXPECT_EQ(retry.server, entries.server);
    EXPECT_EQ(retry.remoteSubFolder, "") << "the path holds it now";
    // An upload keeps its list of local files, one per line, while a download starts with none
    // because the folder is returned separately.
    EXPECT_EQ(retry.local, c.download ? "" : entries.local);
  }
}

}  // namespace
