/*
 * Turns colours, rectangles, matrices and strings into the bytes that tags embed. Constructors
 * bring values into range, and the Write methods then emit what is stored without checking it
 * again. Rectangles and matrices are bit-packed and padded at the end, so the data after them
 * starts on a byte boundary.
 */
#include "formats/flash/swf/swf_records.h"

#include <algorithm>

#include "formats/flash/swf/swf_bit_stream.h"
#include "platform/code_pages.h"

namespace {

// 1073741823 takes 30 bits, and the sign bit makes 31, the largest width a 5-bit count can state.
constexpr int64_t kSwfFieldLimit = (int64_t{1} << 30) - 1;
constexpr int kSwfMovieCodePage = 1252;

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
uint8_t SwfColorChannel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

int32_t ClampSwfField(int64_t value) {
  return static_cast<int32_t>(std::clamp(value, -kSwfFieldLimit, kSwfFieldLimit));
}

FColor::FColor(int r, int g, int b) : red(SwfColorChannel(r)), green(SwfColorChannel(g)), blue(SwfColorChannel(b)) {}

FColor::FColor(int r, int g, int b, int a)
    : red(SwfColorChannel(r)), green(SwfColorChannel(g)), blue(SwfColorChannel(b)), alpha(SwfColorChannel(a)),
      hasAlpha(true) {}

void FColor::Write(FBitStream& stream) const {
  stream.WriteByte(red);
  stream.WriteByte(green);
  stream.WriteByte(blue);
  if (hasAlpha) stream.WriteByte(alpha);
}

FRect::FRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
    : xmin(ClampSwfField(x0)), xmax(ClampSwfField(x1)), ymin(ClampSwfField(y0)), ymax(ClampSwfField(y1)) {}

void FRect::Write(FBitStream& stream) const {
  // The four values share one width, set by the largest magnitude plus a sign bit. For corners 0,
  // 0, 11000, 8000 that is 14 + 1 = 15 bits, so 5 + 4 * 15 = 65 bits are padded to 9 bytes.
  const int bits = CountBits(MaxAbs(xmin, xmax, ymin, ymax), 1);
  stream.WriteBits(bits, 5);
  stream.WriteBits(xmin, bits);
  stream.WriteBits(xmax, bits);
  stream.WriteBits(ymin, bits);
  stream.WriteBits(ymax, bits);
  stream.PadToByte();
}

FMatrix::FMatrix() = default;

FMatrix::FMatrix(bool hasScale, int64_t scaleX, int64_t scaleY, bool hasRotate, int64_t rotateSkew0,
                 int64_t rotateSkew1, int64_t translateX, int64_t translateY)
    : identity_(false), hasScale_(hasScale), scaleX_(ClampSwfField(scaleX)), scaleY_(ClampSwfField(scaleY)),
      hasRotate_(hasRotate), rotateSkew0_(ClampSwfField(rotateSkew0)), rotateSkew1_(ClampSwfField(rotateSkew1)),
      translateX_(ClampSwfField(translateX)), translateY_(ClampSwfField(translateY)) {
  // Counted from the clamped members, not the arguments, so that the values fit their fields in
  // Write. A scale of 1.0 is 65536: 17 bits and a sign, 18.
  scaleBits_ = CountBits(MaxAbs(scaleX_, scaleY_, 0, 0), 1);
  rotateBits_ = CountBits(MaxAbs(rotateSkew0_, rotateSkew1_, 0, 0), 1);
  translateBits_ = CountBits(MaxAbs(translateX_, translateY_, 0, 0), 1);
}

FMatrix FMatrix::Translation(int64_t translateX, int64_t translateY) {
  return FMatrix(false, 0, 0, false, 0, 0, translateX, translateY);
}

void FMatrix::SetIdentity() { *this = FMatrix(); }

void FMatrix::Write(FBitStream& stream) const {
  // A zero byte reads as no scale, no rotation and a translation width of 0, seven bits in all
  // plus one of padding.
  if (identity_) {
    stream.PadToByte();
    stream.WriteByte(0);
    return;
  }
  stream.WriteBits(hasScale_ ? 1 : 0, 1);
  if (hasScale_) {
    stream.WriteBits(scaleBits_, 5);
    stream.WriteBits(scaleX_, scaleBits_);
    stream.WriteBits(scaleY_, scaleBits_);
  }
  stream.WriteBits(hasRotate_ ? 1 : 0, 1);
  if (hasRotate_) {
    stream.WriteBits(rotateBits_, 5);
    stream.WriteBits(rotateSkew0_, rotateBits_);
    stream.WriteBits(rotateSkew1_, rotateBits_);
  }
  stream.WriteBits(translateBits_, 5);
  stream.WriteBits(translateX_, translateBits_);
  stream.WriteBits(translateY_, translateBits_);
  stream.PadToByte();
}

FString::FString(std::string bytes) : bytes_(std::move(bytes)) {
  bytes_.erase(std::remove(bytes_.begin(), bytes_.end(), '\0'), bytes_.end());
}

FString FString::FromText(std::u16string_view text) {
  // Text that fails to convert becomes an empty string, with no error to the caller.
  return FString(kvplatform::Utf16ToCodePage(text, kSwfMovieCodePage).value_or(std::string()));
}

void FString::Write(FBitStream& stream, bool terminate) const {
  stream.WriteBytes(bytes_.data(), bytes_.size());
  if (terminate) stream.WriteByte(0);
}
