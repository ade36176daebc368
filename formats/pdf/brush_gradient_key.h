// The key of the shading the collection made for a vector picture's gradient brush: the
// ordinal-th gradient brush among the picture's records.
#pragma once

#include <cstdint>

class ExportDevice;

int32_t PlayedBrushGradientKey(ExportDevice& device, int32_t pictureId, int32_t ordinal);
