// Shape records in twips as the outline code produces them, before they are encoded into a
// DefineShape: style changes with their move, straight and curved edges.
#pragma once

#include <cstdint>
#include <vector>

enum class FlashShapeRecordKind { kStyleChange, kStraight, kCurved };

struct CFlashShapeRecord {
  FlashShapeRecordKind kind = FlashShapeRecordKind::kStyleChange;
  // Style change: which fields it carries, the move point and the 1-based style indices.
  bool hasLineStyle = false;
  bool hasFillStyle1 = false;
  bool hasFillStyle0 = false;
  bool moveTo = false;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t fillStyle0 = 0;
  uint32_t fillStyle1 = 0;
  uint32_t lineStyle = 0;
  // Straight: (dx, dy). Curved: control delta (dx, dy), anchor delta (ax, ay). Any length: the
  // SWF edge records split what one record cannot hold.
  int64_t dx = 0;
  int64_t dy = 0;
  int64_t ax = 0;
  int64_t ay = 0;

  static CFlashShapeRecord Move(int32_t x, int32_t y, bool hasFill0, uint32_t fill0, bool hasFill1, uint32_t fill1,
                                bool hasLine, uint32_t line);

  bool operator==(const CFlashShapeRecord&) const = default;
};

using CFlashShapeRecords = std::vector<CFlashShapeRecord>;

void FlashAppendStraightEdge(CFlashShapeRecords& out, int64_t dx, int64_t dy);
void FlashAppendCurvedEdge(CFlashShapeRecords& out, int64_t cdx, int64_t cdy, int64_t adx, int64_t ady);

// A colour as red, green and blue bytes.
struct FlashRgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const FlashRgb&) const = default;
};
// From a word holding red in its low byte, then green and blue.
FlashRgb FlashRgbFromWord(uint32_t word);

// Bounds in twips.
struct CFlashTwipsRect {
  int32_t xmin = 0;
  int32_t ymin = 0;
  int32_t xmax = 0;
  int32_t ymax = 0;
  bool operator==(const CFlashTwipsRect&) const = default;
};

// A shape drawn with at most one line style and one fill style, both of one colour (arrowheads,
// dashes): what its DefineShape is made of.
struct CFlashSimpleShape {
  CFlashTwipsRect bounds;
  bool hasLineStyle = false;
  int32_t lineWidth = 0;
  bool hasFillStyle = false;
  FlashRgb colour;
  CFlashShapeRecords records;
};
