#include "model/connectors/routing/route_straighten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// How far apart (in vertices) the two ends of a replaced stretch may lie, and how many
// replacements and collision tests one route may take: the pass stays linear in the route.
constexpr size_t kStretchVertices = 4;
constexpr size_t kChangesPerVertex = 4;
constexpr size_t kTestsPerVertex = 40;
// A box edge the route runs along is touched, not entered.
constexpr double kEdgeSlack = 1e-7;

enum Heading : int32_t { kEast = 0, kSouth = 1, kWest = 2, kNorth = 3, kNoHeading = -1 };

int32_t HeadingOf(const KV_DPOINT& a, const KV_DPOINT& b) {
  if (a.y == b.y && a.x != b.x) return b.x > a.x ? kEast : kWest;
  if (a.x == b.x && a.y != b.y) return b.y > a.y ? kSouth : kNorth;
  return kNoHeading;
}

bool Opposite(int32_t a, int32_t b) { return a >= 0 && b >= 0 && (a + 2) % 4 == b; }

double Distance(const KV_DPOINT& a, const KV_DPOINT& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

bool SamePoint(const KV_DPOINT& a, const KV_DPOINT& b) { return a.x == b.x && a.y == b.y; }

bool Orthogonal(const std::vector<KV_DPOINT>& points) {
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i - 1].x != points[i].x && points[i - 1].y != points[i].y) return false;
  }
  return true;
}

// Takes out coincident points and vertices the route runs straight through (or doubles back on,
// which leaves a part of the run it already covered).
void Tidy(std::vector<KV_DPOINT>& points) {
  std::vector<KV_DPOINT> out;
  out.reserve(points.size());
  for (const KV_DPOINT& p : points) {
    if (!out.empty() && SamePoint(out.back(), p)) continue;
    while (out.size() >= 2) {
      const KV_DPOINT& a = out[out.size() - 2];
      const KV_DPOINT& b = out.back();
      if (!((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y))) break;
      out.pop_back();
    }
    if (!out.empty() && SamePoint(out.back(), p)) continue;
    out.push_back(p);
  }
  points.swap(out);
}

