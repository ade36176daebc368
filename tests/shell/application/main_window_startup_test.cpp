// The program started headless as a user starts it: what start-up leaves behind (the settings
// file, the main window's menu bar, bars and keys, the splash), what it reads from a seeded
// configuration, and the accessors of the active window.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "formats/formats_context.h"
#include "formats/registry/format_info.h"
#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "model/document/document.h"
#include "model/text/document_text_defaults.h"
#include "platform/settings_store.h"
#include "script/vm/script_machine.h"
#include "shell/frame/app_bars.h"
#include "shell/frame/page_frame.h"
#include "shell/menus/main_frame_menu.h"
#include "shell/settings/default_settings.h"
#include "tests/app/support/main_window_fixture.h"
#include "tests/support/document_bytes.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"

namespace {

using MainWindowStartupTest = MainWindowTest;

// A layout version of this program: no reset at start, so seeded values stand.
constexpr char kCurrentLayoutVersion[] =
    "\r\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings]\r\n"
    "\"ToolBars Settings Version\"=dword:00040001\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSControlBarVersion]\r\n"
    "\"Major\"=dword:00000004\r\n"
    "\"Minor\"=dword:0000004a\r\n";

std::vector<std::u16string> BarTexts(const CKVSToolBar& bar) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < bar.GetCount(); ++i) {
    if (!bar.GetButton(i)->IsSeparator()) texts.push_back(bar.GetButton(i)->m_text);
  }
  return texts;
}

TEST_F(MainWindowStartupTest, EmptyConfigurationStartsWithTheDefaultsAndWritesThemBack) {
  ASSERT_FALSE(std::filesystem::exists(SettingsFile()));
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetMainWindow(), frame);
  EXPECT_EQ(GetKalvenstromApp(), app.get());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "Kalvenstrom Wirelattice");

  // The menu bar of a main window without documents.
  ASSERT_NE(frame->MenuBar(), nullptr);
  EXPECT_EQ(BarTexts(*frame->MenuBar()),
            (std::vector<std::u16string>{u"&File", u"&Edit", u"&View", u"&Tools", u"&Help"}));

  // The status bar's panes and the tool bars of the first layout, all shown with their captions.
  ASSERT_NE(app->GetStatusBar(), nullptr);
  std::vector<std::u16string> panes;
  for (int i = 0; i < app->GetStatusBar()->GetPaneCount(); ++i) panes.push_back(app->GetStatusBar()->GetPaneText(i));
  // Without a document window the first idle pass has emptied the size and id panes.
  EXPECT_EQ(panes, (std::vector<std::u16string>{u"", u"", u"", u"Obj", u"OVR", u"NUM", u"CAP"}));
  CKalvenStatusBar fresh;
  ASSERT_TRUE(fresh.SetIndicators());
  panes.clear();
  for (int i = 0; i < fresh.GetPaneCount(); ++i) panes.push_back(fresh.GetPaneText(i));
  EXPECT_EQ(panes, (std::vector<std::u16string>{u"", u"Data", u"Mouse", u"Obj", u"OVR", u"NUM", u"CAP"}));
  const char16_t* captions[kToolBarCount] = {u"Main",   u"Drawing Tools", u"Zoom",   u"Formatting",
                                             u"Arrange & Make Same", u"Action", u"Connect Shapes",
                                             u"Snap & Glue", u"Web", u"View", u"Layers", u"Routing",
                                             u"Font",   u"Libraries",     u"Pages",  u"Basic"};
  for (size_t row = 0; row < kToolBarCount; ++row) {
    CKVSToolBar* bar = app->GetToolBar(row);
    ASSERT_NE(bar, nullptr) << row;
    EXPECT_EQ(bar->windowTitle().toStdU16String(), captions[row]);
    EXPECT_TRUE(bar->isVisibleTo(frame)) << row;
  }
  // The "Font" bar starts the second row of bars, below "Main".
  EXPECT_GT(app->GetToolBar(12)->mapTo(frame, QPoint(0, 0)).y(), app->GetToolBar(0)->mapTo(frame, QPoint(0, 0)).y());
  ASSERT_NE(app->GetOutputBar(), nullptr);
  EXPECT_FALSE(app->GetOutputBar()->isVisibleTo(frame));

  // The defaults were imported into the settings as the frame loaded, and saved.
  EXPECT_NE(SettingsText().find("\"ToolBars Settings Version\"=dword:00040000"), std::string::npos);
  ShutDown(app);
  const std::string saved = SettingsText();
  EXPECT_NE(saved.find("AppPrefsSave]"), std::string::npos);
  EXPECT_NE(saved.find("\"BackupDelay\"=dword:00000005"), std::string::npos);
}

