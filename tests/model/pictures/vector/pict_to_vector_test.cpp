/*
 * Checks the conversion of version-2 PICT bytes into a vector display list, and the import of such
 * pictures from files. The fixture tests assemble a picture with the builder, play it through a
 * converter into a fresh list, then compare record types in order, single records or the
 * converter's final state. Expected coordinates are picture units times a scale. A bad header
 * fails the conversion, while damage further on ends it early and still succeeds, so those tests
 * look at what reached the list. The last two tests go through the resource class and real paths
 * in the temporary folder.
 */
#include "model/pictures/vector/pict_to_vector.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/pict_converter.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/pictures/vector/pict_builder.h"
#include "tests/model/pictures/vector/vector_list_types.h"
#include "tests/support/largest_allocation.h"

namespace {

// List units per picture unit at 72 units to the inch: 254 tenths of a millimetre to the inch, so
// about 3.528. A header without a resolution gives this scale.
constexpr double kPictTestScale = 254.0 / 72.0;

struct PictFixture : ::testing::Test {
  bool Convert(const std::vector<uint8_t>& bytes) {
    // A new list and converter for each call, so nothing carries over between two pictures in one
    // test. Pointers and references taken from the previous list dangle after this line.
    m_list = std::make_unique<CKVVectorFormat>();
    CKVPictConverter converter(*m_list);
    const bool converted = converter.Play(bytes.data(), bytes.size());
    // Copied out because the converter is local; tests read the final font, scale and frame from
    // it.
    state = converter.GetState();
    return converted;
  }
  const CKVVectorFormat& List() const { return *m_list; }
  template <typename R>
  const R* First(int32_t type) const {
    // The first match in list order. The cast is unchecked, so R must be the record struct that
    // belongs to the type code.
    for (const auto& record : m_list->GetRecords()) {
      if (record->GetType() == type) return static_cast<const R*>(record.get());
    }
    return nullptr;
  }
  std::unique_ptr<CKVVectorFormat> m_list;
  KVPictState state;
};

TEST_F(PictFixture, OnlyVersionTwoPicturesAreAccepted) {
  CKVVectorFormat list;
  const std::vector<uint8_t> versionOne = PictBuilder({0, 0, 10, 10}, 0, 0x1101).Finish();
  // The version word 0x1101 takes the place of 0x02FF while the rest of the header stays well
  // formed, so the version alone causes the refusal.
  EXPECT_FALSE(ConvertPictToVector(versionOne.data(), versionOne.size(), list));
  const std::vector<uint8_t> good = PictBuilder().Finish();
  // The builder's header is 40 bytes long, so 30 bytes end inside it. The list must still be empty
  // after both refusals, which is why the count is read before the good picture is converted.
  EXPECT_FALSE(ConvertPictToVector(good.data(), 30, list));
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_TRUE(ConvertPictToVector(good.data(), good.size(), list));
}

TEST_F(PictFixture, FrameSetsSizeBoundsAndAnOriginThatMovesItsCornerToZero) {
  // Frames and rectangles are in the order top, left, bottom, right: this one is 220 - 20 = 200
  // wide and 110 - 10 = 100 high. The rectangle equals the frame, so its first point shows where
  // the frame's corner lands.
  ASSERT_TRUE(Convert(PictBuilder({10, 20, 110, 220}).Op(0x30, {10, 20, 110, 220}).Finish()));
  EXPECT_DOUBLE_EQ(List().m_size.x, 200 * kPictTestScale);
  EXPECT_DOUBLE_EQ(List().m_size.y, 100 * kPictTestScale);
  EXPECT_DOUBLE_EQ(List().m_bounds.left, 20 * kPictTestScale);
  EXPECT_DOUBLE_EQ(List().m_origin.x, -20 * kPictTestScale);
  EXPECT_DOUBLE_EQ(List().m_origin.y, -10 * kPictTestScale);
  const VF_GSTART* start = First<VF_GSTART>(kVFGStart);
  ASSERT_NE(start, nullptr);
  // The corner at (20, 10) and the origin at (-20, -10), both scaled, cancel out. The sum may
  // leave a rounding error, hence the tolerance.
  EXPECT_NEAR(start->point.x, 0.0, 1e-9);
  EXPECT_NEAR(start->point.y, 0.0, 1e-9);
}

TEST_F(PictFixture, AnExtendedHeaderGivesItsResolutionAndFrame) {
  ASSERT_TRUE(Convert(PictBuilder({0, 0, 300, 600}, 300).Finish()));
  // 300 units to the inch replace the default 72. The right edge of 600 units is two inches, which
  // is 508 in list units.
  EXPECT_DOUBLE_EQ(state.scale, 254.0 / 300.0);
  EXPECT_DOUBLE_EQ(state.frame.right, 600 * 254.0 / 300.0);
}

TEST_F(PictFixture, FontNameIsKeptWhenTxFontFollows) {
  PictBuilder pict;
  // The name comes with id 3 and the font opcode then asks for 13. The name must win over the id,
  // although 13 alone gives another face below.
  pict.Op(0x2C, {10, 3}).Text("Palatino").Align().Op(0x03, {13});
  ASSERT_TRUE(Convert(pict.Finish()));
  EXPECT_EQ(state.font.face, u"Palatino");
  ASSERT_TRUE(Convert(PictBuilder().Op(0x03, {13}).Finish()));
  EXPECT_EQ(state.font.face, u"Helvetica");
  // An id with neither a name nor a known face falls back to a fixed placeholder name.
  ASSERT_TRUE(Convert(PictBuilder().Op(0x03, {99}).Finish()));
  EXPECT_EQ(state.font.face, u"UndefinedFont");
}

TEST_F(PictFixture, SolidFillPatternPaintsWithTheForegroundAsBackColour) {
  PictBuilder pict;
  pict.Op(0x0E, {0, 205});  // red foreground
  // Eight bytes of ones make a solid 8 by 8 pattern. It becomes brush pattern 1, with the
  // foreground colour stored as the brush's back colour.
  pict.Op(0x0A).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  pict.Op(0x34, {0, 0, 10, 10});
  ASSERT_TRUE(Convert(pict.Finish()));
  const VF_BRUSH* brush = First<VF_BRUSH>(kVFBrush);
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->pattern, 1);
  // Colour words hold red in the low byte, under 0x10 in the top byte.
  EXPECT_EQ(brush->backColor.GetWord(), 0x100000FFu);
  const VF_GBEGIN* begin = First<VF_GBEGIN>(kVFGBegin);
  // A fill opcode paints the inside without an outline, so no pen is involved.
  EXPECT_EQ(begin->fill, 1);
  EXPECT_EQ(begin->stroke, 0);
}

