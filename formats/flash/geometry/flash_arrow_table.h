// The built-in line-end arrowheads: for each kind its length (how far the line is shortened) and
// outline in table units, drawn with its tip at the origin pointing along negative x.
#pragma once

#include <cstdint>

inline constexpr int kFlashArrowKinds = 60;
inline constexpr int kFlashArrowMaxPoints = 20;

enum FlashArrowDrawing : int32_t {
  kFlashArrowFilledPolygon = 1,
  kFlashArrowOutlinedPolygon = 2,
  kFlashArrowStrokes = 3,
  kFlashArrowFilledCircle = 4,
  kFlashArrowOutlinedCircle = 5,
};

struct FlashArrowRow {
  int32_t length;
  int32_t drawing;
  int32_t count;
  struct {
    int32_t x;
    int32_t y;
  } points[kFlashArrowMaxPoints];
};

// The row of a kind, or null for none (0) and for kinds beyond the table.
const FlashArrowRow* FlashArrowRowOf(int kind);
