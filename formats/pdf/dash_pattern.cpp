#include "formats/pdf/dash_pattern.h"

#include "model/base/draw/drawing_tables.h"

namespace {

// How many of a pattern's table values make one period of the exported dash, patterns 2 to 16.
constexpr int kDashValueCounts[15] = {2, 4, 6, 1, 2, 1, 2, 6, 1, 2, 4, 6, 2, 2, 4};

}  // namespace

void DashFor(int32_t pattern, int32_t weight, std::vector<float>& out) {
  out.clear();
  const int32_t* lengths = GetLineDashPattern(pattern);
  if (pattern < 2 || pattern > 16 || lengths == nullptr) return;
  const double unit =
      weight >= 2 ? (weight + 1) * 0.30303030303030304 * kLinePointsPerUnit : kLinePointsPerUnit;
  const int count = kDashValueCounts[pattern - 2];
  for (int i = 0; i < count && i < kDashSteps; ++i) {
    const float length = static_cast<float>(lengths[i] * unit);
    if (length == 0.0f) break;
    out.push_back(length);
  }
}