TEST_F(PictFixture, PenSizeRoundsAndKeepsAVisiblePenAtLeastOneWide) {
  struct PenCase {
    int16_t resolution;
    int16_t size;
    int32_t weight;
  };
  // Size 0 stays 0, an invisible pen. At 847 units to the inch one unit is 254 / 847, about 0.3,
  // which would round to 0 and is raised to 1. At the default scale 2 units are 7.06, rounded to
  // 7.
  for (const PenCase& c : {PenCase{0, 0, 0}, PenCase{847, 1, 1}, PenCase{0, 2, 7}}) {
    ASSERT_TRUE(Convert(PictBuilder({0, 0, 100, 100}, c.resolution)
                            .Op(0x07, {c.size, c.size})
                            .Op(0x20, {0, 0, 10, 10})
                            .Finish()));
    const VF_PEN* pen = First<VF_PEN>(kVFPen);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->weight, c.weight) << c.size;
  }
}

TEST_F(PictFixture, PaintArcIsClosedByItsChord) {
  // After the rectangle come the start angle and the sweep, in degrees clockwise from 12 o'clock:
  // from 90, which is 3 o'clock, through 90 more to 6 o'clock.
  ASSERT_TRUE(Convert(PictBuilder().Op(0x61, {0, 0, 100, 100, 90, 90}).Finish()));
  // One arc and no line record: no edge runs to the centre.
  EXPECT_EQ(RecordTypesOf(List()), (std::vector<int32_t>{kVFSBegin, kVFBrush, kVFGBegin, kVFGStart,
                                                         kVFArc, kVFGEnd, kVFSEnd}));
  const auto& arc = RecordAt<VF_ARC>(List(), 4);
  EXPECT_NEAR(arc.startAngle, 0.0, 1e-9);  // 3 o'clock
  // The list's angles are radians counted counter-clockwise from 3 o'clock, so a clockwise quarter
  // turn ends at minus half pi.
  EXPECT_NEAR(arc.endAngle, -3.1415926535 / 2.0, 1e-9);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 2).fill, 1);
  EXPECT_NEAR(RecordAt<VF_GSTART>(List(), 3).point.x, 100 * kPictTestScale, 1e-9);
}

