// Glue targets of a dragged or drawn line end, their marker and the preview of the target a
// dragged end would take: the hover test leaves the target in the current record each move, so
// the window redraws only when it changes.
#include "view/tools/glue/glue_targets.h"

#include <QPainter>
#include <cmath>
#include <cstdint>

#include "model/base/geometry/quad.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/placement/glue_target.h"
#include "model/placed/end_points.h"
#include "view/cursor_ids.h"
#include "view/tools/stamp_tool.h"
#include "view/tools/tool_host.h"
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

constexpr uint8_t kGluePreviewBegin = 0x20;
constexpr uint8_t kGluePreviewEnd = 0x40;

// The locked glue type of a line end against the kind of target offered: 1 to 5 name the one
// side (or the automatic connection) it takes, 0 and unset refuse shapes, other values take any.
bool GlueTypeAllows(int32_t type, const KVGlueRequest& target) {
  if (target.kind == kGlueConnectionPoint) return type == -1;
  if (type == 0 || type == -1) return false;
  if (type >= 1 && type <= 5) return target.index == type;
  return true;
}

bool IsGluePreviewKind(int32_t kind) {
  return kind == kGlueConnectionPoint || kind == kGlueSide || kind == kGlueWholeShape;
}

}  // namespace

CKVPaint* CKVGlueTargetFinder::TargetAt(KV_DPOINT point, const CKVPlaceObject* self, KVGlueRequest& request) {
  CKVPage* page = m_host.GetShownPage();
  if (page == nullptr) return nullptr;
  const double reach =
      std::fabs(m_host.DeviceToModel({kGlueTargetReachPixels, 0}).x - m_host.DeviceToModel({0, 0}).x);
  return FindGlueTargetAt(*page, self, point, reach, request);
}

bool CKVGlueTargetFinder::MayGlueDraggedEnd(const KVGlueRequest& target, bool begin) {
  CKVPlaceObject* pressed = m_host.GetPressPoint().object;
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

// ---- hover ----

bool CKVGlueTargetFinder::IsTargetMode(int32_t mode) {
  return mode == kTrackDrawDirectConnector || mode == kTrackDrawSmartConnector || mode == kTrackDraggingBegin ||
         mode == kTrackDraggingEnd;
}

int32_t CKVGlueTargetFinder::DragCursor(KV_DPOINT point) {
  const bool smart = m_host.GetToolId() == kToolSmartConnector;
  KVGlueRequest request;
  CKVPaint* target = TargetAt(point, m_host.GetPressPoint().object, request);
  if (target == nullptr) return smart ? kCursorSmartConnector : kCursorDirectConnector;
  KVMousePoint& current = m_host.EditCurrentPoint();
  current.object = target;
  current.hitKind = kHitHandle;
  current.hit = KVPartMark{request.kind, request.index, -1, -1, 1};
  const int32_t mode = m_host.GetTrackingMode();
  const bool endDrag = mode == kTrackDraggingBegin || mode == kTrackDraggingEnd;
  if (endDrag && !MayGlueDraggedEnd(request, mode == kTrackDraggingBegin)) {
    current.object = nullptr;
    return kCursorDirectConnector;
  }
  return smart ? kCursorSmartGlue : kCursorDirectGlue;
}

int32_t CKVGlueTargetFinder::ConnectorToolHover(KV_DPOINT point) {
  const int32_t tool = m_host.GetToolId();
  if (tool != kToolSmartConnector && tool != kToolDirectConnector) return -1;
  KVGlueRequest request;
  CKVPaint* target = TargetAt(point, nullptr, request);
  if (target == nullptr) return -1;
  KVMousePoint& current = m_host.EditCurrentPoint();
  current.object = target;
  current.hitKind = kHitHandle;
  current.hit = KVPartMark{request.kind, request.index, -1, -1, 1};
  return tool == kToolSmartConnector ? kCursorSmartGlue : kCursorDirectGlue;
}

// ---- marker ----

bool CKVGlueTargetFinder::ShowsMarker() const {
  const KVMousePoint& current = m_host.GetCurrentPoint();
  if (current.object == nullptr || current.hitKind != kHitHandle) return false;
  const int32_t kind = current.hit.kind;
  if (kind != kGlueConnectionPoint && kind != kGlueSide && kind != kGlueWholeShape) return false;
  const int32_t mode = m_host.GetTrackingMode();
  const int32_t tool = m_host.GetToolId();
  if (mode == kTrackNone) return tool == kToolSmartConnector || tool == kToolDirectConnector || tool == kToolStamp;
  return mode == kTrackDraggingBegin || mode == kTrackDraggingEnd || mode == kTrackStamping;
}

void CKVGlueTargetFinder::PaintMarker(QPainter& painter) const {
  if (!ShowsMarker()) return;
  const KVMousePoint& current = m_host.GetCurrentPoint();
  CKVPaint* target = current.object->AsPaint();
  if (target == nullptr) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(QColor::fromRgb(kGlueMarkerColour), kGlueMarkerPenWidth));
  painter.setBrush(Qt::NoBrush);
  const double w = target->GetWidthCell().GetDouble();
  const double h = target->GetHeightCell().GetDouble();
  switch (current.hit.kind) {
    case kGlueConnectionPoint: {
      KV_DPOINT point{0.0, 0.0};
      if (!target->GetConnectionPointWorld(current.hit.a, point)) break;
      const POINT p = m_host.ModelToDevice(point);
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
      const int32_t side = current.hit.a;
      if (side < 1 || side > 4) break;
      const POINT p = m_host.ModelToDevice(target->LocalToWorldPoint({kSideX[side - 1] * w, kSideY[side - 1] * h}));
      painter.drawRect(p.x - kGlueMarkerSquareHalf, p.y - kGlueMarkerSquareHalf, 2 * kGlueMarkerSquareHalf,
                       2 * kGlueMarkerSquareHalf);
      break;
    }
    default: {
      QPolygon frame;
      for (int32_t handle : {0, 2, 4, 6}) {
        const POINT p = m_host.ModelToDevice(target->LocalToWorldPoint(CKVPlaceObject::HandlePointOf(handle, w, h)));
        frame << QPoint(p.x, p.y);
      }
      painter.drawPolygon(frame);
      break;
    }
  }
  painter.restore();
}

