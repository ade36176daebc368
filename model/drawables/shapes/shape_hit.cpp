// Hit tests of a shape against its real outline and fill: a point near an outline segment
// (within half the line width plus the pick tolerance), on a line-end head, or inside a filled
// section; an area crossing the outline; a segment crossing it.
#include <cmath>
#include "model/base/draw/measure_port.h"
#include <optional>
#include <vector>

#include "model/cells/objects/document_services.h"
#include "model/base/draw/arrow.h"
#include "model/base/draw/device_types.h"
#include "model/base/draw/region.h"
#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Calls visit(previous, point) for every consecutive pair of the section's points, starting at
// its first point; answers true as soon as visit does.
template <class Visit>
bool WalkSectionSegments(const CKVGeometry& section, Visit visit) {
  // A section without rows, or whose first row has no points, has nothing to start from and counts
  // as not met.
  const CKVSegment* first = section.GetRow(0);
  if (first == nullptr || first->GetPoints().empty()) return false;
  KV_DPOINT previous = first->GetPoints().front();
  // The walk begins with row 0 again, so the first pair is the start point with itself. For a
  // start at (0,0) and a row ending at (4,0), visit gets (0,0)-(0,0) and then (0,0)-(4,0).
  // Visitors must cope with a pair of zero length.
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    for (const KV_DPOINT& point : section.GetRow(r)->GetPoints()) {
      if (visit(previous, point)) return true;
      previous = point;
    }
  }
  return false;
}

// The outline rows of a section in world coordinates, as the arrowhead tests read them; the
// rows' storage is reused from test to test.
const KVOutlineRows& WorldOutline(const CKVGeometry& section, CKVTransformer& transformer) {
  struct RowsScratch { KVOutlineRows value; };
  // The returned reference points into shared storage that the next call overwrites, so use it
  // before asking for another section.
  KVOutlineRows& rows = DrawScratch<RowsScratch>().value;
  rows.resize(static_cast<size_t>(section.RowCount()));
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    std::vector<KV_DPOINT>& points = rows[static_cast<size_t>(r)];
    // A copy is converted, so the row's own points stay local.
    points = section.GetRow(r)->GetPoints();
    for (KV_DPOINT& p : points) transformer.LocalToWorld(p);
  }
  return rows;
}

bool RegionContains(const CRgn& region, POINT p) {
  for (const RECT& r : region.GetRects()) {
    // The left and top edges belong to the rectangle, the right and bottom do not: one from 0 to
    // 10 holds pixels 0 to 9.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return true;
  }
  return false;
}

}  // namespace

// Rejects points outside the segment's box widened by the reach, then compares the distance to the
// line. With a (0,0), b (10,0), p (5,0.3), half width 0.1 and tolerance 0.25, the cross product is
// 3, the length 10 and the distance 0.3, which is under 0.35: a hit. The widened box is what
// limits the hit beyond the two ends.
bool CKVShape::SegmentNearPoint(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p,
                                double halfWidth, const KV_DPOINT& tolerance) {
  double reachX = halfWidth + tolerance.x;
  double reachY = halfWidth + tolerance.y;
  if ((p.x > a.x + reachX && p.x > b.x + reachX) || (p.y > a.y + reachY && p.y > b.y + reachY) ||
      (p.x < a.x - reachX && p.x < b.x - reachX) || (p.y < a.y - reachY && p.y < b.y - reachY)) {
    return false;
  }
  double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
  double length = std::hypot(b.x - a.x, b.y - a.y);
  // A cross product other than zero means that a and b differ, so the division by the length is
  // sound.
  if (cross != 0.0) {
    return std::fabs(cross / length) < std::max(tolerance.x, tolerance.y) + halfWidth;
  }
  // On the line itself: within the segment, measured along x only.
  double t = (p.x - a.x) / (b.x - a.x);
  return t >= 0.0 && t <= 1.0;
}

// A weight of 0.02 at a drawing scale of 2 gives a half width of 0.02. Without a document the
// scale is 1.
double CKVShape::GetHalfLineWidth() {
  CKVDocumentServices* document = GetDocument();
  double scale = document != nullptr ? document->GetDrawingScale() : 1.0;
  return GetLinePart().GetWeight() * scale * 0.5;
}

