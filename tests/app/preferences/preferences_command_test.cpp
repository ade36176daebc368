// Edit > Preferences in the running program: the command is always available, OK writes the
// settings file and tells every open document, Cancel writes and tells nothing.
#include <QAbstractButton>

#include "app/preferences/page_default.h"
#include "app/preferences/page_paths.h"
#include "shell/settings/preferences_registry.h"
#include "tests/app/preferences/prefs_sheet_fixture.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

int gPreferencesTold = 0;

class KVPreferencesTestDocument : public KVTextTestDocument {
 public:
  void OnPreferencesChanged() override {
    ++gPreferencesTold;
    KVTextTestDocument::OnPreferencesChanged();
  }
};

void RegisterPreferencesTestTemplate(CKVDocManager& manager) {
  RegisterTextTestTemplate<KVPreferencesTestDocument>(manager, "KVPreferencesTestDocument");
}

class KVEnabledUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

class PreferencesCommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CKalvenstromApp::SetDocTemplateRegistrar(RegisterPreferencesTestTemplate);
    gPreferencesTold = 0;
  }
  // The settings as a later start would read them.
  static CKVPreferences StoredPreferences() {
    CKVPreferences stored;
    KVPreferencesExtras extras;
    ReadPreferences(kvplatform::CurrentUserSettings(), stored, extras);
    return stored;
  }

  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

QWidget& SheetPage(CKVDialogWindow& shown, int32_t index) {
  return *dynamic_cast<CAppPrefsDlg&>(shown).GetPage(index);
}

TEST_F(PreferencesCommandTest, OkStoresTheSettingsAndTellsEveryOpenDocument) {
  const std::filesystem::path first = WriteDocument("first.kvd", "one");
  const std::filesystem::path second = WriteDocument("second.kvd", "two");
  std::unique_ptr<CKalvenstromApp> app = Start({first.u16string()});
  ASSERT_TRUE(started);
  ASSERT_NE(app->OpenDocumentFile(second.u16string(), true), nullptr);
  ASSERT_EQ(app->GetDocManager()->GetOpenDocuments().size(), 2u);

  KVEnabledUpdate update(kCommandPreferences);
  EXPECT_TRUE(app->OnCmdMsg(kCommandPreferences, &update));
  EXPECT_TRUE(update.enabled);

  bool opened = false;
  runner.Queue([&](CKVDialogWindow& shown) {
    opened = dynamic_cast<CAppPrefsDlg*>(&shown) != nullptr;
    if (!opened) return;
    QWidget& defaults = SheetPage(shown, kPrefsDefaultPage);
    Click(defaults, kDefaultUseSettingsRadio);
    Type(defaults, kDefaultSnapEdit, u"20");
    ASSERT_TRUE(dynamic_cast<CAppPrefsDlg&>(shown).SetActivePage(kPrefsPathsPage));
    Type(SheetPage(shown, kPrefsPathsPage), kPathsDocumentsEdit, u"/srv/plans");
    PressOk(dynamic_cast<CAppPrefsDlg&>(shown));
  });
  EXPECT_TRUE(app->OnCmdMsg(kCommandPreferences, nullptr));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(boxes.asked.empty());

  EXPECT_EQ(app->GetPreferences().m_useTemplate, 0);
  EXPECT_EQ(app->GetPreferences().m_snapSensitivity, 20);
  const CKVPreferences stored = StoredPreferences();
  EXPECT_EQ(stored.m_useTemplate, 0);
  EXPECT_EQ(stored.m_snapSensitivity, 20);
  EXPECT_EQ(stored.m_documentsFolder, u"/srv/plans");
  // Written out at once, not only when the program ends.
  const std::string file = SettingsText();
  EXPECT_NE(file.find("\"PathDocs\"=\"/srv/plans\""), std::string::npos) << file;
  EXPECT_EQ(gPreferencesTold, 2);
  ShutDown(app);
}

TEST_F(PreferencesCommandTest, CtrlSemicolonOpensTheSheetOnItsDefaultPage) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  boxes.asked.clear();
  int32_t shownPage = -1;
  runner.Queue([&](CKVDialogWindow& shown) {
    if (auto* sheet = dynamic_cast<CAppPrefsDlg*>(&shown)) shownPage = sheet->GetActiveIndex();
  });
  QTest::keyClick(app->GetMainFrame(), Qt::Key_Semicolon, Qt::ControlModifier);
  QTest::keyRelease(app->GetMainFrame(), Qt::Key_Control);
  Drain();
  EXPECT_EQ(shownPage, kPrefsDefaultPage);
  // No "not available yet" any more.
  EXPECT_TRUE(boxes.asked.empty());
  ShutDown(app);
}

TEST_F(PreferencesCommandTest, EachPreferencesCommandOpensTheSheetOnItsPage) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  boxes.asked.clear();
  struct PageCase {
    const char* name;
    uint32_t command;
    int32_t page;
  };
  const PageCase cases[] = {
      {"Edit > Preferences", kCommandPreferences, kPrefsDefaultPage},
      {"the script editor's Edit > Preferences", kCommandPreferencesDialog, kPrefsAdvancedPage},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    KVEnabledUpdate update(c.command);
    EXPECT_TRUE(app->OnCmdMsg(c.command, &update));
    EXPECT_TRUE(update.enabled);
    int32_t shownPage = -1;
    runner.Queue([&](CKVDialogWindow& shown) {
      if (auto* sheet = dynamic_cast<CAppPrefsDlg*>(&shown)) shownPage = sheet->GetActiveIndex();
    });
    EXPECT_TRUE(app->OnCmdMsg(c.command, nullptr));
    EXPECT_EQ(shownPage, c.page);
  }
  EXPECT_TRUE(boxes.asked.empty());
  ShutDown(app);
}

TEST_F(PreferencesCommandTest, CancelStoresAndTellsNothing) {
  const std::filesystem::path first = WriteDocument("first.kvd", "one");
  std::unique_ptr<CKalvenstromApp> app = Start({first.u16string()});
  ASSERT_TRUE(started);
  const int32_t snapBefore = app->GetPreferences().m_snapSensitivity;
  runner.Queue([&](CKVDialogWindow& shown) {
    QWidget& defaults = SheetPage(shown, kPrefsDefaultPage);
    Click(defaults, kDefaultUseSettingsRadio);
    Type(defaults, kDefaultSnapEdit, u"33");
    PressCancel(dynamic_cast<CAppPrefsDlg&>(shown));
  });
  EXPECT_FALSE(app->RunPreferencesDialog(kPrefsDefaultPage));
  EXPECT_EQ(app->GetPreferences().m_snapSensitivity, snapBefore);
  EXPECT_EQ(StoredPreferences().m_snapSensitivity, snapBefore);
  EXPECT_EQ(gPreferencesTold, 0);
  ShutDown(app);
}

}  // namespace
