// The program's one application object: the script application, the toolkit's workspace (bar
// state, keyboard) and the host the command line acts through. It runs start-up in a fixed order
// (settings, keyboard, document templates, command line, splash, main frame, the local open
// server, preferences and histories, formats, the shell command, the window, the application
// script) and shut-down (preferences and histories written, toolkit and bars cleaned up). While a
// script runs it lets only the script and About commands through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "app/printing/printer_page_metrics.h"
#include "panels/library/library_files.h"
#include "script/script_error.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/frame/app_bars.h"
#include "shell/frame/frame_host.h"
#include "shell/settings/dialog_histories.h"
#include "shell/settings/preferences_registry.h"
#include "shell/settings/settings_write_reporter.h"
#include "shell/shell_command.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/workspace/workspace.h"

class CBaseDocument;
class CKVDocManager;
class KVFontSource;
class CKVDocumentOpening;
class CKVWindowKindMenus;
class CKVRecentFileMenuSource;
class CKVLocalOpenServer;
class CKVSCmdUI;
class CKVMetaDC;
class CKVSMenu;
class CKVSToolbarMenuButton;
class CMainFrame;
class KVLibraryBarWindows;

// The program's name and its settings maker, as titles and the settings root use them.
inline constexpr const char16_t* kProgramName = u"Kalvenstrom Wirelattice";
inline constexpr const char16_t* kProgramVersion = u"1.0.0";
// Application texts: the question about an unsaved document and the failed open.
inline constexpr int32_t kTextCannotOpenDocument = 437;

// What SaveModifiedDocument answers: go on, or stop shutting down.
inline constexpr int kSaveDocumentGoOn = 1;
inline constexpr int kSaveDocumentStop = 2;

class CKVHelpCommands;

// The help files the help commands look for in the help folder.
class CKalvenstromApp : public CKVApplication, public CKVSWorkspace, public CKVShellCommandHost, public CKVFrameHost {
 public:
  // Fills the document manager with the program's templates; the document classes live above
  // the shell, so the program hands this in before start-up.
  using DocTemplateRegistrar = std::function<void(CKVDocManager&)>;

  CKalvenstromApp();
  ~CKalvenstromApp() override;

  static void SetDocTemplateRegistrar(DocTemplateRegistrar registrar);
  // Makes the document manager (the program's own kind of it); without one the framework's.
  using DocManagerFactory = std::function<std::unique_ptr<CKVDocManager>()>;
  static void SetDocManagerFactory(DocManagerFactory factory);
  // Prints a document on the printer the command line names (the default one when it names
  // none), without the print dialog; false when nothing was printed. The printing code lives
  // above the shell, so the program hands it in.
  using DirectPrinter = std::function<bool(CBaseDocument&, const CKVCommandLineInfo&)>;
  static void SetDirectPrinter(DirectPrinter printer);
  // Makes what opens documents for the application (New, Open, imports); without one the
  // document manager opens files directly.
  using DocumentOpeningFactory = std::function<std::unique_ptr<CKVDocumentOpening>(CKVDocManager&, CKVApplication&)>;
  static void SetDocumentOpeningFactory(DocumentOpeningFactory factory);

  // ---- start-up and shut-down ----
  // `arguments` are the process arguments after the program name. False: the program ends now,
  // with ExitStatus() (and ExitError() saying why when it is not 0).
  bool InitInstance(const std::vector<std::u16string>& arguments);
  // Cleans up the toolkit and the bars; answers the exit status.
  int ExitInstance();
  int ExitStatus() const { return m_exitStatus; }
  const std::u16string& ExitError() const { return m_exitError; }
  // Preferences, histories, paste formats, help files, version, then the script application.
  void LoadSettings();
  // Writes what LoadSettings read; each failed write is reported once a session.
  void WriteSettings();
  virtual void RegisterDocTemplates();

  CMainFrame* GetMainFrame() const;
  CKVDocManager* GetDocManager() const { return m_docManager.get(); }
  CKVDocumentOpening* GetDocumentOpening() const { return m_documentOpening.get(); }
  const CKVCommandLineInfo& GetCommandLineInfo() const { return m_commandLine; }
  CKVUrlHistory& GetUrlHistory() { return m_urlHistory; }
  CKVFileHistory& GetFileHistory() { return m_fileHistory; }
  KVPasteFormats& GetPasteFormats() { return m_pasteFormats; }
  CKVRecentFileList& GetRecentFiles() { return m_recentFiles; }
  KVPreferencesExtras& GetPreferencesExtras() { return m_preferencesExtras; }
  const KVHelpFiles& GetHelpFiles() const override { return m_helpFiles; }
  CKVSettingsWriteReporter& GetSettingsReporter() override { return m_settingsReporter; }
  CKVLocalOpenServer* GetOpenServer() const { return m_openServer.get(); }
  int64_t GetStartTick() const { return m_startTick; }
  int32_t GetVersionNumber() const { return m_versionNumber; }
  // The default printer's page metrics as they were at start (all zero without a printer).
  const KVPrinterPageMetrics& GetPrinterPageMetrics() const { return m_printerPageMetrics; }

