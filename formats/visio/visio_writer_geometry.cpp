// A shape's geometries as Geom sections of MoveTo, LineTo, ArcTo and EllipticalArcTo rows.
#include <cmath>
#include <vector>

#include "formats/visio/visio_units.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Turns the geometries of a shape into Geom sections, one row at a time. The cells of a row are
// first gathered into a RowCells, then its points are turned from model units with y downwards
// into Visio's inches with y upwards. Rows depend on their order: the end of the last written row
// is carried along, because an arc's bulge is measured from there and repeated curve points are
// dropped against it. Spline rows are flattened into lines.
struct RowCells {
  double x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
  const CKVProperty* xCell = nullptr;
  const CKVProperty* yCell = nullptr;
  const CKVProperty* aCell = nullptr;
  const CKVProperty* bCell = nullptr;
};

// Cells the row does not have leave their value at 0 and their pointer null. The pointers refer to
// the row's own cells, so the result must not outlive the row. C and D are kept as values only, as
// they are written without a reference to their cell.
RowCells CellsOf(CKVSegment& row) {
  RowCells cells;
  row.VisitCells([&cells](CKVProperty& cell, KVPropertyId id) {
    switch (id) {
      case kPropGeometryX: cells.x = cell.GetDouble(), cells.xCell = &cell; break;
      case kPropGeometryY: cells.y = cell.GetDouble(), cells.yCell = &cell; break;
      case kPropGeometryA: cells.a = cell.GetDouble(), cells.aCell = &cell; break;
      case kPropGeometryB: cells.b = cell.GetDouble(), cells.bCell = &cell; break;
      case kPropGeometryC: cells.c = cell.GetDouble(); break;
      case kPropGeometryD: cells.d = cell.GetDouble(); break;
      default: break;
    }
  });
  return cells;
}

}  // namespace

// Takes the start, the end and a point the arc passes through, and returns the height of the arc
// over its chord with a sign for the side. From (0,0) to (2,0) through (1,-1) the centre is (1,0)
// and the radius 1, so the result is 1; through (1,1) it is -1.
double VisioArcBulge(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT q) {
  const double chordX = p1.x - p0.x;
  const double chordY = p1.y - p0.y;
  const double chord = std::hypot(chordX, chordY);
  // Divided by the chord this is the distance of Q from the chord's line, and its sign tells the
  // side. The divisor d below is twice this value, so the early return also keeps the centre from
  // a division by nearly zero.
  const double cross = chordX * (q.y - p0.y) - chordY * (q.x - p0.x);
  // A point on the chord's line (or no chord at all) makes a straight row.
  if (chord < 1e-9 || std::fabs(cross) / chord < 1e-5) return 0.0;
  // The circle through the three points.
  const double d = 2.0 * (p0.x * (p1.y - q.y) + p1.x * (q.y - p0.y) + q.x * (p0.y - p1.y));
  const double s0 = p0.x * p0.x + p0.y * p0.y;
  const double s1 = p1.x * p1.x + p1.y * p1.y;
  const double sq = q.x * q.x + q.y * q.y;
  const double cx = (s0 * (p1.y - q.y) + s1 * (q.y - p0.y) + sq * (p0.y - p1.y)) / d;
  const double cy = (s0 * (q.x - p1.x) + s1 * (p0.x - q.x) + sq * (p1.x - p0.x)) / d;
  const double radius = std::hypot(p0.x - cx, p0.y - cy);
  // The unit normal of the chord towards the side the arc passes on.
  double nx = -chordY / chord;
  double ny = chordX / chord;
  // The normal may start out on either side; after this it points towards Q, which makes the
  // sagitta positive and leaves the sign to the last line.
  if (nx * (q.x - p0.x) + ny * (q.y - p0.y) < 0) {
    nx = -nx;
    ny = -ny;
  }
  const double midX = (p0.x + p1.x) / 2.0;
  const double midY = (p0.y + p1.y) / 2.0;
  // Measured from the chord's middle to the far point of the circle on Q's side, so it also holds
  // for arcs longer than a half circle: ends (0,0) and (2,0) with the centre at (1,-1) and Q below
  // give 2.414 for a radius of 1.414.
  const double sagitta = (cx + radius * nx - midX) * nx + (cy + radius * ny - midY) * ny;
  // Visio's bulge is positive for an arc that turns counter-clockwise, Q right of the chord.
  return cross < 0 ? sagitta : -sagitta;
}

