/*
 * Each test builds a small 16-bit Windows metafile in memory, converts it to an enhanced metafile
 * and checks the resulting bytes against hand-worked values. The usual path runs from WmfBuilder
 * through Rewrite to RecordsOf, which cuts the output into records; Rewritten then drops the fixed
 * start records and the end record, so a test sees just what its own input produced. Several tests
 * also pass the result on to ConvertEmfToVector, to show that the output can be played into a
 * drawing list. The last test takes the whole way through CKVResDataMF. Nothing is shared between
 * tests, and expected record types are written as plain enhanced-metafile numbers.
 */
#include "model/pictures/vector/wmf_to_emf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/pictures/vector/vector_list_types.h"
#include "tests/model/pictures/vector/wmf_builder.h"

namespace {

// Record functions of the 16-bit format used here.
enum : uint16_t {
  // In many fixed-size records the high byte is the number of argument words: 0x0214 takes two,
  // 0x0418 four and 0x0817 eight. Variable records such as 0x0324 carry more than that byte says,
  // so the record's own size field decides.
  kWmfSaveDc = 0x001E,
  kWmfCreatePalette = 0x00F7,
  kWmfSetMapMode = 0x0103,
  kWmfRestoreDc = 0x0127,
  kWmfSelectObject = 0x012D,
  kWmfDibCreatePatternBrush = 0x0142,
  kWmfDeleteObject = 0x01F0,
  kWmfSetTextColor = 0x0209,
  kWmfSetWindowOrg = 0x020B,
  kWmfSetWindowExt = 0x020C,
  kWmfOffsetWindowOrg = 0x020F,
  kWmfLineTo = 0x0213,
  kWmfMoveTo = 0x0214,
  kWmfCreatePen = 0x02FA,
  kWmfCreateFont = 0x02FB,
  kWmfCreateBrush = 0x02FC,
  kWmfPolygon = 0x0324,
  kWmfPolyline = 0x0325,
  kWmfScaleWindowExt = 0x0410,
  kWmfEllipse = 0x0418,
  kWmfRectangle = 0x041B,
  kWmfTextOut = 0x0521,
  kWmfPolyPolygon = 0x0538,
  kWmfRoundRect = 0x061C,
  kWmfPatBlt = 0x061D,
  kWmfArc = 0x0817,
  kWmfPie = 0x081A,
  kWmfExtTextOut = 0x0A32,
  kWmfDibStretchBlt = 0x0B41,
};

// The records the rewrite always starts with: header, map mode, viewport origin and extent.
constexpr size_t kStartRecords = 4;

// Holds its own copy of the record, so it stays valid after the metafile it was cut from is gone.
// Offsets count from the start of the record: type at 0, size at 4, first field at 8.
struct EmfRecordSpan {
  uint32_t type = 0;
  std::vector<uint8_t> bytes;  // the whole record
  // An offset whose four bytes do not all lie inside the record gives 0 instead of reading outside
  // it. Where 0 is also the expected value, check the record's size as well. The copy through
  // memcpy works at unaligned offsets too.
  int32_t I32(size_t offset) const {
    int32_t v = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }
  // The int32 fields after the type and size.
  std::vector<int32_t> Fields() const {
    // A record of 16 bytes gives two fields and one of 8 bytes gives an empty list, which is how
    // the save record is expected. Fewer than four bytes left at the end are ignored.
    std::vector<int32_t> fields;
    for (size_t at = 8; at + 4 <= bytes.size(); at += 4) fields.push_back(I32(at));
    return fields;
  }
};

// The records of an enhanced metafile, in order; stops at a size that does not fit.
std::vector<EmfRecordSpan> RecordsOf(const std::vector<uint8_t>& emf) {
  std::vector<EmfRecordSpan> records;
  size_t at = 0;
  // Both the type and the size must be readable, so a tail shorter than 8 bytes ends the walk.
  while (at + 8 <= emf.size()) {
    uint32_t type = 0;
    uint32_t size = 0;
    std::memcpy(&type, emf.data() + at, 4);
    std::memcpy(&size, emf.data() + at + 4, 4);
    // A size of 0 would keep the loop at the same place for ever, and one below 8 would not cover
    // its own head. The subtraction cannot wrap, because the loop condition leaves at least 8
    // bytes after the position.
    if (size < 8 || size > emf.size() - at) break;
    records.push_back(
        {type, std::vector<uint8_t>(emf.begin() + static_cast<std::ptrdiff_t>(at),
                                    emf.begin() + static_cast<std::ptrdiff_t>(at + size))});
    at += size;
  }
  return records;
}

// The picture only points at the caller's bytes, so they must live until the conversion returns; a
// temporary passed as the argument does. The map mode keeps its default, which gives the four
// start records. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
// returns a value.
std::vector<uint8_t> Rewrite(const std::vector<uint8_t>& wmf, int32_t xExt = 1000,
                             int32_t yExt = 1000) {
  KVMetafilePict picture;
  picture.xExt = xExt;
  picture.yExt = yExt;
  picture.bits = wmf.data();
  picture.length = wmf.size();
  std::vector<uint8_t> emf;
  EXPECT_TRUE(ConvertWmfToEmf(picture, emf));
  return emf;
}

// The records after the start records, without the end record.
std::vector<EmfRecordSpan> Rewritten(const std::vector<uint8_t>& wmf) {
  std::vector<EmfRecordSpan> records = RecordsOf(Rewrite(wmf));
  // With fewer than five records the two iterators below could cross, so an empty list is returned
  // and the caller's own count or type check fails. The records cut off are not checked for their
  // types here.
  if (records.size() < kStartRecords + 1) return {};
  return {records.begin() + kStartRecords, records.end() - 1};
}

std::vector<uint32_t> TypesOf(const std::vector<EmfRecordSpan>& records) {
  std::vector<uint32_t> types;
  for (const EmfRecordSpan& r : records) types.push_back(r.type);
  return types;
}

// A 2 x 1 bitmap of 24 bits a pixel: header, no colour table, one row of 8 bytes.
std::vector<uint8_t> TwoPixelDib() {
  // Two pixels of three bytes make 6, and bitmap rows are padded to a multiple of four, hence the
  // two zeros and an image size of 8. The header fields add up to 40 bytes, so the whole bitmap
  // has 48.
  WmfArguments dib;
  dib.U32(40).U32(2).U32(1).I16(1).I16(24).U32(0).U32(8).U32(0).U32(0).U32(0).U32(0);
  for (uint8_t b : {1, 2, 3, 4, 5, 6, 0, 0}) dib.U8(b);
  return dib.Done();
}

TEST(WmfRewrite, TheHeaderFrameAndViewportComeFromThePictureDescription) {
  const std::vector<uint8_t> emf = Rewrite(WmfBuilder(3).Finish(), 2540, 1270);
  const std::vector<EmfRecordSpan> records = RecordsOf(emf);
  // An input without drawing records leaves just the start records and the end record.
  ASSERT_EQ(records.size(), kStartRecords + 1);
  const EmfRecordSpan& header = records[0];
  EXPECT_EQ(header.type, 1u);
  EXPECT_EQ(header.bytes.size(), 88u);
  // The frame in 0.01 mm, the byte and record counts, three objects and the metafile's own.
  EXPECT_EQ(std::vector<int32_t>({header.I32(24), header.I32(28), header.I32(32), header.I32(36)}),
            std::vector<int32_t>({0, 0, 2540, 1270}));
  EXPECT_EQ(header.I32(48), static_cast<int32_t>(emf.size()));
  EXPECT_EQ(header.I32(52), static_cast<int32_t>(records.size()));
  // The handle count shares its 32 bits with another 16-bit field, so the upper half is masked
  // off. Handle 0 belongs to the metafile itself, which makes 3 + 1 = 4.
  EXPECT_EQ(header.I32(56) & 0xFFFF, 4);
  EXPECT_EQ(records[1].Fields(), std::vector<int32_t>({8}));
  EXPECT_EQ(records[2].Fields(), std::vector<int32_t>({0, 0}));
  // Ten frame units of 0.01 mm make one model unit: 2540 / 10 = 254 and 1270 / 10 = 127.
  EXPECT_EQ(records[3].Fields(), std::vector<int32_t>({254, 127}));
  EXPECT_EQ(records.back().type, 14u);

  // One list unit is one model unit: the list spans the frame.
  CKVVectorFormat list;
  ASSERT_TRUE(ConvertEmfToVector(emf.data(), emf.size(), list));
  EXPECT_DOUBLE_EQ(list.m_size.x, 254.0);
  EXPECT_DOUBLE_EQ(list.m_size.y, 127.0);
}

// The output here has a header, the map mode and the end record, but no viewport origin or extent.
// That is one reason to compare the whole type list: kStartRecords does not hold for this mode,
// and Rewritten would cut off the wrong records.
TEST(WmfRewrite, AFixedMappingModeIsKeptWithoutAViewport) {
  const std::vector<uint8_t> wmf = WmfBuilder().Finish();
  KVMetafilePict picture;
  picture.mapMode = 2;
  picture.xExt = 100;
  picture.yExt = 100;
  picture.bits = wmf.data();
  picture.length = wmf.size();
  std::vector<uint8_t> emf;
  ASSERT_TRUE(ConvertWmfToEmf(picture, emf));
  EXPECT_EQ(TypesOf(RecordsOf(emf)), std::vector<uint32_t>({1, 17, 14}));
}

// Each case must produce exactly one record, compared field by field. The round rectangle has a
// corner height of 0, so it comes out as a plain rectangle of type 43. The colour is stored low
// word first: 0x2233 and 0x0011 give 0x112233.
TEST(WmfRewrite, EachRecordBecomesItsEnhancedTwin) {
  struct RewriteCase {
    const char* name;
    uint16_t function;
    std::vector<int16_t> words;
    uint32_t type;
    std::vector<int32_t> fields;
  } cases[] = {
      // Points and boxes are stored y first, the enhanced records take x first.
      {"window extent", kWmfSetWindowExt, {200, 100}, 9, {100, 200}},
      {"window origin", kWmfSetWindowOrg, {-5, 10}, 10, {10, -5}},
      {"move", kWmfMoveTo, {2, 1}, 27, {1, 2}},
      {"line", kWmfLineTo, {4, 3}, 54, {3, 4}},
      {"rectangle", kWmfRectangle, {40, 30, 20, 10}, 43, {10, 20, 30, 40}},
      {"ellipse", kWmfEllipse, {40, 30, 20, 10}, 42, {10, 20, 30, 40}},
      {"square corners", kWmfRoundRect, {0, 6, 40, 30, 20, 10}, 43, {10, 20, 30, 40}},
      {"text colour", kWmfSetTextColor, {0x2233, 0x0011}, 24, {0x112233}},
      {"scale window", kWmfScaleWindowExt, {4, 3, 2, 1}, 32, {1, 2, 3, 4}},
      {"map mode", kWmfSetMapMode, {7}, 17, {7}},
      {"save", kWmfSaveDc, {}, 33, {}},
      {"restore", kWmfRestoreDc, {-1}, 34, {-1}},
  };
  for (const RewriteCase& c : cases) {
    WmfBuilder wmf;
    wmf.RecordWords(c.function, c.words);
    const std::vector<EmfRecordSpan> records = Rewritten(wmf.Finish());
    // This must stop the test, since the next checks index the first record.
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_EQ(records[0].type, c.type) << c.name;
    EXPECT_EQ(records[0].Fields(), c.fields) << c.name;
  }
}

TEST(WmfRewrite, OffsetOriginsAndPolygonsKeepTheirValues) {
  WmfBuilder wmf;
  // Both records are stored y first, so the origin is 10,20 and the offset 5,-2. The enhanced
  // record has no relative form here: the rewrite has to remember the origin and write the sum,
  // 15,18, as a second type 10 record.
  wmf.Record(kWmfSetWindowOrg, {20, 10}).Record(kWmfOffsetWindowOrg, {-2, 5});
  // Polygon points are stored x first, unlike the single points and boxes, so they are not
  // swapped. The first word is the point count.
  wmf.Record(kWmfPolygon, {3, 0, 0, 10, 0, 10, 10});
  wmf.Record(kWmfPolyline, {2, 1, 2, 3, 4});
  // Two polygons, then the point count of each, then all six points in one run.
  wmf.Record(kWmfPolyPolygon, {2, 3, 3, 0, 0, 1, 0, 1, 1, 5, 5, 6, 5, 6, 6});
  const std::vector<EmfRecordSpan> records = Rewritten(wmf.Finish());
  ASSERT_EQ(TypesOf(records), std::vector<uint32_t>({10, 10, 86, 87, 91}));
  EXPECT_EQ(records[1].Fields(), std::vector<int32_t>({15, 18}));
  // Bounds, count, then the 16-bit points as they were.
  EXPECT_EQ(records[2].I32(24), 3);
  // The fixed part is 8 bytes of type and size, 16 of bounds and 4 of count, 28 in all. Three
  // points of two 16-bit values add 12.
  EXPECT_EQ(records[2].bytes.size(), 28u + 12u);
  // The third point starts two points of 4 bytes after the fixed part.
  int16_t third[2] = {};
  std::memcpy(third, records[2].bytes.data() + 28 + 8, 4);
  EXPECT_EQ(third[0], 10);
  EXPECT_EQ(third[1], 10);
  // Two polygons of six points in all, each of three.
  EXPECT_EQ(std::vector<int32_t>(
                {records[4].I32(24), records[4].I32(28), records[4].I32(32), records[4].I32(36)}),
            std::vector<int32_t>({2, 6, 3, 3}));
  // The fixed part is 32 bytes here, as it holds two counts; two polygon counts of 4 bytes bring
  // it to 40, and six points add 24.
  EXPECT_EQ(records[4].bytes.size(), 40u + 24u);
}

TEST(WmfRewrite, ObjectsTakeTheLowestFreeSlotAndSelectByIt) {
  WmfBuilder wmf(3);
  // The palette writes no record but must still occupy its slot. Otherwise the later objects would
  // move down by one and the selections would pick the wrong ones.
  wmf.Record(kWmfCreatePalette, {0x300, 0});            // slot 0, not rewritten
  wmf.Record(kWmfCreatePen, {0, 3, 0, 0x00FF, 0});      // slot 1
  wmf.Record(kWmfCreateBrush, {0, 0x3322, 0x0011, 0});  // slot 2
  wmf.Record(kWmfDeleteObject, {0});                    // frees slot 0
  WmfArguments font;
  // Height, width, escapement, orientation and weight, each a 16-bit word. They are widened to 32
  // bits in the output, so the sign of -20 must survive.
  font.I16(-20).I16(0).I16(900).I16(0).I16(700);
  for (int i = 0; i < 8; ++i) font.U8(i == 0 ? 1 : 0);  // italic
  font.Text("Arial").U8(0);
  wmf.Raw(kWmfCreateFont, font.Done());        // slot 0 again
  // The table was declared with three objects and slots 0, 1 and 2 are all taken, so this pen
  // leaves no trace in the type list.
  wmf.Record(kWmfCreatePen, {0, 1, 0, 0, 0});  // no slot left: dropped
  wmf.Record(kWmfSelectObject, {1}).Record(kWmfSelectObject, {0});
  wmf.Record(kWmfSelectObject, {7});  // beyond the table
  // Deleting the brush writes type 40, while the earlier palette deletion wrote nothing because no
  // enhanced object stood behind it. Selecting the emptied slot is then skipped.
  wmf.Record(kWmfDeleteObject, {2}).Record(kWmfSelectObject, {2});
  const std::vector<EmfRecordSpan> records = Rewritten(wmf.Finish());
  ASSERT_EQ(TypesOf(records), std::vector<uint32_t>({38, 39, 82, 37, 37, 40}));
  // The first field is the enhanced handle, which is the slot plus one: the pen in slot 1 has
  // handle 2, the brush in slot 2 has handle 3 and the font in slot 0 has handle 1.
  EXPECT_EQ(records[0].Fields(), std::vector<int32_t>({2, 0, 3, 0, 0x00FF}));
  EXPECT_EQ(records[1].Fields(), std::vector<int32_t>({3, 0, 0x113322, 0}));
  const EmfRecordSpan& created = records[2];
  EXPECT_EQ(created.I32(8), 1);
  EXPECT_EQ(created.I32(12), -20);
  EXPECT_EQ(created.I32(20), 900);
  EXPECT_EQ(created.I32(28), 700);
  EXPECT_EQ(created.bytes[32], 1);
  std::u16string face;
  // The face name follows 8 bytes of type and size, the 4-byte handle and 28 bytes of font fields.
  // It is stored in 16-bit units and ends at the first zero.
  for (size_t at = 40; at + 2 <= created.bytes.size(); at += 2) {
    const auto c = static_cast<char16_t>(created.bytes[at] | created.bytes[at + 1] << 8);
    if (c == 0) break;
    face.push_back(c);
  }
  EXPECT_EQ(face, u"Arial");
  EXPECT_EQ(records[3].Fields(), std::vector<int32_t>({2}));
  EXPECT_EQ(records[4].Fields(), std::vector<int32_t>({1}));
  EXPECT_EQ(records[5].Fields(), std::vector<int32_t>({3}));
}

TEST(WmfRewrite, ArcsRunAlongTheEllipseAndLeaveThePenWhereItWas) {
  WmfBuilder wmf;
  // Box 0..20 x 0..10, from the point right of the centre to the point above it.
  wmf.Record(kWmfMoveTo, {50, 50});
  // Read from the back, the words are the box 0,0,20,10, the start point 100,5 and the end point
  // 10,-100. Both points lie far off the ellipse and only give a direction from its centre 10,5,
  // so the arc really starts at 20,5.
  wmf.Record(kWmfArc, {-100, 10, 5, 100, 10, 20, 0, 0});
  wmf.Record(kWmfLineTo, {60, 60});
  wmf.Record(kWmfPie, {-100, 10, 5, 100, 10, 20, 0, 0});
  const std::vector<EmfRecordSpan> records = Rewritten(wmf.Finish());
  // The arc becomes move, arc-to, move. An arc-to first draws a line from the current position, so
  // the pen must already be on the start, and it leaves the pen at the arc's end. Without the move
  // back, the line to 60,60 would not start at 50,50. The pie is a path: begin, move to the
  // centre, line, arc-to, close, end, then stroke and fill.
  ASSERT_EQ(TypesOf(records),
            std::vector<uint32_t>({27, 27, 55, 27, 54, 59, 27, 54, 55, 61, 60, 63}));
  EXPECT_EQ(records[1].Fields(), std::vector<int32_t>({20, 5}));  // on the ellipse
  EXPECT_EQ(records[2].Fields(), std::vector<int32_t>({0, 0, 20, 10, 100, 5, 10, -100}));
  EXPECT_EQ(records[3].Fields(), std::vector<int32_t>({50, 50}));  // back to the pen
  EXPECT_EQ(records[6].Fields(), std::vector<int32_t>({10, 5}));   // the pie's centre
}

TEST(WmfRewrite, ARoundRectangleIsOneFigureWithAnArcAtEachCorner) {
  WmfBuilder wmf;
  // Corners 8 wide and 4 high on the box 10..30 x 20..40, given the wrong way round.
  wmf.Record(kWmfRoundRect, {4, 8, 20, 10, 40, 30});
  const std::vector<EmfRecordSpan> records = Rewritten(wmf.Finish());
  // Four arcs are joined by only three lines, because closing the figure draws the remaining edge.
  ASSERT_EQ(TypesOf(records),
            std::vector<uint32_t>({59, 27, 55, 54, 55, 54, 55, 54, 55, 61, 60, 63}));
  // The start is half a corner width in from the left: 10 + 8 / 2 = 14.
  EXPECT_EQ(records[1].Fields(), std::vector<int32_t>({14, 20}));
  // Counter-clockwise: top edge to the left edge round the top-left corner first.
  EXPECT_EQ(records[2].Fields(), std::vector<int32_t>({10, 20, 18, 24, 14, 20, 10, 22}));
  // The left edge runs down to half a corner height above the bottom: 40 - 4 / 2 = 38.
  EXPECT_EQ(records[3].Fields(), std::vector<int32_t>({10, 38}));
  // The last arc ends at 26,20 on the top edge, so the closing line runs straight back to 14,20.
  EXPECT_EQ(records[8].Fields(), std::vector<int32_t>({22, 20, 30, 24, 30, 22, 26, 20}));
}

TEST(WmfRewrite, TextKeepsItsBytesPointAndOpaqueBox) {
  WmfBuilder wmf;
  // The length comes first and the position last, y before x. The three characters need a padding
  // byte so that the position starts on a whole word; the length stays 3.
  wmf.Raw(kWmfTextOut, WmfArguments().I16(3).Text("abc").U8(0).I16(6).I16(5).Done());
  // Here the position comes first, again y before x, but the opaque box is stored left, top,
  // right, bottom and keeps its order.
  wmf.Raw(kWmfExtTextOut, WmfArguments()
                              .I16(8)
                              .I16(7)
                              .I16(2)
                              .I16(2)  // y, x, length, opaque
                              .I16(1)
                              .I16(2)
                              .I16(30)
                              .I16(40)
                              .Text("hi")
                              .Done());
  const std::vector<uint8_t> emf = Rewrite(wmf.Finish());
  std::vector<EmfRecordSpan> records = RecordsOf(emf);
  ASSERT_EQ(records.size(), kStartRecords + 3);
  const EmfRecordSpan& plain = records[kStartRecords];
  const EmfRecordSpan& boxed = records[kStartRecords + 1];
  EXPECT_EQ(plain.type, 83u);
  EXPECT_EQ(std::vector<int32_t>({plain.I32(36), plain.I32(40), plain.I32(44)}),
            std::vector<int32_t>({5, 6, 3}));
  // The field at 48 is the offset of the characters from the start of the record.
  EXPECT_EQ(
      std::string(plain.bytes.begin() + plain.I32(48), plain.bytes.begin() + plain.I32(48) + 3),
      "abc");
  EXPECT_EQ(std::vector<int32_t>({boxed.I32(36), boxed.I32(40), boxed.I32(52)}),
            std::vector<int32_t>({7, 8, 2}));
  EXPECT_EQ(std::vector<int32_t>({boxed.I32(56), boxed.I32(60), boxed.I32(64), boxed.I32(68)}),
            std::vector<int32_t>({1, 2, 30, 40}));

  CKVVectorFormat list;
  ASSERT_TRUE(ConvertEmfToVector(emf.data(), emf.size(), list));
  std::vector<std::u16string> texts;
  for (const auto& record : list.GetRecords()) {
    if (record->GetType() == kVFText) texts.push_back(static_cast<const VF_TEXT&>(*record).text);
  }
  // The list holds 16-bit text, so the 8-bit characters are widened on this second step and the
  // padding byte must not appear.
  EXPECT_EQ(texts, std::vector<std::u16string>({u"abc", u"hi"}));
}

TEST(WmfRewrite, BitmapsAndPatternBlocksBecomeImagesAndFilledBoxes) {
  WmfArguments stretch;
  // After the raster operation come source height, width, y and x, then destination height, width,
  // y and x. The bitmap follows directly at byte 20.
  stretch.U32(0xCC0020).I16(1).I16(2).I16(0).I16(0).I16(10).I16(20).I16(3).I16(4);
  std::vector<uint8_t> bytes = stretch.Done();
  const std::vector<uint8_t> dib = TwoPixelDib();
  bytes.insert(bytes.end(), dib.begin(), dib.end());
  WmfBuilder wmf;
  wmf.Raw(kWmfDibStretchBlt, bytes);
  // Height, width, y, x after the raster operation: a box of 6 x 5 at 8,7.
  wmf.Raw(kWmfPatBlt, WmfArguments().U32(0xF00021).I16(5).I16(6).I16(7).I16(8).Done());
  const std::vector<uint8_t> emf = Rewrite(wmf.Finish());
  const std::vector<EmfRecordSpan> records = RecordsOf(emf);
  ASSERT_EQ(records.size(), kStartRecords + 3);
  const EmfRecordSpan& image = records[kStartRecords];
  EXPECT_EQ(image.type, 81u);
  // Destination 4,3 of 20 x 10, source 2 x 1.
  EXPECT_EQ(std::vector<int32_t>({image.I32(24), image.I32(28), image.I32(72), image.I32(76)}),
            std::vector<int32_t>({4, 3, 20, 10}));
  // Source width and height, then the sizes of the bitmap header and of its pixels: 40 and 8, the
  // two parts of TwoPixelDib.
  EXPECT_EQ(std::vector<int32_t>({image.I32(40), image.I32(44), image.I32(52), image.I32(60)}),
            std::vector<int32_t>({2, 1, 40, 8}));
  const EmfRecordSpan& block = records[kStartRecords + 1];
  EXPECT_EQ(block.type, 76u);
  EXPECT_EQ(std::vector<int32_t>(
                {block.I32(24), block.I32(28), block.I32(32), block.I32(36), block.I32(40)}),
            std::vector<int32_t>({8, 7, 6, 5, 0xF00021}));

  CKVVectorFormat list;
  ASSERT_TRUE(ConvertEmfToVector(emf.data(), emf.size(), list));
  // Points into a record of the list, so it is valid only while the list is.
  const VF_RASTER* raster = nullptr;
  for (const auto& record : list.GetRecords()) {
    if (record->GetType() == kVFRaster) raster = static_cast<const VF_RASTER*>(record.get());
  }
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->width, 2);
  EXPECT_EQ(raster->height, 1);
}

