// The stamp is made at the press, inside the gesture's user action, and noted as drawn into its
// container: one Undo takes the whole placement away. Its script runs after the action closed
// (the view's release does that for the selection the placement leaves).
#include "view/tools/stamp_tool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/cells/formulas/formula_interface.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/end_points.h"
#include "panels/library/library_bar.h"
#include "view/cursor_ids.h"
#include "view/tools/drag/view_constrained_drag.h"
#include "view/tools/glue/glue_targets.h"
#include "view/tools/glue/stamp_quadrants.h"
#include "view/tools/tool_host.h"
#include "view/tools/view_drawing.h"

namespace {

// A pointer this close to the press (squared device pixels) has not begun a drag yet.
constexpr int kStampClickRadiusSquared = 9;

int32_t StampDimensionOf(const CKVPlaceObject* object) {
  if (object == nullptr) return 0;
  return object->IsOneDimensional() ? 1 : 2;
}

bool IsStampGlueKind(int32_t kind) {
  return kind == kGlueConnectionPoint || kind == kGlueSide || kind == kGlueWholeShape;
}

bool SameStampPoint(KV_DPOINT a, KV_DPOINT b) { return a.x == b.x && a.y == b.y; }

// The corners of the paint's box (its width and height) in the container's coordinates widen
// the box.
void GrowStampBox(CKVPaint& paint, CKVMasterGroup& container, KV_DRECT& box) {
  const double width = paint.GetWidthCell().GetDouble();
  const double height = paint.GetHeightCell().GetDouble();
  for (int32_t handle : {0, 2, 4, 6}) {
    KV_DPOINT corner = CKVPlaceObject::HandlePointOf(handle, width, height);
    paint.LocalToWorld(corner);
    container.WorldToLocal(corner);
    box.left = std::min(box.left, corner.x);
    box.top = std::min(box.top, corner.y);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::max(box.bottom, corner.y);
  }
}

}  // namespace

// ---- the stamp source ----

CKVPaint* CKVStampTool::LibraryMasterObject() {
  CKVMasterObject* master = GetSelectedLibraryItem();
  return master != nullptr ? master->GetContent() : nullptr;
}

int32_t CKVStampTool::GetLibraryStampDimension() const { return StampDimensionOf(LibraryMasterObject()); }

int32_t CKVStampTool::GetStampDimension(bool fromStampObject) const {
  if (const int32_t library = GetLibraryStampDimension(); library != 0) return library;
  return StampDimensionOf(fromStampObject ? m_stamp : m_host.GetFirstSelected());
}

int32_t CKVStampTool::PrepareStampObject() {
  CKVDocument* document = m_host.GetDocument();
  CKVMasterGroup* shown = m_host.GetShownContainer();
  m_stamp = nullptr;
  if (document != nullptr && shown != nullptr) {
    if (CKVPaint* master = LibraryMasterObject()) {
      m_stamp = shown->ClonePaint(*master, m_host.GetPressPoint().snapped);
      SettleDrawingStep(document);
    } else {
      m_stamp = CopySelection();
    }
  }
  if (m_stamp != nullptr) {
    if (CKVMasterGroup* container = m_stamp->GetContainer()) {
      RecordDrawnPaint(m_host.RecordingHistory(), *m_stamp, *container);
    }
  }
  if (KVFormulaEngine* engine = FormulaEngine()) engine->ResetCompileState();
  // The user fills in the values of the object about to be stamped.
  if (m_stamp != nullptr) m_host.AskVerifiedProperties(m_stamp);
  return 0;
}

CKVPaint* CKVStampTool::CopySelection() {
  CKVDocument* document = m_host.GetDocument();
  std::vector<CKVPaint*> selected;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    if (CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr) selected.push_back(paint);
  }
  CKVMasterGroup* holder = selected.empty() ? nullptr : selected.front()->GetContainer();
  if (document == nullptr || holder == nullptr) return nullptr;
  if (selected.size() == 1) {
    CKVCommonObj* copy = document->InsertCopyOfPaint(*selected.front(), *holder, false);
    return copy != nullptr ? copy->AsPaint() : nullptr;
  }
  std::vector<CKVPaint*> copies;
  KV_DRECT box{1e301, 1e301, -1e301, -1e301};
  for (CKVPaint* paint : selected) {
    CKVCommonObj* made = document->InsertCopyOfPaint(*paint, *holder, false);
    CKVPaint* copy = made != nullptr ? made->AsPaint() : nullptr;
    if (copy == nullptr) continue;
    copies.push_back(copy);
    GrowStampBox(*copy, *holder, box);
  }
  if (copies.empty()) return nullptr;
  const int32_t id = holder->NewObjectId();
  std::unique_ptr<CKVGroup> group =
      id != 0 ? CKVGroup::CreateGroup(holder, id, {(box.left + box.right) * 0.5, (box.top + box.bottom) * 0.5},
                                      box.right - box.left, box.bottom - box.top)
              : nullptr;
  CKVGroup* grouped = group != nullptr ? document->GroupPaints(std::move(group), copies, *holder, -1, false, false)
                                       : nullptr;
  if (grouped == nullptr) {
    // No group to hold them: the loose copies go again, as nothing records them.
    for (CKVPaint* copy : copies) document->RemovePaint(*copy, *holder, false);
    return nullptr;
  }
  SettleDrawingStep(document);
  return grouped;
}

