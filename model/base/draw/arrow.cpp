/*
 * Places, draws, bounds, hit-tests and stores the heads at line ends. A head's own coordinates
 * have the tip at the origin, and the scaled distance from there to its attach point is the radius
 * of a circle around the line's tip. SearchArrowCircle finds where the line leaves that circle,
 * and the direction from the tip to that spot turns the head. ComputePlacement must run before
 * Draw, which takes scale, angle and tip from the placement it filled. The methods that take
 * outline rows flatten them into one point list first. HitTest keeps unturned figure points in the
 * head between calls, and loading resets them.
 */
#include "model/base/draw/arrow.h"
#include "model/base/draw/measure_port.h"

#include <algorithm>
#include <cmath>

#include "model/base/draw/meta_dc.h"
#include "storage/bin_arch.h"

namespace {

// Writing and reading must open the same section number, or stored heads no longer load.
constexpr uint8_t kArrowheadSection = 119;
// An absolute distance in the unit of the points compared; for t along a segment it is a fraction
// of the segment instead.
constexpr double kArrowSamePoint = 1e-6;
constexpr double kArrowRadiansPerDegree = KV_PI / 180.0;
// A stored figure: its flag, start point and element count; a stored element: its kind word.
constexpr int64_t kMinStoredFigure = 1 + 8 + 4;
// Only the kind word is counted, so this is a lower bound whichever kind follows.
constexpr int64_t kMinStoredElement = 4;

KV_DPOINT RotateHeadPoint(const KV_DPOINT& p, double angle) { return KVPointTurn(angle)(p); }

// Appends head points turned, scaled and moved to `origin` on the device, each unless it falls on
// the pixel of the point before: the arcs of a small head repeat most of theirs, in an order no
// branch predictor learns, so every point is written and the test only says whether it stays.
void AppendHeadDevicePoints(std::vector<POINT>& out, const KV_DPOINT* headPoints, size_t count,
                            const KVPointTurn& turn, const KV_DPOINT& origin, double scale) {
  // Room is made for every point first; the final resize cuts off what was dropped.
  size_t kept = out.size();
  out.resize(kept + count);
  POINT* device = out.data();
  for (size_t i = 0; i < count; ++i) {
    const KV_DPOINT p = turn(headPoints[i]);
    const POINT d{RoundToDevice(p.x * scale + origin.x), RoundToDevice(p.y * scale + origin.y)};
    device[kept] = d;
    // When a point repeats the one before, kept stays put and the next point overwrites it: pixels
    // (5,5), (5,5), (6,5) move kept to 1, 1, 2. The comparison also reaches points that were in
    // the list before the call. Testing kept == 0 first avoids reading before the array.
    kept += static_cast<size_t>(kept == 0 || !(device[kept - 1] == d));
  }
  out.resize(kept);
}

bool NearlySameHeadPoint(const KV_DPOINT& a, const KV_DPOINT& b) {
  return std::fabs(a.x - b.x) < kArrowSamePoint && std::fabs(a.y - b.y) < kArrowSamePoint;
}

// Result of the circle search along points taken in walking order from the tip.
struct ArrowCircleHit {
  bool found = false;
  int32_t walkIndex = -1;  // the segment runs from walk point walkIndex to walkIndex + 1
  double t = -1.0;
  KV_DPOINT attach;
  // Set for each segment examined, so without a hit it holds the end of the last one that had a
  // length.
  KV_DPOINT segmentEnd;
};

// Walks segments away from the tip (walk point 0) until one leaves the circle of radius² r2.
template <class PointAt>
ArrowCircleHit SearchArrowCircle(int32_t count, PointAt pointAt, double r2, bool atEnd) {
  ArrowCircleHit hit;
  if (count < 1) return hit;
  const KV_DPOINT tip = pointAt(0);
  // Lives across segments on purpose or not at all in effect: a value left from an earlier segment
  // was already out of range there, so a segment that misses the circle (v below zero) cannot hit
  // with it.
  double t = -1.0;
  for (int32_t k = 0; k + 1 < count; ++k) {
    const KV_DPOINT a = pointAt(k);
    const KV_DPOINT b = pointAt(k + 1);
    // A segment without length would make s zero and the divisions below meaningless.
    if (NearlySameHeadPoint(a, b)) continue;
    hit.segmentEnd = b;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double ax = a.x - tip.x;
    const double ay = a.y - tip.y;
    // A point a + t·d lies on the circle when s·t² + u·t + |a - tip|² - r2 = 0, and v is the
    // discriminant. From a tip at (0,0) along a segment to (10,0) with r2 = 9: u = 0, s = 100, v =
    // 3600, so t = 60 / 200 = 0.3 and the attach point is (3,0).
    const double u = 2.0 * (ax * dx + ay * dy);
    const double s = dx * dx + dy * dy;
    const double v = u * u - 4.0 * s * (ax * ax + ay * ay - r2);
    if (v > 0.0) {
      t = (std::sqrt(v) - u) / (2.0 * s);
      // The larger root is where the segment goes out of the circle; the smaller one is tried only
      // when the larger lies off the segment.
      if (t < 0.0 || t > 1.0) t = (-std::sqrt(v) - u) / (2.0 * s);
    } else if (v == 0.0) {
      t = -u / (2.0 * s);
    }
    // Only walks from the line's end get slack, so there t may miss the segment by a millionth of
    // its length on either side.
    const double slack = atEnd ? kArrowSamePoint : 0.0;
    if (t >= -slack && t <= 1.0 + slack) {
      hit.found = true;
      hit.walkIndex = k;
      hit.t = t;
      hit.attach = {a.x + t * dx, a.y + t * dy};
      return hit;
    }
  }
  return hit;
}

// The points of an outline's rows in one list, with the row of each point.
struct FlatArrowOutline {
  std::vector<KV_DPOINT> points;
  // Parallel to points: both lists must grow together.
  std::vector<int32_t> rowOf;
};

// Empty rows add no points, yet the others keep their row numbers. The last point of one row and
// the first of the next become neighbours, so the search walks the gap between them as a segment.
FlatArrowOutline FlattenArrowOutline(const KVOutlineRows& rows) {
  FlatArrowOutline flat;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (const KV_DPOINT& p : rows[row]) {
      flat.points.push_back(p);
      flat.rowOf.push_back(static_cast<int32_t>(row));
    }
  }
  return flat;
}

