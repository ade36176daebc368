// What the shape keeps in step with its rows (flattened points, local frame box, frame cells
// after a drag) and the geometric questions it answers about its outline.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/arrow.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/base/color/pen_brush.h"
#include "model/base/progress.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Seeds the inside-out boxes below: minimum at the largest value, maximum at its negative, so that
// any point replaces both.
constexpr double kLargestDouble = std::numeric_limits<double>::max();

// The first hit of the walk over a section's flattened segments, from the Start row's first
// point on; coinciding ends are skipped.
bool SegmentNear(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p, double tolerance) {
  // Cheap rejection against the segment's box widened by the tolerance; it also bounds how far
  // past the ends a hit can lie.
  if (p.x < std::fmin(a.x, b.x) - tolerance || p.x > std::fmax(a.x, b.x) + tolerance ||
      p.y < std::fmin(a.y, b.y) - tolerance || p.y > std::fmax(a.y, b.y) + tolerance) {
    return false;
  }
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  // The length must not be zero, which is why callers skip coinciding points before they ask.
  const double distance = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
  if (distance != 0.0) return distance < tolerance;
  // The point lies exactly on the line, so its position along the segment decides. A vertical
  // segment has no x extent and is measured in y: from (0,0) to (0,4), the point (0,3) gives 0.75
  // and is a hit.
  const double t = dx != 0.0 ? (p.x - a.x) / dx : (p.y - a.y) / dy;
  return t >= 0.0 && t <= 1.0;
}

// The drags during which only the rows they mark are flattened again.
bool IsMarkedRowDrag(int32_t mode) {
  return mode == 11 || mode == 12 || mode == 19 || mode == 20 || mode == 21 || mode == 26;
}

// The foot of the perpendicular from p onto the line through a and b.
KV_DPOINT FootOnLine(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // For a (0,0), b (4,0) and p (1,3) this is 4 / 16 = 0.25, so the foot is (1,0). The result is
  // not limited to the segment, and coinciding ends would divide by zero.
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  return {a.x + t * dx, a.y + t * dy};
}

// Left squared because the callers only compare distances, which needs no root.
double OutlineSquaredDistance(const KV_DPOINT& a, const KV_DPOINT& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

}  // namespace

// Brings the flattened points in line with the row cells, then rounds corners if asked. Methods
// that also need the local frame box call this first and UpdateLocalFrame afterwards.
void CKVShape::RecomputeGeometry() {
  const double rounding = GetCornersRounding();
  if (!IsMarkedRowDrag(GetDragMode()) || rounding != 0.0) {
    // Rounding rewrites the points, so every row is flattened afresh before it runs again.
    for (auto& section : m_geometry) section->FlattenAll();
  } else {
    // While a drag moves a few vertices of a long path, only the rows it marked are redone.
    for (auto& section : m_geometry) {
      // During such a drag, hidden sections keep their earlier points; the full pass above does
      // not leave them out.
      if (!section->IsVisible()) continue;
      for (int32_t i = 0; i < section->RowCount(); ++i) {
        CKVSegment* row = section->GetRow(i);
        if ((row->GetFlags() & kRowMarks) != 0) row->Flatten();
      }
    }
  }
  if (rounding == 0.0) return;
  for (int32_t s = 0; s < GetGeometryCount(); ++s) RoundGeometryCorners(s);
}

// Lifts the points out of the rows into one path, rounds that path across row borders, and hands
// each list back to the row it came from.
void CKVShape::RoundGeometryCorners(int32_t index) {
  CKVGeometry* section = GetGeometry(index);
  if (section == nullptr || section->RowCount() == 0) return;
  const bool closed = section->IsClosed();
  std::vector<std::vector<KV_DPOINT>> path;
  std::vector<CKVSegment*> owners;  // the row each list goes back to; null for the Start row's copy
  for (int32_t r = 0; r < section->RowCount(); ++r) {
    CKVSegment* row = section->GetRow(r);
    // A spline start only repeats the point its first knot starts from.
    if (r > 0 && row->GetKind() == kRowSplineStart) {
      // Its points would put the same position into the path twice, so they are dropped from the
      // row as well.
      row->MutablePoints().clear();
      continue;
    }
    if (row->GetPoints().empty()) continue;
    // The Start row is copied, so rounding an open path leaves its point alone. The other rows are
    // emptied by the move until their lists come back below.
    path.push_back(r == 0 ? row->GetPoints() : std::move(row->MutablePoints()));
    // Pushed together with the path entry, so equal indexes belong together even though some rows
    // were skipped.
    owners.push_back(r == 0 ? nullptr : row);
  }
  RoundPathCorners(path, closed);
  for (size_t i = 0; i < path.size(); ++i) {
    if (owners[i] != nullptr) owners[i]->MutablePoints() = std::move(path[i]);
  }
  // The rounded closed outline starts where it now ends, halfway round its first corner.
  if (closed && !path.empty() && owners.back() != nullptr && !owners.back()->GetPoints().empty()) {
    section->GetRow(0)->MutablePoints().assign(1, owners.back()->GetPoints().back());
  }
}

