// Arcs and elliptic arcs of a DXF drawing as point lists: 64 segments a full turn, at least 2,
// each point computed from the start angle (never summed step by step, which loses the end).
#pragma once

#include <vector>

#include "formats/dxf/import/dxf_matrix.h"

// Appends the points of the arc from `startDegrees` counter-clockwise to `endDegrees`; an end below
// the start goes through 0. An arc of more than one turn is drawn as one turn. False, with nothing
// appended, when a value is not finite.
bool ArcToPoints(std::vector<DxfVector>& points, DxfVector centre, double radius, double startDegrees,
                 double endDegrees);

// The same for an ellipse of the major-axis vector (from the centre) and the ratio of minor to major
// axis, between two angles given in degrees, about its own centre.
bool EllipseArcToPoints(std::vector<DxfVector>& points, DxfVector centre, DxfVector majorAxis, double ratio,
                        double startDegrees, double endDegrees);

// Segments of a sweep in radians: 32/pi a radian, at least 2.
int DxfSegmentCount(double sweepRadians);

// The sweep from start to end (radians), wrapped into (0, 2 pi] when the end is below the start and
// capped at one turn.
double DxfSweep(double startRadians, double endRadians);