void CKVGlueTargetFinder::RefreshMarker() {
  const bool shown = ShowsMarker();
  const KVMousePoint& current = m_host.GetCurrentPoint();
  const KVPartMark marker = shown ? current.hit : EmptyPartMark();
  const CKVPlaceObject* target = shown ? current.object : nullptr;
  if (target == m_markerTarget && marker.kind == m_marker.kind && marker.a == m_marker.a) return;
  m_markerTarget = target;
  m_marker = marker;
  m_host.RepaintWindow();
}

// ---- preview of a dragged end ----

bool CKVGlueTargetFinder::ClearPreview() {
  const bool shown = m_previewEnds != 0;
  m_previewTarget = nullptr;
  m_previewMark = EmptyPartMark();
  m_previewEnds = 0;
  return shown;
}

bool CKVGlueTargetFinder::UpdatePreview() {
  CKVPlaceObject* pressed = m_host.GetPressPoint().object;
  CKVPlaceObject* dragged = pressed != nullptr ? pressed : m_host.GetStampObject();
  const int32_t mode = m_host.GetTrackingMode();
  const bool begin = mode == kTrackDraggingBegin;
  const bool end = mode == kTrackDraggingEnd || mode == kTrackStamping;
  if (dragged == nullptr || !dragged->IsOneDimensional() || (!begin && !end)) return ClearPreview();
  // The hover test left the target in the current record only when the end's glue rules take it.
  const KVMousePoint& current = m_host.GetCurrentPoint();
  const bool hasCandidate = current.object != nullptr && current.object != dragged &&
                            current.hitKind == kHitHandle && IsGluePreviewKind(current.hit.kind);
  if (!hasCandidate) return ClearPreview();
  const uint8_t ends = begin ? kGluePreviewBegin : kGluePreviewEnd;
  const KVPartMark& mark = current.hit;
  if (m_previewEnds == ends && m_previewTarget == current.object && m_previewMark.kind == mark.kind &&
      m_previewMark.a == mark.a) {
    return false;
  }
  // A shown preview is taken back before the new candidate is shown.
  ClearPreview();
  m_previewTarget = current.object;
  m_previewMark = mark;
  m_previewEnds = ends;
  return true;
}
