#include "model/connectors/routing/route_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr double kGridSlack = 1e-8;

// A grid line while it is being cut: its fixed coordinate and its extent along itself.
struct GridSpan {
  bool vertical = false;
  double at = 0.0;
  double lo = 0.0;
  double hi = 0.0;
};

// What happens when the anchor lies within an obstacle's extent along the line.
enum class AnchorInside { kDrop, kKeep };

bool GridBoxSpansLine(const GridSpan& span, const KV_DRECT& box) {
  return span.vertical
             ? box.left - kGridSlack <= span.at && span.at <= box.right + kGridSlack
             : box.top - kGridSlack <= span.at && span.at <= box.bottom + kGridSlack;
}

bool GridPointInBox(const KV_DPOINT& p, const KV_DRECT& box) {
  return box.left - kGridSlack <= p.x && p.x <= box.right + kGridSlack &&
         box.top - kGridSlack <= p.y && p.y <= box.bottom + kGridSlack;
}

// Pulls the line's ends back to an obstacle lying wholly on one side of the anchor; false when the
// line is to be dropped.
bool ClipGridSpan(GridSpan& span, double anchor, const KV_DRECT& box, AnchorInside rule) {
  if (!GridBoxSpansLine(span, box)) return true;
  double lo = span.vertical ? box.top : box.left;
  double hi = span.vertical ? box.bottom : box.right;
  if (hi < anchor - kGridSlack) {
    span.lo = std::max(span.lo, hi);
  } else if (lo > anchor + kGridSlack) {
    span.hi = std::min(span.hi, lo);
  } else {
    return rule == AnchorInside::kKeep;
  }
  return true;
}

void AppendGridSpan(KVRouteWork& work, const GridSpan& span, uint8_t kind) {
  KV_DPOINT a = span.vertical ? KV_DPOINT{span.at, span.lo} : KV_DPOINT{span.lo, span.at};
  KV_DPOINT b = span.vertical ? KV_DPOINT{span.at, span.hi} : KV_DPOINT{span.hi, span.at};
  work.grid.push_back(MakeRouteSegment(a, b, kind));
}

GridSpan FullHeightSpan(const KV_DRECT& routeBox, double x) {
  return {true, x, routeBox.top, routeBox.bottom};
}

GridSpan FullWidthSpan(const KV_DRECT& routeBox, double y) {
  return {false, y, routeBox.left, routeBox.right};
}

double GridAnchorAlong(const GridSpan& span, const KV_DPOINT& p) { return span.vertical ? p.y : p.x; }

