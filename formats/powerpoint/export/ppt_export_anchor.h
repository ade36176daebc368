// Where an exported object stands in master units (576 per inch), at the turn it is written
// with.
#pragma once

#include <cstdint>

#include "formats/powerpoint/records/ppt_anchor_records.h"
#include "formats/powerpoint/shapes/ppt_shape_anchor.h"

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
bool GetPptExportAnchor(CKVPaint& object, double scale, double angle, PptAnchor& out);
// The same for a text block, with its own transform.
bool GetPptTextAnchor(CKVPaint& owner, double scale, PptAnchor& out);
