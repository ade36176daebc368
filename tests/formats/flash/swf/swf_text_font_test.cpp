/*
 * Exercises embedded fonts and text records with a made-up glyph source, so the results don't
 * depend on installed fonts. A font asks the source for an outline, has SwfMiddleQuads turn cubics
 * into quadratics, and later puts its font and info tags into the movie. The tests follow that
 * path: glyph sharing, size adjustment per face, the offset table, and the start of a further font
 * when one grows too large. The text tests then decode glyph runs and the pen positions between
 * them.
 */
#include <gtest/gtest.h>

#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_text.h"
#include "tests/formats/flash/swf/swf_bit_reader.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/formats/flash/swf/swf_test_bytes.h"

namespace {

// A square of the cell for every character, with figures of `extraLines` small steps when asked
// (to make big glyphs), and one cubic on its top side.
class SwfSquareGlyphs : public FGlyphOutlineSource {
 public:
  bool GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) override {
    // Requests are logged before the refusal of '?', so the log also counts characters without an
    // outline. The elements are appended, so the outline must arrive empty.
    requests.push_back(request);
    if (request.code == u'?') return false;
    const double h = request.height;
    outline.elements.push_back({FGlyphElement::Kind::Move, {{0, 0}}});
    outline.elements.push_back({FGlyphElement::Kind::Cubic, {{h / 3, -10}, {2 * h / 3, -10}, {h, 0}}});
    // The steps go down the right side with x switching between h + 3 and h, and the last one
    // reaches y = h. The figure stops at 0,h, which leaves closing it to the font.
    for (int i = 1; i <= extraLines; ++i)
      outline.elements.push_back({FGlyphElement::Kind::Line, {{h + (i % 2) * 3, h * i / extraLines}}});
    outline.elements.push_back({FGlyphElement::Kind::Line, {{h, h}}});
    outline.elements.push_back({FGlyphElement::Kind::Line, {{0, h}}});
    outline.advance = 100 + request.code;
    outline.cellHeight = h;
    return true;
  }
  std::vector<FGlyphRequest> requests;
  int extraLines = 0;
};

// Each cubic becomes one quadratic through the middle of its controls.
void SwfMiddleQuads(FGlyphOutline& outline) {
  for (FGlyphElement& e : outline.elements) {
    if (e.kind != FGlyphElement::Kind::Cubic) continue;
    e.kind = FGlyphElement::Kind::Quad;
    // The midpoint needs both old controls, so it is taken before p[1] is overwritten with the end
    // point. For the square's top the controls h/3,-10 and 2h/3,-10 give h/2,-10.
    e.p[0] = {(e.p[0].x + e.p[1].x) / 2, (e.p[0].y + e.p[1].y) / 2};
    e.p[1] = e.p[2];
  }
}

TEST(SwfFont, GlyphsAreSharedByCodeStyleAndFaceOnly) {
  FMovie movie;
  SwfSquareGlyphs source;
  FEmbeddedFont font(movie, 1.0, source, SwfMiddleQuads);
  FTextStyle regular;
  FTextStyle other = regular;
  other.size = 40;
  other.colour = FColor(1, 2, 3, 4);
  other.charset = 2;
  FTextStyle bold = regular;
  bold.SetBold(true);
  FTextStyle arial = regular;
  arial.face = u"Arial";
  EXPECT_EQ(font.AddGlyph(u'A', regular), 0);
  EXPECT_EQ(font.AddGlyph(u'A', other), 0) << "size, colour and character set do not count";
  EXPECT_EQ(font.AddGlyph(u'A', bold), 1);
  EXPECT_EQ(font.AddGlyph(u'A', arial), 2);
  EXPECT_EQ(font.AddGlyph(u'B', regular), 3);
  EXPECT_EQ(font.GlyphCount(), 4u);
  EXPECT_EQ(font.FindGlyph(u'B', other), 3);
  EXPECT_EQ(font.FindGlyph(u'C', regular), -1);
  EXPECT_EQ(font.GetGlyphAdvance(u'B', regular), 100 + 'B');
  EXPECT_EQ(font.GetGlyphAdvance(u'C', regular), 0);
  EXPECT_EQ(font.GetGlyphFontId(u'A', bold), font.FontId());
  EXPECT_EQ(font.GetGlyphFontId(u'C', bold), 0);
  // Four new glyphs made four requests: the shared 'A' and the lookups of the missing 'C' asked
  // the source for nothing.
  ASSERT_EQ(source.requests.size(), 4u);
  EXPECT_EQ(source.requests[0].weight, 400);
  EXPECT_EQ(source.requests[1].weight, 700);
  EXPECT_EQ(source.requests[0].height, 1333);
  EXPECT_EQ(source.requests[0].width, static_cast<int>(533 * 0.942));
  EXPECT_EQ(source.requests[2].width, static_cast<int>(533 * 1.048));
}

