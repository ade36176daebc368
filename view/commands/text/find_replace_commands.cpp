// Edit > Find/Replace as the drawing view answers it: the program's one Find/Replace window,
// whose requests search the drawing of the active view (from the page it shows) and show each
// match selected in the in-place text editor.
#include <QCoreApplication>
#include <memory>

#include "dialogs/find/find_replace_dlg.h"
#include "dialogs/find/find_replace_scope.h"
#include "documents/kalven_doc.h"
#include "documents/search/document_search.h"
#include "documents/search/search_documents.h"
#include "model/drawables/paint/paint.h"
#include "shell/app_messages.h"
#include "toolkit/commands/command_ids.h"
#include "view/active_view.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"
#include "view/text/in_place_editor.h"

namespace {

struct KVFindReplaceWindow {
  KVFindReplaceWindow() { search.SetDocuments(&documents); }
  std::unique_ptr<CKVFindReplaceDlg> dialog;
  KVAppSearchDocuments documents;
  KVDocumentSearch search;
};

// Lives as long as the program; the window goes (saving its histories) before Qt does.
KVFindReplaceWindow& TheFindReplaceWindow() {
  static auto* window = new KVFindReplaceWindow;
  return *window;
}

void ShowMatchInView(KVEditingContext& context, CKVPage& page, CKVPaint& object, int32_t start, int32_t length) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  editor.FinishTextEdit();
  if (context.GetShownPage() != &page) context.ShowPage(&page);
  context.ToggleSelection(&object, true);
  context.ScrollObjectIntoView(&object, 1, nullptr);
  context.InvalidateAll();
  if (editor.BeginTextEdit(object.GetTextBlock(), false)) editor.SelectRange(start, start + length);
}

// The match's document may be another than the active view's (a linked file, a file of the
// folder opened for it): its view showing the page, the active one preferred, shows it.
KVEditingContext* ContextShowing(CKVDocument& document, CKVPage& page, CKalvenView* active) {
  CKalvenDoc* drawing = CKalvenDoc::FromModel(&document);
  if (drawing == nullptr) return nullptr;
  auto* view = dynamic_cast<CKalvenView*>(drawing->FindPageView(&page, active));
  return view != nullptr ? &view->GetEditingContext() : nullptr;
}

void OnFindReplaceRequest(CKVFindReplaceDlg& dialog) {
  KVFindReplaceWindow& window = TheFindReplaceWindow();
  CKalvenView* view = GetActiveKalvenView();
  KVEditingContext* context = view != nullptr ? &view->GetEditingContext() : nullptr;
  window.search.SetShowMatch([&context, view](CKVDocument& document, CKVPage& page, CKVPaint& object, int32_t start,
                                              int32_t length) {
    if (KVEditingContext* showing = ContextShowing(document, page, view)) {
      context = showing;
      ShowMatchInView(*showing, page, object, start, length);
    }
  });
  const bool found = window.search.Execute(dialog.GetRequest(), context != nullptr ? context->GetDocument() : nullptr,
                                           context != nullptr ? context->GetShownPage() : nullptr, dialog.IsChanged());
  window.search.SetShowMatch(nullptr);
  // The last match a Replace All showed has been replaced, and a search that ran out leaves no
  // match to show: the edited characters' selection would be stale.
  if (context != nullptr && (!found || dialog.GetRequest().action == kFindActionReplaceAll)) {
    context->GetTextEditor().FinishTextEdit();
    context->InvalidateAll();
  }
  if (!found) ShowAppMessage(u"Not Found!", 0);
}

void RunFindReplace(KVEditingContext&, uint32_t) {
  KVFindReplaceWindow& window = TheFindReplaceWindow();
  if (!window.dialog) {
    auto dialog = std::make_unique<CKVFindReplaceDlg>();
    if (!dialog->CreateWindow(nullptr)) return;
    dialog->SetRequestSink(OnFindReplaceRequest);
    window.dialog = std::move(dialog);
    SetFindReplaceDialog(window.dialog.get());
    if (auto* application = QCoreApplication::instance()) {
      QObject::connect(application, &QCoreApplication::aboutToQuit, [] {
        TheFindReplaceWindow().search.Reset();
        SetFindReplaceDialog(nullptr);
        TheFindReplaceWindow().dialog.reset();
      });
    }
  }
  window.dialog->ShowFor(kFindOptionsDrawing);
}

}  // namespace

std::vector<KVViewCommandRow> FindReplaceCommandRows() {
  return {
      {kCommandFindReplace, kCommandFindReplace, RunFindReplace, nullptr},
  };
}
