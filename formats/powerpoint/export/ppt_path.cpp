#include "formats/powerpoint/export/ppt_path.h"

#include "formats/powerpoint/records/ppt_anchor_records.h"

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
  std::vector<PptVertex> vertices;
  vertices.reserve(points.size());
  for (const PptPathPoint& p : points) vertices.push_back({PptTruncate(p.x - minX), PptTruncate(p.y - minY)});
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
  PptPathArrays arrays;
  if (!BuildPptVertexArray(vertices, arrays.vertices) || !BuildPptSegmentArray(entries, arrays.segments)) return {};
  return arrays;
}