TEST(SwfFont, FaceTableAdjustsWidthAndHeight) {
  struct Case {
    const char16_t* face;
    bool bold;
    int height;
    int width;
  };
  // Widths are cut, not rounded: 533 * 1.048 is 558.58 and gives 558 for Arial. A face without an
  // entry keeps both numbers.
  const std::vector<Case> cases = {
      {u"Arial", false, 1333, 558},
      {u"Arial Black", true, 1736, 719},
      {u"Impact", true, 1435, 531},
      {u"Verdana", false, 1481, 644},
      {u"arial", true, 1333, 533},
      {u"Liberation Sans", false, 1333, 533},
  };
  for (const Case& c : cases) {
    int height = 1333;
    int width = 533;
    AdjustGlyphFont(c.face, c.bold, &height, &width);
    EXPECT_EQ(height, c.height) << std::string(c.face, c.face + 3);
    EXPECT_EQ(width, c.width) << std::string(c.face, c.face + 3);
  }
}

TEST(SwfFont, DefineFontOffsetsPointAtClosedGlyphShapes) {
  FMovie movie;
  SwfSquareGlyphs source;
  FEmbeddedFont font(movie, 0.5, source, SwfMiddleQuads);
  FTextStyle style;
  for (char16_t c : std::u16string(u"AB?C")) font.AddGlyph(c, style);
  font.AddTagsTo(movie);
  ASSERT_EQ(movie.Tags().size(), 2u);
  const SwfBytes fontTag = SwfTagBytes(*movie.Tags()[0]);
  // A low six-bit length of 63 marks the long tag header of 6 bytes; otherwise it has 2. The
  // offset table follows the two-byte font id, and its offsets count from the table's own start.
  const size_t header = (fontTag[0] & 63) == 63 ? 6 : 2;
  SwfBitReader table(fontTag, header + 2);
  std::vector<size_t> offsets;
  for (int i = 0; i < 4; ++i) offsets.push_back(header + 2 + table.U16());
  EXPECT_EQ(offsets[0], header + 2 + 8);
  // The end of the tag serves as a fifth offset, so the last glyph has a limit like the others.
  offsets.push_back(fontTag.size());
  for (int i = 0; i < 4; ++i) {
    SwfBitReader reader(fontTag, offsets[i], offsets[i + 1]);
    EXPECT_EQ(reader.Bits(4), 1u);
    EXPECT_EQ(reader.Bits(4), 0u);
    const SwfEdgeWalk walk = WalkSwfEdges(reader, 1, 0);
    ASSERT_TRUE(walk.ok) << i;
    EXPECT_EQ(reader.BytePosition(), offsets[i + 1]) << i;
    EXPECT_EQ(walk.moves, i == 2 ? 0 : 1) << "a character without an outline is an empty glyph";
    EXPECT_EQ(walk.x, 0);
    EXPECT_EQ(walk.y, 0) << "the figure is closed back to its start";
    EXPECT_EQ(walk.curvedEdges, i == 2 ? 0 : 1);
  }
  // The code list keeps '?' between 'B' and 'C' although it has no outline, since codes and glyph
  // shapes are matched by position.
  EXPECT_EQ(SwfTagBytes(*movie.Tags()[1]),
            (SwfBytes{0x4E, 0x03, 0x01, 0x00, 6, 'C', 'u', 's', 't', 'o', 'm', 0x10, 'A', 'B', '?', 'C'}));
}

