/*
 * Walks the open drawings across all templates, remembers the latest new drawing and feeds
 * modified drawings to the autosave. The manager holds one walk position, shared by all callers,
 * so starting a walk ends the one in progress. Documents of other classes are filtered out by
 * dynamic_cast.
 */
#include "documents/files/kalven_doc_manager.h"

#include <vector>

#include "documents/kalven_doc.h"

CKalvenDoc* CKalvenDocManager::GetFirstKalvenDoc() {
  m_templatePosition = 0;
  m_documentPosition = 0;
  m_walking = !GetTemplates().empty();
  return GetNextKalvenDoc();
}

// Positions are plain indexes into lists fetched again on each step. If a document already passed
// is closed, the later ones move down by one and the next step skips one of them.
CKalvenDoc* CKalvenDocManager::GetNextKalvenDoc() {
  while (m_walking) {
    const std::vector<CKVDocTemplate*> templates = GetTemplates();
    if (m_templatePosition >= templates.size()) {
      m_walking = false;
      break;
    }
    const std::vector<CBaseDocument*> documents = templates[m_templatePosition]->GetDocuments();
    // An exhausted or empty template moves the walk to the start of the next one; the loop then
    // checks the template count again.
    if (m_documentPosition >= documents.size()) {
      ++m_templatePosition;
      m_documentPosition = 0;
      continue;
    }
    if (auto* document = dynamic_cast<CKalvenDoc*>(documents[m_documentPosition++])) return document;
  }
  return nullptr;
}

CKalvenDoc* CKalvenDocManager::GetKalvenDocAt(int32_t index) const {
  if (index < 0) return nullptr;
  const std::vector<CBaseDocument*> documents = GetOpenDocuments();
  if (static_cast<size_t>(index) >= documents.size()) return nullptr;
  return dynamic_cast<CKalvenDoc*>(documents[static_cast<size_t>(index)]);
}

CBaseDocument* CKalvenDocManager::OnFileNew() {
  CBaseDocument* document = CKVDocManager::OnFileNew();
  // Becomes null when no document was made or it is not a drawing.
  m_lastNewDocument = dynamic_cast<CKalvenDoc*>(document);
  return document;
}

bool CKalvenDocManager::AutoBackupAll() {
  // Restarts the shared walk, so this must not be called from inside another walk.
  for (CKalvenDoc* document = GetFirstKalvenDoc(); document != nullptr; document = GetNextKalvenDoc()) {
    if (document->IsModified()) AddDocument(document);
  }
  return WriteBackups();
}

void CKalvenDocManager::RemoveDocumentBackup(CBaseDocument& document) {
  // The qualified call picks the autosave's own function without virtual dispatch, so this
  // override cannot re-enter itself.
  if (auto* drawing = dynamic_cast<CKalvenDoc*>(&document)) CKVAutoSaveManager::RemoveDocumentBackup(*drawing);
}

void CKalvenDocManager::StartDocumentBackups(const std::filesystem::path& dataFolder) {
  SetBackupFolder(dataFolder / "Backup");
}

CKalvenDoc* CKalvenDocManager::OpenBackupCopy(const std::filesystem::path& path) {
  // The copy's own name never goes on the recent-file list: the document takes its former one.
  return dynamic_cast<CKalvenDoc*>(OpenDocumentFile(path, false));
}
