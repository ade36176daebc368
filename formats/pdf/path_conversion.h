// The path buffer of the page drawing: a shape's geometry rows, arcs and cached outlines gathered
// in page model units (before the device's shift and scale), then emitted through the writer.
#pragma once

#include <vector>

#include "formats/pdf/path_point.h"

class CKVPlaceObject;
class CKVSegment;
class ExportDevice;

inline constexpr int32_t kPathMove = 2;
inline constexpr int32_t kPathLine = 1;
inline constexpr int32_t kPathCurve = 4;

// One geometry row of `owner`, its local points taken to the page.
void AppendRowToPath(std::vector<PathPoint>& path, const CKVSegment& row, CKVPlaceObject& owner);
// The row's cached outline points taken to the page: a move for the geometry's first point
// (`first`), lines for every other.
void AppendRowOutline(std::vector<PathPoint>& path, const CKVSegment& row, CKVPlaceObject& owner,
                      bool first);
// An elliptical arc in Bezier pieces, each starting with a line to its first point. At most one
// full turn is drawn; an arc with any value that is not finite adds nothing.
void AppendArcToPath(std::vector<PathPoint>& path, double cx, double cy, double rx, double ry,
                     double start, double sweep, double rotation, CKVPlaceObject* owner);
// Moves, lines and whole curves of the device's buffer through its writer, mapped to page space;
// a curve entry without two more after it is left out.
void EmitPath(ExportDevice& device);