// Two outcomes are told apart. A bad header refuses the whole conversion, while a bad record is
// left out and the output is still complete. Inputs made with Bytes have no end record and a
// header size of 0, and they must convert all the same.
TEST(WmfRewrite, DamagedMetafilesAreRefusedOrSkipTheirDamagedRecords) {
  const std::vector<uint8_t> sound = WmfBuilder().Finish();
  std::vector<uint8_t> memoryType = sound;
  // The low byte of the first header word, the metafile type, which the builder sets to 1.
  memoryType[0] = 3;
  std::vector<uint8_t> headerSize = sound;
  // The low byte of the second word, the header's length in words: 8 instead of 9.
  headerSize[2] = 8;
  struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool converts;
    size_t rewritten;  // records between the start records and the end record
  } cases[] = {
      {"empty", {}, false, 0},
      {"short header", std::vector<uint8_t>(sound.begin(), sound.begin() + 17), false, 0},
      {"unknown type", memoryType, false, 0},
      {"header size", headerSize, false, 0},
      {"record size zero", WmfBuilder().Sized(0, kWmfMoveTo, {1, 2}).Bytes(), true, 0},
      {"record size two", WmfBuilder().Sized(2, kWmfMoveTo, {1, 2}).Bytes(), true, 0},
      {"record past the end", WmfBuilder().Sized(0x40000000, kWmfMoveTo, {1, 2}).Bytes(), true, 0},
      {"record head cut", WmfBuilder().Word(9).Bytes(), true, 0},
      {"short move", WmfBuilder().Record(kWmfMoveTo, {1}).Finish(), true, 0},
      {"polygon count past record", WmfBuilder().Record(kWmfPolygon, {1000, 1, 2}).Finish(), true,
       0},
      {"negative polygon count", WmfBuilder().Record(kWmfPolygon, {-2, 1, 2}).Finish(), true, 0},
      {"polygon counts past record",
       WmfBuilder().Record(kWmfPolyPolygon, {2, 1, -1, 0, 0}).Finish(), true, 0},
      {"polygon count list cut", WmfBuilder().Record(kWmfPolyPolygon, {40, 1}).Finish(), true, 0},
      {"text past record", WmfBuilder().Record(kWmfTextOut, {500, 0x6261}).Finish(), true, 0},
      {"negative text length", WmfBuilder().Record(kWmfTextOut, {-1, 0, 0}).Finish(), true, 0},
      {"opaque text without box", WmfBuilder().Record(kWmfExtTextOut, {1, 1, 0, 2}).Finish(), true,
       0},
      {"short font", WmfBuilder().Record(kWmfCreateFont, {1, 2, 3}).Finish(), true, 0},
      {"pattern brush without bitmap",
       WmfBuilder().Record(kWmfDibCreatePatternBrush, {5, 0, -1, -1}).Finish(), true, 0},
      {"bitmap colour table past record",
       WmfBuilder()
           .Raw(kWmfDibStretchBlt,
                [] {
                  // A valid stretch record up to the bitmap, whose header then claims 0x7FFFFFFF
                  // colours with no bytes after it. The size of such a table cannot be taken at
                  // its word, neither in the sum nor in the read.
                  WmfArguments a;
                  a.U32(0xCC0020).I16(1).I16(2).I16(0).I16(0).I16(10).I16(20).I16(3).I16(4);
                  a.U32(40)
                      .U32(2)
                      .U32(1)
                      .I16(1)
                      .I16(8)
                      .U32(0)
                      .U32(0)
                      .U32(0)
                      .U32(0)
                      .U32(0x7FFFFFFF)
                      .U32(0);
                  return a.Done();
                }())
           .Finish(),
       true, 0},
      {"select without objects", WmfBuilder(0).Record(kWmfSelectObject, {0}).Finish(), true, 0},
      {"delete beyond the table", WmfBuilder(1).Record(kWmfDeleteObject, {-1}).Finish(), true, 0},
      {"no end record", WmfBuilder().Record(kWmfMoveTo, {1, 2}).Bytes(), true, 1},
  };
  for (const DamagedCase& c : cases) {
    KVMetafilePict picture;
    picture.xExt = 100;
    picture.yExt = 100;
    picture.bits = c.bytes.data();
    picture.length = c.bytes.size();
    std::vector<uint8_t> emf;
    // Stops at the first wrong outcome, because the checks below depend on which of the two it
    // was.
    ASSERT_EQ(ConvertWmfToEmf(picture, emf), c.converts) << c.name;
    if (!c.converts) {
      EXPECT_TRUE(emf.empty()) << c.name;
      continue;
    }
    // The end record is counted even where the input had none, so the rewrite has to write its
    // own.
    EXPECT_EQ(RecordsOf(emf).size(), kStartRecords + c.rewritten + 1) << c.name;
    CKVVectorFormat list;
    EXPECT_TRUE(ConvertEmfToVector(emf.data(), emf.size(), list)) << c.name;
    EXPECT_FALSE(list.IsRecording()) << c.name;
  }
}

