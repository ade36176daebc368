// The metafile records that draw lines and curves: point lists, poly-polygons, Bezier runs,
// ellipses, rectangles and arcs, each turned into recorder calls in list coordinates.
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/emf_record.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr double kEmfPi = 3.1415926535;
constexpr double kEmfTwoPi = 2.0 * kEmfPi;
constexpr size_t kPolyCountOffset = 24;
constexpr size_t kPolyPointsOffset = 28;
constexpr size_t kPolyPolyCountsOffset = 32;

// Records 85 to 91 repeat records 2 to 8 with 16-bit points.
constexpr uint32_t kSixteenBitShift = 83;

bool HasSixteenBitPoints(uint32_t type) { return type >= kEmrPolyBezier16; }

// count points from offset, or false when the record does not hold them all.
bool ReadEmfPoints(const KVEmfRecord& r, size_t offset, uint64_t count, bool small,
                   std::vector<KV_DPOINT>& points) {
  const size_t pointSize = small ? 4 : 8;
  if (offset > r.Size() || count > (r.Size() - offset) / pointSize) return false;
  points.clear();
  points.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const size_t at = offset + i * pointSize;
    if (small) {
      points.push_back({static_cast<double>(r.I16(at)), static_cast<double>(r.I16(at + 2))});
    } else {
      points.push_back({static_cast<double>(r.I32(at)), static_cast<double>(r.I32(at + 4))});
    }
  }
  return true;
}

bool AllWithin(const VF_SPLINE& spline, double tolerance) {
  for (const KV_DPOINT& a : spline.points) {
    for (const KV_DPOINT& b : spline.points) {
      if (std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance) return false;
    }
  }
  return true;
}

// The angle of a point about a centre, brought into 0..2pi.
double EmfArcAngle(KV_DPOINT p, KV_DPOINT centre) {
  double angle = 0.0;
  if (p.x == centre.x) {
    angle = p.y > centre.y ? kEmfPi / 2.0 : -kEmfPi / 2.0;
  } else {
    angle = std::atan2(p.y - centre.y, p.x - centre.x);
  }
  if (angle < 0.0) {
    angle += kEmfTwoPi;
  } else if (angle > kEmfTwoPi) {
    angle -= kEmfTwoPi;
  }
  return angle;
}

// The signed turn from angle f to angle k in the metafile's arc direction.
double EmfArcTurn(double f, double k, bool clockwise) {
  const double d = std::fabs(f - k);
  if (clockwise) return f <= k ? d : kEmfTwoPi - d;
  if (f < k) return -(kEmfTwoPi - d);
  if (f > k) return -d;
  return 0.0;
}

KV_DPOINT EmfEllipsePoint(KV_DPOINT centre, KV_DPOINT radii, double angle) {
  return {centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)};
}

}  // namespace

void CKVEmfConverter::MoveTo(KV_DPOINT mapped) {
  m_list.MoveTo(mapped);
  m_state.currentPoint = m_state.figureStart = mapped;
}

void CKVEmfConverter::LineTo(KV_DPOINT mapped) {
  m_list.LineTo(mapped);
  m_state.currentPoint = mapped;
}

void CKVEmfConverter::PlayPolyRecord(const KVEmfRecord& r) {
  const bool small = HasSixteenBitPoints(r.Type());
  const uint32_t kind = small ? r.Type() - kSixteenBitShift : r.Type();
  std::vector<KV_DPOINT> points;
  if (!r.Has(kPolyCountOffset, 4) ||
      !ReadEmfPoints(r, kPolyPointsOffset, r.U32(kPolyCountOffset), small, points)) {
    return;
  }
  const KVEmfPlayState& s = m_state;
  if (kind == kEmrPolyBezierTo) {
    PlayBezierSegments(points, 0);
    return;
  }
  if (kind == kEmrPolylineTo) {
    for (const KV_DPOINT& p : points) LineTo(s.Map(p));
    return;
  }
  if (points.empty()) return;
  MoveTo(s.Map(points[0]));
  if (kind == kEmrPolyBezier) {
    PlayBezierSegments(points, 1);
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) LineTo(s.Map(points[i]));
  if (kind == kEmrPolygon) m_list.EndGeometry(1, 1, false);
}

