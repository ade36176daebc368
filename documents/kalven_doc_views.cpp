// The drawing document's windows: which view shows which page, the window numbers and captions.
#include <map>
#include <utility>
#include <vector>

#include "documents/document_commands.h"
#include "documents/document_view.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "script/script_level.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"

namespace {

const CKVDocumentPageView* AsPageView(const CBaseView* view) { return dynamic_cast<const CKVDocumentPageView*>(view); }

CBaseFrame* FrameOfView(const CBaseView& view) { return dynamic_cast<CBaseFrame*>(view.GetParentFrame()); }

}  // namespace

// The cast reads the view before the list is searched, so the pointer must be null or refer to a
// view that still exists.
bool CKalvenDoc::IsDocumentView(const CBaseView* view) const {
  if (view == nullptr || AsPageView(view) == nullptr) return false;
  for (const CBaseView* own : GetViews()) {
    if (own == view) return true;
  }
  return false;
}

// Tries the preferred window if it shows the page, then any window that does, then the preferred
// window whatever it shows, then the first page window. With A on page 1 and B on page 2, asking
// for page 2 and preferring A gives B; asking for page 3 gives A. Null means the document has no
// page window.
CBaseView* CKalvenDoc::FindPageView(const CKVPage* page, CBaseView* preferred) const {
  const CKVDocumentPageView* preferredPage = AsPageView(preferred);
  if (preferredPage != nullptr && page != nullptr && preferredPage->GetShownPage() == page && IsDocumentView(preferred))
    return preferred;
  CBaseView* first = nullptr;
  for (CBaseView* view : GetViews()) {
    const CKVDocumentPageView* pageView = AsPageView(view);
    if (pageView == nullptr) continue;
    if (page != nullptr && pageView->GetShownPage() == page) return view;
    if (first == nullptr) first = view;
  }
  return IsDocumentView(preferred) ? preferred : first;
}

// A null view stands for the document's first page window. Where no shown page can be found, the
// model's active page is the answer.
CKVPage* CKalvenDoc::GetCurrentPage(const CBaseView* view) {
  if (view == nullptr) view = FindPageView(nullptr, nullptr);
  const CKVDocumentPageView* pageView = AsPageView(view);
  CKVPage* page = pageView != nullptr ? pageView->GetShownPage() : nullptr;
  return page != nullptr ? page : Model().GetActivePage();
}

CBaseView* CKalvenDoc::OpenPageWindow(CKVPage* page) {
  CKVDocTemplate* owner = GetDocTemplate();
  QWidget* frame = owner != nullptr ? owner->CreateNewFrame(*this) : nullptr;
  if (frame == nullptr) return nullptr;
  owner->InitialUpdateFrame(frame, *this, true);
  CBaseView* opened = nullptr;
  for (CBaseView* view : GetViews()) {
    // The template returns only the frame, so the new view is found as the page view whose parent
    // is that frame.
    if (view->GetParentFrame() == frame && AsPageView(view) != nullptr) opened = view;
  }
  // The view starts on the first page; it turns to the page it was opened for.
  if (opened != nullptr && page != nullptr) SwitchViewToPage(opened, page);
  // Needed although SwitchViewToPage counts too: without a page to turn to, that call is skipped.
  UpdateFrameCounts();
  return opened;
}

// Numbers the visible windows in two passes. All frames are first reset to -1, meaning not yet
// numbered, so that numbers from an earlier call cannot be taken for new ones in the second pass.
void CKalvenDoc::UpdateFrameCounts() {
  std::vector<std::pair<CBaseView*, CBaseFrame*>> shown;
  for (CBaseView* view : GetViews()) {
    CBaseFrame* frame = FrameOfView(*view);
    if (frame == nullptr || !view->isVisible()) continue;
    frame->SetWindowNumber(-1);
    shown.emplace_back(view, frame);
  }
  // Per kind and shown page: how many windows were numbered before.
  std::map<std::pair<int, const CKVPage*>, int> counts;
  for (const auto& [view, frame] : shown) {
    // A frame holding several views appears once for each; its first view decides the number and
    // the others are passed over.
    if (frame->GetWindowNumber() != -1) continue;
    const int kind = frame->GetViewKind();
    int number = 0;
    if (kind == kViewKindDrawing) {
      const CKVDocumentPageView* pageView = AsPageView(view);
      // Counting starts at 0 for each page: two windows on page 1 and one on page 2 get 0, 1 and
      // 0. Windows of other kinds keep 0.
      number = counts[{kind, pageView != nullptr ? pageView->GetShownPage() : nullptr}]++;
    }
    frame->SetWindowNumber(number);
    frame->OnUpdateFrameTitle(true);
  }
}

