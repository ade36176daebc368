// The shape records: style changes, straight and curved edges, the end record. Edges longer than
// the widest field (17 bits) are written as several edges that end at the same point.
#pragma once

#include <cstdint>

class FBitStream;

class FShapeRec {
 public:
  virtual ~FShapeRec() = default;
  virtual void Write(FBitStream& stream) const = 0;
  virtual void SetFillBits(int) {}
  virtual void SetLineBits(int) {}
};

class FShapeRecChange : public FShapeRec {
 public:
  // Style indices are 1-based; 0 means none. The point is relative to the shape's origin.
  FShapeRecChange(bool hasLineStyle, bool hasFillStyle1, bool hasFillStyle0, bool moveTo, int64_t x, int64_t y,
                  int fillStyle0, int fillStyle1, int lineStyle);

  void Write(FBitStream& stream) const override;
  void SetFillBits(int bits) override { fillBits = bits; }
  void SetLineBits(int bits) override { lineBits = bits; }

  bool hasLineStyle;
  bool hasFillStyle1;
  bool hasFillStyle0;
  bool moveTo;
  int32_t x;
  int32_t y;
  int moveBits;
  int fillStyle0;
  int fillStyle1;
  int lineStyle;
  int fillBits = 0;
  int lineBits = 0;
};

class FShapeRecEdgeStraight : public FShapeRec {
 public:
  FShapeRecEdgeStraight(int64_t dx, int64_t dy);
  void Write(FBitStream& stream) const override;

  int64_t dx;
  int64_t dy;
};

class FShapeRecEdgeCurved : public FShapeRec {
 public:
  // The control delta runs from the current point to the control point, the anchor delta from
  // the control point to the end point.
  FShapeRecEdgeCurved(int64_t controlDx, int64_t controlDy, int64_t anchorDx, int64_t anchorDy);
  void Write(FBitStream& stream) const override;

  int64_t controlDx;
  int64_t controlDy;
  int64_t anchorDx;
  int64_t anchorDy;
};

class FShapeRecEnd : public FShapeRec {
 public:
  void Write(FBitStream& stream) const override;
};

// The bit count of an edge: CountBits of the largest magnitude with a sign bit, never below 2.
int SwfEdgeBits(int64_t a, int64_t b, int64_t c, int64_t d);
// The largest magnitude one edge record holds (a 4-bit field of the bit count minus 2).
inline constexpr int64_t kSwfLargestEdgeDelta = 65535;