// Widens the box by the line-end heads, then lets the base class add its share. Rows and box are
// both in local coordinates here, unlike the hit test, which reads heads in world ones.
void CKVShape::InflateBounds(KV_DPOINT& min, KV_DPOINT& max) {
  const int32_t codes[2] = {GetLineBegin(), GetLineEnd()};
  if (codes[0] > 0 || codes[1] > 0) {
    CKVDocumentServices* document = GetDocument();
    // Without a document there is no list of its own arrowheads, and LineEndHead is called with
    // null.
    const std::vector<CKVArrow>* ownHeads =
        document != nullptr ? &document->GetIndexDecoder().GetArrowheads() : nullptr;
    for (auto& section : m_geometry) {
      KVOutlineRows rows;
      for (int32_t i = 0; i < section->RowCount(); ++i)
        rows.push_back(section->GetRow(i)->GetPoints());
      for (int end = 0; end < 2; ++end) {
        if (codes[end] <= 0) continue;
        if (const CKVArrow* head = LineEndHead(codes[end], ownHeads)) {
          head->AddToBounds(min, max, rows, end == 0, GetLineEndsSize(), 0.0, nullptr);
        }
      }
    }
  }
  CKVArrowDrawPaint::InflateBounds(min, max);
}

void CKVShape::MakeArcsElliptical(CKVCommandHistory* history) {
  for (int32_t s = 0; s < GetGeometryCount(); ++s) {
    CKVGeometry& section = *m_geometry[static_cast<size_t>(s)];
    for (int32_t r = 0; r < section.RowCount(); ++r) {
      CKVSegment* row = section.GetRow(r);
      if (row->GetKind() != kRowArcTo) continue;
      // The section and row numbers handed on count from one: section 0, row 1 is passed as 1 and
      // 2.
      if (CKVLineSegment* arc = row->AsLineSegment())
        arc->MakeElliptical(this, s + 1, r + 1, history);
    }
  }
}

void CKVShape::ResetEllipseReferencePoints() {
  for (auto& section : m_geometry) {
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      CKVSegment* row = section->GetRow(r);
      // Other row kinds are passed over, and so is a row that gives no line segment.
      if (row->GetKind() != kRowEllipseTo) continue;
      if (CKVLineSegment* arc = row->AsLineSegment()) arc->ResetReferencePoint(this);
    }
  }
}

// The rows widen the box the caller passes in, so it must hold a meaningful start value. With a
// second transformer, the finished box is then moved into that transformer's local coordinates.
void CKVShape::AddTransformedBounds(KV_DRECT& box, CKVTransformer* other) {
  for (auto& section : m_geometry) {
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      section->GetRow(r)->AddToTransformedBounds(box, this);
    }
  }
  if (other == nullptr) return;
  KV_DPOINT low{box.left, box.top};
  KV_DPOINT high{box.right, box.bottom};
  other->WorldToLocal(low);
  other->WorldToLocal(high);
  box = {low.x, low.y, high.x, high.y};
}