void CKVEmfConverter::PlayPolyPolyRecord(const KVEmfRecord& r) {
  const bool small = HasSixteenBitPoints(r.Type());
  const uint32_t kind = small ? r.Type() - kSixteenBitShift : r.Type();
  if (!r.Has(kPolyCountOffset, 8)) return;
  const uint64_t polygons = r.U32(kPolyCountOffset);
  const uint64_t total = r.U32(kPolyCountOffset + 4);
  if (polygons > (r.Size() - kPolyPolyCountsOffset) / 4) return;
  const size_t pointsOffset = kPolyPolyCountsOffset + static_cast<size_t>(polygons) * 4;
  std::vector<KV_DPOINT> points;
  if (!ReadEmfPoints(r, pointsOffset, total, small, points)) return;
  uint64_t sum = 0;
  for (size_t i = 0; i < polygons; ++i) sum += r.U32(kPolyPolyCountsOffset + i * 4);
  // Counts that claim more points than the record holds mark it as damaged.
  if (sum > total) return;
  const uint8_t fill = kind == kEmrPolyPolygon ? 1 : 0;
  size_t next = 0;
  for (size_t i = 0; i < polygons; ++i) {
    const size_t count = r.U32(kPolyPolyCountsOffset + i * 4);
    if (count == 0) continue;
    MoveTo(m_state.Map(points[next]));
    for (size_t j = 1; j < count; ++j) LineTo(m_state.Map(points[next + j]));
    next += count;
    m_list.CloseGeometry(fill, 1);
  }
}

void CKVEmfConverter::PlayBezierSegments(const std::vector<KV_DPOINT>& points, size_t first) {
  constexpr double kSamePoint = 1e-6;
  for (size_t i = first; i + 3 <= points.size(); i += 3) {
    VF_SPLINE spline;
    spline.points[0] = m_state.currentPoint;
    for (size_t k = 0; k < 3; ++k) spline.points[k + 1] = m_state.Map(points[i + k]);
    if (AllWithin(spline, kSamePoint)) continue;
    m_state.currentPoint = spline.points[3];
    m_list.SplineTo(spline);
    m_list.SetCurrentPoint(m_state.currentPoint);
  }
}

void CKVEmfConverter::PlayEllipse(const KVEmfRecord& r) {
  if (!r.Has(8, 16)) return;
  const KVEmfPlayState& s = m_state;
  VF_ARC arc;
  arc.topLeft = s.Map({static_cast<double>(r.I32(8)), static_cast<double>(r.I32(12))});
  arc.bottomRight = s.Map({static_cast<double>(r.I32(16)), static_cast<double>(r.I32(20))});
  MoveTo({arc.bottomRight.x, (arc.topLeft.y + arc.bottomRight.y) / 2.0});
  arc.startAngle = 0.0;
  arc.endAngle = kEmfPi;
  m_list.ArcTo(arc);
  arc.startAngle = kEmfPi;
  arc.endAngle = 6.283185307;
  m_list.ArcTo(arc);
  m_list.CloseGeometry(1, 1);
}

void CKVEmfConverter::PlayRectangle(const KVEmfRecord& r) {
  if (!r.Has(8, 16)) return;
  const double left = r.I32(8);
  const double top = r.I32(12);
  const double right = r.I32(16);
  const double bottom = r.I32(20);
  const KVEmfPlayState& s = m_state;
  MoveTo(s.Map({left, top}));
  LineTo(s.Map({right, top}));
  LineTo(s.Map({right, bottom}));
  LineTo(s.Map({left, bottom}));
  LineTo(s.Map({left, top}));
  m_list.CloseGeometry(1, 1);
}

void CKVEmfConverter::PlayArcTo(const KVEmfRecord& r) {
  if (!r.Has(8, 32)) return;
  const auto at = [&](size_t offset) {
    return KV_DPOINT{static_cast<double>(r.I32(offset)), static_cast<double>(r.I32(offset + 4))};
  };
  const KV_DPOINT topLeft = at(8);
  const KV_DPOINT bottomRight = at(16);
  const KV_DPOINT centre{(topLeft.x + bottomRight.x) / 2.0, (topLeft.y + bottomRight.y) / 2.0};
  const double from = EmfArcAngle(at(24), centre);
  const double turn = EmfArcTurn(from, EmfArcAngle(at(32), centre),
                                 m_state.arcDirection == KVEmfPlayState::kClockwise);
  VF_ARC arc;
  arc.topLeft = m_state.Map(topLeft);
  arc.bottomRight = m_state.Map(bottomRight);
  arc.startAngle = from;
  arc.endAngle = from - turn;
  const KV_DPOINT mappedCentre = m_state.Map(centre);
  const KV_DPOINT radii{mappedCentre.x - arc.topLeft.x, mappedCentre.y - arc.topLeft.y};
  const KV_DPOINT start = EmfEllipsePoint(mappedCentre, radii, from);
  const KV_DPOINT current = m_state.currentPoint;
  if (std::fabs(std::round(start.x) - current.x) >= 1.0 ||
      std::fabs(std::round(start.y) - current.y) >= 1.0) {
    LineTo(start);
  }
  m_list.ArcTo(arc);
  // The list plays the arc from its start angle through the turn, so it ends at from + turn.
  m_state.currentPoint = EmfEllipsePoint(mappedCentre, radii, from + turn);
  m_list.SetCurrentPoint(m_state.currentPoint);
}