// The obstacles whose boxes span a line's coordinate, the only ones that can cut or drop it. Boxes
// are kept sorted by their low edge across the line; one spanning the coordinate has its low edge
// within the largest extent below it, so a lookup reads a band, not the whole range. Cutting is
// the same whatever the order (ends only move inwards), so the band's order does not matter.
class GridObstacleBand {
 public:
  GridObstacleBand(const KVRouteWork& work, bool vertical) : m_vertical(vertical) {
    const std::vector<KVRouteObstacle>& obstacles = work.obstacles;
    // A wall only cuts or drops a line, unless a glued shape shares its id (then it is let through
    // like the shape): only then is every wall looked at.
    const bool wallsOnlyCut = !(work.begin.hasShape && IsRegionWall(work.begin.shapeId)) &&
                              !(work.end.hasShape && IsRegionWall(work.end.shapeId));
    m_byLow.reserve(obstacles.size());
    std::vector<double> extents;
    extents.reserve(obstacles.size());
    for (const KVRouteObstacle& obstacle : obstacles) {
      if (IsRegionWall(obstacle.id)) continue;
      const KV_DRECT& b = obstacle.box;
      double extent = vertical ? b.right - b.left : b.bottom - b.top;
      if (!std::isnan(extent)) extents.push_back(extent);
    }
    // A few boxes far wider than the rest (a large container) would widen every lookup's band:
    // they are looked at on their own, and so are a region's walls, which are many and of every
    // extent.
    double wideFrom = INFINITY;
    if (extents.size() >= 8) {
      auto at = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() * 9 / 10);
      std::nth_element(extents.begin(), at, extents.end());
      wideFrom = 2 * std::max(*at, 0.0) + 1.0;
    }
    for (size_t i = 0; i < obstacles.size(); ++i) {
      const KV_DRECT& b = obstacles[i].box;
      double low = vertical ? b.left : b.top;
      double high = vertical ? b.right : b.bottom;
      // A box without a number spans nothing.
      if (std::isnan(low) || std::isnan(high)) continue;
      if (IsRegionWall(obstacles[i].id)) {
        // An excluded wall cuts nothing.
        if (obstacles[i].excluded) continue;
        const double alongLow = vertical ? b.top : b.left;
        const double alongHigh = vertical ? b.bottom : b.right;
        const bool finite = std::isfinite(low) && std::isfinite(high) && std::isfinite(alongLow) && std::isfinite(alongHigh);
        if (wallsOnlyCut && finite) {
          m_walls.push_back({low, high, alongLow, alongHigh, static_cast<int32_t>(i)});
          continue;
        }
      }
      if (IsRegionWall(obstacles[i].id) || high - low > wideFrom) {
        m_wide.push_back(static_cast<int32_t>(i));
        continue;
      }
      m_byLow.push_back({low, high, static_cast<int32_t>(i)});
      m_widest = std::max(m_widest, high - low);
    }
    std::sort(m_byLow.begin(), m_byLow.end(), [](const Extent& l, const Extent& r) {
      return l.low < r.low || (l.low == r.low && l.index < r.index);
    });
    BucketWide(obstacles);
    BucketWalls();
  }

  // Visits the boxes that may cut or drop a line at `at` through `anchor` (its position along the
  // line), leaving out the box `self`. `cut` must act as a cut does: drop the line when the anchor
  // lies in the box, else pull the line's end on that side back to the box. Of the walls, which
  // lie side by side along a line, only those that can change the outcome are visited: the
  // nearest wholly on each side of the anchor and every one reaching it. A false from `cut` stops.
  template <typename Cut>
  void ForEachCutting(double at, double anchor, size_t self, Cut cut) const {
    auto visit = [&](int32_t index) { return static_cast<size_t>(index) == self || cut(static_cast<size_t>(index)); };
    if (!m_wide.empty() && m_wideFrom <= at && at <= m_wideTo) {
      const size_t bucket = WideBucket(at);
      for (int32_t k = m_wideStart[bucket]; k < m_wideStart[bucket + 1]; ++k) {
        const Extent& e = m_wideInBuckets[static_cast<size_t>(k)];
        if (e.Holds(at) && !visit(e.index)) return;
      }
    }
    if (!m_walls.empty() && m_wallFrom <= at && at <= m_wallTo && !VisitWalls(at, anchor, self, visit)) return;
    // A generous band: the exact test below decides.
    double from = at - m_widest - 2 * kGridSlack - 1e-9 * (std::fabs(at) + m_widest);
    auto it = std::lower_bound(m_byLow.begin(), m_byLow.end(), from,
                               [](const Extent& e, double v) { return e.low < v; });
    for (; it != m_byLow.end() && it->low <= at + kGridSlack; ++it) {
      if (it->Holds(at) && !visit(it->index)) return;
    }
  }

 private:
  // A box's extent across the line, kept beside its index so that a lookup reads one array.
  struct Extent {
    double low = 0.0;
    double high = 0.0;
    int32_t index = 0;
    bool Holds(double at) const { return low - kGridSlack <= at && at <= high + kGridSlack; }
  };
  // A wall's extent across the line and along it.
  struct WallExtent {
    double low = 0.0;
    double high = 0.0;
    double alongLow = 0.0;
    double alongHigh = 0.0;
    int32_t index = 0;
    bool Holds(double at) const { return low - kGridSlack <= at && at <= high + kGridSlack; }
  };

  // The walls of a stretch holding `at`: a cut by one wholly below the anchor (its high end under
  // anchor - slack) moves the line's low end to that wall's high end, so of those only the one
  // reaching highest counts, and of those wholly above only the one starting lowest; every other
  // wall reaches the anchor and may drop the line.
  template <typename Visit>
  bool VisitWalls(double at, double anchor, size_t self, Visit visit) const {
    const size_t bucket = WallBucket(at);
    const auto first = static_cast<size_t>(m_wallStart[bucket]);
    const auto last = static_cast<size_t>(m_wallStart[bucket + 1]);
    const WallExtent* byLow = m_wallsByLow.data();
    const WallExtent* byHigh = m_wallsByHigh.data();
    const double below = anchor - kGridSlack;
    const double above = anchor + kGridSlack;
    auto counts = [&](const WallExtent& w) { return w.Holds(at) && static_cast<size_t>(w.index) != self; };
    // Walls starting above the anchor come last in the order of low ends.
    const size_t firstAbove = static_cast<size_t>(
        std::upper_bound(byLow + first, byLow + last, above, [](double v, const WallExtent& w) { return v < w.alongLow; }) - byLow);
    for (size_t k = firstAbove; k-- > first && m_reachBefore[k] >= below;) {
      if (counts(byLow[k]) && !(byLow[k].alongHigh < below) && !visit(byLow[k].index)) return false;
    }
    for (size_t k = firstAbove; k < last; ++k) {
      if (counts(byLow[k])) {
        if (!visit(byLow[k].index)) return false;
        break;
      }
    }
    // Walls ending below the anchor come first in the order of high ends.
    const size_t firstNotBelow = static_cast<size_t>(
        std::lower_bound(byHigh + first, byHigh + last, below, [](const WallExtent& w, double v) { return w.alongHigh < v; }) - byHigh);
    for (size_t k = firstNotBelow; k-- > first;) {
      if (counts(byHigh[k])) return visit(byHigh[k].index);
    }
    return true;
  }

  // The wide boxes by stretches of the axis: a region's walls are many, and each line meets only
  // the few whose extent holds its coordinate. A box goes into every stretch its extent (with the
  // slack) meets; a line reads its own stretch alone, so it sees each box once.
  void BucketWide(const std::vector<KVRouteObstacle>& obstacles) {
    if (m_wide.empty()) return;
    auto lowOf = [&](int32_t i) {
      const KV_DRECT& b = obstacles[static_cast<size_t>(i)].box;
      return (m_vertical ? b.left : b.top) - 2 * kGridSlack;
    };
    auto highOf = [&](int32_t i) {
      const KV_DRECT& b = obstacles[static_cast<size_t>(i)].box;
      return (m_vertical ? b.right : b.bottom) + 2 * kGridSlack;
    };
    m_wideFrom = INFINITY;
    m_wideTo = -INFINITY;
    for (int32_t i : m_wide) {
      m_wideFrom = std::min(m_wideFrom, lowOf(i));
      m_wideTo = std::max(m_wideTo, highOf(i));
    }
    m_wideBuckets = std::clamp<size_t>(m_wide.size(), 1, 64);
    m_wideStep = (m_wideTo - m_wideFrom) / static_cast<double>(m_wideBuckets);
    if (!(m_wideStep > 0.0) || !std::isfinite(m_wideStep)) m_wideBuckets = 1;
    m_wideStart.assign(m_wideBuckets + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<int32_t> fill(m_wideStart.begin(), m_wideStart.end() - 1);
      for (int32_t i : m_wide) {
        for (size_t b = WideBucket(lowOf(i)), last = WideBucket(highOf(i)); b <= last; ++b) {
          if (pass == 0) {
            ++m_wideStart[b + 1];
          } else {
            const KV_DRECT& box = obstacles[static_cast<size_t>(i)].box;
            m_wideInBuckets[static_cast<size_t>(fill[b]++)] =
                m_vertical ? Extent{box.left, box.right, i} : Extent{box.top, box.bottom, i};
          }
        }
      }
      if (pass == 0) {
        for (size_t b = 1; b < m_wideStart.size(); ++b) m_wideStart[b] += m_wideStart[b - 1];
        m_wideInBuckets.resize(static_cast<size_t>(m_wideStart.back()));
      }
    }
  }

  // The walls by stretches of the axis as the wide boxes, each stretch's walls twice: in the order
  // of their low ends along the line (with the highest end reached up to each) and of their high
  // ends. Filling the stretches from the walls in either order keeps it within each.
  void BucketWalls() {
    if (m_walls.empty()) return;
    m_wallFrom = INFINITY;
    m_wallTo = -INFINITY;
    for (const WallExtent& w : m_walls) {
      m_wallFrom = std::min(m_wallFrom, w.low - 2 * kGridSlack);
      m_wallTo = std::max(m_wallTo, w.high + 2 * kGridSlack);
    }
    // As many stretches as keep a wall in about two of them: walls as long as the corridor (a
    // band's slabs, across a horizontal line) would otherwise fill every stretch.
    double extents = 0.0;
    for (const WallExtent& w : m_walls) extents += w.high - w.low;
    const double share = (m_wallTo - m_wallFrom) * static_cast<double>(m_walls.size()) / std::max(extents, 1e-300);
    m_wallBuckets = std::isfinite(share) ? std::clamp<size_t>(static_cast<size_t>(std::min(share, 64.0)), 1, 64) : 1;
    m_wallStep = (m_wallTo - m_wallFrom) / static_cast<double>(m_wallBuckets);
    if (!(m_wallStep > 0.0) || !std::isfinite(m_wallStep)) m_wallBuckets = 1;
    m_wallStart.assign(m_wallBuckets + 1, 0);
    for (const WallExtent& w : m_walls) {
      for (size_t b = WallBucket(w.low - 2 * kGridSlack), last = WallBucket(w.high + 2 * kGridSlack); b <= last; ++b) {
        ++m_wallStart[b + 1];
      }
    }
    for (size_t b = 1; b < m_wallStart.size(); ++b) m_wallStart[b] += m_wallStart[b - 1];
    auto fillInOrder = [&](std::vector<WallExtent>& into) {
      into.resize(static_cast<size_t>(m_wallStart.back()));
      std::vector<int32_t> fill(m_wallStart.begin(), m_wallStart.end() - 1);
      for (const WallExtent& w : m_walls) {
        for (size_t b = WallBucket(w.low - 2 * kGridSlack), last = WallBucket(w.high + 2 * kGridSlack); b <= last; ++b) {
          into[static_cast<size_t>(fill[b]++)] = w;
        }
      }
    };
    std::sort(m_walls.begin(), m_walls.end(), [](const WallExtent& l, const WallExtent& r) { return l.alongLow < r.alongLow; });
    fillInOrder(m_wallsByLow);
    std::sort(m_walls.begin(), m_walls.end(), [](const WallExtent& l, const WallExtent& r) { return l.alongHigh < r.alongHigh; });
    fillInOrder(m_wallsByHigh);
    m_reachBefore.resize(m_wallsByLow.size());
    for (size_t b = 0; b < m_wallBuckets; ++b) {
      double reach = -INFINITY;
      for (auto k = static_cast<size_t>(m_wallStart[b]); k < static_cast<size_t>(m_wallStart[b + 1]); ++k) {
        reach = std::max(reach, m_wallsByLow[k].alongHigh);
        m_reachBefore[k] = reach;
      }
    }
  }

  static size_t BucketOf(double at, double from, double step, size_t buckets) {
    if (buckets <= 1) return 0;
    const double k = std::floor((at - from) / step);
    if (!(k > 0.0)) return 0;
    return std::min(static_cast<size_t>(k), buckets - 1);
  }
  // Monotonic in the coordinate, so a box's stretches hold every coordinate its extent holds.
  size_t WideBucket(double at) const { return BucketOf(at, m_wideFrom, m_wideStep, m_wideBuckets); }
  size_t WallBucket(double at) const { return BucketOf(at, m_wallFrom, m_wallStep, m_wallBuckets); }

  bool m_vertical;
  double m_widest = 0.0;
  std::vector<Extent> m_byLow;
  std::vector<int32_t> m_wide;
  double m_wideFrom = INFINITY;
  double m_wideTo = -INFINITY;
  double m_wideStep = 0.0;
  size_t m_wideBuckets = 1;
  std::vector<int32_t> m_wideStart;
  std::vector<Extent> m_wideInBuckets;
  std::vector<WallExtent> m_walls;
  double m_wallFrom = INFINITY;
  double m_wallTo = -INFINITY;
  double m_wallStep = 0.0;
  size_t m_wallBuckets = 1;
  std::vector<int32_t> m_wallStart;
  std::vector<WallExtent> m_wallsByLow;
  std::vector<WallExtent> m_wallsByHigh;
  // Per entry of m_wallsByLow, the highest end along the line of its stretch's walls up to it.
  std::vector<double> m_reachBefore;
};

