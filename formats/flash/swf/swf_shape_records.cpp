/*
 * Writes shape records as bit fields in which the first bit separates edges from style changes and
 * the end record. Edge constructors clamp their deltas, and Write cuts those too long for one
 * record into pieces. A style change depends on its shape to set fillBits and lineBits before it
 * is written.
 */
#include "formats/flash/swf/swf_shape_records.h"

#include <algorithm>

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_records.h"

namespace {

// Deltas within the 4-bit bit-count field; the caller splits anything longer.
void WriteSwfStraightPiece(FBitStream& stream, int64_t dx, int64_t dy) {
  // Both deltas share this width, stored less 2: a delta of 100 takes 7 bits and a sign, so 6 is
  // written.
  const int bits = SwfEdgeBits(dx, dy, 0, 0);
  stream.WriteBits(1, 1);
  stream.WriteBits(1, 1);
  stream.WriteBits(bits - 2, 4);
  // A slanted edge carries both deltas; otherwise one bit picks the axis and the zero delta is
  // left out. A zero-length edge goes out as a vertical of 0.
  if (dx != 0 && dy != 0) {
    stream.WriteBits(1, 1);
    stream.WriteBits(dx, bits);
    stream.WriteBits(dy, bits);
  } else {
    stream.WriteBits(0, 1);
    const bool vertical = dx == 0;
    stream.WriteBits(vertical ? 1 : 0, 1);
    stream.WriteBits(vertical ? dy : dx, bits);
  }
}

int64_t SwfMagnitude(int64_t v) { return v < 0 ? -v : v; }

// Rounds down on both sides of zero: -3 gives -2, where plain division would give -1.
int64_t SwfFloorHalf(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// A quadratic from (0,0) through c to e, all relative; halved at its middle until it fits.
void WriteSwfCurvedPiece(FBitStream& stream, int64_t cx, int64_t cy, int64_t ex, int64_t ey, int depth) {
  const int64_t ax = ex - cx;
  const int64_t ay = ey - cy;
  const int64_t largest = std::max({SwfMagnitude(cx), SwfMagnitude(cy), SwfMagnitude(ax), SwfMagnitude(ay)});
  // Each split about halves the deltas, so values from the constructor fit within about 15 levels;
  // the depth test bounds the recursion for anything else.
  if (largest <= kSwfLargestEdgeDelta || depth > 40) {
    const int bits = SwfEdgeBits(cx, cy, ax, ay);
    stream.WriteBits(1, 1);
    stream.WriteBits(0, 1);
    stream.WriteBits(std::min(bits, 17) - 2, 4);
    stream.WriteBits(cx, bits);
    stream.WriteBits(cy, bits);
    stream.WriteBits(ax, bits);
    stream.WriteBits(ay, bits);
    return;
  }
  // de Casteljau at one half: first control c/2, middle (2c + e)/4, second control (c + e)/2.
  const int64_t c1x = SwfFloorHalf(cx);
  const int64_t c1y = SwfFloorHalf(cy);
  const int64_t mx = SwfFloorHalf(SwfFloorHalf(2 * cx + ex));
  const int64_t my = SwfFloorHalf(SwfFloorHalf(2 * cy + ey));
  const int64_t c2x = SwfFloorHalf(cx + ex);
  const int64_t c2y = SwfFloorHalf(cy + ey);
  WriteSwfCurvedPiece(stream, c1x, c1y, mx, my, depth + 1);
  // The second half is measured from the middle point, so the halves sum to e whatever the
  // rounding. With c = 100000 and e = 200000 on one axis, the middle is 100000 and each half has
  // control 50000 and end 100000.
  WriteSwfCurvedPiece(stream, c2x - mx, c2y - my, ex - mx, ey - my, depth + 1);
}

}  // namespace

int SwfEdgeBits(int64_t a, int64_t b, int64_t c, int64_t d) { return std::max(2, CountBits(MaxAbs(a, b, c, d), 1)); }

// The flags come as line, fill 1, fill 0, but the indices as fill 0, fill 1, line.
FShapeRecChange::FShapeRecChange(bool hasLine, bool hasFill1, bool hasFill0, bool move, int64_t px, int64_t py,
                                 int fill0, int fill1, int line)
    : hasLineStyle(hasLine), hasFillStyle1(hasFill1), hasFillStyle0(hasFill0), moveTo(move), x(ClampSwfField(px)),
      y(ClampSwfField(py)), moveBits(CountBits(MaxAbs(x, y, 0, 0), 1)), fillStyle0(fill0), fillStyle1(fill1),
      lineStyle(line) {}

void FShapeRecChange::Write(FBitStream& stream) const {
  // Two zero bits: not an edge, and no new style tables. One of the four flags below has to be
  // set, since six zero bits are the end record.
  stream.WriteBits(0, 1);
  stream.WriteBits(0, 1);
  stream.WriteBits(hasLineStyle ? 1 : 0, 1);
  stream.WriteBits(hasFillStyle1 ? 1 : 0, 1);
  stream.WriteBits(hasFillStyle0 ? 1 : 0, 1);
  stream.WriteBits(moveTo ? 1 : 0, 1);
  if (moveTo) {
    stream.WriteBits(moveBits, 5);
    stream.WriteBits(x, moveBits);
    stream.WriteBits(y, moveBits);
  }
  if (hasFillStyle0) stream.WriteBits(fillStyle0, fillBits);
  if (hasFillStyle1) stream.WriteBits(fillStyle1, fillBits);
  if (hasLineStyle) stream.WriteBits(lineStyle, lineBits);
}

FShapeRecEdgeStraight::FShapeRecEdgeStraight(int64_t deltaX, int64_t deltaY)
    : dx(ClampSwfField(deltaX)), dy(ClampSwfField(deltaY)) {}

void FShapeRecEdgeStraight::Write(FBitStream& stream) const {
  const int64_t largest = std::max(SwfMagnitude(dx), SwfMagnitude(dy));
  const int64_t pieces = largest <= kSwfLargestEdgeDelta ? 1 : (largest + kSwfLargestEdgeDelta - 1) / kSwfLargestEdgeDelta;
  int64_t doneX = 0;
  int64_t doneY = 0;
  for (int64_t i = 1; i <= pieces; ++i) {
    // Steps are differences of running totals, so rounding does not build up: a delta of 100000, 3
    // becomes 50000, 1 and 50000, 2.
    const int64_t toX = dx * i / pieces;
    const int64_t toY = dy * i / pieces;
    WriteSwfStraightPiece(stream, toX - doneX, toY - doneY);
    doneX = toX;
    doneY = toY;
  }
}

FShapeRecEdgeCurved::FShapeRecEdgeCurved(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady)
    : controlDx(ClampSwfField(cdx)), controlDy(ClampSwfField(cdy)), anchorDx(ClampSwfField(adx)),
      anchorDy(ClampSwfField(ady)) {}

void FShapeRecEdgeCurved::Write(FBitStream& stream) const {
  WriteSwfCurvedPiece(stream, controlDx, controlDy, controlDx + anchorDx, controlDy + anchorDy, 0);
}

void FShapeRecEnd::Write(FBitStream& stream) const {
  stream.WriteBits(0, 6);
  stream.PadToByte();
}
