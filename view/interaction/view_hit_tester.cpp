/*
 * Works out what lies under the pointer, which cursor announces it and which tip it gets.
 * UpdateHover runs HitTestAtPointer and hands its answer to SetViewCursor. The test moves the
 * host's current pointer record into the previous one, empties it, and lets the tool's test and
 * then the guides fill it again. A partial test that answers below zero found nothing to show, and
 * the next one is asked. UpdateTips only reads the record, so it belongs after a hit test. The
 * last cursor id is kept here and is read again during drags.
 */
#include "view/interaction/view_hit_tester.h"

#include <QCursor>
#include <cmath>

#include "model/base/draw/tool.h"
#include "model/base/preferences.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/guide.h"
#include "model/text/text_block.h"
#include "shell/base_view.h"
#include "view/cursor_ids.h"
#include "view/interaction/hit_test_host.h"
#include "view/interaction/part_drag_modes.h"
#include "view/text/in_place_editor.h"
#include "view/view_types.h"

namespace {

// Inside a frame too small on screen for its handles a press takes the body, so that a small
// shape is moved rather than squashed; its handles are still taken just outside it.
bool InsideFrameTooSmallForHandles(CKVPlaceObject& object, KV_DPOINT point, KV_DPOINT tolerance) {
  if (object.IsOneDimensional()) return false;
  // One short side is enough. With a tolerance of 0.05 the limit is 0.2, so a frame of 1.0 by 0.15
  // counts as too small and one of 1.0 by 0.25 does not.
  const double width = object.GetWidthCell().GetDouble();
  const double height = object.GetHeightCell().GetDouble();
  // Three handles along a side, each taking a tolerance to either side of it.
  if (width > 4 * tolerance.x && height > 4 * tolerance.y) return false;
  // The frame starts at (0, 0) in local coordinates, so turned objects need no case of their own.
  // The strict comparisons leave a point exactly on the edge to the handles.
  object.WorldToLocal(point);
  return point.x > 0.0 && point.x < width && point.y > 0.0 && point.y < height;
}

constexpr double kPi = 3.1415926535;
// The angle of an upright guide.
constexpr double kVerticalGuideAngle = 1.57079632675;
constexpr int32_t kCursorResizeDiagonalA = 3009;  // top-right to bottom-left
constexpr int32_t kCursorResizeDiagonalB = 3010;  // top-left to bottom-right
constexpr int32_t kCursorResizeVertical = 3011;
constexpr int32_t kCursorResizeHorizontal = 3012;
// The "Ready" text of the first status pane.
constexpr std::u16string_view kStatusReady = u"Ready";

// The handle number seen after the object's flips.
int32_t MirroredHandle(int32_t handle, bool flipX, bool flipY) {
  // A vertical flip swaps 0 with 6, 1 with 5 and 2 with 4. With both flips handle 0 goes to 6 and
  // then to 4, the opposite corner. The handle indexes the tables directly and must be 0 to 7.
  static constexpr int32_t kVertical[8] = {6, 5, 4, 3, 2, 1, 0, 7};
  static constexpr int32_t kHorizontal[8] = {2, 1, 0, 7, 6, 5, 4, 3};
  if (flipY) handle = kVertical[handle];
  if (flipX) handle = kHorizontal[handle];
  return handle;
}

Qt::CursorShape ShapeOfCursor(int32_t id) {
  switch (id) {
    case kCursorHandle:
    case kCursorEndVertex:
    case kCursorConnectionPoint:
    case kCursorMove: return Qt::SizeAllCursor;
    case kCursorNewConnectionPoint:
    case kCursorInsertVertex:
    case kCursorSplitOutline: return Qt::CrossCursor;
    case kCursorCopy:
    case kCursorGuideVerticalCopy:
    case kCursorGuideOtherCopy: return Qt::DragCopyCursor;
    case kCursorHyperlink: return Qt::PointingHandCursor;
    case kCursorResizeDiagonalA: return Qt::SizeBDiagCursor;
    case kCursorResizeDiagonalB: return Qt::SizeFDiagCursor;
    case kCursorResizeVertical: return Qt::SizeVerCursor;
    case kCursorResizeHorizontal: return Qt::SizeHorCursor;
    case kCursorPan: return Qt::OpenHandCursor;
    case kCursorPanCaptured: return Qt::ClosedHandCursor;
    case kCursorRotationBody:
    case kCursorRotationPin:
    case kCursorRectangle:
    case kCursorEllipse:
    case kCursorSmartConnector:
    case kCursorDirectConnector:
    case kCursorSmartGlue:
    case kCursorStampLine:
    case kCursorStampBox:
    case kCursorDirectGlue: return Qt::CrossCursor;
    case kCursorTextNothing: return Qt::IBeamCursor;
    default:
      // The I-beams that lean with the text under the pointer.
      if (id >= kCursorIBeamFirst && id < kCursorIBeamFirst + kCursorIBeamCount) return Qt::IBeamCursor;
      return Qt::ArrowCursor;
  }
}

// A move keeps its cursor's family and shows whether it copies; other cursors stay.
int32_t MoveOrCopyCursor(int32_t id, bool copy) {
  struct MoveCopyCursorPair {
    int32_t move;
    int32_t copy;
  };
  static constexpr MoveCopyCursorPair kPairs[] = {{kCursorMove, kCursorCopy},
                                                  {kCursorGuideVertical, kCursorGuideVerticalCopy},
                                                  {kCursorGuideOther, kCursorGuideOtherCopy}};
  for (const MoveCopyCursorPair& pair : kPairs) {
    if (id == pair.move || id == pair.copy) return copy ? pair.copy : pair.move;
  }
  return id;
}

}  // namespace