void CVisioDrawingWriter::WriteGeometry(CKVPaint& paint) {
  CKVShape* shape = paint.AsShape();
  if (shape == nullptr) return;
  const double width = CellDouble(paint, kPropWidth);
  const double height = CellDouble(paint, kPropHeight);
  // Mirrors y within the shape's own height: in a shape 500 units high, a point at y 100 ends up
  // 400 units above the lower edge.
  auto toVisio = [height](double x, double y) {
    return KV_DPOINT{x / kVisioUnitsPerInch, (height - y) / kVisioUnitsPerInch};
  };
  for (int32_t s = 0; s < shape->GetGeometryCount(); ++s) {
    CKVGeometry* geometry = shape->GetGeometry(s);
    if (geometry == nullptr) continue;
    CXMLTagSaver tags(m_archive);
    tags.OpenLine(u"Geom");
    // The model stores what is on and Visio what is off, so both flags are inverted.
    WriteIntCell(u"NoFill", geometry->GetFilledCell()->GetByte() == 0 ? 1 : 0);
    WriteIntCell(u"NoShow", geometry->GetVisibleCell()->GetByte() == 0 ? 1 : 0);
    // IX counts the rows written, from 1. Skipped rows take no number, and a spline row may take
    // several.
    int32_t number = 0;
    KV_DPOINT previous{0, 0};
    auto writeRow = [this, &number](const char16_t* name, KV_DPOINT at) {
      CXMLTagSaver rowTags(m_archive);
      rowTags.OpenTag(name);
      m_archive.WriteAttribute(u"IX", XmlIntValue(++number));
      m_archive.CloseStartTag();
      m_archive.NewLine();
      WriteCell(u"X", at.x);
      WriteCell(u"Y", at.y);
    };
    for (int32_t r = 0; r < geometry->RowCount(); ++r) {
      CKVSegment* row = geometry->GetRow(r);
      if (row == nullptr) continue;
      const RowCells cells = CellsOf(*row);
      const KV_DPOINT end = toVisio(cells.x, cells.y);
      const uint8_t kind = row->GetKind();
      if (kind == kRowSplineStart || kind == kRowSplineKnot) {
        // Visio has no such rows: the curve goes as lines through the points it is drawn by.
        std::vector<KV_DPOINT> points = row->GetPoints();
        if (points.empty()) points.push_back({cells.x, cells.y});
        for (const KV_DPOINT& point : points) {
          const KV_DPOINT at = toVisio(point.x, point.y);
          // A curve's points may begin where the last row ended. The test on number is needed
          // because previous starts as (0,0) without any row behind it; a first point at the
          // origin would otherwise be lost.
          if (number > 0 && at.x == previous.x && at.y == previous.y) continue;
          writeRow(number == 0 ? u"MoveTo" : u"LineTo", at);
          previous = at;
        }
        continue;
      }
      const char16_t* name = nullptr;
      switch (kind) {
        case kRowStart: name = u"MoveTo"; break;
        case kRowLineTo: name = u"LineTo"; break;
        case kRowArcTo: name = u"ArcTo"; break;
        case kRowEllipseTo: name = u"EllipticalArcTo"; break;
        default: break;
      }
      // Unknown kinds are dropped without touching previous, so a following arc starts from the
      // last end that was written.
      if (name == nullptr) continue;
      CXMLTagSaver rowTags(m_archive);
      rowTags.OpenTag(name);
      m_archive.WriteAttribute(u"IX", XmlIntValue(++number));
      m_archive.CloseStartTag();
      m_archive.NewLine();
      WriteRelativeCell(u"X", end.x, cells.xCell, u"Width", width);
      WriteRelativeCell(u"Y", end.y, cells.yCell, u"Height", height);
      if (kind == kRowArcTo) {
        // The through point goes through the same mirroring as the ends. Mixing the two systems
        // would give a wrong height and side.
        WriteCell(u"A", VisioArcBulge(previous, end, toVisio(cells.a, cells.b)));
      } else if (kind == kRowEllipseTo) {
        const KV_DPOINT control = toVisio(cells.a, cells.b);
        WriteRelativeCell(u"A", control.x, cells.aCell, u"Width", width);
        WriteRelativeCell(u"B", control.y, cells.bCell, u"Height", height);
        // The two cells change places. The model's D is an angle, and mirroring y reverses its
        // sense; its C is a ratio, which mirroring leaves alone. C 2 and D 0.5 are written as C
        // -0.5 and D 2.
        WriteCell(u"C", -cells.d);
        WriteCell(u"D", cells.c);
      }
      previous = end;
    }
  }
}
