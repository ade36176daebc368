// What the drawing tools share: their gesture modes, the shape drags they ask for, and the rules
// for the pressed mode of a tool, the held Shift key and the record of a drawn object.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"
#include "model/drawables/rows/geometry_row.h"

class CKVCommandHistory;
class CKVDocument;
class CKVMasterGroup;
class CKVPaint;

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

// Shift held now, or at the press (`pressModifiers`): a move event may come without its keys.
bool IsShiftHeld(int pressModifiers);

// Recalculates what a drawing step changed. The gesture's user action keeps its change scope
// open: the steps after this one are still noted, and the release commits them all.
void SettleDrawingStep(CKVDocument* document);

// Notes the object drawn into the container (a page or a group) in the history (when it
// records), so one Undo takes it out of that container.
void RecordDrawnPaint(CKVCommandHistory* history, CKVPaint& paint, CKVMasterGroup& container);