// Upright boxes look their cursor up by handle number; turned objects and one-dimensional ones get
// it from the direction of the handle seen from the middle of the frame. No object, or a number
// outside 0 to 7, gives the arrow.
int32_t CKVViewHitTester::ResizeCursorFor(CKVPlaceObject* object, int32_t handle) {
  if (object == nullptr || handle < 0 || handle > 7) return kCursorArrow;
  double w = object->GetWidthCell().GetDouble();
  double h = object->GetHeightCell().GetDouble();
  double angle = object->GetAngleCell().GetDouble();
  for (CKVObject* parent = object->GetParent(); parent != nullptr && parent->AsGroup() != nullptr;) {
    CKVPlaceObject* group = static_cast<CKVPlaceObject*>(parent->AsGroup());
    angle += group->GetAngleCell().GetDouble();
    parent = group->GetParent();
  }
  if (!object->IsOneDimensional() && std::fabs(angle) <= 1e-6) {
    switch (MirroredHandle(handle, object->GetFlipXCell().GetValue(),
                           object->GetFlipYCell().GetValue())) {
      case 0: case 4: return kCursorResizeDiagonalB;
      case 1: case 5: return kCursorResizeVertical;
      case 2: case 6: return kCursorResizeDiagonalA;
      default: return kCursorResizeHorizontal;
    }
  }
  // A zero width or height would break the divisions below. A flat line of width 2 and height 0 is
  // treated as 2 by 2, an object without any size as 1 by 1.
  if (w == 0 && h == 0) w = h = 1;
  if (w == 0) w = h;
  if (h == 0) h = w;
  // Handles run around the frame from (0, 0): top, right side, bottom, left side.
  static constexpr double kHandleX[8] = {0.0, 0.5, 1.0, 1.0, 1.0, 0.5, 0.0, 0.0};
  static constexpr double kHandleY[8] = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 0.5};
  double dx = (kHandleX[handle] - 0.5) * w;
  double dy = (kHandleY[handle] - 0.5) * h;
  // Stretches the shorter axis so that corners lie on the 45-degree diagonals whatever the
  // proportions. For a 4 by 1 frame handle 2 starts at (2, -0.5), dy is multiplied by 4, and the
  // direction comes out at -45 degrees, not -14.
  const double aspect = w / h;
  if (aspect > 1) {
    dy *= aspect;
  } else {
    dx /= aspect;
  }
  double direction = std::atan2(dy, dx) + angle;
  // A resize cursor points both ways, so directions half a turn apart are the same. fmod keeps the
  // sign, hence the added kPi: -45 degrees becomes 135.
  direction = std::fmod(direction, kPi);
  if (direction < 0) direction += kPi;
  // The limits are 22, 67, 112 and 157 degrees, which gives each cursor a 45-degree sector. The
  // middle of the right side, turned by 30 degrees, falls between 22 and 67 and gets diagonal B.
  if (direction < 0.12222 * kPi || direction >= 0.87222 * kPi) return kCursorResizeHorizontal;
  if (direction < 0.37222 * kPi) return kCursorResizeDiagonalB;
  if (direction < 0.62222 * kPi) return kCursorResizeVertical;
  return kCursorResizeDiagonalA;
}

