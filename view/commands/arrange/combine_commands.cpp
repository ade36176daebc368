// Combine, Join and Separate of the drawing view: which selected objects take part, the refusal
// of a locked shape, and what is selected afterwards. The document moves the sections; the view
// wraps it, with the groups it dissolves first, in one user action.
#include <algorithm>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "shell/app_messages.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

// Message shown when a selected shape may not be deleted.
constexpr int32_t kTextShapeLockedAgainstDeleting = 371;

// Called before EndUserAction, so that the formula updates fall into the same undo step as the
// merge or separation.
void FlushMergeChanges(CKVDocument& document) {
  if (CKVChangeTracker* tracker = document.GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
}

bool SelectionHoldsGroup(KVEditingContext& context) {
  const std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  return std::any_of(selection.begin(), selection.end(), [](const KVSelectionEntry& entry) {
    return entry.object != nullptr && entry.object->IsKindOf(kKindGroup);
  });
}

// Shapes are collected and checked before the action opens: a locked shape or an empty list
// returns with no undo step begun and no group dissolved.
void RunCombine(KVEditingContext& context, bool join) {
  CKVDocument* document = context.GetDocument();
  std::vector<CKVPaint*> shapes;
  if (document == nullptr || !kvcmd::CollectSelectedShapes(context, shapes) || shapes.empty()) return;
  document->BeginUserAction(true);
  // Selected groups are dissolved; their members are not selected, so they take no part.
  if (SelectionHoldsGroup(context)) kvcmd::UngroupSelectedGroups(context);
  // Stays null if the document yields no merged shape; nothing is then selected here.
  CKVShape* merged = nullptr;
  document->MergeShapes(shapes, join, &merged);
  if (merged != nullptr) context.ToggleSelection(merged, true);
  FlushMergeChanges(*document);
  document->EndUserAction(true);
  context.InvalidateAll();
  context.UpdateDirtyArea();
}

void CombineCommand(KVEditingContext& context, uint32_t) { kvcmd::OnCombineShapes(context); }
void JoinCommand(KVEditingContext& context, uint32_t) { kvcmd::OnJoinShapes(context); }
void SeparateCommand(KVEditingContext& context, uint32_t) { kvcmd::OnSeparateShapes(context); }

// One shape is enough, and locks are not looked at: a locked shape leaves the command enabled and
// is refused with a message when it runs.
void EnableWithSelectedShape(KVEditingContext& context, CKVSCmdUI& ui) {
  const std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  ui.Enable(std::any_of(selection.begin(), selection.end(), [](const KVSelectionEntry& entry) {
    return entry.object != nullptr && entry.object->AsShape() != nullptr;
  }));
}

}  // namespace

// Appends the selected shapes in selection order and passes over everything else. False means a
// locked shape was met and the user told; the list may then be partly filled and must not be used.
// True can come with an empty list, which RunCombine tests for itself.
bool kvcmd::CollectSelectedShapes(KVEditingContext& context, std::vector<CKVPaint*>& shapes) {
  for (const KVSelectionEntry& entry : context.GetSelectionList()) {
    CKVShape* shape = entry.object != nullptr ? entry.object->AsShape() : nullptr;
    if (shape == nullptr) continue;
    if (shape->CanDelete() != CKVPaint::kDeleteFree) {
      ShowAppMessageId(kTextShapeLockedAgainstDeleting, kMessageIconExclamation);
      return false;
    }
    shapes.push_back(shape);
  }
  return true;
}

void kvcmd::OnCombineShapes(KVEditingContext& context) { RunCombine(context, false); }

void kvcmd::OnJoinShapes(KVEditingContext& context) { RunCombine(context, true); }

void kvcmd::OnSeparateShapes(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<CKVPaint*> shapes;
  if (document == nullptr || !CollectSelectedShapes(context, shapes)) return;
  document->BeginUserAction(true);
  // Filled by the document with the resulting shapes, each of which is then added to the
  // selection.
  std::vector<CKVShape*> parts;
  document->SeparateShapes(shapes, &parts);
  for (CKVShape* part : parts) context.AddSelectionEntry(part);
  // Runs while the action is still open; the redraw follows once it has closed.
  FlushMergeChanges(*document);
  document->EndUserAction(true);
  context.InvalidateAll();
  context.UpdateDirtyArea();
}

// Each row names a single id, as its first and its last. All three share one enabling rule.
std::vector<KVViewCommandRow> CombineCommandRows() {
  return {
      {kCommandCombine, kCommandCombine, CombineCommand, EnableWithSelectedShape},
      {kCommandJoin, kCommandJoin, JoinCommand, EnableWithSelectedShape},
      {kCommandSeparate, kCommandSeparate, SeparateCommand, EnableWithSelectedShape},
  };
}