TEST_F(MainWindowStartupTest, SeededConfigurationIsReadAtStart) {
  // A current layout version: no reset, so the seeded values stand.
  WriteFile(SettingsFile(),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave]\r\n"
            "\"UseAutoBackup\"=dword:00000001\r\n"
            "\"BackupDelay\"=dword:00000007\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Recent File List]\r\n"
            "\"File1\"=\"/work/b.kvd\"\r\n"
            "\"File2\"=\"/work/a.kvd\"\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings]\r\n"
            "\"Seeded\"=dword:00000001\r\n"
            "\"PreviewPages\"=dword:00000002\r\n" +
            std::string(kCurrentLayoutVersion));
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_EQ(app->GetPreferences().m_backupDelay, 7);
  EXPECT_EQ(app->GetPreviewPages(), 2);
  // The timer follows the preferences read after the frame was made.
  EXPECT_EQ(app->GetMainFrame()->AutoBackupPeriod(), 7 * 60000);
  EXPECT_EQ(app->GetRecentFiles().paths(), (std::vector<std::u16string>{u"/work/b.kvd", u"/work/a.kvd"}));
  EXPECT_NE(SettingsText().find("\"Seeded\"=dword:00000001"), std::string::npos);
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, ABarThatDoesNotLoadStartsWithItsDefaultsAndTheUserIsTold) {
  WriteFile(SettingsFile(),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSToolBar-59953]\r\n"
            "\"Buttons\"=hex:ff,ff,ff,ff,01\r\n\r\n"
            // A frame's save leaves its dock layout key: this layout was saved.
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\ControlBars]\r\n" +
                std::string(kCurrentLayoutVersion));
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(app->GetMainFrame()->isVisible());
  EXPECT_TRUE(app->GetToolBar(0)->isVisibleTo(app->GetMainFrame()));
  bool told = false;
  for (const KVMessageBoxRequest& box : boxes.asked) {
    told |= box.text.starts_with(u"These bars could not be read") && box.text.find(u"tool bar 59953") != std::u16string::npos;
  }
  EXPECT_TRUE(told);
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, ADamagedBarLayoutIsToldOnceAndItsDefaultsWrittenAtOnce) {
  WriteFile(SettingsFile(),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSToolBar-59953]\r\n"
            "\"Buttons\"=hex:ff,ff,ff,ff,01\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\ControlBars]\r\n" +
                std::string(kCurrentLayoutVersion));
  const auto barReports = [this] {
    int count = 0;
    for (const KVMessageBoxRequest& box : boxes.asked) count += box.text.starts_with(u"These bars could not be read");
    return count;
  };
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    boxes.asked.clear();
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(barReports(), start == 0 ? 1 : 0);
    // The damaged value as a whole: saved bar records may hold the same bytes among others.
    const std::string settings = SettingsText();
    const std::string damaged = "\"Buttons\"=hex:ff,ff,ff,ff,01";
    const size_t at = settings.find(damaged);
    const size_t end = at + damaged.size();
    EXPECT_FALSE(at != std::string::npos && (end == settings.size() || settings[end] == '\r' || settings[end] == '\n'));
    // Ended without closing its window, as a killed session ends: the layout is not saved again.
    app->ExitInstance();
    app.reset();
    Drain();
  }
}