// Looks through all visible segments within the tolerance and keeps the point with the smallest
// distance. Both the input and the result are parent coordinates, while the search itself is
// local. False means only that the point is outside the widened frame.
bool CKVShape::NearestOutlinePoint(const KV_DPOINT& parentPoint, KV_DPOINT& out, double toleranceX,
                                   double toleranceY) {
  KV_DPOINT point = parentPoint;
  ParentToLocal(point);
  const KV_DRECT& frame = GetLocalFrame();
  if (point.x < frame.left - toleranceX || point.x > frame.right + toleranceX ||
      point.y < frame.top - toleranceY || point.y > frame.bottom + toleranceY) {
    return false;
  }
  const double tolerance = std::fmax(toleranceX, toleranceY);
  // A negative value stands for nothing found yet, since a squared distance cannot be negative.
  double best = -1.0;
  for (auto& section : m_geometry) {
    if (!section->IsVisible() || section->RowCount() == 0) continue;
    const std::vector<KV_DPOINT>& first = section->GetRow(0)->GetPoints();
    if (first.empty()) continue;
    KV_DPOINT a = first.front();
    // Row 0 only supplies the starting point, so segments begin with row 1.
    for (int32_t i = 1; i < section->RowCount(); ++i) {
      for (const KV_DPOINT& b : section->GetRow(i)->GetPoints()) {
        if (b.x == a.x && b.y == a.y) continue;
        if (SegmentNear(a, b, point, tolerance)) {
          KV_DPOINT candidate = FootOnLine(a, b, point);
          const double length = OutlineSquaredDistance(a, b);
          // A foot farther from one end than the segment is long lies past the other end. On
          // (0,0)-(4,0), a foot at (5,0) has squared distance 25 from the first end against a
          // length of 16, so the end nearer to the point, (4,0), is used instead.
          if (OutlineSquaredDistance(candidate, a) > length ||
              OutlineSquaredDistance(candidate, b) > length) {
            candidate =
                OutlineSquaredDistance(point, a) <= OutlineSquaredDistance(point, b) ? a : b;
          }
          const double distance = OutlineSquaredDistance(candidate, point);
          if (best < 0.0 || distance < best) {
            best = distance;
            out = candidate;
          }
        }
        a = b;
      }
    }
  }
  // Without a segment near enough the caller's point goes through the same conversion.
  LocalToParent(out);
  return true;
}

// Appends one outline for each visible section that has points, then those of the text, and
// returns how many were added. Sections are added only with a link and a visible line or fill; the
// text is asked even without them.
int32_t CKVShape::CollectOutlines(std::vector<KVPaintOutline>& outlines, CKVHyperLink* link) {
  CKVDocumentServices* document = GetDocument();
  // An object on a hidden layer or marked as non-printing adds nothing, not even its text.
  if (document != nullptr && (!IsOnVisibleLayer() || GetNonPrintingCell().GetValue())) return 0;
  if (document != nullptr) {
    if (CKVHyperLink* own = document->GetIndexDecoder().GetHyperlinkBook().FindLink(GetHyperlinkCell().GetValue())) {
      // The shape's own link replaces the one passed in. A cell value of 0 means it has none, and
      // the caller's link stays in force.
      if (GetHyperlinkCell().GetValue() != 0) link = own;
    }
  }
  int32_t appended = 0;
  const bool drawn = !GetFillPart().IsNull() || !GetLinePart().IsNull();
  if (link != nullptr && drawn) {
    for (auto& section : m_geometry) {
      if (!section->IsVisible()) continue;
      KVPaintOutline outline{{}, u"", link};
      if (section->AppendPoints(outline.outline, this) == 0) continue;
      outlines.push_back(std::move(outline));
      ++appended;
    }
  }
  return appended + CollectTextOutlines(outlines);
}

void CKVShape::UpdateLocalFrame() {
  // With no sections there are no rows to measure, so the base class decides the box.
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
  // The hit tests reject against this box before they walk any row, so it has to be renewed
  // whenever the points change.
  SetLocalFrame({min.x, min.y, max.x, max.y});
}

// Only ever widens the box, so the caller must seed it. Hidden sections count too.
void CKVShape::AddRowBounds(KV_DPOINT& min, KV_DPOINT& max) {
  for (auto& section : m_geometry) {
    for (int32_t i = 0; i < section->RowCount(); ++i) section->GetRow(i)->AddToBounds(min, max);
  }
}

// Sets the size and nothing else: rows from x 2 to 6 give width 4 and stay at 2 to 6, with no pin
// change and no undo record. Without any row points the old size stays.
void CKVShape::FitSizeToRows() {
  KV_DPOINT min{kLargestDouble, kLargestDouble};
  KV_DPOINT max{-kLargestDouble, -kLargestDouble};
  AddRowBounds(min, max);
  if (min.x > max.x || min.y > max.y) return;
  SetDoubleValue(&GetWidthCell(), kPropWidth, max.x - min.x, nullptr, 0);
  SetDoubleValue(&GetHeightCell(), kPropHeight, max.y - min.y, nullptr, 0);
}

