// What the shape keeps in step with its rows (flattened points, local frame box, frame cells
// after a drag) and the geometric questions it answers about its outline.
#include <cmath>
#include <limits>

#include "model/draw/tool.h"
#include "model/geometry_section.h"
#include "model/paint.h"

namespace {

// Seed for bounds searches: min starts at this value and max at its negative, so the first point
// added replaces both. If nothing is added the pair stays inverted, and callers test min > max to
// recognise an empty extent.
constexpr double kLargestDouble = std::numeric_limits<double>::max();

// The first hit of the walk over a section's flattened segments, from the Start row's first
// point on; coinciding ends are skipped.
bool SegmentNear(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p, double tolerance) {
  // Cheap rejection by the segment's box grown by the tolerance. It also bounds the line distance
  // below, which by itself would accept points far beyond either end.
  if (p.x < std::fmin(a.x, b.x) - tolerance || p.x > std::fmax(a.x, b.x) + tolerance ||
      p.y < std::fmin(a.y, b.y) - tolerance || p.y > std::fmax(a.y, b.y) + tolerance) {
    return false;
  }
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  // Cross product over length gives the perpendicular distance: from (0,0) to (10,0), the point
  // (4,1) gives |4*0 - 1*10| / 10 = 1. The ends must differ or this divides by zero, which is why
  // both outline walks skip coinciding points.
  const double distance = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
  if (distance != 0.0) return distance < tolerance;
  // A point exactly on the line is judged by its position between the ends, measured along x
  // unless the segment is vertical. For (0,0) to (0,10) and the point (0,4), dx is 0, so t = 4 /
  // 10 = 0.4, a hit.
  const double t = dx != 0.0 ? (p.x - a.x) / dx : (p.y - a.y) / dy;
  return t >= 0.0 && t <= 1.0;
}

}  // namespace

void CKVShape::RecomputeGeometry() {
  // Corner rounding joins in with the drawing paint's cells; until then every row is flattened.
  for (auto& section : m_geometry) section->FlattenAll();
}

void CKVShape::UpdateLocalFrame() {
  if (m_geometry.empty()) {
    CKVArrowDrawPaint::UpdateLocalFrame();
    return;
  }
  KV_DPOINT min{kLargestDouble, kLargestDouble};
  KV_DPOINT max{-kLargestDouble, -kLargestDouble};
  AddRowBounds(min, max);
  // Sections without rows give no extent: the frame box stays a point rather than infinite.
  if (min.x > max.x || min.y > max.y) min = max = {0.0, 0.0};
  // The line's half width and the shadow widen the rows' extent.
  InflateBounds(min, max);
  SetLocalFrame({min.x, min.y, max.x, max.y});
}

// Only widens the box it is given, so the caller must seed min and max first. Sections without
// rows leave both untouched.
void CKVShape::AddRowBounds(KV_DPOINT& min, KV_DPOINT& max) {
  for (auto& section : m_geometry) {
    for (int32_t i = 0; i < section->RowCount(); ++i) section->GetRow(i)->AddToBounds(min, max);
  }
}

// Takes the size from the bare row extent, without the line and shadow allowance of
// UpdateLocalFrame: rows spanning x from 2 to 7 give a width of 5. Rows are not moved, and a shape
// without rows keeps its size.
void CKVShape::FitSizeToRows() {
  KV_DPOINT min{kLargestDouble, kLargestDouble};
  KV_DPOINT max{-kLargestDouble, -kLargestDouble};
  AddRowBounds(min, max);
  if (min.x > max.x || min.y > max.y) return;
  SetDoubleValue(&GetWidthCell(), kPropWidth, max.x - min.x, nullptr, 0);
  SetDoubleValue(&GetHeightCell(), kPropHeight, max.y - min.y, nullptr, 0);
}

