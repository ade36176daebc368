// The application as scripts and the model see it: the root script level whose program holds the
// application constants and `thisApp` (every document's program hangs under it), the holder of
// the preferences and the application's custom menu, the owner of the per-user data folder, and
// the interface of operations (documents, libraries, library windows, files, output) that the
// application shell implements. Its start-up needs no window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/base/draw/font_spec.h"
#include "model/base/model_context.h"
#include "model/base/preferences.h"
#include "platform/dynamic_library.h"
#include "script/script_level.h"

class CBasicOutBar;
class CKVCommonObj;
class CKVCustomMenu;
class CKVDocument;
class CKVLibrary;
class CKVView;
class CKVWindow;

class CKVApplication : public CKVScriptLevel, public CEventSender {
 public:
  // Bucket counts of the application program's tables.
  static constexpr uint32_t kProcedureBuckets = 16;
  static constexpr uint32_t kSymbolBuckets = 32;
  // The files the raster library unpacks into the per-user data folder while the program runs.
  static constexpr const char16_t* kRasterConfigFiles[] = {u"coder.mgk", u"colors.mgk", u"english.mgk",
                                                           u"magic.mgk"};

  CKVApplication();
  ~CKVApplication() override;

  // ---- the script level: the application program first, then each open document ----
  void RunScript(ScriptPermission permission) override;
  void StopScript() override;
  // The application program (no source counts as compiled), then each document's script up to
  // the first result that is neither compiled nor "no source".
  int CompileScript(const ScriptErrorCallback& callback) override;
  // False, doing nothing, while scripts may not run automatically; a null callback takes the
  // default one. Documents' scripts then run only as the trust rule lets them.
  bool CompileAndRun(const ScriptErrorCallback& callback, ScriptPermission permission) override;
  void InvalidateScript() override;
  // Clears the application program, recreates its tables and invalidates every document's script.
  void ClearScript() override;
  std::u16string GetScriptTitle() override;
  // The extra folder, the per-user data folder, the documents, libraries and templates folders,
  // the program folder and the current folder, in that order.
  bool ResolveFilePath(const std::u16string& name, std::u16string& result, const std::u16string* folder,
                       bool directoriesAllowed) override;
  // The language constants, `thisApp` and the application constants.
  bool RegisterSymbols() override;

  // ---- start-up and the application's own files ----
  virtual int32_t GetBuildNumber() { return 0; }
  // Points the shared default font description at "Arial"; true.
  virtual bool InitFonts();
  // Creates the per-user data folder, lets the raster library unpack its files, registers the
  // script object model, creates the application program and loads the application script (a
  // missing file leaves it without source). The script is compiled and run once the main window
  // shows. Answers InitFonts's result.
  virtual bool StartUp();
  // Writes the application program's source to the application script file.
  virtual void SaveAppScript();
  // The program's own version text, which documents record as their writer's.
  virtual std::u16string GetVersionText() = 0;

  // ---- what the shell provides; the bases answer null, false, 0 or nothing ----
  virtual CKVDocument* GetActiveDocument() { return nullptr; }
  virtual CKVLibrary* GetCurrentLibrary() { return nullptr; }
  virtual CKVView* GetActiveKVView() { return nullptr; }
  virtual bool ShowLibrary(CKVLibrary*) { return false; }
  // The texts of numbers 216 to 511, entry k for number 216 + k.
  virtual const char16_t* const* GetAppStringTable();
  virtual void AddLibraryToBar(CKVLibrary*) {}
  virtual CKVDocument* NewDocument() { return nullptr; }
  virtual CKVDocument* CreateHiddenDocument() { return nullptr; }
  virtual CKVDocument* OpenDocument(const std::u16string& /*path*/) { return nullptr; }
  virtual CKVLibrary* NewLibrary() { return nullptr; }
  virtual CKVLibrary* OpenLibrary(const std::u16string& /*path*/, bool /*showErrors*/, bool /*addToBar*/) {
    return nullptr;
  }
  virtual bool OpenWorkspace(const std::u16string& /*path*/) { return false; }
  virtual void RedrawLibraryList() {}
  virtual void RedrawLibraryContent(CKVLibrary*) {}
  virtual bool SaveLibrary(CKVLibrary*) { return false; }
  // `offerSave`: asks whether to save a changed library first.
  virtual bool CloseLibrary(CKVLibrary*, bool /*offerSave*/, int32_t /*options*/) { return false; }
  // `fileKind` 8 is the current workspace format, 128 the version-1 one.
  virtual void SaveWorkspace(const std::u16string& /*path*/, int32_t /*fileKind*/, bool /*ask*/) {}
  virtual CKVDocument* ImportFile(const std::u16string& /*path*/, int32_t /*format*/, bool /*ask*/) {
    return nullptr;
  }
  // Closes the document without asking to save it; false when the shell cannot.
  virtual bool CloseDocumentWithoutAsking(CKVDocument&) { return false; }
  // The open documents in window order; GetNextDocument continues after the last one given.
  virtual CKVDocument* GetFirstDocument() { return nullptr; }
  virtual CKVDocument* GetNextDocument() { return nullptr; }
  virtual CKVDocument* GetDocumentAt(int32_t /*index*/) { return nullptr; }
  virtual int32_t GetDocumentCount() { return 0; }
  virtual CKVWindow* GetCurrentLibraryWindow() { return nullptr; }
  virtual int32_t GetLibraryBarCount() { return 0; }
  virtual CKVWindow* GetLibraryBarByHandle(int32_t /*id*/) { return nullptr; }
  virtual CKVWindow* GetFirstLibraryWindow() { return nullptr; }
  virtual CKVWindow* GetNextLibraryWindow() { return nullptr; }
  // $XDG_DATA_HOME (a relative value counts as unset), else ~/.local/share, else the program
  // folder; then the product folder; each part ends with a separator. With `create` the product
  // folder is made when missing. False when the folder could not be made.
  virtual bool GetUserDataFolder(std::u16string& out, bool create);
  virtual std::u16string GetProductFolderName() { return u"Kalvenstrom"; }
  // Where auxiliary libraries are loaded from; the base has none.
  virtual std::u16string GetModulesFolder() { return std::u16string(); }
  // Tries ever longer tails of a stored path that no longer exists (the file name first, the
  // whole path last) with ResolveFilePath.
  virtual bool FindFileByPathTail(const std::u16string& path, std::u16string& result,
                                  const std::u16string* folder, bool directoriesAllowed);
  // What reports compile errors when the caller gives no callback; the base has none.
  virtual ScriptErrorCallback GetDefaultErrorCallback() { return nullptr; }
  // Where the script editor's compile messages, printed lines and run-time errors go with their
  // places; none without a main window.
  virtual CBasicOutBar* GetScriptOutputBar() { return nullptr; }
  // A compile or run of the script editor shows the output bar, its earlier lines gone with
  // `clear`; nothing without a main window.
  virtual void ShowScriptOutputBar(bool /*clear*/) {}
  // A short result in the status bar's first pane; nothing without a main window.
  virtual void ShowStatusMessage(const std::u16string& /*text*/) {}
  virtual std::u16string GetAppScriptFileName() { return u"AppKVBasicScript.kvb"; }

