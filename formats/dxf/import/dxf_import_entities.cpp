/*
 * Turns DXF entity records into figures in the current container. A handler reads its groups,
 * drops input it cannot place, and adds points under the container's top matrix, which it pushes
 * and pops around any change for the entity's own plane. Circles, arcs and light polylines share
 * AddPolylineFigure, which also builds the walls of a thick entity. OnPolyline and OnVertex work
 * as a pair: the first opens a figure and the second appends to it, so their records must arrive
 * in file order. OnInsert copies finished blocks through PlaceInsert, or queues the insert while
 * its block is unknown.
 */
#include <algorithm>
#include <cmath>

#include "formats/dxf/import/dxf_flatten.h"
#include "formats/dxf/import/dxf_import.h"
#include "formats/dxf/import/dxf_hatch_patterns.h"

namespace {

constexpr double kDxfTwoPi = 6.283185307179586;

// Invisible (60) and paper-space (67) entities are not drawn.
bool DxfEntityShown(const DxfRecord& record) { return record.Integer(60) == 0 && record.Integer(67) == 0; }

// Infinity and NaN both fail, so one call covers a group of numbers before they reach a matrix.
bool DxfFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

// Changes the top matrix in place, so callers push first and pop afterwards. The matrix is
// multiplied only when the record has a finite extrusion; without one the points stay in drawing
// coordinates. The axes are filled in either case, from (0, 0, 1) when there is no usable
// extrusion, so a caller may read them without testing the result.
bool DxfImport::ApplyExtrusion(const DxfRecord& record, DxfFigureContainer& container, DxfAxes* axes) const {
  DxfVector extrusion{0, 0, 1};
  const bool present = record.Extrusion(extrusion) && DxfIsFinite(extrusion);
  const DxfAxes computed = ComputeArbitraryAxes(present ? extrusion : DxfVector{0, 0, 1});
  if (axes != nullptr) *axes = computed;
  if (present) container.TopMatrix().Multiply(DxfMatrix::FromAxes(computed));
  return present;
}

// Draws one outline, or for a non-zero thickness two outlines joined by a line at each point. With
// elevation 10 and thickness 5 the outlines lie at z 10 and z 15 of the entity's plane. One
// non-finite point drops the whole entity before the matrix stack is touched, so no early return
// leaves a push without its pop.
void DxfImport::AddPolylineFigure(const DxfRecord& record, std::vector<DxfVector> points, const DxfPen& pen,
                                  bool closed, double thickness, double elevation) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfFinite({thickness, elevation})) return;
  for (const DxfVector& p : points) {
    if (!DxfIsFinite(p)) return;
  }
  container->PushMatrix();
  ApplyExtrusion(record, *container);
  if (elevation != 0.0) container->TopMatrix().Translate(0, 0, elevation);
  // Taken before anything is added: the lower outline lands at this index and the upper one at the
  // next, which is where the walls look for them.
  const size_t first = container->Figures().size();
  // The points are copied here because the second outline may still need them; only that last use
  // moves them.
  container->AddPolyline(points, closed, false).pen = pen;
  if (thickness != 0.0) {
    // Comes on top of the elevation already in the matrix, so the thickness is measured from the
    // lower outline and may be negative.
    container->TopMatrix().Translate(0, 0, thickness);
    container->AddPolyline(std::move(points), closed, false).pen = pen;
  }
  container->PopMatrix();
  if (thickness == 0.0) return;
  // Both outlines are copied out of the list, because adding the walls below grows that list and
  // could leave references into it dangling.
  const std::vector<DxfVector> bottom = container->Figures()[first].points;
  const std::vector<DxfVector> top = container->Figures()[first + 1].points;
  for (size_t i = 0; i < bottom.size() && i < top.size(); ++i) {
    DxfFigure side;
    side.kind = DxfFigureKind::kLine;
    side.points = {bottom[i], top[i]};
    side.pen = pen;
    // Already in drawing coordinates: appended past the matrix.
    container->PushMatrix();
    container->TopMatrix().SetIdentity();
    container->AddFigure(std::move(side));
    container->PopMatrix();
  }
}

