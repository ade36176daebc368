/*
 * Builds small regions as big-endian 16-bit words and checks the outline points traced from them.
 * A region is a ten-byte header followed by scanlines, each a y and pairs of x values. The trace
 * goes down one side and back up the other, so the cursor has to step both ways. Damaged data must
 * end the walk and not run past the buffer.
 */
#include "model/base/geometry/region_outline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The same mark closes a scanline and the whole region, so a region with scanlines ends with two
// of them in a row.
constexpr int16_t kEnd = 0x7FFF;

// A region from its scanlines: each {y, x1, x2, ...}; size field and box are filled in.
std::vector<uint8_t> Region(const std::vector<std::vector<int16_t>>& scanlines) {
  // The first word is a placeholder for the size in bytes, set once the length is known. Two
  // scanlines of one pair give 5 + 4 + 4 + 1 = 14 words, so 28.
  std::vector<int16_t> values = {0, 0, 0, 10, 10};
  for (const auto& line : scanlines) {
    values.insert(values.end(), line.begin(), line.end());
    values.push_back(kEnd);
  }
  values.push_back(kEnd);
  values[0] = static_cast<int16_t>(values.size() * 2);
  std::vector<uint8_t> bytes;
  for (int16_t v : values) {
    // The high byte goes first whatever the byte order of the machine running the test.
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  return bytes;
}

std::vector<std::pair<int, int>> Trace(const std::vector<uint8_t>& region) {
  std::vector<KVRegionPoint> points;
  int count = TraceRegionOutline(region.data(), region.size(), points);
  EXPECT_EQ(count, static_cast<int>(points.size()));
  std::vector<std::pair<int, int>> out;
  for (const KVRegionPoint& p : points) out.push_back({p.v, p.h});
  return out;
}

using Points = std::vector<std::pair<int, int>>;

TEST(RegionOutline, RectangularRegionGivesNoPoints) {
  std::vector<uint8_t> rect = {0, 10, 0, 0, 0, 0, 0, 10, 0, 10};
  std::vector<KVRegionPoint> points;
  EXPECT_EQ(TraceRegionOutline(rect.data(), rect.size(), points), 0);
  EXPECT_TRUE(points.empty());
}

TEST(RegionOutline, WalksDownAndBackUp) {
  EXPECT_EQ(Trace(Region({{0, 0, 10}, {10, 0, 10}})),
            (Points{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  EXPECT_EQ(Trace(Region({{0, 0, 10}, {5, 5, 10}, {10, 0, 5}})),
            (Points{{0, 0}, {0, 10}, {5, 10}, {5, 5}, {10, 5}, {10, 0}}));
}

TEST(RegionOutline, OneUnitPairGivesOnePoint) {
  // A pair one unit wide yields its right end on the way down, (0,1), and its left end on the way
  // back, (5,0).
  EXPECT_EQ(Trace(Region({{0, 0, 1}, {5, 0, 1}})), (Points{{0, 1}, {5, 0}}));
}

TEST(RegionOutline, CursorSteps) {
  std::vector<uint8_t> region = Region({{0, 0, 10}, {5, 5, 10}, {10, 0, 5}});
  KVRegionCursor cursor{region.data(), region.size(), 10};
  int16_t pair[2];
  // Skips the two-byte y, since pairs start behind it.
  cursor.pos += 2;
  ASSERT_TRUE(ReadRegionPair(cursor, pair));
  EXPECT_EQ(pair[0], 0);
  EXPECT_EQ(pair[1], 10);
  cursor.pos = 10;
  ASSERT_TRUE(StepRegionScanline(cursor, 1, 10));
  ASSERT_TRUE(StepRegionScanline(cursor, 1, 10));
  size_t last = cursor.pos;
  // Three scanlines allow two steps. A refused step must leave the position alone, because the
  // walk back up starts from there.
  EXPECT_FALSE(StepRegionScanline(cursor, 1, 10));
  EXPECT_EQ(cursor.pos, last);
  ASSERT_TRUE(StepRegionScanline(cursor, -1, 10));
  ASSERT_TRUE(StepRegionScanline(cursor, -1, 10));
  EXPECT_EQ(cursor.pos, 10u);
  EXPECT_FALSE(StepRegionScanline(cursor, -1, 10));
}

TEST(RegionOutline, DamagedRegionsEndQuietly) {
  std::vector<uint8_t> good = Region({{0, 0, 10}, {5, 5, 10}, {10, 0, 5}});
  for (size_t cut = 0; cut < good.size(); ++cut) {
    // The copy is exactly as long as the cut, so reading beyond the cut means reading outside the
    // buffer.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + cut);
    std::vector<KVRegionPoint> points;
    TraceRegionOutline(truncated.data(), truncated.size(), points);
  }
  std::vector<uint8_t> noMarks(64, 0);
  noMarks[0] = 0x7F;
  noMarks[1] = 0xFE;  // claims far more bytes than there are
  std::vector<KVRegionPoint> points;
  TraceRegionOutline(noMarks.data(), noMarks.size(), points);
  EXPECT_LE(points.size(), 64u);
  EXPECT_EQ(TraceRegionOutline(nullptr, 0, points), 0);
}

}  // namespace
