/*
 * Writes the fill styles, line styles and gradients of a shape, and the colour transform. Each
 * fill starts with a type byte that tells the reader how to parse the rest. Shape colours are
 * written without alpha, since a fourth byte would shift everything that follows.
 */
#include "formats/flash/swf/swf_styles.h"

#include <algorithm>

#include "formats/flash/swf/swf_bit_stream.h"

namespace {

constexpr int kSwfLargestColourTerm = (1 << 14) - 1;

int ClampSwfColourTerm(int v) { return std::clamp(v, -kSwfLargestColourTerm, kSwfLargestColourTerm); }

// Works on a copy, so the stored colour of a solid fill or gradient record keeps its alpha.
FColor SwfOpaque(FColor colour) {
  colour.hasAlpha = false;
  return colour;
}

}  // namespace

void FFillStyleSolid::Write(FBitStream& stream) const {
  stream.WriteByte(0x00);
  SwfOpaque(colour).Write(stream);
}

FGradRecord::FGradRecord(int r, const FColor& c) : ratio(static_cast<uint8_t>(std::clamp(r, 0, 255))), colour(c) {}

void FGradRecord::Write(FBitStream& stream) const {
  stream.WriteByte(ratio);
  SwfOpaque(colour).Write(stream);
}

void FGradient::Write(FBitStream& stream) const {
  // Shapes of this version hold 8 colours a gradient; players misread more.
  if (records.size() > 8) stream.Fail("A gradient of the movie has more than 8 colours");
  // The cap keeps the count byte equal to the number of records written even after the failure
  // above.
  const size_t count = std::min<size_t>(records.size(), 255);
  stream.WriteByte(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) records[i].Write(stream);
}

void FFillStyleGradient::Write(FBitStream& stream) const {
  // 0x10 is a linear gradient, 0x12 a radial one.
  stream.WriteByte(linear ? 0x10 : 0x12);
  matrix.Write(stream);
  gradient.Write(stream);
}

void FFillStyleBitmap::Write(FBitStream& stream) const {
  // 0x40 tiles the bitmap, 0x41 clips it at its edges.
  stream.WriteByte(repeat ? 0x40 : 0x41);
  stream.WriteWord(bitmapId);
  matrix.Write(stream);
}

FLineStyle::FLineStyle(int64_t w, const FColor& c)
    : width(static_cast<uint16_t>(std::clamp<int64_t>(w, 0, 0xFFFF))), colour(SwfOpaque(c)) {}

void FLineStyle::Write(FBitStream& stream) const {
  stream.WriteWord(width);
  colour.Write(stream);
}

FCXFormWAlpha::FCXFormWAlpha() = default;

FCXFormWAlpha::FCXFormWAlpha(bool hasMul, bool hasAddTerms, int mr, int mg, int mb, int ma, int ar, int ag, int ab,
                             int aa)
    : hasMultiply(hasMul), hasAdd(hasAddTerms),
      multiply{ClampSwfColourTerm(mr), ClampSwfColourTerm(mg), ClampSwfColourTerm(mb), ClampSwfColourTerm(ma)},
      add{ClampSwfColourTerm(ar), ClampSwfColourTerm(ag), ClampSwfColourTerm(ab), ClampSwfColourTerm(aa)} {
  // One width serves all eight terms. Transparency(128) has 256 as its largest, 9 bits and a sign,
  // so its four terms take 10 bits each.
  const uint32_t largest = std::max(MaxAbs(multiply[0], multiply[1], multiply[2], multiply[3]),
                                    MaxAbs(add[0], add[1], add[2], add[3]));
  bits = CountBits(largest, 1);
}

FCXFormWAlpha FCXFormWAlpha::Transparency(int alpha) {
  return FCXFormWAlpha(true, false, 256, 256, 256, alpha, 0, 0, 0, 0);
}

FCXFormWAlpha FCXFormWAlpha::FlatColour(int red, int green, int blue, int alpha) {
  // Multiplying by 0 drops the original colour and the add terms replace it; alpha is multiplied,
  // so clear areas stay clear.
  return FCXFormWAlpha(true, true, 0, 0, 0, alpha, red, green, blue, 0);
}

void FCXFormWAlpha::Write(FBitStream& stream) const {
  // The add flag comes first, yet the multiply terms are written before the add terms.
  stream.WriteBits(hasAdd ? 1 : 0, 1);
  stream.WriteBits(hasMultiply ? 1 : 0, 1);
  stream.WriteBits(bits, 4);
  if (hasMultiply)
    for (int term : multiply) stream.WriteBits(term, bits);
  if (hasAdd)
    for (int term : add) stream.WriteBits(term, bits);
  stream.PadToByte();
}