// Does the work of ApplyFrame without a history: cells are written directly, marked changed, and
// nothing is recorded for undo. The caller supplies the box of the rows in local coordinates.
void CKVShape::ApplyFrameBox(const KV_DPOINT& min, const KV_DPOINT& max) {
  if (GetLockValue(kPropLockCalcWH)) {
    TranslateRows({0.0, 0.0}, nullptr, true);
    return;
  }
  const double oldWidth = GetWidthCell().GetDouble();
  const double oldHeight = GetHeightCell().GetDouble();
  KV_DPOINT rowOffset{-min.x, -min.y};
  if (IsOneDimensional()) {
    bool allBound = true;
    for (KVPropertyId id : {kPropBeginX, kPropBeginY, kPropEndX, kPropEndY}) {
      CKVProperty* cell = GetPropertyCell(id, 0, 0, nullptr);
      // Same rule as in FitFrameToGeometry: a missing cell, a plain value or a generated formula
      // at any one end lets the fitting go on.
      allBound = allBound && cell != nullptr && cell->HasFormula() && !cell->HasLinkFormula();
    }
    if (allBound) return;
    CKVDoubleProp& height = GetHeightCell();
    if (!height.IsValueLocked()) {
      height.SetDouble(max.y - min.y);
      MarkChanged(&height);
      height.MarkEvaluated();
    }
    CKVDoubleProp& locPinY = GetLocPinYCell();
    if (!locPinY.IsValueLocked()) {
      // With min.y at -1, LocPinY goes from 0 to 1 while the rows move up by one, so the two
      // shifts cancel on the page.
      locPinY.SetDouble(locPinY.GetDouble() - min.y);
      MakeRelativeFormula(&locPinY, kPropLocPinY, true, nullptr);
      locPinY.MarkEvaluated();
    }
    rowOffset = {0.0, -min.y};
    TranslateRows(rowOffset, nullptr, true);
  } else {
    for (auto [cell, value] : {std::pair{&GetWidthCell(), max.x - min.x},
                               std::pair{&GetHeightCell(), max.y - min.y}}) {
      // A size that follows a user formula keeps its value; the other one is still fitted.
      if (cell->HasFormula() && !cell->HasLinkFormula()) continue;
      cell->SetDouble(value);
      NoteCellChanging(cell);
      MarkChanged(cell);
    }
    // All three points are taken after the size and before either pin is written. With Pin x 10,
    // LocPin x 2 and rows from -1 to 5, p0.x is 8 and p1.x is 7. A half-width formula gives 3, so
    // p2.x is 11, and 11 + 7 - 8 keeps the pin at 10 with the origin at 7.
    KV_DPOINT p0{0.0, 0.0};
    LocalToParent(p0);
    KV_DPOINT p1 = min;
    LocalToParent(p1);
    KV_DPOINT p2 = LocPinByItsFormulas();
    LocalToParent(p2);
    if (!GetPinXCell().IsValueLocked()) {
      GetPinXCell().SetDouble(p2.x + p1.x - p0.x);
      // Only a pin with a negative guide glue value is noted as changing; the value is written and
      // marked changed in both cases.
      if (GetGuideGlueX() < 0) NoteCellChanging(&GetPinXCell());
      MarkChanged(&GetPinXCell());
    }
    if (!GetPinYCell().IsValueLocked()) {
      GetPinYCell().SetDouble(p2.y + p1.y - p0.y);
      if (GetGuideGlueY() < 0) NoteCellChanging(&GetPinYCell());
      MarkChanged(&GetPinYCell());
    }
    TranslateRows(rowOffset, nullptr, true);
    // Marked as evaluated last, after the changes and the row shift have been passed on.
    for (CKVDoubleProp* cell : {&GetWidthCell(), &GetHeightCell(), &GetPinXCell(), &GetPinYCell()}) {
      cell->MarkEvaluated();
    }
  }
  // Compares what the cells really hold, since a size may have been kept by its formula; the rows
  // are rescaled only on a true change.
  if (GetWidthCell().GetDouble() != oldWidth || GetHeightCell().GetDouble() != oldHeight) {
    RescaleRows(oldWidth, oldHeight, GetWidthCell().GetDouble(), GetHeightCell().GetDouble(),
                rowOffset, nullptr);
  }
}