// The bands of both axes, laid once for all the lines of a grid cut by the same obstacles.
struct GridBands {
  explicit GridBands(const KVRouteWork& work) : columns(work, true), rows(work, false) {}
  GridObstacleBand columns;
  GridObstacleBand rows;
};

// A midline: dropped when its reference point lies inside an obstacle, cut around it otherwise.
void AddClippedMidline(KVRouteWork& work, GridSpan span, const KV_DPOINT& reference,
                       size_t firstObstacle, const GridObstacleBand* band = nullptr, uint8_t kind = kLineMid) {
  bool dropped = false;
  auto cut = [&](size_t i) {
    const KVRouteObstacle& other = work.obstacles[i];
    if (i < firstObstacle || other.excluded) return true;
    if (GridPointInBox(reference, other.box)) {
      dropped = true;
      return false;
    }
    ClipGridSpan(span, GridAnchorAlong(span, reference), other.box, AnchorInside::kKeep);
    return true;
  };
  if (band != nullptr) {
    band->ForEachCutting(span.at, GridAnchorAlong(span, reference), SIZE_MAX, cut);
  } else {
    for (size_t i = firstObstacle; i < work.obstacles.size() && cut(i); ++i) {
    }
  }
  if (!dropped) AppendGridSpan(work, span, kind);
}

