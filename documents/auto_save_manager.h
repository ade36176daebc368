// Autosave: the modified documents are listed, then each gets a backup copy written into the
// backup folder, without changing the document's own file, path or modified flag.
#pragma once

#include <filesystem>
#include <vector>

class CKalvenDoc;

class CKVAutoSaveManager {
 public:
  virtual ~CKVAutoSaveManager();

  void SetBackupFolder(std::filesystem::path folder) { m_backupFolder = std::move(folder); }
  const std::filesystem::path& GetBackupFolder() const { return m_backupFolder; }

  // Lists the document for the next WriteBackups (each document once).
  void AddDocument(CKalvenDoc* document);
  // Writes a backup of every listed document and empties the list; false when one failed (or
  // there is no backup folder). A failed backup never touches an earlier one.
  bool WriteBackups();
  // The backup file of a document (a saved document no longer needs it).
  std::filesystem::path BackupPathOf(const CKalvenDoc& document) const;
  void RemoveDocumentBackup(const CKalvenDoc& document);
  const std::vector<CKalvenDoc*>& GetListedDocuments() const { return m_documents; }

 private:
  std::filesystem::path m_backupFolder;
  std::vector<CKalvenDoc*> m_documents;  // not owned
};
