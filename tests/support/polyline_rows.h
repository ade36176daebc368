// Sections of straight rows through given local points, for tests that build shapes row by row:
// a Start row at the first point and a LineTo row to each further one, without formulas or undo.
#pragma once

#include <initializer_list>
#include <memory>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"

inline void AppendPolylineRows(CKVGeometry& section, std::initializer_list<KV_DPOINT> points) {
  bool first = true;
  for (const KV_DPOINT& p : points) {
    if (first) {
      section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p));
    } else {
      section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
    }
    first = false;
  }
}

// A new visible section of the shape through the points, filled or not; the caller flattens it.
inline CKVGeometry& AddPolylineSection(CKVShape& shape, std::initializer_list<KV_DPOINT> points,
                                       bool filled) {
  CKVGeometry& section = *shape.AddGeometry();
  section.SetVisibleValue(1);
  section.SetFilledValue(filled ? 1 : 0);
  AppendPolylineRows(section, points);
  return section;
}