// Asks the selected objects in selection order. The first frame handle found ends the search even
// when its cursor turns out to be -1; the record and the kind are then already filled, so test the
// answer before using them.
int32_t CKVViewHitTester::HandleTest(KV_DPOINT point, int32_t& kind) {
  const int32_t toolId = m_host.GetToolId();
  KVMousePoint& current = m_host.EditCurrentPoint();
  kind = 0;
  m_host.ForgetTextBlockHandle();
  const KV_DPOINT tolerance = m_host.GetTool().GetHitTolerance();
  const bool rotate = toolId == kToolRotate;
  const bool connectorTool = toolId == kToolSmartConnector || toolId == kToolDirectConnector;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    KVPartMark part;
    // The vertex tools ask for part handles before frame handles. A part handle without a cursor
    // passes on to the next selected object, and this object's frame handles are not tried.
    if (IsVertexHandleTool(toolId) && m_host.HoverPartHandle(entry.object, point, part)) {
      const int32_t cursor = m_host.HoverPartHandleCursor(entry.object, part);
      if (cursor < 0) continue;
      current.object = entry.object;
      current.hitKind = kHitHandle;
      current.hit = part;
      kind = part.kind;
      return cursor;
    }
    if (toolId == kToolVertex) continue;  // vertices only
    KVPlaceHandleHit hit;
    // The Rotate tool offers the pin and the turning corners in place of the size corners; the
    // connector tools also the knees of a route.
    CKVPlaceObject* found = entry.object->TrackHandle(tolerance, point, rotate ? 3 : connectorTool ? toolId : 0, hit);
    if (found == nullptr && m_host.HoverPartHandle(entry.object, point, part)) {
      found = entry.object;
      hit = KVPlaceHandleHit{part.kind, part.a};
    }
    if (found == nullptr) continue;
    // Only the size handles give way in a small frame; end points, knees and control handles stay
    // within reach. Skipping the object here lets BodyTest pick it up later.
    if (hit.kind == kPartSize && !rotate && InsideFrameTooSmallForHandles(*found, point, tolerance)) continue;
    current.object = found;
    current.hitKind = kHitHandle;
    current.hit = KVPartMark{hit.kind, hit.index, -1, -1, 1};
    kind = hit.kind;
    return CursorForHandleKind(found, current.hit, rotate);
  }
  return toolId == kToolTextBox ? m_host.HoverTextBlockHandle(point, kind) : -1;
}

// For a size handle hit.a is the frame handle number. End points answer only outside the Rotate
// tool, the pin and the turning corners only inside it; other kinds are left to the host.
int32_t CKVViewHitTester::CursorForHandleKind(CKVPlaceObject* object, const KVPartMark& hit,
                                         bool rotateTool) {
  switch (hit.kind) {
    case kPartSize: return ResizeCursorFor(object, hit.a);
    case kPartBegin:
    case kPartEnd: return rotateTool ? -1 : kCursorHandle;
    case kPartPin: return rotateTool ? kCursorRotationPin : -1;
    case kPartRotation: return rotateTool ? kCursorRotationBody : -1;
    default: return m_host.HoverPartHandleCursor(object, hit);
  }
}

CKVPlaceObject* CKVViewHitTester::BodyTest(KV_DPOINT point) {
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    if (entry.object->HitTestRect(m_host.GetTool(), point) != nullptr) return entry.object;
  }
  return nullptr;
}

// A guide goes into the record's pointer field and object is cleared, so code that handles a guide
// has to check for kHitGuide and read pointer. Service objects of other kinds are passed over.
int32_t CKVViewHitTester::GuideTest(KV_DPOINT point) {
  CKVPage* page = m_host.GetShownPage();
  KVMousePoint& current = m_host.EditCurrentPoint();
  if (page == nullptr) return -1;
  const KVGuideView view = m_host.GuideViewOf();
  for (const auto& service : page->ServiceObjects()) {
    if (!service->IsKindOf(kKindGuide)) continue;
    CKVGuide& guide = static_cast<CKVGuide&>(*service);
    if (!HitTestGuide(guide, view, point)) continue;
    current.object = nullptr;
    current.pointer = &guide;
    current.hitKind = kHitGuide;
    const double angle = guide.GetAngleCell().GetDouble();
    // The constant is pi/2 cut to eleven decimals and is off by about 5e-11, well within the 1e-9
    // allowed here.
    return std::fabs(angle - kVerticalGuideAngle) < 1e-9 ? kCursorGuideVertical : kCursorGuideOther;
  }
  return -1;
}

