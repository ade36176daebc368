// The small records many SWF tags share: colour, rectangle, matrix and byte string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class FBitStream;

// Variable-width fields carry at most 31 bits (a 5-bit bit count), so coordinates and matrix
// terms are held within that range.
int32_t ClampSwfField(int64_t value);

class FColor {
 public:
  FColor() = default;
  FColor(int red, int green, int blue);
  FColor(int red, int green, int blue, int alpha);

  void Write(FBitStream& stream) const;

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;
  bool hasAlpha = false;
};

class FRect {
 public:
  FRect() = default;
  // Corners in the order xmin, ymin, xmax, ymax; written as xmin, xmax, ymin, ymax.
  FRect(int64_t xmin, int64_t ymin, int64_t xmax, int64_t ymax);

  void Write(FBitStream& stream) const;

  int32_t xmin = 0;
  int32_t xmax = 0;
  int32_t ymin = 0;
  int32_t ymax = 0;
};

class FMatrix {
 public:
  // The identity form: the single byte 0.
  FMatrix();
  // Scale and rotate-skew in 16.16 fixed point, translation in twips.
  FMatrix(bool hasScale, int64_t scaleX, int64_t scaleY, bool hasRotate, int64_t rotateSkew0,
          int64_t rotateSkew1, int64_t translateX, int64_t translateY);
  static FMatrix Translation(int64_t translateX, int64_t translateY);

  void SetIdentity();
  bool IsIdentity() const { return identity_; }
  void Write(FBitStream& stream) const;

  bool hasScale() const { return hasScale_; }
  int32_t scaleX() const { return scaleX_; }
  int32_t scaleY() const { return scaleY_; }
  bool hasRotate() const { return hasRotate_; }
  int32_t rotateSkew0() const { return rotateSkew0_; }
  int32_t rotateSkew1() const { return rotateSkew1_; }
  int32_t translateX() const { return translateX_; }
  int32_t translateY() const { return translateY_; }

 private:
  bool identity_ = true;
  bool hasScale_ = false;
  int32_t scaleX_ = 0;
  int32_t scaleY_ = 0;
  bool hasRotate_ = false;
  int32_t rotateSkew0_ = 0;
  int32_t rotateSkew1_ = 0;
  int32_t translateX_ = 0;
  int32_t translateY_ = 0;
  int scaleBits_ = 0;
  int rotateBits_ = 0;
  int translateBits_ = 0;
};

// An 8-bit string of the movie. Text of the program enters through FromText, in Windows-1252 (a
// character the code page lacks becomes '?'); a zero byte inside would end the string in the
// file, so none is kept.
class FString {
 public:
  FString() = default;
  explicit FString(std::string bytes);
  static FString FromText(std::u16string_view text);

  const std::string& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }
  void Write(FBitStream& stream, bool terminate) const;

 private:
  std::string bytes_;
};
