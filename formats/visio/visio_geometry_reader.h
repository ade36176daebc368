// What the geometry conversion asks of the Visio reader: the program object that receives a
// shape's geometry, the object being built, and the heights that y values turn over against.
#pragma once

#include "formats/visio/visio_cell_values.h"
#include "formats/visio/visio_warnings.h"

class CKVPaint;
class CKVPlaceObject;

class KVVisioGeometryReader : public KVVisioWarnings {
 public:
  // The shape that stands for the Visio shape, or for a group the member that carries the
  // group's own geometry, made when `create` is set; null when there is none.
  virtual CKVPaint* GetDrawingTarget(bool create) = 0;
  // The object being built, whose Width and Height scale coordinates given relative to them;
  // null when there is none.
  virtual CKVPlaceObject* GetCurrentObject() = 0;
  virtual KVVisioHeights GetHeights() = 0;
};