int32_t CKVViewHitTester::HitTestAtPointer(KV_DPOINT point) {
  KVMousePoint& current = m_host.EditCurrentPoint();
  KVMousePoint& previous = m_host.EditPreviousPoint();
  const int32_t trackingMode = m_host.GetTrackingMode();
  const int32_t toolId = m_host.GetToolId();
  previous.hit = current.hit;
  previous.object = current.object;
  previous.hitKind = current.hitKind;
  previous.raw = current.raw;
  previous.snapped = current.snapped;
  // Of hit only the kind is cleared; its index fields keep their old values, so they mean nothing
  // until the kind is set again.
  current.hit.kind = 0;
  current.object = nullptr;
  current.hitKind = kHitNothing;
  current.pointer = nullptr;
  // A drag under way has first say, ahead of Space and the tool. A tracking mode not named here
  // keeps the cursor it started with.
  if (trackingMode != kTrackNone) {
    if (trackingMode == kTrackAddConnectionPoint) return kCursorNewConnectionPoint;
    if (trackingMode == kTrackConnectionPoint) return kCursorConnectionPoint;
    if (trackingMode == kTrackDraggingControlHandles) return m_host.HoverControlDrag(point);
    if (m_host.IsGlueTargetTracking()) return m_host.HoverGlueTarget(point);
    if (trackingMode == kTrackMove || trackingMode == kTrackMoving) {
      const bool copy = (m_host.GetModifierFlags() & kModifierCtrl) != 0 || m_host.IsCopyMove();
      return MoveOrCopyCursor(m_cursorId, copy);
    }
    return m_cursorId;
  }
  if (m_host.IsSpaceDown()) return m_host.PanCursor();
  const int32_t familyCursor = m_host.ToolFamilyCursor();
  if (familyCursor >= 0) return familyCursor;
  const bool movesObjects = toolId == kToolSelect || toolId == kToolRotate;
  const int32_t toolCursor = ToolHitTest(point);
  // Guides come after the tool's own test, unless that found a handle to drag.
  if (movesObjects && toolCursor != (toolId == kToolSelect ? kCursorHandle : kCursorRotationBody)) {
    // A guide found here replaces what ToolHitTest recorded, so under the Select and Rotate tools
    // it wins over bodies and other objects.
    const int32_t guideCursor = GuideTest(point);
    if (guideCursor >= 0) return guideCursor;
  }
  return toolCursor;
}

