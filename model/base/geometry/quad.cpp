/*
 * Hit tests for four-cornered shapes, and a set that gathers such shapes together with a running
 * bounding box. The point and segment tests take a short path for an axis-aligned quad and work
 * edge by edge otherwise. The quad and rectangle tests compare bounding boxes first and fall back
 * on those two tests when the boxes do not settle the answer. The set brings each quad given to
 * Add into canonical order before comparing it with the stored ones, because the short path reads
 * its sides from fixed corners.
 */
#include "model/base/geometry/quad.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// In model units, and inclusive: corners whose coordinates differ by this much still count as
// level or upright.
constexpr double kAligned = 1e-6;

bool Near(double a, double b) { return std::fabs(a - b) <= kAligned; }

// b lies wholly to one side of a.
bool BoxesApart(const KV_DRECT& a, const KV_DRECT& b) {
  // Both sides of b must lie beyond the same side of a, so a b with left and right exchanged gives
  // the same answer. Boxes that touch are not apart: a ending at 10 and b starting at 10 fails
  // b.left > a.right.
  return (b.left < a.left && a.left > b.right) || (b.left > a.right && b.right > a.right) ||
         (b.top < a.top && a.top > b.bottom) || (b.top > a.bottom && b.bottom > a.bottom);
}

bool EdgeCrossesRayRight(const KV_DPOINT& p, const KV_DPOINT& a, const KV_DPOINT& b) {
  // The horizontal line through p meets the edge at its upper end (larger y) whatever the x, and
  // never at its lower end, so a corner shared by two edges is counted once per direction.
  if (p.y == std::max(a.y, b.y)) return true;
  if (p.y == std::min(a.y, b.y) || a.y == b.y) return false;
  // The returns above rule out a level edge, so the divisor is not zero. The range of t also
  // rejects edges wholly above or below p. For p = (2, 1) and the edge (0, 0) to (4, 4), t is 0.25
  // and the crossing at x = 1 lies left of p, so it is not counted.
  double t = (p.y - a.y) / (b.y - a.y);
  return t >= 0.0 && t <= 1.0 && a.x + t * (b.x - a.x) >= p.x;
}

}  // namespace

