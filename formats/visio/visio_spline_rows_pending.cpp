// The spline rows' call points until the spline conversion is built: a curve is left out with a
// warning, once for each SplineStart run or NURBSTo row, and the section goes on without it.
#include "formats/visio/visio_geometry_conversion.h"
#include "formats/visio/visio_geometry_reader.h"
#include "formats/visio/visio_geometry_records.h"

void ConvertVisioSplineRow(const CVisioSegment& row, KVVisioGeometryConversion& conversion) {
  if (row.AsSplineKnot() != nullptr) return;
  conversion.Reader().AddWarning(
      "A spline curve of a shape cannot be converted yet; it is left out.");
}

void FlushVisioSplineRun(KVVisioGeometryConversion&) {}
