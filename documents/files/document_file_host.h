// How native reads and writes reach the user while the program runs: their messages are the
// application's message boxes, a protected document asks the document being opened for a login,
// and every save stores the picture of the first page that File Open and the thumbnails show. The
// program installs it once at start-up (tests do the same).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document_storage/document_file.h"
#include "render/preview_renderer.h"

class CKalvenDoc;

class CKalvenFileHost : public KVDrawnPreviewFileHost {
 public:
  void ShowMessage(const std::u16string& text) override;
  // Without a document being opened (a file read for other purposes) no login is asked.
  bool LoginToProtectedDocument(const CKVSAModule& security) override;
  // A drawing's file keeps its windows; a workspace being opened puts back its own instead.
  bool GetSaveViewsSetting() override { return true; }
  bool GetIgnoreStoredViews() override;
  std::vector<KVViewState> CollectViewStates(CKVDocument& model) override;
  // The records wait in the drawing being opened until its first window is up.
  void ApplyViewStates(CKVDocument& model, const std::vector<KVViewState>& states) override;
};

// Installs the program's file host (made once per documents context).
void InstallKalvenFileHost();

// The document whose file is being read, for the life of the object.
class KVOpeningDocumentScope {
 public:
  explicit KVOpeningDocumentScope(CKalvenDoc& document);
  ~KVOpeningDocumentScope();
  KVOpeningDocumentScope(const KVOpeningDocumentScope&) = delete;
  KVOpeningDocumentScope& operator=(const KVOpeningDocumentScope&) = delete;

 private:
  CKalvenDoc* m_previous;  // not owned
};