// Kept squared because the circle equation needs it so: attach (3,4) at scale 2 gives 4 · 25 =
// 100, a radius of 10.
double ArrowHeadRadius2(const CKVArrow& head, double scale) {
  const double x = head.attach.x;
  const double y = head.attach.y;
  return scale * scale * (x * x + y * y);
}

// Within the tolerance of the edge a-b.
bool NearArrowEdge(const KV_DPOINT& p, const KV_DPOINT& a, const KV_DPOINT& b, double tolerance) {
  const double minX = std::min(a.x, b.x) - tolerance;
  const double maxX = std::max(a.x, b.x) + tolerance;
  if (p.x < minX || p.x > maxX) return false;
  // With x already in range, a level edge needs only the height difference. This also catches an
  // edge of no length, which would divide by zero below.
  if (a.y == b.y) return std::fabs(p.y - a.y) <= tolerance;
  if (p.y < std::min(a.y, b.y) - tolerance || p.y > std::max(a.y, b.y) + tolerance) return false;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // The cross product over the edge's length is the distance to the endless line through a and b;
  // the box tests above confine it to the edge. For a (0,0), b (4,3) and p (4,0) it is 12 / 5 =
  // 2.4.
  const double distance = std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
  return distance < tolerance;
}

// Whether a ray from p towards +x crosses the edge a-b.
bool ArrowRayCrosses(const KV_DPOINT& p, const KV_DPOINT& a, const KV_DPOINT& b) {
  // Both ends use the same strict comparison, so a corner at p's height counts once where the
  // outline passes through it: of edges rising from y 0 to 2 and 2 to 4, only the second counts
  // for p.y = 2. Level edges never count, which keeps the divisor below from being zero.
  if ((a.y > p.y) == (b.y > p.y)) return false;
  return a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) > p.x;
}