bool RunsAlongEdge(const GridSpan& span, const KV_DRECT& box) {
  return span.vertical ? span.at == box.left || span.at == box.right
                       : span.at == box.top || span.at == box.bottom;
}

void GrowBox(KV_DRECT& box, const KV_DRECT& by) {
  box.left = std::min(box.left, by.left);
  box.top = std::min(box.top, by.top);
  box.right = std::max(box.right, by.right);
  box.bottom = std::max(box.bottom, by.bottom);
}

void AddEndExitLine(KVRouteWork& work, const KVRouteEnd& self, const KVRouteEnd& other,
                    int32_t imposedSide, bool forBegin) {
  const KV_DRECT& rb = work.routeBox;
  const KV_DPOINT& p = self.point;
  if (self.glued && self.hasShape && !work.obstacles.empty()) {
    int32_t d = imposedSide >= 1 && imposedSide <= 4
                    ? WorldDirectionOfSide(self.frame, imposedSide)
                    : (forBegin ? ChooseBeginExitDirection(work) : ChooseEndExitDirection(work));
    GridSpan span;
    switch (d) {
      case kRouteLeft: span = {false, p.y, rb.left, p.x}; break;
      case kRouteRight: span = {false, p.y, p.x, rb.right}; break;
      case kRouteUp: span = {true, p.x, rb.top, p.y}; break;
      case kRouteDown: span = {true, p.x, p.y, rb.bottom}; break;
      default: return;
    }
    if (std::fabs(span.hi - span.lo) <= kRouteSlack) {
      switch (d) {
        case kRouteLeft: span = FullHeightSpan(rb, rb.left); break;
        case kRouteRight: span = FullHeightSpan(rb, rb.right); break;
        case kRouteUp: span = FullWidthSpan(rb, rb.top); break;
        default: span = FullWidthSpan(rb, rb.bottom); break;
      }
    }
    KV_DPOINT a = span.vertical ? KV_DPOINT{span.at, span.lo} : KV_DPOINT{span.lo, span.at};
    KV_DPOINT b = span.vertical ? KV_DPOINT{span.at, span.hi} : KV_DPOINT{span.hi, span.at};
    for (const KVRouteObstacle& obstacle : work.obstacles) {
      if (obstacle.excluded || obstacle.id == self.shapeId) continue;
      const KV_DRECT* box = &obstacle.box;
      if (other.hasShape && obstacle.id == other.shapeId) {
        const KV_DPOINT& q = other.point;
        if (q.x == a.x || q.y == a.y || q.x == b.x || q.y == b.y) box = &obstacle.worldBox;
      }
      ClipGridSpan(span, GridAnchorAlong(span, p), *box, AnchorInside::kKeep);
    }
    AppendGridSpan(work, span, kLineExit);
    return;
  }
  GridSpan spans[2] = {FullHeightSpan(rb, p.x), FullWidthSpan(rb, p.y)};
  for (GridSpan& span : spans) {
    for (const KVRouteObstacle& obstacle : work.obstacles) {
      if (obstacle.excluded) continue;
      ClipGridSpan(span, GridAnchorAlong(span, p), obstacle.box, AnchorInside::kKeep);
    }
    AppendGridSpan(work, span, kLineExit);
  }
}

}  // namespace

