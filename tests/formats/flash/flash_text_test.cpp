// The text of Flash objects: a DefineText2 a line over the movie's embedded font, each line at a
// depth of its own in the text's sprite, the text above the shape and its background.
#include <gtest/gtest.h>

#include <memory>

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_text.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_text.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"

namespace {

// Every character a rounded box: a move, a line and a cubic back.
class TextTestGlyphs : public FGlyphOutlineSource {
 public:
  // Answers for every character, the space included, so the space takes a glyph in the font like
  // the letters do. The outline grows with the requested height, and its cubic makes the font code
  // go through the conversion to quadratics.
  bool GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) override {
    ++asked;
    const double h = request.height;
    outline.elements = {{FGlyphElement::Kind::Move, {{0, 0}}},
                        {FGlyphElement::Kind::Line, {{h / 2, 0}}},
                        {FGlyphElement::Kind::Cubic, {{h, h}, {-h, h}, {0, 0}}}};
    outline.advance = h / 2;
    outline.cellHeight = h;
    return true;
  }
  int asked = 0;
};

}  // namespace

TEST(FlashText, GlyphCubicsBecomeQuadratics) {
  FGlyphOutline outline;
  outline.elements = {{FGlyphElement::Kind::Move, {{0, 0}}},
                      {FGlyphElement::Kind::Cubic, {{0, 400}, {400, 400}, {400, 0}}},
                      {FGlyphElement::Kind::Line, {{0, 0}}}};
  FlashApproximateGlyphCubics(outline);
  // Three elements went in, so more than three coming out means that the one cubic was split into
  // at least two curves.
  ASSERT_GT(outline.elements.size(), 3u);
  for (const FGlyphElement& e : outline.elements) EXPECT_NE(e.kind, FGlyphElement::Kind::Cubic);
  // The line after the cubic must still close the outline, so the new curves go in the cubic's
  // place and not at the end.
  EXPECT_EQ(outline.elements.back().kind, FGlyphElement::Kind::Line);
}

TEST(FlashText, EveryLineTakesItsOwnDepthAboveTheShape) {
  CFlashMovie movie(*CFlashMovieUnits::Make(4000, 3000, kFlashUnitsTwips, kFlashFrameRate, 1.0, 1.0, nullptr));
  TextTestGlyphs glyphs;
  auto frame = std::make_unique<CFlashFrame>();
  frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  auto box = std::make_unique<CFlashObject>();
  auto outline = std::make_unique<CFlashShapeBuilder>();
  outline->m_path.Add(CFlashCurve::Point({0, 0}));
  outline->m_path.Add(CFlashCurve::Line({0, 0}, {1000, 0}));
  outline->m_path.Add(CFlashCurve::Line({1000, 0}, {1000, 500}));
  outline->m_path.Add(CFlashCurve::Line({1000, 500}, {0, 0}));
  box->AddPath(std::move(outline));
  box->SetBounds(movie, 0, 0, 1000, 500);
  FTextStyle run;
  run.size = 10;
  run.colour = FColor(200, 0, 0, 255);
  run.runPosition = 8;
  // The last two numbers of a line are its first character and the one after its last. Line one is
  // 0 to 2, \"Hi\", and line two 3 to 8, \"there\"; the space at 2 belongs to neither. The glyphs
  // are collected by this call, before the movie is built.
  box->SetText(movie, glyphs, u"Hi there", {run}, {{100, 100, 0, 2}, {100, 300, 3, 8}});
  box->SetTextRect(movie, 0, 0, 1000, 500);
  const KV_DPOINT corners[4] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
  box->SetTextCorners(corners);
  box->SetTextBackground({255, 255, 0});
  // "Hi there": H, i, space, t, h, e, r; the second e is the first one's glyph.
  EXPECT_EQ(movie.GlyphsIfAny()->GlyphCount(), 7u);
  // The frame takes over the object. The pointer is kept because its sprite and shape ids are read
  // after Build.
  CFlashObject* object = frame->AddClip(std::move(box), frame->Root());
  movie.AddFrame(std::move(frame), -1);
  movie.Build();
  const FMovie& swf = movie.Swf();
  ASSERT_FALSE(swf.Tags().empty());
  // A text refers to its font by id, and a player reads the tags in order, so the font has to be
  // defined before the texts.
  EXPECT_NE(dynamic_cast<const FDTDefineFont*>(swf.Tags().front().get()), nullptr);  // the font first

  std::vector<int> lineDepths;
  std::vector<int> partIds;
  for (const auto& tag : swf.Tags()) {
    auto* sprite = dynamic_cast<const FDTSprite*>(tag.get());
    if (!sprite) continue;
    // Placements inside a sprite are in the sprite's own tag list, so the movie's list alone
    // wouldn't show them.
    for (const auto& inner : sprite->Tags()) {
      auto* p = dynamic_cast<const FCTPlaceObject2*>(inner.get());
      if (!p) continue;
      // Each list takes the placements of one sprite: the depths from the text's sprite and the
      // character ids, in tag order, from the sprite of the object's parts.
      if (sprite->GetCharacterId() == object->TextSpriteId()) lineDepths.push_back(p->depth);
      if (sprite->GetCharacterId() == object->PartsSpriteId()) partIds.push_back(p->characterId);
    }
  }
  // Depths are counted within the text's sprite, so they start at 1 whatever else the object
  // contains.
  EXPECT_EQ(lineDepths, (std::vector<int>{1, 2}));
  ASSERT_EQ(partIds.size(), 3u);  // shape, text background, text
  EXPECT_EQ(partIds.front(), object->MainShapeId());
  EXPECT_EQ(partIds.back(), object->TextSpriteId());
  // The lines: a style change naming the font and the run's colour, then the glyphs.
  for (const CFlashTextLine& line : object->TextLines()) {
    // The tag is found through the id stored in the line and not by its position, so other tags
    // may stand between the texts.
    const FDTDefineText2* text = nullptr;
    for (const auto& tag : swf.Tags())
      if (auto* t = dynamic_cast<const FDTDefineText2*>(tag.get()); t && t->GetCharacterId() == line.textId) text = t;
    ASSERT_NE(text, nullptr);
    // A line within a single run needs one style change and one glyph record; a further run in it
    // would need more.
    ASSERT_EQ(text->Records().size(), 2u);
    auto* change = dynamic_cast<const FTextChangeRecord*>(text->Records()[0].get());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->fontId, movie.GlyphsIfAny()->FontId());
    EXPECT_EQ(change->colour.red, 200);
    auto* run = dynamic_cast<const FTextGlyphRecord*>(text->Records()[1].get());
    ASSERT_NE(run, nullptr);
    // Two glyphs for the first line and five for the second, so the space between them isn't drawn
    // at the end of either.
    EXPECT_EQ(static_cast<int32_t>(run->entries.size()), line.end - line.start);
  }
  FBitStream stream;
  std::string failure;
  FMovie& written = movie.Swf();
  ASSERT_TRUE(written.WriteSwf(stream, movie.StageTwipsWidth(), movie.StageTwipsHeight(), kFlashFrameRate, &failure))
      << failure;
  // Walks the finished file as a check of its structure, which the tag objects examined above
  // can't show.
  const SwfMovieWalk walk = WalkSwfMovie(stream.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;
}
