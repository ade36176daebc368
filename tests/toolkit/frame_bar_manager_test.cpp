// What a frame keeps through its bar manager: user-defined and torn-off bars, and sub-menus
// that open and close after the menu delay.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/settings_store.h"
#include "platform/ui_host.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_button.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Answers every message box at once and keeps its text.
class MessageCatchingHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    messages.push_back(text);
    return kvplatform::kAnswerOk;
  }
  std::vector<std::u16string> messages;
};

using FrameBarManagerTest = ToolkitTest;

constexpr char16_t kSection[] = u"Software\\Test\\Workspace\\";

TEST_F(FrameBarManagerTest, TornOffBarsComeBackAndADamagedKeyEndsTheList) {
  QWidget frame;
  {
    CKVSFrameBarManager manager(&frame);
    for (uint32_t id : {0xE900u, 0xE901u}) {
      auto bar = std::make_unique<CKVSToolBar>(&frame);
      bar->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, id);
      bar->setWindowTitle(id == 0xE900 ? QStringLiteral("Format") : QStringLiteral("Shapes"));
      const uint32_t commands[] = {id + 1, 0, id + 2};
      bar->SetButtons(commands, 3, true);
      manager.AddTearOffBar(std::move(bar));
    }
    manager.SaveTearOffBars(kSection);
  }
  {
    CKVSFrameBarManager manager(&frame);
    manager.LoadTearOffBars(kSection);
    ASSERT_EQ(manager.TearOffBarCount(), 2);
    EXPECT_EQ(manager.GetTearOffBar(1)->GetBarId(), 0xE901u);
    EXPECT_EQ(manager.GetTearOffBar(1)->windowTitle(), QStringLiteral("Shapes"));
    ASSERT_EQ(manager.GetTearOffBar(1)->GetCount(), 3);
    EXPECT_EQ(manager.GetTearOffBar(1)->GetItemID(2), 0xE903u);
  }
  // The first bar's state names a class no reader expects: nothing is built from it.
  const std::u16string first = std::u16string(kSection) + u"ControlBars-TearOff-0";
  auto state = kvplatform::CurrentUserSettings().GetValue(first, u"State");
  ASSERT_TRUE(state.has_value());
  state->bytes[10] = 'X';  // inside the class name
  kvplatform::CurrentUserSettings().SetValue(first, u"State", *state);
  CKVSFrameBarManager manager(&frame);
  manager.LoadTearOffBars(kSection);
  EXPECT_EQ(manager.TearOffBarCount(), 0);
}

TEST_F(FrameBarManagerTest, TornOffColourBarComesBackAsAColourBar) {
  QWidget frame;
  const std::vector<COLORREF> palette{0x0000FF, 0x00FF00, 0xFF0000};
  const std::u16string automatic = u"Automatic";
  {
    CKVSFrameBarManager manager(&frame);
    CKVSColorBar source(nullptr, palette, 0x00FF00, &automatic, nullptr, nullptr, {}, 3, 0, 0, 0, 0x8101);
    auto bar = std::make_unique<CKVSColorBar>(source, 0x8101);
    ASSERT_TRUE(bar->Create(&frame, kCbrsAlignTop, 0xE910, nullptr, 0, 0, 0));
    bar->setWindowTitle(QStringLiteral("Fill Color"));
    manager.AddTearOffBar(std::move(bar));
    manager.SaveTearOffBars(kSection);
  }
  CKVSFrameBarManager manager(&frame);
  manager.LoadTearOffBars(kSection);
  ASSERT_EQ(manager.TearOffBarCount(), 1);
  auto* bar = dynamic_cast<CKVSColorBar*>(manager.GetTearOffBar(0));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetBarId(), 0xE910u);
  EXPECT_EQ(bar->windowTitle(), QStringLiteral("Fill Color"));
  EXPECT_EQ(bar->Palette(), palette);
  EXPECT_EQ(bar->GetCommandId(), 0x8101u);
  // Its cells are built again, the automatic choice selected until a button sets the colour.
  ASSERT_EQ(bar->GetCount(), 4);
  EXPECT_TRUE(bar->Cell(0)->m_automatic);
  EXPECT_TRUE(bar->Cell(0)->m_selected);
  EXPECT_EQ(bar->Cell(2)->m_color, 0x00FF00u);
  EXPECT_FALSE(bar->Cell(2)->m_selected);
}

TEST_F(FrameBarManagerTest, UserBarsNeedARange) {
  MessageCatchingHost host;
  kvplatform::SetUiHost(&host);
  QWidget frame;
  CKVSFrameBarManager manager(&frame);
  EXPECT_EQ(manager.CreateUserBar(u"Mine"), nullptr);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], u"You can't create more than 1 user-defined toolbars!");
  manager.SetUserBarRange(0xE810, 0xE811);
  CKVSToolBar* first = manager.CreateUserBar(u"First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetBarId(), 0xE810u);
  EXPECT_TRUE(manager.IsUserBarId(first));
  ASSERT_NE(manager.CreateUserBar(u"Second"), nullptr);
  EXPECT_EQ(manager.CreateUserBar(u"Third"), nullptr);
  EXPECT_EQ(host.messages.back(), u"You can't create more than 2 user-defined toolbars!");
  EXPECT_TRUE(manager.DeleteUserBar(first));
  EXPECT_NE(manager.CreateUserBar(u"Again"), nullptr);
  kvplatform::SetUiHost(nullptr);
}

