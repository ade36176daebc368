/*
 * Moves a point onto one of eight directions around an anchor, working from the two arguments
 * alone and keeping no state.
 */
#include "view/tools/rules/constrain_rules.h"

#include <algorithm>
#include <cmath>

KV_DPOINT ConstrainToEightDirections(KV_DPOINT anchor, KV_DPOINT point) {
  const double dx = point.x - anchor.x;
  const double dy = point.y - anchor.y;
  if (dx == 0.0 && dy == 0.0) return point;
  double angle = std::atan2(dy, dx);
  if (angle < 0.0) angle += 2.0 * KV_PI;
  // Sixteen sectors of 22.5 degrees: two on each side of every direction.
  const int sector = std::clamp(static_cast<int>(angle / (KV_PI / 8.0)), 0, 15);
  switch (sector) {
    case 15: case 0: case 7: case 8: return {point.x, anchor.y};
    case 3: case 4: case 11: case 12: return {anchor.x, point.y};
    default: {
      const double side = std::max(std::fabs(dx), std::fabs(dy));
      // The signs are kept, so from anchor (0, 0) the point (10, -6), in sector 14, becomes (10,
      // -10).
      return {anchor.x + std::copysign(side, dx), anchor.y + std::copysign(side, dy)};
    }
  }
}
