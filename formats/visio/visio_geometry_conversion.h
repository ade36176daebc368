// A Visio shape's geometry record turned into the program shape's sections and rows: each Visio
// section becomes a program section (one more for each further sub-path), each row one or more
// program rows, every value converted as the reader converts every Visio cell. Nothing that is
// not a finite number reaches a cell. The path of a line or connector is then kept relative to its
// size, so that it stretches when its ends move.
#pragma once

#include <string>

#include "formats/visio/spline_conversion.h"
#include "formats/visio/visio_cell_values.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/cells/property_ids.h"
#include "model/drawables/rows/geometry_row.h"

class CKVGeometry;
class CKVShape;
class CVisioSegment;
class KVVisioGeometryReader;

// The conversion of one shape's record: the shape it builds and the program section that the
// rows being converted go to.
class KVVisioGeometryConversion {
 public:
  KVVisioGeometryConversion(KVVisioGeometryReader& reader, CKVShape& shape);

  KVVisioGeometryReader& Reader() const { return m_reader; }
  CKVShape& Shape() const { return m_shape; }
  CKVGeometry* CurrentSection() const { return m_section; }
  // What y values of the shape turn over against.
  const KVVisioHeights& Heights() const { return m_heights; }
  // The curve that the spline rows gather; a run never reaches past its section.
  VisioSplineAccumulator& Spline() { return m_spline; }

  // A new last section of the shape holding its Start row; it becomes the current one.
  CKVGeometry* AppendSection();
  // A new row of the kind at the end of the current section; null without one.
  CKVSegment* AppendRow(KVRowKind kind);
  // The Start row that a sub-path (MoveTo, Ellipse, InfiniteLine) sets: the current section's,
  // or, when that already holds more rows, a new section's, which takes over its Visible and
  // Filled values.
  CKVSegment* StartSubPath();
  // The end point of the current section's last row in the drawing's inches; false without one.
  bool LastPointInInches(KV_DPOINT& point) const;

  // A row cell by property id (X 14, Y 15, A 16, B 17, an elliptical arc's ratio 18 and angle
  // 19) from a cell text of the drawing, converted as every Visio cell is; the cell loses its
  // formula, so that the drawing's value stands.
  void SetRowCellFromText(CKVSegment& row, KVPropertyId id, const std::u16string& text);
  // The same from a number in the drawing's terms, as a cell text would give it.
  void SetRowCell(CKVSegment& row, KVPropertyId id, double value);
  // The section's Visible (20) or Filled (21) cell from the text of NoShow or NoFill.
  void SetSectionCell(KVPropertyId id, const std::u16string& text);

 private:
  KVVisioGeometryReader& m_reader;
  CKVShape& m_shape;
  KVVisioHeights m_heights;
  CKVGeometry* m_section = nullptr;  // the shape's
  VisioSplineAccumulator m_spline;
};

// The spline rows. A SplineStart opens a run that the SplineKnot rows behind it join; the
// section's first other row or its end flushes the run into a program SplineStart row and
// SplineKnot rows. A NURBSTo row is a whole curve, flushed at once. A curve that cannot be built
// is left out with a warning, and the rows around it are converted as usual.
void ConvertVisioSplineRow(const CVisioSegment& row, KVVisioGeometryConversion& conversion);
void FlushVisioSplineRun(KVVisioGeometryConversion& conversion);
