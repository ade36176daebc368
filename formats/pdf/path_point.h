// An entry of the path buffer the page drawing fills and emits; the device only owns the list.
#pragma once

#include <cstdint>

struct PathPoint {
  int32_t kind = 0;
  double x = 0, y = 0;
};
