/*
 * Starts the application, routes its commands and takes it down again. InitInstance installs the
 * settings file first, then keys, document templates and menu sources, then the main frame, and
 * only after that reads the preferences and acts on the command line. OnCmdMsg offers a command to
 * one handler after another until one claims it, and the same walk serves state queries and
 * execution. Documents open through the document opening object when there is one, otherwise
 * through the document manager. ExitInstance removes the window and the toolkit state; the
 * destructor writes the settings and closes the documents.
 */
#include "app/startup/kalvenstrom_app.h"

#include "app/help/help_commands.h"

#include <utility>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include "app/appcmds/shell_commands.h"
#include "app/appcmds/window_commands.h"
#include "app/desktop/desktop_registration.h"
#include "app/preferences/app_prefs_sheet.h"
#include "app/printing/printer_page_metrics.h"
#include "app/startup/document_opening.h"
#include "app/startup/local_open_server.h"
#include "formats/formats_context.h"
#include "model/base/app_strings.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/file_failure.h"
#include "model/document/containers/library.h"
#include "panels/library/library_bar_windows.h"
#include "platform/settings_store.h"
#include "script/vm/script_machine.h"
#include "scripteditor/app_script_editor.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/menus/document_accelerators.h"
#include "shell/menus/recent_file_menu.h"
#include "shell/menus/window_kind_menus.h"
#include "shell/settings/settings_removal.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_value_reading.h"
#include "shell/settings/start_settings_reset.h"
#include "shell/settings/user_settings_file.h"
#include "shell/splash_window.h"
#include "shell/toolbars/combos_without_document.h"
#include "toolkit/customize/keyboard/customize_pages.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/toolkit_context.h"

namespace {

// This and the next three accessors each keep one hook in a function-local static. It is made at
// first use, so a setter may be called early, and it outlives a single application object. A hook
// nobody set is empty, which is why the users test it before calling.
CKalvenstromApp::DocTemplateRegistrar& TemplateRegistrar() {
  static CKalvenstromApp::DocTemplateRegistrar registrar;
  return registrar;
}

CKalvenstromApp::DirectPrinter& CommandLinePrinter() {
  static CKalvenstromApp::DirectPrinter printer;
  return printer;
}

CKalvenstromApp::DocManagerFactory& ManagerFactory() {
  static CKalvenstromApp::DocManagerFactory factory;
  return factory;
}

CKalvenstromApp::DocumentOpeningFactory& OpeningFactory() {
  static CKalvenstromApp::DocumentOpeningFactory factory;
  return factory;
}

// The clock the start tick is read from: milliseconds since the process's first use of it.
int64_t ProcessTick() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  // The added 1 keeps the tick above zero, even on the call that starts the clock.
  return clock.elapsed() + 1;
}

// OnCmdMsg turns away all other commands while the script machine has frames, so a running script
// can still be paused or stopped and its output bar toggled.
constexpr uint32_t kAllowedWhileScriptRuns[] = {kCommandToggleOutputBar, kCommandRunScript, kCommandStopScript,
                                                kCommandPauseScript, kCommandAbout};

bool IsAllowedWhileScriptRuns(uint32_t id) {
  for (uint32_t allowed : kAllowedWhileScriptRuns)
    if (allowed == id) return true;
  return false;
}

// major x 100000 + minor x 1000 + build, from "major.minor.build".
int32_t ParseProgramVersion(std::u16string_view text) {
  // Missing parts stay 0, a third dot ends the reading, and characters other than digits and dots
  // are skipped. For example "5.12.340" gives 500000 + 12000 + 340 = 512340, and "5.12" gives
  // 512000.
  int32_t parts[3] = {0, 0, 0};
  size_t part = 0;
  for (char16_t c : text) {
    if (c == u'.') {
      if (++part == 3) break;
    } else if (c >= u'0' && c <= u'9' && parts[part] < 100000) {
      parts[part] = parts[part] * 10 + (c - u'0');
    }
  }
  return parts[0] * 100000 + parts[1] * 1000 + parts[2];
}

}  // namespace

// Null when there is no application object or when it is of another class.
CKalvenstromApp* GetKalvenstromApp() { return dynamic_cast<CKalvenstromApp*>(GetKVApplication()); }