// The reciprocals of GetLineEndScale, code for code, for going from line units back to head units.
// A change to one table needs the same in the other.
double ArrowHitScale(int32_t sizeCode) {
  switch (sizeCode) {
    case 0: return 2.0;
    case 1: return 1.3333333333;
    case 3: return 0.66666666667;
    case 4: return 0.5;
    default: return 1.0;
  }
}

}  // namespace

// ---- path elements ----

void ArrowPathSegment::AppendPoints(std::vector<KV_DPOINT>& out, const KV_DPOINT& origin,
                                    double angle) const {
  // Turned about the head's origin first and moved afterwards; the other order would swing the
  // points around the wrong centre.
  const KVPointTurn turn(angle);
  for (int32_t i = 0; i < GetPointCount(); ++i) {
    const KV_DPOINT p = turn(GetPoint(i));
    out.push_back({origin.x + p.x, origin.y + p.y});
  }
}

void ArrowPathSegment::AppendDevicePoints(std::vector<POINT>& out, const KV_DPOINT& origin,
                                          double scale, double angle) const {
  const KVPointTurn turn(angle);
  const int32_t count = GetPointCount();
  for (int32_t i = 0; i < count; ++i) {
    const KV_DPOINT p = GetPoint(i);
    AppendHeadDevicePoints(out, &p, 1, turn, origin, scale);
  }
}

std::unique_ptr<ArrowPathSegment> ArrowPathSegmentLine::Clone() const {
  return std::make_unique<ArrowPathSegmentLine>(m_end.x, m_end.y);
}

// Both branches must keep the same field order. The kind word is not handled here:
// CKVArrow::Serialize deals with it before calling this.
void ArrowPathSegmentLine::SerializeFields(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt32(m_end.x);
    archive.WriteInt32(m_end.y);
  } else {
    archive.ReadInt32(m_end.x);
    archive.ReadInt32(m_end.y);
  }
}

std::unique_ptr<ArrowPathSegment> ArrowPathSegmentArc::Clone() const {
  return std::make_unique<ArrowPathSegmentArc>(m_box, m_start, m_sweep);
}

int32_t ArrowPathSegmentArc::GetPointCount() const {
  // One point for every two degrees, whichever way the arc runs: a sweep of 90 or -90 gives 45. An
  // empty box, or a sweep of under two degrees, gives none.
  if (m_box.right <= m_box.left || m_box.bottom <= m_box.top || m_sweep == 0) return 0;
  return static_cast<int32_t>(std::fabs(m_sweep * 0.5));
}

KV_DPOINT ArrowPathSegmentArc::GetPoint(int32_t i) const {
  const int32_t n = GetPointCount();
  if (i < 0 || i >= n) return ComputePoint(i, n);
  return m_points[static_cast<size_t>(i)];
}

// Must run again whenever the box or an angle changes: GetPoint indexes this list by a count
// worked out afresh from those fields.
void ArrowPathSegmentArc::MakePoints() {
  const int32_t n = GetPointCount();
  m_points.clear();
  for (int32_t k = 0; k < n; ++k) m_points.push_back(ComputePoint(k, n));
}

void ArrowPathSegmentArc::AppendDevicePoints(std::vector<POINT>& out, const KV_DPOINT& origin,
                                             double scale, double angle) const {
  AppendHeadDevicePoints(out, m_points.data(), m_points.size(), KVPointTurn(angle), origin, scale);
}

