// Snapping keeps one best candidate: a point (both coordinates) is preferred to a line (one
// coordinate) whatever their distances, because the user aims at crossings.
#include "view/tools/rules/snap_rules.h"

#include <cmath>

namespace {

struct SnapCandidate {
  KV_DPOINT point{0.0, 0.0};
  int32_t kind = kSnapNothing;
  double distance = -1.0;  // squared; -1 while there is none
};

bool WithinTolerance(const KVSnapSettings& s, KV_DPOINT at, KV_DPOINT p) {
  return std::fabs(p.x - at.x) <= s.tolX && std::fabs(p.y - at.y) <= s.tolY;
}

double SquaredDistance(KV_DPOINT a, KV_DPOINT b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A point candidate is taken when there is none yet, it is nearer, or the best is only a line.
void OfferPoint(SnapCandidate& best, KV_DPOINT at, KV_DPOINT p) {
  const double d = SquaredDistance(at, p);
  if (best.distance < 0.0 || d < best.distance || best.kind != kSnapPointKind) best = {p, kSnapPointKind, d};
}

// A line candidate never replaces a point.
void OfferLine(SnapCandidate& best, KV_DPOINT p, double distance) {
  if (best.kind == kSnapPointKind) return;
  if (best.distance < 0.0 || distance < best.distance) best = {p, kSnapLine, distance};
}

// The grid position of cell n of an axis: 0 for the cell at the origin, and the page's edge when
// that lies strictly inside the next cell.
double GridPosition(double n, double step, double origin, double sign, double edge) {
  double c = n == 0.0 ? 0.0 : n * step + origin;
  const double next = c + sign * step;
  if ((edge > c && edge < next) || (edge < c && edge > next)) c = edge;
  return c;
}

bool SnapToGrid(const KVSnapSettings& s, KV_DPOINT at, SnapCandidate& best) {
  if (!(s.stepX > 0.0) || !(s.stepY > 0.0)) return false;
  const double sx = at.x < 0.0 ? -1.0 : 1.0;
  const double sy = at.y < 0.0 ? -1.0 : 1.0;
  const double nx = NearestWhole((at.x - s.originX) / s.stepX);
  const double ny = NearestWhole((at.y - s.originY) / s.stepY);
  const double cx = GridPosition(nx, s.stepX, s.originX, sx, s.pageWidth);
  const double cy = GridPosition(ny, s.stepY, s.originY, sy, s.pageHeight);
  bool found = false;
  for (KV_DPOINT p : {KV_DPOINT{cx, cy}, KV_DPOINT{cx + sx * s.stepX, cy},
                      KV_DPOINT{cx + sx * s.stepX, cy + sy * s.stepY}, KV_DPOINT{cx, cy + sy * s.stepY}}) {
    if (!WithinTolerance(s, at, p)) continue;
    found = true;
    OfferPoint(best, at, p);
  }
  const double gx = nx * s.stepX + s.originX;
  const double gy = ny * s.stepY + s.originY;
  if ((s.options & kSnapToGuides) != 0) {
    // Where a guide crosses a grid line next to the point.
    for (double yg : s.horizontalGuides) {
      if (!((yg > gy && yg < gy + sy * s.stepY) || (yg < gy && yg > gy + sy * s.stepY))) continue;
      const double other = gx + sx * s.stepX;
      const double px = std::fabs(other - at.x) < std::fabs(gx - at.x) ? other : gx;
      if (WithinTolerance(s, at, {px, yg})) OfferPoint(best, at, {px, yg});
    }
    for (double xg : s.verticalGuides) {
      if (!((xg > gx && xg < gx + sx * s.stepX) || (xg < gx && xg > gx + sx * s.stepX))) continue;
      const double other = gy + sy * s.stepY;
      const double py = std::fabs(other - at.y) < std::fabs(gy - at.y) ? other : gy;
      if (WithinTolerance(s, at, {xg, py})) OfferPoint(best, at, {xg, py});
    }
  }
  if (found) return true;
  for (double x : {gx, gx + sx * s.stepX}) {
    if (std::fabs(at.x - x) <= s.tolX) OfferLine(best, {x, at.y}, (at.x - x) * (at.x - x));
  }
  for (double y : {gy, gy + sy * s.stepY}) {
    if (std::fabs(at.y - y) <= s.tolY) OfferLine(best, {at.x, y}, (at.y - y) * (at.y - y));
  }
  return false;
}

void SnapToGuides(const KVSnapSettings& s, KV_DPOINT at, SnapCandidate& best) {
  bool crossing = false;
  for (double yg : s.horizontalGuides) {
    for (double xg : s.verticalGuides) {
      const KV_DPOINT p{xg, yg};
      if (!WithinTolerance(s, at, p)) continue;
      crossing = true;
      const double d = SquaredDistance(at, p);
      if (best.distance < 0.0 || d <= best.distance || best.kind != kSnapPointKind) {
        best = {p, kSnapPointKind, d};
      }
    }
  }
  if (crossing) return;
  for (double yg : s.horizontalGuides) {
    if (std::fabs(yg - at.y) <= s.tolY) OfferLine(best, {at.x, yg}, (yg - at.y) * (yg - at.y));
  }
  for (double xg : s.verticalGuides) {
    if (std::fabs(xg - at.x) <= s.tolX) OfferLine(best, {xg, at.y}, (xg - at.x) * (xg - at.x));
  }
}

}  // namespace

double NearestWhole(double value) { return std::trunc(value < 0.0 ? value - 0.5000001 : value + 0.5000001); }

int32_t SnapModelPoint(const KVSnapSettings& settings, KV_DPOINT& point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return kSnapNothing;
  SnapCandidate best;
  if ((settings.options & kSnapToGrid) != 0) SnapToGrid(settings, point, best);
  if ((settings.options & kSnapToGuides) != 0) SnapToGuides(settings, point, best);
  for (const KV_DPOINT& p : settings.objectPoints) {
    if (WithinTolerance(settings, point, p)) OfferPoint(best, point, p);
  }
  if (best.distance < 0.0 || best.distance > settings.tolX * settings.tolY) return kSnapNothing;
  point = best.point;
  return best.kind;
}