void NormalizeSegment(KVRouteSegment& s) {
  if (s.vertical) {
    if (s.y1 > s.y2) std::swap(s.y1, s.y2);
  } else if (s.x1 > s.x2) {
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
  }
}

KVRouteSegment MakeRouteSegment(const KV_DPOINT& a, const KV_DPOINT& b, uint8_t kind) {
  KVRouteSegment s{a.x, a.y, b.x, b.y, kind, static_cast<uint8_t>(a.x == b.x ? 1 : 0)};
  NormalizeSegment(s);
  return s;
}

void SortGridByKind(std::vector<KVRouteSegment>& grid) {
  std::stable_sort(grid.begin(), grid.end(),
            [](const KVRouteSegment& a, const KVRouteSegment& b) { return a.kind < b.kind; });
}

void GrowRouteBoxByUserRuns(KVRouteWork& work) {
  if (work.currentRoute == nullptr) return;
  const KVRouteDataVector& route = *work.currentRoute;
  for (size_t i = 1; i < route.size(); ++i) {
    if ((route[i].flags & kRouteUserPlaced) == 0) continue;
    const KV_DPOINT& a = route[i - 1].point;
    const KV_DPOINT& b = route[i].point;
    GrowBox(work.routeBox, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y)});
  }
}

int32_t ChooseExitDirection(const KVRouteEnd& self, const KV_DPOINT& otherPoint, double margin) {
  const KVShapeFrame& f = self.frame;
  const KV_DPOINT& b = self.point;
  KV_DPOINT r;
  KV_DPOINT t = b;
  if (self.connectType >= 1 && self.connectType <= 4) {
    r = f.LocalToWorld(f.Centre());
    t = f.LocalToWorld(f.SideMidpoint(self.connectType));
  } else if (self.connectType == kRouteConnectAutomatic) {
    if (!self.dynamicGlue) {
      r = b;
      t = otherPoint;
    } else {
      r = f.LocalToWorld(f.Centre());
    }
  } else {
    KV_DPOINT local = f.WorldToLocal(b);
    double w = f.width;
    double h = f.height;
    if (std::fabs(local.x) <= kRouteSlack || std::fabs(local.x - w) <= kRouteSlack) {
      r = f.LocalToWorld({w / 2, local.y});
    } else if (std::fabs(local.y) <= kRouteSlack || std::fabs(local.y - h) <= kRouteSlack) {
      r = f.LocalToWorld({local.x, h / 2});
    } else if (local.x < -margin - kGridSlack || local.y < -margin - kGridSlack ||
               local.x > w + margin + kGridSlack || local.y > h + margin + kGridSlack) {
      r = b;
      t = otherPoint;
    } else {
      double best = local.y;  // top
      bool sideways = false;
      if (h - local.y < best) best = h - local.y;
      if (local.x < best) {
        best = local.x;
        sideways = true;
      }
      if (w - local.x < best) sideways = true;
      r = sideways ? f.LocalToWorld({w / 2, local.y}) : f.LocalToWorld({local.x, h / 2});
    }
  }
  return DirectionOfVector(r, t);
}

namespace {

void AddObstacleEdgeLinesCutBy(KVRouteWork& work, const GridBands& bands) {
  const KV_DRECT& rb = work.routeBox;
  const GridObstacleBand& columns = bands.columns;
  const GridObstacleBand& rows = bands.rows;
  for (size_t i = 0; i < work.obstacles.size(); ++i) {
    const KVRouteObstacle& self = work.obstacles[i];
    if (self.excluded || self.id == kBandWallId) continue;
    const KV_DRECT& box = self.box;
    double midX = (box.left + box.right) / 2;
    double midY = (box.top + box.bottom) / 2;
    struct EdgeLine {
      GridSpan span;
      KV_DPOINT anchor;
    } lines[4] = {{FullWidthSpan(rb, box.top), {midX, box.top}},
                  {FullWidthSpan(rb, box.bottom), {midX, box.bottom}},
                  {FullHeightSpan(rb, box.left), {box.left, midY}},
                  {FullHeightSpan(rb, box.right), {box.right, midY}}};
    for (EdgeLine& line : lines) {
      bool dropped = false;
      (line.span.vertical ? columns : rows).ForEachCutting(line.span.at, GridAnchorAlong(line.span, line.anchor), i, [&](size_t j) {
        const KVRouteObstacle& other = work.obstacles[j];
        if (j == i || other.excluded) return true;
        if (GridPointInBox(line.anchor, other.box)) {
          dropped = !work.IsGluedShape(other);
          return !dropped;
        }
        if (IsRegionWall(other.id) || !RunsAlongEdge(line.span, other.box)) {
          ClipGridSpan(line.span, GridAnchorAlong(line.span, line.anchor), other.box, AnchorInside::kKeep);
        }
        return true;
      });
      if (!dropped) AppendGridSpan(work, line.span, kLineEdge);
    }
  }
}

}  // namespace

