/*
 * Compares the bytes that shape records, fill and line styles and a whole shape tag write with
 * byte strings laid out by hand. Single records go through ShapeRecordBytes, which supplies the
 * index widths that a shape otherwise works out from its style counts. The shape tests keep a
 * fixed order: add the styles, call FinishStyles, then add or inspect records. Long edges are read
 * back with a bit reader instead, because there the end point and the number of pieces matter, not
 * one exact split.
 */
#include "formats/flash/swf/swf_shape.h"

#include <gtest/gtest.h>

#include "formats/flash/swf/swf_movie.h"
#include "tests/formats/flash/swf/swf_bit_reader.h"
#include "tests/formats/flash/swf/swf_test_bytes.h"

namespace {

// A change record writes its style indexes in fields whose widths it doesn't know by itself, so
// both widths are set before writing. With width 0 an index takes no bits even when its flag is
// set, which is why the case with three flags fits in the single byte 0x38.
SwfBytes ShapeRecordBytes(FShapeRec&& record, int fillBits = 0, int lineBits = 0) {
  record.SetFillBits(fillBits);
  record.SetLineBits(lineBits);
  return SwfBytesOf(record);
}

TEST(SwfShape, ShapeRecordEncodings) {
  struct Case {
    const char* name;
    SwfBytes written;
    SwfBytes expected;
  };
  // Worked example for the vertical edge, 0xC9 0x50: bits 1 and 1 say edge and straight, 0010 is
  // the field width less two, 0 and 1 say not general but vertical, and 0101 is 5 in four signed
  // bits. The rest is padding. The general edge has 1 in place of the two direction bits and then
  // holds both deltas.
  const std::vector<Case> cases = {
      {"vertical", ShapeRecordBytes(FShapeRecEdgeStraight(0, 5)), {0xC9, 0x50}},
      {"horizontal", ShapeRecordBytes(FShapeRecEdgeStraight(5, 0)), {0xC8, 0x50}},
      {"general", ShapeRecordBytes(FShapeRecEdgeStraight(5, 5)), {0xCA, 0xAA}},
      {"two bits at least", ShapeRecordBytes(FShapeRecEdgeStraight(1, 1)), {0xC2, 0xA0}},
      {"zero edge", ShapeRecordBytes(FShapeRecEdgeStraight(0, 0)), {0xC1, 0x00}},
      {"curve", ShapeRecordBytes(FShapeRecEdgeCurved(1, 2, 3, 4)), {0x88, 0x48, 0xD0}},
      {"style change without move", ShapeRecordBytes(FShapeRecChange(false, true, false, false, 0, 0, 0, 1, 0), 1, 1),
       {0x12}},
      {"move with a fill", ShapeRecordBytes(FShapeRecChange(false, true, false, true, 3, -2, 0, 1, 0), 1, 0),
       {0x14, 0x6F, 0x40}},
      {"no styles, no index fields", ShapeRecordBytes(FShapeRecChange(true, true, true, false, 0, 0, 1, 1, 1), 0, 0),
       {0x38}},
      {"end", ShapeRecordBytes(FShapeRecEnd()), {0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(SwfShape, DefineShapeWithOneFillAndOneLine) {
  FMovie movie;
  FDTDefineShape shape(movie, FRect(0, 0, 100, 100));
  EXPECT_EQ(shape.AddSolidFillStyle(FColor(255, 0, 0, 128)), 1);
  EXPECT_EQ(shape.AddLineStyle(20, FColor(0, 0, 255, 10)), 1);
  shape.FinishStyles();
  shape.AddShapeRecord(std::make_unique<FShapeRecChange>(true, true, false, true, 0, 0, 0, 1, 1));
  shape.AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(100, 0));
  shape.AddShapeRecord(std::make_unique<FShapeRecEnd>());
  EXPECT_EQ(shape.GetCharacterId(), 1);
  // The first two bytes are 0x0098, which is tag code 2 times 64 plus a length of 24. After the
  // styles, 0x11 gives one bit to fill indexes and one to line indexes. The records then follow
  // without byte alignment between them, so the edge begins in the last bit of 0x27.
  EXPECT_EQ(SwfTagBytes(shape), (SwfBytes{0x98, 0x00, 0x01, 0x00, 0x40, 0x03, 0x20, 0x03, 0x20, 0x01, 0x00, 0xFF,
                                          0x00, 0x00, 0x01, 0x14, 0x00, 0x00, 0x00, 0xFF, 0x11, 0x34, 0x27, 0xB0,
                                          0xC8, 0x00}))
      << "colours are RGB even when given with alpha";
}

TEST(SwfShape, StyleIndexBitsFollowTheStyleCounts) {
  struct Case {
    int fills;
    int lines;
    int fillBits;
    int lineBits;
  };
  // Index 0 stands for no style, so the width must hold the count itself: two fills need indexes
  // up to 2 and hence two bits, and 4 lines need three.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 3, 2, 2}, {255, 4, 8, 3}}) {
    FMovie movie;
    FDTDefineShape shape(movie, FRect());
    for (int i = 0; i < c.fills; ++i) shape.AddSolidFillStyle(FColor(i % 256, 0, 0));
    for (int i = 0; i < c.lines; ++i) shape.AddLineStyle(1, FColor());
    shape.FinishStyles();
    ASSERT_NE(shape.Shape(), nullptr);
    EXPECT_EQ(shape.Shape()->fillBits, c.fillBits) << c.fills;
    EXPECT_EQ(shape.Shape()->lineBits, c.lineBits) << c.lines;
    if (c.fills == 255) {
      const SwfBytes bytes = SwfTagBytes(shape);
      // long header (6), id (2), empty rectangle (2), then the extended count.
      ASSERT_GT(bytes.size(), 13u);
      // A count of 255 no longer fits the one-byte form, so 0xFF is followed by the count in 16
      // bits, low byte first.
      EXPECT_EQ((SwfBytes{bytes[10], bytes[11], bytes[12]}), (SwfBytes{0xFF, 0xFF, 0x00}));
    }
  }
}

TEST(SwfShape, FillStylesOfEveryKind) {
  FGradient gradient;
  gradient.Add(FGradRecord(0, FColor(1, 2, 3, 9)));
  gradient.Add(FGradRecord(255, FColor(4, 5, 6)));
  struct Case {
    const char* name;
    SwfBytes written;
    SwfBytes expected;
  };
  // The alpha given to a colour is dropped here, and a default matrix takes one zero byte.
  const std::vector<Case> cases = {
      {"solid", SwfBytesOf(FFillStyleSolid(FColor(7, 8, 9))), {0x00, 7, 8, 9}},
      {"linear", SwfBytesOf(FFillStyleGradient(true, FMatrix(), gradient)), {0x10, 0x00, 2, 0, 1, 2, 3, 255, 4, 5, 6}},
      {"radial", SwfBytesOf(FFillStyleGradient(false, FMatrix(), FGradient())), {0x12, 0x00, 0}},
      {"repeating bitmap", SwfBytesOf(FFillStyleBitmap(true, 0x0102, FMatrix())), {0x40, 0x02, 0x01, 0x00}},
      {"clipped bitmap", SwfBytesOf(FFillStyleBitmap(false, 3, FMatrix())), {0x41, 0x03, 0x00, 0x00}},
      {"line style", SwfBytesOf(FLineStyle(300, FColor(1, 2, 3, 4))), {0x2C, 0x01, 1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;

  FGradient tooMany;
  // The positions run from 0 to 240 and so stay within a byte, which leaves the number of colours
  // as the reason for the failure.
  for (int i = 0; i < 9; ++i) tooMany.Add(FGradRecord(i * 30, FColor()));
  FBitStream stream;
  FFillStyleGradient(true, FMatrix(), tooMany).Write(stream);
  EXPECT_TRUE(stream.Failed()) << "a shape of this version holds 8 gradient colours";
}

// Edges longer than one record holds come out as several records that end at the same point.
TEST(SwfShape, LongEdgesAreSplitAndEndWhereTheyShould) {
  struct Case {
    bool curved;
    int64_t a, b, c, d;
  };
  const std::vector<Case> cases = {
      {false, 65535, 0, 0, 0},   {false, 65536, 0, 0, 0},      {false, -200000, 3, 0, 0},
      {false, 0, 1000000000, 0, 0}, {false, 123457, -98765, 0, 0}, {true, 70000, 0, 0, 70000},
      {true, -300000, 5, 1, 400000}, {true, 1000000000, -1000000000, 1000000000, 1000000000},
  };
  for (const Case& c : cases) {
    FBitStream stream;
    if (c.curved) FShapeRecEdgeCurved(c.a, c.b, c.c, c.d).Write(stream);
    else FShapeRecEdgeStraight(c.a, c.b).Write(stream);
    FShapeRecEnd().Write(stream);
    SwfBitReader reader(stream.Bytes());
    const SwfEdgeWalk walk = WalkSwfEdges(reader, 0, 0);
    ASSERT_TRUE(walk.ok) << c.a;
    // A curve's second pair is relative to its control point, so the end is the sum of both pairs:
    // 70000,0 and 0,70000 end at 70000,70000.
    const int64_t endX = c.curved ? c.a + c.c : c.a;
    const int64_t endY = c.curved ? c.b + c.d : c.b;
    EXPECT_EQ(walk.x, endX) << c.a << "," << c.b;
    EXPECT_EQ(walk.y, endY) << c.a << "," << c.b;
    // One record holds deltas up to 65535, so 65535 must stay whole while 65536 must be split.
    const bool fitsOne = std::max({std::abs(c.a), std::abs(c.b), std::abs(c.c), std::abs(c.d)}) <= 65535;
    EXPECT_EQ(walk.edges == 1, fitsOne) << c.a << "," << c.b;
    EXPECT_EQ(walk.curvedEdges > 0, c.curved);
  }
}

}  // namespace
