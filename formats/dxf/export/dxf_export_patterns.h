// The DXF hatch pattern name a model fill pattern is exported as.
#pragma once

#include <cstdint>

// Patterns above 46 (the gradients among them) are exported as solid fills; 46, which has no
// pattern of its own, too.
const char* DxfHatchPatternName(int32_t fillPattern);