// The manager made here serves until RegisterDocTemplates replaces it. Without facts about a
// default printer the page metrics keep their initial value.
CKalvenstromApp::CKalvenstromApp() : m_docManager(std::make_unique<CKVDocManager>()) {
  KVPrinterDeviceFacts printer;
  if (ReadDefaultPrinterFacts(printer)) m_printerPageMetrics = MeasurePrinterPageMetrics(printer);
}

CKalvenstromApp::~CKalvenstromApp() {
  // The window goes first, while everything it calls back is still here.
  m_mainFrame.reset();
  // The toolkit context holds plain pointers to menu sources this object owns. They are withdrawn
  // only if they are still ours, so another application object's sources stay in place. After
  // ExitInstance these steps find nothing left to do.
  if (ToolkitContext().documentMenus == m_windowMenus.get()) ToolkitContext().documentMenus = nullptr;
  if (ToolkitContext().recentFiles == m_recentFileMenus.get()) ToolkitContext().recentFiles = nullptr;
  // The server's handlers capture this object, so it stops before the documents and the opening
  // object go.
  m_openServer.reset();
  // A start that ended before LoadSettings finished must not write its unread defaults over the
  // user's stored settings.
  if (m_settingsLoaded) WriteSettings();
  if (m_docManager) m_docManager->CloseAllDocuments();
  // It was made from the document manager, so it is dropped while the manager still exists.
  m_documentOpening.reset();
}

void CKalvenstromApp::SetDocTemplateRegistrar(DocTemplateRegistrar registrar) {
  TemplateRegistrar() = std::move(registrar);
}

void CKalvenstromApp::SetDocManagerFactory(DocManagerFactory factory) { ManagerFactory() = std::move(factory); }

void CKalvenstromApp::SetDirectPrinter(DirectPrinter printer) { CommandLinePrinter() = std::move(printer); }

void CKalvenstromApp::SetDocumentOpeningFactory(DocumentOpeningFactory factory) {
  OpeningFactory() = std::move(factory);
}

// Only records the outcome: the caller still has to return false, and ExitInstance hands the
// status back later.
void CKalvenstromApp::Fail(int status, std::u16string error) {
  m_exitStatus = status;
  m_exitError = std::move(error);
}

