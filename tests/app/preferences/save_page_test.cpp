// The Save page: it shows the record, each option changed reaches its own stored value on OK,
// the sorted format list stores the chosen format's number whatever its place, and the backup
// interval and the log file name follow their boxes.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "app/preferences/page_save.h"
#include "dialogs/base/file_dialog_window.h"
#include "tests/app/preferences/prefs_pages_fixture.h"

namespace {

using SavePageTest = PrefsPagesTest;

int PositionOf(const CKVPropertySheet& sheet, int32_t id, const char* text) {
  auto* list = qobject_cast<QComboBox*>(FindDialogItem(sheet.GetActivePage(), id));
  return list != nullptr ? list->findText(QString::fromUtf8(text)) : -1;
}

TEST_F(SavePageTest, ShowsTheRecordAndAnOkWithoutChangesKeepsIt) {
  CKVPreferences record;
  record.m_backupDelay = 7;
  record.m_defaultSaveFormat = 2;
  record.m_logFile = 0;
  record.m_logFileName = u"/var/tmp/kv.log";
  record.m_warnOnXmlOpen = 0;
  const CKVPreferences before = record;
  ASSERT_EQ(RunSheet(record, kPrefsSavePage, [](CAppPrefsDlg& sheet) {
              EXPECT_EQ(Text(sheet, kSaveBackupDelay), "7");
              EXPECT_TRUE(Enabled(sheet, kSaveBackupDelay));
              EXPECT_EQ(Text(sheet, kSaveDefaultFormat), "XML for Kalvenstrom");
              EXPECT_EQ(Text(sheet, kSaveLogFileName), "/var/tmp/kv.log");
              EXPECT_FALSE(Enabled(sheet, kSaveLogFileName));
              EXPECT_FALSE(Enabled(sheet, kSaveLogFileBrowse));
              EXPECT_TRUE(Checked(sheet, kSaveXmlSaveWarnings));
              EXPECT_FALSE(Checked(sheet, kSaveXmlOpenWarnings));
              ClickSheetButton(sheet, kIdOk);
            }),
            kIdOk);
  EXPECT_EQ(Changes(before, record), std::vector<std::string>{});
}

TEST_F(SavePageTest, EachOptionChangedReachesItsOwnStoredValue) {
  const auto click = [](int32_t id) { return [id](CAppPrefsDlg& sheet) { Click(sheet, id); }; };
  const auto choose = [](const char* format) {
    return [format](CAppPrefsDlg& sheet) { Choose(sheet, kSaveDefaultFormat, PositionOf(sheet, kSaveDefaultFormat, format)); };
  };
  const std::vector<PageChangeCase> cases = {
      {"backups", click(kSaveAutoBackup), {"AppPrefsSave/UseAutoBackup=0"}},
      {"workspace", click(kSaveWorkspace), {"AppPrefsSave/SaveWorkspaceWithDoc=0"}},
      {"save warnings", click(kSaveXmlSaveWarnings), {"AppPrefsSave/XMLSaveWarn=0"}},
      {"open warnings", click(kSaveXmlOpenWarnings), {"AppPrefsSave/XMLOpenWarn=0"}},
      {"log file", click(kSaveUseLogFile), {"AppPrefsSave/UseLogFile=0"}},
      {"interval typed", [](CAppPrefsDlg& s) { Type(s, kSaveBackupDelay, "30"); }, {"AppPrefsSave/BackupDelay=30"}},
      {"log file named", [](CAppPrefsDlg& s) { Type(s, kSaveLogFileName, "/tmp/w.log"); },
       {"AppPrefsSave/LogFileName=/tmp/w.log"}},
      {"version 1 format", choose("Kalvenstrom 1.x document"), {"AppPrefsSave/SaveDefFormat=0"}},
      {"XML format", choose("XML for Kalvenstrom"), {"AppPrefsSave/SaveDefFormat=2"}},
      {"the format it had", choose("Kalvenstrom V document"), {}},
  };
  ExpectEachChangeAlone(kPrefsSavePage, cases);
}

TEST_F(SavePageTest, TheIntervalAndTheLogFileFollowTheirBoxes) {
  CKVPreferences record;
  ASSERT_EQ(RunSheet(record, kPrefsSavePage,
                     [](CAppPrefsDlg& sheet) {
                       Click(sheet, kSaveAutoBackup);
                       Click(sheet, kSaveUseLogFile);
                       EXPECT_FALSE(Enabled(sheet, kSaveBackupDelay));
                       EXPECT_FALSE(Enabled(sheet, kSaveBackupArrows));
                       EXPECT_FALSE(Enabled(sheet, kSaveLogFileName));
                       EXPECT_FALSE(Enabled(sheet, kSaveLogFileBrowse));
                       Click(sheet, kSaveUseLogFile);
                       EXPECT_TRUE(Enabled(sheet, kSaveLogFileName));
                       EXPECT_TRUE(Enabled(sheet, kSaveLogFileBrowse));
                       ClickSheetButton(sheet, kIdCancel);
                     }),
            kIdCancel);
}

TEST_F(SavePageTest, BrowseStartsAtTheLogFilesFolderAndPutsTheFileChosenInTheField) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QFile(QDir(root.path()).filePath("old.log")).open(QIODevice::WriteOnly);
  const QString chosen = QDir(root.path()).filePath("kv.log");
  QFile(chosen).open(QIODevice::WriteOnly);
  CKVPreferences record;
  record.m_logFileName = QDir(root.path()).filePath("old.log").toStdU16String();
  QString openedAt;
  ASSERT_EQ(RunSheet(record, kPrefsSavePage,
                     [&](CAppPrefsDlg& sheet) {
                       runner.Queue([&](CKVDialogWindow& shown) {
                         auto& dialog = dynamic_cast<CKVFileDialogWindow&>(shown);
                         openedAt = QDir(dialog.GetFileDialog()->directory()).absolutePath();
                         ASSERT_NE(dialog.GetFileNameBox(), nullptr);
                         dialog.GetFileNameBox()->setText("kv.log");
                         auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
                         ASSERT_NE(buttons, nullptr);
                         for (QAbstractButton* button : buttons->buttons()) {
                           if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
                           ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
                           QTest::mouseClick(button, Qt::LeftButton);
                         }
                       });
                       Click(sheet, kSaveLogFileBrowse);
                       EXPECT_EQ(Text(sheet, kSaveLogFileName), chosen.toStdString());
                       ClickSheetButton(sheet, kIdOk);
                     }),
            kIdOk);
  EXPECT_EQ(openedAt, QDir(root.path()).absolutePath());
  EXPECT_EQ(record.m_logFileName, chosen.toStdU16String());
}

}  // namespace
