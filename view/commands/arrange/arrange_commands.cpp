// Rows of the rotate, flip, stacking-order, group, select-next and centre commands.
#include <numbers>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "toolkit/command_window.h"
#include "view/commands/arrange/arrange_command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

// The small turns, in the order of their ids, in radians.
constexpr double kRotateStepAngles[] = {0.01745329252, 0.001745329252, -0.01745329252, -0.001745329252};

void EnableWithDrawable(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(context) > 0); }

void EnableWithRotateTool(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(CountSelectedDrawables(context) > 0 && context.GetToolId() == kToolRotate);
}

void EnableWithGroup(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(AnySelectedOfKind(context, kKindGroup)); }

void RunFlip(KVEditingContext& context, uint32_t id) {
  if (id == kCommandFlipHorizontal) {
    kvcmd::FlipSelectionHorizontal(context);
  } else {
    kvcmd::FlipSelectionVertical(context);
  }
}

// Each turn is one step of the history, so that Undo takes back exactly one press.
void RotateAsOneAction(KVEditingContext& context, double angle) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  document->BeginUserAction(true);
  kvcmd::RotateSelection(context, angle, false, false);
  document->EndUserAction(false);
}

void RunRotateQuarter(KVEditingContext& context, uint32_t id) {
  RotateAsOneAction(context, id == kCommandRotateRight ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0);
}

// The small turns join the user action the arrow keys keep open for a series of steps, so that
// one Undo takes back the whole series.
void RunRotateStep(KVEditingContext& context, uint32_t id) {
  kvcmd::RotateSelection(context, kRotateStepAngles[id - kCommandRotateStepFirst], false, false);
}

void RunStackingOrder(KVEditingContext& context, uint32_t id) { kvcmd::ChangeStackingOrder(context, id); }
void RunGroup(KVEditingContext& context, uint32_t) { kvcmd::OnGroup(context); }
void RunUngroup(KVEditingContext& context, uint32_t) { kvcmd::OnUngroup(context); }
void RunMoveToCentre(KVEditingContext& context, uint32_t id) { kvcmd::MoveSelectionToPageCenter(context, id); }

// While a text is edited Select All takes its whole text; else every child of the shown page (or
// of the group shown in its place).
void RunSelectAll(KVEditingContext& context, uint32_t) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) {
    editor.SelectAll();
    return;
  }
  context.SelectAllObjects();
  context.UpdateDirtyArea();
}

void EnableSelectAll(KVEditingContext& context, CKVSCmdUI& ui) {
  const CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) {
    ui.Enable(editor.TextLength() > 0);
    return;
  }
  const CKVMasterGroup* shown = context.GetShownContainer();
  ui.Enable(shown != nullptr && shown->GetPaintCount() > 0);
}

// The next (previous) child of the shown page (or group) after the last selected drawable, selected
// alone, wrapping at the ends and passing over objects on hidden or locked layers.
void RunSelectNeighbour(KVEditingContext& context, uint32_t id) {
  CKVMasterGroup* shown = context.GetShownContainer();
  if (shown == nullptr || shown->GetPaintCount() == 0) return;
  const bool forwards = id == kCommandSelectNext;
  const int32_t count = shown->GetPaintCount();
  int32_t start = -1;
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    if (CKVPaint* paint = AsDrawable(it->object)) {
      start = shown->IndexOfMember(paint);
      break;
    }
  }
  int32_t index = start;
  for (int32_t step = 0; step < count; ++step) {
    index = forwards ? (index + 1) % count : (index <= 0 ? count - 1 : index - 1);
    if (index == start) return;
    CKVPaint* candidate = shown->GetPaintAt(index);
    if (candidate == nullptr || !candidate->IsOnVisibleLayer() || candidate->IsOnLockedLayer()) continue;
    // The found object ends up selected alone; toggling an object that is already part of a
    // larger selection would only make it the primary one.
    context.ClearSelection();
    context.ToggleSelection(candidate, true);
    context.ScrollObjectIntoView(candidate, 1, nullptr);
    context.InvalidateAll();
    return;
  }
}

// The group opens in its own editing window.
void RunEditGroup(KVEditingContext& context, uint32_t) { kvcmd::EditGroup(context, nullptr); }

}  // namespace

std::vector<KVViewCommandRow> ArrangeCommandRows() {
  return {
      {kCommandFlipHorizontal, kCommandFlipVertical, RunFlip, EnableWithDrawable},
      {kCommandRotateRight, kCommandRotateLeft, RunRotateQuarter, EnableWithDrawable},
      {kCommandRotateStepFirst, kCommandRotateStepLast, RunRotateStep, EnableWithRotateTool},
      {kCommandBringToFront, kCommandBringForward, RunStackingOrder, EnableWithDrawable},
      {kCommandGroup, kCommandGroup, RunGroup, EnableWithDrawable},
      {kCommandUngroup, kCommandUngroup, RunUngroup, EnableWithGroup},
      {kCommandEditGroup, kCommandEditGroup, RunEditGroup, EnableWithGroup},
      {kCommandSelectAll, kCommandSelectAll, RunSelectAll, EnableSelectAll},
      {kCommandSelectNext, kCommandSelectNext, RunSelectNeighbour, EnableWithDrawable},
      {kCommandSelectPrevious, kCommandSelectPrevious, RunSelectNeighbour, EnableWithDrawable},
      {kCommandCenterPage, kCommandCenterHorizontally, RunMoveToCentre, EnableWithDrawable},
  };
}