  // ---- the bars on the main frame ----
  bool CreateStatusBar(CMainFrame& frame) override;
  bool CreateOutputBar(CMainFrame& frame) override;
  // A bar that cannot be made is left out and the user told; the frame still opens.
  bool CreateToolBars(CMainFrame& frame) override;
  void CreatePanels(CMainFrame& frame) override;
  // False when the settings refused a value.
  bool SaveFloatingDialogs() override;
  void DestroyFloatingDialogs();
  CKalvenStatusBar* GetStatusBar() const override { return m_statusBar; }
  CBasicOutBar* GetOutputBar() const { return m_outputBar; }
  CBasicOutBar* GetScriptOutputBar() override { return m_outputBar; }
  // The tool bar of a row of the tool-bar table; null when it was not made.
  CKVSToolBar* GetToolBar(size_t row) const;
  // The palette of that resource, null when it was not made.
  CKVSToolBar* GetPaletteBar(uint32_t resourceId) const;
  // The user's own tool bars, in creation order (none until customisation makes them).
  std::vector<CKVSToolBar*> GetUserToolBars() const override;
  // The frame may hold user tool bars from now on (before its stored layout is read).
  void EnableUserToolBars(CMainFrame& frame) override;
  // "&Customize...": opens the customisation sheet on the main window.
  bool OnCustomize();
  // Each given text becomes the text of pane 0 to 3.
  void SetStatusPaneTexts(const std::u16string* text0, const std::u16string* text1 = nullptr,
                          const std::u16string* text2 = nullptr, const std::u16string* text3 = nullptr) override;
  // At idle time the active window decides the status texts: a drawing view writes its own, the
  // object table or no document window empties the size and id panes, others leave them.
  void UpdateStatusOnIdle();
  // The Preferences sheet opened on the page (its place in the sheet). On OK the record is written
  // to the settings, the main window restarts its autosave timer and every open document is told;
  // true then. Cancel writes nothing and answers false.
  bool RunPreferencesDialog(int32_t firstPage);
  // The autosave timer's command: backup copies of the modified documents when the preferences
  // ask for them. False when a copy could not be written.
  bool OnAutoBackup();
  // A document that goes takes its backup copy with it; null does nothing.
  void RemoveDocumentBackup(CBaseDocument* document);
  // Around the print preview: false records which tool bars are shown and hides them, true
  // shows them again as recorded. Nested calls restore only at the outermost one.
  void ShowToolBars(bool restore);
  // The same for the panel bars (the panel containers and library bars); false hides the shown
  // ones and remembers them, true shows those that are still hidden.
  void RestorePanelBars(bool restore);
  // A panel container or library bar, which the print preview hides with the tool bars.
  void AddPanelBar(QWidget* bar);
  // How many sheets the print preview shows side by side at first: the "PreviewPages" setting
  // (0 when it is missing; the preview takes anything but 2 as one).
  int32_t GetPreviewPages() const { return m_previewPages; }
  void SetPreviewPages(int32_t pages) { m_previewPages = pages; }
  // Puts the program's own controls (the combo boxes, colour and drop-down buttons) on the bar of
  // that resource; other bars are left as they are. False when one could not be put in place.
  bool ResetToolbar(uint32_t resourceId) override;
  // Draws a row of the tool bars' style menus with the active document's colours; false when
  // the row is none of theirs or no document is active.
  bool DrawStyleMenuItem(CKVMetaDC& port, CKVSToolbarMenuButton& item) override;
  // After the toolkit reset a menu: the frames of that menu's windows take it again; 1 when one
  // did.
  int ResetMenu(uint32_t menuId) override;
  // The menu of the windows that the first document template of the resource id makes; null when
  // no template has that id.
  const CKVSMenu* GetTemplateMenu(uint32_t resourceId) const;
  // Every open frame of the resource's window kind (every frame for an id of no kind) takes the
  // template's menu; false when no frame did.
  bool ApplySharedMenu(uint32_t resourceId);
  void OnMainFrameDestroyed(CMainFrame& frame) override;

  // ---- commands ----
  // The application's turn in the routing: `ui` null for the command itself, else its update.
  // While a script runs only the script commands and About get through.
  bool OnCmdMsg(uint32_t id, CKVSCmdUI* ui) override;
  void OnStartMessage(KVStartMessage message) override;