TEST_F(PictFixture, OvalsAndSameShapeOpcodesReuseTheLastRectangle) {
  // 0x58 carries no rectangle of its own and takes the one from 0x50.
  ASSERT_TRUE(Convert(PictBuilder().Op(0x50, {0, 0, 20, 40}).Op(0x58).Finish()));
  const std::vector<int32_t> oval{kVFSBegin, kVFPen, kVFGBegin, kVFGStart,
                                  kVFArc,    kVFArc, kVFGEnd,   kVFSEnd};
  const std::vector<int32_t> types = RecordTypesOf(List());
  ASSERT_EQ(types.size(), 16u);  // the second oval in a shape of its own
  EXPECT_EQ(std::vector<int32_t>(types.begin(), types.begin() + 8), oval);
  // Records 8 to 15 are the second oval and 12 is its first arc. Its right edge of 40 proves that
  // the rectangle was carried over.
  EXPECT_DOUBLE_EQ(RecordAt<VF_ARC>(List(), 12).bottomRight.x, 40 * kPictTestScale);
}

TEST_F(PictFixture, TextIsPlacedFromItsBaselineInTheStateFont) {
  PictBuilder pict;
  pict.Op(0x0D, {12}).Op(0x28, {50, 10}).Text("Hi").Align();
  // 0x29 gives just a horizontal step, counted from the start of the previous text and not from
  // its end: 10 + 5 = 15.
  pict.Op(0x29).Byte(5).Text("yo").Align();
  ASSERT_TRUE(Convert(pict.Finish()));
  std::vector<const VF_TEXT*> texts;
  for (const auto& record : List().GetRecords()) {
    if (record->GetType() == kVFText) texts.push_back(static_cast<const VF_TEXT*>(record.get()));
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, u"Hi");
  // The last factor is 72 / 254, from list units back to points, so the size comes out as 12.
  const double size = 12 * kPictTestScale * 0.28346456692913385;
  EXPECT_NEAR(texts[0]->position.x, 10 * kPictTestScale, 1e-9);
  // The record holds the top of the text, one font size above the baseline: 50 - 12 = 38 picture
  // units down.
  EXPECT_NEAR(texts[0]->position.y, 50 * kPictTestScale - size * 3.5277777777777777, 1e-9);
  EXPECT_NEAR(texts[1]->position.x, 15 * kPictTestScale, 1e-9);
  EXPECT_NEAR(First<VF_FONT>(kVFFont)->size, size, 1e-9);
}

TEST_F(PictFixture, PolygonsAndRectangularRegionsBecomeOutlines) {
  PictBuilder pict;
  // The leading 22 is the byte size including itself: 2, plus 8 for the bounding box, plus 3
  // points of 4 bytes.
  pict.Op(0x70, {22, 0, 0, 10, 10, 0, 0, 0, 10, 10, 10});  // three points
  // A size of 10 leaves room for the box alone, which makes the region a plain rectangle.
  pict.Op(0x80, {10, 0, 0, 5, 5});
  ASSERT_TRUE(Convert(pict.Finish()));
  const std::vector<int32_t> types = RecordTypesOf(List());
  // Three points give two lines, as the framed polygon is left open; the region's rectangle gives
  // four.
  EXPECT_EQ(std::count(types.begin(), types.end(), kVFLine), 2 + 4);
  EXPECT_EQ(std::count(types.begin(), types.end(), kVFGBegin), 2);
}

