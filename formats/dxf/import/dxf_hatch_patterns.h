// The hatch patterns the import knows by name, each with the program's fill pattern for lines at
// 0, 45, 90 and 135 degrees; any other name hatches as the default row.
#pragma once

#include <cstdint>
#include <string_view>

// The brush pattern of a hatch name: the row's index minus 4096 (always negative).
int32_t DxfHatchPatternCode(std::string_view name);
// The fill pattern of the row of a pattern code for hatch lines at the angle in degrees: the
// nearest of 0, 45, 90 and 135 after reducing into [0, 180), ties to the smaller.
int32_t PickHatchPattern(int32_t code, double angleDegrees);
