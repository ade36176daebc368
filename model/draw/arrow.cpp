/*
 * Places and draws heads on the ends of a polyline. LineEndHead turns a line-end code into a head,
 * ComputePlacement walks the polyline from that end until it leaves a circle around the tip,
 * TrimPolyline cuts the line back to that crossing, and Draw turns, scales and moves the figures
 * there. The placement carries the result from step to step, so it has to be computed on the
 * polyline before that end is trimmed. The built-in heads live in one table shared by the whole
 * process.
 */
#include "model/draw/arrow.h"

#include <cmath>

#include "model/draw/device_types.h"
#include "model/draw/meta_dc.h"

namespace {

std::vector<CKVArrow>& BuiltInTable() {
  static std::vector<CKVArrow> heads;
  return heads;
}

// The parameter at which segment a->b leaves the circle of radius r about c; -1 when it does not.
double CircleExit(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c, double r) {
  // Solves |a + t(b - a) - c| = r as a quadratic in t. From a = c = (0,0) to b = (10,0) with r =
  // 4, qa is 100, qb 0 and qc -16, so disc is 6400 and t = 80 / 200 = 0.4.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double fx = a.x - c.x;
  const double fy = a.y - c.y;
  const double qa = dx * dx + dy * dy;
  // Two equal points have no direction, and qa is the divisor below.
  if (qa == 0.0) return -1.0;
  const double qb = 2 * (fx * dx + fy * dy);
  const double qc = fx * fx + fy * fy - r * r;
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return -1.0;
  // The larger root is where the line goes out of the circle; the smaller one is where it comes
  // in.
  const double t = (-qb + std::sqrt(disc)) / (2 * qa);
  return t >= 0.0 && t <= 1.0 ? t : -1.0;
}

}  // namespace

double GetLineEndScale(int32_t sizeCode) {
  switch (sizeCode) {
    case 0: return 0.5;
    case 1: return 0.75;
    case 3: return 1.5;
    case 4: return 2.0;
    default: return 1.0;
  }
}

const std::vector<CKVArrow>& BuiltInArrows() { return BuiltInTable(); }

// Pointers that LineEndHead gave out earlier point into the old table and must not be used after
// this.
void SetBuiltInArrows(std::vector<CKVArrow> heads) { BuiltInTable() = std::move(heads); }

const CKVArrow* LineEndHead(int32_t code, const std::vector<CKVArrow>* ownHeads) {
  if (code == 0) return nullptr;
  const std::vector<CKVArrow>& builtIn = BuiltInTable();
  size_t row = 0;
  // Codes that match neither branch keep row 0. With two own heads, code 63 answers own head 1,
  // while code 64 falls back to built-in head 0.
  if (code >= 1 && code <= kBuiltInArrowCount) {
    row = static_cast<size_t>(code - 1);
  } else if (code >= 62 && ownHeads != nullptr &&
             static_cast<size_t>(code - 62) < ownHeads->size()) {
    return &(*ownHeads)[code - 62];
  }
  return row < builtIn.size() ? &builtIn[row] : nullptr;
}

void CKVArrow::ComputePlacement(double widthScale, const KV_DPOINT* points, int32_t count,
                                bool atBegin, int32_t sizeCode, double defaultAngle,
                                KVArrowPlacement& placement) const {
  placement = KVArrowPlacement{};
  if (points == nullptr || count < 1) return;
  const double scale = GetLineEndScale(sizeCode) * widthScale;
  // The circle reaches as far as the head's diagonal: width 3 and height 4 at scale 3 give a
  // radius of 15.
  const double radius = std::hypot(width, height) * scale;
  const KV_DPOINT tip = atBegin ? points[0] : points[count - 1];
  placement.position = tip;
  placement.scale = scale;
  placement.angle = defaultAngle;
  bool directed = false;
  for (int32_t k = 0; k + 1 < count; ++k) {
    // Segments taken from the end the head sits on.
    const int32_t from = atBegin ? k : count - 1 - k;
    const int32_t to = atBegin ? k + 1 : count - 2 - k;
    const KV_DPOINT& a = points[from];
    const KV_DPOINT& b = points[to];
    // The first segment with distinct ends gives the direction, which stays in force when the
    // whole line lies inside the circle. Then t and index remain -1 and TrimPolyline leaves the
    // line alone.
    if (!directed && (a.x != b.x || a.y != b.y)) {
      placement.angle = std::atan2(b.y - a.y, b.x - a.x);
      directed = true;
    }
    const double t = CircleExit(a, b, tip, radius);
    if (t >= 0.0) {
      placement.t = t;
      placement.index = from;
      placement.crossing = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      // With a radius of 0 the crossing is the tip itself, and atan2(0, 0) would overwrite the
      // direction already found.
      if (placement.crossing.x != tip.x || placement.crossing.y != tip.y) {
        placement.angle =
            std::atan2(placement.crossing.y - tip.y, placement.crossing.x - tip.x);
      }
      return;
    }
  }
}

int32_t CKVArrow::TrimPolyline(KV_DPOINT* points, int32_t* count, bool atBegin,
                               const KVArrowPlacement& placement) const {
  if (!shortensLine || !(placement.t >= 0.0 && placement.t <= 1.0)) return 0;
  if (placement.index < 0 || placement.index >= *count) return 0;
  if (atBegin) {
    // With 5 points and index 2, points 2..4 move to 0..2, the count becomes 3 and point 0 becomes
    // the crossing. An index computed for the other end before this is too high by the number
    // returned.
    const int32_t removed = placement.index;
    for (int32_t i = removed; i < *count; ++i) points[i - removed] = points[i];
    *count -= removed;
    points[0] = placement.crossing;
    return removed;
  }
  *count = placement.index + 1;
  // The points behind the crossing are dropped by the count alone, so nothing shifts and the
  // answer is 0.
  points[placement.index] = placement.crossing;
  return 0;
}

void CKVArrow::Draw(CKVMetaDC& port, const KVArrowPlacement& placement) const {
  const double c = std::cos(placement.angle);
  const double s = std::sin(placement.angle);
  std::vector<POINT> device;
  for (const KVArrowFigure& figure : figures) {
    device.clear();
    for (const KV_DPOINT& p : figure.points) {
      const double x = p.x * placement.scale;
      const double y = p.y * placement.scale;
      // Rounding comes last, after turning and moving, so that errors do not add up. At a quarter
      // turn the head point (1, 0) lands at (0, 1) from the tip.
      device.push_back({RoundToDevice(placement.position.x + x * c - y * s),
                        RoundToDevice(placement.position.y + x * s + y * c)});
    }
    const int n = static_cast<int>(device.size());
    if (figure.filled) {
      port.FillPolygon(device.data(), n);
    } else {
      port.Polyline(device.data(), n);
    }
  }
}
