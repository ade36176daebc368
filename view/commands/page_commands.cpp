// Rows of the commands that turn the view to the previous, next, first, last or background page.
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "toolkit/command_window.h"
#include "view/commands/page_command_ids.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"

namespace {

int32_t PageCountOf(CKalvenView& view) {
  CKVDocument* document = view.GetDocument();
  return document != nullptr ? document->GetPageCount() : 0;
}

// The index each command turns to; -1 where it has nowhere to go.
int32_t TargetPageIndex(CKalvenView& view, uint32_t id) {
  const int32_t count = PageCountOf(view);
  const int32_t index = view.GetShownPageIndex();
  switch (id) {
    case kCommandPreviousPage: return index > 0 ? index - 1 : -1;
    case kCommandNextPage: return index < count - 1 ? index + 1 : -1;
    case kCommandFirstPage: return index != 0 ? 0 : -1;
    case kCommandLastPage: return index != count - 1 ? count - 1 : -1;
    case kCommandBackgroundPage: {
      CKVPage* background = view.GetBackgroundPage();
      return background != nullptr ? view.GetDocument()->GetPageIndex(background) : -1;
    }
    default: return -1;
  }
}

void RunGoToPage(CKalvenView& view, uint32_t id) { view.GoToPageIndex(TargetPageIndex(view, id)); }

// Each command is on exactly when it would turn the view to another page.
void EnableGoToPage(CKalvenView& view, CKVSCmdUI& ui) {
  ui.Enable(view.GetShownPage() != nullptr && TargetPageIndex(view, ui.GetID()) >= 0);
}

}  // namespace

std::vector<KVViewCommandRow> PageCommandRows() {
  return {
      {kCommandPreviousPage, kCommandNextPage, RunGoToPage, EnableGoToPage},
      {kCommandBackgroundPage, kCommandBackgroundPage, RunGoToPage, EnableGoToPage},
      {kCommandFirstPage, kCommandLastPage, RunGoToPage, EnableGoToPage},
  };
}

int32_t CKalvenView::GetShownPageIndex() const {
  return m_document != nullptr && m_page != nullptr ? m_document->GetPageIndex(m_page) : -1;
}

void CKalvenView::GoToPageIndex(int32_t index) {
  if (m_document == nullptr || index < 0 || index >= m_document->GetPageCount()) return;
  CKVPage* page = m_document->GetPageAt(index);
  m_document->BeginUserAction(true);
  if (CKalvenDoc* document = GetKalvenDoc(); document != nullptr && document->IsDocumentView(this)) {
    // The document turns this window, records the active page and renumbers its windows.
    document->SetActivePage(this, m_page, page);
  } else {
    m_document->SetActivePageId(page->GetId());
    ShowPage(page);
  }
  m_document->EndUserAction(true);
}
