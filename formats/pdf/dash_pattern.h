// The dash array of a line pattern as the writers take it, in points.
#pragma once

#include <cstdint>
#include <vector>

// Line widths and dash lengths print at this many points per model unit, whatever the drawing
// scale.
inline constexpr double kLinePointsPerUnit = 0.2835;

// Fills `out` with the dash and gap lengths of a line pattern at a line weight (model units);
// empty for a solid line (any pattern but 2 to 16). Dashes grow with lines thicker than 1.
void DashFor(int32_t pattern, int32_t weight, std::vector<float>& out);