CKVShape* CKVShape::HitTestRect(const CKVTool& tool, const KV_DPOINT& point) {
  // The geometry answers first and the layers last: most shapes asked are not under the point.
  auto hits = [&] {
    // Text is asked before the frame check, so text that lies outside the frame can still be hit.
    if (CKVText* text = FindTextBlock(); text != nullptr && text->HitTestText(point) != nullptr) {
      return true;
    }
    KV_DPOINT tolerance = tool.GetHitTolerance();
    KV_DPOINT local = WorldToLocalPoint(point);
    const KV_DRECT& frame = GetLocalFrame();
    // The local frame was already widened by InflateBounds for line ends, so this quick rejection
    // does not cut off a head that sticks out past the rows.
    if (local.x < frame.left - tolerance.x || local.x > frame.right + tolerance.x ||
        local.y < frame.top - tolerance.y || local.y > frame.bottom + tolerance.y) {
      return false;
    }
    if (m_geometry.empty()) return false;
    double halfWidth = GetHalfLineWidth();
    // A line-end code of zero or less means there is no head at that end.
    const bool withEnds = GetLineBegin() > 0 || GetLineEnd() > 0;
    for (const auto& section : m_geometry) {
      if (!section->IsVisible()) continue;
      bool near = WalkSectionSegments(*section, [&](const KV_DPOINT& from, const KV_DPOINT& to) {
        // The walk's first pair has no length and so no direction to measure a distance from.
        if (from.x == to.x && from.y == to.y) return false;
        return SegmentNearPoint(from, to, local, halfWidth, tolerance);
      });
      if (near) return true;
      if (!withEnds) continue;
      // Heads are tested in world coordinates against the original point, while the segments above
      // were tested in local ones. The rows are converted only when the shape has a line end and
      // its segments missed.
      const KVOutlineRows& rows = WorldOutline(*section, *this);
      double headTolerance = std::max(tolerance.x, tolerance.y);
      for (bool atBegin : {true, false}) {
        int32_t code = atBegin ? GetLineBegin() : GetLineEnd();
        if (code <= 0) continue;
        const CKVArrow* head = LineEndHead(code, nullptr);
        if (head != nullptr && head->HitTest(point, headTolerance, rows, atBegin,
                                             GetLineEndsSize())) {
          return true;
        }
      }
    }
    // The fill is the costliest test, so it comes last and only when a pattern is set. It also
    // covers points deep inside the outline that no segment is near.
    return GetFillPart().GetPattern() != 0 && FillContains(tool, point);
  };
  return hits() && IsEditable() ? this : nullptr;
}

// Tests the point against all visible filled sections together, each section toggling the answer.
// A point inside an outer square and also inside a second square within it is in two sections, so
// it falls in a hole and is not a hit.
bool CKVShape::FillContains(const CKVTool& tool, const KV_DPOINT& point) {
  // The filled sections' device polygons, kept between calls so a test allocates nothing.
  struct WorldScratch { std::vector<KV_DPOINT> value; };
  std::vector<KV_DPOINT>& world = DrawScratch<WorldScratch>().value;
  struct PointsScratch { std::vector<POINT> value; };
  std::vector<POINT>& points = DrawScratch<PointsScratch>().value;
  struct CountsScratch { std::vector<int> value; };
  std::vector<int>& counts = DrawScratch<CountsScratch>().value;
  points.clear();
  counts.clear();
  POINT last{0, 0};
  for (const auto& section : m_geometry) {
    if (!section->IsVisible() || !section->IsFilled()) continue;
    world.clear();
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      const std::vector<KV_DPOINT>& rowPoints = section->GetRow(r)->GetPoints();
      world.insert(world.end(), rowPoints.begin(), rowPoints.end());
    }
    PlacedToWorld(world.data(), world.size());
    // Remembers where this section's points begin in the shared list, so that they can be counted
    // or dropped as a group.
    const size_t first = points.size();
    for (const KV_DPOINT& p : world) {
      POINT device = tool.ModelToDevicePoint(p, false);
      if (device.x == last.x && device.y == last.y) continue;
      points.push_back(device);
      last = device;
    }
    // After repeated pixels are dropped, fewer than three corners enclose no area. The section is
    // cut off again so that the points and counts stay in step.
    if (points.size() - first < 3) {
      points.resize(first);
    } else {
      counts.push_back(static_cast<int>(points.size() - first));
    }
  }
  if (counts.empty()) return false;
  // The tested point goes through the same conversion to device pixels as the corners, so both are
  // compared on one grid.
  const POINT pixel = tool.ModelToDevicePoint(point, false);
  KVAlternateFillProbe probe(pixel);
  const POINT* polygon = points.data();
  for (int count : counts) {
    probe.AddPolygon({polygon, static_cast<size_t>(count)});
    polygon += count;
  }
  // An empty answer means the probe could not decide, and the regions below do the work instead.
  if (std::optional<bool> holds = probe.Holds()) return *holds;

  // Polygons too large for the probe's bounds: the sections' fills, each toggling the other.
  CRgn accumulated;
  polygon = points.data();
  for (int count : counts) {
    CRgn region;
    region.CreatePolyPolygonRgn(polygon, &count, 1, false);
    // Must be worked out before the pointer moves on to the next polygon.
    const bool firstSection = polygon == points.data();
    polygon += count;
    if (firstSection) {
      // The first region is copied in as the starting value. Later ones are combined by exclusive
      // or into a separate region and copied back, which gives the same toggling as the probe.
      accumulated.CombineRgn(region, region, kRgnCopy);
    } else {
      CRgn combined;
      combined.CombineRgn(accumulated, region, kRgnXor);
      accumulated.CombineRgn(combined, combined, kRgnCopy);
    }
  }
  return RegionContains(accumulated, pixel);
}

