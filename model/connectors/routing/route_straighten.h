// Straightening a found route through the free space around it: a U-turn's middle segment is
// pulled in towards the obstacle it goes round, and a stretch of the route is replaced by a
// straight run, an L or a Z where that lies clear of every obstacle and leaves the route shorter
// or with fewer bends, never longer. The grid search ranks routes by their runs on the grid it
// was given; in a narrow corridor that grid makes a route weave, and this pass takes out what the
// space beside the grid allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// The boxes a straightened route keeps out of (touching an edge is allowed) and the region it
// stays in, with the two glued ends' exceptions: the first and last segments leave their shapes
// through the margin, so there only the shape itself counts.
struct KVStraightenScene {
  KV_DRECT region;
  std::vector<KV_DRECT> boxes;
  // Index in `boxes` of the obstacle of the shape at the route's first point (-1 for none) and the
  // shape's own box, which the first segment must stay out of; the same for the last point.
  int32_t firstShapeBox = -1;
  KV_DRECT firstShape;
  int32_t lastShapeBox = -1;
  KV_DRECT lastShape;
};

// Straightens an orthogonal route (first point to last, as the search leaves it); the two end
// points and the directions in which the route leaves them stay. Routes that are not orthogonal
// are left as they are. The work is bounded by the route's vertices, not by the space.
void StraightenRoute(const KVStraightenScene& scene, std::vector<KV_DPOINT>& points);

// Bends of an orthogonal route after coincident points and straight-through vertices are taken
// out, and its length.
size_t RouteBendCount(const std::vector<KV_DPOINT>& points);
double RouteLength(const std::vector<KV_DPOINT>& points);
