// Fill and line styles of a DefineShape, gradients, and the colour transform with alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/flash/swf/swf_records.h"

class FBitStream;

class FAFillStyle {
 public:
  virtual ~FAFillStyle() = default;
  virtual void Write(FBitStream& stream) const = 0;
};

class FFillStyle : public FAFillStyle {};

class FFillStyleSolid : public FFillStyle {
 public:
  explicit FFillStyleSolid(const FColor& colour) : colour(colour) {}
  void Write(FBitStream& stream) const override;

  FColor colour;
};

class FAGradRecord {
 public:
  virtual ~FAGradRecord() = default;
};

class FGradRecord : public FAGradRecord {
 public:
  FGradRecord(int ratio, const FColor& colour);
  void Write(FBitStream& stream) const;

  uint8_t ratio;
  FColor colour;
};

class FGradient {
 public:
  void Add(const FGradRecord& record) { records.push_back(record); }
  void Write(FBitStream& stream) const;

  std::vector<FGradRecord> records;
};

class FFillStyleGradient : public FFillStyle {
 public:
  FFillStyleGradient(bool linear, const FMatrix& matrix, FGradient gradient)
      : linear(linear), matrix(matrix), gradient(std::move(gradient)) {}
  void Write(FBitStream& stream) const override;

  bool linear;
  FMatrix matrix;
  FGradient gradient;
};

class FFillStyleBitmap : public FFillStyle {
 public:
  FFillStyleBitmap(bool repeat, uint16_t bitmapId, const FMatrix& matrix)
      : repeat(repeat), bitmapId(bitmapId), matrix(matrix) {}
  void Write(FBitStream& stream) const override;

  bool repeat;
  uint16_t bitmapId;
  FMatrix matrix;
};

class FALineStyle {
 public:
  virtual ~FALineStyle() = default;
};

class FLineStyle : public FALineStyle {
 public:
  // The width is held within the 16-bit field.
  FLineStyle(int64_t width, const FColor& colour);
  void Write(FBitStream& stream) const;

  uint16_t width;
  FColor colour;
};

using FFillStyleArray = std::vector<std::unique_ptr<FFillStyle>>;
using FLineStyleArray = std::vector<FLineStyle>;

class FACXForm {
 public:
  virtual ~FACXForm() = default;
};

// Terms are held within the 4-bit bit count's range (15 bits with the sign).
class FCXFormWAlpha : public FACXForm {
 public:
  // No terms: the single byte 0x04.
  FCXFormWAlpha();
  FCXFormWAlpha(bool hasMultiply, bool hasAdd, int multiplyRed, int multiplyGreen, int multiplyBlue,
                int multiplyAlpha, int addRed, int addGreen, int addBlue, int addAlpha);
  // Multiply 256, 256, 256, alpha; add nothing.
  static FCXFormWAlpha Transparency(int alpha);
  // Paints the whole character in one colour at the alpha.
  static FCXFormWAlpha FlatColour(int red, int green, int blue, int alpha);

  void Write(FBitStream& stream) const;

  bool hasMultiply = false;
  bool hasAdd = false;
  int multiply[4] = {0, 0, 0, 0};
  int add[4] = {0, 0, 0, 0};
  int bits = 1;
};