TEST_F(MainWindowStartupTest, AFirstRunThatEndedBeforeSavingStartsWithoutABarReport) {
  // Only the shipped defaults, as a first run leaves them when it is killed before it saves.
  WriteFile(SettingsFile(), std::string(DefaultSettingsText()));
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(app->GetToolBar(0)->isVisibleTo(app->GetMainFrame()));
  for (const KVMessageBoxRequest& box : boxes.asked) {
    EXPECT_FALSE(box.text.starts_with(u"These bars could not be read")) << QString::fromStdU16String(box.text).toStdString();
  }
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, AutosaveTimerFollowsThePreferences) {
  struct AutosaveCase {
    const char* useAutoBackup;
    const char* delay;
    int period;
  };
  const AutosaveCase cases[] = {
      {"00000000", "00000005", 0},
      {"00000001", "00000005", 300000},
      {"00000001", "00000000", 0},
  };
  for (const AutosaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.useAutoBackup) + " " + c.delay);
    WriteFile(SettingsFile(), std::string("REGEDIT4\r\n\r\n"
                                          "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave]\r\n"
                                          "\"UseAutoBackup\"=dword:") +
                                  c.useAutoBackup + "\r\n\"BackupDelay\"=dword:" + c.delay + "\r\n" + kCurrentLayoutVersion);
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(app->GetMainFrame()->AutoBackupPeriod(), c.period);
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
}

TEST_F(MainWindowStartupTest, SplashCoversTheStartAndGoesAtTheFirstKey) {
  // Checked before any event runs: the splash's timer counts from its showing, so on a slow
  // machine it may run out during the first events after start-up, which is meant.
  auto app = std::make_unique<CKalvenstromApp>();
  ASSERT_TRUE(app->InitInstance({std::u16string(kNoStartDialogSwitch)}));
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  QTest::keyClick(app->GetMainFrame(), Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, AcceleratorsOfTheMainWindowReachTheApplication) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  CSplashWnd::HideSplashScreen();
  const size_t before = app->GetDocManager()->GetOpenDocuments().size();
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);  // File New
  Drain();
  ASSERT_EQ(app->GetDocManager()->GetOpenDocuments().size(), before + 1);
  CBaseFrame* child = GetActiveChildFrame();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->windowTitle().toStdU16String(), app->GetDocManager()->GetOpenDocuments().back()->GetTitle());
  EXPECT_TRUE(frame->windowTitle().startsWith("Kalvenstrom Wirelattice - Kalven"));
  // A key the table does not bind does nothing.
  QTest::keyClick(frame, Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
  // The keys are let go again, so later readers of the keyboard state see none held.
  QTest::keyRelease(frame, Qt::Key_Control);
  QTest::keyRelease(frame, Qt::Key_Alt);
  Drain();
  EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), before + 1);
  ShutDown(app);
}

// The active view sees a key before the accelerators; a key it takes runs no command.
TEST_F(MainWindowStartupTest, AKeyTheActiveViewTakesRunsNoAccelerator) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  CSplashWnd::HideSplashScreen();
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  Drain();
  const size_t open = app->GetDocManager()->GetOpenDocuments().size();
  CBaseFrame* child = GetActiveChildFrame();
  ASSERT_NE(child, nullptr);
  auto* view = dynamic_cast<KVTextTestView*>(child->GetActiveFrameView());
  ASSERT_NE(view, nullptr);
  view->claimKey = Qt::Key_N;
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  Drain();
  EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), open);
  EXPECT_EQ(view->claimed, 1);
  view->claimKey = 0;
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  Drain();
  EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), open + 1);
  QTest::keyRelease(frame, Qt::Key_Control);
  ShutDown(app);
}

