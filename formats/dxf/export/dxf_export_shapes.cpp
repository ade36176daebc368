// A shape's geometry sections as hatches (their fills) and lines (their outlines).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formats/dxf/export/dxf_export.h"
#include "formats/dxf/export/dxf_export_patterns.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Boundary points this close to the one before them in both x and y add nothing.
constexpr double kBoundaryPointSlack = 0.25;
constexpr int32_t kLastHatchPattern = 46;

// The point is taken by value because LocalToWorld changes its argument in place; the row's stored
// points stay in local coordinates.
KV_DPOINT RowPointOnPage(CKVShape& shape, KV_DPOINT point) {
  shape.LocalToWorld(point);
  return point;
}

// The row's flattened points, flattened first when the row has none yet.
const std::vector<KV_DPOINT>& FlattenedRowPoints(CKVSegment& row) {
  if (row.GetPoints().empty()) row.Flatten();
  return row.GetPoints();
}

}  // namespace

// The two passes are separate so that no fill is written after, and so over, an outline of the
// same shape.
void CKVExportDxf::ExportShape(CKVShape& shape) {
  const int32_t linePattern = shape.GetLinePattern();
  const int32_t fillPattern = shape.GetFillPattern();
  const int32_t count = shape.GetGeometryCount();
  // Fills first, then outlines, each pass from the last section to the first.
  for (int32_t i = count - 1; i >= 0; --i) {
    const CKVGeometry* section = shape.GetGeometry(i);
    if (section != nullptr && section->IsVisible() && section->IsFilled() && fillPattern != 0) {
      ExportShapeHatch(shape, *section);
    }
  }
  // Pattern 0 means no outline; the hatches written above stand.
  if (linePattern == 0) return;
  DxfLineDesc line{};
  // Colour, pattern and weight belong to the shape, so one description serves all its sections;
  // ExportShapeOutline fills in the ends of each piece.
  line.color = MapColor(shape.GetLineColor());
  line.line_type = linePattern;
  // The field holds 16 bits: a weight of 40000 becomes 32767 here, where a bare cast would give
  // -25536.
  line.weight = static_cast<int16_t>(std::clamp<int32_t>(shape.GetLineWeight(), INT16_MIN, INT16_MAX));
  for (int32_t i = count - 1; i >= 0; --i) {
    const CKVGeometry* section = shape.GetGeometry(i);
    if (section != nullptr && section->IsVisible()) ExportShapeOutline(shape, *section, line);
  }
}

// Gathers the points of all rows into one boundary and sends it as a single hatch; an open section
// gets none.
bool CKVExportDxf::ExportShapeHatch(CKVShape& shape, const CKVGeometry& section) {
  if (!section.IsClosed() || !section.IsFilled()) return false;
  int32_t pattern = shape.GetFillPattern();
  if (pattern > kLastHatchPattern) pattern = 1;
  m_points.clear();
  KV_DPOINT previous{0.0, 0.0};
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    CKVSegment* row = section.GetRow(r);
    if (row == nullptr) continue;
    for (const KV_DPOINT& local : FlattenedRowPoints(*row)) {
      const KV_DPOINT p = RowPointOnPage(shape, local);
      // Both differences must be under the slack: after (10, 10) the point (10.2, 10.2) is
      // dropped, while (10.2, 10.3) is kept.
      const bool repeated =
          std::fabs(p.x - previous.x) < kBoundaryPointSlack && std::fabs(p.y - previous.y) < kBoundaryPointSlack;
      if (!repeated) {
        m_points.push_back(p.x);
        m_points.push_back(p.y);
      }
      previous = p;
    }
  }
  // The description borrows m_points, which must not change until drawHatch returns. The count is
  // of points, not numbers: eight doubles make four points.
  const DxfHatchDesc hatch{DxfHatchPatternName(pattern), MapColor(shape.GetFillColor()), m_points.data(),
                           static_cast<int32_t>(m_points.size() / 2)};
  m_calls.drawHatch(m_context, &hatch);
  return true;
}

bool CKVExportDxf::ExportShapeOutline(CKVShape& shape, const CKVGeometry& section, const DxfLineDesc& line) {
  if (shape.GetLinePattern() == 0) return false;
  KV_DPOINT current{0.0, 0.0};
  // Draws from the current position to the given point and moves there, so consecutive rows join
  // up.
  auto lineTo = [&](const KV_DPOINT& to) {
    // A piece of no length draws nothing.
    if (to.x != current.x || to.y != current.y) {
      // Works on a copy, leaving the caller's line without ends for the next piece and section.
      DxfLineDesc piece = line;
      piece.x1 = current.x;
      piece.y1 = current.y;
      piece.x2 = to.x;
      piece.y2 = to.y;
      m_calls.drawLine(m_context, &piece);
    }
    current = to;
  };
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    CKVSegment* row = section.GetRow(r);
    if (row == nullptr) continue;
    const KV_DPOINT end = RowPointOnPage(shape, row->GetEndPoint());
    switch (row->GetKind()) {
      case kRowStart:
      case kRowSplineStart:
        // A start row only moves the position, so one section can hold several separate paths.
        current = end;
        break;
      case kRowLineTo:
        lineTo(end);
        break;
      case kRowArcTo:
      case kRowEllipseTo:
      case kRowSplineKnot:
        for (const KV_DPOINT& local : FlattenedRowPoints(*row)) lineTo(RowPointOnPage(shape, local));
        // Closes any gap between the last flattened point and the row's end; when the two are
        // equal, lineTo draws nothing.
        lineTo(end);
        break;
      default:
        break;
    }
  }
  return true;
}
