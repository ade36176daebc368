// Keys assigned on the sheet's Keyboard page are the program's keys after the next start, and a damaged
// stored table gives the program's own keys back with one word to the user.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tests/app/support/main_window_fixture.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/customize/keyboard/hot_key_edit.h"
#include "toolkit/customize/keyboard/keyboard_page.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/keyboard_manager.h"

namespace {

class KeyboardShortcutsRestartTest : public MainWindowTest {
 protected:
  // Presses the keys on the main window and lets them go again.
  static void PressOnFrame(CMainFrame* frame, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(frame, key, modifiers);
    QTest::keyRelease(frame, Qt::Key_Control);
    QTest::keyRelease(frame, Qt::Key_Alt);
    Drain();
  }
};

constexpr char16_t kFrameTableKey[] = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSKeyboard-0";

size_t OpenDocuments(CKalvenstromApp& app) { return app.GetDocManager()->GetOpenDocuments().size(); }

TEST_F(KeyboardShortcutsRestartTest, AKeyAssignedOnThePageRunsItsCommandAfterARestart) {
  {
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    CSplashWnd::HideSplashScreen();
    // Customize... opens the sheet; its Keyboard page follows the Toolbars page.
    SendCommandTo(app->GetMainFrame(), kCommandCustomize);
    Drain();
    CKVSToolbarCustomize* sheet = CKVSToolbarCustomize::Current();
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(sheet->PageCount(), 3);
    EXPECT_EQ(sheet->Tabs()->tabText(2), "Keyboard");
    auto* page = dynamic_cast<CKVSKeyboardPage*>(sheet->Page(2));
    ASSERT_NE(page, nullptr);
    sheet->SetActivePage(2);
    Drain();
    // The categories are the menus', the commands their rows.
    EXPECT_EQ(page->CategoryList()->currentText(), "File");
    EXPECT_EQ(page->OwnerList()->currentText(), "Default");
    const QList<QListWidgetItem*> rows = page->CommandList()->findItems("New Document", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    page->CommandList()->setCurrentItem(rows.front());
    EXPECT_EQ(page->CurrentKeys()->count(), 1);
    page->NewKeyEdit()->setFocus();
    QTest::keyClick(page->NewKeyEdit(), Qt::Key_N, Qt::ControlModifier);
    // The program's own key is taken by the command itself.
    EXPECT_EQ(page->AssignedTo()->text(), "New Document");
    EXPECT_FALSE(page->AssignButton()->isEnabled());
    QTest::keyClick(page->NewKeyEdit(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(page->AssignButton()->isEnabled());
    QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
    EXPECT_EQ(page->CurrentKeys()->count(), 2);
    sheet->close();
    Drain();
    ShutDown(app);
  }
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CSplashWnd::HideSplashScreen();
  for (const KVMessageBoxRequest& box : boxes.asked) EXPECT_FALSE(box.text.starts_with(u"These bars could not be read"));
  const size_t before = OpenDocuments(*app);
  PressOnFrame(app->GetMainFrame(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(OpenDocuments(*app), before + 1);
  // The program's own key for the command still works beside it.
  PressOnFrame(app->GetMainFrame(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(OpenDocuments(*app), before + 2);
  ShutDown(app);
}

TEST_F(KeyboardShortcutsRestartTest, ADamagedTableIsToldOnceAndTheProgramKeysWork) {
  {
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    ShutDown(app);
  }
  // The frame's table with a count beyond its bytes, in place of the one the run saved.
  std::string settings = SettingsText();
  const size_t key = settings.find("Settings\\KVSKeyboard-0]");
  ASSERT_NE(key, std::string::npos);
  const size_t start = settings.find("\"Accelerators\"=hex:", key);
  ASSERT_NE(start, std::string::npos);
  size_t end = start;
  while (true) {
    end = settings.find('\n', end);
    ASSERT_NE(end, std::string::npos);
    if (settings[end - 1] == '\\' || (settings[end - 1] == '\r' && settings[end - 2] == '\\')) {
      ++end;
      continue;
    }
    break;
  }
  settings.replace(start, end - start, "\"Accelerators\"=hex:4b,56,53,52,01,00,ff,ff,00,00,09,00");
  WriteFile(SettingsFile(), settings);

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    boxes.asked.clear();
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    CSplashWnd::HideSplashScreen();
    int told = 0;
    for (const KVMessageBoxRequest& box : boxes.asked)
      told += box.text.find(u"keyboard shortcuts") != std::u16string::npos;
    EXPECT_EQ(told, start == 0 ? 1 : 0);
    const size_t before = OpenDocuments(*app);
    PressOnFrame(app->GetMainFrame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(OpenDocuments(*app), before + 1);
    app->ExitInstance();
    app.reset();
    Drain();
  }
}

}  // namespace