KV_DQUAD KV_DQUAD::FromRect(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

KV_DQUAD KV_DQUAD::FromDRect(const KV_DRECT& rect) {
  return FromRect(rect.left, rect.top, rect.right, rect.bottom);
}

// The points are taken as opposite corners without sorting. If b is left of or above a, the result
// is outside the canonical order until Canonicalize is called.
KV_DQUAD KV_DQUAD::FromPoints(const KV_DPOINT& a, const KV_DPOINT& b) {
  return FromRect(a.x, a.y, b.x, b.y);
}

// One level edge at p0 is enough because the other edges of a rectangle follow from it. p0 to p3
// is the level one after a quarter turn.
bool KV_DQUAD::IsAxisAligned() const { return Near(p0.y, p1.y) || Near(p0.y, p3.y); }

void KV_DQUAD::GetBounds(KV_DRECT& rect, bool reset) const {
  const KV_DPOINT* corners[] = {&p0, &p1, &p2, &p3};
  if (reset) {
    rect = {p0.x, p0.y, p0.x, p0.y};
    for (const KV_DPOINT* c : corners) {
      rect.left = std::min(rect.left, c->x);
      rect.right = std::max(rect.right, c->x);
      rect.top = std::min(rect.top, c->y);
      rect.bottom = std::max(rect.bottom, c->y);
    }
    return;
  }
  // Growing relies on left <= right and top <= bottom on entry: a corner can then be beyond one
  // side of a pair but not both, which is what the else branches assume.
  for (const KV_DPOINT* c : corners) {
    if (c->x < rect.left) {
      rect.left = c->x;
    } else if (c->x > rect.right) {
      rect.right = c->x;
    }
    if (c->y < rect.top) {
      rect.top = c->y;
    } else if (c->y > rect.bottom) {
      rect.bottom = c->y;
    }
  }
}

bool KV_DQUAD::ContainsPoint(const KV_DPOINT& p) const {
  if (IsAxisAligned()) {
    return p.x - p1.x <= kContainment && p.x - p0.x >= -kContainment &&
           p.y - p0.y >= -kContainment && p.y - p3.y <= kContainment;
  }
  // An odd number of edges to the right means inside. In the diamond (0, -2), (2, 0), (0, 2), (-2,
  // 0), the point (1, 0.5) meets just the edge from (2, 0) to (0, 2), at x = 1.5, so it is inside.
  int crossings = EdgeCrossesRayRight(p, p0, p1) + EdgeCrossesRayRight(p, p1, p2) +
                  EdgeCrossesRayRight(p, p2, p3) + EdgeCrossesRayRight(p, p3, p0);
  return crossings % 2 == 1;
}

// Tests the outline, so a segment lying wholly inside an axis-aligned quad gives false;
// TouchesSegment adds the end points for that case. A segment of zero length has no direction and
// is refused.
bool KV_DQUAD::IntersectsSegment(const KV_DPOINT& p, const KV_DPOINT& q) const {
  if (p.x == q.x && p.y == q.y) return false;
  if (!IsAxisAligned()) {
    return SegmentsIntersect(p, q, p0, p1) || SegmentsIntersect(p, q, p1, p2) ||
           SegmentsIntersect(p, q, p2, p3) || SegmentsIntersect(p, q, p0, p3);
  }
  double dx = q.x - p.x;
  double dy = q.y - p.y;
  if (dx != 0.0) {
    // Where the segment meets the line of the left side, then of the right. In a box from 0 to 2,
    // the segment (-1, 1) to (3, 1) gives t = 0.25 and y = 1, a hit.
    double t = (p0.x - p.x) / dx;
    double y = p.y + t * dy;
    if (t >= 0.0 && t <= 1.0 && p0.y <= y && y <= p3.y) return true;
    t = (p1.x - p.x) / dx;
    y = p.y + t * dy;
    if (t >= 0.0 && t <= 1.0 && p1.y <= y && y <= p2.y) return true;
  }
  if (dy == 0.0) return false;
  double t = (p0.y - p.y) / dy;
  double x = p.x + t * dx;
  if (t >= 0.0 && t <= 1.0 && p0.x <= x && x <= p1.x) return true;
  t = (p3.y - p.y) / dy;
  x = p.x + t * dx;
  return t >= 0.0 && t <= 1.0 && p3.x <= x && x <= p2.x;
}

bool KV_DQUAD::TouchesSegment(const KV_DPOINT& p, const KV_DPOINT& q) const {
  return ContainsPoint(p) || ContainsPoint(q) || IntersectsSegment(p, q);
}

// Testing the corners is enough for a convex quad, which holds everything between points it holds.
bool KV_DQUAD::ContainsQuad(const KV_DQUAD& other) const {
  return ContainsPoint(other.p0) && ContainsPoint(other.p1) && ContainsPoint(other.p2) &&
         ContainsPoint(other.p3);
}

// Does not notice this quad lying wholly inside the other; Intersects checks for that before
// calling.
bool KV_DQUAD::OutlineMeets(const KV_DQUAD& other) const {
  const KV_DPOINT* c[] = {&other.p0, &other.p1, &other.p2, &other.p3};
  for (const KV_DPOINT* corner : c) {
    if (ContainsPoint(*corner)) return true;
  }
  for (int i = 0; i < 4; ++i) {
    if (IntersectsSegment(*c[i], *c[(i + 1) % 4])) return true;
  }
  return false;
}

bool KV_DQUAD::Intersects(const KV_DQUAD& other, bool loose) const {
  KV_DRECT boundsA, boundsB;
  GetBounds(boundsA, true);
  other.GetBounds(boundsB, true);
  if (BoxesApart(boundsA, boundsB)) return false;
  bool alignedA = IsAxisAligned();
  bool alignedB = other.IsAxisAligned();
  // Two axis-aligned quads fill their bounding boxes, so boxes that are not apart settle it.
  if (alignedA && alignedB) return true;

  auto anyCornerIn = [](const KV_DQUAD& quad, const KV_DRECT& box) {
    return box.ContainsPoint(quad.p0) || box.ContainsPoint(quad.p1) ||
           box.ContainsPoint(quad.p2) || box.ContainsPoint(quad.p3);
  };
  // A corner in the bounding box proves contact when the box is the shape itself. For a rotated
  // quad it may sit in an empty corner of the box, so the strict test goes on to the outlines.
  if (anyCornerIn(other, boundsA) && (loose || alignedA || ContainsQuad(other))) return true;
  if (anyCornerIn(*this, boundsB) && (loose || alignedB || other.ContainsQuad(*this))) return true;
  return OutlineMeets(other);
}

bool KV_DQUAD::IntersectsRect(const KV_DRECT& rect, bool loose) const {
  KV_DRECT bounds;
  GetBounds(bounds, true);
  if (BoxesApart(bounds, rect)) return false;
  if (IsAxisAligned() || loose) return true;
  if (rect.ContainsPoint(p0) || rect.ContainsPoint(p1) || rect.ContainsPoint(p2) ||
      rect.ContainsPoint(p3)) {
    return true;
  }
  KV_DPOINT lt{rect.left, rect.top}, rt{rect.right, rect.top};
  KV_DPOINT rb{rect.right, rect.bottom}, lb{rect.left, rect.bottom};
  // The end points tested by TouchesSegment also catch a rectangle lying wholly inside the quad.
  return TouchesSegment(lt, rt) || TouchesSegment(rt, rb) || TouchesSegment(rb, lb) ||
         TouchesSegment(lb, lt);
}

void KV_DQUAD::Canonicalize() {
  bool firstEdgeLevel = Near(p0.y, p1.y);
  bool lastEdgeLevel = Near(p0.y, p3.y);
  if (!firstEdgeLevel && !lastEdgeLevel) return;
  if (firstEdgeLevel && Near(p0.x, p3.x) && p0.x < p1.x && p0.y < p3.y) return;

  // An axis-aligned rectangle walks its corners alternating a level edge and an upright edge;
  // which comes first depends on the direction, and p0/p2 are opposite corners either way.
  bool rectangle = firstEdgeLevel ? Near(p1.x, p2.x) && Near(p2.y, p3.y) && Near(p3.x, p0.x)
                                  : Near(p0.x, p1.x) && Near(p1.y, p2.y) && Near(p2.x, p3.x);
  // Zero width or height is left as it is. As an example of the rest, (10, 0), (10, 5), (0, 5),
  // (0, 0) starts with an upright edge and becomes left 0, top 0, right 10, bottom 5.
  if (!rectangle || Near(p0.x, p2.x) || Near(p0.y, p2.y)) return;
  double left = std::min(p0.x, p2.x), right = std::max(p0.x, p2.x);
  double top = std::min(p0.y, p2.y), bottom = std::max(p0.y, p2.y);
  *this = FromRect(left, top, right, bottom);
}

void KV_DQUAD::FixWinding() {
  // The cross product is negative for the canonical direction: (0, 0), (10, 0), (10, 5) gives -50.
  // Swapping p1 and p3 reverses the walk while p0 and p2 keep their places; zero changes nothing.
  if ((p2.x - p0.x) * (p1.y - p0.y) - (p2.y - p0.y) * (p1.x - p0.x) > 0.0) std::swap(p1, p3);
}

void KVQuadSet::Clear() {
  m_quads.clear();
  m_boxMode = false;
  m_bounds = KV_DRECT{};
}

void KVQuadSet::Append(const KV_DQUAD& quad) {
  // The first quad replaces the box, since growing the zeroed one would pull in the origin.
  quad.GetBounds(m_bounds, m_quads.empty());
  m_quads.push_back(quad);
}

// Takes its own copy because the corners are reordered before storing. A quad whose first or last
// edge has no length is dropped and leaves the bounds unchanged.
void KVQuadSet::Add(KV_DQUAD quad) {
  if ((quad.p0.x == quad.p1.x && quad.p0.y == quad.p1.y) ||
      (quad.p0.x == quad.p3.x && quad.p0.y == quad.p3.y)) {
    return;
  }
  quad.Canonicalize();
  quad.FixWinding();

  if (m_boxMode) {
    KV_DRECT box;
    quad.GetBounds(box, true);
    if (!m_quads.empty()) m_quads.front().GetBounds(box, false);
    m_quads.assign(1, KV_DQUAD::FromDRect(box));
    m_bounds = box;
    return;
  }

  quad.GetBounds(m_bounds, m_bounds.IsEmpty());
  // A quad already covered adds nothing to the region, and one that covers a stored quad takes
  // over its slot, so neither case brings the set nearer to its limit.
  for (const KV_DQUAD& stored : m_quads) {
    if (stored.ContainsQuad(quad)) return;
  }
  for (KV_DQUAD& stored : m_quads) {
    if (quad.ContainsQuad(stored)) {
      stored = quad;
      return;
    }
  }
  m_quads.push_back(quad);
  if (m_quads.size() > kMaxQuads) Collapse();
}

void KVQuadSet::SetRect(double left, double top, double right, double bottom) {
  m_bounds = {left, top, right, bottom};
  m_quads.assign(1, KV_DQUAD::FromRect(left, top, right, bottom));
}

void KVQuadSet::Merge(const KVQuadSet& first, const KVQuadSet& second, bool addOneByOne) {
  // Either source may be this set.
  std::vector<KV_DQUAD> firstQuads = first.m_quads;
  std::vector<KV_DQUAD> secondQuads = second.m_quads;
  m_quads.clear();
  m_bounds = KV_DRECT{};
  for (const KV_DQUAD& quad : firstQuads) Append(quad);
  for (const KV_DQUAD& quad : secondQuads) {
    if (addOneByOne) {
      Add(quad);
    } else {
      Append(quad);
    }
  }
}

void KVQuadSet::GetBounds(KV_DRECT& out, bool recompute) {
  if (recompute) {
    m_bounds = KV_DRECT{};
    for (size_t i = 0; i < m_quads.size(); ++i) m_quads[i].GetBounds(m_bounds, i == 0);
  }
  out = m_bounds;
}

void KVQuadSet::Collapse() {
  if (m_quads.empty()) return;
  double left = DBL_MAX, top = DBL_MAX, right = -DBL_MAX, bottom = -DBL_MAX;
  for (const KV_DQUAD& quad : m_quads) {
    for (const KV_DPOINT& c : {quad.p0, quad.p1, quad.p2, quad.p3}) {
      left = std::min(left, c.x);
      right = std::max(right, c.x);
      top = std::min(top, c.y);
      bottom = std::max(bottom, c.y);
    }
  }
  // Clear turns box mode off and SetRect leaves it alone, so the flag has to be set last.
  Clear();
  SetRect(left, top, right, bottom);
  m_boxMode = true;
}