// False means the program should end, with the exit status and text left by Fail. The order of the
// steps matters, because many of them use what an earlier one put in place.
bool CKalvenstromApp::InitInstance(const std::vector<std::u16string>& arguments) {
  // The user's settings file; a damaged one is set aside and the program starts from defaults.
  std::u16string settingsProblem;
  // Comes before everything that reads CurrentUserSettings. The problem text is held back and
  // shown once the main frame exists.
  InstallUserSettingsFile(&settingsProblem);
  // Read here and not in LoadSettings, although WriteSettings writes the list together with the
  // other settings.
  ReadRecentFileList(kvplatform::CurrentUserSettings(), m_recentFiles);
  m_previewPages = static_cast<int32_t>(
      kvsettings::ReadDwordSetting(kvplatform::CurrentUserSettings(), kvsettings::kSettingsKey, u"PreviewPages")
          .value_or(0));
  SetRegistryBase(u"Settings");
  InitContextMenuManager();
  // Has to run before the next line, which looks the manager up in the toolkit context.
  InitKeyboardManager();
  if (CKVSKeyboardManager* keyboard = ToolkitContext().keyboardManager) InstallMainFrameAccelerators(*keyboard);
  // The customisation sheet offers the Keyboard page for the keys just installed.
  InstallKeyboardAndMousePages();
  RegisterDocTemplates();
  // Parsed before the main frame is made, because BeforeLoadState takes the settings reset request
  // from the command line.
  m_commandLine = ParseCommandLine(arguments);
  CSplashWnd::EnableSplashScreen(m_commandLine.m_showSplash);

  // Libraries saved from scripts go through the application, and masters get their icons.
  m_libraryFiles.InstallLibraryHost();
  m_windowMenus = std::make_unique<CKVWindowKindMenus>();
  // Both menu sources are published before the frame is created, so they are already there while
  // it builds its window. The application keeps the ownership.
  ToolkitContext().documentMenus = m_windowMenus.get();
  m_recentFileMenus = std::make_unique<CKVRecentFileMenuSource>(m_recentFiles);
  ToolkitContext().recentFiles = m_recentFileMenus.get();
  ToolkitContext().messageCaption = AppMessageCaption();
  m_mainFrame = MakeMainFrame();
  // The frame is stored in the member before Create runs, so GetMainFrame already returns it while
  // the window is being built. A frame that could not be created is dropped before the message is
  // shown.
  if (!m_mainFrame || !m_mainFrame->Create()) {
    m_mainFrame.reset();
    const std::u16string text = u"The main window of Kalvenstrom Wirelattice could not be made, so the program ends.";
    ShowAppMessage(text, kMessageIconHand);
    Fail(1, text);
    return false;
  }
  if (!settingsProblem.empty()) ShowAppMessage(settingsProblem, kMessageIconExclamation);
  // After a reset the bars start from their defaults by design: nothing to tell.
  if (!m_settingsWereReset && !m_mainFrame->LastLoadReport().Ok()) {
    std::u16string text = u"These bars could not be read from the saved layout and start with their defaults:";
    for (const std::u16string& problem : m_mainFrame->LastLoadReport().problems) text += u"\n" + problem;
    ShowAppMessage(text, kMessageIconInformation);
    // The defaults take the damaged layout's place at once, so the next start does not tell again
    // even when this session never closes its window.
    m_mainFrame->SaveFrameState();
  }
  m_settingsReporter.SetHook([](const std::u16string& message) { ShowAppMessage(message, kMessageIconExclamation); });

  // The result is not looked at: when the server cannot listen, the program simply runs without
  // it.
  EnableShellOpen();
  m_startTick = ProcessTick();
  // Needs the main frame, because ShowOutputBar does nothing without one.
  LoadSettings();
  std::u16string dataFolder;
  if (m_docManager && GetUserDataFolder(dataFolder, true)) m_docManager->StartDocumentBackups(dataFolder);
  // The frame started its timer before the preferences were read: it follows them now.
  m_mainFrame->StartAutoBackupTimer();
  BuildFormatRegistry();
  m_mainFrame->setAcceptDrops(true);

  // Runs after the settings, the backups and the format registry are ready, since the command may
  // open or print documents.
  const KVShellCommandResult result = ProcessShellCommand(m_commandLine, *this);
  if (!result.keepRunning) {
    // Whatever made the command end the program, its own status and text become the program's.
    Fail(result.exitStatus, result.error);
    return false;
  }
  if (m_startShow == KVStartShow::Normal) {
    // Without a stored placement the window fills the screen's work area, also where no window
    // manager maximises it.
    KVSWindowPlacement placement;
    // Only the answer counts here; the placement that was read is not applied. The geometry is set
    // before showMaximized, so it is the size the window falls back to.
    if (!LoadWindowPlacement(&placement) && m_mainFrame->screen() != nullptr)
      m_mainFrame->setGeometry(m_mainFrame->screen()->availableGeometry());
    m_mainFrame->showMaximized();
    m_mainFrame->update();
  }
  // Reached only when the program keeps running, after the command line has been dealt with.
  CompileAndRun(nullptr, ScriptPermission::kAllowed);
  return true;
}

std::unique_ptr<CMainFrame> CKalvenstromApp::MakeMainFrame() { return std::make_unique<CMainFrame>(); }

bool CKalvenstromApp::EnableShellOpen() {
  // The one-argument OpenDocumentFile also remembers the document in m_commandLineDocument, which
  // the print handler below depends on.
  m_openServer = std::make_unique<CKVLocalOpenServer>([this](const std::u16string& path) { return OpenDocumentFile(path); });
  // Printing from the desktop prints on the default printer, as the print switch does.
  m_openServer->SetPrintHandler([this](const std::u16string& path) {
    CKVCommandLineInfo info;
    info.m_shellCommand = KVShellCommand::FilePrint;
    info.m_fileName = path;
    // Opening comes first because PrintDirectly prints the document this call leaves behind. A
    // failed opening has already been told to the user, so only a failed print gets a message
    // here.
    if (!OpenDocumentFile(path)) return false;
    if (PrintDirectly(info)) return true;
    ShowAppMessage(u"The document \"" + path + u"\" could not be printed.", kMessageIconExclamation);
    return false;
  });
  m_openServer->SetNewHandler([this](const std::u16string&) {
    if (!m_docManager) return false;
    m_docManager->OnFileNew();
    return true;
  });
  if (m_openServer->Listen(DefaultOpenServerPath())) return true;
  // A server that cannot listen is not kept, so m_openServer is set only while requests can
  // arrive.
  m_openServer.reset();
  return false;
}

