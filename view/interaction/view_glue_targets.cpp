// Glue targets of a dragged or drawn line end: what lies under the pointer (a connection point or
// a whole shape), whether the line's glue rules take it, and the cursor that says so.
#include <cmath>
#include <cstdint>

#include "model/document/containers/containers.h"
#include "model/drawables/placement/glue_target.h"
#include "model/placed/end_points.h"
#include "view/kalven_view.h"
#include "view/tools/view_drawing.h"

namespace {

// How near (device pixels, each axis) a connection point catches the pointer.
constexpr int32_t kGlueTargetReachPixels = 4;

// The locked glue type of a line end against the kind of target offered: 1 to 5 name the one
// side (or the automatic connection) it takes, 0 and unset refuse shapes, other values take any.
bool GlueTypeAllows(int32_t type, const KVGlueRequest& target) {
  if (target.kind == kGlueConnectionPoint) return type == -1;
  if (type == 0 || type == -1) return false;
  if (type >= 1 && type <= 5) return target.index == type;
  return true;
}

}  // namespace

CKVPaint* CKalvenView::GlueTargetAt(KV_DPOINT point, const CKVPlaceObject* self, KVGlueRequest& request) {
  if (m_page == nullptr) return nullptr;
  const double reach = std::fabs(DeviceToModel({kGlueTargetReachPixels, 0}).x - DeviceToModel({0, 0}).x);
  return FindGlueTargetAt(*m_page, self, point, reach, request);
}

bool CKalvenView::MayGlueDraggedEnd(const KVGlueRequest& target, bool begin) {
  CKVPlaceObject* pressed = m_pressPoint.object;
  if (pressed == nullptr) return true;
  if (CKVGroup* group = pressed->AsGroup()) {
    if (target.target != nullptr && group->ContainsObjectDeep(target.target)) return false;
  }
  if (!pressed->IsOneDimensional()) return true;
  if (target.target == nullptr) return true;
  if (CKVGlueInfo* info = pressed->GetGlueInfo()) {
    CKVByteProp& type = begin ? info->connectTypeBegin : info->connectTypeEnd;
    if (type.IsValueLocked() && !GlueTypeAllows(static_cast<int8_t>(type.GetByte()), target)) return false;
  }
  if (target.kind != kGlueWholeShape) return true;
  // A line lying wholly inside a shape is not glued to it as a whole.
  KV_DQUAD outline;
  target.target->RectToWorldQuad(target.target->GetLocalFrame(), outline);
  return !(outline.ContainsPoint(pressed->GetWorldBegin()) && outline.ContainsPoint(pressed->GetWorldEnd()));
}

bool CKalvenView::IsGlueTargetMode(int32_t mode) {
  return mode == kTrackDrawDirectConnector || mode == kTrackDrawSmartConnector || mode == kTrackDraggingBegin ||
         mode == kTrackDraggingEnd;
}

int32_t CKalvenView::GlueTargetCursor(KV_DPOINT point) {
  const bool smart = m_toolId == kToolSmartConnector;
  KVGlueRequest request;
  CKVPaint* target = GlueTargetAt(point, m_pressPoint.object, request);
  if (target == nullptr) return smart ? kCursorSmartConnector : kCursorDirectConnector;
  m_currentPoint.object = target;
  m_currentPoint.hitKind = kHitHandle;
  m_currentPoint.hit = KVPartMark{request.kind, request.index, -1, -1, 1};
  const bool endDrag = m_trackingMode == kTrackDraggingBegin || m_trackingMode == kTrackDraggingEnd;
  if (endDrag && !MayGlueDraggedEnd(request, m_trackingMode == kTrackDraggingBegin)) {
    m_currentPoint.object = nullptr;
    return kCursorDirectConnector;
  }
  return smart ? kCursorSmartGlue : kCursorDirectGlue;
}

int32_t CKalvenView::ConnectorToolGlueHover(KV_DPOINT point) {
  if (m_toolId != kToolSmartConnector && m_toolId != kToolDirectConnector) return -1;
  KVGlueRequest request;
  CKVPaint* target = GlueTargetAt(point, nullptr, request);
  if (target == nullptr) return -1;
  m_currentPoint.object = target;
  m_currentPoint.hitKind = kHitHandle;
  m_currentPoint.hit = KVPartMark{request.kind, request.index, -1, -1, 1};
  return m_toolId == kToolSmartConnector ? kCursorSmartGlue : kCursorDirectGlue;
}