KV_DPOINT ArrowPathSegmentArc::ComputePoint(int32_t i, int32_t n) const {
  const double cx = (m_box.left + m_box.right) / 2.0;
  const double cy = (m_box.top + m_box.bottom) / 2.0;
  const double rx = (m_box.right - m_box.left) / 2.0;
  const double ry = (m_box.bottom - m_box.top) / 2.0;
  const double start = m_start * kArrowRadiansPerDegree;
  const double sweep = m_sweep * kArrowRadiansPerDegree;
  // The last point is the arc's end itself, not the sum of the steps.
  const double theta = i + 1 >= n ? start + sweep : start + (i + 1) * (sweep / n);
  return {cx + rx * std::cos(theta), cy - ry * std::sin(theta)};
}

void ArrowPathSegmentArc::SerializeFields(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt32(m_box.left);
    archive.WriteInt32(m_box.top);
    archive.WriteInt32(m_box.right);
    archive.WriteInt32(m_box.bottom);
    archive.WriteInt16(m_start);
    archive.WriteInt16(m_sweep);
  } else {
    archive.ReadInt32(m_box.left);
    archive.ReadInt32(m_box.top);
    archive.ReadInt32(m_box.right);
    archive.ReadInt32(m_box.bottom);
    archive.ReadInt16(m_start);
    archive.ReadInt16(m_sweep);
    // Only the box and angles are stored, so the points are worked out again once all of them are
    // read.
    MakePoints();
  }
}

// ---- figures ----

ArrowPoly::ArrowPoly(const ArrowPoly& other) : filled(other.filled), start(other.start) {
  // A deep copy: each figure owns its elements, and Clone keeps their concrete type. No element
  // may be null.
  elements.reserve(other.elements.size());
  for (const auto& element : other.elements) elements.push_back(element->Clone());
}

ArrowPoly& ArrowPoly::operator=(const ArrowPoly& other) {
  // The copy is finished before it is moved in, so a failure while cloning leaves this figure as
  // it was. The temporary must find a move assignment; without one this operator would call itself
  // endlessly.
  if (this != &other) *this = ArrowPoly(other);
  return *this;
}

// In head units, unturned and beginning with the start point. The outline is not closed; HitTest
// adds the closing edge itself.
std::vector<KV_DPOINT> ArrowPoly::GetPoints() const {
  std::vector<KV_DPOINT> points{{double(start.x), double(start.y)}};
  for (const auto& element : elements) element->AppendPoints(points, {0.0, 0.0}, 0.0);
  return points;
}

// ---- heads ----

double GetLineEndScale(int32_t sizeCode) {
  // Code 2 and unknown codes keep the head at its natural size.
  switch (sizeCode) {
    case 0: return 0.5;
    case 1: return 0.75;
    case 3: return 1.5;
    case 4: return 2.0;
    default: return 1.0;
  }
}

CKVArrow::ScaledBounds CKVArrow::GetScaledBounds(int32_t sizeCode) const {
  const double k = GetLineEndScale(sizeCode);
  return {bounds.left * k, bounds.top * k, bounds.right * k, bounds.bottom * k};
}

KV_DPOINT CKVArrow::GetScaledAttachPoint(int32_t sizeCode) const {
  const double k = GetLineEndScale(sizeCode);
  return {attach.x * k, attach.y * k};
}