// The end points are used as they stand, without ApplyExtrusion: for a line the extrusion gives
// only the direction of its thickness. A line without thickness stays a line; one with thickness
// becomes a closed outline of four corners.
void DxfImport::OnLine(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfEntityShown(record)) return;
  const DxfVector p1 = record.Point(0);
  const DxfVector p2 = record.Point(1);
  const double thickness = record.Number(39);
  if (!DxfIsFinite(p1) || !DxfIsFinite(p2) || !std::isfinite(thickness)) return;
  if (thickness == 0.0) {
    container->AddLine(p1, p2).pen = EntityPen(record);
    return;
  }
  DxfVector along{0, 0, 1};
  record.Extrusion(along);
  container->TopMatrix().TransformDirection(along);
  along = along * thickness;
  // The corners run up one end and down the other, so the outline does not cross itself.
  container->AddPolyline({p1, p1 + along, p2 + along, p2}, true, false).pen = EntityPen(record);
}

// Approximates the circle by chords of 360 / 64 = 5.625 degrees. The centre is in the entity's
// plane, and AddPolylineFigure brings the points into the drawing and checks the container and the
// thickness.
void DxfImport::OnCircle(const DxfRecord& record) {
  if (!DxfEntityShown(record)) return;
  const DxfVector c = record.Point(0);
  const double r = record.Number(40);
  if (!DxfIsFinite(c) || !std::isfinite(r)) return;
  std::vector<DxfVector> points;
  constexpr int kDxfCircleSegments = 64;
  for (int k = 0; k <= kDxfCircleSegments; ++k) {
    const double angle = kDxfTwoPi * k / kDxfCircleSegments;
    points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z});
  }
  AddPolylineFigure(record, std::move(points), EntityPen(record), true, record.Number(39), 0.0);
}

void DxfImport::OnArc(const DxfRecord& record) {
  if (!DxfEntityShown(record)) return;
  std::vector<DxfVector> points;
  // Groups 50 and 51 are the start and end angles in degrees. When ArcToPoints reports failure
  // nothing is added.
  if (!ArcToPoints(points, record.Point(0), record.Number(40), record.Number(50), record.Number(51))) return;
  AddPolylineFigure(record, std::move(points), EntityPen(record), false, record.Number(39), 0.0);
}

// Computes the points about the origin in the ellipse's own axes and lets the matrix place them.
// Point 1 is the end of the major axis relative to the centre, and the ratio gives the minor
// half-axis: a major axis of (4, 0, 0) with ratio 0.5 gives a = 4 and b = 2.
void DxfImport::OnEllipse(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfEntityShown(record)) return;
  const DxfVector centre = record.Point(0);
  const DxfVector major = record.Point(1);
  const double ratio = record.Number(40);
  const double u0 = record.Number(41);
  // Without groups 41 and 42 the range is 0 to a full turn, so the ellipse is whole. These are
  // parameters in radians, not angles in degrees as for an arc.
  const double u1 = record.Number(42, 0, kDxfTwoPi);
  if (!DxfIsFinite(centre) || !DxfIsFinite(major) || !DxfFinite({ratio, u0, u1})) return;
  const double a = DxfLength(major);
  const double b = a * ratio;
  DxfVector extrusion{0, 0, 1};
  record.Extrusion(extrusion);
  // The major axis gives the ellipse's x direction in its plane.
  const DxfAxes axes = AxesFromDirection(a != 0.0 ? major : DxfVector{1, 0, 0}, extrusion);
  const double sweep = DxfSweep(u0, u1);
  // The tolerance lets a full turn that was rounded in the file still count as closed.
  const bool closed = sweep >= kDxfTwoPi - 1e-6;
  const int n = DxfSegmentCount(sweep);
  std::vector<DxfVector> points;
  for (int k = 0; k <= n; ++k) {
    const double u = u0 + sweep * k / n;
    points.push_back({a * std::cos(u), b * std::sin(u), 0});
  }
  // On a full turn the last point falls on the first again; the closed flag already draws that
  // edge.
  if (closed) points.pop_back();
  container->PushMatrix();
  // The later call acts on the points first: they are turned into the ellipse's plane and then
  // moved to the centre. In the other order the centre would be turned as well.
  container->TopMatrix().Translate(centre);
  container->TopMatrix().Multiply(DxfMatrix::FromAxes(axes));
  container->AddPolyline(std::move(points), closed, false).pen = EntityPen(record);
  container->PopMatrix();
}