// The scene's boxes bucketed by a coarse grid of cells, so a segment or a swept strip looks only
// at the boxes of the cells it passes. Boxes over many cells are kept aside and always looked at.
class StraightenIndex {
 public:
  explicit StraightenIndex(const KVStraightenScene& scene) : m_scene(scene) {
    const KV_DRECT& r = scene.region;
    double width = std::max(r.right - r.left, 1.0);
    double height = std::max(r.bottom - r.top, 1.0);
    double cell = std::sqrt(width * height / static_cast<double>(std::max<size_t>(scene.boxes.size(), 1)));
    if (!(cell > 0.0) || !std::isfinite(cell)) cell = std::max(width, height);
    m_columns = std::clamp(static_cast<int32_t>(std::ceil(width / cell)), 1, kMaxCells);
    m_rows = std::clamp(static_cast<int32_t>(std::ceil(height / cell)), 1, kMaxCells);
    m_cellWidth = width / m_columns;
    m_cellHeight = height / m_rows;
    m_stamp.assign(scene.boxes.size(), 0);
    std::vector<int32_t> counts(static_cast<size_t>(m_columns * m_rows) + 1, 0);
    auto forCells = [&](const KV_DRECT& b, auto visit) {
      auto [c0, c1] = Span(b.left, b.right, r.left, m_cellWidth, m_columns);
      auto [r0, r1] = Span(b.top, b.bottom, r.top, m_cellHeight, m_rows);
      for (int32_t y = r0; y <= r1; ++y) {
        for (int32_t x = c0; x <= c1; ++x) visit(static_cast<size_t>(y * m_columns + x));
      }
    };
    std::vector<uint8_t> large(scene.boxes.size(), 0);
    for (size_t i = 0; i < scene.boxes.size(); ++i) {
      const KV_DRECT& b = scene.boxes[i];
      if (!(b.left <= b.right && b.top <= b.bottom)) continue;  // a box without an inside (or a number)
      if (!b.Meets(r)) continue;
      auto [c0, c1] = Span(b.left, b.right, r.left, m_cellWidth, m_columns);
      auto [r0, r1] = Span(b.top, b.bottom, r.top, m_cellHeight, m_rows);
      if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kLargeCells) {
        large[i] = 1;
        m_large.push_back(static_cast<int32_t>(i));
        continue;
      }
      forCells(b, [&](size_t cellIndex) { ++counts[cellIndex + 1]; });
    }
    for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    m_cellStart = counts;
    m_entries.resize(static_cast<size_t>(counts.back()));
    for (size_t i = 0; i < scene.boxes.size(); ++i) {
      const KV_DRECT& b = scene.boxes[i];
      if (large[i] != 0 || !(b.left <= b.right && b.top <= b.bottom) || !b.Meets(r)) continue;
      forCells(b, [&](size_t cellIndex) { m_entries[static_cast<size_t>(counts[cellIndex]++)] = static_cast<int32_t>(i); });
    }
  }

  // Every box meeting the closed rectangle, once, until `visit` answers false.
  template <typename Visit>
  void ForEachMeeting(const KV_DRECT& area, Visit visit) {
    ++m_visit;
    auto take = [&](int32_t i) {
      uint32_t& stamp = m_stamp[static_cast<size_t>(i)];
      if (stamp == m_visit) return true;
      stamp = m_visit;
      return !m_scene.boxes[static_cast<size_t>(i)].Meets(area) || visit(i);
    };
    for (int32_t i : m_large) {
      if (!take(i)) return;
    }
    const KV_DRECT& r = m_scene.region;
    auto [c0, c1] = Span(area.left, area.right, r.left, m_cellWidth, m_columns);
    auto [r0, r1] = Span(area.top, area.bottom, r.top, m_cellHeight, m_rows);
    for (int32_t y = r0; y <= r1; ++y) {
      for (int32_t x = c0; x <= c1; ++x) {
        size_t cellIndex = static_cast<size_t>(y * m_columns + x);
        for (int32_t k = m_cellStart[cellIndex]; k < m_cellStart[cellIndex + 1]; ++k) {
          if (!take(m_entries[static_cast<size_t>(k)])) return;
        }
      }
    }
  }

  // Whether the axis-parallel segment leaves the region or enters a box. A segment starting at
  // the route's first point (or ending at its last) passes its own shape's margin and is held
  // only to the shape itself.
  bool Blocked(const KV_DPOINT& a, const KV_DPOINT& b, bool fromFirst, bool toLast) {
    ++m_tests;
    const KV_DRECT& r = m_scene.region;
    KV_DRECT seg{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (seg.left < r.left || seg.right > r.right || seg.top < r.top || seg.bottom > r.bottom) return true;
    if (fromFirst && m_scene.firstShapeBox >= 0 && Enters(seg, m_scene.firstShape)) return true;
    if (toLast && m_scene.lastShapeBox >= 0 && Enters(seg, m_scene.lastShape)) return true;
    bool blocked = false;
    ForEachMeeting(seg, [&](int32_t i) {
      if ((fromFirst && i == m_scene.firstShapeBox) || (toLast && i == m_scene.lastShapeBox)) return true;
      blocked = Enters(seg, m_scene.boxes[static_cast<size_t>(i)]);
      return !blocked;
    });
    return blocked;
  }

  size_t Tests() const { return m_tests; }

 private:
  static constexpr int32_t kMaxCells = 48;
  static constexpr int64_t kLargeCells = 16;

  // A segment (degenerate box) enters a box when it reaches the box's open inside.
  static bool Enters(const KV_DRECT& seg, const KV_DRECT& box) {
    if (seg.left == seg.right) {
      return box.left + kEdgeSlack < seg.left && seg.left < box.right - kEdgeSlack &&
             seg.top < box.bottom - kEdgeSlack && box.top + kEdgeSlack < seg.bottom;
    }
    return box.top + kEdgeSlack < seg.top && seg.top < box.bottom - kEdgeSlack &&
           seg.left < box.right - kEdgeSlack && box.left + kEdgeSlack < seg.right;
  }

  static std::pair<int32_t, int32_t> Span(double lo, double hi, double origin, double size, int32_t count) {
    auto cellOf = [&](double v) {
      double c = std::floor((v - origin) / size);
      if (!(c >= 0.0)) return 0;
      return static_cast<int32_t>(std::min(c, static_cast<double>(count - 1)));
    };
    return {cellOf(lo), cellOf(hi)};
  }

  const KVStraightenScene& m_scene;
  int32_t m_columns = 1;
  int32_t m_rows = 1;
  double m_cellWidth = 1.0;
  double m_cellHeight = 1.0;
  std::vector<int32_t> m_cellStart;
  std::vector<int32_t> m_entries;
  std::vector<int32_t> m_large;
  std::vector<uint32_t> m_stamp;
  uint32_t m_visit = 0;
  size_t m_tests = 0;
};

// A replacement for the stretch between two vertices, corner points only.
struct Replacement {
  std::array<KV_DPOINT, 4> points{};
  size_t count = 0;
  size_t bends = 0;
  double length = 0.0;
};

class Straightener {
 public:
  Straightener(const KVStraightenScene& scene, std::vector<KV_DPOINT>& points)
      : m_scene(scene), m_index(scene), m_points(points) {}