void CKalvenDoc::OnChangedViewList() { UpdateFrameCounts(); }

void CKalvenDoc::SetTitle(std::u16string title) {
  // An unchanged title ends here, which spares renumbering and redrawing every caption.
  if (title == GetTitle()) return;
  CBaseDocument::SetTitle(std::move(title));
  UpdateFrameCounts();
  // The numbering passes over hidden windows (a minimised one); they are named again too.
  for (CBaseView* view : GetViews()) {
    if (view->isVisible()) continue;
    if (auto* frame = FrameOfView(*view)) frame->UpdateTitle();
  }
}

// A drawing titled "Plan" showing "Page1" gives "Plan - Page1"; other kinds of window get "Plan"
// alone. The window number is not part of this text.
std::u16string CKalvenDoc::GetFrameTitle(const CBaseView& view, int viewKind) const {
  std::u16string title = GetTitleWithoutExtension();
  if (viewKind != kViewKindDrawing) return title;
  const CKVDocumentPageView* pageView = AsPageView(&view);
  const CKVPage* page = pageView != nullptr ? pageView->GetShownPage() : nullptr;
  if (page != nullptr) title += u" - " + page->GetName();
  return title;
}

// Null when the active window belongs to another document or shows no page, which is how the page
// commands learn that no drawing window is active.
CBaseView* CKalvenDoc::GetActiveDocView() const {
  auto* view = dynamic_cast<CBaseView*>(GetActiveFrameView());
  return IsDocumentView(view) ? view : nullptr;
}

// Wider than GetActiveDocView: any view of this document counts, an object table's included.
CBaseView* CKalvenDoc::GetActiveScriptView() const {
  auto* active = dynamic_cast<CBaseView*>(GetActiveFrameView());
  return active != nullptr && active->GetBaseDocument() == this ? active : nullptr;
}

CBaseView* CKalvenDoc::FindViewById(int32_t id) const {
  for (CBaseView* view : GetViews()) {
    if (view->GetId() == id) return view;
  }
  return nullptr;
}

// Restarts the walk that GetNextScriptView continues. The position is kept in the document, so a
// second walk begun inside the first resets it.
CBaseView* CKalvenDoc::GetFirstScriptView() {
  m_nextScriptView = 0;
  return GetNextScriptView();
}

CBaseView* CKalvenDoc::GetNextScriptView() {
  // Windows that closed since the last call shorten the walk; it never runs past the list.
  const std::vector<CBaseView*>& views = GetViews();
  if (m_nextScriptView >= views.size()) return nullptr;
  return views[m_nextScriptView++];
}

bool CKalvenDoc::ActivateViewById(int32_t id) {
  CBaseView* view = FindViewById(id);
  return view != nullptr && ActivateViewWindow(*view);
}

CKVScriptLevel* CKalvenDoc::GetCommandScriptLevel(uint32_t id) {
  switch (id) {
    case kCommandRemoveDocumentScript:
    case kCommandEditDocumentScript: return &Model();
    case kCommandRemovePageScript:
    // Without an active drawing window this passes null, and GetCurrentPage falls back to the
    // first page window or the active page.
    case kCommandEditPageScript: return GetCurrentPage(GetActiveDocView());
    case kCommandRemoveShapeScript:
    case kCommandEditShapeScript: {
      auto* view = dynamic_cast<CKVView*>(GetActiveDocView());
      if (view == nullptr || view->GetSelectionList().empty()) return nullptr;
      // Only the first selected object is taken; one that carries no script level gives null, like
      // an empty selection.
      return dynamic_cast<CKVScriptLevel*>(view->GetSelectionList().front().object);
    }
    default: return nullptr;
  }
}

bool CKalvenDoc::UndoStep() {
  if (!Model().Undo()) return false;
  // A step back counts as a change of its own, so the document is marked modified even if its
  // content is again what was saved. A failed undo returns earlier and leaves flag and windows
  // untouched.
  SetModifiedFlag(true);
  UpdateAllViews(nullptr, kHintRedrawAll);
  return true;
}

bool CKalvenDoc::RedoStep() {
  if (!Model().Redo()) return false;
  SetModifiedFlag(true);
  UpdateAllViews(nullptr, kHintRedrawAll);
  return true;
}
