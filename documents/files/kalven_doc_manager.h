// The program's document manager: the templates, a walk over every open drawing document
// whatever template made it, File New (always a drawing) and the feeding of the autosave.
#pragma once

#include <cstddef>
#include <cstdint>

#include "documents/autosave/auto_save_manager.h"
#include "shell/framework/doc_manager.h"

class CKalvenDoc;

class CKalvenDocManager : public CKVDocManager, public CKVAutoSaveManager {
 public:
  // The first open CKalvenDoc of any template, starting a new walk; null when there is none.
  CKalvenDoc* GetFirstKalvenDoc();
  // The next one of the walk; null once every template was visited. The walk reads the lists as
  // they are, so a caller closing documents fetches the next one first.
  CKalvenDoc* GetNextKalvenDoc();
  // The open document at the index, counting documents of every class in template order; null
  // beyond the count or for a document of another class. Leaves the walk alone.
  CKalvenDoc* GetKalvenDocAt(int32_t index) const;
  // A new untitled drawing from the first template, never any other kind.
  CBaseDocument* OnFileNew() override;
  CKalvenDoc* GetLastNewDocument() const { return m_lastNewDocument; }
  // Lists every modified drawing document for a backup and writes the backups.
  bool AutoBackupAll() override;
  // A drawing document's copy goes; other documents have none.
  void RemoveDocumentBackup(CBaseDocument& document) override;
  using CKVAutoSaveManager::RemoveDocumentBackup;
  // The backups live in the data folder's "Backup" folder.
  void StartDocumentBackups(const std::filesystem::path& dataFolder) override;
  int OfferBackupRestore() override { return OfferRestore(); }

 protected:
  CKalvenDoc* OpenBackupCopy(const std::filesystem::path& path) override;

 private:
  // The walk: the template being visited and the next positions.
  size_t m_templatePosition = 0;
  size_t m_documentPosition = 0;
  bool m_walking = false;
  CKalvenDoc* m_lastNewDocument = nullptr;
};
