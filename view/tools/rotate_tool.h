// Turning objects with the mouse: a rotation handle pressed with any tool that shows it begins a
// turn at the first move. Without Ctrl the objects marked for turning turn, each about its own
// pin; with Ctrl every selected drawable turns about their common centre.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/tools/view_tool.h"

class CKVDocument;
class CKVPlaceObject;
class KVToolHost;

// Whether the ends of a one-dimensional object are glued (in the document's glue index or to a
// target); both false for other objects.
void GetGluedEnds(CKVDocument* document, CKVPlaceObject& object, bool& beginGlued, bool& endGlued);

class CKVRotateTool : public CKVViewTool {
 public:
  explicit CKVRotateTool(KVToolHost& host) : m_host(host) {}

  // A turn starts from a handle, which the view's press finds: the tool starts nothing alone.
  bool Press() override { return false; }
  bool Move() override;
  bool Release(POINT device, bool moved) override;
  void Overlay(QPainter& painter) const override;

  // The turn from pivot->from to pivot->to, snapped by the pointer's distance from the pivot.
  double SnapRotationAngle(KV_DPOINT pivot, KV_DPOINT from, KV_DPOINT to) const;
  // How far the object's angle is off the nearest multiple of the current step.
  double ResidualAngle(CKVPlaceObject& object) const;
  // One step of the turn to the current point.
  void Step();
  // A line from each turning pivot to the pointer, over the shown picture.
  void DrawRotationLines(QPainter& painter) const;

 private:
  double RotationStepAt(KV_DPOINT pivot, KV_DPOINT pointer) const;
  // Begins the drags of the objects that turn; answers the turning mode.
  int32_t Begin();
  void End();

  KVToolHost& m_host;
  KV_DPOINT m_centre{0.0, 0.0};
  bool m_aboutCentre = false;
  // The turn marked its pressed handle itself (it was not marked before the press).
  bool m_markAdded = false;
};