// The placement carries input too: trim is read from it, and angle stays as the caller set it when
// the line gives no direction. The remaining results are reset first, so after a failed search
// segment and t are both -1. The points and count are changed only when trimming happens.
void CKVArrow::ComputePlacement(double unitScale, KV_DPOINT* points, int32_t* count,
                                bool atBegin, int32_t sizeCode,
                                KVArrowPlacement& placement) const {
  placement.scale = GetLineEndScale(sizeCode) * unitScale;
  placement.t = -1.0;
  placement.segment = -1;
  placement.attachX = placement.attachY = placement.segmentX = placement.segmentY = 0.0;
  placement.tipX = placement.tipY = 0.0;
  if (points == nullptr || count == nullptr || *count < 1) return;
  const int32_t n = *count;
  // Shows the line with the tip as walk point 0 from either end: of four points, walk point 0 at
  // the line's end is points[3].
  auto pointAt = [&](int32_t k) { return atBegin ? points[k] : points[n - 1 - k]; };
  const KV_DPOINT tip = pointAt(0);
  placement.tipX = tip.x;
  placement.tipY = tip.y;
  const ArrowCircleHit hit = SearchArrowCircle(n, pointAt, ArrowHeadRadius2(*this, placement.scale), !atBegin);
  placement.segmentX = hit.segmentEnd.x;
  placement.segmentY = hit.segmentEnd.y;
  if (!hit.found) {
    // The whole polyline lies inside the circle: point along the first segment if it has one.
    if (n >= 2 && !NearlySameHeadPoint(pointAt(0), pointAt(1))) {
      placement.angle = std::atan2(pointAt(1).y - tip.y, pointAt(1).x - tip.x);
    }
    return;
  }
  placement.attachX = hit.attach.x;
  placement.attachY = hit.attach.y;
  placement.angle = std::atan2(hit.attach.y - tip.y, hit.attach.x - tip.x);
  placement.t = hit.t;
  // Turns the walk index back into the lower list index of the segment: with four points, the
  // first segment walked from the end is 4 - 2 - 0 = 2, running from points[2] to points[3].
  placement.segment = atBegin ? hit.walkIndex : n - 2 - hit.walkIndex;
  // A head with lineToTip set lets the line run on to its tip, so nothing is cut even when
  // trimming was asked for.
  if (placement.trim != 0 && lineToTip == 0) {
    TrimAtAttach(points, count, atBegin, hit.t, placement.segment, hit.attach);
  }
}

void CKVArrow::TrimAtAttach(KV_DPOINT* points, int32_t* count, bool atBegin, double t,
                            int32_t segment, const KV_DPOINT& attach) {
  if (points == nullptr || count == nullptr) return;
  // Written as a negated comparison so that a t that is not a number is refused along with -1.
  if (segment < 0 || segment + 1 >= *count || !(t >= -kArrowSamePoint)) return;
  if (atBegin) {
    // The attach point, then the segment's later point onwards.
    const int32_t kept = *count - (segment + 1);
    // With five points and segment 1, points 2 to 4 move to places 1 to 3 and the attach point
    // takes place 0, leaving four. The count never grows, so the caller's array is large enough.
    std::copy(points + segment + 1, points + *count, points + 1);
    points[0] = attach;
    *count = kept + 1;
    return;
  }
  // The mirror case only overwrites and shortens: with five points and segment 1, the attach point
  // takes place 2 and three points remain.
  points[segment + 1] = attach;
  *count = segment + 2;
}

void CKVArrow::Draw(CKVMetaDC& port, const KVArrowPlacement& placement) const {
  const KV_DPOINT tip{placement.tipX, placement.tipY};
  // Kept from call to call: every line end of a page comes here.
  struct DeviceScratch { std::vector<POINT> value; };
  std::vector<POINT>& device = DrawScratch<DeviceScratch>().value;
  for (const ArrowPoly& figure : figures) {
    // The buffer still holds the figure before, or one from an earlier call.
    device.clear();
    const KV_DPOINT start = RotateHeadPoint({double(figure.start.x), double(figure.start.y)},
                                   placement.angle);
    // Pushed ahead of the elements, so a first element point on the same pixel is dropped as a
    // repeat.
    device.push_back({RoundToDevice(start.x * placement.scale + tip.x),
                      RoundToDevice(start.y * placement.scale + tip.y)});
    for (const auto& element : figure.elements) {
      element->AppendDevicePoints(device, tip, placement.scale, placement.angle);
    }
    const int n = static_cast<int>(device.size());
    // Unfilled figures go out as an open line, with no edge back to the start.
    if (figure.filled != 0) {
      port.FillPolygon(device.data(), n);
    } else {
      port.Polyline(device.data(), n);
    }
  }
}