void DxfImport::OnLwPolyline(const DxfRecord& record) {
  if (!DxfEntityShown(record)) return;
  const int32_t count = record.Integer(90);
  std::vector<DxfVector> points;
  // The count only bounds the vertices that are there.
  for (int32_t i = 0; i < count && record.HasPoint(0, i); ++i) points.push_back(record.Point(0, i));
  // The height of the whole polyline comes from group 38, passed below as the elevation, so a z on
  // a vertex must not add to it.
  for (DxfVector& p : points) p.z = 0.0;
  AddPolylineFigure(record, std::move(points), EntityPen(record), record.Integer(70) != 0, record.Number(39),
                    record.Number(38));
}

// Opens a figure without points, which OnVertex then fills. The matrix pushed here is still on the
// stack when the method returns, so that the vertices are added under the same plane and
// elevation; whoever ends the polyline has to pop it and clear m_inPolyline.
void DxfImport::OnPolyline(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfEntityShown(record)) return;
  const int32_t flags = record.Integer(70);
  // Polylines with curve-fit (2) or spline-fit (4) vertices are passed over. This return comes
  // before the push and before m_inPolyline is set, so it leaves no open state behind.
  if ((flags & (2 | 4)) != 0) return;
  m_polylineFlags = flags;
  container->PushMatrix();
  m_inPolyline = true;
  DxfFigure figure;
  // The mesh bit is tested before the polyface bit, and what has neither is a plain polyline.
  // Flags 9 (8 + 1), for example, give a closed 3D polyline, whose vertices carry their own z and
  // need no plane.
  if ((flags & 16) != 0) {
    figure.kind = DxfFigureKind::kMesh;
    figure.meshRows = record.Integer(71);
    figure.meshColumns = record.Integer(72);
  } else if ((flags & 64) != 0) {
    figure.kind = DxfFigureKind::kPolyface;
  } else {
    figure.kind = DxfFigureKind::kPolyline;
    figure.closed = (flags & (1 | 32)) != 0;
    // A 2D polyline lies in its entity's plane at the POLYLINE's elevation.
    if ((flags & 8) == 0) {
      ApplyExtrusion(record, *container);
      const double elevation = record.Number(30);
      // A non-finite elevation is ignored rather than dropping the polyline, since its vertices
      // are still to come.
      if (std::isfinite(elevation)) container->TopMatrix().Translate(0, 0, elevation);
    }
  }
  figure.pen = EntityPen(record);
  container->AddFigure(std::move(figure));
}