  void Run() {
    const size_t budget = kTestsPerVertex * m_points.size();
    size_t changes = kChangesPerVertex * m_points.size();
    m_firstHeading = HeadingOf(m_points[0], m_points[1]);
    m_lastHeading = HeadingOf(m_points[m_points.size() - 2], m_points.back());
    bool changed = true;
    while (changed && changes > 0 && m_index.Tests() < budget) {
      changed = false;
      for (size_t k = 1; k + 2 < m_points.size() && changes > 0; ++k) {
        if (PullIn(k)) {
          changed = true;
          --changes;
        }
      }
      for (size_t i = 0; i + 2 < m_points.size() && changes > 0 && m_index.Tests() < budget; ++i) {
        if (Shortcut(i)) {
          changed = true;
          --changes;
        }
      }
    }
  }

 private:
  size_t Last() const { return m_points.size() - 1; }

  // Accepts a change only when the route still leaves and reaches its ends as before.
  bool Commit(std::vector<KV_DPOINT>& candidate) {
    Tidy(candidate);
    if (candidate.size() < 2 || HeadingOf(candidate[0], candidate[1]) != m_firstHeading ||
        HeadingOf(candidate[candidate.size() - 2], candidate.back()) != m_lastHeading) {
      return false;
    }
    m_points.swap(candidate);
    return true;
  }

  // Segment k to k + 1 between two segments heading opposite ways (a U-turn): moved back towards
  // where they come from until it meets an obstacle or one of them is used up.
  bool PullIn(size_t k) {
    const KV_DPOINT& a = m_points[k - 1];
    const KV_DPOINT& p = m_points[k];
    const KV_DPOINT& q = m_points[k + 1];
    const KV_DPOINT& c = m_points[k + 2];
    int32_t before = HeadingOf(a, p);
    int32_t after = HeadingOf(q, c);
    if (!Opposite(before, after)) return false;
    double reach = std::min(Distance(a, p), Distance(q, c));
    const bool horizontal = p.y == q.y;
    // The move runs against `before`: towards a.
    const double sign = (before == kSouth || before == kEast) ? -1.0 : 1.0;
    const double at = horizontal ? p.y : p.x;
    const double lo = horizontal ? std::min(p.x, q.x) : std::min(p.y, q.y);
    const double hi = horizontal ? std::max(p.x, q.x) : std::max(p.y, q.y);
    const double target = at + sign * reach;
    KV_DRECT strip = horizontal ? KV_DRECT{lo, std::min(at, target), hi, std::max(at, target)}
                                : KV_DRECT{std::min(at, target), lo, std::max(at, target), hi};
    double free = reach;
    bool stuck = false;
    m_index.ForEachMeeting(strip, [&](int32_t i) {
      const KV_DRECT& box = m_scene.boxes[static_cast<size_t>(i)];
      double alongLo = horizontal ? box.left : box.top;
      double alongHi = horizontal ? box.right : box.bottom;
      if (!(alongLo + kEdgeSlack < hi && lo < alongHi - kEdgeSlack)) return true;
      double acrossLo = horizontal ? box.top : box.left;
      double acrossHi = horizontal ? box.bottom : box.right;
      if (sign > 0) {
        if (acrossLo >= at - kEdgeSlack) {
          free = std::min(free, std::max(acrossLo - at, 0.0));
        } else if (acrossHi > at + kEdgeSlack) {
          stuck = true;  // the segment lies in the box already (a glued shape's margin)
        }
      } else if (acrossHi <= at + kEdgeSlack) {
        free = std::min(free, std::max(at - acrossHi, 0.0));
      } else if (acrossLo < at - kEdgeSlack) {
        stuck = true;
      }
      return !stuck;
    });
    if (stuck || free <= kEdgeSlack) return false;
    const double moved = at + sign * free;
    std::vector<KV_DPOINT> candidate = m_points;
    if (horizontal) {
      candidate[k].y = candidate[k + 1].y = moved;
    } else {
      candidate[k].x = candidate[k + 1].x = moved;
    }
    if (m_index.Blocked(candidate[k], candidate[k + 1], false, false)) return false;
    return Commit(candidate);
  }

