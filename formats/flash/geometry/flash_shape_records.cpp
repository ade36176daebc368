#include "formats/flash/geometry/flash_shape_records.h"

#include <cstdlib>

namespace {

int64_t FlashAbs64(int64_t v) { return v < 0 ? -v : v; }

}  // namespace

CFlashShapeRecord CFlashShapeRecord::Move(int32_t x, int32_t y, bool hasFill0, uint32_t fill0, bool hasFill1,
                                          uint32_t fill1, bool hasLine, uint32_t line) {
  CFlashShapeRecord r;
  r.kind = FlashShapeRecordKind::kStyleChange;
  r.moveTo = true;
  r.x = x;
  r.y = y;
  r.hasFillStyle0 = hasFill0;
  r.fillStyle0 = hasFill0 ? fill0 : 0;
  r.hasFillStyle1 = hasFill1;
  r.fillStyle1 = hasFill1 ? fill1 : 0;
  r.hasLineStyle = hasLine;
  r.lineStyle = hasLine ? line : 0;
  return r;
}

void FlashAppendStraightEdge(CFlashShapeRecords& out, int64_t dx, int64_t dy) {
  const int64_t longest = FlashAbs64(dx) > FlashAbs64(dy) ? FlashAbs64(dx) : FlashAbs64(dy);
  const int64_t pieces = longest <= kFlashMaxEdgeDelta ? 1 : (longest + kFlashMaxEdgeDelta - 1) / kFlashMaxEdgeDelta;
  int64_t doneX = 0;
  int64_t doneY = 0;
  for (int64_t i = 1; i <= pieces; ++i) {
    const int64_t toX = dx * i / pieces;
    const int64_t toY = dy * i / pieces;
    CFlashShapeRecord r;
    r.kind = FlashShapeRecordKind::kStraight;
    r.dx = static_cast<int32_t>(toX - doneX);
    r.dy = static_cast<int32_t>(toY - doneY);
    out.push_back(r);
    doneX = toX;
    doneY = toY;
  }
}

void FlashAppendCurvedEdge(CFlashShapeRecords& out, int64_t cdx, int64_t cdy, int64_t adx, int64_t ady) {
  const bool fits = FlashAbs64(cdx) <= kFlashMaxEdgeDelta && FlashAbs64(cdy) <= kFlashMaxEdgeDelta &&
                    FlashAbs64(adx) <= kFlashMaxEdgeDelta && FlashAbs64(ady) <= kFlashMaxEdgeDelta;
  if (fits) {
    CFlashShapeRecord r;
    r.kind = FlashShapeRecordKind::kCurved;
    r.dx = static_cast<int32_t>(cdx);
    r.dy = static_cast<int32_t>(cdy);
    r.ax = static_cast<int32_t>(adx);
    r.ay = static_cast<int32_t>(ady);
    out.push_back(r);
    return;
  }
  // The halves at t = 1/2, relative to the start: the first's control is C/2, the mid point
  // (3C + A)/4, the second's control C + A/2; the halves still end exactly at C + A.
  const int64_t c1x = cdx / 2, c1y = cdy / 2;
  const int64_t endX = cdx + adx, endY = cdy + ady;
  const int64_t midX = (3 * cdx + adx) / 4, midY = (3 * cdy + ady) / 4;
  const int64_t c2x = cdx + adx / 2, c2y = cdy + ady / 2;
  FlashAppendCurvedEdge(out, c1x, c1y, midX - c1x, midY - c1y);
  FlashAppendCurvedEdge(out, c2x - midX, c2y - midY, endX - c2x, endY - c2y);
}

FlashRgb FlashRgbFromWord(uint32_t word) {
  return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>((word >> 8) & 0xFF),
          static_cast<uint8_t>((word >> 16) & 0xFF)};
}