// Adds to the last figure of the container, so no other figure may be added between the POLYLINE
// and its vertices. The kind of that figure decides which vertex flags count.
void DxfImport::OnVertex(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (!m_inPolyline || container == nullptr) return;
  DxfFigure* last = container->LastFigure();
  if (last == nullptr) return;
  const int32_t v = record.Integer(70);
  DxfVector p = record.Point(0);
  if (!DxfIsFinite(p)) return;
  if (last->kind == DxfFigureKind::kPolyline) {
    // Control points of a spline frame are not on the line.
    if ((v & 16) != 0) return;
    // In a 2D polyline the elevation is already in the matrix, so a z on the vertex would be added
    // to it.
    if ((m_polylineFlags & 8) == 0) p.z = 0.0;
    container->AppendPoint(p);
  } else if (last->kind == DxfFigureKind::kMesh && (v & 64) != 0) {
    container->AppendPoint(p);
  } else if (last->kind == DxfFigureKind::kPolyface && (v & 128) != 0) {
    // Polyface vertices come in two sorts: 192 (128 + 64) is a position, while 128 alone is a
    // face, whose groups 71 to 74 are vertex numbers rather than coordinates.
    if ((v & 64) != 0) container->AppendPoint(p);
    else last->faces.push_back({record.Integer(71), record.Integer(72), record.Integer(73), record.Integer(74)});
  }
}

void DxfImport::OnPoint(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfEntityShown(record) || !DxfIsFinite(record.Point(0))) return;
  DxfFigure& figure = container->AddPoint(record.Point(0));
  figure.pen = EntityPen(record);
  figure.brush = DxfBrush{1, 0, 1};
}

// The corners are drawing coordinates already, so no extrusion is applied, and they follow the
// edge in the order stored.
void DxfImport::On3DFace(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfEntityShown(record)) return;
  std::vector<DxfVector> points = {record.Point(0), record.Point(1), record.Point(2), record.Point(3)};
  for (const DxfVector& p : points) {
    if (!DxfIsFinite(p)) return;
  }
  container->AddPolyline(std::move(points), true, false).pen = EntityPen(record);
}

void DxfImport::OnSolid(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr) return;
  // A SOLID stores its corners in a zigzag, so the last two change places. Corners (0,0), (1,0),
  // (0,1), (1,1) become (0,0), (1,0), (1,1), (0,1), which runs round the square; the stored order
  // would draw a bow tie.
  std::vector<DxfVector> points = {record.Point(0), record.Point(1), record.Point(3), record.Point(2)};
  // A triangle repeats its third corner as the fourth.
  if (!record.HasPoint(3)) points[2] = record.Point(2);
  for (const DxfVector& p : points) {
    if (!DxfIsFinite(p)) return;
  }
  const int32_t colour = int32_t(EntityColour(record));
  container->PushMatrix();
  ApplyExtrusion(record, *container);
  DxfFigure& figure = container->AddPolyline(std::move(points), true, true);
  figure.pen = DxfPen{colour, 0, 0};
  // Both brush colours are the entity's. With 1 as the third value PlaceInsert can recolour them
  // together with the pen when the colour is 0, the by-block one.
  figure.brush = DxfBrush{colour, colour, 1};
  container->PopMatrix();
}