void CKalvenstromApp::BeforeLoadState() {
  std::u16string error;
  KVSettingsResetRequest request = StartSettingsResetRequest(m_commandLine);
  request.workspaceResetFlag = ResetFlag();
  // Asked before the reset, which works on the same store. InitInstance uses the answer to stay
  // quiet about bars that start from their defaults.
  m_settingsWereReset = IsSettingsResetWanted(kvplatform::CurrentUserSettings(), request);
  if (!ResetSettingsIfWanted(kvplatform::CurrentUserSettings(), request, &error))
    ShowAppMessage(error, kMessageIconExclamation);
}

void CKalvenstromApp::RegisterDocTemplates() {
  // The old opening object was made from the old manager, so it goes before that manager is
  // replaced.
  m_documentOpening.reset();
  // Without a factory, or when the factory returns null, a plain manager is made, so m_docManager
  // is set from here on.
  m_docManager = ManagerFactory() ? ManagerFactory()() : nullptr;
  if (!m_docManager) m_docManager = std::make_unique<CKVDocManager>();
  m_docManager->SetRecentFileSink([this](const std::filesystem::path& path) {
    m_recentFiles.Add(path.u16string());
  });
  if (TemplateRegistrar()) TemplateRegistrar()(*m_docManager);
  // May stay null; OpenDocumentFile then falls back to the manager, while ImportFile returns null.
  if (OpeningFactory()) m_documentOpening = OpeningFactory()(*m_docManager, *this);
}

void CKalvenstromApp::LoadSettings() {
  const kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // Comes first because the help folder and the output bar's visibility below are taken from the
  // preferences.
  ReadPreferences(store, GetPreferences(), m_preferencesExtras);
  ReadUrlHistory(store, m_urlHistory);
  ReadFileHistory(store, m_fileHistory);
  ReadPasteFormats(store, m_pasteFormats);
  ReadHelpFiles();
  ShowOutputBar(GetPreferences().m_scriptOutputWindow != 0, false);
  m_versionNumber = ParseProgramVersion(GetVersionText());
  StartUp();
  // Set last, because it is what allows the destructor to write the settings back.
  m_settingsLoaded = true;
}

bool CKalvenstromApp::InitFonts() {
  // A second start-up in one process lists the fonts afresh rather than adding to the old list.
  FreeInstalledFonts();
  FreeCharsetNames();
  // Without a font source the list stays empty and the base class still runs its own part.
  if (std::unique_ptr<KVFontSource> source = MakeFontSource()) LoadInstalledFonts(*source);
  return CKVApplication::InitFonts();
}

std::unique_ptr<KVFontSource> CKalvenstromApp::MakeFontSource() { return MakeSystemFontSource(); }

void CKalvenstromApp::ReadHelpFiles() {
  std::u16string folder;
  MakeAbsolutePath(folder, GetPreferences().m_helpFolder);
  // The names below are appended directly, so a folder such as "/opt/help" needs its closing
  // slash.
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  const auto exists = [&](const char16_t* name) {
    std::error_code error;
    // The error_code form does not throw on a failed lookup; such a page just counts as absent.
    return std::filesystem::exists(std::filesystem::path(folder + name), error);
  };
  m_helpFiles.manual = exists(u"Kalvenstrom V Manual.pdf");
  // Each help is a folder of pages with its first page in it.
  m_helpFiles.help = exists(u"Kalvenstrom Wirelattice Help/index.html");
  m_helpFiles.basicReference = exists(u"Kalvenstrom Basic Reference/index.html");
  m_helpFiles.xmlHelp = exists(u"XML for Kalvenstrom Help/index.html");
  // Made anew on each call, because it is given the folder worked out above.
  m_helpCommands = std::make_unique<CKVHelpCommands>(*this, folder);
}

void CKalvenstromApp::WriteSettings() {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // One batch: the settings file is written once for all of them, not once a value.
  store.BeginBatch();
  WritePreferences(store, GetPreferences(), m_preferencesExtras, m_settingsReporter);
  WriteUrlHistory(store, m_urlHistory, m_settingsReporter);
  WriteFileHistory(store, m_fileHistory, m_settingsReporter);
  WritePasteFormats(store, m_pasteFormats, m_settingsReporter);
  WriteRecentFileList(store, m_recentFiles, m_settingsReporter);
  // A failure to write the file is known only when the batch ends, so it is reported here,
  // separately from the reports of the single writers.
  if (!store.EndBatch()) m_settingsReporter.ReportFailedWrite(u"the settings file");
}

