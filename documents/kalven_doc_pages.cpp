// The drawing document's page operations with its windows following them: a window never shows
// a page that has left the drawing.
#include <QMdiArea>
#include <vector>

#include "documents/document_view.h"
#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "panels/lists/page_nav_services.h"
#include "shell/base_view.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/page_frame.h"

namespace {

// Gives null for a null view and for a view that shows no page, such as an object table; callers
// test the result for both cases.
CKVDocumentPageView* ShownPageViewOf(CBaseView* view) { return dynamic_cast<CKVDocumentPageView*>(view); }

// The navigator follows only the document it lists.
bool IsNavigatorModel(CKVDocument& model) { return PageNavGetDocument() == &model; }

void BringFrameToFront(CBaseView& view) {
  auto* frame = dynamic_cast<CBaseFrame*>(view.GetParentFrame());
  if (frame == nullptr) return;
  // A frame that sits in no window area has nothing to come to the front of and is left as it is.
  if (QMdiArea* area = frame->mdiArea(); area != nullptr) area->setActiveSubWindow(frame);
}

}  // namespace

CKVPage* CKalvenDoc::InsertPage(int32_t index, bool record, bool select) {
  // The model's page hook refreshes the navigator, which inserts the new row.
  CKVPage* page = Model().InsertPage(nullptr, index, record);
  // Passing no old page makes SetActivePage start from the model's active page, so a window
  // showing that page is the one that turns to the new page.
  if (page != nullptr && select) SetActivePage(GetActiveDocView(), nullptr, page);
  if (page != nullptr && select && IsNavigatorModel(Model())) PageNavSelectPage(page);
  return page;
}

bool CKalvenDoc::DeletePage(int32_t index, bool record) {
  // The model turns the windows away (MoveWindowsOffPage) before the page goes.
  if (Model().GetPageCount() < 2 || !Model().DeletePage(index, record)) return false;
  // The count is already one lower here. Of four pages, deleting index 1 selects index 1, the page
  // that moved up; deleting index 3 leaves three pages and selects index 2.
  const int32_t neighbour = index < Model().GetPageCount() ? index : Model().GetPageCount() - 1;
  if (IsNavigatorModel(Model())) PageNavSelectPage(Model().GetPageAt(neighbour));
  return true;
}

// Turns one window from oldPage to newPage and brings it to the front. A page outside the drawing
// is refused, and equal pages end the call before any window is raised.
void CKalvenDoc::SetActivePage(CBaseView* view, CKVPage* oldPage, CKVPage* newPage) {
  if (newPage == nullptr || Model().GetPageIndex(newPage) < 0) return;
  if (oldPage == nullptr) oldPage = Model().GetActivePage();
  if (oldPage == newPage) return;
  // Set before a window is looked for, so the active page changes even when the document has no
  // page window.
  Model().SetActivePageId(newPage->GetId());
  // The search goes by the old page: view is taken if it shows that page, otherwise another window
  // that does.
  CBaseView* target = FindPageView(oldPage, view);
  CKVDocumentPageView* pageView = ShownPageViewOf(target);
  if (pageView == nullptr) {
    PageShownChanged(oldPage, newPage);
    return;
  }
  pageView->ShowPage(newPage);
  BringFrameToFront(*target);
  UpdateFrameCounts();
  PageShownChanged(oldPage, newPage);
}

// Turns exactly this window, without raising it. The model's active page follows only if the
// window is the active one, so turning a background window leaves it alone.
void CKalvenDoc::SwitchViewToPage(CBaseView* view, CKVPage* page) {
  CKVDocumentPageView* pageView = ShownPageViewOf(view);
  if (pageView == nullptr || page == nullptr || !IsDocumentView(view) || Model().GetPageIndex(page) < 0) return;
  if (view == GetActiveDocView()) Model().SetActivePageId(page->GetId());
  // Read before ShowPage, which replaces it; PageShownChanged needs both pages to refresh both
  // navigator rows.
  CKVPage* oldPage = pageView->GetShownPage();
  pageView->ShowPage(page);
  UpdateFrameCounts();
  PageShownChanged(oldPage, page);
}

void CKalvenDoc::PageShownChanged(const CKVPage* oldPage, const CKVPage* newPage) {
  if (!IsNavigatorModel(Model())) return;
  for (const CKVPage* page : {oldPage, newPage}) {
    // A page the model does not find has a negative index and no row to update.
    if (const int32_t index = Model().GetPageIndex(page); index >= 0) PageNavUpdatePage(index);
  }
}

void CKalvenDoc::PageChanged(const CKVPage* page) {
  if (const int32_t index = Model().GetPageIndex(page); index >= 0 && IsNavigatorModel(Model())) {
    PageNavUpdatePage(index);
  }
}

void CKalvenDoc::MoveWindowsOffPage(int32_t index) {
  CKVDocument& model = Model();
  const int32_t count = model.GetPageCount();
  CKVPage* leaving = model.GetPageAt(index);
  if (leaving == nullptr || count < 2) return;
  // The following page takes over, or the previous one when the last leaves: of three pages, index
  // 0 gives way to 1 and index 2 to 1.
  CKVPage* neighbour = model.GetPageAt(index + 1 < count ? index + 1 : index - 1);
  // The active page may have no window of its own; it must not name a page that is gone.
  if (model.GetActivePageId() == leaving->GetId()) model.SetActivePageId(neighbour->GetId());
  // Walks a copy, so the loop does not depend on the document's list while windows turn.
  const std::vector<CBaseView*> views = GetViews();
  for (CBaseView* view : views) {
    const CKVDocumentPageView* pageView = ShownPageViewOf(view);
    if (pageView != nullptr && pageView->GetShownPage() == leaving) SwitchViewToPage(view, neighbour);
  }
}

void CKalvenDoc::PagesChanged() {
  if (m_printLayout != nullptr) m_printLayout->Recalculate();
  RefreshPageCombos();
  if (IsNavigatorModel(Model())) PageNavRefresh();
}

void CKalvenDoc::RefreshPageCombos() {
  for (CBaseView* view : GetViews()) {
    if (!view->isVisible() || ShownPageViewOf(view) == nullptr) continue;
    if (auto* frame = dynamic_cast<CPageFrame*>(view->GetParentFrame())) frame->RefreshPageSwitcher();
  }
}

// Names the view's own page as the old one, so that this view turns; with null, a different window
// showing the active page could be picked.
void CKalvenDoc::ShowPage(CBaseView* view, CKVPage* page) { SetActivePage(view, GetCurrentPage(view), page); }

void CKalvenDoc::LayersChanged(bool /*structureChanged*/) {
  // Hidden layers vanish and shown ones return in every window.
  UpdateAllViews(nullptr, kHintRedrawAll);
  RefreshLayerDisplays();
}