void AddObstacleEdgeLines(KVRouteWork& work) { AddObstacleEdgeLinesCutBy(work, GridBands(work)); }

void AddGluedShapesMidLines(KVRouteWork& work) {
  const KV_DRECT& rb = work.routeBox;
  if (!work.begin.hasShape && !work.end.hasShape) {
    AppendGridSpan(work, FullHeightSpan(rb, (rb.left + rb.right) / 2), kLineMid);
    AppendGridSpan(work, FullWidthSpan(rb, (rb.top + rb.bottom) / 2), kLineMid);
    return;
  }
  if (!work.begin.hasShape || !work.end.hasShape || work.obstacles.empty()) return;
  KVRouteObstacle& endRecord = work.obstacles[0];
  KVRouteObstacle& beginRecord = work.obstacles.size() > 1 ? work.obstacles[1] : work.obstacles[0];
  bool bothAutomatic = work.begin.connectType == kRouteConnectAutomatic &&
                       work.end.connectType == kRouteConnectAutomatic;
  if (!bothAutomatic && beginRecord.box.Meets(endRecord.box)) {
    beginRecord.box = work.begin.worldBox;
    endRecord.box = work.end.worldBox;
  }
  const KV_DRECT bb = beginRecord.box;
  const KV_DRECT eb = endRecord.box;
  double refY = eb.top > bb.top ? (bb.top + eb.bottom) / 2 : (eb.top + bb.bottom) / 2;
  double refX = eb.left > bb.left ? (bb.left + eb.right) / 2 : (eb.left + bb.right) / 2;
  size_t firstOther = std::min<size_t>(2, work.obstacles.size());
  if (bb.right < eb.left) {
    double x = (bb.right + eb.left) / 2;
    AddClippedMidline(work, FullHeightSpan(rb, x), {x, refY}, firstOther);
  }
  if (eb.right < bb.left) {
    double x = (eb.right + bb.left) / 2;
    AddClippedMidline(work, FullHeightSpan(rb, x), {x, refY}, firstOther);
  }
  if (bb.bottom < eb.top) {
    double y = (bb.bottom + eb.top) / 2;
    AddClippedMidline(work, FullWidthSpan(rb, y), {refX, y}, firstOther);
  }
  if (eb.bottom < bb.top) {
    double y = (eb.bottom + bb.top) / 2;
    AddClippedMidline(work, FullWidthSpan(rb, y), {refX, y}, firstOther);
  }
}

