/*
 * Computes integer anchor rectangles and serializes anchors and free-form arrays. PptAnchorFromBox
 * derives the plain and the turned rectangle from one box, the two writers each emit a rectangle
 * as an atom, and the builders fill a byte vector. Where a short and a long form exist, the choice
 * is made from all values before anything is written, so the stated size matches the data that
 * follows.
 */
#include "formats/powerpoint/records/ppt_anchor_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Low byte first. Bits above the 16th are dropped, so callers must have settled the range
// beforehand.
void PptAnchorArrayPut16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PptAnchorArrayPut32(std::vector<uint8_t>& out, uint32_t v) {
  PptAnchorArrayPut16(out, v & 0xFFFF);
  PptAnchorArrayPut16(out, v >> 16);
}

bool PptAnchorFitsShort(int32_t v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

}  // namespace

// Converting NaN or an out-of-range double to an integer is undefined in C++, hence the tests
// before the cast. -7.9 gives -7.
int32_t PptTruncate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

bool PptIsQuarterTurned(double angle) {
  // fmod of an infinite angle would be NaN; such angles count as not turned.
  if (!std::isfinite(angle)) return false;
  constexpr double kTwoPi = 2 * 3.1415926535;
  // Within one turn: an angle of more than a turn draws as its remainder.
  angle = std::fmod(angle, kTwoPi);
  // fmod keeps the sign, so a negative remainder is lifted by a turn: -90 degrees becomes 270,
  // which lies in the second range.
  if (angle < 0) angle += kTwoPi;
  // An eighth of the turn used above. The ranges include their lower bound and exclude the upper:
  // 90 degrees is turned, 180 is not.
  constexpr double q = 0.785398163375;
  return (q <= angle && angle < 3 * q) || (5 * q - 1e-6 <= angle && angle < 7 * q - 1e-6);
}

PptAnchorRects PptAnchorFromBox(const KV_DPOINT& centre, const KV_DPOINT& size, double angle) {
  PptAnchorRects out;
  out.rect = {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
              centre.y + size.y / 2};
  const KV_DRECT& r = out.rect;
  // Taking the minimum and maximum keeps the sides ordered even for a negative width or height.
  out.plain = {PptTruncate(std::min(r.left, r.right)), PptTruncate(std::min(r.top, r.bottom)),
               PptTruncate(std::max(r.left, r.right)), PptTruncate(std::max(r.top, r.bottom))};
  // Two opposite corners are enough, since a quarter turn leaves the sides parallel to the axes.
  // Centre (100, 50) with size (40, 20) gives 80, 40, 120, 60, and turned about 90, 30, 110, 70.
  KV_DPOINT a{r.left, r.top};
  KV_DPOINT b{r.right, r.bottom};
  if (PptIsQuarterTurned(angle)) {
    RotatePointAround(a, centre, 1.57079632675);
    RotatePointAround(b, centre, 1.57079632675);
  }
  KVIntRect t{PptTruncate(std::min(a.x, b.x)), PptTruncate(std::min(a.y, b.y)),
              PptTruncate(std::max(a.x, b.x)), PptTruncate(std::max(a.y, b.y))};
  if (t.left != kPptMissingSide && t.right != kPptMissingSide && t.left > t.right)
    std::swap(t.left, t.right);
  if (t.top != kPptMissingSide && t.bottom != kPptMissingSide && t.top > t.bottom)
    std::swap(t.top, t.bottom);
  out.turned = t;
  return out;
}

bool PptFitsShortAnchor(const KVIntRect& rect) {
  return PptAnchorFitsShort(rect.left) && PptAnchorFitsShort(rect.top) &&
         PptAnchorFitsShort(rect.right) && PptAnchorFitsShort(rect.bottom);
}

void WritePptClientAnchor(CPptRecordWriter& writer, const KVIntRect& rect) {
  CPptStream& s = writer.Stream();
  // One side out of range, such as a right of 40000, moves all four to the long form. The atom's
  // length, 8 or 16, tells the forms apart.
  if (PptFitsShortAnchor(rect)) {
    writer.WriteAtomHeader(8, kPptClientAnchorAtom);
    s.Write16(static_cast<uint32_t>(rect.top)).Write16(static_cast<uint32_t>(rect.left));
    s.Write16(static_cast<uint32_t>(rect.right)).Write16(static_cast<uint32_t>(rect.bottom));
  } else {
    writer.WriteAtomHeader(16, kPptClientAnchorAtom);
    // The casts keep the two's complement bits, so -1 is written as 0xFFFFFFFF.
    s.Write32(static_cast<uint32_t>(rect.top)).Write32(static_cast<uint32_t>(rect.left));
    s.Write32(static_cast<uint32_t>(rect.right)).Write32(static_cast<uint32_t>(rect.bottom));
  }
}

// Left comes before top here, unlike in the ClientAnchor, and there is no short form.
void WritePptChildAnchor(CPptRecordWriter& writer, const KVIntRect& rect) {
  CPptStream& s = writer.Stream();
  writer.WriteAtomHeader(16, kPptChildAnchorAtom);
  s.Write32(static_cast<uint32_t>(rect.left)).Write32(static_cast<uint32_t>(rect.top));
  s.Write32(static_cast<uint32_t>(rect.right)).Write32(static_cast<uint32_t>(rect.bottom));
}

// A single coordinate outside the range widens the whole array: (10, 20) with (-1, 5) gives 8.
uint16_t PptVertexElementSize(const std::vector<PptVertex>& vertices) {
  for (const PptVertex& v : vertices)
    if (v.x < 0 || v.x > 0xFFFF || v.y < 0 || v.y > 0xFFFF) return 8;
  return 4;
}

bool BuildPptVertexArray(const std::vector<PptVertex>& vertices, std::vector<uint8_t>& out) {
  // Cleared before the size test, so a refused array leaves no old bytes behind.
  out.clear();
  if (vertices.size() > 0xFFFF) return false;
  const uint16_t element = PptVertexElementSize(vertices);
  const uint32_t count = static_cast<uint32_t>(vertices.size());
  // The counts are 16-bit fields, hence the limit above. Vertices (1, 2) and (3, 4) produce 2, 2,
  // 4 and then the coordinates, 14 bytes in all.
  PptAnchorArrayPut16(out, count);
  PptAnchorArrayPut16(out, count);
  PptAnchorArrayPut16(out, element);
  for (const PptVertex& v : vertices) {
    if (element == 4) {
      PptAnchorArrayPut16(out, static_cast<uint32_t>(v.x));
      PptAnchorArrayPut16(out, static_cast<uint32_t>(v.y));
    } else {
      PptAnchorArrayPut32(out, static_cast<uint32_t>(v.x));
      PptAnchorArrayPut32(out, static_cast<uint32_t>(v.y));
    }
  }
  return true;
}

bool BuildPptSegmentArray(const std::vector<uint16_t>& segments, std::vector<uint8_t>& out) {
  out.clear();
  if (segments.size() > 0xFFFF) return false;
  const uint32_t count = static_cast<uint32_t>(segments.size());
  PptAnchorArrayPut16(out, count);
  PptAnchorArrayPut16(out, count);
  // Segment entries have one fixed size, so three of them take 6 + 6 = 12 bytes.
  PptAnchorArrayPut16(out, 2);
  for (const uint16_t segment : segments) PptAnchorArrayPut16(out, segment);
  return true;
}