// The order decides what wins where things overlap: glue target, handle, body of a selected
// object, then other objects. With bodies first, a handle on the edge of a body would be out of
// reach.
int32_t CKVViewHitTester::ToolHitTest(KV_DPOINT point) {
  const int32_t toolId = m_host.GetToolId();
  KVMousePoint& current = m_host.EditCurrentPoint();
  int32_t cursor = kCursorArrow;
  int32_t kind = 0;
  // The Text tool looks only for text: the first object shown (of the page, or of the group in
  // its place) with a character there.
  if (toolId == kToolText) {
    CKVMasterGroup* shown = m_host.GetShownContainer();
    if (shown == nullptr) return kCursorTextNothing;
    for (const auto& member : shown->Children()) {
      CKVText* text = member->FindTextBlock();
      if (text == nullptr || text->HitTestText(point) == nullptr) continue;
      current.object = member.get();
      current.hitKind = kHitObject;
      if (m_host.ShowHyperlinkStatus(member.get(), point)) return kCursorHyperlink;
      return CKVInPlaceEditor::CursorForAngle(text->GetAngleInView(m_host.GetTool()));
    }
    return kCursorTextNothing;
  }
  if (toolId == kToolVertex) return m_host.HoverVertexTool(point);
  if (toolId == kToolConnectionPoint) return m_host.HoverConnectionPointTool(point);
  if (toolId == kToolStamp) return m_host.HoverStampTool(point);
  const int32_t glueCursor = m_host.HoverConnectorGlue(point);
  if (glueCursor >= 0) return glueCursor;
  const int32_t handleCursor = HandleTest(point, kind);
  if (handleCursor >= 0) return handleCursor;
  // HandleTest may have filled the record and still answered -1, as with a pin under a tool other
  // than Rotate. Without this reset the record would claim a handle that shows no cursor.
  current.object = nullptr;
  current.hitKind = kHitNothing;
  current.hit.kind = 0;
  if (CKVPlaceObject* body = BodyTest(point)) {
    current.object = body;
    current.hitKind = kHitBody;
    return toolId == kToolTextBox ? kCursorTextBlock : kCursorMove;
  }
  if (toolId == kToolTextBox && m_host.HoverSelectedTextBlock(point)) return kCursorTextBlock;
  CKVMasterGroup* shown = m_host.GetShownContainer();
  if (shown != nullptr && (toolId == kToolSelect || toolId == kToolRotate)) {
    if (CKVPlaceObject* top = shown->HitTestMembersRect(m_host.GetTool(), point)) {
      current.object = top;
      current.hitKind = kHitObject;
      return m_host.ShowHyperlinkStatus(top, point) ? kCursorHyperlink : kCursorMove;
    }
  }
  switch (toolId) {
    case kToolSelect:
    case kToolRotate: cursor = m_host.IsTracking() ? kCursorCaptured : kCursorArrow; break;
    case kToolRectangle: cursor = kCursorRectangle; break;
    case kToolEllipse: cursor = kCursorEllipse; break;
    case kToolText:
    case kToolTextBox: cursor = kCursorTextNothing; break;
    case kToolLine: cursor = 3021; break;
    case kToolSector: cursor = 3022; break;
    case kToolArc: cursor = 3023; break;
    case kToolSpline: cursor = 3024; break;
    case kToolSmartConnector: cursor = kCursorSmartConnector; break;
    case kToolDirectConnector: cursor = kCursorDirectConnector; break;
    case kToolConnectionPoint: cursor = 3007; break;
    default: break;
  }
  return cursor;
}

void CKVViewHitTester::UpdateHover(KV_DPOINT point) {
  // The record's points stay: the pointer code moves them, so drag steps see their delta.
  SetViewCursor(HitTestAtPointer(point));
  m_host.RefreshGlueMarker();
}

void CKVViewHitTester::SetViewCursor(int32_t id) {
  if (id == m_cursorId) return;
  // ShowHyperlinkStatus has already run when the hyperlink cursor arrives, so its text must not be
  // overwritten. An unchanged id returns early, so the pane is rewritten only when the cursor
  // changes.
  if (id != kCursorHyperlink) m_host.SetStatusText(std::u16string(kStatusReady));
  m_cursorId = id;
  m_host.ShowCursor(QCursor(ShapeOfCursor(id)));
}

void CKVViewHitTester::UpdateTips() {
  const CKVPreferences* preferences = m_host.GetPreferences();
  // Without preferences both tips are on, as they are by default.
  const bool controlTips = preferences == nullptr || preferences->m_controlTips != 0;
  const bool shapeTips = preferences == nullptr || preferences->m_shapeTips != 0;
  const KVMousePoint& point = m_host.EditCurrentPoint();
  std::u16string text;
  POINT at = point.device;
  CKVPaint* hitPaint = point.object != nullptr ? point.object->AsPaint() : nullptr;
  if (point.hit.kind == kPartControl) {
    CKVControlRow* row = hitPaint != nullptr ? hitPaint->GetControl(point.hit.a) : nullptr;
    KV_DPOINT handle{0.0, 0.0};
    if (controlTips && row != nullptr && hitPaint->GetControlPointWorld(point.hit.a, handle)) {
      text = row->comment.GetText();
      at = m_host.ModelToDevice(handle);
    }
  } else if (point.object != nullptr && shapeTips) {
    // A selected object shows its own description, even inside a group; an unselected one speaks
    // through the outermost object that holds it on the page.
    CKVPaint* shown = m_host.IsObjectSelected(point.object) ? hitPaint : m_host.OutermostOnShownPage(point.object);
    if (shown != nullptr) text = shown->GetDescriptionCell().GetText();
  }
  m_host.ShowTip(text, at);
}