namespace {

void AddObstacleMidLinesCutBy(KVRouteWork& work, const GridBands& bands) {
  const KV_DRECT& rb = work.routeBox;
  std::vector<KVRouteObstacle> obstacles;
  obstacles.reserve(work.obstacles.size());
  for (const KVRouteObstacle& o : work.obstacles) {
    if (o.id != kBandWallId) obstacles.push_back(o);
  }
  double midX = (rb.left + rb.right) / 2;
  double midY = (rb.top + rb.bottom) / 2;
  // Every box's edges sorted: the nearest neighbour across a gap is found by bisection (on equal
  // gaps the line is the same whichever neighbour gives it).
  std::vector<double> lefts, rights, tops, bottoms;
  bool upright = true;
  for (const KVRouteObstacle& o : obstacles) {
    upright = upright && !(o.box.left > o.box.right) && !(o.box.top > o.box.bottom);
    // An edge without a number is nobody's neighbour.
    if (!std::isnan(o.box.left)) lefts.push_back(o.box.left);
    if (!std::isnan(o.box.right)) rights.push_back(o.box.right);
    if (!std::isnan(o.box.top)) tops.push_back(o.box.top);
    if (!std::isnan(o.box.bottom)) bottoms.push_back(o.box.bottom);
  }
  for (std::vector<double>* edges : {&lefts, &rights, &tops, &bottoms}) std::sort(edges->begin(), edges->end());
  // The neighbour across a gap is another box; an upright box cannot be its own, and a box turned
  // inside out (cut by the collection) is looked for among the others one by one.
  auto nearest = [&](size_t self, int direction, double& found) {
    const KV_DRECT& p = obstacles[self].box;
    if (upright) {
      const std::vector<double>& edges = direction == 0 ? lefts : direction == 1 ? rights : direction == 2 ? bottoms : tops;
      double v = direction == 0 ? p.right : direction == 1 ? p.left : direction == 2 ? p.top : p.bottom;
      if (direction == 0 || direction == 3) {
        auto it = std::upper_bound(edges.begin(), edges.end(), v);
        if (it == edges.end()) return false;
        found = *it;
        return true;
      }
      auto it = std::lower_bound(edges.begin(), edges.end(), v);
      if (it == edges.begin()) return false;
      found = *(it - 1);
      return true;
    }
    double gap = INFINITY;
    for (size_t j = 0; j < obstacles.size(); ++j) {
      if (j == self) continue;
      const KV_DRECT& q = obstacles[j].box;
      double edge = direction == 0 ? q.left : direction == 1 ? q.right : direction == 2 ? q.bottom : q.top;
      double g = direction == 0 ? q.left - p.right : direction == 1 ? p.left - q.right
               : direction == 2 ? p.top - q.bottom : q.top - p.bottom;
      if (g > 0 && g < gap) {
        gap = g;
        found = edge;
      }
    }
    return gap != INFINITY;
  };
  const GridObstacleBand& columns = bands.columns;
  const GridObstacleBand& rows = bands.rows;
  for (size_t i = 0; i < obstacles.size(); ++i) {
    const KV_DRECT& p = obstacles[i].box;
    double q = 0.0;
    // Right, left, above and below.
    if (nearest(i, 0, q)) AddClippedMidline(work, FullHeightSpan(rb, (p.right + q) / 2), {(p.right + q) / 2, midY}, 0, &columns);
    if (nearest(i, 1, q)) AddClippedMidline(work, FullHeightSpan(rb, (q + p.left) / 2), {(q + p.left) / 2, midY}, 0, &columns);
    if (nearest(i, 2, q)) AddClippedMidline(work, FullWidthSpan(rb, (q + p.top) / 2), {midX, (q + p.top) / 2}, 0, &rows);
    if (nearest(i, 3, q)) AddClippedMidline(work, FullWidthSpan(rb, (p.bottom + q) / 2), {midX, (p.bottom + q) / 2}, 0, &rows);
  }
}

void AddLinesThroughCutBy(KVRouteWork& work, const std::vector<KV_DPOINT>& points, const GridBands& bands) {
  const KV_DRECT& rb = work.routeBox;
  for (const KV_DPOINT& p : points) {
    AddClippedMidline(work, FullHeightSpan(rb, p.x), p, 0, &bands.columns, kLineEdge);
    AddClippedMidline(work, FullWidthSpan(rb, p.y), p, 0, &bands.rows, kLineEdge);
  }
}

}  // namespace

void AddObstacleMidLines(KVRouteWork& work) { AddObstacleMidLinesCutBy(work, GridBands(work)); }

void AddTrunkLine(KVRouteWork& work) {
  const KVRouteEnd& b = work.begin;
  const KVRouteEnd& e = work.end;
  if (!b.glued || !e.glued || !b.hasShape || !e.hasShape || b.shapeId == e.shapeId) return;
  int32_t d = ChooseBeginExitDirection(work);
  int32_t dEnd = ChooseEndExitDirection(work);
  bool facing = (d == kRouteRight && dEnd == kRouteLeft) || (d == kRouteLeft && dEnd == kRouteRight) ||
                (d == kRouteUp && dEnd == kRouteDown) || (d == kRouteDown && dEnd == kRouteUp);
  if (!facing || work.fanCount <= 1) return;
  // The nearest face among the fan's targets in direction d, from the true extreme: a page may
  // hold shapes at negative coordinates.
  bool found = false;
  double face = 0.0;
  for (const KVFanMember& member : work.fanMembers) {
    if (!member.hasRecord || !ShapeLiesInDirection(b.frame, member.frame, d)) continue;
    double candidate = d == kRouteLeft    ? member.worldBox.right
                       : d == kRouteUp    ? member.worldBox.bottom
                       : d == kRouteRight ? member.worldBox.left
                                          : member.worldBox.top;
    bool nearer = d == kRouteLeft || d == kRouteUp ? candidate > face : candidate < face;
    if (!found || nearer) face = candidate;
    found = true;
  }
  if (!found) return;
  const KV_DRECT& rb = work.routeBox;
  bool vertical = d == kRouteLeft || d == kRouteRight;
  GridSpan span = vertical ? FullHeightSpan(rb, (b.point.x + face) / 2)
                           : FullWidthSpan(rb, (b.point.y + face) / 2);
  if (work.indexRecordCount >= 4 && work.obstacles.size() > 2) {
    double c1 = vertical ? b.point.y : b.point.x;
    double c2 = vertical ? e.point.y : e.point.x;
    double lo = std::min(c1, c2);
    double hi = std::max(c1, c2);
    for (size_t i = 2; i < work.obstacles.size(); ++i) {
      const KVRouteObstacle& other = work.obstacles[i];
      if (other.excluded || !GridBoxSpansLine(span, other.worldBox)) continue;
      double olo = vertical ? other.worldBox.top : other.worldBox.left;
      double ohi = vertical ? other.worldBox.bottom : other.worldBox.right;
      bool coversEnd = (olo <= c1 && c1 <= ohi) || (olo <= c2 && c2 <= ohi);
      bool between = lo < olo && ohi < hi;
      if (coversEnd || between) return;
      ClipGridSpan(span, (lo + hi) / 2, other.worldBox, AnchorInside::kKeep);
    }
  }
  AppendGridSpan(work, span, kLineTrunk);
}