// ---- press ----

bool CKVStampTool::Press() {
  if (m_host.GetToolId() != kToolStamp || GetStampDimension(false) == 0) return false;
  m_host.SetTrackingMode(kTrackStamp);
  PrepareStampObject();
  // A dialog asking for the stamp's values took the window's activation, which released the
  // gesture: nothing is left to track.
  if (!m_host.IsTracking()) return true;
  // Nothing could be copied: the press selects as it would without a source.
  if (m_stamp == nullptr) m_host.SetTrackingMode(kTrackAreaSelect);
  return true;
}

bool CKVStampTool::PressOnGlueTarget() {
  if (m_host.GetToolId() != kToolStamp || !IsStampGlueKind(m_host.GetPressPoint().hit.kind)) return false;
  if (!Press()) m_host.SetTrackingMode(kTrackAreaSelect);
  return true;
}

// ---- moves ----

bool CKVStampTool::Move() {
  const int32_t mode = m_host.GetTrackingMode();
  if (mode == kTrackStamp) {
    const POINT press = m_host.GetPressDevice();
    const POINT now = m_host.GetCurrentPoint().device;
    const int dx = now.x - press.x;
    const int dy = now.y - press.y;
    // A hand that shook during a click places the stamp at its own size, as a click does.
    if (dx * dx + dy * dy < kStampClickRadiusSquared) return true;
    if (SameStampPoint(m_host.GetPressPoint().snapped, m_host.GetCurrentPoint().snapped)) return true;
    StartStamp();
    return true;
  }
  if (mode != kTrackStamping) return false;
  const KVMousePoint& now = m_host.GetCurrentPoint();
  const KVMousePoint& before = m_host.GetPreviousPoint();
  if (SameStampPoint(now.snapped, before.snapped) && SameStampPoint(now.raw, before.raw)) return true;
  StampStep();
  return true;
}

bool CKVStampTool::StartStamp() {
  CKVPaint* stamp = m_stamp;
  if (stamp == nullptr) return false;
  const bool line = stamp->IsOneDimensional();
  if (line) {
    StartLineStamp();
  } else {
    StartBoxStamp();
  }
  m_host.AutoConnect(m_host.GetFirstSelected(), stamp, true);
  stamp->BeginDrag(m_host.RecordingHistory(), line ? 3 : 8, line ? nullptr : &m_resize, nullptr);
  m_host.SetTrackingMode(kTrackStamping);
  StampStep();
  return true;
}

void CKVStampTool::StartLineStamp() {
  CKVPaint* stamp = m_stamp;
  CKVCommandHistory* history = m_host.RecordingHistory();
  const KVMousePoint& press = m_host.GetPressPoint();
  const KV_DPOINT begin = press.snapped;
  const KV_DPOINT end = m_host.GetCurrentPoint().snapped;
  m_host.DrawObject(stamp);
  stamp->SetBeginPoint(begin.x, begin.y, history);
  stamp->SetEndPoint(end.x, end.y, history);
  // Pressed on a glue target: the begin holds to it.
  if (press.hitKind == kHitHandle && IsStampGlueKind(press.hit.kind)) {
    KVGlueRequest request;
    if (m_host.GlueTargets().TargetAt(press.raw, stamp, request) != nullptr) {
      stamp->GlueBegin(request.target, request, true);
    }
  }
  SettleDrawingStep(m_host.GetDocument());
  // The end is dragged as a pressed line end is: its glue rules and preview go by the press record.
  KVMousePoint& pressRecord = m_host.EditPressPoint();
  pressRecord.object = stamp;
  pressRecord.hit = KVPartMark{kPartEnd, -1, -1, -1, 1};
}

