#include "formats/powerpoint/export/ppt_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPptArcPieceSweep = 0.785398163375;
// A sweep read from a damaged file may be any size; its arc still gets a bounded number of
// pieces (two full turns at the normal piece size).
constexpr int32_t kPptMaxArcPieces = 16;

constexpr uint16_t kPptSegMoveTo = 0x4000;
constexpr uint16_t kPptSegLineTo = 0x0001;
constexpr uint16_t kPptSegCurveTo = 0x2001;
constexpr uint16_t kPptSegAutoLine = 0xAC00;
constexpr uint16_t kPptSegCornerCurve = 0xAF00;
constexpr uint16_t kPptSegEnd = 0x8000;
constexpr uint16_t kPptVertexElement16 = 0xFFF0;  // two 16-bit coordinates
constexpr uint16_t kPptVertexElement32 = 8;       // two 32-bit coordinates

int64_t TruncatePptCoordinate(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int32_t>::max());
  return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

void AppendPptLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendPptLe32(std::vector<uint8_t>& out, uint32_t v) {
  AppendPptLe16(out, v & 0xFFFF);
  AppendPptLe16(out, v >> 16);
}

void RotatePptPoint(double& x, double& y, double angle) {
  if (angle == 0.0) return;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double nx = x * c - y * s;
  y = x * s + y * c;
  x = nx;
}

}  // namespace

void CPptPathBuilder::Add(double x, double y, uint8_t kind, bool close) {
  m_points.push_back({std::isfinite(x) ? x : 0.0, std::isfinite(y) ? y : 0.0, kind, close});
}

int32_t PptArcPieceCount(double sweep) {
  if (!std::isfinite(sweep)) return 1;
  const double pieces = std::fabs(sweep / kPptArcPieceSweep);
  if (pieces >= kPptMaxArcPieces) return kPptMaxArcPieces;
  return std::max(1, static_cast<int32_t>(pieces));
}

void CPptPathBuilder::AddArc(double rx, double ry, double start, double sweep, double rotation, bool close) {
  double cx = 0.0;
  double cy = 0.0;
  if (!m_points.empty()) {
    cx = m_points.back().x;
    cy = m_points.back().y;
  }
  if (!std::isfinite(sweep)) sweep = 0.0;
  const int32_t n = PptArcPieceCount(sweep);
  const double step = sweep / n;
  for (int32_t j = 0; j < n; ++j) {
    const double t0 = start + j * step;
    const double t1 = t0 + step;
    const double tm = t0 + step / 2;
    double sx = rx * std::cos(t0), sy = ry * std::sin(t0);
    double ex = rx * std::cos(t1), ey = ry * std::sin(t1);
    double qx = 2 * rx * std::cos(tm) - (sx + ex) / 2;
    double qy = 2 * ry * std::sin(tm) - (sy + ey) / 2;
    RotatePptPoint(sx, sy, rotation);
    RotatePptPoint(ex, ey, rotation);
    RotatePptPoint(qx, qy, rotation);
    // The piece starts where the path stands.
    const double dx = cx - sx;
    const double dy = cy - sy;
    sx += dx, sy += dy, ex += dx, ey += dy, qx += dx, qy += dy;
    // The quadratic piece S-Q-E as the cubic it equals.
    Add(sx + 2.0 / 3.0 * (qx - sx), sy + 2.0 / 3.0 * (qy - sy), kPptPointCurveStart);
    Add(ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), kPptPointControl);
    Add(ex, ey, kPptPointCurveEnd, close && j == n - 1);
    cx = ex;
    cy = ey;
  }
}

void CPptPathBuilder::TraceBack(size_t from) {
  if (from >= m_points.size()) return;
  const size_t end = m_points.size();
  m_points[end - 1].close = false;
  for (size_t i = end; i-- > from;) m_points.push_back(m_points[i]);
  m_points.back().close = true;
  m_points.back().kind = kPptPointLine;
}

PptPathArrays BuildPptPathArrays(const std::vector<PptPathPoint>& points) {
  double minX = 0.0;
  double minY = 0.0;
  for (const PptPathPoint& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  std::vector<int64_t> coords;
  coords.reserve(points.size() * 2);
  bool fits16 = true;
  for (const PptPathPoint& p : points) {
    const int64_t x = TruncatePptCoordinate(p.x - minX);
    const int64_t y = TruncatePptCoordinate(p.y - minY);
    fits16 = fits16 && x >= 0 && x <= 0xFFFF && y >= 0 && y <= 0xFFFF;
    coords.push_back(x);
    coords.push_back(y);
  }
  PptPathArrays arrays;
  const uint32_t count = static_cast<uint32_t>(points.size());
  AppendPptLe16(arrays.vertices, count & 0xFFFF);
  AppendPptLe16(arrays.vertices, count & 0xFFFF);
  AppendPptLe16(arrays.vertices, fits16 ? kPptVertexElement16 : kPptVertexElement32);
  for (int64_t c : coords) {
    if (fits16) {
      AppendPptLe16(arrays.vertices, static_cast<uint32_t>(c));
    } else {
      AppendPptLe32(arrays.vertices, static_cast<uint32_t>(static_cast<int32_t>(c)));
    }
  }

  std::vector<uint16_t> entries;
  entries.reserve(points.size() * 2 + 1);
  for (size_t i = 0; i < points.size(); ++i) {
    const PptPathPoint& p = points[i];
    const bool last = i + 1 == points.size();
    switch (p.kind) {
      case kPptPointStart:
        entries.push_back(kPptSegMoveTo);
        break;
      case kPptPointLine: {
        const uint8_t before = i > 0 ? points[i - 1].kind : 0;
        if (before == kPptPointStart || before == kPptPointCurveEnd) {
          entries.push_back(kPptSegAutoLine);
          entries.push_back(kPptSegLineTo);
        }
        entries.push_back(kPptSegAutoLine);
        const bool nextIsCurve = !last && points[i + 1].kind == kPptPointCurveStart;
        if (!nextIsCurve && !p.close && !last) entries.push_back(kPptSegLineTo);
        break;
      }
      case kPptPointCurveStart:
        entries.push_back(kPptSegCornerCurve);
        entries.push_back(kPptSegCurveTo);
        break;
      case kPptPointCurveEnd:
        if (last) entries.push_back(kPptSegCornerCurve);
        break;
      default:
        break;
    }
  }
  entries.push_back(kPptSegEnd);
  const uint32_t entryCount = static_cast<uint32_t>(entries.size());
  AppendPptLe16(arrays.segments, entryCount & 0xFFFF);
  AppendPptLe16(arrays.segments, entryCount & 0xFFFF);
  AppendPptLe16(arrays.segments, 2);
  for (uint16_t e : entries) AppendPptLe16(arrays.segments, e);
  return arrays;
}
