// The document manager: the templates in registration order, and what the application asks of
// them — a new document, opening a file with the template that takes it, the open documents,
// saving and closing them all.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "shell/framework/doc_template.h"

class CBaseDocument;
class QWidget;

class CKVDocManager {
 public:
  CKVDocManager();
  virtual ~CKVDocManager();
  CKVDocManager(const CKVDocManager&) = delete;
  CKVDocManager& operator=(const CKVDocManager&) = delete;

  void AddDocTemplate(std::unique_ptr<CKVDocTemplate> docTemplate);
  std::vector<CKVDocTemplate*> GetTemplates() const;

  // File New: a new untitled document of the first template, with a visible frame.
  virtual CBaseDocument* OnFileNew();
  // Asks every template how sure it is (MatchDocType) and opens the file with the first best
  // one; a file already open activates its frame instead. Null when no template takes the file
  // or it could not be read (the caller tells the user).
  virtual CBaseDocument* OpenDocumentFile(const std::filesystem::path& path, bool addToRecent = true);
  // Every open document, in template order and within a template in opening order.
  std::vector<CBaseDocument*> GetOpenDocuments() const;
  // Asks every modified document whether it may go (SaveModified); false at the first refusal.
  virtual bool SaveAllModified();
  // Closes every open document without asking.
  virtual void CloseAllDocuments();
  // The autosave: a backup copy of every modified document (false when one failed), and the
  // dropping of a document's copy once it goes. The framework's documents have no backups.
  virtual bool AutoBackupAll() { return true; }
  virtual void RemoveDocumentBackup(CBaseDocument& document) { (void)document; }
  // Where backups go, under the user's data folder; and, at the empty start, the offer to reopen
  // the backups a run that ended abnormally left (how many documents were reopened).
  virtual void StartDocumentBackups(const std::filesystem::path& dataFolder) { (void)dataFolder; }
  virtual int OfferBackupRestore() { return 0; }

  // Where paths go that a document puts on the recent-file list.
  void SetRecentFileSink(std::function<void(const std::filesystem::path&)> sink) {
    m_recentFileSink = std::move(sink);
  }
  void AddToRecentFileList(const std::filesystem::path& path);

  // Brings the document's first frame to the front.
  static void ActivateDocument(CBaseDocument& document);
  // Shows a frame and makes it the active one (the active sub-window inside its frame).
  static void ActivateFrame(QWidget* frame);

 private:
  std::vector<std::unique_ptr<CKVDocTemplate>> m_templates;
  std::function<void(const std::filesystem::path&)> m_recentFileSink;
};
