// Whether a vector picture's raster record holds all the pixels its size claims, in a size the
// writers can address; a damaged one is left out of the export.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/pictures/vector/vf_records.h"

inline bool RasterRecordIsWhole(const VF_RASTER& raster) {
  if (raster.width <= 0 || raster.height <= 0 || raster.width > INT32_MAX / 4) return false;
  return raster.pixels.size() / static_cast<size_t>(raster.width) >= static_cast<size_t>(raster.height);
}