// Makes the given local box the shape's new frame: the size cells take its extent, the rows shift
// so that its corner becomes the local origin, and the pin moves to keep the outline in place in
// the parent.
void CKVShape::ApplyFrameBox(const KV_DPOINT& min, const KV_DPOINT& max) {
  CKVBoolProp* lockCalc = GetLockCell(kPropLockCalcWH);
  if (lockCalc != nullptr && lockCalc->GetBool()) {
    TranslateRows({0.0, 0.0}, nullptr, true);
    return;
  }
  // Read before any cell is written, because the rescale at the end compares against these sizes.
  const double oldWidth = GetWidthCell().GetDouble();
  const double oldHeight = GetHeightCell().GetDouble();
  KV_DPOINT rowOffset{-min.x, -min.y};
  if (IsOneDimensional()) {
    bool allBound = true;
    for (KVPropertyId id : {kPropBeginX, kPropBeginY, kPropEndX, kPropEndY}) {
      CKVProperty* cell = GetPropertyCell(id, 0, 0, nullptr);
      allBound = allBound && cell != nullptr && cell->HasFormula() && !cell->HasLinkFormula();
    }
    // When formulas of their own drive all four end cells, nothing is changed, not even the rows.
    // One end cell that is missing, has no formula or has a link formula is enough to go on.
    if (allBound) return;
    CKVDoubleProp& height = GetHeightCell();
    if (!height.IsValueLocked()) {
      height.SetDouble(max.y - min.y);
      MarkChanged(&height);
      height.MarkEvaluated();
    }
    CKVDoubleProp& locPinY = GetLocPinYCell();
    if (!locPinY.IsValueLocked()) {
      // The local pin shifts by the same amount as the rows. With min.y = -2, max.y = 3 and a
      // local pin at 1, the height becomes 5, the local pin 3, and the rows move by 2. X and the
      // width are left alone here.
      locPinY.SetDouble(locPinY.GetDouble() - min.y);
      MakeRelativeFormula(&locPinY, kPropLocPinY, true, nullptr);
      locPinY.MarkEvaluated();
    }
    rowOffset = {0.0, -min.y};
    TranslateRows(rowOffset, nullptr, true);
  } else {
    for (auto [cell, value] : {std::pair{&GetWidthCell(), max.x - min.x},
                               std::pair{&GetHeightCell(), max.y - min.y}}) {
      // A size held by a formula of its own wins over the box; a link formula does not protect the
      // cell.
      if (cell->HasFormula() && !cell->HasLinkFormula()) continue;
      cell->SetDouble(value);
      NoteCellChanging(cell);
      MarkChanged(cell);
    }
    KV_DPOINT p0{0.0, 0.0};
    LocalToParent(p0);
    KV_DPOINT p1 = min;
    LocalToParent(p1);
    CKVDoubleProp& locPinX = GetLocPinXCell();
    CKVDoubleProp& locPinY = GetLocPinYCell();
    const double keptX = locPinX.GetDouble();
    const double keptY = locPinY.GetDouble();
    // The size cells already hold their new values, so recalculating yields the local pin for the
    // new frame. The old values are then put back, so that p2 is converted under the same local
    // pin as p0 and p1.
    locPinX.Recalculate();
    locPinY.Recalculate();
    KV_DPOINT p2{locPinX.GetDouble(), locPinY.GetDouble()};
    locPinX.SetDouble(keptX);
    locPinY.SetDouble(keptY);
    LocalToParent(p2);
    if (!GetPinXCell().IsValueLocked()) {
      // p1 - p0 is the box corner's shift in parent coordinates. Unrotated, with the origin at 10,
      // min.x = 2 and a new local pin of 3, p0 = 10, p1 = 12 and p2 = 13, so the pin becomes 15
      // and the new origin 15 - 3 = 12, where the corner already was. All conversions must precede
      // the pin writes.
      GetPinXCell().SetDouble(p2.x + p1.x - p0.x);
      if (GetGuideGlueX() < 0) NoteCellChanging(&GetPinXCell());
      MarkChanged(&GetPinXCell());
    }
    if (!GetPinYCell().IsValueLocked()) {
      GetPinYCell().SetDouble(p2.y + p1.y - p0.y);
      if (GetGuideGlueY() < 0) NoteCellChanging(&GetPinYCell());
      MarkChanged(&GetPinYCell());
    }
    TranslateRows(rowOffset, nullptr, true);
    for (CKVDoubleProp* cell : {&GetWidthCell(), &GetHeightCell(), &GetPinXCell(), &GetPinYCell()}) {
      cell->MarkEvaluated();
    }
  }
  if (GetWidthCell().GetDouble() != oldWidth || GetHeightCell().GetDouble() != oldHeight) {
    RescaleRows(oldWidth, oldHeight, GetWidthCell().GetDouble(), GetHeightCell().GetDouble(),
                rowOffset, nullptr);
  }
}