int32_t CKVArrow::FindAttachOnOutline(const KVOutlineRows& rows, bool atBegin, int32_t sizeCode,
                                      KV_DPOINT& attach) const {
  const FlatArrowOutline flat = FlattenArrowOutline(rows);
  const int32_t n = static_cast<int32_t>(flat.points.size());
  auto walkToList = [&](int32_t k) { return atBegin ? k : n - 1 - k; };
  const ArrowCircleHit hit =
      SearchArrowCircle(n, [&](int32_t k) { return flat.points[static_cast<size_t>(walkToList(k))]; },
                   ArrowHeadRadius2(*this, GetLineEndScale(sizeCode)), !atBegin);
  if (!hit.found) return -1;
  attach = hit.attach;
  // The row of the segment's far point, so when the segment bridges two rows the answer is the one
  // further from the tip. Without a hit the answer is -1 and attach is left alone.
  return flat.rowOf[static_cast<size_t>(walkToList(hit.walkIndex + 1))];
}

double CKVArrow::GetOutlineEndAngle(const KVOutlineRows& rows, bool atBegin, int32_t sizeCode,
                                    double defaultAngle) const {
  // Flattened into a local list because ComputePlacement takes points it may change; the rows
  // themselves stay as they are. An outline without points gives back defaultAngle.
  FlatArrowOutline flat = FlattenArrowOutline(rows);
  int32_t count = static_cast<int32_t>(flat.points.size());
  KVArrowPlacement placement;
  placement.angle = defaultAngle;
  ComputePlacement(1.0, flat.points.data(), &count, atBegin, sizeCode, placement);
  return placement.angle;
}

