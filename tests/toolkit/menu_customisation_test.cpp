// Menus the user customised: each document kind's menu and the frame's come back after the
// layout is saved and loaded, a reset gives the default rows again, the Menu page asks first,
// and a registered context menu shows the rows of its id.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "platform/settings_store.h"
#include "platform/ui_host.h"
#include "toolkit/customize/menu_page.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/workspace/workspace.h"
#include "tests/toolkit/full_disk_settings_store.h"
#include "toolkit_test_environment.h"

namespace {

// Takes buttons off menus the way a customising user does and checks which rows return after a
// switch, a restart, a failed load or a reset. CreateFromMenu chooses the menu the bar shows, and
// RemoveButton changes the one being shown. State lives in two places: ToolkitContext() holds it
// in memory, and the user settings carry it between runs, so a restart is played by saving,
// resetting the context and loading a new frame. Context menus take a separate path, through their
// manager and the context's menuStates.
constexpr uint32_t kDrawingKind = 200;
constexpr uint32_t kReportKind = 201;

// Two document kinds, each with its own menu; one of them may be the active window's.
class TwoKindsSource : public CKVSDocumentMenuSource {
 public:
  // The tests remove buttons by position, so the order here matters: index 1 is Shape in the
  // drawing menu and Table in the report menu.
  TwoKindsSource() {
    drawing.AppendSubMenu(u"&File").AppendItem(0xE100, u"&New");
    drawing.AppendSubMenu(u"&Shape").AppendItem(0x8200, u"&Group");
    drawing.AppendSubMenu(u"&Window").AppendItem(0xE130, u"&Cascade");
    report.AppendSubMenu(u"&File").AppendItem(0xE100, u"&New");
    report.AppendSubMenu(u"&Table").AppendItem(0x8300, u"&Insert");
  }
  // The third entry repeats the drawing kind and its menu under another name, which lets the tests
  // check that a shared menu is listed and reset once. The entries point at members, so they are
  // good only while this source lives.
  std::vector<KVSDocumentMenu> DocumentMenus() const override {
    return {{kDrawingKind, u"Drawing", u"Kalvenstrom Drawing", &drawing},
            {kReportKind, u"Report", u"Kalvenstrom Report", &report},
            {kDrawingKind, u"Drawing (copy)", u"Same resource", &drawing}};
  }
  const CKVSMenu* ActiveDocumentMenu() const override { return active; }

  CKVSMenu drawing;
  CKVSMenu report;
  const CKVSMenu* active = nullptr;
};

// A main frame that remembers which menus were rebuilt from their resources.
class ResetRecordingFrame : public CKVSMDIFrameWnd {
 public:
  // Records the id of each menu reset; the frame's own menu arrives as 0.
  int OnResetMenu(uint32_t menuId) override {
    resetMenus.push_back(menuId);
    return 1;
  }
  void OnSaveStateFailed(const KVSBarStateReport& report) override { unsaved = report.problems; }
  std::vector<uint32_t> resetMenus;
  std::vector<std::u16string> unsaved;
};

class AnsweringHost : public kvplatform::HeadlessUiHost {
 public:
  // Replies at once with the preset answer instead of showing a dialog, and keeps the text so a
  // test can check what was asked.
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    questions.push_back(text);
    return answer;
  }
  int answer = kvplatform::kAnswerYes;
  std::vector<std::u16string> questions;
};

std::vector<std::u16string> Captions(const CKVSToolBar& bar) {
  std::vector<std::u16string> captions;
  for (int i = 0; i < bar.GetCount(); ++i) captions.push_back(bar.GetButton(i)->m_text);
  return captions;
}

