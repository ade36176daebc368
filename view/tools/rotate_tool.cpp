// Turning objects with the mouse: the angle snaps to steps that grow finer as the pointer moves
// away from the pivot, and the first step also brings each object onto a multiple of its step.
// Without Ctrl only the objects marked for turning turn, each about its own pin; with Ctrl every
// selected drawable turns about their common centre, except lines held by a glued end.
#include "view/tools/rotate_tool.h"

#include <QPainter>
#include <cmath>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/placed/glue_index.h"
#include "model/placed/place_object.h"
#include "shell/base_view.h"
#include "view/interaction/rotation_rules.h"
#include "view/tools/tool_host.h"

void GetGluedEnds(CKVDocument* document, CKVPlaceObject& object, bool& beginGlued, bool& endGlued) {
  beginGlued = false;
  endGlued = false;
  if (!object.IsOneDimensional() || document == nullptr) return;
  const CKVGlueIndex& index = GlueIndexOf(*document);
  beginGlued = index.GetBeginLink(object.GetId()) != -1 || object.GetBeginGlueKind() != 0;
  endGlued = index.GetEndLink(object.GetId()) != -1 || object.GetEndGlueKind() != 0;
}

double CKVRotateTool::RotationStepAt(KV_DPOINT pivot, KV_DPOINT pointer) const {
  const POINT from = m_host.ModelToDevice(pivot);
  const POINT to = m_host.ModelToDevice(pointer);
  return RotationSnapStep(std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)));
}

double CKVRotateTool::SnapRotationAngle(KV_DPOINT pivot, KV_DPOINT from, KV_DPOINT to) const {
  // The turn from the first ray to the second, the shorter way round.
  const double angle = NormalizeAngle(AngleBetweenRays(pivot.x, pivot.y, to.x, to.y, from.x, from.y));
  return SnapAngleToStep(angle, RotationStepAt(pivot, to));
}

double CKVRotateTool::ResidualAngle(CKVPlaceObject& object) const {
  const double angle = object.GetAngleCell().GetDouble();
  const double step = RotationStepAt(object.GetWorldPin(), m_host.GetCurrentPoint().snapped);
  return angle - SnapAngleToStep(angle, step);
}

bool CKVRotateTool::Move() {
  const int32_t mode = m_host.GetTrackingMode();
  if (mode != kTrackRotate && mode != kTrackRotating) return false;
  const KV_DPOINT now = m_host.GetCurrentPoint().snapped;
  const KV_DPOINT before = m_host.GetPreviousPoint().snapped;
  if (now.x == before.x && now.y == before.y) return true;
  if (mode == kTrackRotate) m_host.SetTrackingMode(Begin());
  m_host.MarkMoved();
  Step();
  m_host.ForgetDuplicateOffset();
  return true;
}

bool CKVRotateTool::Release(POINT /*device*/, bool /*moved*/) {
  if (m_host.GetTrackingMode() != kTrackRotating) return false;
  End();
  return true;
}

void CKVRotateTool::Overlay(QPainter& painter) const {
  if (m_host.IsTracking() && m_host.GetTrackingMode() == kTrackRotating) DrawRotationLines(painter);
}

int32_t CKVRotateTool::Begin() {
  CKVCommandHistory* history = m_host.RecordingHistory();
  CKVPlaceObject* pressed = m_host.GetPressPoint().object;
  // The pressed rotation handle becomes the one marked part.
  m_markAdded = false;
  if (pressed != nullptr && m_host.GetPressPoint().hit.kind == kPartRotation) {
    m_markAdded = !m_host.HasPartMarkFor(pressed, m_host.GetPressPoint().hit);
    m_host.ClearPartMarks(true);
    m_host.AddPartMarkFor(pressed, m_host.GetPressPoint().hit);
  }
  m_aboutCentre = (m_host.GetPressModifiers() & kModifierCtrl) != 0 && m_host.GetSelectionCentre(m_centre);
  for (KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVPlaceObject* object = entry.object;
    if (m_aboutCentre) {
      if (object->IsKindOf(kKindText) || !object->IsKindOf(kKindPaint)) continue;
      bool beginGlued = false;
      bool endGlued = false;
      GetGluedEnds(m_host.GetDocument(), *object, beginGlued, endGlued);
      // Turning would tear a glued end off its target.
      if (beginGlued || endGlued) continue;
      object->BeginDrag(history, 6, nullptr, &m_centre);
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

void CKVRotateTool::End() {
  m_host.EndDragOfObjects();
  // A mark that only this turn made goes with it: the arrow keys then move the selection again
  // instead of turning it.
  if (m_markAdded) m_host.ClearPartMarks(false);
  m_markAdded = false;
}

void CKVRotateTool::Step() {
  const std::vector<CKVPlaceObject*> objects = m_host.DraggedObjects();
  for (CKVPlaceObject* object : objects) m_host.DrawObject(object);
  const KV_DPOINT press = m_host.GetPressPoint().snapped;
  const KV_DPOINT previous = m_host.GetPreviousPoint().snapped;
  const bool turnedBefore = previous.x != press.x || previous.y != press.y;
  for (CKVPlaceObject* object : objects) {
    const KV_DPOINT pivot = m_aboutCentre ? m_centre : object->GetWorldPin();
    const double before = turnedBefore ? SnapRotationAngle(pivot, press, previous) : ResidualAngle(*object);
    const double now = SnapRotationAngle(pivot, press, m_host.GetCurrentPoint().snapped);
    object->Drag(KV_DPOINT{0.0, 0.0}, m_aboutCentre ? &m_centre : nullptr, now - before, nullptr);
  }
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  for (CKVPlaceObject* object : objects) m_host.DrawObject(object);
  m_host.UpdateDirtyArea();
  m_host.RepaintWindow();  // the rotation lines follow the pointer
}

void CKVRotateTool::DrawRotationLines(QPainter& painter) const {
  // Inverted yellow shows on any background and the lines come off by drawing them again.
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(QColor(255, 255, 0), 0));
  const QPoint to(m_host.GetCurrentPoint().device.x, m_host.GetCurrentPoint().device.y);
  auto lineFrom = [&](KV_DPOINT pivot) {
    const POINT from = m_host.ModelToDevice(pivot);
    painter.drawLine(QPoint(from.x, from.y), to);
  };
  if (m_aboutCentre) {
    lineFrom(m_centre);
  } else {
    for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
      for (const KVPartMark& mark : entry.marks) {
        if (mark.kind != kPartRotation) continue;
        lineFrom(entry.object->GetWorldPin());
        break;
      }
    }
  }
  painter.restore();
}
