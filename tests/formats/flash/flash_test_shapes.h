// The rectangles the Flash export's tests and benchmark draw: a solid outline, a solid fill and
// one closed section, placed directly (no formulas), not yet in any container.
#pragma once

#include <memory>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"

inline std::unique_ptr<CKVShape> MakeFlashTestRectangle(CKVMasterGroup* on, CKVDocument& document, KV_DPOINT corner,
                                                        double w, double h, double angle = 0.0) {
  std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(on, document.NewObjectId());
  CKVPlaceObject::Placement placement;
  // The pin is the rectangle's centre, both on the page and in local coordinates, so an angle
  // turns it about its middle and `corner` is the corner before turning. For corner (100, 200) and
  // size 300 by 150 the pin is (250, 275).
  placement.pinX = corner.x + w / 2;
  placement.pinY = corner.y + h / 2;
  placement.width = w;
  placement.height = h;
  placement.locPinX = w / 2;
  placement.locPinY = h / 2;
  placement.angle = angle;
  shape->SetPlacementDirect(placement);
  shape->GetLinePart().SetPattern(1);
  shape->GetFillPart().SetPattern(1);
  CKVGeometry& section = *shape->AddGeometry();
  section.SetVisibleValue(1);
  section.SetFilledValue(1);
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  // The points are local, measured from the rectangle's own corner. The last one repeats the
  // start, which closes the section for the fill.
  for (KV_DPOINT p : {KV_DPOINT{w, 0}, KV_DPOINT{w, h}, KV_DPOINT{0, h}, KV_DPOINT{0, 0}}) {
    section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
  }
  // Both updates run after the last row has been added, so that they see the complete outline.
  section.FlattenAll();
  shape->UpdateLocalFrame();
  return shape;
}
