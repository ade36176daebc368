// "Reset All To Default" on the customisation sheet's Toolbars page: the frame asks first; Yes
// puts the bars back to their resource buttons, drops the user's bars and lays the bars out as
// the program first did, and the reset holds at the next start; No changes nothing.
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "tests/app/support/main_window_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/customize/toolbars_page.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frame_bar_manager.h"

namespace {

std::vector<uint32_t> CommandsOnBar(const CKVSToolBar& bar) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetButton(i)->m_commandId);
  return ids;
}

// What a user sees of the bars: each one's buttons, whether it shows, and where it lies.
struct KVBarsSeen {
  std::vector<std::vector<uint32_t>> commands;
  std::vector<bool> shown;
  std::vector<QRect> places;
  size_t userBars = 0;
  bool operator==(const KVBarsSeen&) const = default;
};

KVBarsSeen SeeBars(CKalvenstromApp& app) {
  KVBarsSeen seen;
  CMainFrame* frame = app.GetMainFrame();
  for (size_t row = 0; CKVSToolBar* bar = app.GetToolBar(row); ++row) {
    seen.commands.push_back(CommandsOnBar(*bar));
    seen.shown.push_back(bar->isVisibleTo(frame));
    seen.places.push_back(bar->isVisibleTo(frame) ? QRect(bar->mapTo(frame, QPoint(0, 0)), bar->size()) : QRect());
  }
  seen.userBars = app.GetUserToolBars().size();
  return seen;
}

QStringList ListedBars(const CKVSToolbarsPage& page) {
  QStringList names;
  for (int i = 0; i < page.List()->count(); ++i) names << page.List()->item(i)->text();
  return names;
}

// Answers the toolkit's questions and keeps what it was asked.
class KVAnsweringHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string&) override {
    asked.push_back({text, flags});
    return answer;
  }
  int answer = kvplatform::kAnswerNo;
  std::vector<std::pair<std::u16string, int>> asked;
};

class ResetBarsToDefaultTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    kvplatform::SetUiHost(&host);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    kvplatform::SetUiHost(nullptr);
  }
  static void Settle() {
    for (int i = 0; i < 5; ++i) Drain();
  }
  CKVSToolbarCustomize* OpenSheet(CKalvenstromApp& app) {
    CSplashWnd::HideSplashScreen();
    SendCommandTo(app.GetMainFrame(), kCommandCustomize);
    Drain();
    return CKVSToolbarCustomize::Current();
  }
  // A user's changes: a button gone from the first bar, a button added to the second, the second
  // bar hidden and a bar of their own.
  static void Customise(CKalvenstromApp& app) {
    CKVSToolBar* first = app.GetToolBar(0);
    CKVSToolBar* second = app.GetToolBar(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_GT(first->GetCount(), 0);
    first->RemoveButton(0);
    second->InsertButtonCopy(CKVSToolbarButton(kCommandCustomize, 0, nullptr, false, false), 0);
    app.GetMainFrame()->DockSite().ShowControlBar(second, false);
    CKVSToolBar* mine = app.GetMainFrame()->BarManager().CreateUserBar(u"My Tools");
    ASSERT_NE(mine, nullptr);
    mine->InsertButtonCopy(CKVSToolbarButton(kCommandCustomize, 0, nullptr, false, false), 0);
    Settle();
  }

  KVAnsweringHost host;
};

TEST_F(ResetBarsToDefaultTest, YesPutsTheFirstBarsBackAndNoKeepsTheUsersOwn) {
  struct ResetCase {
    const char* label;
    int answer;
    bool resets;
  };
  const ResetCase cases[] = {
      {"yes resets", kvplatform::kAnswerYes, true},
      {"no keeps the changes", kvplatform::kAnswerNo, false},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(SettingsFile());
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    Settle();
    const KVBarsSeen first = SeeBars(*app);
    CKVSToolbarCustomize* sheet = OpenSheet(*app);
    ASSERT_NE(sheet, nullptr);
    Customise(*app);
    const KVBarsSeen customised = SeeBars(*app);
    ASSERT_NE(customised, first);
    CKVSToolbarsPage& page = *sheet->ToolbarsPage();
    sheet->SetActivePage(sheet->Tabs()->indexOf(&page));
    Drain();
    ASSERT_TRUE(ListedBars(page).contains("My Tools"));

    host.asked.clear();
    host.answer = c.answer;
    QTest::mouseClick(page.ResetAllToDefaultButton(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked.front().first,
              u"All current toolbar settings will be reset to their default state. \nProceed?");
    EXPECT_EQ(host.asked.front().second & kvplatform::kMessageButtonMask, kvplatform::kMessageYesNo);
    EXPECT_EQ(SeeBars(*app), c.resets ? first : customised);
    EXPECT_EQ(ListedBars(page).contains("My Tools"), !c.resets);
    // The sheet is still usable: the list's rows name live bars.
    for (int i = 0; i < page.List()->count(); ++i) {
      page.List()->setCurrentRow(i);
      Drain();
    }
    QTest::mouseClick(sheet->CloseButton(), Qt::LeftButton);
    Drain();
    ShutDown(app);

    // What the user left is what the next start shows.
    app = Start();
    ASSERT_TRUE(started);
    Settle();
    EXPECT_EQ(SeeBars(*app), c.resets ? first : customised);
    ShutDown(app);
  }
}

}  // namespace
