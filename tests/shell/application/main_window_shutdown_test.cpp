// Closing the program: modified documents are asked about through the message-box factory, and
// the bar layout the user left comes back at the next start.
#include <gtest/gtest.h>

#include "shell/frame/app_bars.h"
#include "tests/app/support/main_window_fixture.h"
#include "tests/app/support/settings_test_environment.h"
#include "toolkit/bars/tool_bar.h"

namespace {

using MainWindowShutdownTest = MainWindowTest;

TEST_F(MainWindowShutdownTest, ModifiedDocumentsAreAskedAboutBeforeTheWindowCloses) {
  struct ShutdownAnswerCase {
    const char* label;
    int answer;
    bool saveWorks;
    bool closes;
    int saves;
  };
  const ShutdownAnswerCase cases[] = {
      {"cancel keeps everything open", kvplatform::kAnswerCancel, true, false, 0},
      {"no closes without saving", kvplatform::kAnswerNo, true, true, 0},
      {"yes saves, then closes", kvplatform::kAnswerYes, true, true, 1},
      {"a save that fails keeps the window open", kvplatform::kAnswerYes, false, false, 1},
  };
  for (const ShutdownAnswerCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = WriteDocument("plan.kvd", "before");
    std::unique_ptr<CKalvenstromApp> app = Start({path.u16string()});
    ASSERT_TRUE(started);
    ASSERT_EQ(app->GetDocManager()->GetOpenDocuments().size(), 1u);
    auto* document = static_cast<KVTextTestDocument*>(app->GetDocManager()->GetOpenDocuments().front());
    document->text = "after";
    document->saveWorks = c.saveWorks;
    document->SetModifiedFlag(true);
    boxes.asked.clear();
    boxes.answer = c.answer;

    app->GetMainFrame()->close();
    Drain();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked.front().text, u"Document \"plan.kvd\" wasn't saved.\nSave it?");
    EXPECT_EQ(boxes.asked.front().flags & kvplatform::kMessageButtonMask, kvplatform::kMessageYesNoCancel);
    EXPECT_EQ(app->GetMainFrame()->isVisible(), !c.closes);
    EXPECT_EQ(document->saves, c.saves);
    std::ifstream saved(path);
    std::string text;
    std::getline(saved, text);
    EXPECT_EQ(text, c.saves > 0 ? "after" : "before");
    // Whatever was answered, the program can still end.
    document->SetModifiedFlag(false);
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
}

TEST_F(MainWindowShutdownTest, HiddenToolBarStaysHiddenAtTheNextStart) {
  constexpr uint32_t kToggleDrawingTools = 35400;  // control id 59952, row 1
  {
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    ASSERT_TRUE(app->OnCmdMsg(kToggleDrawingTools, nullptr));
    EXPECT_FALSE(app->GetToolBar(1)->isVisibleTo(app->GetMainFrame()));
    ShutDown(app);
  }
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_FALSE(app->GetToolBar(1)->isVisibleTo(app->GetMainFrame()));
  EXPECT_TRUE(app->GetToolBar(0)->isVisibleTo(app->GetMainFrame()));
  ShutDown(app);
}

TEST_F(MainWindowShutdownTest, ToggleCommandsFollowTheBars) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  // A recording update: what a menu row would show.
  class KVRecordedUpdate : public CKVSCmdUI {
   public:
    using CKVSCmdUI::CKVSCmdUI;
    void Enable(bool on) override { enabled = on; }
    void SetCheck(int state) override { checked = state; }
    bool enabled = true;
    int checked = -1;
  };
  struct ToggleCase {
    uint32_t command;
    bool enabled;
    int checked;
  };
  const ToggleCase cases[] = {
      {35401, true, 1},   // "Main"
      {35413, false, 0},  // no bar has control id 59965
      {kCommandStatusBar, true, 1},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.command);
    KVRecordedUpdate update(c.command);
    EXPECT_TRUE(app->OnCmdMsg(c.command, &update));
    EXPECT_EQ(update.enabled, c.enabled);
    EXPECT_EQ(update.checked, c.checked);
  }
  app->OnCmdMsg(kCommandStatusBar, nullptr);
  EXPECT_FALSE(app->GetStatusBar()->isVisibleTo(app->GetMainFrame()));
  ShutDown(app);
}

TEST_F(MainWindowShutdownTest, SettingsThatCannotBeSavedAreToldOnceAtShutdown) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  auto failing = std::make_unique<SaveFailingSettingsStore>();
  failing->failSaves = true;
  SaveFailingSettingsStore* store = failing.get();
  kvplatform::SetCurrentUserSettings(std::move(failing));
  boxes.asked.clear();
  ShutDown(app);
  // The bar layout, the preferences and the histories all failed; the user hears of it once.
  EXPECT_GT(store->failedSaves, 1);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_TRUE(boxes.asked.front().text.starts_with(u"The settings could not be saved ("));
}

// Closing writes the settings file twice: the window's bars and placement in one write, the
// preferences and histories in another; never once for each value.
TEST_F(MainWindowShutdownTest, ClosingWritesTheSettingsFileOnceForTheBarsAndOnceForTheRest) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  auto counting = std::make_unique<SaveFailingSettingsStore>();
  SaveFailingSettingsStore* store = counting.get();
  kvplatform::SetCurrentUserSettings(std::move(counting));
  ShutDown(app);
  EXPECT_EQ(store->saves, 2);
}

}  // namespace
