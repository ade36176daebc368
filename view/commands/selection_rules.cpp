/*
 * Answers questions about the selection and its objects for menu states and command loops. The
 * tests that need a drawable go through AsDrawable, which turns guides and null into null, so
 * callers can pass an entry's object unchecked.
 */
#include "view/commands/selection_rules.h"

#include "model/cells/objects/kind.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "view/commands/editing_context.h"

CKVPlaceObject* FirstSelectedObject(KVEditingContext& context) {
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  return selection.empty() ? nullptr : selection.front().object;
}

CKVPaint* AsDrawable(CKVPlaceObject* object) {
  if (object == nullptr || !object->IsKindOf(kKindPaint)) return nullptr;
  return object->AsPaint();
}

bool AnySelectedOfKind(KVEditingContext& context, int32_t kind) {
  for (const KVSelectionEntry& entry : context.GetSelectionList()) {
    if (entry.object != nullptr && entry.object->IsKindOf(kind)) return true;
  }
  return false;
}

int32_t CountSelectedDrawables(KVEditingContext& context) {
  int32_t count = 0;
  for (const KVSelectionEntry& entry : context.GetSelectionList()) {
    if (AsDrawable(entry.object) != nullptr) ++count;
  }
  return count;
}

bool IsConnectableDrawable(CKVPlaceObject* object) {
  // The AsDrawable test comes first because it also rules out null before the object is
  // dereferenced.
  return AsDrawable(object) != nullptr && !object->IsKindOf(kKindConnector) &&
         !object->IsKindOf(kKindSmartConnector);
}

KVUserActionState UserActionRowState(CKVPaint* paint, int32_t row) {
  KVUserActionState state;
  // Valid rows run from 0 to the count less one: with 3 actions, row 3 gives the default state,
  // absent and disabled.
  if (paint == nullptr || row < 0 || row >= paint->GetActionCount()) return state;
  const CKVActionRow* action = paint->GetAction(row);
  if (action == nullptr) return state;
  state.exists = true;
  state.checked = action->checked.GetShort() != 0;
  // The cell holds the opposite sense, so 0 gives enabled.
  state.enabled = action->disabled.GetShort() == 0;
  return state;
}
