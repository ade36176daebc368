// The drawing model of a CKalvenDoc. It answers its document as host, follows the document's path
// and modified flag, and hands the script interface's save requests to the document's one save
// routine.
#pragma once

#include <cstdint>
#include <string>

#include "model/document/document.h"

class CKalvenDoc;

class CKalvenModel : public CKVDocument {
 public:
  explicit CKalvenModel(CKalvenDoc& host) : m_host(host) {}
  // The layer displays let go of a drawing that goes (kalven_doc_layers.cpp).
  ~CKalvenModel() override;

  CKVHostDocument* GetHostDocument() override;
  CKalvenDoc& GetHost() { return m_host; }

  std::u16string GetPathName() const override;
  // Only the model's own cell follows; the document keeps the path.
  void SetPathName(const std::u16string& path) override { CKVDocument::SetPathName(path); }
  void SetModified(bool modified) override;
  // The document's output goes where the application writes its own.
  void WriteOutput(const std::u16string& text) override;

  // The document's windows follow the model: each change is a hint to every view.
  void RedrawViews() override;
  void RedrawRulers() override;
  void RulerZeroPointChanged() override;
  void RefreshViews() override;
  // The object tables on the changed owners repaint their changed cells.
  void OnObjectsChanged(const std::vector<CKVSIOwner*>& owners) override;
  // An object that leaves the drawing leaves the object tables too.
  void DropFromSelections(CKVObject* object) override;
  void OnPageChanged(CKVPage* page) override;
  void OnPageRemoving(int32_t index) override;
  void OnPagesChanged() override;
  void LayersChanged(bool structureChanged) override;
  // The tool bars' style combos take the new list when they show this drawing's styles or none.
  void OnStylesChanged() override;
  // The first drawing view of the document.
  CKVView* GetFirstView() override;
  // The menu the document's scripts build.
  void* GetScriptCustomMenu() override;
  // The document's windows, as the script class WINDOW sees them.
  int32_t GetScriptViewCount() override;
  void* GetScriptActiveView() override;
  void* GetScriptViewById(int32_t id) override;
  void* GetScriptFirstView() override;
  void* GetScriptNextView() override;
  bool ActivateScriptView(int32_t id) override;
  // The document's active drawing view; the page a view (null: the active one) shows; the window
  // showing `oldPage` turns to `newPage`.
  CKVView* GetActiveView() override;
  CKVPage* GetCurrentPage(CKVView* view) override;
  void SetActivePageFromView(CKVView* view, CKVPage* oldPage, CKVPage* newPage) override;

  // `kind` 0 is the last save format; `keepName` saves a copy that leaves the document's path.
  bool SaveDocument(const std::u16string& name, int32_t version, int32_t kind, bool keepName,
                    bool flag) override;
  bool SaveAsTemplate(const std::u16string& name, int32_t kind, bool keepName) override;
  // `ask` lets the user choose first; `interactive` lets writers show their option dialogs.
  bool ExportDocument(const std::u16string& name, int32_t format, bool ask, bool interactive) override;

 private:
  CKalvenDoc& m_host;
};
