#include "scripteditor/script_find_window.h"

#include <memory>

#include <QCoreApplication>
#include <QPointer>

#include "dialogs/find/find_replace_dlg.h"
#include "dialogs/find/find_replace_scope.h"
#include "shell/frame/active_window.h"

namespace {

struct KVEditorFindWindow {
  // The window this module made, when no other part of the program had made one first.
  std::unique_ptr<CKVFindReplaceDlg> owned;
  // The window whose requests are routed here already.
  CKVFindReplaceDlg* routed = nullptr;
  // The editor that brought the window up last: the target while no document window is active.
  QPointer<CKVRichEditView> lastEditor;
};

KVEditorFindWindow& EditorFindWindow() {
  static auto* window = new KVEditorFindWindow;  // lives as long as the program
  return *window;
}

CKVRichEditView* TargetEditor() {
  QWidget* active = GetActiveFrameView();
  if (active != nullptr) return dynamic_cast<CKVRichEditView*>(active);
  return EditorFindWindow().lastEditor.data();
}

// Requests go to the target editor; without one, to whoever searched through the window before.
void RouteRequestsToEditors(CKVFindReplaceDlg& dialog) {
  KVEditorFindWindow& window = EditorFindWindow();
  if (window.routed == &dialog) return;
  window.routed = &dialog;
  CKVFindReplaceDlg::RequestSink previous = dialog.GetRequestSink();
  dialog.SetRequestSink([previous](CKVFindReplaceDlg& shown) {
    if (CKVRichEditView* editor = TargetEditor()) {
      editor->OnFindReplace(TextFindRequestOf(shown.GetRequest()), shown.IsChanged(), shown.IsTerminating());
    } else if (previous) {
      previous(shown);
    }
  });
}

CKVFindReplaceDlg* TheFindReplaceWindow() {
  if (CKVFindReplaceDlg* existing = GetFindReplaceDialog()) return existing;
  KVEditorFindWindow& window = EditorFindWindow();
  auto dialog = std::make_unique<CKVFindReplaceDlg>();
  if (!dialog->CreateWindow(nullptr)) return nullptr;
  window.owned = std::move(dialog);
  window.routed = nullptr;
  SetFindReplaceDialog(window.owned.get());
  if (auto* application = QCoreApplication::instance()) {
    QObject::connect(application, &QCoreApplication::aboutToQuit, [] {
      KVEditorFindWindow& gone = EditorFindWindow();
      if (GetFindReplaceDialog() == gone.owned.get()) SetFindReplaceDialog(nullptr);
      gone.routed = nullptr;
      gone.owned.reset();
    });
  }
  return window.owned.get();
}

}  // namespace

KVTextFindRequest TextFindRequestOf(const KVFindReplaceParams& params) {
  KVTextFindRequest request;
  request.findText = params.findText;
  request.replaceText = params.replaceText;
  request.wholeWord = params.wholeWord;
  request.matchCase = params.matchCase;
  request.backward = params.backward;
  request.mode = params.action;
  return request;
}

void ShowFindReplaceForEditor(CKVRichEditView& view) {
  CKVFindReplaceDlg* dialog = TheFindReplaceWindow();
  if (dialog == nullptr) return;
  RouteRequestsToEditors(*dialog);
  EditorFindWindow().lastEditor = &view;
  KVFindReplaceParams request = dialog->GetRequest();
  const KVTextFindRequest& own = view.GetFindParams();
  request.findText = own.findText;
  request.replaceText = own.replaceText;
  request.wholeWord = own.wholeWord;
  request.matchCase = own.matchCase;
  request.backward = own.backward;
  dialog->SetRequest(request);
  dialog->ShowFor(kFindOptionsScriptEditor);
}
