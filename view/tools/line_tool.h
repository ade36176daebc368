// The Line, Sector, Arc and Freehand tools and the two connector tools: a line, an arc, a curve
// or a connector is made on the first move of a drag and follows the pointer until the release.
// Pressed on an end vertex of an open outline, or with Ctrl on the selected shape, a segment
// tool adds to that outline instead. A drawn connector continues as a drag of its end and glues
// at both ends to what lies under them.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/tools/glue/outline_extension.h"
#include "view/tools/view_tool.h"

class CKVPaint;
class CKVShape;
class KVToolHost;

// The curves the tools draw as a one-dimensional shape of one row (a circular arc through the point
// of the first move, a quarter ellipse) or as a freehand curve.
enum class KVCurveKind { kSector, kArc, kSpline };

class CKVLineTool : public CKVViewTool {
 public:
  explicit CKVLineTool(KVToolHost& host) : m_host(host), m_extension(host) {}

  bool Press() override;
  bool Move() override;
  bool Release(POINT device, bool moved) override;
  // What was drawn stays; an added segment's drag and a curve's drag are committed.
  void Finish() override;
  CKVPaint* GetDrawnObject() const { return m_drawn; }
  // The curve's shape from the press point to the current point, inserted into the shown page
  // and selected (joined to the object selected before in the connection mode); null when the
  // points make none.
  CKVShape* CreateCurveShape(KVCurveKind kind);
  CKVOutlineExtension& GetExtension() { return m_extension; }

 private:
  // A segment tool adding to an outline: from a pressed end vertex, or a new section of the
  // selected shape with Ctrl. False when the mode makes a new object instead.
  bool TrackExtension(int32_t mode);
  // Makes the line at the first move, then moves its end to the view's current point.
  bool RebuildLine();
  bool BeginConnector(bool smart);
  // A sector, an arc or a freehand curve: made at the first move, then shaped by the shape's own
  // drag, which the end of the gesture commits.
  bool BeginCurve(KVCurveKind kind);
  void DragCurve();
  // The sector's end follows the pointer; with Shift the arc's end vertex alone moves.
  void SectorStep();
  // The freehand curve takes the pointer's point: a new curve, or one added to an outline.
  void SplineStep();
  void BendArcTo(KV_DPOINT end);
  void EndCurve();
  // The release of a click on an end vertex: the vertex becomes the one marked part, or loses
  // its mark when it had it.
  void ClickEndVertex();

  KVToolHost& m_host;
  CKVOutlineExtension m_extension;
  CKVPaint* m_drawn = nullptr;  // owned by the page
  CKVShape* m_curve = nullptr;  // owned by the page; set while its drag is open
  KVCurveKind m_curveKind = KVCurveKind::kArc;
  bool m_arcLeavesAcross = true;
};