// Reads the boundary paths in one pass. Each polyline path with at least two usable points becomes
// a figure of its own, while the points of edge paths gather in edgePoints and become one figure
// after the loop.
void DxfImport::OnHatch(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfEntityShown(record)) return;
  DxfBrush brush{1, 0, 1};
  if (record.Has(2)) {
    brush = DxfBrush{int32_t(EntityColour(record)), int32_t(0x10FFFFFF), DxfHatchPatternCode(record.Text(2))};
    // Solid fill takes the entity's colour itself.
    if (record.Text(2) == "SOLID") brush[1] = brush[0];
  }
  const DxfPen pen{1, 1, 1};
  const double angle = std::isfinite(record.Number(52)) ? record.Number(52) : 0.0;
  const DxfVector elevation = record.Point(0);
  if (!DxfIsFinite(elevation)) return;
  container->PushMatrix();
  ApplyExtrusion(record, *container);
  // Only the z of the elevation point counts; the boundary points bring their own x and y.
  container->TopMatrix().Translate(0, 0, elevation.z);
  auto addHatch = [&](std::vector<DxfVector> points) {
    DxfFigure figure;
    figure.kind = DxfFigureKind::kHatch;
    figure.points = std::move(points);
    figure.closed = true;
    figure.patternAngle = angle;
    figure.pen = pen;
    figure.brush = brush;
    container->AddFigure(std::move(figure));
  };
  // Running occurrences of the groups that paths and edges share: the vertex and edge points
  // (10/20, the elevation point first), the edge types and bulge flags (72), the closed and
  // counter-clockwise flags (73), the second points (11/21), the arc values (40, 50, 51).
  int32_t m = 1;
  int32_t c72 = 0;
  int32_t c73 = 0;
  int32_t c11 = 0;
  int32_t cArc = 0;
  std::vector<DxfVector> edgePoints;
  const int32_t paths = record.Integer(91);
  for (int32_t h = 0; h < paths && record.Has(92, h); ++h) {
    const int32_t pathFlags = record.Integer(92, h);
    const int32_t count = record.Integer(93, h);
    if ((pathFlags & 2) != 0) {
      // A polyline path has one bulge flag and one closed flag. Neither is used, but both must be
      // counted or the next edge path would read them as its own.
      ++c72;
      ++c73;
      std::vector<DxfVector> points;
      // m moves on even for a point that is dropped as non-finite, so the next path still starts
      // at its own first vertex.
      for (int32_t i = 0; i < count && record.HasPoint(0, m); ++i, ++m) {
        DxfVector p = record.Point(0, m);
        p.z = 0.0;
        if (DxfIsFinite(p)) points.push_back(p);
      }
      if (points.size() >= 2) addHatch(std::move(points));
      continue;
    }
    for (int32_t e = 0; e < count && record.Has(72, c72); ++e) {
      const int32_t type = record.Integer(72, c72++);
      // For a line this is the start point, for an arc or an ellipse arc the centre.
      const DxfVector start = record.Point(0, m++);
      if (type == 1) {
        edgePoints.push_back({start.x, start.y, 0});
        const DxfVector end = record.Point(1, c11++);
        edgePoints.push_back({end.x, end.y, 0});
      } else if (type == 2 || type == 3) {
        // Taken once per arc, so that the radius or ratio and both angles come from the same
        // occurrence.
        const int32_t k = cArc++;
        const bool counterClockwise = record.Integer(73, c73++) != 0;
        double a0 = record.Number(50, k);
        double a1 = record.Number(51, k);
        // A clockwise arc stores its angles mirrored; it runs backwards along the boundary.
        if (!counterClockwise) {
          // A clockwise arc stored as 30 to 90 becomes 330 and 270, swapped to 270 to 330. The
          // points are computed in that direction and reversed below, so the boundary runs from
          // 330 back to 270.
          a0 = 360.0 - a0;
          a1 = 360.0 - a1;
          std::swap(a0, a1);
        }
        std::vector<DxfVector> arc;
        const DxfVector centre{start.x, start.y, 0};
        // The point of group 11 is read, and c11 moved on, only for an ellipse arc; a circular arc
        // has none.
        const bool done = type == 2 ? ArcToPoints(arc, centre, record.Number(40, k), a0, a1)
                                    : EllipseArcToPoints(arc, centre, record.Point(1, c11++), record.Number(40, k), a0, a1);
        if (done) {
          if (!counterClockwise) std::reverse(arc.begin(), arc.end());
          edgePoints.insert(edgePoints.end(), arc.begin(), arc.end());
        }
      } else {
        // Splines are not drawn; their groups are not counted, so the path's remaining edges are
        // left out rather than read from the wrong groups.
        break;
      }
    }
  }
  // Line ends were collected unchecked, so bad points are removed here, before counting whether
  // enough are left.
  std::erase_if(edgePoints, [](const DxfVector& p) { return !DxfIsFinite(p); });
  if (edgePoints.size() >= 2) addHatch(std::move(edgePoints));
  container->PopMatrix();
}

