// Stacking order, grouping and moving the selection to the middle of the page.
#include <QApplication>
#include <algorithm>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/commands/arrange/arrange_command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_commands.h"

namespace {

// Where a new group's frame starts before the first corner widens it.
constexpr double kEmptyGroupBox = 1e301;

// Does nothing for a document without a change tracker. The commands below call it before
// EndUserAction, while their action is still open.
void FlushForCommand(CKVDocument& document) {
  if (CKVChangeTracker* tracker = document.GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
}

}  // namespace

// Works in two passes, because a selection can span several containers and stacking order is kept
// per container. With A and C in a group and B on the page, selected as A, B, C, the group moves A
// and C in one call, then the page moves B.
void kvcmd::ChangeStackingOrder(KVEditingContext& context, uint32_t command) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr) return;
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  // Each container moves its own selected children, in the order the containers first appear.
  std::vector<CKVMasterGroup*> containers;
  for (KVSelectionEntry& entry : selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    CKVMasterGroup* container = paint != nullptr ? paint->GetContainer() : nullptr;
    // The search keeps a container from being listed twice, which would move its children two
    // times.
    if (container != nullptr && std::find(containers.begin(), containers.end(), container) == containers.end()) {
      containers.push_back(container);
    }
  }
  for (CKVMasterGroup* container : containers) {
    std::vector<CKVPaint*> children;
    for (KVSelectionEntry& entry : selection) {
      CKVPaint* paint = AsDrawable(entry.object);
      // Children are gathered in the order of selection, not in their stacking order.
      if (paint != nullptr && paint->GetContainer() == container) children.push_back(paint);
    }
    switch (command) {
      case kCommandSendToBack: container->SendToBack(history, std::move(children)); break;
      case kCommandBringToFront: container->BringToFront(history, std::move(children)); break;
      case kCommandSendBackward: container->SendBackward(history, std::move(children)); break;
      // Any id other than the three above ends up here, so the caller must pass stacking commands
      // only.
      default: container->BringForward(history, std::move(children)); break;
    }
  }
  document->EndUserAction(true);
  for (KVSelectionEntry& entry : selection) context.DrawObject(entry.object);
  context.UpdateDirtyArea();
}

// Measures the selected drawables in the terms of their container, makes a group of that size and
// selects it in place of its members.
void kvcmd::OnGroup(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr || selection.empty()) return;
  CKVMasterGroup* container = nullptr;
  std::vector<CKVPaint*> members;
  KV_DPOINT low{kEmptyGroupBox, kEmptyGroupBox};
  KV_DPOINT high{-kEmptyGroupBox, -kEmptyGroupBox};
  for (KVSelectionEntry& entry : selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    if (paint == nullptr) continue;
    // The first drawable's container takes the new group, and the later members are measured in
    // its terms too. Without a container the command ends before an action is opened.
    if (container == nullptr) container = paint->GetContainer();
    if (container == nullptr) return;
    members.push_back(paint);
    const double width = paint->GetWidthCell().GetDouble();
    const double height = paint->GetHeightCell().GetDouble();
    // All four corners are needed because an object may be turned. For a 2 by 2 square turned by
    // 45 degrees, the corners (0, 0) and (2, 2) alone would give a box of no width.
    for (KV_DPOINT corner : {KV_DPOINT{0.0, 0.0}, KV_DPOINT{0.0, height}, KV_DPOINT{width, height},
                             KV_DPOINT{width, 0.0}}) {
      paint->LocalToWorld(corner);
      container->WorldToLocal(corner);
      low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
      high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
  }
  if (members.empty()) return;
  document->BeginUserAction(true);
  // An id of 0 means that no group can be made; the steps below then just close the action.
  const int32_t id = document->NewObjectId();
  // The position is the middle of the box: low (2, 3) and high (6, 5) give centre (4, 4), width 4
  // and height 2.
  std::unique_ptr<CKVGroup> group =
      id != 0 ? CKVGroup::CreateGroup(container, id, {(low.x + high.x) / 2.0, (low.y + high.y) / 2.0},
                                      high.x - low.x, high.y - low.y)
              : nullptr;
  // The group is handed over by move, so made is a plain pointer that owns nothing and is null on
  // failure.
  CKVGroup* made = group ? document->GroupPaints(std::move(group), members, *container, -1, true, true) : nullptr;
  if (made != nullptr) {
    for (CKVPaint* member : members) context.DrawObject(member);
    // From here on selection, a reference to the context's own list, no longer holds the members;
    // they are still reachable through members.
    context.ClearSelection();
    context.AddSelectionEntry(made);
    context.GlueToGuides(made);
  }
  FlushForCommand(*document);
  document->EndUserAction(true);
  context.InvalidateAll();
}

// Opens no user action itself; OnUngroup wraps it in one.
void kvcmd::UngroupSelectedGroups(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // Collected beforehand because Deselect changes the selection list, which would upset a loop
  // running over it.
  std::vector<CKVGroup*> groups;
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (entry.object == nullptr || !entry.object->IsKindOf(kKindGroup)) continue;
    if (CKVGroup* group = entry.object->AsGroup()) groups.push_back(group);
  }
  for (CKVGroup* group : groups) {
    CKVMasterGroup* container = group->GetContainer();
    // Leaves the selection before it is taken apart, so that no entry points to a dissolved group.
    context.Deselect(group);
    if (container != nullptr) document->UngroupPaints(*group, *container, true);
  }
}

void kvcmd::OnUngroup(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || context.GetSelectionList().empty()) return;
  document->BeginUserAction(true);
  UngroupSelectedGroups(context);
  FlushForCommand(*document);
  document->EndUserAction(true);
  context.InvalidateAll();
}

void kvcmd::MoveSelectionToPageCenter(KVEditingContext& context, uint32_t command) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || context.GetShownPage() == nullptr) return;
  KV_DPOINT selectionCentre{0.0, 0.0};
  // Leaves before the wait cursor and the action are set up, so neither has to be undone.
  if (!context.GetSelectionCentre(selectionCentre)) return;
  if (QApplication::instance() != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
  const KV_DPOINT pageCentre{context.GetPageWidth() / 2.0, context.GetPageHeight() / 2.0};
  // With a page centre of (5, 4) and a selection centre of (2, 3) the offset is (3, 1). Centring
  // vertically makes it (0, 1), horizontally (3, 0).
  KV_DPOINT offset{pageCentre.x - selectionCentre.x, pageCentre.y - selectionCentre.y};
  if (command == kCommandCenterVertically) offset.x = 0.0;
  if (command == kCommandCenterHorizontally) offset.y = 0.0;
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (AsDrawable(entry.object) == nullptr) continue;
    // Drawn before and after the move, to cover the old place as well as the new one.
    context.DrawObject(entry.object);
    entry.object->MoveBy(offset, history);
    context.DrawObject(entry.object);
  }
  FlushForCommand(*document);
  // Follows the selection to its new centre, which differs from the page's centre when one axis
  // was held.
  context.CenterOnModelPoint({selectionCentre.x + offset.x, selectionCentre.y + offset.y});
  document->EndUserAction(true);
  context.InvalidateAll();
  // Qt stacks override cursors, so this must match the one set above.
  if (QApplication::instance() != nullptr) QApplication::restoreOverrideCursor();
}
