// The paint's own drag modes: 22 drags connection points, 23 drags control handles and glues them
// where they are dropped, 27 keeps the layer for undo while the view drags a paint to another
// layer. Every handle index is checked against its list. Modes 1, 5, 7 and 9 drag the text block.
#include "model/cells/objects/commands/command_history.h"
#include "model/placed/guide.h"
#include "model/cells/objects/document_services.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_commands.h"
#include "model/text/text_block.h"

namespace {

// Goes with a record that holds the address of the layer cell and its value from before the drag.
constexpr int32_t kCmdLayerDrag = 209;

}  // namespace

// Glue outweighs both other conditions: a glued axis passes even with a locked value or behaviour
// 1. This decides only what BeginDrag prepares; Drag and DragCellTo make their own tests before
// they move a value.
bool CKVPaint::IsControlAxisDraggable(const CKVDoubleProp& cell, const CKVByteProp& behaviour,
                                      bool glued) {
  return (!cell.IsValueLocked() && behaviour.GetByte() != 1) || glued;
}

void CKVPaint::PrepareDraggedCell(CKVCommandHistory* history, CKVDoubleProp& cell,
                                  KVPropertyId id) {
  // A generated formula stays through the drag but takes new constants with the point: its
  // snapshot goes into the step as well, so that undo gives back the very constants it had,
  // not ones worked out again from the restored point.
  if (history != nullptr) {
    if (auto command = MakeFormulaCommand(&cell, id)) history->AddCommand(std::move(command));
  }
  // Rewritten without a history, because the snapshot above already covers the change. A link
  // formula is left as it stands.
  if (!cell.HasLinkFormula()) MakeRelativeFormula(&cell, id, true, nullptr);
  NoteCellChanging(&cell);
}

// Answers 1 once the mode is set, even if each handle was skipped, and 0 for a missing handle list
// or another mode, which leaves the current drag mode as it was.
int32_t CKVPaint::BeginDrag(CKVCommandHistory* history, int32_t mode,
                            const std::vector<KVHandleRef>* handles) {
  switch (mode) {
    case kDragConnectionPoints:
      if (handles == nullptr) return 0;
      for (const KVHandleRef& handle : *handles) {
        CKVConnectionRow* row = GetConnectionPoint(handle.index);
        if (row == nullptr || (row->x.IsValueLocked() && row->y.IsValueLocked())) continue;
        if (!row->x.IsValueLocked()) PrepareDraggedCell(history, row->x, kPropConnectX);
        if (!row->y.IsValueLocked()) PrepareDraggedCell(history, row->y, kPropConnectY);
      }
      break;
    case kDragControlHandles:
      if (handles == nullptr) return 0;
      for (const KVHandleRef& handle : *handles) {
        CKVControlRow* row = GetControl(handle.index);
        if (row == nullptr) continue;
        if (IsControlAxisDraggable(row->x, row->xBehaviour, IsControlXGlued(handle.index))) {
          PrepareDraggedCell(history, row->x, kPropControlsX);
        }
        if (IsControlAxisDraggable(row->y, row->yBehaviour, IsControlYGlued(handle.index))) {
          PrepareDraggedCell(history, row->y, kPropControlsY);
        }
        // Holds the position itself, not an offset, so one command serves the whole drag however
        // many Drag calls follow. Connection points instead record an offset at each call.
        if (history != nullptr) {
          history->AddCommand(MakeRecordCommand(
              kCmdControlMoved, this,
              KVControlMovedRecord{handle.index, row->x.GetDouble(), row->y.GetDouble()}));
        }
      }
      break;
    case kDragLayer:
      if (history != nullptr) {
        history->AddCommand(MakeRecordCommand(
            kCmdLayerDrag, this, KVCellValueRecord<int32_t>{&m_layer, m_layer.GetInt()}));
      }
      break;
    default:
      // The placement and text drags belong to the placed object and the text block.
      return 0;
  }
  SetDragMode(mode);
  return 1;
}

// The value must be written before the formula is made, as the formula's factor is worked out from
// it. A connection point dragged from 1 to 3 at Width 4 gets the factor 0.75; in the reverse order
// it would keep 0.25.
void CKVPaint::DragCellTo(CKVDoubleProp& cell, KVPropertyId id, double value) {
  if (cell.IsValueLocked()) return;
  cell.SetDouble(value);
  cell.MarkEvaluated();
  NoteCellChanging(&cell);
  MakeRelativeFormula(&cell, id, true, nullptr);
}