  // ---- helpers ----
  // The per-user data folder (not created) and the application script's file name.
  std::u16string GetAppScriptPath();
  // The raster library, loaded and initialised with the per-user data folder the first time;
  // null when it is not installed.
  kvplatform::LibraryHandle LoadRasterLib();
  void FreeRasterLib();
  // An outside library by name; null for an empty name or when it cannot be loaded.
  kvplatform::LibraryHandle LoadModule(const std::u16string& name);
  // The path unchanged when absolute, else joined to the program folder.
  static void MakeAbsolutePath(std::u16string& out, const std::u16string& path);
  // Where Open and Save As start before a folder was used: the documents folder of the
  // preferences when it is one, else the user's own documents folder.
  std::u16string GetDocumentsStartFolder() const;
  // The first open document that holds the object, or null.
  CKVDocument* FindDocumentContaining(CKVCommonObj* object);
  // Whether the document's script may run now: never while scripts may not run automatically;
  // at once for a document in the templates or libraries folder; otherwise the user is asked
  // once for each document path and script.
  ScriptPermission DocumentScriptPermission(CKVDocument& document);
  // Compiles the document's script and runs it when the trust rule lets it; false when it was
  // refused or failed to compile.
  bool CompileAndRunDocument(CKVDocument& document, const ScriptErrorCallback& callback);

  CKVPreferences& GetPreferences() { return m_preferences; }
  // The default font description, set by InitFonts.
  const FontSpec& GetDefaultFont() const { return m_defaultFont; }
  CKVCustomMenu* GetCustomMenu() const { return m_customMenu.get(); }
  // The application's import option, read by the shell's import.
  bool GetImportOption() const { return m_importOption; }
  void SetImportOption(bool on) { m_importOption = on; }

 private:
  // What the model asks of the application: the document of a layer and the active document.
  class KVModelServices : public KVAppServices {
   public:
    explicit KVModelServices(CKVApplication& app) : m_app(app) {}
    CKVDocument* FindLayerDocument(const CKVLayer& layer) override;
    CKVDocument* GetCurrentDocument() override { return m_app.GetActiveDocument(); }

   private:
    CKVApplication& m_app;
  };

  // Writes the raster library's file of that name into the per-user data folder; false when the
  // library has no such file or it could not be written whole.
  bool ExtractRasterConfigFile(kvplatform::LibraryHandle raster, const char16_t* name);
  // Deletes the files this application unpacked (another instance's stay).
  void RemoveRasterConfigFiles();
  // Each open document in the shell's order; stops when `step` answers false.
  template <class Step>
  void ForEachDocument(Step step);

  KVModelServices m_modelServices{*this};
  kvplatform::LibraryHandle m_rasterLib = nullptr;
  bool m_extractedRasterFiles = false;
  FontSpec m_defaultFont;
  std::unique_ptr<CKVCustomMenu> m_customMenu;
  CKVPreferences m_preferences;
  bool m_importOption = true;
};

// The process's application object (the first one constructed); null before one exists.
CKVApplication* GetKVApplication();