// Missing scales count as 1. A block already known is placed at once; otherwise the insert waits,
// with the name of the block it stands in, or an empty owner when it stands in none.
void DxfImport::OnInsert(const DxfRecord& record) {
  DxfPendingInsert insert;
  insert.block = NameOf(record);
  insert.owner = m_inBlock ? m_currentBlock : std::u16string();
  insert.rotation = record.Number(50);
  insert.scale = {record.Number(41, 0, 1.0), record.Number(42, 0, 1.0), record.Number(43, 0, 1.0)};
  insert.point = record.Point(0);
  insert.colour = EntityColour(record);
  record.Extrusion(insert.extrusion);
  if (!DxfIsFinite(insert.point) || !DxfIsFinite(insert.scale) || !DxfIsFinite(insert.extrusion) ||
      !std::isfinite(insert.rotation))
    return;
  if (m_blocks.count(insert.block) != 0) PlaceInsert(insert);
  else m_pendingInserts.push_back(std::move(insert));
}

// Copies the block's figures into the current container. The owner serves only the check for
// cycles, so the container it belongs to must be the current one when this is called.
void DxfImport::PlaceInsert(const DxfPendingInsert& insert) {
  const auto block = m_blocks.find(insert.block);
  DxfFigureContainer* target = CurrentContainer();
  if (block == m_blocks.end() || target == nullptr) return;
  // A block that holds the block it would go into (itself, or one that inserts it) would grow
  // with every copy.
  if (!insert.owner.empty()) {
    const std::set<std::u16string>& contents = m_blockContents[insert.block];
    if (contents.count(insert.owner) != 0) return;
  }
  // Tested before copying, because nested inserts multiply: ten copies of a block that itself
  // holds ten copies make a hundred. Reaching the limit exactly is still allowed.
  if (m_pointTotal + block->second.PointCount() > kDxfPointLimit) {
    m_failure = kDxfTooManyPointsMessage;
    return;
  }
  if (!insert.owner.empty()) {
    const std::set<std::u16string> inserted = m_blockContents[insert.block];
    // Passing on the whole set keeps the check good through several levels: if A is in B's set,
    // placing B in C puts A in C's set too, and a later insert of C owned by A is dropped.
    m_blockContents[insert.owner].insert(inserted.begin(), inserted.end());
  }
  target->PushMatrix();
  DxfMatrix& top = target->TopMatrix();
  // The steps act on the points from the last to the first: base point, scale, rotation, insertion
  // point, plane. With base (10, 0), scale 2, rotation 90 and insertion point (100, 0), the point
  // (11, 0) goes to (1, 0), (2, 0), (0, 2) and then (100, 2).
  top.Multiply(DxfMatrix::FromAxes(ComputeArbitraryAxes(insert.extrusion)));
  top.Translate(insert.point);
  if (insert.rotation != 0.0) top.Rotate(insert.rotation, 0, 0, 1);
  top.Scale(insert.scale.x, insert.scale.y, insert.scale.z);
  // The block's figures are drawn about its base point.
  const DxfVector base = m_blockBases[insert.block];
  if (DxfIsFinite(base)) top.Translate(-base.x, -base.y, -base.z);
  const size_t first = target->AppendTransformedCopies(block->second);
  // Colour 0 is what EntityColour returns for by-block, so copies with that pen take the insert's
  // colour. If the insert is by-block itself, they keep 0 and an insert further out can still
  // colour them.
  if (insert.colour != 0) {
    std::vector<DxfFigure>& figures = target->Figures();
    for (size_t i = first; i < figures.size(); ++i) {
      DxfFigure& figure = figures[i];
      if (!figure.pen || (*figure.pen)[0] != 0) continue;
      (*figure.pen)[0] = int32_t(insert.colour);
      if (figure.brush && (*figure.brush)[2] == 1) (*figure.brush)[0] = (*figure.brush)[1] = int32_t(insert.colour);
    }
  }
  target->PopMatrix();
}
