/*
 * Hatch names are matched to rows of a fixed table and carried as negative codes, which become a
 * fill pattern later, once the angle of the lines is known.
 */
#include "formats/dxf/import/dxf_hatch_patterns.h"

#include <cmath>

namespace {

struct DxfHatchRow {
  std::string_view name;
  int32_t patterns[4];
};

constexpr DxfHatchRow kDxfHatchRows[] = {
    {"SOLID", {1, 1, 1, 1}},      {"ANSI31", {5, 3, 4, 2}},     {"ANSI32", {5, 3, 4, 2}},
    {"ANSI33", {5, 3, 4, 2}},     {"ANSI34", {33, 31, 32, 30}}, {"ANSI35", {33, 31, 32, 30}},
    {"ANSI36", {33, 31, 32, 30}}, {"ANSI37", {7, 6, 7, 6}},     {"ANSI38", {15, 15, 15, 15}},
    {"DEFAULT", {5, 3, 4, 2}},
};
constexpr int32_t kDxfDefaultHatchRow = 9;
constexpr int32_t kDxfHatchCodeBase = 4096;

}  // namespace

int32_t DxfHatchPatternCode(std::string_view name) {
  // The match is exact, case included: ANSI31, row 1, gives -4095. The default row needs no test,
  // being the result of a miss.
  for (int32_t i = 0; i < kDxfDefaultHatchRow; ++i) {
    if (kDxfHatchRows[i].name == name) return i - kDxfHatchCodeBase;
  }
  return kDxfDefaultHatchRow - kDxfHatchCodeBase;
}

int32_t PickHatchPattern(int32_t code, double angleDegrees) {
  int32_t row = code + kDxfHatchCodeBase;
  if (row < 0 || row > kDxfDefaultHatchRow) row = kDxfDefaultHatchRow;
  double a = std::isfinite(angleDegrees) ? std::fmod(angleDegrees, 180.0) : 0.0;
  if (a < 0.0) a += 180.0;
  // Nearest of 0, 45, 90, 135 and 180 (which is 0 again); a tie goes to the smaller angle.
  int32_t nearest = static_cast<int32_t>(std::ceil(a / 45.0 - 0.5));
  // 170 degrees gives ceil(3.28) = 4, a line nearly level again.
  if (nearest == 4) nearest = 0;
  return kDxfHatchRows[row].patterns[nearest];
}
