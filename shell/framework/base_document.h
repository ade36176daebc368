// The base of every document of the program: its title, its path, its views, its modified flag
// and the template that made it. Opening, saving and closing are virtuals that the document
// manager and the commands call in a fixed order; the document kinds override how they read and
// write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CBaseView;
class CKVDocTemplate;
class CKVDocument;
class CKVMenu;
class QWidget;

// The question asked before a changed document is closed: "%s" is the document's title.
inline constexpr int32_t kTextDocumentNotSaved = 373;

class CBaseDocument {
 public:
  CBaseDocument();
  virtual ~CBaseDocument();
  CBaseDocument(const CBaseDocument&) = delete;
  CBaseDocument& operator=(const CBaseDocument&) = delete;

  const std::u16string& GetTitle() const { return m_title; }
  virtual void SetTitle(std::u16string title);
  const std::filesystem::path& GetPathName() const { return m_pathName; }
  // Takes the path and, from its file name, the title; addToRecent puts it on the recent-file
  // list of the document manager.
  virtual void SetPathName(const std::filesystem::path& path, bool addToRecent = true);
  // The document no longer has a file (it was made from a template, say).
  void ClearPathName() { m_pathName.clear(); }

  virtual bool IsModified() const { return m_modified; }
  virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

  CKVDocTemplate* GetDocTemplate() const { return m_template; }
  // The drawing model behind the document; null for documents without one.
  virtual CKVDocument* GetModelDocument() { return nullptr; }
  // The menu the document's scripts build (shown in its menus' custom-menu row); null without one.
  virtual CKVMenu* GetScriptMenu() { return nullptr; }

  // Views register themselves when they are attached and go when they are destroyed.
  void AddView(CBaseView* view);
  void RemoveView(CBaseView* view);
  const std::vector<CBaseView*>& GetViews() const { return m_views; }
  // A view came or went; documents whose windows are numbered number them again.
  virtual void OnChangedViewList() {}
  // The frames that show the document, each once, in the order of their first view.
  std::vector<QWidget*> GetFrames() const;
  // Tells every view but the sender that the document changed.
  virtual void UpdateAllViews(CBaseView* sender, int64_t hint = 0);
  // The user confirmed new preferences: by default the views draw again with them.
  virtual void OnPreferencesChanged() { UpdateAllViews(nullptr); }

  // A new, empty document: contents dropped, no path, not modified.
  virtual bool OnNewDocument();
  // Reads the file; the base has no reader and fails.
  virtual bool OnOpenDocument(const std::filesystem::path& path);
  // The window the document opened with is up: a document puts back the windows its file kept.
  virtual void OnFirstFrameReady() {}
  // Writes the file; the base has no writer and fails. Success clears the modified flag.
  virtual bool OnSaveDocument(const std::filesystem::path& path);
  // Closes every frame of the document and then destroys the document through its template:
  // nothing may touch the document after the call.
  virtual void OnCloseDocument();
  // Whether the frame may close: a frame that is not the document's last one always may; the
  // last one only when the document was saved or may be dropped (SaveModified).
  virtual bool CanCloseFrame(QWidget* frame);
  // Called by a closing frame: true when it closes. Closing the document's last frame closes the
  // document as well.
  bool CloseFrame(QWidget* frame);
  // Saves under the document's own path; the base saves without asking through OnSaveDocument.
  virtual bool DoFileSave();
  // Before the document is dropped: a changed document asks whether to save it first (Yes saves,
  // No drops the changes, Cancel keeps it open). True when it may go.
  virtual bool SaveModified();
  // Drops the contents; called before a new document is set up and before it is destroyed.
  virtual void DeleteContents() {}

 private:
  friend class CKVDocTemplate;

  std::u16string m_title;
  std::filesystem::path m_pathName;
  std::vector<CBaseView*> m_views;
  CKVDocTemplate* m_template = nullptr;
  bool m_modified = false;
  bool m_closing = false;
};