TEST_F(PictFixture, UnknownOpcodesAndLengthsPastTheEndStopWithWhatCameBefore) {
  ASSERT_TRUE(
      Convert(PictBuilder().Op(0x30, {0, 0, 5, 5}).Op(0x0300).Op(0x30, {0, 0, 9, 9}).Finish()));
  const std::vector<int32_t> types = RecordTypesOf(List());
  // The rectangle after the unknown opcode must not appear: the length of its data is unknown, so
  // reading cannot resume behind it.
  EXPECT_EQ(std::count(types.begin(), types.end(), kVFGBegin), 1);
  // The comment claims 3000 bytes and the polygon below claims 400, both far more than is left.
  // Neither may draw anything, yet the conversion succeeds.
  ASSERT_TRUE(Convert(PictBuilder().Op(0x00A1, {0, 3000}).Op(0x30, {0, 0, 5, 5}).Finish()));
  EXPECT_EQ(List().GetCount(), 0u);
  ASSERT_TRUE(Convert(PictBuilder().Op(0x70, {400, 0, 0, 10, 10}).Finish()));
  EXPECT_EQ(List().GetCount(), 0u);
}

std::vector<uint32_t> RasterPixels(const CKVVectorFormat& list) {
  for (const auto& record : list.GetRecords()) {
    if (record->GetType() == kVFRaster) return static_cast<const VF_RASTER&>(*record).pixels;
  }
  // Without a raster the result is empty, so a comparison fails cleanly instead of reading a
  // missing record.
  return {};
}

TEST_F(PictFixture, PlainBitmapsDrawTheirOneBitsBlack) {
  PictBuilder pict;
  // Rows shorter than 8 bytes are stored unpacked. Each row has 2 bytes for 8 pixels, so the
  // second byte is padding and must not reach the pixels. Bit 0x80 is the leftmost pixel, index 0;
  // bit 0x01 in the second row is index 15.
  pict.Op(0x90, {2, 0, 0, 2, 8, 0, 0, 2, 8, 0, 0, 2, 8, 0}).Bytes({0x80, 0x00, 0x01, 0x00});
  pict.Op(0x30, {0, 0, 5, 5});
  ASSERT_TRUE(Convert(pict.Finish()));
  std::vector<uint32_t> expected(16, 0xFFFFFF);
  expected[0] = 0;
  expected[15] = 0;
  EXPECT_EQ(RasterPixels(List()), expected);
  const std::vector<int32_t> types = RecordTypesOf(List());
  // Reading must stop exactly behind the image data, or this rectangle would not be recognised.
  EXPECT_EQ(std::count(types.begin(), types.end(), kVFGBegin), 1);  // the rectangle after it
}

TEST_F(PictFixture, PackedPixMapsGoThroughTheirColourTable) {
  PictBuilder pict;
  // The top bit of the row size marks a pixel map; the remaining 8 is the row length in bytes.
  pict.Op(0x98, {static_cast<int16_t>(0x8008), 0, 0, 1, 8});
  pict.Words({0, 0, 0, 0, 72, 0, 72, 0, 0, 8, 1, 8, 0, 0, 0, 0, 0, 0});  // pixel map, 8 bits
  // The last word is the number of colours minus one.
  pict.Words({0, 0, 0, 1});                                              // two colours
  pict.Words({0, -1, 0, 0, 1, 0, 0, -1});                                // red, blue
  // The packed row is 2 bytes long: 0xF9 is -7, which repeats the next byte 8 times, giving eight
  // pixels of colour 1. The raster keeps these 8 source pixels although the destination is 20 by
  // 10.
  pict.Words({0, 0, 1, 8, 0, 0, 10, 20, 0}).Bytes({0x02, 0xF9, 0x01}).Align();
  pict.Op(0x30, {0, 0, 5, 5});
  std::vector<uint8_t> bytes = pict.Finish();
  ASSERT_TRUE(Convert(bytes));
  // Raster pixels hold blue in the low byte, the reverse of the colour words in brushes and pens.
  EXPECT_EQ(RasterPixels(List()), std::vector<uint32_t>(8, 0x0000FF));
  const std::vector<int32_t> types = RecordTypesOf(List());
  EXPECT_EQ(std::count(types.begin(), types.end(), kVFGBegin), 1);
}

