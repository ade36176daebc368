// Turning objects with the mouse: the angle snaps to steps that grow finer as the pointer moves
// away from the pivot, and the first step also brings each object onto a multiple of its step.
// Without Ctrl only the objects marked for turning turn, each about its own pin; with Ctrl every
// selected drawable turns about their common centre, except lines held by a glued end.
#include <QPainter>
#include <cmath>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/placed/glue_index.h"
#include "view/interaction/rotation_rules.h"
#include "view/kalven_view.h"

void CKalvenView::GetGluedEnds(CKVPlaceObject& object, bool& beginGlued, bool& endGlued) {
  beginGlued = false;
  endGlued = false;
  if (!object.IsOneDimensional() || m_document == nullptr) return;
  const CKVGlueIndex& index = GlueIndexOf(*m_document);
  beginGlued = index.GetBeginLink(object.GetId()) != -1 || object.GetBeginGlueKind() != 0;
  endGlued = index.GetEndLink(object.GetId()) != -1 || object.GetEndGlueKind() != 0;
}

double CKalvenView::RotationStepAt(KV_DPOINT pivot, KV_DPOINT pointer) const {
  const POINT from = ModelToDevice(pivot);
  const POINT to = ModelToDevice(pointer);
  return RotationSnapStep(std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)));
}

double CKalvenView::SnapRotationAngle(KV_DPOINT pivot, KV_DPOINT from, KV_DPOINT to) const {
  // The turn from the first ray to the second, the shorter way round.
  const double angle = NormalizeAngle(AngleBetweenRays(pivot.x, pivot.y, to.x, to.y, from.x, from.y));
  return SnapAngleToStep(angle, RotationStepAt(pivot, to));
}

double CKalvenView::ResidualAngle(CKVPlaceObject& object) const {
  const double angle = object.GetAngleCell().GetDouble();
  const double step = RotationStepAt(object.GetWorldPin(), m_currentPoint.snapped);
  return angle - SnapAngleToStep(angle, step);
}

int32_t CKalvenView::BeginRotation() {
  CKVCommandHistory* history = RecordingHistory();
  CKVPlaceObject* pressed = m_pressPoint.object;
  // The pressed rotation handle becomes the one marked part.
  m_rotationMarkAdded = false;
  if (pressed != nullptr && m_pressPoint.hit.kind == kPartRotation) {
    m_rotationMarkAdded = !HasPartMarkFor(pressed, m_pressPoint.hit);
    ClearPartMarks(true);
    AddPartMarkFor(pressed, m_pressPoint.hit);
  }
  m_rotateAboutCentre = (m_pressModifiers & kModifierCtrl) != 0 && GetSelectionCentre(m_rotateCentre);
  for (KVSelectionEntry& entry : m_selection) {
    CKVPlaceObject* object = entry.object;
    if (m_rotateAboutCentre) {
      if (object->IsKindOf(kKindText) || !object->IsKindOf(kKindPaint)) continue;
      bool beginGlued = false;
      bool endGlued = false;
      GetGluedEnds(*object, beginGlued, endGlued);
      // Turning would tear a glued end off its target.
      if (beginGlued || endGlued) continue;
      object->BeginDrag(history, 6, nullptr, &m_rotateCentre);
      continue;
    }
    for (const KVPartMark& mark : entry.marks) {
      if (mark.kind != kPartRotation) continue;
      object->BeginDrag(history, 6, nullptr, nullptr);
      break;
    }
  }
  return kTrackRotating;
}

void CKalvenView::EndRotation() {
  EndDragOfObjects();
  // A mark that only this turn made goes with it: the arrow keys then move the selection again
  // instead of turning it.
  if (m_rotationMarkAdded) ClearPartMarks(false);
  m_rotationMarkAdded = false;
}

void CKalvenView::RotationStep() {
  const std::vector<CKVPlaceObject*> objects = DraggedObjects();
  for (CKVPlaceObject* object : objects) DrawObject(object);
  const KV_DPOINT press = m_pressPoint.snapped;
  const KV_DPOINT previous = m_previousPoint.snapped;
  const bool turnedBefore = previous.x != press.x || previous.y != press.y;
  for (CKVPlaceObject* object : objects) {
    const KV_DPOINT pivot = m_rotateAboutCentre ? m_rotateCentre : object->GetWorldPin();
    const double before = turnedBefore ? SnapRotationAngle(pivot, press, previous) : ResidualAngle(*object);
    const double now = SnapRotationAngle(pivot, press, m_currentPoint.snapped);
    object->Drag(KV_DPOINT{0.0, 0.0}, m_rotateAboutCentre ? &m_rotateCentre : nullptr, now - before, nullptr);
  }
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  for (CKVPlaceObject* object : objects) DrawObject(object);
  UpdateDirtyArea();
  update();  // the rotation lines follow the pointer
}

void CKalvenView::DrawRotationLines(QPainter& painter) {
  // Inverted yellow shows on any background and the lines come off by drawing them again.
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(QColor(255, 255, 0), 0));
  const QPoint to(m_currentPoint.device.x, m_currentPoint.device.y);
  auto lineFrom = [&](KV_DPOINT pivot) {
    const POINT from = ModelToDevice(pivot);
    painter.drawLine(QPoint(from.x, from.y), to);
  };
  if (m_rotateAboutCentre) {
    lineFrom(m_rotateCentre);
  } else {
    for (const KVSelectionEntry& entry : m_selection) {
      for (const KVPartMark& mark : entry.marks) {
        if (mark.kind != kPartRotation) continue;
        lineFrom(entry.object->GetWorldPin());
        break;
      }
    }
  }
  painter.restore();
}