  // ---- opening and shutting down ----
  // Opens through the document manager; a file that does not open is named in a message.
  CBaseDocument* OpenDocumentFile(const std::u16string& path, bool reportFailure) override;
  bool SaveAllModified() override;
  bool SaveModifiedLibraries(bool prompt);
  bool SaveModifiedDocuments(bool prompt);
  int SaveModifiedDocument(CBaseDocument& document, bool prompt);
  // Opens a web or mail address with the browser of the preferences (app/links/); when that
  // browser does not start the user is told to check it. True when it opened.
  bool OpenLink(const std::u16string& address);

  // ---- CKVApplication ----
  std::u16string GetVersionText() override { return kProgramVersion; }
  // A script's Trace text and the application's own messages become lines of the output bar
  // (app/startup/app_script_output.cpp).
  void WriteOutput(const std::u16string& text) override;
  // Appends a text with its error record, as the compile of a script editor reports.
  ScriptErrorCallback GetPrintCallback();
  // Shows or hides the output bar on the main frame; with `clear` its lines go too.
  void ShowOutputBar(bool show, bool clear);
  // Shows the bar and keeps the wish, as the output window toggle does.
  void ShowScriptOutputBar(bool clear) override;
  void ShowStatusMessage(const std::u16string& text) override { SetStatusPaneTexts(&text); }
  // The output window toggle (it keeps the wish in the preferences) and the output list's Copy
  // and Clear; `ui` null for the command itself. False for other commands.
  bool OnOutputCommand(uint32_t id, CKVSCmdUI* ui);
  // The recent-file rows of the File menus: each opens its file; `ui` null for the command itself.
  bool OnRecentFileCommand(uint32_t id, CKVSCmdUI* ui);
  // Lists the installed font families (every character set) for the documents' face tables and
  // the font dialogs, then lets the base set the default face.
  bool InitFonts() override;
  CKVDocument* NewDocument() override;
  CKVDocument* OpenDocument(const std::u16string& path) override;
  CKVDocument* GetActiveDocument() override;
  CKVDocument* ImportFile(const std::u16string& path, int32_t typeId, bool ask) override;
  // The libraries of masters (panels/library/library_files.h).
  CKVLibrary* OpenLibrary(const std::u16string& path, bool showErrors, bool addToBar) override;
  CKVLibrary* NewLibrary() override { return m_libraryFiles.NewLibrary(); }
  CKVLibrary* GetCurrentLibrary() override { return m_libraryFiles.GetCurrentLibrary(); }
  bool ShowLibrary(CKVLibrary* library) override;
  void AddLibraryToBar(CKVLibrary* library) override;
  void RedrawLibraryContent(CKVLibrary* library) override;
  // Saves at the library's own path, asking for one when it has none.
  bool SaveLibrary(CKVLibrary* library) override;
  bool CloseLibrary(CKVLibrary* library, bool offerSave, int32_t options) override;
  // The library bars as script windows (app/startup/library_windows.cpp): the bar of the current
  // library, the shown bars' number, a bar by its id, and the shown bars one after another.
  CKVWindow* GetCurrentLibraryWindow() override;
  int32_t GetLibraryBarCount() override;
  CKVWindow* GetLibraryBarByHandle(int32_t id) override;
  CKVWindow* GetFirstLibraryWindow() override;
  CKVWindow* GetNextLibraryWindow() override;
  CKVLibraryFiles& GetLibraryFiles() { return m_libraryFiles; }

  // ---- workspaces (app/workspace/app_workspace.cpp) ----
  // Asks for the path when told to (or when none is given) and writes the kind the format names.
  void SaveWorkspace(const std::u16string& path, int32_t fileKind, bool ask) override;
  bool SaveWorkspaceAs(std::u16string path, int32_t format, bool ask);
  // "Save &Workspace...": asks for the path, proposing "WorkSpace.kvw".
  bool OnSaveWorkspaceCommand();
  // Offers the modified documents for saving, then writes the workspace through a temporary file.
  bool SaveWorkspaceFile(const std::u16string& path);
  // The same in the version-1 form, which keeps each window's page but no zoom or scroll position.
  bool SaveWorkspaceFileV1(const std::u16string& path);
  // Opens what the workspace names; a damaged file opens nothing, a missing file is named and
  // the rest opened.
  bool OpenWorkspace(const std::u16string& path) override;
  // Finds a file a workspace names: where it was, else beside the moved workspace, else by the
  // application's file search.
  bool ResolveWorkspaceFile(const std::u16string& stored, std::u16string& found, const std::u16string& savedBase,
                            const std::u16string& currentBase, bool acceptFolders);
  CBaseDocument* FindOpenDocumentByPath(const std::u16string& text) const;
  CBaseDocument* FindOpenDocumentByTitle(const std::u16string& text) const;
  bool IsLoadingWorkspace() const { return m_loadingWorkspace; }

