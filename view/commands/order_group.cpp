// Stacking order, grouping and moving the selection to the middle of the page.
#include <QApplication>
#include <algorithm>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command_history.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/commands/arrange_command_ids.h"
#include "view/commands/selection_rules.h"
#include "view/kalven_view.h"

namespace {

// Where a new group's frame starts before the first corner widens it.
constexpr double kEmptyGroupBox = 1e301;

// The callers run this before EndUserAction, so what the tracker holds is flushed while their user
// action is still open.
void FlushForCommand(CKVDocument& document) {
  if (CKVChangeTracker* tracker = document.GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
}

}  // namespace

void CKalvenView::ChangeStackingOrder(uint32_t command) {
  if (m_document == nullptr) return;
  m_document->BeginUserAction(true);
  CKVCommandHistory* history = RecordingHistory();
  // Each container moves its own selected children, in the order the containers first appear.
  std::vector<CKVMasterGroup*> containers;
  for (KVSelectionEntry& entry : m_selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    CKVMasterGroup* container = paint != nullptr ? paint->GetContainer() : nullptr;
    // Each container may be listed once only: a second entry would run the command on its children
    // twice, and Send Backward would be applied two times.
    if (container != nullptr && std::find(containers.begin(), containers.end(), container) == containers.end()) {
      containers.push_back(container);
    }
  }
  for (CKVMasterGroup* container : containers) {
    // With A and C selected on the page and B inside a group, the page gets {A, C} and the group
    // gets {B}, each in selection order.
    std::vector<CKVPaint*> children;
    for (KVSelectionEntry& entry : m_selection) {
      CKVPaint* paint = AsDrawable(entry.object);
      if (paint != nullptr && paint->GetContainer() == container) children.push_back(paint);
    }
    switch (command) {
      case kCommandSendToBack: container->SendToBack(history, std::move(children)); break;
      case kCommandBringToFront: container->BringToFront(history, std::move(children)); break;
      case kCommandSendBackward: container->SendBackward(history, std::move(children)); break;
      // Any command id without a case above ends up here, so a new stacking command needs its own
      // case.
      default: container->BringForward(history, std::move(children)); break;
    }
  }
  m_document->EndUserAction(true);
  for (KVSelectionEntry& entry : m_selection) DrawObject(entry.object);
  UpdateDirtyArea();
}

// The container of the first selected drawable becomes the new group's parent, and the frame is
// measured in that container's coordinates.
void CKalvenView::OnGroup() {
  if (m_document == nullptr || m_selection.empty()) return;
  CKVMasterGroup* container = nullptr;
  std::vector<CKVPaint*> members;
  KV_DPOINT low{kEmptyGroupBox, kEmptyGroupBox};
  // Low starts huge and high hugely negative, so the first corner replaces both.
  KV_DPOINT high{-kEmptyGroupBox, -kEmptyGroupBox};
  for (KVSelectionEntry& entry : m_selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    if (paint == nullptr) continue;
    if (container == nullptr) container = paint->GetContainer();
    // No user action is open yet, so returning here leaves nothing to close.
    if (container == nullptr) return;
    members.push_back(paint);
    const double width = paint->GetWidthCell().GetDouble();
    const double height = paint->GetHeightCell().GetDouble();
    // All four corners are needed because a paint may be rotated: a 4 by 2 box turned 45 degrees
    // is about 4.24 wide, but the corners (0, 0) and (4, 2) alone would give 1.41.
    for (KV_DPOINT corner : {KV_DPOINT{0.0, 0.0}, KV_DPOINT{0.0, height}, KV_DPOINT{width, height},
                             KV_DPOINT{width, 0.0}}) {
      paint->LocalToWorld(corner);
      container->WorldToLocal(corner);
      low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
      high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
  }
  if (members.empty()) return;
  m_document->BeginUserAction(true);
  const int32_t id = m_document->NewObjectId();
  // An id of 0 means none was available, and no group is made. Corners low (1, 2) and high (5, 4)
  // give a group centred at (3, 3), 4 wide and 2 high.
  std::unique_ptr<CKVGroup> group =
      id != 0 ? CKVGroup::CreateGroup(container, id, {(low.x + high.x) / 2.0, (low.y + high.y) / 2.0},
                                      high.x - low.x, high.y - low.y)
              : nullptr;
  // The document takes ownership of the group; made is a plain pointer, and when it is null the
  // selection stays as it was.
  CKVGroup* made = group ? m_document->GroupPaints(std::move(group), members, *container, -1, true, true) : nullptr;
  if (made != nullptr) {
    for (CKVPaint* member : members) DrawObject(member);
    ClearSelection();
    AddSelectionEntry(made);
    GlueToGuides(made);
  }
  FlushForCommand(*m_document);
  m_document->EndUserAction(true);
  InvalidateAll();
}

// Opens no user action itself; OnUngroup wraps it in one, so several groups come apart with one
// Undo.
void CKalvenView::UngroupSelectedGroups() {
  if (m_document == nullptr) return;
  // Collected first because Deselect below changes m_selection, which must not happen while
  // looping over it.
  std::vector<CKVGroup*> groups;
  for (KVSelectionEntry& entry : m_selection) {
    if (entry.object == nullptr || !entry.object->IsKindOf(kKindGroup)) continue;
    if (CKVGroup* group = entry.object->AsGroup()) groups.push_back(group);
  }
  for (CKVGroup* group : groups) {
    CKVMasterGroup* container = group->GetContainer();
    // Comes before the ungrouping so the selection no longer points at a group that is being taken
    // apart.
    Deselect(group);
    if (container != nullptr) m_document->UngroupPaints(*group, *container, true);
  }
}

void CKalvenView::OnUngroup() {
  if (m_document == nullptr || m_selection.empty()) return;
  m_document->BeginUserAction(true);
  UngroupSelectedGroups();
  FlushForCommand(*m_document);
  m_document->EndUserAction(true);
  InvalidateAll();
}

void CKalvenView::MoveSelectionToPageCenter(uint32_t command) {
  if (m_document == nullptr || m_page == nullptr) return;
  KV_DPOINT selectionCentre{0.0, 0.0};
  // Leaves before the wait cursor is set. Qt stacks override cursors, so any return added further
  // down must restore it first.
  if (!GetSelectionCentre(selectionCentre)) return;
  if (QApplication::instance() != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
  const KV_DPOINT pageCentre{GetPageWidth() / 2.0, GetPageHeight() / 2.0};
  KV_DPOINT offset{pageCentre.x - selectionCentre.x, pageCentre.y - selectionCentre.y};
  // Centring vertically moves along y only. On a 10 by 8 page with the selection centred at (2, 3)
  // the offset is (3, 1), which becomes (0, 1) here.
  if (command == kCommandCenterVertically) offset.x = 0.0;
  if (command == kCommandCenterHorizontally) offset.y = 0.0;
  m_document->BeginUserAction(true);
  CKVCommandHistory* history = RecordingHistory();
  for (KVSelectionEntry& entry : m_selection) {
    if (AsDrawable(entry.object) == nullptr) continue;
    // Drawn before and after the move, so both the old and the new place are refreshed.
    DrawObject(entry.object);
    entry.object->MoveBy(offset, history);
    DrawObject(entry.object);
  }
  FlushForCommand(*m_document);
  CenterOnModelPoint({selectionCentre.x + offset.x, selectionCentre.y + offset.y});
  m_document->EndUserAction(true);
  InvalidateAll();
  if (QApplication::instance() != nullptr) QApplication::restoreOverrideCursor();
}
