// The drawing tools of the view: a rectangle, an ellipse, a text frame, a line, an arc, a freehand
// curve or a connector is made on the first move of a drag, follows the pointer until the release,
// and is then one new object of the gesture's undo step. A drawn connector glues at both ends to
// what lies under them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"
#include "model/drawables/rows/geometry_row.h"

class CKalvenView;
class CKVPaint;
class CKVPlaceObject;
class CKVShape;

// Pressed modes of the drawing tools (the first move makes their object) and the modes that
// shape a frame or a line until the release. A drawn connector continues as an end drag.
inline constexpr int32_t kTrackDrawRectangle = 1;
inline constexpr int32_t kTrackDrawEllipse = 2;
inline constexpr int32_t kTrackDrawLine = 3;
inline constexpr int32_t kTrackDrawSector = 4;
inline constexpr int32_t kTrackDrawArc = 5;
inline constexpr int32_t kTrackDrawSpline = 6;
inline constexpr int32_t kTrackDrawText = 7;
inline constexpr int32_t kTrackDrawDirectConnector = 8;
inline constexpr int32_t kTrackDrawSmartConnector = 9;
inline constexpr int32_t kTrackDrawingRectangle = 29;
inline constexpr int32_t kTrackDrawingEllipse = 30;
inline constexpr int32_t kTrackDrawingText = 31;
inline constexpr int32_t kTrackDrawingSpline = 32;
inline constexpr int32_t kTrackDrawingSector = 33;
inline constexpr int32_t kTrackDrawingLine = 34;
inline constexpr int32_t kTrackDrawingArc = 35;
// A segment tool pressed on the first or last vertex of an open outline (line, sector, arc,
// curve), and the modes that then shape the added segment; Ctrl appends a new section to the
// selected shape through the same modes (a curve through the spline drawing mode).
inline constexpr int32_t kTrackExtendLine = 10;
inline constexpr int32_t kTrackExtendSector = 11;
inline constexpr int32_t kTrackExtendArc = 12;
inline constexpr int32_t kTrackExtendSpline = 13;
inline constexpr int32_t kTrackExtendingLine = 37;
inline constexpr int32_t kTrackExtendingSector = 38;
inline constexpr int32_t kTrackExtendingArc = 39;

// What the shape's drag changes, as the view asks for it: a new sector (a circular arc through
// the point of the first move) or a new elliptical arc, a freehand curve, and the next segment of
// an outline as a line, a circular arc or an elliptical arc.
inline constexpr int32_t kDragKindNewSector = 11;
inline constexpr int32_t kDragKindSpline = 12;
inline constexpr int32_t kDragKindNewArc = 13;
inline constexpr int32_t kDragKindNextLine = 19;
inline constexpr int32_t kDragKindNextSector = 20;
inline constexpr int32_t kDragKindNextArc = 21;

// The last row of a section, as the mark of a segment appended with Ctrl; with 0x200 in place of
// 0x400 the first row.
inline constexpr int32_t kPartLastRow = 0x440;
inline constexpr int32_t kPartFirstRow = 0x240;

// The pressed mode a drawing tool starts with; 0 for the other tools.
int32_t DrawingModeOfTool(int32_t tool);

// Marks of a selection entry as the shape's drags take them: kind, section, row and handle.
KVPointSelectionList PointSelectionsOf(const std::vector<KVPartMark>& marks);

// The curves the tools draw as a one-dimensional shape of one row (a circular arc through the point
// of the first move, a quarter ellipse) or as a freehand curve.
enum class KVCurveKind { kSector, kArc, kSpline };

class CKVViewDrawing {
 public:
  explicit CKVViewDrawing(CKalvenView& view) : m_view(view) {}
  CKVViewDrawing(const CKVViewDrawing&) = delete;
  CKVViewDrawing& operator=(const CKVViewDrawing&) = delete;

  // One move of a drawing mode; false when the view's mode is none of them.
  bool TrackMove();
  // The gesture ends (release or cancel): what was drawn stays.
  void EndGesture();
  CKVPaint* GetDrawnObject() const { return m_drawn; }
  // Shift held now, or at the press: a move event may come without its keys.
  bool ShiftHeld() const;
  // The curve's shape from the press point to the current point, inserted into the shown page
  // and selected (joined to the object selected before in the connection mode); null when the
  // points make none.
  CKVShape* CreateCurveShape(KVCurveKind kind);

 private:
  // A segment tool adding to an outline: from a pressed end vertex, or a new section of the
  // selected shape with Ctrl. False when the mode makes a new object instead.
  bool TrackExtension(int32_t mode);
  // The press and current corners in the page's frame, after the minimum size and Shift's square.
  void FrameCorners(KV_DPOINT& a, KV_DPOINT& b) const;
  // Makes the object at the first move, then fits it to the view's current points.
  bool RebuildShape(int32_t mode);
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

  CKalvenView& m_view;
  CKVPaint* m_drawn = nullptr;  // owned by the page
  CKVShape* m_curve = nullptr;  // owned by the page; set while its drag is open
  KVCurveKind m_curveKind = KVCurveKind::kArc;
  bool m_arcLeavesAcross = true;
};
