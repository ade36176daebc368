/*
 * Fills in the records that describe an outline and unpacks colour words. The append functions add
 * to the end of the caller's list, while Move returns its record for the caller to place.
 */
#include "formats/flash/geometry/flash_shape_records.h"

CFlashShapeRecord CFlashShapeRecord::Move(int32_t x, int32_t y, bool hasFill0, uint32_t fill0, bool hasFill1,
                                          uint32_t fill1, bool hasLine, uint32_t line) {
  CFlashShapeRecord r;
  r.kind = FlashShapeRecordKind::kStyleChange;
  r.moveTo = true;
  r.x = x;
  r.y = y;
  r.hasFillStyle0 = hasFill0;
  // An index without its flag is stored as 0, so two moves that differ only in an ignored index
  // compare equal.
  r.fillStyle0 = hasFill0 ? fill0 : 0;
  r.hasFillStyle1 = hasFill1;
  r.fillStyle1 = hasFill1 ? fill1 : 0;
  r.hasLineStyle = hasLine;
  r.lineStyle = hasLine ? line : 0;
  return r;
}

void FlashAppendStraightEdge(CFlashShapeRecords& out, int64_t dx, int64_t dy) {
  CFlashShapeRecord r;
  r.kind = FlashShapeRecordKind::kStraight;
  r.dx = dx;
  r.dy = dy;
  out.push_back(r);
}

void FlashAppendCurvedEdge(CFlashShapeRecords& out, int64_t cdx, int64_t cdy, int64_t adx, int64_t ady) {
  CFlashShapeRecord r;
  r.kind = FlashShapeRecordKind::kCurved;
  r.dx = cdx;
  r.dy = cdy;
  r.ax = adx;
  r.ay = ady;
  out.push_back(r);
}

// 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is dropped.
FlashRgb FlashRgbFromWord(uint32_t word) {
  return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>((word >> 8) & 0xFF),
          static_cast<uint8_t>((word >> 16) & 0xFF)};
}