class MenuCustomisationTest : public ToolkitTest {
 public:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_frameMenu.AppendSubMenu(u"&File").AppendItem(0xE100, u"&New");
    m_frameMenu.AppendSubMenu(u"&View").AppendItem(0xE800, u"&Toolbar");
    m_frameMenu.AppendSubMenu(u"&Help").AppendItem(0xE140, u"&About");
    m_workspace = std::make_unique<CKVSWorkspace>();
    // The context gets a plain pointer to a fixture member, and it has to be in place before a
    // frame loads its menus.
    ToolkitContext().documentMenus = &m_kinds;
  }
  void TearDown() override {
    m_frame.reset();
    m_workspace.reset();
    ToolkitTest::TearDown();
  }
  // The program starts again: a fresh frame with the stored layout.
  void StartFrame() {
    // Callers reset m_frame beforehand. make_unique builds the new frame before the assignment
    // destroys an old one, so two frames would otherwise exist together for a moment.
    m_frame = std::make_unique<ResetRecordingFrame>();
    m_frame->resize(700, 500);
    m_frame->LoadFrame(128, &m_frameMenu);
  }
  void Restart() {
    // Saving needs the live frame, so it comes before the frame is destroyed. The settings store
    // is left alone and is what carries the layout across.
    m_frame->SaveFrameState();
    m_frame.reset();
    // A new process: no menu state in memory.
    ResetToolkitContext();
    // The reset dropped the pointer to the document menus, and LoadFrame needs it to find the
    // saved menu of each kind.
    ToolkitContext().documentMenus = &m_kinds;
    StartFrame();
  }
  // Usable only between StartFrame and the reset of m_frame, since it dereferences the frame.
  CKVSMenuBar& Bar() { return *m_frame->MenuBar(); }

  CKVSMenu m_frameMenu;
  TwoKindsSource m_kinds;
  std::unique_ptr<CKVSWorkspace> m_workspace;
  std::unique_ptr<ResetRecordingFrame> m_frame;
};

TEST_F(MenuCustomisationTest, ACustomisedMenuComesBackAfterSaveAndLoadAndTheOthersKeepTheirRows) {
  struct CustomisedMenuCase {
    const char* name;
    // A function rather than a stored pointer, because the default menu can be asked for only once
    // a frame exists.
    const CKVSMenu* (*pick)(MenuCustomisationTest&);
    std::vector<std::u16string> customised;
  };
  const CustomisedMenuCase cases[] = {
      {"frame menu", [](MenuCustomisationTest& t) { return t.Bar().DefaultMenu(); }, {u"&File", u"&Help"}},
      {"drawing menu", [](MenuCustomisationTest& t) -> const CKVSMenu* { return &t.m_kinds.drawing; },
       {u"&File", u"&Window"}},
  };
  for (const CustomisedMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the settings of the previous case, so that its saved layout cannot influence this
    // one.
    kvplatform::SetCurrentUserSettings(nullptr);
    StartFrame();
    const CKVSMenu* menu = c.pick(*this);
    Bar().CreateFromMenu(menu, false);
    ASSERT_TRUE(Bar().RemoveButton(1));  // the user drags the second menu off the bar
    // Another menu is on the bar when the frame is saved, so the customised one survives only if
    // the switch away from it kept its rows.
    Bar().CreateFromMenu(&m_kinds.report, false);
    Restart();
    EXPECT_TRUE(m_frame->LastLoadReport().Ok());
    // Asked again because the bar that gave the first answer was destroyed in the restart.
    menu = c.pick(*this);
    Bar().CreateFromMenu(menu, false);
    EXPECT_EQ(Captions(Bar()), c.customised);
    Bar().CreateFromMenu(&m_kinds.report, false);
    EXPECT_EQ(Captions(Bar()), (std::vector<std::u16string>{u"&File", u"&Table"}));
    m_frame.reset();
  }
}

TEST_F(MenuCustomisationTest, ADamagedSavedMenuGivesTheDefaultRowsAndIsReported) {
  StartFrame();
  Bar().CreateFromMenu(&m_kinds.drawing, false);
  ASSERT_TRUE(Bar().RemoveButton(0));
  m_frame->SaveFrameState();
  m_frame.reset();
  CKVSRegistry registry(false);
  // The key ends in the document kind, 200 for drawing. It is overwritten after the save and
  // before the next load, so the damaged bytes replace good ones.
  ASSERT_TRUE(registry.CreateKey(m_workspace->GetRegSectionPath() + u"KVSMenuBar-200"));
  const uint8_t damaged[] = {'K', 'V', 'S', 'R', 1, 0, 0, 9, 9, 9};
  ASSERT_TRUE(registry.WriteBinary(u"Buttons", damaged));
  ResetToolkitContext();
  ToolkitContext().documentMenus = &m_kinds;
  StartFrame();
  ASSERT_FALSE(m_frame->LastLoadReport().Ok());
  // The problem is named by the kind's title from the menu source, not by its number.
  EXPECT_EQ(m_frame->LastLoadReport().problems.front(), u"menu Drawing");
  Bar().CreateFromMenu(&m_kinds.drawing, false);
  EXPECT_EQ(Captions(Bar()), (std::vector<std::u16string>{u"&File", u"&Shape", u"&Window"}));
}

