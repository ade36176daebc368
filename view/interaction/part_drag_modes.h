// Tracking modes and part kinds of the drags that change a part of a selected object: a vertex,
// a control handle, a connection point or a handle of a smart connector's route.
#pragma once

#include <cstdint>

#include "view/view_types.h"

// Pressed modes, set by the press.
inline constexpr int32_t kTrackVertex = 23;
inline constexpr int32_t kTrackControlHandle = 24;
inline constexpr int32_t kTrackConnectionPoint = 25;
inline constexpr int32_t kTrackAddConnectionPoint = 26;
inline constexpr int32_t kTrackKnee = 27;
inline constexpr int32_t kTrackRouteSegment = 28;
// Their drag modes, set by the first move.
inline constexpr int32_t kTrackDraggingVertices = 55;
inline constexpr int32_t kTrackDraggingConnectionPoints = 56;
inline constexpr int32_t kTrackDraggingControlHandles = 57;
inline constexpr int32_t kTrackDraggingKnee = 58;
inline constexpr int32_t kTrackDraggingRouteSegment = 59;

// Route handles of a smart connector: a knee carries this bit, a segment handle is moved
// sideways (0x48000) or up and down (0x88000).
inline constexpr int32_t kPartRouteKnee = 0x4000;
inline constexpr int32_t kPartRouteSegmentSideways = 0x48000;
inline constexpr int32_t kPartRouteSegmentUpDown = 0x88000;
// The end vertices of an open outline carry one of these beside the vertex bit.
inline constexpr int32_t kPartOpenStart = 0x200;
inline constexpr int32_t kPartOpenEnd = 0x400;

// Cursors of the part handles.
inline constexpr int32_t kCursorEndVertex = 3004;
inline constexpr int32_t kCursorNewConnectionPoint = 3007;
inline constexpr int32_t kCursorConnectionPoint = 3008;
inline constexpr int32_t kCursorInsertVertex = 3028;
inline constexpr int32_t kCursorSplitOutline = 3031;

// The tools whose handles are the vertices of a shape's outline (tool ids 5, 6, 7, 9 and 14).
inline bool IsVertexHandleTool(int32_t tool) { return tool == 5 || tool == 6 || tool == 7 || tool == 9 || tool == 14; }

inline bool IsPartPressMode(int32_t mode) { return mode >= kTrackVertex && mode <= kTrackRouteSegment; }
inline bool IsPartDragMode(int32_t mode) {
  return mode >= kTrackDraggingVertices && mode <= kTrackDraggingRouteSegment;
}

// Marks of an outline's points: vertices, spline controls and knots.
inline bool IsVertexKind(int32_t kind) { return (kind & (kPartVertex | kPartSplineControl | kPartKnee)) != 0; }
