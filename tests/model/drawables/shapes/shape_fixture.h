// Shapes built row by row for the drawing and hit tests: a frame of 100 x 50 whose local
// coordinates are the page's, and sections of straight rows.
#pragma once

#include <initializer_list>
#include <memory>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"

struct ShapeFixture {
  explicit ShapeFixture(CKVPaintOwner* owner = nullptr, double width = 100, double height = 50)
      : shape(owner) {
    CKVPlaceObject::Placement placement;
    placement.pinX = width / 2;
    placement.pinY = height / 2;
    placement.width = width;
    placement.height = height;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    shape.SetPlacementDirect(placement);
    shape.UpdateLocalFrame();
  }
  ~ShapeFixture() { shape.Clear(false); }

  // A section through the points, flattened, filled or not.
  CKVGeometry& AddSection(std::initializer_list<KV_DPOINT> points, bool filled) {
    CKVGeometry& section = *shape.AddGeometry();
    section.SetVisibleValue(1);
    section.SetFilledValue(filled ? 1 : 0);
    bool first = true;
    for (const KV_DPOINT& p : points) {
      if (first) {
        section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p));
      } else {
        section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
      }
      first = false;
    }
    shape.RecomputeGeometry();  // flattened, and rounded when the shape rounds its corners
    return section;
  }
  CKVGeometry& AddRectangle(double left, double top, double right, double bottom, bool filled) {
    return AddSection({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}},
                      filled);
  }

  CKVShape shape;
};