void CKVStampTool::StartBoxStamp() {
  CKVPaint* stamp = m_stamp;
  CKVCommandHistory* history = m_host.RecordingHistory();
  const KV_DPOINT press = m_host.GetPressPoint().snapped;
  const KV_DPOINT now = m_host.GetCurrentPoint().snapped;
  m_host.DrawObject(stamp);
  if (stamp->GetAngleCell().GetDouble() != 0.0) stamp->SetAngle(history, 0.0);
  m_quadrant = StampQuadrantOfDelta({now.x - press.x, now.y - press.y});
  const double width = stamp->GetWidthCell().GetDouble();
  const double height = stamp->GetHeightCell().GetDouble();
  // The corner opposite the quadrant's goes onto the press point; the drag sizes from there.
  const KV_DPOINT half = StampCornerOffset(m_quadrant, width / 2, height / 2);
  const KV_DPOINT centre = stamp->LocalToWorldPoint(stamp->GetLocalCentre());
  stamp->MoveBy({press.x + half.x - centre.x, press.y + half.y - centre.y}, history);
  SettleDrawingStep(m_host.GetDocument());
  m_resize = KVResizeRequest{};
  m_resize.hit = KVPlaceHandleHit{kPartSize, m_quadrant};
  m_resize.modifiers = IsShiftHeld(m_host.GetPressModifiers()) ? 0 : 3;
  m_resize.startWidth = width;
  m_resize.startHeight = height;
}

void CKVStampTool::StampStep() {
  CKVPaint* stamp = m_stamp;
  if (stamp == nullptr) return;
  const KVMousePoint& press = m_host.GetPressPoint();
  const KVMousePoint& now = m_host.GetCurrentPoint();
  m_host.MarkMoved();
  m_host.ForgetDuplicateOffset();
  m_host.DrawObject(stamp);
  if (stamp->IsOneDimensional()) {
    KV_DPOINT delta{0.0, 0.0};
    if (IsShiftHeld(m_host.GetPressModifiers())) {
      delta = ConstrainedEndDelta(stamp, false, now.snapped);
    } else {
      const KV_DPOINT end = stamp->GetWorldEnd();
      delta = {now.raw.x - end.x, now.raw.y - end.y};
    }
    if (delta.x != 0.0 || delta.y != 0.0) stamp->Drag(delta, nullptr, 0.0, nullptr);
  } else {
    DragBoxCorner({now.snapped.x - press.snapped.x, now.snapped.y - press.snapped.y});
  }
  SettleDrawingStep(m_host.GetDocument());
  m_host.DrawObject(stamp);
  m_host.InvalidateClientArea();
  m_host.UpdateDirtyArea();
}

void CKVStampTool::DragBoxCorner(KV_DPOINT delta) {
  CKVPaint* stamp = m_stamp;
  // A step that collapsed the stamp against the press point hands on to the other quadrant at
  // once, so the stamp grows there within the same step.
  for (int pass = 0; pass < 2; ++pass) {
    const int32_t quadrant = ChooseStampQuadrant(stamp, delta);
    if (pass == 1 && quadrant == m_resize.hit.index) return;
    m_resize.hit.index = quadrant;
    // Free unless Shift is held: the corner then keeps the stamp's proportions.
    m_resize.modifiers = IsShiftHeld(m_host.GetPressModifiers()) ? 0 : 3;
    const KV_DPOINT corner = StampCornerOffset(quadrant, m_resize.startWidth, m_resize.startHeight);
    stamp->Drag({delta.x - corner.x, delta.y - corner.y}, nullptr, 0.0, &m_resize);
  }
}

int32_t CKVStampTool::ChooseStampQuadrant(CKVPlaceObject* stamp, KV_DPOINT delta) {
  if (stamp == nullptr) return -1;
  if (stamp->IsOneDimensional()) return 1;
  if (IsShiftHeld(m_host.GetPressModifiers())) {
    const KV_DPOINT press = m_host.GetPressPoint().raw;
    const KV_DPOINT now = m_host.GetCurrentPoint().raw;
    const int32_t quadrant = StampQuadrantOfReturn({press.x - now.x, press.y - now.y});
    if (quadrant == m_quadrant) return m_quadrant;
    FlipStampQuadrant(*stamp, m_quadrant, quadrant);
    m_quadrant = quadrant;
    return m_quadrant;
  }
  m_quadrant = StampQuadrantAfterCollapse(m_quadrant, stamp->GetWidthCell().GetDouble(),
                                          stamp->GetHeightCell().GetDouble(), delta);
  return m_quadrant;
}

// ---- release and cancel ----