// Only widens min and max, so the caller must have given them starting values. toParent, when
// there is one, is applied after the point is turned, scaled and moved, which puts the result in
// the parent's coordinates.
void CKVArrow::AddToBounds(KV_DPOINT& min, KV_DPOINT& max, const KVOutlineRows& rows,
                           bool atBegin, int32_t sizeCode, double defaultAngle,
                           const std::function<void(KV_DPOINT&)>& toParent) const {
  const FlatArrowOutline flat = FlattenArrowOutline(rows);
  if (flat.points.empty()) return;
  const KV_DPOINT tip = atBegin ? flat.points.front() : flat.points.back();
  const double angle = GetOutlineEndAngle(rows, atBegin, sizeCode, defaultAngle);
  const double k = GetLineEndScale(sizeCode);
  for (const ArrowPoly& figure : figures) {
    for (const KV_DPOINT& headPoint : figure.GetPoints()) {
      const KV_DPOINT turned = RotateHeadPoint(headPoint, angle);
      KV_DPOINT p{tip.x + turned.x * k, tip.y + turned.y * k};
      if (toParent) toParent(p);
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  }
}

void CKVArrow::AddRoughBounds(KV_DPOINT& min, KV_DPOINT& max, const KVOutlineRows& rows,
                              bool atBegin, int32_t sizeCode) const {
  const FlatArrowOutline flat = FlattenArrowOutline(rows);
  if (flat.points.empty()) return;
  const KV_DPOINT end = atBegin ? flat.points.front() : flat.points.back();
  // No direction is worked out; a square around the tip covers every angle, as long as bounds
  // encloses the figures. A box from (-3,-4) to (0,4) reaches 5, so a tip at (10,10) gives 5 to 15
  // both ways.
  const ScaledBounds box = GetScaledBounds(sizeCode);
  // The farthest corner from the tip, in any direction.
  const double reach = std::max({std::hypot(box.left, box.top), std::hypot(box.right, box.top),
                                 std::hypot(box.left, box.bottom),
                                 std::hypot(box.right, box.bottom)});
  min = {std::min(min.x, end.x - reach), std::min(min.y, end.y - reach)};
  max = {std::max(max.x, end.x + reach), std::max(max.y, end.y + reach)};
}

bool CKVArrow::HitTest(const KV_DPOINT& point, double tolerance, const KVOutlineRows& rows,
                       bool atBegin, int32_t sizeCode) const {
  // Far from the tip no figure can be near: the flattening and attach search are skipped.
  const std::vector<KV_DPOINT>* tipRow = nullptr;
  // Empty rows are passed over so that this tip is the same point the flattened outline begins or
  // ends with.
  if (atBegin) {
    for (auto row = rows.begin(); row != rows.end() && tipRow == nullptr; ++row) {
      if (!row->empty()) tipRow = &*row;
    }
  } else {
    for (auto row = rows.rbegin(); row != rows.rend() && tipRow == nullptr; ++row) {
      if (!row->empty()) tipRow = &*row;
    }
  }
  if (tipRow == nullptr) return false;
  // A negative reach means the kept points are not built yet. Code that changes figures after a
  // hit test must set it negative again, or tests go on using the old shape and the loop below
  // indexes a list of the old length.
  if (figureReach < 0.0) {
    double reach = 0.0;
    figurePoints.clear();
    for (const ArrowPoly& figure : figures) {
      figurePoints.push_back(figure.GetPoints());
      for (const KV_DPOINT& p : figurePoints.back()) reach = std::max(reach, std::hypot(p.x, p.y));
    }
    figureReach = reach;
  }
  const KV_DPOINT& tipPoint = atBegin ? tipRow->front() : tipRow->back();
  // The edge test widens an edge by a box of the tolerance: its corner lies 1.42 tolerances out.
  if (std::hypot(point.x - tipPoint.x, point.y - tipPoint.y) * ArrowHitScale(sizeCode) >
      figureReach + 1.5 * tolerance * ArrowHitScale(sizeCode) + 1e-9) {
    return false;
  }
  KV_DPOINT attach;
  // Without an attach point there is no direction to turn the head by, and the test answers no.
  if (FindAttachOnOutline(rows, atBegin, sizeCode, attach) < 0) return false;
  const double angle = std::atan2(attach.y - tipPoint.y, attach.x - tipPoint.x);
  // In head units: the offset from the tip and the tolerance undo the size code's scale.
  const double f = ArrowHitScale(sizeCode);
  // At size code 4 the head is drawn doubled, so f is 0.5: a point 10 from the tip is tested at 5,
  // and a tolerance of 3 becomes 1.5.
  const KV_DPOINT p{(point.x - tipPoint.x) * f, (point.y - tipPoint.y) * f};
  const double tol = tolerance * f;
  const KVPointTurn turn(angle);
  // Kept from test to test: a page's point tests come here for every line end they meet.
  struct PointsScratch { std::vector<KV_DPOINT> value; };
  std::vector<KV_DPOINT>& points = DrawScratch<PointsScratch>().value;
  for (size_t n = 0; n < figures.size(); ++n) {
    const ArrowPoly& figure = figures[n];
    points.clear();
    for (const KV_DPOINT& headPoint : figurePoints[n]) points.push_back(turn(headPoint));
    // The crossing count needs a closed outline. Unfilled figures stay open, so a point near the
    // missing edge is no hit.
    if (figure.filled != 0 && points.size() > 2) points.push_back(points.front());
    int32_t crossings = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      if (NearArrowEdge(p, points[i], points[i + 1], tol)) return true;
      if (ArrowRayCrosses(p, points[i], points[i + 1])) ++crossings;
    }
    // An odd number of crossings means inside; an unfilled figure is hit only near its edges.
    if (figure.filled != 0 && crossings % 2 == 1) return true;
  }
  return false;
}

