// What the vector recorder keeps while a list records: which brackets are open, where they
// start, and the pen, brush and text colours the open vector shape's state records carry.
#pragma once

#include <cstdint>

#include "model/pictures/vector/vf_records.h"

struct KVVectorRecording {
  // Opening kinds of the open vector shape.
  static constexpr uint8_t kNothing = 0;
  static constexpr uint8_t kGeometry = 1;
  static constexpr uint8_t kText = 2;
  static constexpr uint8_t kRaster = 4;

  bool shapeOpen = false;
  bool geometryOpen = false;
  bool shapeHasGeometry = false;  // the shape's state records are frozen
  bool pathOpen = false;
  // Whether each state kind was ever set, and the record in the list the setters edit (null
  // once that record left the list).
  bool penUsed = false;
  bool brushUsed = false;
  bool textColorsUsed = false;
  VF_PEN* penRecord = nullptr;
  VF_BRUSH* brushRecord = nullptr;
  VF_TEXTCOLORS* textColorsRecord = nullptr;
  VF_PEN pen;
  VF_BRUSH brush;
  VF_TEXTCOLORS textColors;
  VF_FONT font;
  int32_t shapeStart = -1;
  int32_t geometryStart = -1;
  int32_t pathStart = -1;
  int32_t pathEnd = -1;
  KV_DPOINT currentPoint;
  uint8_t lastKind = kNothing;
};