// Does not write the settings; the destructor does that afterwards. The status is the one Fail
// recorded, or the initial one when nothing failed.
int CKalvenstromApp::ExitInstance() {
  // A splash still up (a start that ends at once) goes with the program.
  CSplashWnd::HideSplashScreen();
  // The window and its bars go before the toolkit's shared images and state do.
  m_mainFrame.reset();
  // The toolkit must not keep pointers to menu sources that die with this object.
  if (ToolkitContext().documentMenus == m_windowMenus.get()) ToolkitContext().documentMenus = nullptr;
  if (ToolkitContext().recentFiles == m_recentFileMenus.get()) ToolkitContext().recentFiles = nullptr;
  CleanupCommandBarToolkit();
  DestroyFloatingDialogs();
  return m_exitStatus;
}

CMainFrame* CKalvenstromApp::GetMainFrame() const { return m_mainFrame.get(); }

void CKalvenstromApp::OnMainFrameDestroyed(CMainFrame& frame) {
  (void)frame;
  // Libraries close with the window, without asking: their changes were offered for saving
  // when the window closed.
  CKVLibList& libraries = AppContext().openLibraries;
  // The libraries are collected first, so that closing them can change the open list without
  // upsetting the walk.
  std::vector<CKVLibrary*> open;
  for (int32_t i = 0; i < libraries.GetCount(); ++i) open.push_back(libraries.GetLibrary(i));
  for (CKVLibrary* library : open) CloseLibrary(library, false, 0);
  // The bars went with the window.
  m_libraryFiles.SetBars(nullptr);
  m_libraryBars.reset();
}

// With a `ui` the command's state is set and nothing runs; without one the command is carried out.
// True means the id was claimed, even if there was nothing to do. The first handler to claim an id
// wins, so the order of the blocks decides between two that know the same command.
bool CKalvenstromApp::OnCmdMsg(uint32_t id, CKVSCmdUI* ui) {
  // While a script runs, other commands are reported as not handled, for state queries as well as
  // for execution.
  if (!GetScriptMachine().frames.empty() && !IsAllowedWhileScriptRuns(id)) return false;
  if (m_documentOpening && m_documentOpening->HandlesCommand(id)) {
    if (ui != nullptr) {
      ui->Enable(true);
    } else {
      m_documentOpening->OnCommand(id);
    }
    return true;
  }
  if (m_libraryFiles.HandlesCommand(id)) {
    if (ui != nullptr) {
      m_libraryFiles.OnUpdateCommand(id, *ui);
    } else {
      m_libraryFiles.OnCommand(id);
    }
    return true;
  }
  if (OnOutputCommand(id, ui)) return true;
  if (OnRecentFileCommand(id, ui)) return true;
  if (OnApplicationScriptCommand(m_docManager.get(), *this, id, ui)) return true;
  if (id == kCommandSaveWorkspace) {
    if (ui != nullptr) {
      ui->Enable(true);
    } else {
      OnSaveWorkspaceCommand();
    }
    return true;
  }
  if (m_helpCommands && CKVHelpCommands::HandlesCommand(id)) {
    if (ui != nullptr) {
      m_helpCommands->OnUpdateCommand(id, *ui);
    } else {
      m_helpCommands->OnCommand(id);
    }
    return true;
  }
  if (OnWindowCommand(m_docManager.get(), id, ui)) return true;
  if (OnAppShellCommand(*this, id, ui)) return true;
  if (id == kCommandPreferences || id == kCommandPreferencesDialog) {
    if (ui != nullptr) {
      ui->Enable(true);
    } else {
      // The script editor's Preferences opens the same sheet on its scripting settings.
      RunPreferencesDialog(id == kCommandPreferences ? kPrefsDefaultPage : kPrefsAdvancedPage);
    }
    return true;
  }
  if (id == kCommandTemplateGallery || id == kCommandControlPanel) {
    if (ui != nullptr) {
      ui->Enable(true);
    } else if (id == kCommandTemplateGallery) {
      OnTemplateGallery();
    } else {
      OnControlPanel();
    }
    return true;
  }
  if (ui != nullptr) {
    if (id == kCommandFileNew || id == kCommandAppExit) {
      ui->Enable(true);
      return true;
    }
    // Asked for state queries only; a command to be executed goes to the switch below.
    if (UpdateComboWithoutDocument(id, *ui)) return true;
    return OnBarCommand(id, ui);
  }
  switch (id) {
    case kCommandFileNew:
      // Reached only when no document opening object claimed the command further up.
      if (m_docManager) m_docManager->OnFileNew();
      return true;
    case kCommandAutoBackup:
      OnAutoBackup();
      return true;
    case kCommandAppExit:
      // Closing waits for the next turn of the event loop, so the window is not destroyed while
      // its own command is still being handled. With the frame as the timer's context, the call is
      // dropped if the frame goes first.
      if (m_mainFrame) QTimer::singleShot(0, m_mainFrame.get(), [frame = m_mainFrame.get()] { frame->close(); });
      return true;
    default:
      return OnBarCommand(id, nullptr);
  }
}