// The same fields in the same order both ways, each count ahead of its items. Loading replaces the
// whole head, and an empty section leaves a default one.
void CKVArrow::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.BeginSection(kArrowheadSection);
    archive.WriteInt32(attach.x);
    archive.WriteInt32(attach.y);
    archive.WriteInt32(bounds.left);
    archive.WriteInt32(bounds.top);
    archive.WriteInt32(bounds.right);
    archive.WriteInt32(bounds.bottom);
    archive.WriteUInt8(lineToTip);
    archive.WriteInt32(static_cast<int32_t>(figures.size()));
    for (ArrowPoly& figure : figures) {
      archive.WriteUInt8(figure.filled);
      archive.WriteInt32(figure.start.x);
      archive.WriteInt32(figure.start.y);
      archive.WriteInt32(static_cast<int32_t>(figure.elements.size()));
      for (auto& element : figure.elements) {
        // Written ahead of the fields because the reader has to know which class to create before
        // it can read them.
        archive.WriteInt32(element->GetKind());
        element->SerializeFields(archive);
      }
    }
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kArrowheadSection)) archive.RaiseReadError();
  *this = CKVArrow{};
  if (!archive.IsAtSectionEnd()) {
    archive.ReadInt32(attach.x);
    archive.ReadInt32(attach.y);
    archive.ReadInt32(bounds.left);
    archive.ReadInt32(bounds.top);
    archive.ReadInt32(bounds.right);
    archive.ReadInt32(bounds.bottom);
    archive.ReadUInt8(lineToTip);
    int32_t figureCount = 0;
    archive.ReadInt32(figureCount);
    if (figureCount < 0) archive.RaiseReadError();
    // Checked before the list is resized, so a damaged count cannot ask for far more memory than
    // the data could fill: three figures need at least 39 bytes. The constant is 64 bits wide,
    // which keeps the product from overflowing.
    archive.CheckAvailable(figureCount * kMinStoredFigure);
    figures.resize(static_cast<size_t>(figureCount));
    // Makes the next HitTest rebuild its points from the figures just read.
    figureReach = -1.0;
    for (ArrowPoly& figure : figures) {
      archive.ReadUInt8(figure.filled);
      archive.ReadInt32(figure.start.x);
      archive.ReadInt32(figure.start.y);
      int32_t elementCount = 0;
      archive.ReadInt32(elementCount);
      if (elementCount < 0) archive.RaiseReadError();
      archive.CheckAvailable(elementCount * kMinStoredElement);
      for (int32_t i = 0; i < elementCount; ++i) {
        int32_t kind = -1;
        archive.ReadInt32(kind);
        std::unique_ptr<ArrowPathSegment> element;
        if (kind == ArrowPathSegment::kLine) {
          element = std::make_unique<ArrowPathSegmentLine>();
        } else if (kind == ArrowPathSegment::kArc) {
          element = std::make_unique<ArrowPathSegmentArc>();
        } else {
          // Relies on the call not returning, as element is still null here.
          archive.RaiseReadError();
        }
        element->SerializeFields(archive);
        figure.elements.push_back(std::move(element));
      }
    }
  }
  archive.EndSection();
}

// Codes from 62 up select the caller's own heads: 62 is index 0, 63 index 1. Any other code that
// fits no head falls back to the first built-in one, so with two own heads code 64 gives that;
// only code 0 gives null. A pointer into ownHeads lasts only until that vector reallocates or
// drops the entry.
const CKVArrow* LineEndHead(int32_t code, const std::vector<CKVArrow>* ownHeads) {
  if (code == 0) return nullptr;
  const std::vector<CKVArrow>& builtIn = BuiltInArrows();
  if (code >= 1 && code <= kBuiltInArrowCount) return &builtIn[static_cast<size_t>(code - 1)];
  if (code >= 62 && ownHeads != nullptr && static_cast<size_t>(code - 62) < ownHeads->size()) {
    return &(*ownHeads)[static_cast<size_t>(code - 62)];
  }
  return &builtIn[0];
}