// Works in world coordinates and goes from cheap to costly: text first, then the frame's four
// edges, then each visible section's segments. One-dimensional shapes skip the frame step and go
// straight to the rows.
CKVShape* CKVShape::HitTest(const KV_DQUAD& area) {
  if (!IsEditable()) return nullptr;
  if (CKVText* text = FindTextBlock();
      text != nullptr && !text->GetText().empty() && text->HitTest(area) != nullptr) {
    return this;
  }
  if (!IsOneDimensional()) {
    KV_DPOINT corners[4] = {{GetLocalFrame().left, GetLocalFrame().top},
                            {GetLocalFrame().right, GetLocalFrame().top},
                            {GetLocalFrame().right, GetLocalFrame().bottom},
                            {GetLocalFrame().left, GetLocalFrame().bottom}};
    bool frameMet = false;
    for (int i = 0; i < 4 && !frameMet; ++i) {
      KV_DPOINT from = LocalToWorldPoint(corners[i]);
      // The remainder closes the loop: the edge from corner 3 runs back to corner 0.
      KV_DPOINT to = LocalToWorldPoint(corners[(i + 1) % 4]);
      frameMet = area.ContainsPoint(from) || area.IntersectsSegment(from, to);
    }
    if (!frameMet) return nullptr;
  }
  for (const auto& section : m_geometry) {
    if (!section->IsVisible()) continue;
    bool met = WalkSectionSegments(*section, [&](const KV_DPOINT& from, const KV_DPOINT& to) {
      KV_DPOINT a = LocalToWorldPoint(from);
      KV_DPOINT b = LocalToWorldPoint(to);
      // The zero-length first pair is useful here, since it lets a section that has only its start
      // point be met when the area holds that point.
      return area.ContainsPoint(a) || area.ContainsPoint(b) || area.IntersectsSegment(a, b);
    });
    if (met) return this;
  }
  return nullptr;
}

CKVShape* CKVShape::IntersectsSegment(const KV_DPOINT& from, const KV_DPOINT& to) {
  if (!IsEditable()) return nullptr;
  // Converting the two ends to local once spares converting each outline point to world.
  KV_DPOINT a = WorldToLocalPoint(from);
  KV_DPOINT b = WorldToLocalPoint(to);
  for (const auto& section : m_geometry) {
    bool crosses = WalkSectionSegments(*section, [&](const KV_DPOINT& p, const KV_DPOINT& q) {
      return SegmentsIntersect(p, q, a, b);
    });
    if (crosses) return this;
  }
  return nullptr;
}

CKVShape* CKVShape::TrackVertexHandle(const KV_DPOINT& tolerance, const KV_DPOINT& worldPoint,
                                      int32_t handleKind, KVHandleHit& hit) {
  if (!IsEditable()) return nullptr;
  // Only these handle kinds concern vertices. Any other kind, or a set lock 14, ends the search
  // without a hit.
  bool vertexKind = handleKind == 5 || handleKind == 6 || handleKind == 7 || handleKind == 9 ||
                    handleKind == 14;
  if (!vertexKind || IsLocked(14)) return nullptr;
  KV_DPOINT local = WorldToLocalPoint(worldPoint);
  for (int32_t s = 0; s < GetGeometryCount(); ++s) {
    if (m_geometry[static_cast<size_t>(s)]->HitTest(tolerance, local, handleKind, hit)) {
      // The section fills in the rest of the hit but does not know its own number, so the number
      // is added here. The lowest section with a hit wins.
      hit.section = s;
      return this;
    }
  }
  return nullptr;
}

// Draws handles and tests nothing. Kinds 2 and 3 go to the text block if there is one, everything
// else to the shape itself, and vertex kinds then add the handles of each row.
void CKVShape::TestHandle(CKVTool& tool, int32_t kind, int32_t state,
                          std::vector<KVPointSelection>& selection) {
  if (!IsEditable()) return;
  CKVText* text = FindTextBlock();
  if ((kind == 2 || kind == 3) && text != nullptr) {
    text->DrawHandles(tool, kind, state, {});
  } else {
    DrawHandles(tool, kind, state, {});
  }
  const bool vertexKind = kind == 5 || kind == 6 || kind == 7 || kind == 9 || kind == 14;
  if (!vertexKind) return;
  int32_t mode = kind;
  // A locked shape still shows its vertices, but with the selection emptied and always in mode 6.
  if (IsLocked(14)) {
    selection.clear();
    mode = 6;
  }
  // Runs from last to first, so the handles of the lowest section, which TrackVertexHandle finds
  // first, are painted last and lie on top.
  for (int32_t s = GetGeometryCount() - 1; s >= 0; --s) {
    CKVGeometry& section = *m_geometry[static_cast<size_t>(s)];
    for (int32_t r = section.RowCount() - 1; r >= 0; --r) {
      section.GetRow(r)->DrawHandles(tool, this, state, mode, selection, s, r,
                                     section.GetRow(r + 1));
    }
  }
}