void AddUserRunLines(KVRouteWork& work) {
  if (work.currentRoute == nullptr || work.currentRoute->size() < 3) return;
  const KVRouteDataVector& route = *work.currentRoute;
  const KV_DRECT& rb = work.routeBox;
  for (size_t i = 1; i < route.size(); ++i) {
    if ((route[i].flags & kRouteUserPlaced) == 0) continue;
    const KV_DPOINT& a = route[i - 1].point;
    const KV_DPOINT& b = route[i].point;
    bool vertical = std::fabs(a.x - b.x) <= kRouteSlack;
    GridSpan span = vertical ? FullHeightSpan(rb, a.x) : FullWidthSpan(rb, a.y);
    double segLo = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
    double segHi = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
    bool dropped = false;
    for (const KVRouteObstacle& obstacle : work.obstacles) {
      if (obstacle.excluded) continue;
      const KV_DRECT& box = work.flowAround ? obstacle.box : obstacle.worldBox;
      if (GridPointInBox(a, box) || GridPointInBox(b, box)) {
        dropped = true;
        break;
      }
      if (!GridBoxSpansLine(span, box)) continue;
      double olo = vertical ? box.top : box.left;
      double ohi = vertical ? box.bottom : box.right;
      if (olo <= segHi && segLo <= ohi) {
        dropped = true;
        break;
      }
      ClipGridSpan(span, (segLo + segHi) / 2, box, AnchorInside::kKeep);
    }
    if (!dropped) AppendGridSpan(work, span, kLineUser);
  }
}

void AddLinesThrough(KVRouteWork& work, const std::vector<KV_DPOINT>& points) {
  AddLinesThroughCutBy(work, points, GridBands(work));
}

void AddBeginExitLines(KVRouteWork& work, int32_t imposedSide) {
  AddEndExitLine(work, work.begin, work.end, imposedSide, true);
}

void AddEndExitLines(KVRouteWork& work, int32_t imposedSide) {
  AddEndExitLine(work, work.end, work.begin, imposedSide, false);
}

void RouteAroundObstacles(KVRouteWork& work, int32_t beginSide, int32_t endSide,
                          const std::vector<KV_DPOINT>* through) {
  work.grid.clear();
  std::optional<GridBands> bands(std::in_place, work);
  AddObstacleEdgeLinesCutBy(work, *bands);
  // The glued shapes' midlines may narrow their boxes (the first two): the bands are laid again
  // only then.
  const size_t glued = std::min<size_t>(2, work.obstacles.size());
  KV_DRECT gluedBoxes[2];
  for (size_t i = 0; i < glued; ++i) gluedBoxes[i] = work.obstacles[i].box;
  AddGluedShapesMidLines(work);
  for (size_t i = 0; i < glued; ++i) {
    const KV_DRECT& now = work.obstacles[i].box;
    const KV_DRECT& was = gluedBoxes[i];
    if (!(now.left == was.left && now.top == was.top && now.right == was.right && now.bottom == was.bottom)) {
      bands.emplace(work);
      break;
    }
  }
  AddObstacleMidLinesCutBy(work, *bands);
  AddTrunkLine(work);
  AddUserRunLines(work);
  AddBeginExitLines(work, beginSide);
  AddEndExitLines(work, endSide);
  if (through != nullptr && !through->empty()) AddLinesThroughCutBy(work, *through, *bands);
}

void BuildSimpleGrid(KVRouteWork& work) {
  work.grid.clear();
  const KV_DPOINT& b = work.begin.point;
  const KV_DPOINT& e = work.end.point;
  work.routeBox = {std::min(b.x, e.x), std::min(b.y, e.y), std::max(b.x, e.x), std::max(b.y, e.y)};
  GrowRouteBoxByUserRuns(work);
  const KV_DRECT& rb = work.routeBox;
  double dx = std::fabs(std::trunc(b.x - e.x));
  double dy = std::fabs(std::trunc(b.y - e.y));
  double midX = (b.x + e.x) / 2;
  double midY = (b.y + e.y) / 2;
  work.grid.push_back(MakeRouteSegment({midX, std::min(b.y, e.y)}, {midX, std::max(b.y, e.y)}, kLineMid));
  work.grid.push_back(MakeRouteSegment({std::min(b.x, e.x), midY}, {std::max(b.x, e.x), midY}, kLineMid));
  if (dx > dy) {
    bool down = b.y <= e.y;
    work.grid.push_back(MakeRouteSegment(b, {b.x, down ? rb.bottom : rb.top}, kLineExit));
    work.grid.push_back(MakeRouteSegment(e, {e.x, down ? rb.top : rb.bottom}, kLineExit));
  } else if (b.x > e.x) {
    work.grid.push_back(MakeRouteSegment({rb.left, b.y}, b, kLineExit));
    work.grid.push_back(MakeRouteSegment(e, {rb.right, e.y}, kLineExit));
  } else {
    work.grid.push_back(MakeRouteSegment(b, {rb.right, b.y}, kLineExit));
    work.grid.push_back(MakeRouteSegment({rb.left, e.y}, e, kLineExit));
  }
}
