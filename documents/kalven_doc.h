// The document of a drawing window: the framework's document (title, path, views, modified flag)
// holding the drawing model. It opens and saves native files, and every save of the program
// (Save, Save As, Save Copy As, scripts) goes through SaveDocumentTo, which writes through a
// temporary file so that a failed save never damages the file it was to replace. The other
// document kinds (version-1 drawings, templates) derive from it and change only how they read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/remote/ftp_origin.h"
#include "model/document/containers/host_document.h"
#include "model/document/view_state.h"
#include "shell/frame/page_switcher_document.h"
#include "shell/framework/base_document.h"
#include "toolkit/command_window.h"

class CBaseView;
class CKVBinArch;
class CKVCustomMenu;
class CKVGroup;
class CKVPage;
class CKVPaint;
class CKVObject;
class CKVSIOwner;
class CKVScriptLevel;
class CKVExtensionInfo;
class CKVFormatInfo;
class CKVDocument;
class CKVSAModule;
class CKalvenModel;
class CKVPrintLayout;

// The save formats as the document and the preferences number them.
inline constexpr int32_t kSaveFormatNotChosen = -1;
inline constexpr int32_t kSaveFormatVersion1 = 0;
inline constexpr int32_t kSaveFormatNative = 1;
inline constexpr int32_t kSaveFormatXml = 2;

// Texts of the read-only message around the path.
inline constexpr int32_t kAppStringTheFile = 327;
inline constexpr int32_t kAppStringIsReadOnly = 328;

// Whether the level holds script text (a document, a page, a drawable).
bool LevelHasScript(CKVScriptLevel& level);

