/*
 * Keeps a list of documents and writes a backup copy of each on request. AddDocument fills the
 * list, WriteBackups empties it, and RemoveDocumentBackup drops a document together with its file.
 * The list holds plain pointers, so a document must be removed before it is destroyed.
 */
#include "documents/auto_save_manager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "documents/kalven_doc.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"

CKVAutoSaveManager::~CKVAutoSaveManager() = default;

void CKVAutoSaveManager::AddDocument(CKalvenDoc* document) {
  if (document == nullptr || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end()) return;
  m_documents.push_back(document);
}

std::filesystem::path CKVAutoSaveManager::BackupPathOf(const CKalvenDoc& document) const {
  // One file per document path (or title, for one never saved), so two documents of the same
  // name in different folders keep apart.
  const std::u16string key = document.GetPathName().empty() ? document.GetTitle() : document.GetPathName().u16string();
  const size_t hash = std::hash<std::u16string>()(key);
  return m_backupFolder / ("backup_" + std::to_string(hash) + ".kvd");
}

bool CKVAutoSaveManager::WriteBackups() {
  std::vector<CKalvenDoc*> documents;
  // The list is emptied first, so a document whose backup fails is not tried again until it is
  // added anew.
  documents.swap(m_documents);
  // With no folder the call succeeds just when nothing was listed.
  if (m_backupFolder.empty()) return documents.empty();
  std::error_code error;
  std::filesystem::create_directories(m_backupFolder, error);
  bool all = true;
  for (CKalvenDoc* document : documents) {
    CKVDocument& model = document->Model();
    // The save stands left of && so that it runs for each document; with `all` first, one failure
    // would skip the rest.
    all = SaveFileAtomically(BackupPathOf(*document).u16string(), &model,
                             [&](CKVBinArch& archive) {
                               return archive.IsOpen() && ::WriteNativeDocument(archive, model);
                             }) &&
          all;
  }
  return all;
}

void CKVAutoSaveManager::RemoveDocumentBackup(const CKalvenDoc& document) {
  std::erase(m_documents, &document);
  if (m_backupFolder.empty()) return;
  // With an error code, a backup that does not exist raises no exception.
  std::error_code error;
  std::filesystem::remove(BackupPathOf(document), error);
}
