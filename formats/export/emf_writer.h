// Our own writer of enhanced metafiles: a recorded vector display list becomes the records of an
// enhanced metafile whose logical units are the recording's device pixels. Fills become
// poly-polygons (holes kept), outlines poly-polylines, curves and arcs short line segments, text
// runs text records with their font, and pictures device-independent bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVVectorFormat;

struct KVEmfPicture {
  int32_t widthPixels = 0;  // the picture's size in logical units
  int32_t heightPixels = 0;
  double dotsPerInch = 600.0;  // of the logical units
  double penScale = 1.0;        // logical units per unit of a pen's weight
  double fontPixelsPerPoint = 1.0;
  // The picture's frame in 0.01 mm: left, top, right, bottom.
  int32_t frame[4] = {0, 0, 0, 0};
};

// The whole file, header first and end-of-file record last.
std::vector<uint8_t> WriteEnhancedMetafile(const CKVVectorFormat& list, const KVEmfPicture& picture);
