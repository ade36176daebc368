/*
 * Exercises the reader of a shape's property table and the handlers that turn its entries into
 * paint cells, text settings and outlines. PptFopt builds a table as bytes, PptReadFopt parses it,
 * and the result is either queried on the reader or applied to PptRecordingPaint, which keeps
 * cells in a map and calls in a log. Tests that need no parsing put entries in with Set. Where a
 * whole map or log is compared, an extra write or call fails the test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "formats/powerpoint/import/shapes/ppt_shape_props.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

// A paint that records what the handlers do to it.
class PptRecordingPaint : public CPptPaintTarget {
 public:
  // Holds just what a case preset or a handler wrote, so comparing the whole map also catches
  // writes to cells the case does not name.
  std::map<PptPaintCell, int32_t> cells;
  std::vector<std::string> log;
  bool shape = true;

  void SetCell(PptPaintCell cell, int32_t value) override { cells[cell] = value; }
  int32_t GetCell(PptPaintCell cell) const override {
    const auto found = cells.find(cell);
    // An unset cell reads as 0 without being inserted, so a handler that merely looks at a cell
    // leaves the compared map unchanged.
    return found == cells.end() ? 0 : found->second;
  }
  void RotateByDegrees(int degrees) override { Note("rotate", degrees); }
  void SetTextVAlign(int valign) override { Note("valign", valign); }
  void SetTextAngle(double radians) override { Note("angle", radians); }
  // Logs the length in UTF-16 units, not the characters.
  void SetText(const std::u16string& text) override { Note("text", static_cast<double>(text.size())); }
  void SetTextFont(const std::u16string& face) override { Note("font", static_cast<double>(face.size())); }
  bool IsShape() const override { return shape; }
  void BeginOutline() override { log.push_back("begin"); }
  void AddMoveTo(double x, double y) override { Note("move", x, y); }
  void AddLineTo(double x, double y) override { Note("line", x, y); }
  // A new start clears the knot flag and a knot sets it. Moves and lines leave it alone, so
  // LastRowIsSplineKnot answers for the latest spline call.
  void AddSplineStart(double x, double y, double, double) override { Note("start", x, y); lastKnot = false; }
  void AddSplineKnot(double x, double y, double, double) override { Note("knot", x, y); lastKnot = true; }
  bool LastRowIsSplineKnot() const override { return lastKnot; }
  void SetSectionFilled() override { log.push_back("filled"); }
  void EndOutline() override { log.push_back("end"); }

 private:
  void Note(const char* what, double a, double b = 0) {
    char text[64];
    // %g keeps six significant digits and drops trailing zeros, so half of pi is logged as 1.5708
    // and 30.0 as 30. Calls with one argument still end in the default 0, as in "rotate 270 0".
    std::snprintf(text, sizeof text, "%s %g %g", what, a, b);
    log.push_back(text);
  }
  bool lastKnot = false;
};

struct PptProp {
  // The low 14 bits are the property id. 0x4000 marks a reference to a blip and 0x8000 marks
  // complex data, in which case op is the size of that data in bytes rather than a value.
  uint16_t opid;
  uint32_t op;
};

// An FOPT body: the entries, then the complex data.
PptBytes PptFopt(std::initializer_list<PptProp> props, const PptBytes& complex = {}) {
  PptBytes out;
  // Each entry takes six bytes. Their number is not part of the body, so the caller passes it to
  // Read separately.
  for (const PptProp& prop : props) {
    PptPut16(out, prop.opid);
    PptPut32(out, prop.op);
  }
  // Nothing separates the complex blocks. The reader can split them just by the sizes in the
  // entries, so the blocks must be joined in the order of their entries.
  out.insert(out.end(), complex.begin(), complex.end());
  return out;
}

void PptReadFopt(CPptShapePropReader& reader, const PptBytes& body, uint32_t count) {
  CPptStream stream(body);
  reader.Read(stream, count, static_cast<uint32_t>(body.size()), true);
  // Read looks through the table and puts the stream back where it started, here at 0.
  EXPECT_EQ(stream.Tell(), 0u);
}

TEST(PptShapePropsTest, ReadKeepsAscendingFirstEntries) {
  CPptColorScheme scheme;
  CPptShapePropReader reader(scheme);
  // The second 0x0181 repeats the last kept id and 0x0080 lies below it, so both are dropped.
  // 0x01C0 and 0x4500, which becomes 0x500, still ascend and are kept.
  PptReadFopt(reader, PptFopt({{0x0181, 1}, {0x0181, 2}, {0x0080, 3}, {0x01C0, 4}, {0x4500, 5}}), 5);
  uint32_t value = 0;
  ASSERT_TRUE(reader.Get(0x181, value));
  EXPECT_EQ(value, 1u);
  EXPECT_FALSE(reader.Get(0x80, value));  // below the last kept id
  ASSERT_TRUE(reader.Get(0x1C0, value));
  ASSERT_TRUE(reader.Get(0x500, value));  // 0x4500 keeps its low 14 bits
  EXPECT_EQ(value, 5u);
  // Set is not bound by the ascending rule of Read: the id that was just refused can be put in
  // directly.
  reader.Set(0x80, 9);
  EXPECT_TRUE(reader.Get(0x80, value));
  reader.Clear();
  EXPECT_FALSE(reader.Get(0x181, value));
}

TEST(PptShapePropsTest, ComplexDataInItsOrder) {
  // The explicit length 3 keeps the terminator in the string, which gives the 6 bytes named by
  // entry 0x80C0. The expected text below comes back without it.
  const PptBytes texts = PptUtf16Body(std::u16string(u"Hi\0", 3));
  const PptBytes font = PptUtf16Body(std::u16string(u"Arial\0", 6));
  // An array starts with three 16-bit words: the count, the count again and the element size. Two
  // points of 8 bytes after that 6-byte header make 22 bytes.
  const PptBytes vertices = PptJoin({PptLe16({2, 2, 8}), PptLe32({576, 0, 0, static_cast<uint32_t>(-576)})});
  const PptBytes segments = PptLe16({2, 2, 2, 0x4000, 0x0001});
  CPptColorScheme scheme;
  CPptShapePropReader reader(scheme);
  // The last entry, 0x8200, claims 100 bytes although the data ends with the segments. The blocks
  // ahead of it must still be read.
  PptReadFopt(reader,
              PptFopt({{0x80C0, 6}, {0x80C5, 12}, {0xC145, static_cast<uint32_t>(vertices.size())},
                       {0xC146, static_cast<uint32_t>(segments.size())}, {0x8200, 100}},
                      PptJoin({texts, font, vertices, segments})),
              5);
  ASSERT_NE(reader.Complex(0xC0), nullptr);
  EXPECT_EQ(reader.Complex(0xC0)->text, u"Hi");
  ASSERT_NE(reader.Complex(0xC5), nullptr);
  EXPECT_EQ(reader.Complex(0xC5)->text, u"Arial");
  ASSERT_NE(reader.Complex(0x145), nullptr);
  const auto& points = reader.Complex(0x145)->vertices.points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 576);
  EXPECT_EQ(points[1].y, -576);
  ASSERT_NE(reader.Complex(0x146), nullptr);
  // The header words 2, 2, 2 are gone and just the two segment words remain.
  EXPECT_EQ(reader.Complex(0x146)->segments, (std::vector<uint16_t>{0x4000, 1}));
}

TEST(PptShapePropsTest, ComplexSizesBeyondTheTableAllocateNothing) {
  CPptColorScheme scheme;
  CPptShapePropReader reader(scheme);
  // The first entry claims 0x7FFFFFFF bytes where 6 are present. The second has a size that fits,
  // but its header promises 0xFFFF vertices of 8 bytes with none following. Neither may lead to an
  // allocation of the claimed size.
  PptReadFopt(reader, PptFopt({{0x80C0, 0x7FFFFFFF}, {0xC145, 6}}, PptLe16({0xFFFF, 0xFFFF, 8})), 2);
  uint32_t value = 0;
  // The entry itself stays readable even though its complex data was refused.
  EXPECT_TRUE(reader.Get(0xC0, value));
  EXPECT_EQ(reader.Complex(0xC0), nullptr);
  EXPECT_EQ(reader.Complex(0x145), nullptr);
  // A count of entries far above those present stops at the end of the bytes.
  PptReadFopt(reader, PptFopt({{0x0181, 7}}), 0xFFFFFFFF);
  EXPECT_TRUE(reader.Get(0x181, value));
}

TEST(PptShapePropsTest, FixedPointAnglesToWholeDegrees) {
  // Values are signed 16.16 fixed point, brought into 0 to 359. The fraction is cut towards zero
  // before wrapping: -90.5 becomes -90 and then 270, where rounding down would give 269.
  // 0xFFA60000 is -90 as a raw word, since 0xFFA6 is -90 in 16 bits.
  const std::pair<int32_t, int> cases[] = {
      {-90 * 65536, 270}, {90 * 65536, 90},   {-45 * 65536, 315}, {-135 * 65536, 225},
      {0, 0},             {360 * 65536, 0},   {-360 * 65536, 0},  {-90 * 65536 - 32768, 270},
      {45 * 65536 + 65535, 45}, {static_cast<int32_t>(0xFFA60000), 270},
  };
  for (const auto& [value, degrees] : cases) {
    EXPECT_EQ(CPptShapePropReader::FixedToDegrees(static_cast<uint32_t>(value)), degrees) << value;
  }
}

TEST(PptShapePropsTest, HandlerTableCoversTheHandledIds) {
  // These ids are decimal while the other tests mostly use hex: 384 is 0x180, 447 is 0x1BF and 511
  // is 0x1FF.
  const uint16_t handled[] = {4, 135, 136, 192, 197, 260, 325, 384, 385, 387, 390, 395, 396,
                              447, 448, 459, 462, 464, 465, 466, 467, 468, 469, 511, 513, 575};
  int present = 0;
  for (uint16_t id = 0; id < 1200; ++id) {
    if (CPptShapePropReader::HandlerFor(id) != nullptr) ++present;
  }
  for (uint16_t id : handled) EXPECT_NE(CPptShapePropReader::HandlerFor(id), nullptr) << id;
  // Comparing the totals makes the check work both ways, so a handler added for another id below
  // 1200 fails here until the list names it.
  EXPECT_EQ(present, static_cast<int>(std::size(handled)));
}

struct PptHandlerCase {
  const char* name;
  std::vector<PptProp> props;
  bool placeholderOnSlide;
  // Cells present on the paint before Apply; a handler that must leave a cell alone is tested by
  // finding the same value in after.
  std::map<PptPaintCell, int32_t> before;
  std::map<PptPaintCell, int32_t> after;
};

TEST(PptShapePropsTest, HandlersWriteTheCells) {
  using C = PptPaintCell;
  // The shade cases set several ids but expect one combined result: angle, focus and rectangle
  // entries pick the pattern and decide which colour goes to which cell. At -90 degrees the
  // pattern is 50 with the colours as given, and with focus 50 it is 54 with them swapped. An
  // angle of 10 degrees writes nothing. For the line width, 25400 is 2 points at 12700 units each.
  // In "line off" the 0x1FF entry prevails over the dash style from 0x1CE, leaving pattern 0.
  const PptHandlerCase cases[] = {
      {"linear shade at -90", {{0x180, 7}, {0x181, 0xFF0000}, {0x183, 0x0000FF}, {0x18B, 0xFFA60000}}, false, {},
       {{C::kFillPattern, 50}, {C::kFillColor, 0xFF0000}, {C::kFillPatColor, 0x0000FF}}},
      {"linear shade at -90, focus 50", {{0x180, 7}, {0x181, 0xFF0000}, {0x183, 0x0000FF}, {0x18B, 0xFFA60000}, {0x18C, 50}},
       false, {}, {{C::kFillPattern, 54}, {C::kFillPatColor, 0xFF0000}, {C::kFillColor, 0x0000FF}}},
      {"linear shade at -45, focus 100", {{0x180, 7}, {0x18B, 0xFFD30000}, {0x18C, 100}}, false, {}, {{C::kFillPattern, 57}}},
      {"linear shade at an odd angle", {{0x180, 7}, {0x18B, 0x000A0000}}, false, {}, {}},
      {"centre rectangle to left and bottom", {{0x180, 5}, {0x181, 1}, {0x183, 2}, {0x18D, 0}, {0x190, 0}}, false, {},
       {{C::kFillPattern, 59}, {C::kFillPatColor, 1}, {C::kFillColor, 2}}},
      {"shape shade, focus 100", {{0x180, 6}, {0x181, 1}, {0x18C, 100}}, false, {},
       {{C::kFillPattern, 60}, {C::kFillPatColor, 1}}},
      {"shape shade", {{0x180, 6}, {0x181, 1}}, false, {}, {{C::kFillPattern, 60}, {C::kFillColor, 1}}},
      {"not filled", {{0x180, 0}, {0x181, 1}, {0x1BF, 0x100000}}, false, {}, {{C::kFillColor, 1}, {C::kFillPattern, 0}}},
      {"filled keeps a pattern", {{0x1BF, 0x100010}}, false, {{C::kFillPattern, 8}}, {{C::kFillPattern, 8}}},
      {"filled without a pattern", {{0x1BF, 0x10}}, false, {}, {{C::kFillPattern, 1}}},
      {"placeholder hit-test only", {{0x1BF, 0x10001}}, true, {{C::kFillPattern, 3}}, {{C::kFillPattern, 3}}},
      {"line width 2 points", {{0x1CB, 25400}}, false, {}, {{C::kLineWeight, 7}}},
      {"line width 9525", {{0x1CB, 9525}}, false, {}, {{C::kLineWeight, 2}}},
      {"dashing", {{0x1CE, 10}}, false, {}, {{C::kLinePattern, 13}}},
      {"unknown dashing", {{0x1CE, 11}}, false, {{C::kLinePattern, 2}}, {{C::kLinePattern, 2}}},
      {"arrowheads", {{0x1D0, 0}, {0x1D1, 3}}, false, {{C::kLineBegin, 9}}, {{C::kLineBegin, 9}, {C::kLineEnd, 26}}},
      {"arrow sizes, last wins", {{0x1D2, 2}, {0x1D5, 0}}, false, {}, {{C::kLineEndsSize, 0}}},
      {"placeholder loses its line", {{0x1FF, 0x90001}}, true, {{C::kLinePattern, 1}}, {{C::kLinePattern, 0}}},
      {"placeholder keeps its master's line", {{0x1FF, 0x80000}}, true, {{C::kLinePattern, 4}}, {{C::kLinePattern, 4}}},
      {"line off", {{0x1CE, 1}, {0x1FF, 0x80000}}, false, {}, {{C::kLinePattern, 0}}},
      {"line on", {{0x1FF, 0x80008}}, false, {}, {{C::kLinePattern, 1}}},
      {"shadow", {{0x201, 0x08000002}, {0x23F, 0x20002}}, false, {}, {{C::kShadowColor, 0x808080}, {C::kShadowPattern, 1}}},
      {"no shadow", {{0x23F, 0x20000}}, false, {}, {}},
  };
  CPptColorScheme scheme;
  for (const PptHandlerCase& c : cases) {
    // A fresh reader for each case keeps entries of one from reaching the next.
    CPptShapePropReader reader(scheme);
    // Set skips the byte parsing, so these cases depend on the handlers alone.
    for (const PptProp& prop : c.props) reader.Set(prop.opid, prop.op);
    PptRecordingPaint paint;
    paint.cells = c.before;
    reader.Apply(paint, 100, 100, false, c.placeholderOnSlide);
    // The map must match in full, so "no shadow" passes just when nothing at all was written.
    EXPECT_EQ(paint.cells, c.after) << c.name;
  }
}

TEST(PptShapePropsTest, TextHandlers) {
  // Anchors 4, 12 and 9 give three different alignments, 1, 0 and 2. The expected log has a single
  // entry, so no other text call may come with it.
  const std::pair<uint32_t, const char*> anchors[] = {{4, "valign 1 0"}, {12, "valign 0 0"}, {9, "valign 2 0"}};
  CPptColorScheme scheme;
  for (const auto& [anchor, expected] : anchors) {
    CPptShapePropReader reader(scheme);
    reader.Set(135, anchor);
    PptRecordingPaint paint;
    reader.Apply(paint, 10, 10, false, false);
    EXPECT_EQ(paint.log, std::vector<std::string>{expected}) << anchor;
  }
  CPptShapePropReader reader(scheme);
  // -90 degrees in 16.16 form reaches the paint as a whole, non-negative 270, while property 136
  // is passed on in radians.
  reader.Set(4, static_cast<uint32_t>(-90 * 65536));
  reader.Set(136, 1);
  PptRecordingPaint paint;
  reader.Apply(paint, 10, 10, false, false);
  EXPECT_EQ(paint.log, (std::vector<std::string>{"rotate 270 0", "angle 1.5708 0"}));
}

// The outline of `segments` over `points` on a paint of 576 x 576 model units whose geometry box
// is 576 square: a vertex unit is a model unit.
std::vector<std::string> PptOutline(const std::vector<std::pair<int32_t, int32_t>>& points,
                                    const std::vector<uint16_t>& segments) {
  // The header gives the count twice and then the element size, 8 bytes for a pair of 32-bit
  // coordinates.
  PptBytes vertexBytes = PptLe16({static_cast<uint32_t>(points.size()), static_cast<uint32_t>(points.size()), 8});
  for (const auto& [x, y] : points) {
    PptPut32(vertexBytes, static_cast<uint32_t>(x));
    PptPut32(vertexBytes, static_cast<uint32_t>(y));
  }
  PptBytes segmentBytes = PptLe16({static_cast<uint32_t>(segments.size()), static_cast<uint32_t>(segments.size()), 2});
  for (uint16_t word : segments) PptPut16(segmentBytes, word);
  CPptColorScheme scheme;
  CPptShapePropReader reader(scheme);
  // 322 and 323 give the geometry box its width and height of 576. They are plain values without a
  // handler of their own and serve the outline that property 325 (0x145) or 0x146 describes.
  PptReadFopt(reader,
              PptFopt({{322, 576}, {323, 576}, {0xC145, static_cast<uint32_t>(vertexBytes.size())},
                       {0xC146, static_cast<uint32_t>(segmentBytes.size())}},
                      PptJoin({vertexBytes, segmentBytes})),
              4);
  PptRecordingPaint paint;
  // The paint has the same size as the geometry box, so the scale is 1 and logged coordinates
  // equal the vertices passed in.
  reader.Apply(paint, 576, 576, false, false);
  return paint.log;
}

TEST(PptShapePropsTest, FreeFormOutlines) {
  // 0x4000 moves, 0x0001 draws one line, 0x6001 closes and 0x8000 ends. Closing marks the section
  // as filled and adds no line back to the start; the outlines below without it log no "filled".
  EXPECT_EQ(PptOutline({{0, 0}, {10, 0}, {10, 10}}, {0x4000, 0x0001, 0x0001, 0x6001, 0x8000}),
            (std::vector<std::string>{"begin", "move 0 0", "line 10 0", "line 10 10", "filled", "end"}));
  // Two curves sharing (30, 0) midway between (20, 0) and (40, 0): one start, two knots.
  EXPECT_EQ(PptOutline({{0, 0}, {10, 10}, {20, 0}, {30, 0}, {40, 0}, {50, 10}, {60, 0}}, {0x4000, 0x2002}),
            (std::vector<std::string>{"begin", "move 0 0", "start 0 0", "knot 30 0", "knot 60 0", "end"}));
  // The shared point (30, 0) is no longer the middle of its neighbours, which is now 32.5, so the
  // curves cannot share one spline and a second start is logged at (30, 0).
  EXPECT_EQ(PptOutline({{0, 0}, {10, 10}, {20, 0}, {30, 0}, {45, 0}, {50, 10}, {60, 0}}, {0x4000, 0x2002}),
            (std::vector<std::string>{"begin", "move 0 0", "start 0 0", "knot 30 0", "start 30 0", "knot 60 0", "end"}));
  // Counts in the upper bits of the 13-bit field, and segments naming absent vertices, end the
  // outline without reading past the list.
  EXPECT_EQ(PptOutline({{0, 0}, {1, 1}}, {0x4000, 0x0100, 0x0001}),
            (std::vector<std::string>{"begin", "move 0 0", "end"}));
  // One curve needs three vertices, and here even the first point is not moved to, so the outline
  // stays empty.
  EXPECT_EQ(PptOutline({{0, 0}}, {0x2001}), (std::vector<std::string>{"begin", "end"}));
}

// A pattern blip of `rows`, at offset 5 of a "Pictures" stream.
PptBytes PptPictures(const uint8_t (&rows)[8]) {
  // 17 bytes stand between the record header and the bitmap: a 16-byte identifier and a tag byte,
  // all zero here.
  PptBytes body(17, 0);
  // A 40-byte bitmap header for 8 by 8 pixels at 1 bit, with 32 bytes of image data, followed by a
  // palette of black and white.
  const PptBytes info = PptJoin({PptLe32({40, 8, 8}), PptLe16({1, 1}), PptLe32({0, 32, 0, 0, 2, 0}), PptLe32({0, 0xFFFFFF})});
  body.insert(body.end(), info.begin(), info.end());
  // Bitmap rows are padded to four bytes, so just the first byte of each holds pixels.
  for (uint8_t row : rows) body.insert(body.end(), {row, 0, 0, 0});
  // Five bytes of padding in front make the offset count: a reader that started at 0 would find no
  // record.
  return PptJoin({PptBytes(5, 0), PptRecord(0xF01F, 0x7A8, 0, body)});
}

TEST(PptShapePropsTest, FillBlipFromThePictureStore) {
  const uint8_t rows[8] = {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88};
  CPptStream pictures(PptPictures(rows));
  CPptColorScheme scheme;
  struct Case {
    uint16_t opid;
    uint32_t index;
    bool pattern;
  };
  // Just the first case may give a pattern. Index 2 is unknown to the lookup, 0x0186 lacks the
  // blip bit, and 0xC186 also has the complex bit, which makes its value a size and not an index.
  const Case cases[] = {{0x4186, 1, true}, {0x4186, 2, false}, {0x0186, 1, false}, {0xC186, 1, false}};
  for (const Case& c : cases) {
    CPptShapePropReader reader(scheme);
    reader.SetPictures(&pictures, [](uint32_t index, uint32_t& offset) {
      // The offset is filled in even when the lookup fails, so the reader has to go by the
      // returned flag.
      offset = 5;
      return index == 1;
    });
    PptReadFopt(reader, PptFopt({{c.opid, c.index}}), 1);
    EXPECT_EQ(reader.Complex(0x186) != nullptr, c.pattern) << c.opid << " " << c.index;
    PptRecordingPaint paint;
    paint.cells = {{PptPaintCell::kFillColor, 1}, {PptPaintCell::kFillPatColor, 2}};
    reader.Apply(paint, 10, 10, false, false);
    if (c.pattern) {
      // Besides setting pattern 8, the blip fill exchanges the two colours that were on the paint:
      // 1 and 2 become 2 and 1.
      EXPECT_EQ(paint.cells, (std::map<PptPaintCell, int32_t>{{PptPaintCell::kFillColor, 2},
                                                               {PptPaintCell::kFillPatColor, 1},
                                                               {PptPaintCell::kFillPattern, 8}}));
    }
  }
  // The shared picture stream is read at offset 5 but must be back at its start after every case.
  EXPECT_EQ(pictures.Tell(), 0u);
}

TEST(PptShapePropsTest, FillBlipPatterns) {
  std::array<uint8_t, 32> bitmap{};
  const uint8_t rows[8] = {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88};
  // Each row takes four bytes of the array, so row 3 sits at index 12 and the three bytes after it
  // are padding.
  for (int i = 0; i < 8; ++i) bitmap[i * 4] = rows[i];
  EXPECT_EQ(PptFillPatternOfBitmap(bitmap), 8);
  bitmap[1] = 1;
  // A single bit set in the padding of row 0 is enough for no match, which is reported as 0.
  EXPECT_EQ(PptFillPatternOfBitmap(bitmap), 0);
}

}  // namespace