void CKalvenstromApp::OnStartMessage(KVStartMessage message) {
  if (message == KVStartMessage::StartEmptyApplication) {
    StartEmptyApplication(*this, GetPreferences());
  } else {
    // Any start message other than StartEmptyApplication opens the files of the command line.
    OpenCommandLineFiles(m_commandLine, *this);
  }
}

bool CKalvenstromApp::OnRecentFileCommand(uint32_t id, CKVSCmdUI* ui) {
  if (id < kFirstRecentFileCommand || id > kLastRecentFileCommand) return false;
  // The ids run parallel to the list: the first one stands for entry 0, and the first plus 2 for
  // the third path.
  const size_t entry = id - kFirstRecentFileCommand;
  const std::vector<std::u16string>& paths = m_recentFiles.paths();
  const bool listed = entry < paths.size() && !paths[entry].empty();
  if (ui != nullptr) {
    ui->Enable(listed);
    return true;
  }
  // An id without a file behind it is still claimed, so no later handler sees it.
  if (!listed) return true;
  // A file that no longer opens (moved, deleted, damaged) leaves the list once it has said why.
  const std::u16string path = paths[entry];
  if (OpenDocumentFile(path, true) == nullptr) m_recentFiles.Remove(path);
  return true;
}

CBaseDocument* CKalvenstromApp::OpenDocumentFile(const std::u16string& path, bool reportFailure) {
  // The opening object's answer is final, null included, and it does its own reporting. The
  // message below belongs to the manager's path alone.
  if (m_documentOpening) return m_documentOpening->OpenDocumentFile(path, reportFailure);
  CBaseDocument* document = m_docManager ? m_docManager->OpenDocumentFile(std::filesystem::path(path)) : nullptr;
  if (document == nullptr && reportFailure) ShowFileMessage(kTextCannotOpenDocument, path);
  return document;
}

CKVLibrary* CKalvenstromApp::OpenLibrary(const std::u16string& path, bool showErrors, bool addToBar) {
  return m_libraryFiles.OpenLibrary(path, showErrors, addToBar);
}

bool CKalvenstromApp::ShowLibrary(CKVLibrary* library) {
  // A library that is open but on no bar cannot be shown, so the answer is false.
  if (library == nullptr || !m_libraryFiles.Bars().HoldsLibrary(*library)) return false;
  m_libraryFiles.Bars().ShowLibrary(*library);
  return true;
}

void CKalvenstromApp::AddLibraryToBar(CKVLibrary* library) {
  if (library != nullptr) m_libraryFiles.AddLibraryToBar(*library, false, nullptr);
}

void CKalvenstromApp::RedrawLibraryContent(CKVLibrary* library) {
  if (library != nullptr && m_libraryFiles.Bars().HoldsLibrary(*library)) m_libraryFiles.Bars().RedrawContent(*library);
}

bool CKalvenstromApp::SaveLibrary(CKVLibrary* library) {
  return library != nullptr && m_libraryFiles.SaveLibrary(*library, library->GetPathName(), false, 0, false, true);
}

bool CKalvenstromApp::CloseLibrary(CKVLibrary* library, bool offerSave, int32_t) {
  return library != nullptr && m_libraryFiles.CloseLibrary(*library, true, offerSave, false);
}

bool CKalvenstromApp::OpenDocumentFile(const std::u16string& path) {
  // Kept for PrintDirectly. A failed opening stores null, so an earlier document is not printed by
  // mistake.
  m_commandLineDocument = OpenDocumentFile(path, true);
  return m_commandLineDocument != nullptr;
}

