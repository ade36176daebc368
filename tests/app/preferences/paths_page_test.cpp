// The Paths page: the six texts shown and written back as typed, folders chosen with the folder
// chooser opening at the typed folder, and the browser chosen with a file dialog.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/preferences/page_paths.h"
#include "app/preferences/setting_text_check.h"
#include "dialogs/base/file_dialog_window.h"
#include "tests/app/preferences/prefs_sheet_fixture.h"

namespace {

struct PathCase {
  int32_t edit;
  std::u16string CKVPreferences::*value;
  const char16_t* typed;
};

// As typed: blanks, quotes and shell characters are the user's, kept for the program that reads them.
const PathCase kPathCases[] = {
    {kPathsDocumentsEdit, &CKVPreferences::m_documentsFolder, u"/home/ann/My Plans"},
    {kPathsTemplatesEdit, &CKVPreferences::m_templatesFolder, u"Templates"},
    {kPathsLibrariesEdit, &CKVPreferences::m_librariesFolder, u"/srv/libs;x"},
    {kPathsHelpEdit, &CKVPreferences::m_helpFolder, u"../Help"},
    {kPathsBrowserEdit, &CKVPreferences::m_browser, u"/opt/web browser/run $HOME"},
    {kPathsSearcherEdit, &CKVPreferences::m_searchPage, u"https://search.example/?q="},
};

class PathsPageTest : public PrefsSheetTest {
 protected:
  static QWidget& Page(CAppPrefsDlg& sheet) { return *sheet.GetPage(kPrefsPathsPage); }
};

TEST_F(PathsPageTest, TheSixTextsShowAndGoBackAsTyped) {
  record.m_documentsFolder = u"Samples";
  record.m_browser = u"";
  EXPECT_EQ(RunSheet(kPrefsPathsPage,
                     [&](CAppPrefsDlg& sheet) {
                       EXPECT_EQ(Text(Page(sheet), kPathsDocumentsEdit), u"Samples");
                       EXPECT_EQ(Text(Page(sheet), kPathsSearcherEdit), record.m_searchPage);
                       for (const PathCase& c : kPathCases) Type(Page(sheet), c.edit, c.typed);
                       PressOk(sheet);
                     }),
            kIdOk);
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.edit);
    EXPECT_EQ(record.*c.value, c.typed);
  }
}

TEST_F(PathsPageTest, ATextTooLongForTheSettingsIsRefusedOnItsFieldAndNothingIsApplied) {
  const std::u16string longest(127, u'p');
  const std::u16string tooLong = u"/" + longest;
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.edit);
    messages.messages.clear();
    const CKVPreferences before = record;
    bool heldOnField = false;
    EXPECT_EQ(RunSheet(kPrefsPathsPage,
                       [&](CAppPrefsDlg& sheet) {
                         QWidget& page = Page(sheet);
                         for (const PathCase& other : kPathCases) Type(page, other.edit, other.typed);
                         Type(page, c.edit, tooLong.c_str());
                         PressOk(sheet);
                         heldOnField = sheet.isVisible() && page.focusWidget() == Item(page, c.edit);
                       }),
              kIdCancel);
    EXPECT_TRUE(heldOnField);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], kvplatform::Utf16ToUtf8String(kSettingTextTooLongMessage));
    for (const PathCase& other : kPathCases) EXPECT_EQ(record.*other.value, before.*other.value);
  }
  // The longest text the settings keep is taken.
  messages.messages.clear();
  EXPECT_EQ(RunSheet(kPrefsPathsPage,
                     [&](CAppPrefsDlg& sheet) {
                       Type(Page(sheet), kPathsHelpEdit, longest.c_str());
                       PressOk(sheet);
                     }),
            kIdOk);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(record.m_helpFolder, longest);
}

CKVFileDialogWindow& FileWindow(CKVDialogWindow& dialog) { return dynamic_cast<CKVFileDialogWindow&>(dialog); }

// Presses the embedded dialog's Open or Choose once it can be pressed.
void PressAccept(CKVDialogWindow& dialog) {
  auto* buttons = FileWindow(dialog).GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QPushButton* accept = nullptr;
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = qobject_cast<QPushButton*>(button);
  }
  ASSERT_NE(accept, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([accept] { return accept->isEnabled(); }, 5000));
  QTest::mouseClick(accept, Qt::LeftButton);
}

TEST_F(PathsPageTest, FolderBrowseOpensAtTheTypedFolderAndPutsTheChosenOneInItsEdit) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Libs")));
  const QString libs = QDir(root.path()).filePath(QStringLiteral("Libs"));
  QString openedAt;
  EXPECT_EQ(RunSheet(kPrefsPathsPage,
                     [&](CAppPrefsDlg& sheet) {
                       Type(Page(sheet), kPathsLibrariesEdit, libs.toStdU16String().c_str());
                       runner.Queue([&](CKVDialogWindow& chooser) {
                         openedAt = FileWindow(chooser).GetFileDialog()->directory().absolutePath();
                         PressAccept(chooser);
                       });
                       Click(Page(sheet), kPathsLibrariesBrowse);
                       // Cancel on the chooser leaves the edit alone.
                       Click(Page(sheet), kPathsHelpBrowse);
                       PressOk(sheet);
                     }),
            kIdOk);
  EXPECT_EQ(openedAt, libs);
  EXPECT_EQ(record.m_librariesFolder, QDir::toNativeSeparators(libs).toStdU16String());
  EXPECT_EQ(record.m_helpFolder, CKVPreferences().m_helpFolder);
}

TEST_F(PathsPageTest, BrowserBrowseChoosesAProgramFileWithItsTitle) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString program = QDir(root.path()).filePath(QStringLiteral("viewer"));
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/true\n");
  file.close();
  QString title;
  EXPECT_EQ(RunSheet(kPrefsPathsPage,
                     [&](CAppPrefsDlg& sheet) {
                       Type(Page(sheet), kPathsBrowserEdit, program.toStdU16String().c_str());
                       runner.Queue([&](CKVDialogWindow& dialog) {
                         title = dialog.windowTitle();
                         QLineEdit* name = FileWindow(dialog).GetFileNameBox();
                         ASSERT_NE(name, nullptr);
                         name->setText(QStringLiteral("viewer"));
                         PressAccept(dialog);
                       });
                       Click(Page(sheet), kPathsBrowserBrowse);
                       PressOk(sheet);
                     }),
            kIdOk);
  EXPECT_EQ(title, QStringLiteral("Choose Application"));
  EXPECT_EQ(record.m_browser, program.toStdU16String());
}

}  // namespace