TEST_F(MenuCustomisationTest, CustomisedMenusThatCannotBeSavedAtExitAreReportedByName) {
  StartFrame();
  // Two menus end up customised or current at exit: the report menu, kept when the bar switches
  // away, and the default menu, which is on the bar.
  Bar().CreateFromMenu(&m_kinds.report, false);
  ASSERT_TRUE(Bar().RemoveButton(1));
  Bar().CreateFromMenu(Bar().DefaultMenu(), false);
  // The store in use is taken out and wrapped by the refusing one. The raw pointer stays usable
  // after ownership passes on in the next call, and is needed at the end to get the wrapped store
  // back.
  auto* refusing = new FullDiskSettingsStore(kvplatform::SetCurrentUserSettings(nullptr));
  kvplatform::SetCurrentUserSettings(std::unique_ptr<kvplatform::SettingsStore>(refusing));
  // Closing the window exercises the save at exit, and the frame object stays alive so that its
  // list of problems can be read.
  m_frame->close();
  const std::vector<std::u16string>& unsaved = m_frame->unsaved;
  for (const char16_t* menu : {u"menu Report", u"menu Default Menu"}) {
    // Looks for each name instead of comparing the whole list, since other parts of the layout may
    // fail to save as well.
    EXPECT_NE(std::find(unsaved.begin(), unsaved.end(), std::u16string(menu)), unsaved.end())
        << QString::fromStdU16String(menu).toStdString();
  }
  // Release runs first, as the argument, while the refusing store is still installed. Afterwards
  // the pointer must not be used.
  kvplatform::SetCurrentUserSettings(refusing->Release());
}

TEST_F(MenuCustomisationTest, ResetGivesEveryMenuItsDefaultRowsAndTellsTheFrame) {
  StartFrame();
  Bar().CreateFromMenu(&m_kinds.drawing, false);
  ASSERT_TRUE(Bar().RemoveButton(2));
  Bar().CreateFromMenu(Bar().DefaultMenu(), false);
  ASSERT_TRUE(Bar().RemoveButton(0));
  // Forgets anything recorded while the frame was set up, so the list below holds just the calls
  // made by this reset.
  m_frame->resetMenus.clear();

  // At this point the default menu is on the bar and the drawing menu is not, and both have lost a
  // button; one call has to restore the two of them.
  Bar().ResetToResourceState();
  EXPECT_EQ(Captions(Bar()), (std::vector<std::u16string>{u"&File", u"&View", u"&Help"}));
  Bar().CreateFromMenu(&m_kinds.drawing, false);
  EXPECT_EQ(Captions(Bar()), (std::vector<std::u16string>{u"&File", u"&Shape", u"&Window"}));
  // Each kind once, even when two kinds share a resource.
  EXPECT_EQ(m_frame->resetMenus, (std::vector<uint32_t>{kDrawingKind, kReportKind, 0}));
}

TEST_F(MenuCustomisationTest, TheMenuPageResetsOnlyWhenTheUserSaysYesAndPutsTheShownMenuBack) {
  struct PageResetCase {
    int answer;
    std::vector<std::u16string> rowsAfter;
  };
  const PageResetCase cases[] = {
      {kvplatform::kAnswerNo, {u"&File", u"&Shape"}},
      {kvplatform::kAnswerYes, {u"&File", u"&Shape", u"&Window"}},
  };
  for (const PageResetCase& c : cases) {
    SCOPED_TRACE(c.answer);
    kvplatform::SetCurrentUserSettings(nullptr);
    ResetToolkitContext();
    ToolkitContext().documentMenus = &m_kinds;
    StartFrame();
    // The host is a local of this pass, so it is taken out again below before it goes out of
    // scope.
    AnsweringHost host;
    host.answer = c.answer;
    kvplatform::SetUiHost(&host);
    {
      // The page has its own scope because its destruction is part of the test: that is when the
      // bar returns to the frame's menu.
      CKVSMenuPage page(m_frame.get(), true);
      page.OnInitDialog();
      // Two kinds share one menu resource: listed once, then the default menu.
      ASSERT_EQ(page.MenuOwnerList()->count(), 3);
      EXPECT_EQ(page.MenuOwnerList()->currentText(), QStringLiteral("Default Menu"));
      // Entry 0 is Drawing, and selecting it puts that menu on the bar, where the next lines
      // customise it.
      page.MenuOwnerList()->setCurrentIndex(0);
      ASSERT_EQ(Bar().CurrentMenu(), &m_kinds.drawing);
      ASSERT_TRUE(Bar().RemoveButton(2));
      page.OnResetFrameMenu();
      // One question is expected for either answer; No must leave File and Shape, while Yes brings
      // Window back.
      ASSERT_EQ(host.questions.size(), 1u);
      EXPECT_EQ(host.questions[0],
                u"All your changes will be lost! Do you really want to reset the menu 'Drawing'?");
      EXPECT_EQ(Captions(Bar()), c.rowsAfter);
    }
    kvplatform::SetUiHost(nullptr);
    // Closing the page shows the frame's menu again; the drawing menu keeps what was done to it.
    EXPECT_EQ(Bar().CurrentMenu(), Bar().DefaultMenu());
    Bar().CreateFromMenu(&m_kinds.drawing, false);
    EXPECT_EQ(Captions(Bar()), c.rowsAfter);
    m_frame.reset();
  }
}

