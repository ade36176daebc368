// The view's custom-property commands: the values asked for after an object is placed, and the
// Custom Properties command.
#include "dialogs/base/dialog_ids.h"
#include "dialogs/customprops/custom_prop_dialog.h"
#include "dialogs/customprops/define_custom_prop_dialog.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/app_messages.h"
#include "shell/frame/active_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/view_types.h"

namespace {

// "No custom properties exist.\nWould you like to define custom properties now?"
constexpr int32_t kAppStringNoCustomProperties = 339;

// The first selected drawable in selection order; null when only guides or nothing are selected.
CKVPaint* FirstSelectedDrawable(KVEditingContext& context) {
  for (const KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVPaint* paint = AsDrawable(entry.object)) return paint;
  }
  return nullptr;
}

void CustomPropertiesCommand(KVEditingContext& context, uint32_t) { kvcmd::OnCustomProperties(context); }
void UpdateCustomProperties(KVEditingContext& context, CKVSCmdUI& ui) {
  kvcmd::OnUpdateCustomProperties(context, ui);
}

}  // namespace

void kvcmd::EditCustomProperties(KVEditingContext& context, CKVPlaceObject* object) {
  CKVPaint* paint = AsDrawable(object);
  if (paint == nullptr || !paint->HasVerifiedCustomProps()) return;
  CKVDlgCustomProp dialog(context.RecordingHistory(), paint, kCustomPropShowVerify, context.GetDocument(),
                          GetMainWindow());
  dialog.DoModal();
}

void kvcmd::EditCustomPropertiesOfSelection(KVEditingContext& context) {
  // The list is taken first: a dialog's changes never change what is selected, but a copy is cheap.
  std::vector<CKVPlaceObject*> objects;
  for (const KVSelectionEntry& entry : context.GetSelectionList()) objects.push_back(entry.object);
  for (CKVPlaceObject* object : objects) EditCustomProperties(context, object);
}

void kvcmd::OnCustomProperties(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  CKVPaint* paint = FirstSelectedDrawable(context);
  if (document == nullptr || paint == nullptr) return;
  // The definitions and the values go back with one Undo.
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  if (paint->GetCustomPropCount() == 0) {
    if (ShowAppMessageId(kAppStringNoCustomProperties, kvplatform::kMessageYesNo | kMessageIconQuestion) !=
        kvplatform::kAnswerYes) {
      document->EndUserAction(true);
      return;
    }
    CKVDlgDefineCustomProp define(GetMainWindow());
    define.LoadList(*paint);
    define.SetDocument(document);
    if (define.DoModal() != kIdOk) {
      document->EndUserAction(true);
      return;
    }
    ApplyCustomPropDefinitions(define, history, *paint);
  }
  CKVDlgCustomProp dialog(history, paint, kCustomPropShowVisible, document, GetMainWindow());
  dialog.DoModal();
  document->EndUserAction(true);
  context.InvalidateWithFeedback(paint);
  context.UpdateDirtyArea();
}

void kvcmd::OnUpdateCustomProperties(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(FirstSelectedDrawable(context) != nullptr);
}

std::vector<KVViewCommandRow> CustomPropertyCommandRows() {
  return {{kCommandCustomProperties, kCommandCustomProperties, CustomPropertiesCommand, UpdateCustomProperties}};
}
