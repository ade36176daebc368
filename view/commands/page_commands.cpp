// Rows of the commands that turn the view to the previous, next, first, last or background page.
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/base_view.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/page_command_ids.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

int32_t PageCountOf(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  return document != nullptr ? document->GetPageCount() : 0;
}

// The index each command turns to; -1 where it has nowhere to go.
int32_t TargetPageIndex(KVEditingContext& context, uint32_t id) {
  const int32_t count = PageCountOf(context);
  const int32_t index = kvcmd::GetShownPageIndex(context);
  switch (id) {
    case kCommandPreviousPage: return index > 0 ? index - 1 : -1;
    case kCommandNextPage: return index < count - 1 ? index + 1 : -1;
    case kCommandFirstPage: return index != 0 ? 0 : -1;
    case kCommandLastPage: return index != count - 1 ? count - 1 : -1;
    case kCommandBackgroundPage: {
      CKVPage* background = context.GetBackgroundPage();
      return background != nullptr ? context.GetDocument()->GetPageIndex(background) : -1;
    }
    default: return -1;
  }
}

void RunGoToPage(KVEditingContext& context, uint32_t id) {
  kvcmd::GoToPageIndex(context, TargetPageIndex(context, id));
}

// Each command is on exactly when it would turn the view to another page.
void EnableGoToPage(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(context.GetShownPage() != nullptr && TargetPageIndex(context, ui.GetID()) >= 0);
}

}  // namespace

std::vector<KVViewCommandRow> PageCommandRows() {
  return {
      {kCommandPreviousPage, kCommandNextPage, RunGoToPage, EnableGoToPage},
      {kCommandBackgroundPage, kCommandBackgroundPage, RunGoToPage, EnableGoToPage},
      {kCommandFirstPage, kCommandLastPage, RunGoToPage, EnableGoToPage},
  };
}

int32_t kvcmd::GetShownPageIndex(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  CKVPage* page = context.GetShownPage();
  return document != nullptr && page != nullptr ? document->GetPageIndex(page) : -1;
}

void kvcmd::GoToPageIndex(KVEditingContext& context, int32_t index) {
  CKVDocument* model = context.GetDocument();
  if (model == nullptr || index < 0 || index >= model->GetPageCount()) return;
  CKVPage* page = model->GetPageAt(index);
  model->BeginUserAction(true);
  CBaseView& window = context.GetWindow();
  if (CKalvenDoc* document = context.GetKalvenDoc(); document != nullptr && document->IsDocumentView(&window)) {
    // The document turns this window, records the active page and renumbers its windows.
    document->SetActivePage(&window, context.GetShownPage(), page);
  } else {
    model->SetActivePageId(page->GetId());
    context.ShowPage(page);
  }
  model->EndUserAction(true);
}