TEST_F(MenuCustomisationTest, AContextMenuShowsTheRowsOfItsIdOrTheUsersCustomisedRows) {
  StartFrame();
  m_frame->show();
  CKVSContextMenuManager manager;
  auto menu = std::make_unique<CKVSMenu>();
  CKVSMenu& rows = menu->AppendSubMenu(u"Shape");
  rows.AppendItem(0x8200, u"&Group");
  rows.AppendItem(0x8201, u"&Ungroup");
  rows.AppendItem(0x8202, u"&Bring to Front");
  // Taken before the menu is moved into the manager. Moving the unique_ptr hands over the same
  // heap object, so the address stays valid, and it is the key under which the customised rows are
  // saved below.
  const CKVSMenu* sub = &rows;
  manager.AddMenu(u"Shape", 500, std::move(menu));

  // An id nobody registered is refused with false and no menu opens.
  EXPECT_FALSE(m_workspace->ShowContextMenu(501, 40, 40, m_frame.get()));
  ASSERT_TRUE(m_workspace->ShowContextMenu(500, 40, 40, m_frame.get()));
  CKVSPopupMenu* popup = ToolkitContext().activePopup;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Captions(*popup->GetMenuBar()),
            (std::vector<std::u16string>{u"&Group", u"&Ungroup", u"&Bring to Front"}));
  // The user takes a row off while customising; the next time the menu shows that.
  ASSERT_TRUE(popup->GetMenuBar()->RemoveButton(1));
  // The state is read from the popup's bar, so it has to be saved before the popup closes.
  ASSERT_TRUE(ToolkitContext().menuStates.SaveState(sub, *popup->GetMenuBar()));
  popup->CloseMenu(false);
  QApplication::processEvents();
  // With -1, -1 there is no pointer position to use, and the menu opens 5 pixels inside the
  // frame's top left corner.
  ASSERT_TRUE(manager.ShowPopupMenu(500, -1, -1, m_frame.get()));
  popup = ToolkitContext().activePopup;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Captions(*popup->GetMenuBar()), (std::vector<std::u16string>{u"&Group", u"&Bring to Front"}));
  EXPECT_EQ(popup->pos(), m_frame->mapToGlobal(QPoint(5, 5)));
  // The customisation goes to the settings and comes back in a new run.
  ASSERT_TRUE(manager.SaveState(m_workspace->GetRegSectionPath()));
  popup->CloseMenu(false);
  QApplication::processEvents();
  // Empties the states in memory after they were written out, so the two rows seen next can come
  // only from the settings.
  ToolkitContext().menuStates.CloseAll();
  ASSERT_TRUE(manager.LoadState(m_workspace->GetRegSectionPath()));
  ASSERT_TRUE(manager.ShowPopupMenu(500, 40, 40, m_frame.get()));
  EXPECT_EQ(Captions(*ToolkitContext().activePopup->GetMenuBar()),
            (std::vector<std::u16string>{u"&Group", u"&Bring to Front"}));
  ToolkitContext().activePopup->CloseMenu(false);
  QApplication::processEvents();
}

// The store refuses an empty bar and keeps no entry for the menu, so a bar saved without buttons
// cannot later bring a menu back blank.
TEST_F(MenuCustomisationTest, AMenuBarWithNoButtonsIsNotKept) {
  CKVSToolBar empty;
  CKVSMenuStateStore store;
  const CKVSMenu menu;
  EXPECT_FALSE(store.SaveState(&menu, empty));
  EXPECT_FALSE(store.HasState(&menu));
}

}  // namespace
