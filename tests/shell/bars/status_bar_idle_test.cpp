// The status bar's panes as the program fills them: the texts handed to it, what idle time writes
// for the active window, and the autosave timer's command as the preferences allow it.
#include <gtest/gtest.h>

#include "objtable/grid_view.h"
#include "shell/frame/app_bars.h"
#include "tests/app/support/main_window_fixture.h"

namespace {

// A document window's view that says what the status bar should do at idle time.
class KVStatusTestView : public CBaseView {
 public:
  void UpdateIdleStatusTexts() override {
    const std::u16string pointer = u"Mouse: [ 1 mm, 2 mm ]";
    const std::u16string size = u"Width: 3 mm";
    GetKalvenstromApp()->SetStatusPaneTexts(&pointer, &size);
  }
  bool ClearsStatusTexts() const override { return clears; }
  bool clears = false;
};

// A document manager that notes the backups it was asked for.
class KVBackupRecordingManager : public CKVDocManager {
 public:
  bool AutoBackupAll() override {
    ++*backups;
    return true;
  }
  int* backups = nullptr;
};

class StatusBarIdleTest : public MainWindowTest {
 protected:
  static std::vector<std::u16string> Panes(const CKalvenstromApp& app) {
    std::vector<std::u16string> panes;
    for (int i = 0; i < 4; ++i) panes.push_back(app.GetStatusBar()->GetPaneText(i));
    return panes;
  }
  static void FillPanes(CKalvenstromApp& app) {
    const std::u16string texts[] = {u"zero", u"one", u"two", u"three"};
    app.SetStatusPaneTexts(&texts[0], &texts[1], &texts[2], &texts[3]);
  }
};

TEST_F(StatusBarIdleTest, OnlyTheGivenTextsReplaceTheirPanes) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  const std::u16string text = u"new";
  struct PaneTextCase {
    const char* label;
    const std::u16string* texts[4];
    std::vector<std::u16string> panes;
  };
  const PaneTextCase cases[] = {
      {"none given", {nullptr, nullptr, nullptr, nullptr}, {u"zero", u"one", u"two", u"three"}},
      {"the first only", {&text, nullptr, nullptr, nullptr}, {u"new", u"one", u"two", u"three"}},
      {"the middle two", {nullptr, &text, &text, nullptr}, {u"zero", u"new", u"new", u"three"}},
      {"the last only", {nullptr, nullptr, nullptr, &text}, {u"zero", u"one", u"two", u"new"}},
  };
  for (const PaneTextCase& c : cases) {
    SCOPED_TRACE(c.label);
    FillPanes(*app);
    app->SetStatusPaneTexts(c.texts[0], c.texts[1], c.texts[2], c.texts[3]);
    EXPECT_EQ(Panes(*app), c.panes);
    // The indicator panes after them are never written.
    EXPECT_EQ(app->GetStatusBar()->GetPaneText(4), u"OVR");
  }
  ShutDown(app);
  // Without a status bar the texts go nowhere.
  CKalvenstromApp bare;
  bare.SetStatusPaneTexts(&text, &text, &text, &text);
  EXPECT_EQ(bare.GetStatusBar(), nullptr);
}

TEST_F(StatusBarIdleTest, IdleTimeWritesTheActiveWindowsTexts) {
  struct IdleCase {
    const char* label;
    bool window;  // a document window is active
    bool clears;  // its view is the object table's kind
    std::vector<std::u16string> panes;
    bool objectTable = false;  // the real table's view instead of a test view
  };
  const IdleCase cases[] = {
      {"no document window empties the size and id panes", false, false, {u"zero", u"", u"", u"three"}},
      {"a view that writes its own texts", true, false, {u"Mouse: [ 1 mm, 2 mm ]", u"Width: 3 mm", u"two", u"three"}},
      {"the object table empties the size and id panes", true, true, {u"zero", u"", u"", u"three"}},
      // A cell edit there may change the drawing's selection: its old size must not stay.
      {"the real object table empties them too", true, true, {u"zero", u"", u"", u"three"}, true},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    if (c.window) {
      auto* frame = new CBaseFrame(app->GetMainFrame());
      CBaseView* view = nullptr;
      if (c.objectTable) {
        view = new CGridView;
      } else {
        auto* own = new KVStatusTestView;
        own->clears = c.clears;
        view = own;
      }
      frame->SetView(view);
      app->GetMainFrame()->AddDocumentFrame(frame);
      Drain();
      ASSERT_EQ(GetActiveFrameView(), view);
    }
    FillPanes(*app);
    app->UpdateStatusOnIdle();
    EXPECT_EQ(Panes(*app), c.panes);
    ShutDown(app);
  }
}

TEST_F(StatusBarIdleTest, TheIdlePassAfterAClickEmptiesThePanesOfAWindowlessFrame) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  FillPanes(*app);
  QTest::mouseClick(app->GetStatusBar(), Qt::LeftButton);
  Drain();
  EXPECT_EQ(Panes(*app), (std::vector<std::u16string>{u"zero", u"", u"", u"three"}));
  ShutDown(app);
}

TEST_F(StatusBarIdleTest, TheAutosaveCommandBacksUpOnlyWhenThePreferencesAskForIt) {
  int backups = 0;
  CKalvenstromApp::SetDocManagerFactory([&backups] {
    auto manager = std::make_unique<KVBackupRecordingManager>();
    manager->backups = &backups;
    return manager;
  });
  struct BackupCase {
    uint8_t useAutoBackup;
    int backups;
  };
  for (const BackupCase& c : {BackupCase{1, 1}, BackupCase{0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.useAutoBackup));
    backups = 0;
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    app->GetPreferences().m_autoBackup = c.useAutoBackup;
    EXPECT_TRUE(app->OnCmdMsg(kCommandAutoBackup, nullptr));
    EXPECT_EQ(backups, c.backups);
    ShutDown(app);
  }
  CKalvenstromApp::SetDocManagerFactory(nullptr);
}

}  // namespace
