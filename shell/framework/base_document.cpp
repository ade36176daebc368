/*
 * Keeps a document tied to its views and to the frames that show them, and carries out saving and
 * closing. Frames are not stored but derived from the views at each request. A closing frame calls
 * CloseFrame, which may ask the user through SaveModified and, for the last frame, runs
 * OnCloseDocument; that ends with the template destroying the document. Loops that detach or
 * update views walk a copy of the list, since those calls may change it.
 */
#include "shell/framework/base_document.h"

#include <algorithm>

#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "shell/app_messages.h"
#include "shell/base_view.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"

CBaseDocument::CBaseDocument() = default;

CBaseDocument::~CBaseDocument() {
  // Views outlive their document only while their frames are being torn down. Each one leaves
  // the list as it is detached, so the walk goes over a copy.
  for (CBaseView* view : std::vector<CBaseView*>(m_views)) view->DetachFromDocument();
}

void CBaseDocument::SetTitle(std::u16string title) { m_title = std::move(title); }

void CBaseDocument::SetPathName(const std::filesystem::path& path, bool addToRecent) {
  m_pathName = path;
  SetTitle(path.filename().u16string());
  if (addToRecent && m_template != nullptr && m_template->GetDocManager() != nullptr) {
    m_template->GetDocManager()->AddToRecentFileList(path);
  }
}

void CBaseDocument::AddView(CBaseView* view) {
  // Null and repeated views are ignored, so the list holds a view once and OnChangedViewList runs
  // only for a real change.
  if (view == nullptr || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  m_views.push_back(view);
  OnChangedViewList();
}

void CBaseDocument::RemoveView(CBaseView* view) {
  const auto removed = std::remove(m_views.begin(), m_views.end(), view);
  if (removed == m_views.end()) return;
  m_views.erase(removed, m_views.end());
  OnChangedViewList();
}

std::vector<QWidget*> CBaseDocument::GetFrames() const {
  std::vector<QWidget*> frames;
  for (CBaseView* view : m_views) {
    QWidget* frame = view->GetParentFrame();
    if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
      frames.push_back(frame);
    }
  }
  return frames;
}

void CBaseDocument::UpdateAllViews(CBaseView* sender, int64_t hint) {
  for (CBaseView* view : std::vector<CBaseView*>(m_views)) {
    if (view != sender) view->OnUpdate(sender, hint);
  }
}

bool CBaseDocument::OnNewDocument() {
  DeleteContents();
  m_pathName.clear();
  SetModifiedFlag(false);
  return true;
}

bool CBaseDocument::OnOpenDocument(const std::filesystem::path& path) {
  (void)path;
  return false;
}

bool CBaseDocument::OnSaveDocument(const std::filesystem::path& path) {
  (void)path;
  return false;
}

void CBaseDocument::OnCloseDocument() {
  // A nested call during closing does nothing, so the document is removed from its template once.
  if (m_closing) return;
  m_closing = true;
  // The frames go first (later, from the event loop); their views leave the document now.
  for (QWidget* frame : GetFrames()) frame->deleteLater();
  // This has to follow the loop over the frames: GetFrames finds them through the views that are
  // detached here.
  for (CBaseView* view : std::vector<CBaseView*>(m_views)) view->DetachFromDocument();
  m_views.clear();
  DeleteContents();
  if (m_template != nullptr) m_template->RemoveDocument(this);  // destroys this document
}

bool CBaseDocument::CanCloseFrame(QWidget* frame) {
  for (QWidget* other : GetFrames()) {
    // With frames A and B open, closing A is allowed without a question; only the last frame leads
    // to SaveModified.
    if (other != frame) return true;
  }
  return SaveModified();
}

bool CBaseDocument::CloseFrame(QWidget* frame) {
  if (!CanCloseFrame(frame)) return false;
  const std::vector<QWidget*> frames = GetFrames();
  // all_of is also true for an empty list, so a document without frames is closed too.
  const bool last = std::all_of(frames.begin(), frames.end(),
                                [frame](QWidget* other) { return other == frame; });
  // The document may be destroyed by this call, so no member is touched after it.
  if (last) OnCloseDocument();
  return true;
}

bool CBaseDocument::DoFileSave() {
  // A document without a path fails here, and the modified flag stays as it was.
  if (m_pathName.empty() || !OnSaveDocument(m_pathName)) return false;
  SetModifiedFlag(false);
  return true;
}

bool CBaseDocument::SaveModified() {
  if (!IsModified()) return true;
  const int answer = ShowAppMessage(FormatWithArgument(GetAppString(kTextDocumentNotSaved), GetTitle()),
                                    kvplatform::kMessageYesNoCancel | kMessageIconExclamation);
  if (answer == kvplatform::kAnswerNo) return true;
  // Cancel and a failed save both give false, so the changes are not lost by closing.
  return answer == kvplatform::kAnswerYes && DoFileSave();
}
