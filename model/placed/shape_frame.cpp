/*
 * Maps points between a shape's frame and the world, and answers the router's questions about
 * sides and directions through that map. Facing directions are measured after going out to the
 * world, while the test of where another shape lies brings that shape into the first one's frame.
 * Two side numberings meet here: SideMidpoint counts 1 to 4 from the left, SideExitPoint 0 to 3
 * from the bottom, so a code for one must not be handed to the other.
 */
#include "model/placed/shape_frame.h"

#include <algorithm>
#include <cmath>

// The axes keep their default unit values, so local (0, 0) is the box's left top corner and
// lengths are unchanged.
KVShapeFrame KVShapeFrame::FromBox(const KV_DRECT& box) {
  KVShapeFrame frame;
  frame.width = box.right - box.left;
  frame.height = box.bottom - box.top;
  frame.origin = {box.left, box.top};
  return frame;
}

KV_DPOINT KVShapeFrame::LocalToWorld(const KV_DPOINT& local) const {
  return {origin.x + local.x * axisX.x + local.y * axisY.x,
          origin.y + local.x * axisX.y + local.y * axisY.y};
}

KV_DPOINT KVShapeFrame::WorldToLocal(const KV_DPOINT& world) const {
  double det = axisX.x * axisY.y - axisY.x * axisX.y;
  // A NaN determinant compares unequal to zero, hence the separate finite test before dividing.
  if (det == 0.0 || !std::isfinite(det)) return {0.0, 0.0};
  double dx = world.x - origin.x;
  double dy = world.y - origin.y;
  return {(dx * axisY.y - dy * axisY.x) / det, (axisX.x * dy - axisX.y * dx) / det};
}

KV_DPOINT KVShapeFrame::SideMidpoint(int32_t side) const {
  switch (side) {
    case 1: return {0.0, height / 2};
    case 2: return {width / 2, 0.0};
    case 3: return {width, height / 2};
    case 4: return {width / 2, height};
    default: return {0.0, 0.0};
  }
}

int32_t DirectionOfVector(const KV_DPOINT& from, const KV_DPOINT& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  // atan2 gives negative angles for the upper half, where y is smaller; a full turn is added so
  // that the sectors can be tested in ascending order.
  if (a < 0) a += 2 * KV_PI;
  constexpr double q = 0.785398163375;
  // The right sector straddles angle zero and needs two tests. From (0, 0) to (1, 2) the angle is
  // about 1.107, between q and 3q, which gives down; two equal points give angle 0 and so right.
  if (a <= q || a > 7 * q) return kRouteRight;
  if (a <= 3 * q) return kRouteDown;
  if (a <= 5 * q) return kRouteLeft;
  return kRouteUp;
}

int32_t WorldDirectionOfSide(const KVShapeFrame& shape, int32_t side) {
  return DirectionOfVector(shape.LocalToWorld(shape.Centre()),
                           shape.LocalToWorld(shape.SideMidpoint(side)));
}

bool ShapeLiesInDirection(const KVShapeFrame& shape, const KVShapeFrame& other, int32_t direction) {
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (int32_t side = 1; side <= 4; ++side) {
    KV_DPOINT p = shape.WorldToLocal(other.LocalToWorld(other.SideMidpoint(side)));
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The comparisons are strict: for a width of 4, a midpoint at x = 4 rules out right, while a
  // smallest x of 4.5 passes.
  switch (direction) {
    case kRouteLeft: return maxX < 0.0;
    case kRouteUp: return maxY < 0.0;
    case kRouteRight: return minX > shape.width;
    case kRouteDown: return minY > shape.height;
    default: return false;
  }
}

// The margin is applied in frame units before the map, so the axes turn and scale it too. Code 4
// ignores it.
KV_DPOINT SideExitPoint(const KVShapeFrame& shape, int32_t side, double m) {
  double w = shape.width;
  double h = shape.height;
  KV_DPOINT local;
  switch (side) {
    case 0: local = {w / 2, h + m}; break;
    case 1: local = {w / 2, -m}; break;
    case 2: local = {-m, h / 2}; break;
    case 3: local = {w + m, h / 2}; break;
    case 4: local = {w / 2, h / 2}; break;
    default: local = {0.0, 0.0}; break;
  }
  return shape.LocalToWorld(local);
}
