/*
 * Owns the document templates and passes application-wide requests on to them. To open a file it
 * has the templates rate the path, then either activates the frame of the document already open or
 * lets the best template load it. The documents belong to their templates; the lists returned here
 * are fresh copies of plain pointers.
 */
#include "shell/framework/doc_manager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "shell/framework/base_document.h"

CKVDocManager::CKVDocManager() = default;

CKVDocManager::~CKVDocManager() = default;

void CKVDocManager::AddDocTemplate(std::unique_ptr<CKVDocTemplate> docTemplate) {
  if (docTemplate == nullptr) return;
  docTemplate->m_manager = this;
  m_templates.push_back(std::move(docTemplate));
}

std::vector<CKVDocTemplate*> CKVDocManager::GetTemplates() const {
  std::vector<CKVDocTemplate*> templates;
  for (const auto& docTemplate : m_templates) templates.push_back(docTemplate.get());
  return templates;
}

CBaseDocument* CKVDocManager::OnFileNew() {
  if (m_templates.empty()) return nullptr;
  // A null path asks the template for a new document instead of a file.
  return m_templates.front()->OpenDocumentFile(nullptr, true);
}

CBaseDocument* CKVDocManager::OpenDocumentFile(const std::filesystem::path& path,
                                               bool addToRecent) {
  CKVDocTemplate* best = nullptr;
  CBaseDocument* open = nullptr;
  CKVDocTemplate::Confidence bestConfidence = CKVDocTemplate::kNoAttempt;
  for (const auto& docTemplate : m_templates) {
    CBaseDocument* match = nullptr;
    const CKVDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
    // Only a strictly higher rating replaces the best one, so among equal templates the first
    // registered wins, and one that answers kNoAttempt is not chosen.
    if (confidence > bestConfidence) {
      bestConfidence = confidence;
      best = docTemplate.get();
      open = match;
    }
    if (confidence == CKVDocTemplate::kYesAlreadyOpen) break;
  }
  if (best == nullptr) return nullptr;
  if (bestConfidence == CKVDocTemplate::kYesAlreadyOpen && open != nullptr) {
    ActivateDocument(*open);
    return open;
  }
  CBaseDocument* document = best->OpenDocumentFile(&path, true);
  // The template sets the path without listing it, so the file is recorded here, once and only
  // after it has loaded.
  if (document != nullptr && addToRecent) AddToRecentFileList(path);
  return document;
}

std::vector<CBaseDocument*> CKVDocManager::GetOpenDocuments() const {
  std::vector<CBaseDocument*> documents;
  for (const auto& docTemplate : m_templates) {
    for (CBaseDocument* document : docTemplate->GetDocuments()) documents.push_back(document);
  }
  return documents;
}

bool CKVDocManager::SaveAllModified() {
  for (CBaseDocument* document : GetOpenDocuments()) {
    // The first refusal ends the loop; documents saved before it stay saved.
    if (document->IsModified() && !document->SaveModified()) return false;
  }
  return true;
}

void CKVDocManager::CloseAllDocuments() {
  // Closing removes a document from its template's list, so the loop needs the separate list that
  // GetOpenDocuments returns.
  for (CBaseDocument* document : GetOpenDocuments()) document->OnCloseDocument();
}

void CKVDocManager::AddToRecentFileList(const std::filesystem::path& path) {
  // Calling an empty std::function throws, so without a sink the path is dropped.
  if (m_recentFileSink) m_recentFileSink(path);
}

void CKVDocManager::ActivateDocument(CBaseDocument& document) {
  const std::vector<QWidget*> frames = document.GetFrames();
  if (!frames.empty()) ActivateFrame(frames.front());
}

void CKVDocManager::ActivateFrame(QWidget* frame) {
  frame->show();
  if (auto* subWindow = qobject_cast<QMdiSubWindow*>(frame); subWindow != nullptr) {
    // A sub-window is activated through its MDI area; raise and activateWindow below serve the
    // other frames.
    if (QMdiArea* area = subWindow->mdiArea(); area != nullptr) area->setActiveSubWindow(subWindow);
    return;
  }
  frame->raise();
  frame->activateWindow();
}
