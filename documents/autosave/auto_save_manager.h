// Autosave: modified documents get backup copies, written at the preferences' period, without
// changing the document's own file, path or modified flag. Each running copy of the program keeps
// its copies and their index in a folder of its own under the shared backup folder, locked for as
// long as it runs; at start, only the folders whose lock can be taken (their copy ended without
// cleaning up) are offered for restoring, so one copy never touches another live copy's backups.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/process_lock.h"

class CKalvenDoc;

class CKVAutoSaveManager {
 public:
  CKVAutoSaveManager();
  virtual ~CKVAutoSaveManager();

  // The shared backup folder (the user's data folder followed by "Backup").
  void SetBackupFolder(std::filesystem::path folder);
  const std::filesystem::path& GetBackupFolder() const { return m_backupFolder; }
  // This running copy's own folder; empty until the first copy is written.
  const std::filesystem::path& GetSessionFolder() const { return m_sessionFolder; }

  // Lists the document for the next WriteBackups (each document once).
  void AddDocument(CKalvenDoc* document);
  // Writes a backup of every listed or restored document, then the index, and empties the list;
  // false when one failed (or there is no backup folder). Each copy is written beside the old one
  // and renamed over it, so a failed write keeps the last whole copy. The first failure is told
  // to the user; later ones are not until a write succeeds again, and every period tries again.
  bool WriteBackups();
  // The backup file of a document (a saved or closed document no longer needs it).
  std::filesystem::path BackupPathOf(const CKalvenDoc& document) const;
  void RemoveDocumentBackup(const CKalvenDoc& document);
  const std::vector<CKalvenDoc*>& GetListedDocuments() const { return m_documents; }

  // At start: the backups of copies that are no longer running are offered with a Yes/No
  // question. Yes opens each as a modified document under its former path (or title), and its
  // copy becomes this copy's; No deletes them. Answers how many documents were reopened.
  int OfferRestore();

  // Where a failure goes; by default a message box.
  void SetFailureReporter(std::function<void(const std::u16string&)> reporter) { m_reportFailure = std::move(reporter); }

 protected:
  // Opens a backup copy as a document; null when it cannot be read.
  virtual CKalvenDoc* OpenBackupCopy(const std::filesystem::path& path) = 0;

 private:
  struct Entry {
    CKalvenDoc* document = nullptr;  // null for a copy restored that did not open
    std::filesystem::path backupPath;
    std::u16string documentName;
  };
  bool EnsureSession();
  Entry& Register(CKalvenDoc& document);
  std::filesystem::path UniqueBackupPath(const std::u16string& name) const;
  bool WriteIndex();
  void TellFailure(const std::u16string& text);
  void RestoreCopy(const std::filesystem::path& copy, const std::u16string& documentName, int& reopened);

  std::filesystem::path m_backupFolder;
  std::filesystem::path m_sessionFolder;
  kvplatform::KVProcessLock m_sessionLock;
  std::vector<Entry> m_entries;
  std::vector<CKalvenDoc*> m_documents;  // not owned
  std::function<void(const std::u16string&)> m_reportFailure;
  bool m_failureTold = false;
};
