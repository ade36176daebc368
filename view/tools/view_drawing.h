// The drawing tools of the view: a rectangle, an ellipse, a text frame, a line, an arc, a freehand
// curve or a connector is made on the first move of a drag, follows the pointer until the release,
// and is then one new object of the gesture's undo step. A drawn connector glues at both ends to
// what lies under them.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"

class CKalvenView;
class CKVPage;
class CKVPaint;
class CKVPlaceObject;
class CKVShape;
struct KVGlueRequest;

// Pressed modes of the drawing tools (the first move makes their object) and the modes that
// shape a frame or a line until the release. A drawn connector continues as an end drag.
inline constexpr int32_t kTrackDrawRectangle = 1;
inline constexpr int32_t kTrackDrawEllipse = 2;
inline constexpr int32_t kTrackDrawLine = 3;
inline constexpr int32_t kTrackDrawArc = 5;
inline constexpr int32_t kTrackDrawSpline = 6;
inline constexpr int32_t kTrackDrawText = 7;
inline constexpr int32_t kTrackDrawDirectConnector = 8;
inline constexpr int32_t kTrackDrawSmartConnector = 9;
inline constexpr int32_t kTrackDrawingRectangle = 29;
inline constexpr int32_t kTrackDrawingEllipse = 30;
inline constexpr int32_t kTrackDrawingText = 31;
inline constexpr int32_t kTrackDrawingSpline = 32;
inline constexpr int32_t kTrackDrawingLine = 34;
inline constexpr int32_t kTrackDrawingArc = 35;
// A segment tool pressed on the first or last vertex of an open outline (line, arc, curve), and
// the modes that then shape the added segment; Ctrl appends a new section to the selected shape
// through the same modes.
inline constexpr int32_t kTrackExtendLine = 10;
inline constexpr int32_t kTrackExtendArc = 12;
inline constexpr int32_t kTrackExtendSpline = 13;
inline constexpr int32_t kTrackExtendingLine = 37;
inline constexpr int32_t kTrackExtendingArc = 39;

// The pressed mode a drawing tool starts with; 0 for the other tools.
int32_t DrawingModeOfTool(int32_t tool);

// Where the end of a one-dimensional object would glue: false when nothing lies under it.
bool FindEndGlue(CKVPage& page, CKVPlaceObject& line, bool begin, KVGlueRequest& request);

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

 private:
  bool ShiftHeld() const;
  // A segment tool adding to an outline: from a pressed end vertex, or a new section of the
  // selected shape with Ctrl. False when the mode makes a new object instead.
  bool TrackExtension(int32_t mode);
  // The press and current corners in the page's frame, after the minimum size and Shift's square.
  void FrameCorners(KV_DPOINT& a, KV_DPOINT& b) const;
  // Makes the object at the first move, then fits it to the view's current points.
  bool RebuildShape(int32_t mode);
  bool BeginConnector(bool smart);
  // An arc or a freehand curve: made at the first move, then shaped by the shape's own drag,
  // which the end of the gesture commits.
  bool BeginCurve(bool spline);
  void DragCurve();
  void BendArcTo(KV_DPOINT end);
  void EndCurve();

  CKalvenView& m_view;
  CKVPaint* m_drawn = nullptr;  // owned by the page
  CKVShape* m_curve = nullptr;  // owned by the page; set while its drag is open
  bool m_arcLeavesAcross = true;
};
