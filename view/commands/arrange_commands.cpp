// Rows of the rotate, flip, stacking-order, group, select-next and centre commands.
#include <numbers>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "toolkit/command_window.h"
#include "view/commands/arrange_command_ids.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"

namespace {

// The small turns, in the order of their ids, in radians.
constexpr double kRotateStepAngles[] = {0.01745329252, 0.001745329252, -0.01745329252, -0.001745329252};

void EnableWithDrawable(CKalvenView& view, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(view) > 0); }

void EnableWithRotateTool(CKalvenView& view, CKVSCmdUI& ui) {
  ui.Enable(CountSelectedDrawables(view) > 0 && view.GetToolId() == kToolRotate);
}

void EnableWithGroup(CKalvenView& view, CKVSCmdUI& ui) { ui.Enable(AnySelectedOfKind(view, kKindGroup)); }

void RunFlip(CKalvenView& view, uint32_t id) {
  if (id == kCommandFlipHorizontal) {
    view.FlipSelectionHorizontal();
  } else {
    view.FlipSelectionVertical();
  }
}

// Each turn is one step of the history, so that Undo takes back exactly one press.
void RotateAsOneAction(CKalvenView& view, double angle) {
  CKVDocument* document = view.GetDocument();
  if (document == nullptr) return;
  document->BeginUserAction(true);
  view.RotateSelection(angle, false, false);
  document->EndUserAction(false);
}

void RunRotateQuarter(CKalvenView& view, uint32_t id) {
  RotateAsOneAction(view, id == kCommandRotateRight ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0);
}

// The small turns join the user action the arrow keys keep open for a series of steps, so that
// one Undo takes back the whole series.
void RunRotateStep(CKalvenView& view, uint32_t id) {
  view.RotateSelection(kRotateStepAngles[id - kCommandRotateStepFirst], false, false);
}

void RunStackingOrder(CKalvenView& view, uint32_t id) { view.ChangeStackingOrder(id); }
void RunGroup(CKalvenView& view, uint32_t) { view.OnGroup(); }
void RunUngroup(CKalvenView& view, uint32_t) { view.OnUngroup(); }
void RunMoveToCentre(CKalvenView& view, uint32_t id) { view.MoveSelectionToPageCenter(id); }

// While a text is edited Select All takes its whole text; else every child of the shown page.
void RunSelectAll(CKalvenView& view, uint32_t) {
  CKVInPlaceEditor& editor = view.GetTextEditor();
  if (editor.IsEditing()) {
    editor.SelectAll();
    return;
  }
  view.SelectAllObjects();
  view.UpdateDirtyArea();
}

void EnableSelectAll(CKalvenView& view, CKVSCmdUI& ui) {
  const CKVInPlaceEditor& editor = view.GetTextEditor();
  if (editor.IsEditing()) {
    ui.Enable(editor.TextLength() > 0);
    return;
  }
  const CKVPage* page = view.GetShownPage();
  ui.Enable(page != nullptr && page->GetPaintCount() > 0);
}

// The next (previous) child of the shown page after the last selected drawable, wrapping at the
// ends and passing over objects on hidden or locked layers.
void RunSelectNeighbour(CKalvenView& view, uint32_t id) {
  CKVPage* page = view.GetShownPage();
  if (page == nullptr || page->GetPaintCount() == 0) return;
  const bool forwards = id == kCommandSelectNext;
  const int32_t count = page->GetPaintCount();
  int32_t start = -1;
  std::vector<KVSelectionEntry>& selection = view.GetSelectionList();
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    if (CKVPaint* paint = AsDrawable(it->object)) {
      start = page->IndexOfMember(paint);
      break;
    }
  }
  int32_t index = start;
  for (int32_t step = 0; step < count; ++step) {
    index = forwards ? (index + 1) % count : (index <= 0 ? count - 1 : index - 1);
    if (index == start) return;
    CKVPaint* candidate = page->GetPaintAt(index);
    if (candidate == nullptr || !candidate->IsOnVisibleLayer() || candidate->IsOnLockedLayer()) continue;
    view.ToggleSelection(candidate, true);
    view.ScrollObjectIntoView(candidate, 1, nullptr);
    view.InvalidateAll();
    return;
  }
}

// The group opens in its own editing window.
void RunEditGroup(CKalvenView& view, uint32_t) { view.EditGroup(nullptr); }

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