// While a modal dialog is up its fields keep every key: Ctrl+A selects the typed text and Ctrl+N
// opens no document behind it; once it has closed the accelerators work again.
TEST_F(MainWindowStartupTest, AModalDialogKeepsItsKeysFromTheAccelerators) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  CSplashWnd::HideSplashScreen();
  const size_t open = app->GetDocManager()->GetOpenDocuments().size();
  {
    QDialog dialog(frame);
    auto* size = new QComboBox(&dialog);
    size->setEditable(true);
    size->setEditText(QStringLiteral("12"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    size->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    size->lineEdit()->deselect();
    QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(size, Qt::Key_N, Qt::ControlModifier);
    QTest::keyRelease(size, Qt::Key_Control);
    Drain();
    EXPECT_EQ(size->lineEdit()->selectedText(), QStringLiteral("12"));
    EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), open);
  }
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  QTest::keyRelease(frame, Qt::Key_Control);
  Drain();
  EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), open + 1);
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, AccessorsAnswerNullWithNoDocumentWindowOpen) {
  EXPECT_EQ(GetKalvenstromApp(), nullptr);  // before the application exists
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  for (QMdiSubWindow* window : app->GetMainFrame()->Client()->subWindowList()) window->close();
  Drain();
  EXPECT_EQ(GetKalvenstromApp(), app.get());
  EXPECT_EQ(GetActiveChildFrame(), nullptr);
  EXPECT_EQ(GetActiveFrameView(), nullptr);
  EXPECT_EQ(app->GetActiveDocument(), nullptr);
  ShutDown(app);
  EXPECT_EQ(GetMainWindow(), nullptr);
}

TEST_F(MainWindowStartupTest, CommandLineFileOpensAndOneThatDoesNotIsNamed) {
  const std::filesystem::path good = WriteDocument("good.kvd", "text");
  const std::filesystem::path bad = WriteDocument("bad.kvd", "unreadable");
  struct CommandLineOpenCase {
    std::filesystem::path file;
    bool opens;
  };
  for (const CommandLineOpenCase& c : {CommandLineOpenCase{good, true}, CommandLineOpenCase{bad, false}}) {
    SCOPED_TRACE(c.file.string());
    boxes.asked.clear();
    std::unique_ptr<CKalvenstromApp> app = Start({c.file.u16string()});
    ASSERT_TRUE(started);
    const std::vector<CBaseDocument*> open = app->GetDocManager()->GetOpenDocuments();
    ASSERT_EQ(open.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(open.front()->GetPathName(), c.file);
      EXPECT_TRUE(boxes.asked.empty());
      EXPECT_EQ(app->GetRecentFiles().paths().front(), c.file.u16string());
    } else {
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked.back().text, u"Can't open file: " + c.file.u16string());
    }
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
  // The recent-file list is part of what shutting down saves.
  EXPECT_NE(SettingsText().find("good.kvd"), std::string::npos);
}

// A library file asked for opens as a library; one that does not read is named in the file
// message, and only when errors are to be shown.
TEST_F(MainWindowStartupTest, ALibraryAskedForOpensOrIsNamedInTheFileMessage) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  const std::filesystem::path damaged = WriteDocument("shapes.kvl", "library");
  for (bool showErrors : {false, true}) {
    SCOPED_TRACE(showErrors);
    boxes.asked.clear();
    EXPECT_EQ(app->OpenLibrary(damaged.u16string(), showErrors, true), nullptr);
    if (!showErrors) {
      EXPECT_TRUE(boxes.asked.empty());
      continue;
    }
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked.back().text, u"Can't open file: " + damaged.u16string());
  }
  CKVLibrary* made = app->NewLibrary();
  ASSERT_NE(made, nullptr);
  made->SetTitle(u"Racks");
  const std::u16string path = (damaged.parent_path() / "racks.kvl").u16string();
  ASSERT_TRUE(app->GetLibraryFiles().SaveLibrary(*made, path, false, 0, false, true));
  ASSERT_TRUE(app->CloseLibrary(made, true, 0));
  boxes.asked.clear();
  CKVLibrary* opened = app->OpenLibrary(path, true, true);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetTitleCell().GetText(), u"Racks");
  EXPECT_EQ(app->GetCurrentLibrary(), opened);
  EXPECT_TRUE(boxes.asked.empty());
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, WhileAScriptRunsTheApplicationTakesOnlyScriptCommands) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CSplashWnd::HideSplashScreen();
  const size_t before = app->GetDocManager()->GetOpenDocuments().size();
  GetScriptMachine().frames.push_back(ProgramFrame{nullptr, 0, 0, nullptr});
  EXPECT_FALSE(app->OnCmdMsg(kCommandFileNew, nullptr));
  CKVSCmdUI update(kCommandFileNew);
  EXPECT_FALSE(app->OnCmdMsg(kCommandFileNew, &update));
  // Closing the main window is refused until the script ends.
  app->GetMainFrame()->close();
  Drain();
  EXPECT_TRUE(app->GetMainFrame()->isVisible());
  GetScriptMachine().frames.clear();
  EXPECT_TRUE(app->OnCmdMsg(kCommandFileNew, nullptr));
  EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), before + 1);
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, ToolbarListOffersOnlyTheUserBarsThatExist) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  const std::unique_ptr<CKVSMenu> popup = app->GetMainFrame()->BuildToolbarPopup();
  ASSERT_FALSE(popup->items.empty());
  EXPECT_EQ(popup->items.front().text, u"Main");
  EXPECT_EQ(popup->items.back().id, kCommandCustomize);
  for (const CKVSMenuItem& item : popup->items) {
    // No user tool bar exists yet: every slot is gone.
    EXPECT_FALSE(item.id >= kCommandFirstUserToolbar && item.id <= kCommandLastUserToolbar) << item.id;
  }
  ShutDown(app);
}