TEST(WmfMetafileData, AWindowsMetafileDrawsItsShapesInItsFrame) {
  // A 100 x 50 window filling a frame of 20 x 10 mm: a rectangle over the right half.
  WmfBuilder wmf;
  // The window is 100 wide and 50 high, stored y first; the rectangle is bottom 50, right 100, top
  // 0, left 50.
  wmf.Record(kWmfSetWindowExt, {50, 100}).Record(kWmfRectangle, {50, 100, 0, 50});
  const std::vector<uint8_t> bytes = wmf.Finish();
  CKVResDataMF data;
  ASSERT_TRUE(
      data.LoadFromWmfBits(bytes.data(), static_cast<int32_t>(bytes.size()), 8, 2000, 1000));
  // The frame of 2000 x 1000 in 0.01 mm is 200 x 100 model units, so each window unit becomes two.
  // The rectangle from 50,0 to 100,50 lands on 100,0 to 200,100.
  EXPECT_DOUBLE_EQ(data.m_size.x, 200.0);
  EXPECT_DOUBLE_EQ(data.m_size.y, 100.0);
  const CKVVectorFormat* list = data.GetVectorList();
  ASSERT_NE(list, nullptr);
  std::vector<KV_DPOINT> points;
  for (const auto& record : list->GetRecords()) {
    if (record->GetType() == kVFGStart)
      points.push_back(static_cast<const VF_GSTART&>(*record).point);
    if (record->GetType() == kVFLine) points.push_back(static_cast<const VF_LINE&>(*record).point);
  }
  // One start point and four line ends make up the outline; the point at index 2 is the corner
  // opposite the start.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_DOUBLE_EQ(points[0].x, 100.0);
  EXPECT_DOUBLE_EQ(points[0].y, 0.0);
  EXPECT_DOUBLE_EQ(points[2].x, 200.0);
  EXPECT_DOUBLE_EQ(points[2].y, 100.0);

  // Extents that only suggest proportions (negative) still give a frame of their size.
  ASSERT_TRUE(data.LoadFromWmfBits(bytes.data(), static_cast<int32_t>(bytes.size()), 8, -2000,
                                   -1000));
  EXPECT_DOUBLE_EQ(data.m_size.x, 200.0);
  EXPECT_DOUBLE_EQ(data.m_size.y, 100.0);

  // Bytes that are no Windows metafile are refused and leave the data as it was.
  const uint8_t text[] = "not a metafile at all";
  // The earlier size is checked afterwards to show that a refused load does not replace it with
  // the 10 x 10 passed here.
  EXPECT_FALSE(data.LoadFromWmfBits(text, sizeof text, 8, 10, 10));
  EXPECT_DOUBLE_EQ(data.m_size.x, 200.0);
}

}  // namespace