bool CKVStampTool::Release(POINT device, bool /*moved*/) {
  const int32_t mode = m_host.GetTrackingMode();
  if (mode != kTrackStamp && mode != kTrackStamping) return false;
  CKVPaint* stamp = m_stamp;
  if (stamp == nullptr) return true;
  m_host.DrawObject(stamp);
  if (mode == kTrackStamp) {
    // A click: the stamp at its own size, its pin on the point.
    const KV_DPOINT model = m_host.DeviceToModel(device);
    m_host.UpdatePointer(model.x, model.y);
    const KV_DPOINT at = m_host.GetCurrentPoint().snapped;
    stamp->MovePinToWorld(at.x, at.y, m_host.RecordingHistory());
    SettleDrawingStep(m_host.GetDocument());
    m_host.AutoConnect(m_host.GetFirstSelected(), stamp, true);
  } else if (stamp->IsOneDimensional()) {
    // The end glues to what lies under the pointer, when its glue rules take it.
    KVGlueRequest glue;
    CKVGlueTargetFinder& targets = m_host.GlueTargets();
    const bool glued = targets.TargetAt(m_host.GetCurrentPoint().raw, stamp, glue) != nullptr &&
                       targets.MayGlueDraggedEnd(glue, false);
    stamp->EndDrag(glued ? &glue : nullptr, nullptr);
  } else {
    stamp->EndDrag(nullptr, &m_resize);
  }
  FinishPlacement();
  return true;
}

void CKVStampTool::FinishPlacement() {
  CKVPaint* stamp = m_stamp;
  CKVDocument* document = m_host.GetDocument();
  SettleDrawingStep(document);
  if (document != nullptr) document->OnObjectChanged(stamp);
  m_host.ClearSelection();
  m_host.AddSelectionEntry(stamp);
  m_host.DrawObject(stamp);
  m_host.UpdateDirtyArea();
  m_stamp = nullptr;
  m_placed = true;
}

void CKVStampTool::Cancel() {
  CKVPaint* stamp = m_stamp;
  if (stamp == nullptr) return;
  const int32_t mode = m_host.GetTrackingMode();
  if (mode == kTrackStamping && stamp->GetDragMode() >= 0) {
    stamp->EndDrag(nullptr, stamp->IsOneDimensional() ? nullptr : &m_resize);
  } else if (mode == kTrackStamp) {
    // Not placed yet: a copy of the selection would lie unseen on its original.
    CKVDocument* document = m_host.GetDocument();
    CKVMasterGroup* container = stamp->GetContainer();
    m_host.DrawObject(stamp);
    if (document != nullptr && container != nullptr) document->RemovePaint(*stamp, *container, true);
  }
  m_stamp = nullptr;
}

void CKVStampTool::Finish() { m_stamp = nullptr; }

// ---- hover ----

int32_t CKVStampTool::HoverTest(KV_DPOINT point) {
  KVMousePoint& current = m_host.EditCurrentPoint();
  const int32_t dimension = GetStampDimension(false);
  if (dimension == 1) {
    // A selected line stamped as itself is no target of its own copy.
    const CKVPlaceObject* source = LibraryMasterObject() != nullptr ? nullptr : m_host.GetFirstSelected();
    KVGlueRequest request;
    if (CKVPaint* target = m_host.GlueTargets().TargetAt(point, source, request)) {
      current.object = target;
      current.hitKind = kHitHandle;
      current.hit = KVPartMark{request.kind, request.index, -1, -1, 1};
      return kCursorStampLine;
    }
  }
  int32_t kind = 0;
  const int32_t handleCursor = m_host.HandleTest(point, kind);
  if (handleCursor >= 0) return handleCursor;
  current.object = nullptr;
  current.hitKind = kHitNothing;
  current.hit.kind = 0;
  if (CKVPlaceObject* body = m_host.BodyTest(point)) {
    current.object = body;
    current.hitKind = kHitBody;
    return kCursorMove;
  }
  CKVMasterGroup* shown = m_host.GetShownContainer();
  if (CKVPlaceObject* top = shown != nullptr ? shown->HitTestMembersRect(m_host.GetTool(), point) : nullptr) {
    current.object = top;
    current.hitKind = kHitObject;
    return m_host.ShowHyperlinkStatus(top, point) ? kCursorHyperlink : kCursorMove;
  }
  if (dimension == 0) return kCursorArrow;
  return dimension == 1 ? kCursorStampLine : kCursorStampBox;
}

int32_t CKVStampTool::DragCursor(KV_DPOINT point) {
  CKVPaint* stamp = m_stamp;
  if (stamp == nullptr) return kCursorArrow;
  if (!stamp->IsOneDimensional()) return kCursorStampBox;
  KVGlueRequest request;
  CKVGlueTargetFinder& targets = m_host.GlueTargets();
  CKVPaint* target = targets.TargetAt(point, stamp, request);
  if (target != nullptr && targets.MayGlueDraggedEnd(request, false)) {
    KVMousePoint& current = m_host.EditCurrentPoint();
    current.object = target;
    current.hitKind = kHitHandle;
    current.hit = KVPartMark{request.kind, request.index, -1, -1, 1};
  }
  return kCursorStampLine;
}
