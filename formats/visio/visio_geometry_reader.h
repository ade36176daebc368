// What the geometry conversion asks of the Visio reader: the program object that receives a
// shape's geometry, the object being built, and the reader's unit conversions between the
// drawing's inches (y up from the bottom of the shape, angles counter-clockwise) and model units.
#pragma once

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
  // Inches to model units with `toModel`, else back.
  virtual double LengthToModel(double x, bool toModel) = 0;
  // A local y, inches up from the bottom, to model units down from the top, or back.
  virtual double LocalYToModel(double y, bool toModel) = 0;
  virtual double AngleToModel(double angle) = 0;
  virtual double GetUnitsPerInch() = 0;
};