TEST_F(PictFixture, ImagesLargerThanTheirDataStopThePicture) {
  PictBuilder pict;
  // 16000 rows of 2 bytes claim 32000 bytes, and the data holds one row.
  pict.Op(0x90, {2, 0, 0, 16000, 8, 0, 0, 2, 8, 0, 0, 2, 8, 0}).Bytes({0x80, 0x00});
  ASSERT_TRUE(Convert(pict.Finish()));
  EXPECT_EQ(List().GetCount(), 0u);
}

TEST_F(PictFixture, AHugeImageInAFewBytesStopsBeforeItsPixelsAreAllocated) {
  // About 57 million pixels of packed rows claimed by a picture of under 200 bytes.
  constexpr int16_t kSide = 7550;
  PictBuilder pict;
  pict.Op(0x98, {static_cast<int16_t>(0x8000 | kSide), 0, 0, kSide, kSide});
  pict.Words({0, 0, 0, 0, 72, 0, 72, 0, 0, 8, 1, 8, 0, 0, 0, 0, 0, 0});
  pict.Words({0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1});
  pict.Words({0, 0, kSide, kSide, 0, 0, kSide, kSide, 0});
  pict.Bytes({0x02, 0x81, 0x01, 0x02, 0x81, 0x01}).Align();
  const std::vector<uint8_t> bytes = pict.Finish();
  ASSERT_LT(bytes.size(), 200u);
  LargestAllocation largest;
  // Where allocations cannot be watched, the test ends here and the conversion is not run.
  if (!largest.available()) GTEST_SKIP() << "not available: the largest-allocation check needs the sanitizer runtime";
  ASSERT_TRUE(Convert(bytes));
  EXPECT_EQ(List().GetCount(), 0u);
  // The pixels would take about 228 MB at 4 bytes each; the limit is 1 MiB.
  EXPECT_LT(largest.bytes(), size_t{1} << 20);
}

TEST(PictImport, AFifoOrAFolderIsRefusedWithoutWaiting) {
  const std::string fifo = ::testing::TempDir() + "waiting.pct";
  // A pipe left by an aborted run would make mkfifo fail.
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, ::testing::TempDir()}) {
    CKVResDataVF data;
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // regression shows as a hanging test.
    EXPECT_FALSE(data.ImportPictFile(std::u16string(path.begin(), path.end()))) << path;
  }
  std::remove(fifo.c_str());
}

TEST(PictImport, ResourceDataSkipsTheFilePreambleAndKeepsTheName) {
  // A PICT file starts with 512 bytes that are not part of the picture; zeros will do, as the
  // import skips them.
  std::vector<uint8_t> file(512, 0);
  const std::vector<uint8_t> picture = PictBuilder().Op(0x30, {0, 0, 5, 5}).Finish();
  file.insert(file.end(), picture.begin(), picture.end());
  const std::string path = ::testing::TempDir() + "picture.pct";
  {
    // The inner block closes the stream, so the bytes are on disk before the import reads them.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }
  CKVResDataVF data;
  const std::u16string name(path.begin(), path.end());
  ASSERT_TRUE(data.ImportPictFile(name));
  EXPECT_EQ(data.m_name, name);
  ASSERT_NE(data.GetList(), nullptr);
  EXPECT_GT(data.GetList()->GetCount(), 0u);

  CKVResDataVF refused;
  // The whole picture is shorter than the 512 bytes to skip. A refused import must leave the list
  // null.
  EXPECT_FALSE(refused.ImportPictData(picture));  // no preamble: the header is not where read
  EXPECT_EQ(refused.GetList(), nullptr);
  EXPECT_FALSE(refused.ImportPictFile(u"/nonexistent/picture.pct"));
  std::remove(path.c_str());
}

}  // namespace