TEST_F(MainWindowStartupTest, BarsHiddenForThePrintPreviewComeBackAsTheyWere) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  QWidget panel(nullptr, Qt::Tool);
  panel.show();
  QWidget closedPanel(nullptr, Qt::Tool);
  app->AddPanelBar(&panel);
  app->AddPanelBar(&closedPanel);
  // The user closed the "Web" bar before.
  frame->DockSite().ShowControlBar(app->GetToolBar(8), false);

  app->ShowToolBars(false);
  app->RestorePanelBars(false);
  // A second preview while the first is open changes nothing, and its end restores nothing yet.
  app->ShowToolBars(false);
  app->RestorePanelBars(false);
  for (size_t row = 0; row < kToolBarCount; ++row) EXPECT_FALSE(app->GetToolBar(row)->isVisibleTo(frame)) << row;
  EXPECT_FALSE(panel.isVisible());
  app->ShowToolBars(true);
  app->RestorePanelBars(true);
  EXPECT_FALSE(app->GetToolBar(0)->isVisibleTo(frame));
  EXPECT_FALSE(panel.isVisible());

  app->ShowToolBars(true);
  app->RestorePanelBars(true);
  for (size_t row = 0; row < kToolBarCount; ++row) EXPECT_EQ(app->GetToolBar(row)->isVisibleTo(frame), row != 8) << row;
  EXPECT_TRUE(panel.isVisible());
  EXPECT_FALSE(closedPanel.isVisible()) << "a panel that was closed stays closed";
  // A restore without a hide before it leaves the bars alone.
  app->ShowToolBars(true);
  EXPECT_FALSE(app->GetToolBar(8)->isVisibleTo(frame));
  EXPECT_TRUE(app->GetToolBar(0)->isVisibleTo(frame));
  ShutDown(app);
}

// The main frame cannot be made: the program says why and ends with a non-zero status.
class KVFramelessApp : public CKalvenstromApp {
 protected:
  std::unique_ptr<CMainFrame> MakeMainFrame() override { return nullptr; }
};

TEST_F(MainWindowStartupTest, MainWindowThatCannotBeMadeEndsTheProgramWithAReason) {
  KVFramelessApp app;
  EXPECT_FALSE(app.InitInstance({std::u16string(kNoStartDialogSwitch)}));
  EXPECT_NE(app.ExitStatus(), 0);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked.front().text, app.ExitError());
  EXPECT_NE(app.ExitError().find(u"main window"), std::u16string::npos);
}

