// Shapes built row by row for the drawing and hit tests: a frame of 100 x 50 whose local
// coordinates are the page's, and sections of straight rows.
#pragma once

#include <initializer_list>
#include <memory>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/polyline_rows.h"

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
    CKVGeometry& section = AddPolylineSection(shape, points, filled);
    shape.RecomputeGeometry();  // flattened, and rounded when the shape rounds its corners
    return section;
  }
  CKVGeometry& AddRectangle(double left, double top, double right, double bottom, bool filled) {
    return AddSection({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}},
                      filled);
  }

  CKVShape shape;
};