  // The stretch from vertex i to a later one replaced by the best clear straight run, L or Z, the
  // farthest stretch first.
  bool Shortcut(size_t i) {
    const size_t last = std::min(Last(), i + kStretchVertices);
    for (size_t j = last; j >= i + 2; --j) {
      double oldLength = 0.0;
      for (size_t k = i; k < j; ++k) oldLength += Distance(m_points[k], m_points[k + 1]);
      size_t oldBends = (j - i - 1) + (i > 0 ? 1 : 0) + (j < Last() ? 1 : 0);
      m_options.clear();
      const KV_DPOINT a = m_points[i];
      const KV_DPOINT b = m_points[j];
      Offer({a, b}, i, j);
      Offer({a, {a.x, b.y}, b}, i, j);
      Offer({a, {b.x, a.y}, b}, i, j);
      for (size_t k = i + 1; k < j; ++k) {
        Offer({a, {m_points[k].x, a.y}, {m_points[k].x, b.y}, b}, i, j);
        Offer({a, {a.x, m_points[k].y}, {b.x, m_points[k].y}, b}, i, j);
      }
      // Only a shorter option with no more bends, or one with fewer and no longer, may replace the
      // stretch: the others are dropped before the options are ranked.
      std::erase_if(m_options, [&](const Replacement& option) {
        bool shorter = option.length < oldLength - kEdgeSlack;
        bool noLonger = option.length <= oldLength + kEdgeSlack;
        return !((shorter && option.bends <= oldBends) || (noLonger && option.bends < oldBends));
      });
      std::stable_sort(m_options.begin(), m_options.end(), [](const Replacement& l, const Replacement& r) {
        return l.bends < r.bends || (l.bends == r.bends && l.length < r.length);
      });
      for (const Replacement& option : m_options) {
        if (!Clear(option, i == 0, j == Last())) continue;
        std::vector<KV_DPOINT> candidate(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(i));
        candidate.insert(candidate.end(), option.points.begin(), option.points.begin() + static_cast<std::ptrdiff_t>(option.count));
        candidate.insert(candidate.end(), m_points.begin() + static_cast<std::ptrdiff_t>(j) + 1, m_points.end());
        if (Commit(candidate)) return true;
      }
      if (j == i + 2) break;
    }
    return false;
  }

  // Builds a replacement from its corners (coincident ones dropped), counting the bends it makes
  // with the route on either side; refuses one that doubles back or leaves an end another way.
  void Offer(std::initializer_list<KV_DPOINT> corners, size_t i, size_t j) {
    Replacement r;
    for (const KV_DPOINT& p : corners) {
      if (r.count > 0 && SamePoint(r.points[r.count - 1], p)) continue;
      r.points[r.count++] = p;
    }
    if (r.count < 2) return;
    // Straight-through corners go.
    size_t kept = 1;
    for (size_t k = 1; k < r.count; ++k) {
      if (kept >= 2) {
        int32_t h1 = HeadingOf(r.points[kept - 2], r.points[kept - 1]);
        int32_t h2 = HeadingOf(r.points[kept - 1], r.points[k]);
        if (h1 == h2) {
          r.points[kept - 1] = r.points[k];
          continue;
        }
        if (Opposite(h1, h2)) return;
      }
      r.points[kept++] = r.points[k];
    }
    r.count = kept;
    for (size_t k = 1; k < r.count; ++k) {
      if (HeadingOf(r.points[k - 1], r.points[k]) == kNoHeading) return;
      r.length += Distance(r.points[k - 1], r.points[k]);
    }
    r.bends = r.count - 2;
    int32_t first = HeadingOf(r.points[0], r.points[1]);
    int32_t lastHeading = HeadingOf(r.points[r.count - 2], r.points[r.count - 1]);
    if (i == 0) {
      if (first != m_firstHeading) return;
    } else {
      int32_t in = HeadingOf(m_points[i - 1], m_points[i]);
      if (Opposite(in, first)) return;
      if (in != first) ++r.bends;
    }
    if (j == Last()) {
      if (lastHeading != m_lastHeading) return;
    } else {
      int32_t out = HeadingOf(m_points[j], m_points[j + 1]);
      if (Opposite(lastHeading, out)) return;
      if (out != lastHeading) ++r.bends;
    }
    m_options.push_back(r);
  }

  bool Clear(const Replacement& r, bool fromFirst, bool toLast) {
    for (size_t k = 1; k < r.count; ++k) {
      if (m_index.Blocked(r.points[k - 1], r.points[k], fromFirst && k == 1, toLast && k + 1 == r.count)) return false;
    }
    return true;
  }

  const KVStraightenScene& m_scene;
  StraightenIndex m_index;
  std::vector<KV_DPOINT>& m_points;
  std::vector<Replacement> m_options;
  int32_t m_firstHeading = kNoHeading;
  int32_t m_lastHeading = kNoHeading;
};

}  // namespace

size_t RouteBendCount(const std::vector<KV_DPOINT>& points) {
  std::vector<KV_DPOINT> tidy = points;
  Tidy(tidy);
  return tidy.size() > 2 ? tidy.size() - 2 : 0;
}

double RouteLength(const std::vector<KV_DPOINT>& points) {
  double length = 0.0;
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

void StraightenRoute(const KVStraightenScene& scene, std::vector<KV_DPOINT>& points) {
  if (points.size() < 4 || !Orthogonal(points)) return;
  std::vector<KV_DPOINT> tidy = points;
  Tidy(tidy);
  if (tidy.size() < 4 || HeadingOf(tidy[0], tidy[1]) == kNoHeading) return;
  Straightener(scene, tidy).Run();
  points.swap(tidy);
}
