// The placement of a shape as the router and the side choice of whole-shape glue see it (its
// frame size and the affine map from its frame to world coordinates), and the router directions
// derived from it.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"

// Router directions.
inline constexpr int32_t kRouteLeft = 1;
inline constexpr int32_t kRouteUp = 2;
inline constexpr int32_t kRouteRight = 3;
inline constexpr int32_t kRouteDown = 4;

// Connect types of the end cells: 1-4 a fixed side, 5 automatic.
inline constexpr int32_t kRouteConnectAutomatic = 5;

struct KVShapeFrame {
  double width = 0.0;
  double height = 0.0;
  // World position of the frame origin and world images of the frame's unit axes.
  KV_DPOINT origin;
  KV_DPOINT axisX{1.0, 0.0};
  KV_DPOINT axisY{0.0, 1.0};

  static KVShapeFrame FromBox(const KV_DRECT& box);
  KV_DPOINT LocalToWorld(const KV_DPOINT& local) const;
  // A degenerate frame (axes without area) maps everything to its origin.
  KV_DPOINT WorldToLocal(const KV_DPOINT& world) const;
  KV_DPOINT Centre() const { return {width / 2, height / 2}; }
  // Side midpoints in the frame: 1 left, 2 top, 3 right, 4 bottom; the origin for anything else.
  KV_DPOINT SideMidpoint(int32_t side) const;
};

// Router direction of the vector from `from` to `to` by its angle, in quarter-turn sectors.
int32_t DirectionOfVector(const KV_DPOINT& from, const KV_DPOINT& to);
// Router direction into which a shape's side (1 left, 2 top, 3 right, 4 bottom) faces in world.
int32_t WorldDirectionOfSide(const KVShapeFrame& shape, int32_t side);
// Whether `other` lies wholly in router direction `direction` from `shape`, by the side
// midpoints of `other` taken into the frame of `shape`.
bool ShapeLiesInDirection(const KVShapeFrame& shape, const KVShapeFrame& other, int32_t direction);
// The midpoint of a side by side code (0 bottom, 1 top, 2 left, 3 right; 4 the centre) moved
// outwards by `margin`, in world coordinates; the frame origin for any other code.
KV_DPOINT SideExitPoint(const KVShapeFrame& shape, int32_t side, double margin);