  // ---- CKVShellCommandHost ----
  void PostStartMessage(KVStartMessage message) override;
  void SetStartShowCommand(KVStartShow show) override { m_startShow = show; }
  bool OpenDocumentFile(const std::u16string& path) override;
  bool PrintDirectly(const CKVCommandLineInfo& info) override;
  bool UnregisterApplication() override;
  void ShowMessage(const std::u16string& text) override;
  void PostQuit() override;
  int OfferRestoreAutosaved() override;
  void RunCommand(int32_t commandId) override;
  bool HasStartDialog() const override { return !m_commandLine.m_noStartDialog; }

  // ---- the start dialog and the template gallery (app/startup/app_start_dialogs.cpp) ----
  // The templates folder of the settings as an absolute path; empty when none is set.
  std::u16string GetTemplatesFolder();
  // "&Template Gallery..." and "Control Panel...".
  void OnTemplateGallery();
  void OnControlPanel();

 protected:
  // ---- CKVSWorkspace: the reset to defaults runs before the saved layout is read ----
  void BeforeLoadState() override;
  // Makes the main frame; tests make one that fails.
  virtual std::unique_ptr<CMainFrame> MakeMainFrame();
  // Opens the local server that answers other programs' "open" requests; false when none runs.
  virtual bool EnableShellOpen();
  // Where the installed fonts are read from: the system's font configuration; tests give a list.
  virtual std::unique_ptr<KVFontSource> MakeFontSource();

 private:
  void Fail(int status, std::u16string error);
  // The tool-bar and status-bar toggles; `ui` null for the command itself.
  bool OnBarCommand(uint32_t id, CKVSCmdUI* ui);
  // "&Customize..." and the user tool bars' toggles.
  bool OnCustomizeCommand(uint32_t id, CKVSCmdUI* ui);
  void ReadHelpFiles();

  CKVCommandLineInfo m_commandLine;
  CKVUrlHistory m_urlHistory;
  CKVFileHistory m_fileHistory;
  KVPasteFormats m_pasteFormats;
  CKVRecentFileList m_recentFiles;
  // What the File menus show of m_recentFiles.
  std::unique_ptr<CKVRecentFileMenuSource> m_recentFileMenus;
  // The menu bars of the document windows, shown while a window of their kind is active.
  std::unique_ptr<CKVWindowKindMenus> m_windowMenus;
  KVPreferencesExtras m_preferencesExtras;
  KVHelpFiles m_helpFiles;
  // The Help menu and the dialogs' context help, made when the help folder is known.
  std::unique_ptr<CKVHelpCommands> m_helpCommands;
  CKVSettingsWriteReporter m_settingsReporter;
  std::unique_ptr<CKVDocManager> m_docManager;
  // Made with the document manager, and gone before it.
  std::unique_ptr<CKVDocumentOpening> m_documentOpening;
  // Before the main frame, so the bars on it go first.
  // Declared first so the library files, which may still close libraries, go before the bars.
  std::unique_ptr<KVLibraryBarWindows> m_libraryBars;
  // Where GetNextLibraryWindow goes on among the shown bars.
  size_t m_nextLibraryWindow = 0;
  CKVLibraryFiles m_libraryFiles;
  std::unique_ptr<CMainFrame> m_mainFrame;
  std::unique_ptr<CKVLocalOpenServer> m_openServer;
  std::vector<QPointer<CKVSToolBar>> m_toolBars;
  std::vector<QPointer<CKVSToolBar>> m_paletteBars;
  QPointer<CKalvenStatusBar> m_statusBar;
  QPointer<CBasicOutBar> m_outputBar;
  KVStartShow m_startShow = KVStartShow::Normal;
  int64_t m_startTick = 0;
  int32_t m_versionNumber = 0;
  KVPrinterPageMetrics m_printerPageMetrics;
  // The document the command line opened last, for a print request (not owned).
  CBaseDocument* m_commandLineDocument = nullptr;
  int32_t m_previewPages = 0;
  // What ShowToolBars and RestorePanelBars hid, and how deep the calls are nested.
  std::vector<uint8_t> m_toolBarShown;
  int m_toolBarsHidden = 0;
  std::vector<QPointer<QWidget>> m_panelBars;
  std::vector<QPointer<QWidget>> m_hiddenPanelBars;
  int m_panelBarsHidden = 0;
  int m_exitStatus = 0;
  std::u16string m_exitError;
  bool m_settingsLoaded = false;
  bool m_settingsWereReset = false;
  bool m_loadingWorkspace = false;
};

// The running program's application object; null while none runs.
CKalvenstromApp* GetKalvenstromApp();