TEST_F(MainWindowStartupTest, ADrawingWindowShowsItsOwnMenuBarWhileItIsActive) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  CSplashWnd::HideSplashScreen();
  const std::vector<std::u16string> mainMenu = BarTexts(*frame->MenuBar());

  auto* drawing = new CPageFrame(frame);
  ASSERT_TRUE(drawing->OnCreateClient(new QWidget));
  frame->AddDocumentFrame(drawing);
  Drain();
  const std::vector<std::u16string> drawingMenu = BarTexts(*frame->MenuBar());
  EXPECT_NE(std::find(drawingMenu.begin(), drawingMenu.end(), u"&Insert"), drawingMenu.end());
  EXPECT_NE(std::find(drawingMenu.begin(), drawingMenu.end(), u"Fo&rmat"), drawingMenu.end());

  drawing->close();
  Drain();
  EXPECT_EQ(BarTexts(*frame->MenuBar()), mainMenu);
  ShutDown(app);
}

}  // namespace

// Fonts as a fixed list: one face in two character sets, one that is neither outline nor device.
class KVFixedFontSource : public KVFontSource {
 public:
  std::vector<KVEnumeratedFont> EnumerateFonts() override {
    return {{u"Lattice Sans", KVInstalledFont::kTrueType, 0, u"Western"},
            {u"Lattice Sans", KVInstalledFont::kTrueType, 204, u"Cyrillic"},
            {u"Raster Only", 0, 0, u"Western"}};
  }
};

class KVFixedFontsApp : public CKalvenstromApp {
 protected:
  std::unique_ptr<KVFontSource> MakeFontSource() override { return std::make_unique<KVFixedFontSource>(); }
};

TEST_F(MainWindowStartupTest, StartUpListsTheInstalledFontsAfreshEachTime) {
  for (int run = 0; run < 2; ++run) {
    KVFixedFontsApp app;
    ASSERT_TRUE(app.InitInstance({std::u16string(kNoStartDialogSwitch)}));
    Drain();
    ASSERT_EQ(InstalledFontList().GetCount(), 1) << "run " << run;
    const KVInstalledFont* face = FindInstalledFont(u"Lattice Sans");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetCharsets(), (std::vector<uint8_t>{0, 204}));
    EXPECT_EQ(FindInstalledFont(u"Raster Only"), nullptr);
    ASSERT_NE(GetCharsetName(204), nullptr);
    EXPECT_EQ(*GetCharsetName(204), u"Cyrillic");
    EXPECT_EQ(app.GetDefaultFont().faceName, u"Arial");
    if (app.GetMainFrame() != nullptr) app.GetMainFrame()->close();
    Drain();
    app.ExitInstance();
  }
  FreeInstalledFonts();
  FreeCharsetNames();
}

TEST_F(MainWindowStartupTest, NewTextNamesTheDefaultFaceAndKeepsItThroughASave) {
  KVFixedFontsApp app;
  ASSERT_TRUE(app.InitInstance({std::u16string(kNoStartDialogSwitch)}));
  Drain();
  // The one installed face sorts first in the face table; new text must not fall to it.
  CKVDocument document;
  document.InitNewDocument();
  const auto faceOfNewText = [](CKVDocument& of) {
    return of.GetIndexDecoder().GetFaceName(of.GetTextDefaults().character.m_font.GetValue());
  };
  EXPECT_EQ(faceOfNewText(document), u"Arial");
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
  EXPECT_EQ(faceOfNewText(loaded), u"Arial");
  if (app.GetMainFrame() != nullptr) app.GetMainFrame()->close();
  Drain();
  app.ExitInstance();
  FreeInstalledFonts();
  FreeCharsetNames();
}

TEST_F(MainWindowStartupTest, TheFormatRegistryOffersThePictureFormatsOfTheRasterLibrary) {
  auto app = Start();
  ASSERT_TRUE(started);
  const CKVExtensionInfo* entry = nullptr;
  ASSERT_NE(FormatsContext().registry.FindFormatByExtension("png", &entry), nullptr);
  EXPECT_TRUE(entry->CanSave());
  ShutDown(app);
  ResetFormatsContext();
}