bool CKVShape::NearestVertex(double x, double y, KV_DPOINT& out) {
  out = {0.0, 0.0};
  // Negative means no candidate yet. Distances stay squared, which is enough for comparing, and on
  // a tie the earlier vertex is kept.
  double best = -1.0;
  auto consider = [&](KV_DPOINT point) {
    LocalToWorld(point);
    const double distance = (point.x - x) * (point.x - x) + (point.y - y) * (point.y - y);
    if (best < 0.0 || distance < best) {
      best = distance;
      out = point;
    }
  };
  for (auto& section : m_geometry) {
    for (int32_t i = 0; i < section->RowCount(); ++i) {
      CKVSegment* row = section->GetRow(i);
      if (row->GetKind() == kRowSplineStart) continue;
      consider(row->GetEndPoint());
      if (row->GetKind() == kRowArcTo || row->GetKind() == kRowEllipseTo) {
        // Arc and ellipse rows offer a second vertex, the point stored in their A and B cells,
        // besides their end point.
        if (row->GetACell() != nullptr && row->GetBCell() != nullptr) {
          consider({row->GetACell()->GetDouble(), row->GetBCell()->GetDouble()});
        }
      }
    }
  }
  // The result is true even for a shape without vertices; out is then (0,0).
  return true;
}

CKVShape* CKVShape::HitTestOutlinePoint(double tolerance, const KV_DPOINT& worldPoint) {
  KV_DPOINT point = worldPoint;
  WorldToLocal(point);
  for (auto& section : m_geometry) {
    if (!section->IsVisible() || section->RowCount() == 0) continue;
    const std::vector<KV_DPOINT>& first = section->GetRow(0)->GetPoints();
    if (first.empty()) continue;
    // The last distinct point carries over from row to row, so the segment joining two rows is
    // tested as well. Row 0 supplies only the starting point.
    KV_DPOINT previous = first.front();
    for (int32_t i = 1; i < section->RowCount(); ++i) {
      for (const KV_DPOINT& next : section->GetRow(i)->GetPoints()) {
        if (next.x == previous.x && next.y == previous.y) continue;
        if (SegmentNear(previous, next, point, tolerance)) return this;
        previous = next;
      }
    }
  }
  return nullptr;
}

int32_t CKVShape::FindOutlineSegment(const CKVTool& tool, KV_DPOINT& worldPoint, int32_t& section,
                                     int32_t& row) {
  section = -1;
  row = -1;
  const KV_DPOINT pixels = tool.DeviceToModelSize({2.0, 2.0});
  // Two device pixels in model units, taking the larger axis; the absolute values allow for an
  // axis that runs the other way.
  const double tolerance = std::fmax(std::fabs(pixels.x), std::fabs(pixels.y));
  KV_DPOINT point = worldPoint;
  WorldToLocal(point);
  for (int32_t s = 0; s < GetGeometryCount(); ++s) {
    CKVGeometry& geometry = *m_geometry[static_cast<size_t>(s)];
    if (!geometry.IsVisible() || geometry.RowCount() == 0) continue;
    const std::vector<KV_DPOINT>& first = geometry.GetRow(0)->GetPoints();
    if (first.empty()) continue;
    KV_DPOINT previous = first.front();
    for (int32_t r = 1; r < geometry.RowCount(); ++r) {
      for (const KV_DPOINT& next : geometry.GetRow(r)->GetPoints()) {
        if (next.x == previous.x && next.y == previous.y) continue;
        if (SegmentNear(previous, next, point, tolerance)) {
          // The point moves onto the segment, where the new vertex goes.
          const double dx = next.x - previous.x;
          const double dy = next.y - previous.y;
          // Projection onto the segment: from (0,0) to (10,0), the point (4,1) gives t = 40 / 100
          // = 0.4 and lands on (4,0).
          const double t = ((point.x - previous.x) * dx + (point.y - previous.y) * dy) /
                           (dx * dx + dy * dy);
          point = {previous.x + t * dx, previous.y + t * dy};
          LocalToWorld(point);
          worldPoint = point;
          section = s;
          // Segments count from 0 while the row that ends the first one is row 1, hence r - 1. The
          // returned kind is that of the ending row.
          row = r - 1;
          return geometry.GetRow(r)->GetKind();
        }
        previous = next;
      }
    }
  }
  // A miss is section -1 with row -2, and worldPoint keeps its value.
  row = -2;
  return 0;
}

bool CKVShape::IsSingleSpline() const {
  if (m_geometry.size() != 1) return false;
  const CKVGeometry& section = *m_geometry.front();
  // With two rows, row 1 would serve as both the first and the last spline row and pass the test
  // below. Rows in between are not checked.
  if (section.RowCount() < 3) return false;
  const uint8_t last = section.GetRow(section.RowCount() - 1)->GetKind();
  return section.GetRow(1)->GetKind() == kRowSplineStart &&
         (last == kRowSplineKnot || last == kRowSplineStart);
}