TEST(SwfFont, AFurtherFontStartsBeforeSixtyFourKilobytes) {
  FMovie movie;
  SwfSquareGlyphs source;
  source.extraLines = 300;
  FEmbeddedFont font(movie, 1.0, source, SwfMiddleQuads);
  FTextStyle style;
  // Glyph offsets are 16-bit, so the font must move on to a new id before its shapes outgrow them.
  // The first and last glyph then have different ids, and two fonts with two tags each give at
  // least four tags.
  for (char16_t c = 0x100; c < 0x100 + 200; ++c) font.AddGlyph(c, style);
  EXPECT_NE(font.GetGlyphFontId(0x100, style), font.GetGlyphFontId(0x100 + 199, style));
  font.AddTagsTo(movie);
  EXPECT_GE(movie.Tags().size(), 4u);
  for (const std::unique_ptr<FObj>& tag : movie.Tags()) {
    FBitStream out;
    tag->Write(out);
    EXPECT_FALSE(out.Failed()) << out.Failure();
  }
  movie.AddObject(std::make_unique<FCTShowFrame>());
  FBitStream out;
  std::string failure;
  ASSERT_TRUE(movie.WriteSwf(out, 1000, 1000, 20, &failure)) << failure;
  const SwfMovieWalk walk = WalkSwfMovie(out.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;
  // Tag 10 defines a font and tag 13 names it and lists its codes, so the two must come in equal
  // numbers.
  EXPECT_EQ(walk.tagCounts.at(10), walk.tagCounts.at(13));
}

TEST(SwfText, OneStyleChangeAndOneGlyphRun) {
  FMovie movie;
  FDTDefineText2 text(movie, FRect(), FMatrix());
  text.AddRecord(std::make_unique<FTextChangeRecord>(true, true, true, true, 5, 240, FColor(255, 0, 0), 10, 20));
  auto run = std::make_unique<FTextGlyphRecord>();
  run->AddGlyph(0, 100);
  run->AddGlyph(3, 200);
  text.AddRecord(std::move(run));
  // The widths 3 and 9 leave room for a sign bit: glyph 3 needs three bits and advance 200 needs
  // nine. Two glyphs of 12 bits fill exactly 0x06 0x46 0xC8. The x and y offsets are written
  // before the height, unlike the constructor's order.
  EXPECT_EQ(SwfTagBytes(text), (SwfBytes{0x59, 0x08, 0x01, 0x00, 0x08, 0x00, 0x00, 0x03, 0x09, 0x8F, 0x05, 0x00, 0xFF,
                                         0x00, 0x00, 0xFF, 0x0A, 0x00, 0x14, 0x00, 0xF0, 0x00, 0x02, 0x06, 0x46, 0xC8,
                                         0x00}));
}

TEST(SwfText, LongRunsAreSplitBehindStyleChangesThatMoveThePen) {
  FMovie movie;
  FDTDefineText2 text(movie, FRect(), FMatrix());
  text.AddRecord(std::make_unique<FTextChangeRecord>(true, true, true, true, 1, 240, FColor(), 50, 0));
  auto run = std::make_unique<FTextGlyphRecord>();
  for (int i = 0; i < 300; ++i) run->AddGlyph(i % 4, 10);
  text.AddRecord(std::move(run));
  const SwfBytes bytes = SwfTagBytes(text);
  SwfBitReader reader(bytes, 6 + 2 + 2 + 1);
  const int glyphBits = reader.U8();
  const int advanceBits = reader.U8();
  std::vector<int> runLengths;
  std::vector<int> penAtRun;
  int pen = 0;
  for (int guard = 0; guard < 100; ++guard) {
    const uint8_t first = reader.U8();
    if (first == 0) break;
    // The high bit tells a style change from a glyph count, which leaves seven bits and at most
    // 127 glyphs per run. Flag 0x08 is tested twice because the font id comes first and its height
    // last.
    if (first & 0x80) {
      if (first & 0x08) reader.U16();
      if (first & 0x04) reader.Bits(32);
      if (first & 0x01) pen = static_cast<int16_t>(reader.U16());
      if (first & 0x02) reader.U16();
      if (first & 0x08) reader.U16();
      continue;
    }
    runLengths.push_back(first);
    penAtRun.push_back(pen);
    for (int i = 0; i < first; ++i) {
      reader.Bits(glyphBits);
      pen += static_cast<int>(reader.Bits(advanceBits));
    }
  }
  EXPECT_FALSE(reader.Overrun());
  EXPECT_EQ(reader.BytePosition(), bytes.size());
  EXPECT_EQ(runLengths, (std::vector<int>{127, 127, 46}));
  // Each advance is 10, so a full run of 127 moves the pen by 1270 from its start at 50.
  EXPECT_EQ(penAtRun, (std::vector<int>{50, 50 + 1270, 50 + 2540}));
}

}  // namespace
