// Where an exported object stands in master units (576 per inch), and which native shape type
// it can be written as instead of a free-form.
#pragma once

#include <cstdint>

#include "formats/powerpoint/records/ppt_anchor_records.h"

class CKVPaint;

struct PptAnchor {
  double cx = 0.0;  // centre
  double cy = 0.0;
  double width = 0.0;
  double height = 0.0;
  KVIntRect plain;   // the unturned box, ordered
  KVIntRect turned;  // width and height swapped about the centre for shapes standing near a quarter turn
};

// The object's box divided by the drawing scale; angle is the rotation the object is written
// with (radians). False for objects that have no box (nothing on the page).
bool GetPptAnchor(CKVPaint& object, double scale, double angle, PptAnchor& out);
// The same for a text block, with its own transform.
bool GetPptTextAnchor(CKVPaint& owner, double scale, PptAnchor& out);

// True when the shape's text block is the shape's own box (same pin, size, no turn or flip),
// or it has no text.
bool IsPptTextBoxPlain(CKVPaint& paint);
// 75 picture frame (raster pictures), 1 rectangle, 3 ellipse, 4 diamond, 20 line; 0 free-form.
uint32_t GetPptShapeType(CKVPaint& paint);