// A frame with a bar, and the pop-up of a menu opened from it, with a short menu delay.
struct PopupOnFrame {
  explicit PopupOnFrame(const CKVSMenu& menu) {
    ToolkitContext().menuShowDelay = 20;
    frame.resize(300, 200);
    frame.show();
    opener.CreateFromMenu(&menu);
    bar.CreateEx(kCbrsAlignTop);
    popup = new CKVSPopupMenu();
    guard = popup;
    opened = popup->Create(&bar, 10, 10, opener.BuildMenuHandle(), false, false);
  }
  QWidget frame;
  CKVSToolbarMenuButton opener;
  CKVSToolBar bar{&frame};
  CKVSPopupMenu* popup = nullptr;  // closes itself
  QPointer<CKVSPopupMenu> guard;
  bool opened = false;
};

TEST_F(FrameBarManagerTest, SubMenusOpenAndCloseAfterTheDelay) {
  CKVSMenu menu;
  menu.AppendItem(1, u"&Plain");
  CKVSMenu& more = menu.AppendSubMenu(u"&More");
  more.AppendItem(2, u"&Inner");
  PopupOnFrame shown(menu);
  ASSERT_TRUE(shown.opened);
  CKVSPopupMenu* popup = shown.popup;
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  ASSERT_EQ(rows->GetCount(), 2);
  auto* sub = rows->GetButton(1)->AsMenuButton();
  ASSERT_NE(sub, nullptr);

  rows->m_hotIndex = 1;
  rows->SetHotButton(1);
  EXPECT_EQ(sub->GetPopup(), nullptr);  // not yet
  // The delay's timer fires late on a loaded machine: wait for it, up to a bound.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sub->GetPopup() != nullptr; }, 5000));

  rows->m_hotIndex = 0;
  rows->SetHotButton(0);  // the pointer moves to a plain row: closes after the delay
  EXPECT_NE(sub->GetPopup(), nullptr);
  EXPECT_TRUE(sub->m_closePending);
  rows->m_hotIndex = 1;
  rows->SetHotButton(1);  // back before then: stays open
  EXPECT_FALSE(sub->m_closePending);
  QTest::qWait(60);
  EXPECT_NE(sub->GetPopup(), nullptr);

  // With the keyboard the close is at once.
  rows->OnKey(Qt::Key_Up);
  EXPECT_EQ(sub->GetPopup(), nullptr);
  popup->CloseMenu(false);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shown.guard, nullptr);
}

TEST_F(FrameBarManagerTest, ASubMenuThatOpenedOnItsOwnLeavesTheKeysWithItsMenu) {
  CKVSMenu menu;
  CKVSMenu& order = menu.AppendSubMenu(u"&Order");
  order.AppendItem(2, u"&Back");
  CKVSMenu& turn = menu.AppendSubMenu(u"&Turn");
  turn.AppendItem(3, u"&Right");
  PopupOnFrame shown(menu);
  ASSERT_TRUE(shown.opened);
  CKVSPopupMenu* popup = shown.popup;
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  ASSERT_EQ(rows->GetCount(), 2);
  auto* first = rows->GetButton(0)->AsMenuButton();
  auto* second = rows->GetButton(1)->AsMenuButton();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  // A menu opened from the keyboard marks its first row, which opens its sub-menu after the delay
  // while the user reads.
  rows->OnKey(Qt::Key_Home);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->GetPopup() != nullptr; }, 5000));
  EXPECT_EQ(ToolkitContext().activePopup, popup);
  // The next letter is the menu's own: it goes to the other sub-menu and into it.
  CKVSFrameBarManager manager(&shown.frame);
  EXPECT_TRUE(manager.ProcessKey('T', false, false, false));
  ASSERT_NE(second->GetPopup(), nullptr);
  EXPECT_EQ(ToolkitContext().activePopup, second->GetPopup());
  EXPECT_EQ(first->GetPopup(), nullptr);
  popup->CloseMenu(false);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shown.guard, nullptr);
}

TEST_F(FrameBarManagerTest, CustomizeModeReachesEveryBarOnce) {
  QWidget frame;
  CKVSToolBar bar(&frame);
  const uint32_t commands[] = {1, 2};
  bar.SetButtons(commands, 2, true);
  bar.m_hotIndex = 1;
  EXPECT_TRUE(CKVSToolBar::EnableCustomizeMode(true));
  EXPECT_FALSE(CKVSToolBar::EnableCustomizeMode(true));
  EXPECT_EQ(bar.m_hotIndex, -1);
  EXPECT_TRUE(ToolkitContext().bars.customizeMode);
  EXPECT_TRUE(CKVSToolBar::EnableCustomizeMode(false));
}

}  // namespace
