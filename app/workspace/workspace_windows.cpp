/*
 * Turns the views of an open document into records and puts such records back on its views.
 * Capturing walks the views in document order and asks each for its own record, falling back to
 * the frame's show state and rectangle. Restoring works record by record: it finds the page, takes
 * an unused view of the same kind or opens a window, shows the page and then applies the
 * placement. Page lookups need a document that is also a page switcher; for other documents the
 * page numbers come out as 0 and records are matched by kind alone.
 */
#include "app/workspace/workspace_windows.h"

#include <algorithm>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "objtable/grid_view.h"
#include "shell/base_view.h"
#include "shell/frame/page_switcher_document.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_template.h"

namespace {

// The stored show states are the platform's window show commands.
constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMinimized = 2;
constexpr int32_t kShowMaximized = 3;
constexpr int32_t kShowMinimizedInactive = 6;

// Any other frame state counts as normal. The minimized-inactive command is never produced here,
// though restoring accepts it from stored records.
int32_t ShowCommandOf(int32_t frameState) {
  switch (frameState) {
    case kFrameStateMaximized: return kShowMaximized;
    case kFrameStateMinimized: return kShowMinimized;
    default: return kShowNormal;
  }
}

// A view that keeps no record of its own is kept as a page window by its frame alone.
KVViewState RecordOf(CBaseView& view) {
  KVViewState record;
  if (view.SaveViewRecord(record)) return record;
  record.showState = ShowCommandOf(view.GetState());
  record.left = view.GetLeft();
  record.top = view.GetTop();
  record.right = record.left + view.GetWidth();
  record.bottom = record.top + view.GetHeight();
  return record;
}

void RestoreView(CBaseView& view, const KVViewState& record) {
  // The normal rectangle first, so a maximised window comes back to it when restored.
  view.Restore();
  if (view.RestoreViewRecord(record)) return;
  // An empty or inverted rectangle leaves the window where it is; the show state below still
  // applies.
  if (record.right > record.left && record.bottom > record.top) {
    view.SetWindowRect(record.left, record.top, record.right - record.left, record.bottom - record.top);
  }
  if (record.showState == kShowMaximized) view.Maximize();
  if (record.showState == kShowMinimized || record.showState == kShowMinimizedInactive) view.Minimize();
}

// May return null. By number with three pages, 2 gives the third page, while 3 or -1 falls back to
// the page of id 1.
CKVPage* StoredPage(CKVDocument& model, const KVViewState& record, bool pagesByNumber) {
  if (!pagesByNumber) return model.FindPageById(record.targetId);
  if (record.targetId >= 0 && record.targetId < model.GetPageCount()) return model.GetPageAt(record.targetId);
  return model.FindPageById(1);
}

// Another window of the document, as the template makes them; null when none could be made.
CBaseView* OpenAnotherWindow(CBaseDocument& document) {
  CKVDocTemplate* owner = document.GetDocTemplate();
  if (owner == nullptr) return nullptr;
  // A copy taken before the frame is made: the new view is recognised as the one missing from it.
  const std::vector<CBaseView*> before = document.GetViews();
  QWidget* frame = owner->CreateNewFrame(document);
  if (frame == nullptr) return nullptr;
  owner->InitialUpdateFrame(frame, document, true);
  for (CBaseView* view : document.GetViews()) {
    if (std::find(before.begin(), before.end(), view) == before.end()) return view;
  }
  return nullptr;
}

}  // namespace

std::vector<KVViewState> CaptureWorkspaceWindows(const CBaseDocument& document) {
  std::vector<KVViewState> records;
  for (CBaseView* view : document.GetViews()) records.push_back(RecordOf(*view));
  return records;
}

// Views can be left out here, so positions in this result need not match those of
// WorkspaceWindowPageNumbers.
std::vector<KVViewState> CaptureViewRecords(const CBaseDocument& document) {
  std::vector<KVViewState> records;
  for (CBaseView* view : document.GetViews()) {
    KVViewState record;
    // A view that lost what it showed (an object table on a deleted shape) names nothing.
    if (view->SaveViewRecord(record) && record.targetId != 0) records.push_back(record);
  }
  return records;
}

std::vector<int32_t> WorkspaceWindowPageNumbers(const CBaseDocument& document) {
  auto* pages = dynamic_cast<KVPageSwitcherDocument*>(const_cast<CBaseDocument*>(&document));
  CKVDocument* model = pages != nullptr ? pages->GetSwitcherModel() : nullptr;
  std::vector<int32_t> numbers;
  for (CBaseView* view : document.GetViews()) {
    CKVPage* page = nullptr;
    if (model != nullptr) {
      auto* table = dynamic_cast<CGridView*>(view);
      page = table != nullptr ? model->FindPageById(table->GetShownPageId()) : pages->GetCurrentPage(view);
    }
    // A page with a negative index is clamped to 0, so 0 can mean the first page as well as no
    // page.
    numbers.push_back(page != nullptr ? std::max(model->GetPageIndex(page), 0) : 0);
  }
  return numbers;
}

void RestoreWorkspaceWindows(CBaseDocument& document, const std::vector<KVViewState>& records, bool pagesByNumber,
                             const KVObjectWindowOpener& openObjectWindow) {
  auto* pages = dynamic_cast<KVPageSwitcherDocument*>(&document);
  CKVDocument* model = pages != nullptr ? pages->GetSwitcherModel() : nullptr;
  // The windows the document opened with, each taken by one record of its kind.
  std::vector<CBaseView*> free = document.GetViews();
  for (const KVViewState& stored : records) {
    // Copied because a page number in targetId is replaced below by the page's id, which the
    // view's own restore then receives.
    KVViewState record = stored;
    CKVPage* page = nullptr;
    if (model != nullptr && record.kind == KVViewState::kPageView) {
      page = StoredPage(*model, record, pagesByNumber);
      // Skipped before a view is taken, so the free view stays available for the next record.
      if (page == nullptr) continue;
      record.targetId = page->GetId();
    }
    const auto sameKind = std::find_if(free.begin(), free.end(),
                                       [&](CBaseView* view) { return RecordOf(*view).kind == record.kind; });
    CBaseView* view = nullptr;
    if (sameKind != free.end()) {
      view = *sameKind;
      // A view serves one record at most; views still free at the end stay open as they were.
      free.erase(sameKind);
    } else if (record.kind == KVViewState::kPageView) {
      view = OpenAnotherWindow(document);
    } else if (openObjectWindow) {
      view = openObjectWindow(record);
    }
    if (view == nullptr) continue;
    // A non-null page implies that pages is non-null. The page is shown before the record's
    // placement is applied to the view.
    if (page != nullptr) pages->ShowPage(view, page);
    RestoreView(*view, record);
  }
}
