/*
 * Crossings reported one at a time become drawable bumps in three stages, all stored on the vertex
 * that ends the segment. AddCrossing keeps the crossings sorted in the direction of travel,
 * BuildJumps turns them into jumps and fuses those that meet, and AppendJumpOutlines gives each
 * jump its points. The stages run in that order, because each reads what the one before left
 * behind. All of them take the segment's axis from the vertex's direction bit, so it must be set
 * beforehand.
 */
#include "model/connectors/routing/line_jumps.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Appends points given as (offset along the travel, height of the bump) around the jump's centre.
void AppendJumpShape(KVRouteRun& jump, bool vertical, bool forward,
                     std::initializer_list<KV_DPOINT> shape) {
  // Travel direction flips only the offset along the line, so points come out in drawing order
  // while the bump stays on the same side. With centre (50,100), vertical and backward, the shape
  // point (-5, 4) becomes (46,105).
  double sign = forward ? 1.0 : -1.0;
  for (const KV_DPOINT& p : shape) {
    double along = p.x * sign;
    if (vertical) {
      jump.outline.push_back({jump.point.x - p.y, jump.point.y + along});
    } else {
      jump.outline.push_back({jump.point.x + along, jump.point.y - p.y});
    }
  }
}

double CrossingDistance(const KVRouteData& vertex, const KV_DPOINT& point) {
  return vertex.IsVertical() ? std::fabs(point.y - vertex.point.y) : std::fabs(point.x - vertex.point.x);
}

}  // namespace

// The direction bit of `vertex` picks the coordinate that measures distance. A duplicate must
// match exactly in both coordinates and in id, so two connectors crossing at one point are both
// kept.
bool AddCrossing(KVRouteData& vertex, const KV_DPOINT& point, int32_t crossingId, const KV_DPOINT& previous) {
  (void)previous;  // the order runs from the previous vertex, read from the distance to this one
  // Set before the duplicate test, so the flag holds even when nothing is inserted.
  vertex.flags |= kRouteHasJumps;
  for (const KVRoutePath& crossing : vertex.crossings) {
    if (crossing.point.x == point.x && crossing.point.y == point.y && crossing.crossingId == crossingId) {
      return false;
    }
  }
  double distance = CrossingDistance(vertex, point);
  // The list runs from farthest to nearest to this vertex. With the vertex at x=100 and crossings
  // at 20 and 60, a new one at 40 has distance 60 and goes before the first smaller distance, 40,
  // giving 20, 40, 60. Equal distances keep their order of arrival.
  auto at = std::find_if(vertex.crossings.begin(), vertex.crossings.end(), [&](const KVRoutePath& c) {
    return CrossingDistance(vertex, c.point) < distance;
  });
  vertex.crossings.insert(at, KVRoutePath{point, crossingId});
  return true;
}

// `size` is half a jump's width. The jumps are rebuilt from the crossings on each call, which also
// drops outlines appended earlier.
void BuildJumps(KVRouteData& vertex, double size) {
  for (KVRouteRun& jump : vertex.jumps) jump.FreePoints();
  vertex.jumps.clear();
  for (const KVRoutePath& crossing : vertex.crossings) {
    KVRouteRun jump;
    jump.point = crossing.point;
    jump.size = 2 * size;
    vertex.jumps.push_back(std::move(jump));
  }
  bool vertical = vertex.IsVertical();
  auto centre = [vertical](const KVRouteRun& j) { return vertical ? j.point.y : j.point.x; };
  bool merged = true;
  // A merged jump is wider and may now reach one already passed over, so passes repeat until one
  // merges nothing. Each merge removes a jump, so the loop ends.
  while (merged) {
    merged = false;
    for (size_t g = 0; g < vertex.jumps.size(); ++g) {
      for (size_t q = g + 1; q < vertex.jumps.size();) {
        KVRouteRun& a = vertex.jumps[g];
        const KVRouteRun& b = vertex.jumps[q];
        double aLo = centre(a) - a.size / 2, aHi = centre(a) + a.size / 2;
        double bLo = centre(b) - b.size / 2, bHi = centre(b) + b.size / 2;
        // With size 5, crossings at 20 and 28 span 15..25 and 23..33; they become one jump centred
        // at 24 with size 18. The test is inclusive, so spans that only touch merge too.
        if (aLo <= bHi && bLo <= aHi) {
          double lo = std::min(aLo, bLo);
          double hi = std::max(aHi, bHi);
          (vertical ? a.point.y : a.point.x) = (lo + hi) / 2;
          a.size = hi - lo;
          vertex.jumps.erase(vertex.jumps.begin() + static_cast<std::ptrdiff_t>(q));
          merged = true;
        } else {
          ++q;
        }
      }
    }
  }
}

// Points are added to whatever the outlines already hold, so a second call without BuildJumps
// between would double them. An unlisted jump type adds no points.
void AppendJumpOutlines(KVRouteData& vertex, const KV_DPOINT& previous, int32_t jumpType, double height) {
  bool vertical = vertex.IsVertical();
  bool forward = vertical ? vertex.point.y > previous.y : vertex.point.x > previous.x;
  for (KVRouteRun& jump : vertex.jumps) {
    switch (jumpType) {
      case kJumpSquare: AppendSquareJump(jump, vertical, forward, jump.size, height); break;
      case kJumpArc: AppendArcJump(jump, vertical, forward, jump.size, height); break;
      case kJumpTwoSides: AppendTwoSidedJump(jump, vertical, forward, jump.size, height); break;
      case kJumpThreeSides: AppendThreeSidedJump(jump, vertical, forward, jump.size, height); break;
      case kJumpGap: AppendGapJump(jump, vertical, forward, jump.size, height); break;
      default: break;
    }
  }
}

void AppendSquareJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height) {
  double r = width / 2;
  AppendJumpShape(jump, vertical, forward, {{-r, 0}, {-r, height}, {r, height}, {r, 0}});
}

void AppendTwoSidedJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height) {
  double r = width / 2;
  AppendJumpShape(jump, vertical, forward, {{-r, 0}, {0, height}, {r, 0}});
}

void AppendThreeSidedJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height) {
  double r = width / 2;
  // Dividing by the square root of 3 makes the slanted sides rise at 60 degrees. Width 10 and
  // height 3 give a slope of about 1.73, so the top runs from -3.27 to 3.27.
  double slope = height / 1.7320508075;
  AppendJumpShape(jump, vertical, forward, {{-r, 0}, {-r + slope, height}, {r - slope, height}, {r, 0}});
}

void AppendGapJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height) {
  (void)height;
  double r = width / 2;
  AppendJumpShape(jump, vertical, forward, {{-r, 0}, {r, 0}});
}

void AppendArcJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height) {
  (void)height;  // the arc is a half circle over the jump's width
  double r = width / 2;
  double step = KV_PI * 0.1;
  double start;
  // On a vertical segment the negative factor mirrors both coordinates, so the middle of the
  // sweep, where the cosine is 1, lands at x - r.
  double u = vertical ? -1.0 : 1.0;
  if (!vertical) {
    start = forward ? KV_PI : 0.0;
    step = forward ? step : -step;
  } else {
    start = forward ? 1.57079632675 : 3 * 1.57079632675;
    step = forward ? -step : step;
  }
  // Ten steps of a tenth of pi give eleven points, both ends included. Horizontal and forward, the
  // angle runs from pi to 2 pi: from x - r, over y - r at the middle, to x + r.
  for (int i = 0; i <= 10; ++i) {
    double a = start + i * step;
    jump.outline.push_back({jump.point.x + u * r * std::cos(a), jump.point.y + u * r * std::sin(a)});
  }
}
