// Glue targets of a dragged or drawn line end: what lies under the pointer (a connection point or
// a whole shape), whether the line's glue rules take it, and the cursor that says so.
#include <QPainter>
#include <cmath>
#include <cstdint>

#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/placement/glue_target.h"
#include "model/placed/end_points.h"
#include "view/kalven_view.h"
#include "view/tools/view_drawing.h"

namespace {

// How near (device pixels, each axis) a connection point catches the pointer.
constexpr int32_t kGlueTargetReachPixels = 4;
// The marker of a glue target: half a cross's arm and half a side square, in device pixels, and
// its pen, drawn by exclusive or so that it shows on any colour.
constexpr int kGlueMarkerCrossArm = 5;
constexpr int kGlueMarkerSquareHalf = 5;
constexpr int kGlueMarkerPenWidth = 3;
constexpr QRgb kGlueMarkerColour = 0xFF00FFFF;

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

bool CKalvenView::ShowsGlueTargetMarker() const {
  if (m_currentPoint.object == nullptr || m_currentPoint.hitKind != kHitHandle) return false;
  const int32_t kind = m_currentPoint.hit.kind;
  if (kind != kGlueConnectionPoint && kind != kGlueSide && kind != kGlueWholeShape) return false;
  if (m_trackingMode == kTrackNone) return m_toolId == kToolSmartConnector || m_toolId == kToolDirectConnector;
  return m_trackingMode == kTrackDraggingBegin || m_trackingMode == kTrackDraggingEnd;
}

void CKalvenView::PaintGlueTargetMarker(QPainter& painter) {
  if (!ShowsGlueTargetMarker()) return;
  CKVPaint* target = m_currentPoint.object->AsPaint();
  if (target == nullptr) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(QColor::fromRgb(kGlueMarkerColour), kGlueMarkerPenWidth));
  painter.setBrush(Qt::NoBrush);
  const double w = target->GetWidthCell().GetDouble();
  const double h = target->GetHeightCell().GetDouble();
  switch (m_currentPoint.hit.kind) {
    case kGlueConnectionPoint: {
      KV_DPOINT point{0.0, 0.0};
      if (!target->GetConnectionPointWorld(m_currentPoint.hit.a, point)) break;
      const POINT p = ModelToDevice(point);
      painter.drawLine(p.x - kGlueMarkerCrossArm, p.y - kGlueMarkerCrossArm, p.x + kGlueMarkerCrossArm,
                       p.y + kGlueMarkerCrossArm);
      painter.drawLine(p.x - kGlueMarkerCrossArm, p.y + kGlueMarkerCrossArm, p.x + kGlueMarkerCrossArm,
                       p.y - kGlueMarkerCrossArm);
      break;
    }
    case kGlueSide: {
      // Sides 1 to 4: left, top, right, bottom middles of the frame.
      static constexpr double kSideX[4] = {0.0, 0.5, 1.0, 0.5};
      static constexpr double kSideY[4] = {0.5, 0.0, 0.5, 1.0};
      const int32_t side = m_currentPoint.hit.a;
      if (side < 1 || side > 4) break;
      const POINT p = ModelToDevice(target->LocalToWorldPoint({kSideX[side - 1] * w, kSideY[side - 1] * h}));
      painter.drawRect(p.x - kGlueMarkerSquareHalf, p.y - kGlueMarkerSquareHalf, 2 * kGlueMarkerSquareHalf,
                       2 * kGlueMarkerSquareHalf);
      break;
    }
    default: {
      QPolygon frame;
      for (int32_t handle : {0, 2, 4, 6}) {
        const POINT p = ModelToDevice(target->LocalToWorldPoint(CKVPlaceObject::HandlePointOf(handle, w, h)));
        frame << QPoint(p.x, p.y);
      }
      painter.drawPolygon(frame);
      break;
    }
  }
  painter.restore();
}

void CKalvenView::RefreshGlueTargetMarker() {
  const bool shown = ShowsGlueTargetMarker();
  const KVPartMark marker = shown ? m_currentPoint.hit : EmptyPartMark();
  const CKVPlaceObject* target = shown ? m_currentPoint.object : nullptr;
  if (target == m_glueMarkerTarget && marker.kind == m_glueMarker.kind && marker.a == m_glueMarker.a) return;
  m_glueMarkerTarget = target;
  m_glueMarker = marker;
  update();
}
