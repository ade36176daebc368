// A Visio shape's geometry record turned into the program shape's sections and rows: each Visio
// section becomes a program section (one more for each further sub-path), each row one or more
// program rows, every value through the reader's unit conversion. Nothing that is not a finite
// number reaches a cell.
#pragma once

#include <string_view>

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
  KVVisioGeometryConversion(KVVisioGeometryReader& reader, CKVShape& shape)
      : m_reader(reader), m_shape(shape) {}

  KVVisioGeometryReader& Reader() const { return m_reader; }
  CKVShape& Shape() const { return m_shape; }
  CKVGeometry* CurrentSection() const { return m_section; }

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

  // A row cell by property id from a value in the drawing's terms: X and A (14, 16) inches, Y
  // and B (15, 17) inches up from the shape's bottom, an elliptical arc's aspect ratio (18) as
  // it is and its angle (19) counter-clockwise. The cell loses its formula. A value that is not
  // finite, or not once converted, leaves the cell and answers false.
  bool SetRowCell(CKVSegment& row, KVPropertyId id, double value);
  // The same from a cell's text, which counts as 0 without a finite number at its start.
  bool SetRowCellFromText(CKVSegment& row, KVPropertyId id, std::u16string_view text);
  // The model value a row cell would take; false as SetRowCell would refuse it.
  bool ToModel(KVPropertyId id, double value, double& out) const;

 private:
  KVVisioGeometryReader& m_reader;
  CKVShape& m_shape;
  CKVGeometry* m_section = nullptr;  // the shape's
};

// The spline conversion's call points. A SplineStart opens a run that the SplineKnot rows behind
// it join; the section's first other row or its end flushes the run into program spline rows. A
// NURBSTo row is a whole curve. Until that conversion is built the curves are left out, each
// with a warning, and the rows around them are converted as usual.
void ConvertVisioSplineRow(const CVisioSegment& row, KVVisioGeometryConversion& conversion);
void FlushVisioSplineRun(KVVisioGeometryConversion& conversion);
