// The customisation sheet in the running program: "&Customize..." opens it on the main window,
// a command dragged from its Commands page onto a tool bar and a tool bar the user made are
// still there when the program starts again, and the user's bar is in the tool-bar list.
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "tests/app/support/main_window_fixture.h"
#include "toolkit/bars/button_drag.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/customize/commands_page.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/customize/toolbars_page.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/modal_runner.h"

namespace {

std::vector<uint32_t> BarCommands(const CKVSToolBar& bar) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetButton(i)->m_commandId);
  return ids;
}

class CustomizeSheetAppTest : public MainWindowTest {
 protected:
  void TearDown() override {
    SetButtonDragRunner(nullptr);
    MainWindowTest::TearDown();
  }
  CKVSToolbarCustomize* OpenSheet(CKalvenstromApp& app) {
    // The start's splash screen takes the first key or click that comes while it shows.
    CSplashWnd::HideSplashScreen();
    SendCommandTo(app.GetMainFrame(), kCommandCustomize);
    Drain();
    return CKVSToolbarCustomize::Current();
  }
  // The drag drops its button at the start of the bar.
  static void DropOnto(CKVSToolBar* bar) {
    SetButtonDragRunner([bar](QDrag& drag) {
      KVSButtonDragResult result;
      QDragEnterEvent enter(QPoint(3, 3), Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton,
                            Qt::NoModifier);
      QApplication::sendEvent(bar, &enter);
      QDropEvent drop(QPointF(3, 3), Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &drop);
      if (drop.isAccepted()) result.action = drop.dropAction();
      return result;
    });
  }
};

TEST_F(CustomizeSheetAppTest, ADraggedCommandAndAUserBarAreThereAfterTheProgramStartsAgain) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CKVSToolbarCustomize* sheet = OpenSheet(*app);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(ToolkitContext().bars.customizeMode);
  // The collection holds the main window's menus: "&Customize..." itself is among them.
  const std::u16string* name = sheet->GetCommandName(kCommandCustomize);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(*name, u"Customize...");

  CKVSToolBar* target = app->GetToolBar(0);
  ASSERT_NE(target, nullptr);
  const std::vector<uint32_t> before = BarCommands(*target);
  CKVSCustomizePage& commands = *sheet->CommandsPage();
  sheet->SetActivePage(sheet->Tabs()->indexOf(&commands));
  commands.Categories()->setCurrentRow(commands.Categories()->count() - 1);
  int row = -1;
  for (int i = 0; i < commands.Commands()->count() && row < 0; ++i) {
    if (CKVSCommandsListBox::ButtonOf(commands.Commands()->item(i))->m_commandId == kCommandCustomize) row = i;
  }
  ASSERT_GE(row, 0);
  DropOnto(target);
  ASSERT_TRUE(commands.Commands()->DragRow(row));
  std::vector<uint32_t> expected = before;
  expected.insert(expected.begin(), kCommandCustomize);
  EXPECT_EQ(BarCommands(*target), expected);

  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  runner.Queue([](QDialog& dialog) {
    auto& named = static_cast<CKVSToolbarNameDlg&>(dialog);
    QTest::keyClicks(named.NameField(), "My Tools");
    QTest::mouseClick(named.OkButton(), Qt::LeftButton);
  });
  CKVSToolbarsPage& bars = *sheet->ToolbarsPage();
  sheet->SetActivePage(sheet->Tabs()->indexOf(&bars));
  // The page is laid out before a click can land on its buttons.
  Drain();
  QTest::mouseClick(bars.NewButton(), Qt::LeftButton);
  ASSERT_EQ(app->GetUserToolBars().size(), 1u);
  CKVSToolBar* mine = app->GetUserToolBars().front();
  DropOnto(mine);
  ASSERT_TRUE(commands.Commands()->DragRow(row));
  QTest::mouseClick(sheet->CloseButton(), Qt::LeftButton);
  Drain();
  EXPECT_FALSE(ToolkitContext().bars.customizeMode);
  ShutDown(app);

  app = Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(app->GetMainFrame()->LastLoadReport().Ok());
  EXPECT_EQ(BarCommands(*app->GetToolBar(0)), expected);
  ASSERT_EQ(app->GetUserToolBars().size(), 1u);
  mine = app->GetUserToolBars().front();
  EXPECT_EQ(mine->windowTitle(), "My Tools");
  EXPECT_EQ(BarCommands(*mine), std::vector<uint32_t>{kCommandCustomize});
  EXPECT_TRUE(mine->isVisibleTo(app->GetMainFrame()));
  // The tool-bar list names it on its first user row, which toggles it.
  const std::unique_ptr<CKVSMenu> list = app->GetMainFrame()->BuildToolbarPopup();
  bool listed = false;
  for (const CKVSMenuItem& item : list->items) listed |= item.id == kCommandFirstUserToolbar && item.text == u"My Tools";
  EXPECT_TRUE(listed);
  SendCommandTo(app->GetMainFrame(), kCommandFirstUserToolbar);
  Drain();
  EXPECT_FALSE(mine->isVisibleTo(app->GetMainFrame()));
  ShutDown(app);
}

}  // namespace