// Returns the nearest vertex in world coordinates, measured in world distance so that rotation or
// scale of the shape does not distort the choice.
bool CKVShape::NearestVertex(double x, double y, KV_DPOINT& out) {
  out = {0.0, 0.0};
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
      // A spline start repeats the end point of the row before it.
      if (row->GetKind() == kRowSplineStart) continue;
      consider(row->GetEndPoint());
      if (row->GetKind() == kRowArcTo || row->GetKind() == kRowEllipseTo) {
        // For curved rows the A and B cells together form one more candidate point; a row lacking
        // either cell offers just its end point.
        if (row->GetACell() != nullptr && row->GetBCell() != nullptr) {
          consider({row->GetACell()->GetDouble(), row->GetBCell()->GetDouble()});
        }
      }
    }
  }
  return true;
}

// Tests the bare outline within the tolerance, leaving out line width, heads, fill and text, which
// HitTestRect takes into account.
CKVShape* CKVShape::HitTestOutlinePoint(double tolerance, const KV_DPOINT& worldPoint) {
  KV_DPOINT point = worldPoint;
  WorldToLocal(point);
  for (auto& section : m_geometry) {
    if (!section->IsVisible() || section->RowCount() == 0) continue;
    const std::vector<KV_DPOINT>& first = section->GetRow(0)->GetPoints();
    if (first.empty()) continue;
    KV_DPOINT previous = first.front();
    for (int32_t i = 1; i < section->RowCount(); ++i) {
      for (const KV_DPOINT& next : section->GetRow(i)->GetPoints()) {
        // Skipping a repeated point loses nothing, because previous already holds the same
        // position.
        if (next.x == previous.x && next.y == previous.y) continue;
        if (SegmentNear(previous, next, point, tolerance)) return this;
        previous = next;
      }
    }
  }
  return nullptr;
}

// Finds the first segment within two device pixels of the point. It returns the kind of the row
// that draws the segment and moves worldPoint onto it; with no hit it returns 0 and leaves the
// point alone.
int32_t CKVShape::FindOutlineSegment(const CKVTool& tool, KV_DPOINT& worldPoint, int32_t& section,
                                     int32_t& row) {
  section = -1;
  row = -1;
  const KV_DPOINT pixels = tool.DeviceToModelSize({2.0, 2.0});
  // The larger of the two converted sizes is used, without sign, since a flipped axis can make one
  // negative.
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
          const double t = ((point.x - previous.x) * dx + (point.y - previous.y) * dy) /
                           (dx * dx + dy * dy);
          point = {previous.x + t * dx, previous.y + t * dy};
          LocalToWorld(point);
          worldPoint = point;
          section = s;
          // This is the row before the one that was hit: a hit on the segments of row 3 gives 2.
          row = r - 1;
          return geometry.GetRow(r)->GetKind();
        }
        previous = next;
      }
    }
  }
  // A miss is told by row -2 together with section -1.
  row = -2;
  return 0;
}

// Looks at the ends only: one section of at least three rows, whose second row starts a spline and
// whose last row is still part of one. The rows between are not checked.
bool CKVShape::IsSingleSpline() const {
  if (m_geometry.size() != 1) return false;
  const CKVGeometry& section = *m_geometry.front();
  if (section.RowCount() < 3) return false;
  const uint8_t last = section.GetRow(section.RowCount() - 1)->GetKind();
  return section.GetRow(1)->GetKind() == kRowSplineStart &&
         (last == kRowSplineKnot || last == kRowSplineStart);
}

bool CKVShape::ScaleRows(double factor, bool respect) {
  // If the base class refuses the scaling, the sections stay as they are, so cells and rows do not
  // drift apart.
  if (!CKVPaint::ScaleRows(factor, respect)) return false;
  for (auto& section : m_geometry) section->Scale(factor);
  return true;
}

// The order matters: ellipse reference points are reset before the rows are flattened, and the
// frame box is taken after that. Flag 2 suppresses the flattening and flag 1 asks for the box, so
// flags 3 measures the rows without flattening them again.
void CKVShape::RegisterGlueLinks(uint32_t flags, CKVProgressInterface* progress) {
  CKVPaint::RegisterGlueLinks(flags, progress);
  ResetEllipseReferencePoints();
  if ((flags & 2) == 0) RecomputeGeometry();
  if ((flags & 1) != 0) UpdateLocalFrame();
}

void CKVShape::ExtendBoundsByHandles(const CKVTool& tool, int32_t handleMode, KV_DRECT& rect) {
  CKVPaint::ExtendBoundsByHandles(tool, handleMode, rect);
  for (auto& section : m_geometry) {
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      // Each row also gets the row after it; for the last row this asks for one past the end.
      section->GetRow(r)->AddControlBounds(handleMode, rect, section->GetRow(r + 1));
    }
  }
}