// Libraries come first, and if one of them stops the saving, the documents are not touched. What
// was saved before the stop stays saved.
bool CKalvenstromApp::SaveAllModified() { return SaveModifiedLibraries(true) && SaveModifiedDocuments(true); }

bool CKalvenstromApp::SaveModifiedLibraries(bool prompt) {
  const CKVLibList& libraries = AppContext().openLibraries;
  for (int32_t i = 0; i < libraries.GetCount(); ++i) {
    CKVLibrary* library = libraries.GetLibrary(i);
    if (library != nullptr && library->IsModified() &&
        !m_libraryFiles.SaveLibrary(*library, library->GetPathName(), prompt, 0, false, true)) {
      return false;
    }
  }
  return true;
}

bool CKalvenstromApp::SaveModifiedDocuments(bool prompt) {
  // Without a manager there are no documents to save, which counts as success.
  if (!m_docManager) return true;
  for (CBaseDocument* document : m_docManager->GetOpenDocuments()) {
    if (document->IsModified() && SaveModifiedDocument(*document, prompt) == kSaveDocumentStop) return false;
  }
  return true;
}

int CKalvenstromApp::SaveModifiedDocument(CBaseDocument& document, bool prompt) {
  // With `prompt` the document decides through SaveModified; without it the document is saved
  // outright. Either way false stops the walk in SaveModifiedDocuments.
  const bool mayGo = prompt ? document.SaveModified() : document.DoFileSave();
  return mayGo ? kSaveDocumentGoOn : kSaveDocumentStop;
}

CKVDocument* CKalvenstromApp::NewDocument() {
  CBaseDocument* document = m_docManager ? m_docManager->OnFileNew() : nullptr;
  return document != nullptr ? document->GetModelDocument() : nullptr;
}

CKVDocument* CKalvenstromApp::OpenDocument(const std::u16string& path) {
  CBaseDocument* document = OpenDocumentFile(path, true);
  return document != nullptr ? document->GetModelDocument() : nullptr;
}

CKVDocument* CKalvenstromApp::GetActiveDocument() {
  // Null when no view is active, when the active view is no CBaseView, or when it has no document;
  // callers have to expect that.
  auto* view = dynamic_cast<CBaseView*>(GetActiveFrameView());
  CBaseDocument* document = view != nullptr ? view->GetBaseDocument() : nullptr;
  return document != nullptr ? document->GetModelDocument() : nullptr;
}

CKVDocument* CKalvenstromApp::ImportFile(const std::u16string& path, int32_t typeId, bool ask) {
  // Unlike OpenDocumentFile there is no fallback to the document manager.
  return m_documentOpening ? m_documentOpening->ImportFile(path, typeId, ask) : nullptr;
}

void CKalvenstromApp::PostStartMessage(KVStartMessage message) {
  if (m_mainFrame) m_mainFrame->PostStartMessage(message);
}

bool CKalvenstromApp::PrintDirectly(const CKVCommandLineInfo& info) {
  const DirectPrinter& printer = CommandLinePrinter();
  // The document is taken out of the member, so one opening serves one print, and it is used up
  // even when no printer hook is set.
  CBaseDocument* document = std::exchange(m_commandLineDocument, nullptr);
  return printer && document != nullptr && printer(*document, info);
}

bool CKalvenstromApp::UnregisterApplication() {
  // Kept in a variable so that both removals are tried: the desktop entry is removed even if the
  // settings could not be, and the answer is true only when both succeeded.
  const bool settingsRemoved = RemoveApplicationSettings(kvplatform::CurrentUserSettings());
  return UnregisterDesktop(DesktopDataHome(), nullptr) && settingsRemoved;
}

void CKalvenstromApp::ShowMessage(const std::u16string& text) { ShowAppMessage(text, kMessageIconExclamation); }

// QCoreApplication::quit has no effect before the event loop runs, so the call is queued and also
// works from within the start-up.
void CKalvenstromApp::PostQuit() { QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); }); }

void CKalvenstromApp::RunCommand(int32_t commandId) {
  // Without a main frame there is no receiver, and the command is dropped silently.
  if (m_mainFrame) PostCommand(m_mainFrame.get(), static_cast<uint32_t>(commandId));
}
