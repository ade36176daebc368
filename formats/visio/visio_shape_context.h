// What the reader keeps of one open Shape element while its content is read: the names and
// style ids of its attributes and the text rows its content marked deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VisioShapeContext {
  int32_t shapeId = 0;
  std::u16string name;
  // Kept only when the shape has no Name.
  std::u16string nameU;
  int32_t lineStyle = -1;
  int32_t fillStyle = -1;
  int32_t textStyle = -1;
  // Set once a default hyperlink was read.
  bool hyperlinkFixed = false;
  // Set when the shape's own Text element ended.
  bool textSeen = false;
  // Sorted, without repeats.
  std::vector<int32_t> deletedCharRows;
  std::vector<int32_t> deletedParaRows;
};
