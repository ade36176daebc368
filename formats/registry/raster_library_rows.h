// The rows our raster library (Qt's image readers and writers) reports to the format registry,
// through the same two calls an outside raster library would answer.
#pragma once

#include "formats/registry/raster_format_list.h"

// Both calls set; the chain they hand out is static and the dispose call keeps it.
KVRasterLibraryCalls RasterLibraryFormatCalls();