// Each call starts from the cells' present values, so worldDelta is the step since the last call,
// not the distance from the start of the drag.
int32_t CKVPaint::Drag(const std::vector<KVHandleRef>* handles, KV_DPOINT worldDelta) {
  const int32_t mode = GetDragMode();
  if ((mode != kDragConnectionPoints && mode != kDragControlHandles) || handles == nullptr) {
    return 0;
  }
  CKVDocumentServices* document = GetDocument();
  // No history is passed in here, so the document's own is used, and only while it is recording.
  CKVCommandHistory* open =
      document != nullptr && document->GetHistory().IsRecording() ? &document->GetHistory() : nullptr;
  for (const KVHandleRef& handle : *handles) {
    if (mode == kDragConnectionPoints) {
      CKVConnectionRow* row = GetConnectionPoint(handle.index);
      if (row == nullptr) continue;
      const KV_DPOINT moved = MovedByWorldDelta({row->x.GetDouble(), row->y.GetDouble()}, worldDelta);
      // Both coordinates are worked out before either is written, since in a turned paint a move
      // along one world axis can change both.
      DragCellTo(row->x, kPropConnectX, moved.x);
      DragCellTo(row->y, kPropConnectY, moved.y);
      // Steps of (2, 0) and (1, 0) record (-2, 0) and (-1, 0), which together lead back to the
      // start.
      if (open != nullptr) {
        open->AddCommand(MakeRecordCommand(
            kCmdConnectionMoved, this,
            KVConnectionMovedRecord{handle.index, {-worldDelta.x, -worldDelta.y}}));
      }
    } else {
      CKVControlRow* row = GetControl(handle.index);
      if (row == nullptr) continue;
      const KV_DPOINT moved = MovedByWorldDelta({row->x.GetDouble(), row->y.GetDouble()}, worldDelta);
      // An axis with behaviour 1 stays where it is while the other follows the pointer. No command
      // is added here, because BeginDrag has recorded the starting position.
      if (row->xBehaviour.GetByte() != 1) DragCellTo(row->x, kPropControlsX, moved.x);
      if (row->yBehaviour.GetByte() != 1) DragCellTo(row->y, kPropControlsY, moved.y);
    }
  }
  return 1;
}

int32_t CKVPaint::EndDrag(CKVCommandHistory* history, const std::vector<KVHandleRef>* handles,
                          const KVDropTarget* target) {
  const int32_t mode = GetDragMode();
  // Other modes are refused with the mode left set, so that the overload for placement and text
  // drags can still end them.
  if (mode != kDragConnectionPoints && mode != kDragControlHandles && mode != kDragLayer) return 0;
  if (mode == kDragControlHandles && handles != nullptr && target != nullptr) {
    GlueDroppedControls(history, *handles, *target);
  }
  SetDragMode(-1);
  return 1;
}

int32_t CKVPaint::BeginDrag(CKVCommandHistory* history, int32_t mode, const KVResizeRequest* request,
                            const KV_DPOINT* centre) {
  if (!IsTextBlockDragMode(mode)) return CKVPlaceObject::BeginDrag(history, mode, request, centre);
  // The paint keeps the mode as well, because its Drag and EndDrag choose between the text block
  // and the placed object by it.
  SetDragMode(mode);
  return GetTextBlock()->BeginDrag(history, mode, request, centre);
}

int32_t CKVPaint::Drag(KV_DPOINT delta, const KV_DPOINT* centre, double angleIncrement,
                       const KVResizeRequest* request) {
  if (!IsTextBlockDragMode(GetDragMode())) return CKVPlaceObject::Drag(delta, centre, angleIncrement, request);
  CKVText* text = FindTextBlock();
  return text != nullptr ? text->Drag(delta, centre, angleIncrement, request) : 0;
}

int32_t CKVPaint::EndDrag(const KVGlueRequest* glue, const KVResizeRequest* request) {
  if (!IsTextBlockDragMode(GetDragMode())) return CKVPlaceObject::EndDrag(glue, request);
  CKVText* text = FindTextBlock();
  const int32_t result = text != nullptr ? text->EndDrag(glue, request) : 0;
  // Cleared even when there is no text block any more; otherwise later calls would still be sent
  // to the text.
  SetDragMode(-1);
  return result;
}

// A connection point goes before a guide when the target has both. A shape hit anywhere else
// counts as no target, unless there is a guide.
void CKVPaint::GlueDroppedControls(CKVCommandHistory* history,
                                   const std::vector<KVHandleRef>& handles,
                                   const KVDropTarget& target) {
  const bool ontoConnectionPoint = target.shape != nullptr && target.shape->AsShape() != nullptr &&
                                   target.glue.kind == KVHandleRef::kConnectionPoint;
  // Past this test the guide is not null whenever the connection point branch is not taken.
  if (!ontoConnectionPoint && target.guide == nullptr) return;
  for (const KVHandleRef& handle : handles) {
    if (handle.kind != KVHandleRef::kControlHandle) continue;
    if (ontoConnectionPoint) {
      GlueControlToConnection(handle.index, target.shape->GetId(), target.glue.index, history);
    } else {
      // The flag is true for any guide angle other than exactly 0.
      GlueControlToGuide(handle.index, target.guide->GetId(),
                         target.guide->GetAngleCell().GetDouble() != 0.0, history);
    }
  }
}

// The offset is added in world coordinates, between the two conversions, because local axes can be
// turned against the world's: in a paint turned by 90 degrees a world move along x becomes a local
// move along y. The point is passed by value, so the caller's stays unchanged.
KV_DPOINT CKVPaint::MovedByWorldDelta(KV_DPOINT local, KV_DPOINT worldDelta) {
  LocalToWorld(local);
  local.x += worldDelta.x;
  local.y += worldDelta.y;
  WorldToLocal(local);
  return local;
}
