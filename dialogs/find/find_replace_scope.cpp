/*
 * Keeps one weak pointer to the Find/Replace window and turns the kind of the active view into the
 * option mask sent to it.
 */
#include "dialogs/find/find_replace_scope.h"

#include <QPointer>

#include "dialogs/find/find_replace_dlg.h"

namespace {

// The QPointer clears itself when the window is destroyed, so the getter then returns null instead
// of a dangling pointer.
QPointer<CKVFindReplaceDlg>& FindReplaceDialogSlot() {
  static QPointer<CKVFindReplaceDlg> dialog;
  return dialog;
}

}  // namespace

int32_t FindOptionsFor(std::optional<KVFindScopeKind> view) {
  if (view == KVFindScopeKind::kDrawing) return kFindOptionsDrawing;
  if (view == KVFindScopeKind::kScriptEditor) return kFindOptionsScriptEditor;
  return kFindOptionsOther;
}

void SetFindReplaceDialog(CKVFindReplaceDlg* dialog) { FindReplaceDialogSlot() = dialog; }

CKVFindReplaceDlg* GetFindReplaceDialog() { return FindReplaceDialogSlot().data(); }

void UpdateFindReplaceScope(bool force, std::optional<KVFindScopeKind> view) {
  CKVFindReplaceDlg* dialog = GetFindReplaceDialog();
  // A view given without force changes nothing; no view at all sends the kFindOptionsOther mask.
  if (dialog == nullptr || (!force && view.has_value())) return;
  dialog->SetAvailableOptions(FindOptionsFor(view));
}