class CKalvenDoc : public CBaseDocument,
                   public CKVHostDocument,
                   public CKVSCommandTarget,
                   public KVPageSwitcherDocument {
 public:
  CKalvenDoc();
  ~CKalvenDoc() override;

  // The class name the templates match file formats against.
  virtual const char* GetDocumentClassName() const { return "CKalvenDoc"; }

  // The application's document that holds the model, or null.
  static CKalvenDoc* FromModel(CKVDocument* model);

  CKVDocument* GetModelDocument() override;
  CKVDocument& Model();
  // A document that goes takes its autosave copy with it.
  void OnCloseDocument() override;

  // The model follows the path (its path cell is recalculated); an empty path forgets the file
  // without touching the title.
  void SetPathName(const std::filesystem::path& path, bool addToRecent = true) override;
  // After an open whose file must not be saved over unasked: no path, the file's path as title,
  // modified, so the first Save asks for a name.
  void KeepAsUnsaved(const std::filesystem::path& path);
  // Every window of the document takes the new name at once (after Save As, say).
  void SetTitle(std::u16string title) override;
  bool OnNewDocument() override;
  // Reads a native file. A file of the version-1 format is handed back to the caller to be opened
  // by its own document kind (false, without a message). After a read the document's scripts run
  // only as the trust rule lets them.
  bool OnOpenDocument(const std::filesystem::path& path) override;
  // The windows the file kept, put back by OnFirstFrameReady.
  void KeepStoredViews(std::vector<KVViewState> states) { m_storedViews = std::move(states); }
  void OnFirstFrameReady() override;
  // Writes the native format at the path through a temporary file. A target the user may not
  // write is never written: the user is told and asked for another name (Save As).
  bool OnSaveDocument(const std::filesystem::path& path) override;
  // A frame may not close while the document's own script runs.
  bool CanCloseFrame(QWidget* frame) override;
  bool DoFileSave() override;
  void SetModifiedFlag(bool modified = true) override;

  // The native body of the file; the kinds replace them.
  virtual bool WriteNativeDocument(CKVBinArch& archive);
  virtual bool ReadNativeDocument(CKVBinArch& archive);

  // The one save routine. format 0 takes the last save format (or the application's preferred
  // one); 0x1 native, 0x10 version-1, 0x10000 XML. An empty path or `ask` asks for the name and
  // format first. With `setPath` a successful save makes the file the document's own. The last
  // save format is recorded only when the file was written.
  bool SaveDocumentTo(std::filesystem::path path, int32_t format, bool ask, bool setPath);
  // Saves a template: formats 0x2 native, 0x20 version-1; `ask` (or an empty path) asks first.
  bool SaveAsTemplate(std::filesystem::path path, int32_t formats, bool ask);
  bool SaveVersion1Document(const std::filesystem::path& path);

  // Every export goes through here: the writer of the row's format flag writes the path. A
  // format whose writer is not built yet tells the user it is not available. True when the
  // writer reports success.
  bool ExportDocumentAs(const std::filesystem::path& path, const CKVFormatInfo* row,
                        const CKVExtensionInfo* entry, bool interactive);
  // The export file dialog over the rows of the mask, then the export; the chosen row, or null
  // on cancel.
  const CKVFormatInfo* ExportWithDialog(uint32_t mask, std::string_view defaultExtension);
  // The scripts' export: the format by type id, else by the path's extension; `ask` lets the user
  // choose name and format first.
  bool ExportDocument(const std::u16string& path, int32_t typeId, bool ask, bool interactive);
  // Writes the drawing as XML (flag 0x10000) through a temporary file; any failure is shown with
  // its cause and leaves the old file whole. `progress` adds the general write-error message.
  bool SaveDocumentAsXml(const std::filesystem::path& path, uint32_t flag, bool progress);

  // The login to a protected document: true when the user gave a name and password of its list.
  bool LoginToDocument(const CKVSAModule& security);

  // The document's commands (save variants, mail, view switches, line jumps) and their states.
  bool OnCommand(uint32_t id, uint32_t code) override;
  bool OnUpdateCommand(CKVSCmdUI& ui) override;
  // Hands the document's file to the desktop's mail program, offering to save a modified
  // document first; false when nothing was sent.
  bool SendByMail();
  // Where the drawing was downloaded from; empty server for none.
  const KVFtpOrigin& GetFtpOrigin() const { return m_ftpOrigin; }
  void SetFtpOrigin(KVFtpOrigin origin) { m_ftpOrigin = std::move(origin); }

  // ---- the document's windows ----
  // The preferred view when it shows `page`; else the first drawing view showing it; else the
  // preferred view when it is a drawing view of this document; else the first drawing view;
  // else null.
  CBaseView* FindPageView(const CKVPage* page, CBaseView* preferred) const;
  // Whether the view is one of this document's drawing views.
  bool IsDocumentView(const CBaseView* view) const;
  // The page the view shows, or the model's active page when it shows none.
  CKVPage* GetCurrentPage(const CBaseView* view) override;
  // A new drawing window of this document, made by its own template, showing `page` (the first
  // page when null or not one of the drawing's); the new window's view, or null when the
  // document has no template or the window could not be made.
  CBaseView* OpenPageWindow(CKVPage* page);
  // An object's own window: its table of cells (kind 1) or, for a group, its editing window
  // (kind 2). The new window's view, or null when none could be opened.
  CBaseView* OpenWindowFor(int kind, CKVPaint& object);
  // A new object-table window on `owner`'s cells; null when it could not be made.
  CBaseView* OpenObjectTableView(CKVSIOwner* owner);
  // Every object table on `owner` builds its grids again at once.
  void UpdateObjectTableViews(CKVSIOwner* owner);
  // The owners whose cells changed: the object tables on them repaint the changed cells.
  void AnnounceChangedObjects(const std::vector<CKVSIOwner*>& owners);
  // The object leaves the drawing: the object tables showing it or a part of it let it go and
  // show nothing.
  void ReleaseObjectTableOwner(CKVObject* object);
  // A new window that shows and edits the members of `group`; null when it could not be made.
  CBaseView* OpenEditGroupView(CKVGroup* group);
  // Numbers the windows: among the visible windows of one kind showing the same page, the first
  // is 0, the next 1 and so on; every window then titles itself again.
  void UpdateFrameCounts();
  // A window that closes leaves the others numbered again.
  void OnChangedViewList() override;
  // Edit > Undo and Redo: the model steps back or forward, the document counts as changed (also
  // when it is back at its saved state) and every window draws the result. False when there was
  // no step.
  bool UndoStep();
  bool RedoStep();

  // ---- pages, with the windows following ----
  // A new page at the index (-1: after the last); with `select` the active window turns to it.
  // Null when the drawing has no room for another page.
  CKVPage* InsertPage(int32_t index, bool record, bool select);
  // Removes the page at the index unless it is the only one. Its windows turn to the next page
  // (the previous one when the last page goes) before it goes.
  bool DeletePage(int32_t index, bool record);
  // The window showing `oldPage` (the model's active page when null), preferably `view`, turns
  // to `newPage`, which becomes the active page; its window comes to the front.
  void SetActivePage(CBaseView* view, CKVPage* oldPage, CKVPage* newPage);
  // The view turns to the page; when it is the document's active view the page becomes the
  // model's active page.
  void SwitchViewToPage(CBaseView* view, CKVPage* page);
  // The model is about to remove the page at the index: the windows showing it turn to its
  // neighbour.
  void MoveWindowsOffPage(int32_t index);
  // Pages came, went or moved: the print layout counts them again.
  void PagesChanged();
  // The page switchers of the visible drawing windows list the pages again (pages came, went,
  // moved or were renamed, or a window turned to another page).
  void RefreshPageCombos();
  // The page switcher's choice: the view turns to the page, which becomes the active page.
  CKVDocument* GetSwitcherModel() override { return &Model(); }
  void ShowPage(CBaseView* view, CKVPage* page) override;
  // A page was renamed or its background changed; a window turned from one page to another.
  // The page navigator follows.
  void PageChanged(const CKVPage* page);
  void PageShownChanged(const CKVPage* oldPage, const CKVPage* newPage);
  // A layer changed or layers came or went: the windows draw again (a hidden layer disappears)
  // and the layer panels refresh.
  void LayersChanged(bool structureChanged);
  // The layer combos of the tool bars and the Layers panel show the layers as they are now.
  void RefreshLayerDisplays();

  // The application's active view when it is one of this document's drawing views, else null.
  CBaseView* GetActiveDocView() const;
  // The document's windows as scripts reach them, in view order: the application's active view
  // when it is one of them; the one with the id; the first, then each next after the last one
  // asked for (null past the end); activating the one with the id (false when none has it).
  CBaseView* GetActiveScriptView() const;
  CBaseView* FindViewById(int32_t id) const;
  CBaseView* GetFirstScriptView();
  CBaseView* GetNextScriptView();
  bool ActivateViewById(int32_t id);
  // The script level a Remove command of the Script menu acts on: the document's, the current
  // page's or the first selected object's; null when there is none.
  CKVScriptLevel* GetCommandScriptLevel(uint32_t id);

  // The caption of a window of the kind showing the view: the title up to its last full stop,
  // then the page name for a drawing window.
  std::u16string GetFrameTitle(const CBaseView& view, int viewKind) const;

  // The menu the document's script builds; its items take the command ids above the
  // application's.
  CKVCustomMenu& GetCustomMenu() { return *m_customMenu; }
  CKVMenu* GetScriptMenu() override;

  // How the document's pages go on printer sheets; made on first use for the current printer.
  CKVPrintLayout& GetPrintLayout();
  // Whether background pages print as sheets of their own (they always print behind their pages);
  // kept in the document's print setup, so it is saved with it. The setter records no undo.
  bool GetPrintBackgroundsSeparately() const;
  void SetPrintBackgroundsSeparately(bool separately);

  int32_t GetLastSaveFormat() const;
  void SetLastSaveFormat(int32_t format);
  bool IsNewDocument() const { return m_newDocument; }
  bool IsLoaded() const { return m_loaded; }

  // The path, or for a document never saved its title followed by ".kvd".
  std::u16string GetFilePath() const;
  // False for an empty path.
  bool SetFilePath(const std::u16string& path);
  // The title up to its last full stop.
  std::u16string GetTitleWithoutExtension() const;
  // The number that names this document in what it puts on the clipboard or into a drag; never
  // reused within a run of the program, so a paste can tell its own document's copies.
  int32_t GetTransferId() const { return m_transferId; }

 protected:
  // Reads the file through the document's read virtual, with the login and the messages of this
  // program; false after the failure was reported (or, for a version-1 file, handed on).
  bool ReadFile(const std::filesystem::path& path);
  // The native save without the read-only check; shows its own messages.
  bool WriteNativeFile(const std::filesystem::path& path);
  // Lets the document's scripts run when the trust rule allows it; every kind that reads a
  // drawing from a file ends its open here.
  void RunTrustedScripts();

 private:
  void Initialize();

  std::unique_ptr<CKalvenModel> m_model;
  std::unique_ptr<CKVPrintLayout> m_printLayout;
  // Names the model as its owner: declared after it, so it goes first.
  std::unique_ptr<CKVCustomMenu> m_customMenu;
  bool m_newDocument = false;
  bool m_loaded = true;
  int32_t m_transferId = 0;
  // Where the scripts' walk over the windows goes on: the position after the last one given.
  size_t m_nextScriptView = 0;
  std::vector<KVViewState> m_storedViews;
  KVFtpOrigin m_ftpOrigin;
};
