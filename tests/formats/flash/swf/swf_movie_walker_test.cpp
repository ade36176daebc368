// The walker the movie tests lean on finds the faults players punish.
#include "tests/formats/flash/swf/swf_movie_walker.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_text.h"

namespace {

// Answers every request with the same two-point outline, so the font cases need no real font.
class SwfWalkerGlyphs : public FGlyphOutlineSource {
 public:
  bool GetGlyphOutline(const FGlyphRequest&, FGlyphOutline& outline) override {
    outline.elements = {{FGlyphElement::Kind::Move, {{0, 0}}}, {FGlyphElement::Kind::Line, {{10, 10}}}};
    outline.advance = 10;
    return true;
  }
};

// The character and move flags are opposites here, so this makes either a new placement or a plain
// move, never a replacement. Callers pass id 0 for a move.
std::unique_ptr<FCTPlaceObject2> SwfWalkerPlace(int depth, uint16_t id, bool move = false) {
  return std::make_unique<FCTPlaceObject2>(false, false, !move, move, depth, id, FMatrix(), std::nullopt, 0,
                                           std::nullopt, 0);
}

// Push "1", If over what follows by offset, Stop, Play.
template <typename Script>
void SwfWalkerBranch(Script& script, int offset) {
  // Stop and Play take one byte each. Counted from the end of the If, offset 0 is Stop, 1 is Play
  // and 2 is the script's ending zero byte.
  script.AddAction(std::make_unique<FActionPush>(FString("1")));
  script.AddAction(std::make_unique<FActionIf>(offset));
  script.AddAction(std::make_unique<FActionStop>());
  script.AddAction(std::make_unique<FActionPlay>());
}

// Adds the smallest shape that can be placed: no styles, just the end record. The id is read
// before the move, which leaves the pointer empty.
uint16_t SwfWalkerShape(FMovie& movie) {
  auto shape = std::make_unique<FDTDefineShape>(movie, FRect(0, 0, 10, 10));
  shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  const uint16_t id = shape->GetCharacterId();
  movie.AddObject(std::move(shape));
  return id;
}

// Adds a text of one glyph. The font change comes before the run, as the walker rejects glyphs
// before any font. Neither fontId nor glyphIndex is checked here, so a case can pass a wrong one.
uint16_t SwfWalkerText(FMovie& movie, uint16_t fontId, int glyphIndex) {
  auto text = std::make_unique<FDTDefineText2>(movie, FRect(), FMatrix());
  text->AddRecord(std::make_unique<FTextChangeRecord>(true, true, true, true, fontId, 240, FColor(), 0, 0));
  auto run = std::make_unique<FTextGlyphRecord>();
  run->AddGlyph(glyphIndex, 10);
  text->AddRecord(std::move(run));
  const uint16_t id = text->GetCharacterId();
  movie.AddObject(std::move(text));
  return id;
}

// Each case builds a movie with at most one fault and names the exact message expected, so a fault
// caught by the wrong check fails as well.
TEST(SwfMovieWalker, FindsWhatPlayersGetWrong) {
  struct Case {
    const char* name;
    std::function<void(FMovie&)> build;
    const char* problem;  // "" for a sound movie
  };
  const std::vector<Case> cases = {
      {"two characters at one depth",
       [](FMovie& m) {
         // Both shapes are defined first, which leaves the shared depth as the only fault.
         const uint16_t a = SwfWalkerShape(m);
         const uint16_t b = SwfWalkerShape(m);
         m.AddObject(SwfWalkerPlace(1, a));
         m.AddObject(SwfWalkerPlace(1, b));
       },
       "placement at occupied depth 1"},
      {"moved, removed and placed again",
       [](FMovie& m) {
         const uint16_t a = SwfWalkerShape(m);
         m.AddObject(SwfWalkerPlace(1, a));
         // The move needs depth 1 occupied and leaves it so; the removal below frees it, which is
         // why the second placement passes.
         m.AddObject(SwfWalkerPlace(1, 0, true));
         m.AddObject(std::make_unique<FCTShowFrame>());
         m.AddObject(std::make_unique<FCTRemoveObject2>(1));
         m.AddObject(SwfWalkerPlace(1, a));
       },
       ""},
      {"placement before definition",
       [](FMovie& m) {
         // The placement is written ahead of the shape, so the walk stops at it before any
         // definition is seen.
         m.AddObject(SwfWalkerPlace(1, 1));
         SwfWalkerShape(m);
       },
       "placement of undefined character 1"},
      {"removal at an empty depth", [](FMovie& m) { m.AddObject(std::make_unique<FCTRemoveObject2>(4)); },
       "removal at empty depth 4"},
      {"glyph past the font",
       [](FMovie& m) {
         SwfWalkerGlyphs glyphs;
         FEmbeddedFont font(m, 1.0, glyphs, nullptr);
         font.AddGlyph(u'a', FTextStyle());
         font.AddTagsTo(m);
         // The font holds one glyph, at index 0, so index 1 is the first one past it.
         SwfWalkerText(m, font.FontId(), 1);
       },
       "glyph index past its font"},
      {"text in its font",
       [](FMovie& m) {
         SwfWalkerGlyphs glyphs;
         FEmbeddedFont font(m, 1.0, glyphs, nullptr);
         font.AddGlyph(u'a', FTextStyle());
         font.AddTagsTo(m);
         // The same font and text with index 0, to show that the case above fails for its index
         // alone.
         SwfWalkerText(m, font.FontId(), 0);
       },
       ""},
      {"text without a font", [](FMovie& m) { SwfWalkerText(m, 9, 0); }, "text in undefined font 9"},
      {"frame script branching over one action",
       [](FMovie& m) {
         auto script = std::make_unique<FCTDoAction>();
         // Offset 1 skips Stop and lands on Play, the start of a record.
         SwfWalkerBranch(*script, 1);
         m.AddObject(std::move(script));
       },
       ""},
      {"frame script branching to its end",
       [](FMovie& m) {
         auto script = std::make_unique<FCTDoAction>();
         // Offset 2 skips Stop and Play and lands on the ending zero byte, which counts as a valid
         // target.
         SwfWalkerBranch(*script, 2);
         m.AddObject(std::move(script));
       },
       ""},
      {"frame script branching into a record",
       [](FMovie& m) {
         auto script = std::make_unique<FCTDoAction>();
         // The record after the If is one code byte, two length bytes and one body byte. Offset 2
         // lands on the second length byte.
         script->AddAction(std::make_unique<FActionIf>(2));
         script->AddAction(std::make_unique<FActionGotoFrame2>(true));
         m.AddObject(std::move(script));
       },
       "branch into the middle of an action"},
      {"clip action branching past its script",
       [](FMovie& m) {
         // The sprite is added before the placement that uses it, so the walk gets as far as the
         // clip action.
         auto sprite = std::make_unique<FDTSprite>(m);
         const uint16_t id = sprite->GetCharacterId();
         m.AddObject(std::move(sprite));
         auto place = std::make_unique<FCTPlaceObject2EXT>(false, false, true, false, 1, id, FMatrix(), std::nullopt, 0,
                                                           FString("clip"), 0);
         auto event = std::make_unique<FCTDoEventAction>(kSwfEventEnterFrame);
         // The script ends at offset 2, so 5 lies beyond its ending byte and is not the start of
         // any record in it.
         SwfWalkerBranch(*event, 5);
         place->AddClipAction(std::move(event));
         m.AddObject(std::move(place));
       },
       "branch into the middle of an action"},
      {"button handler branching backwards into a push",
       [](FMovie& m) {
         FLinkButton link(m, SwfWalkerShape(m), true);
         link.AddReleaseAction(std::make_unique<FActionPush>(FString("x")));
         // The push takes 6 bytes (code, two length bytes, type, "x" and its zero) and the If
         // takes 5, so offsets count back from byte 11. -6 gives byte 5, the last one of the push.
         link.AddReleaseAction(std::make_unique<FActionIf>(-6));
         link.Place(1);
       },
       "branch into the middle of an action"},
      {"button handler branching back to its start",
       [](FMovie& m) {
         FLinkButton link(m, SwfWalkerShape(m), true);
         link.AddReleaseAction(std::make_unique<FActionPush>(FString("x")));
         // 11 - 11 = 0, the first byte of the push, so a loop over the whole handler is accepted.
         link.AddReleaseAction(std::make_unique<FActionIf>(-11));
         link.Place(1);
       },
       ""},
  };
  for (const Case& c : cases) {
    // A new movie for each case, so ids and occupied depths do not carry over.
    FMovie movie;
    c.build(movie);
    movie.AddObject(std::make_unique<FCTShowFrame>());
    FBitStream out;
    ASSERT_TRUE(movie.WriteSwf(out, 100, 100, 20)) << c.name;
    const SwfMovieWalk walk = WalkSwfMovie(out.Bytes());
    // ok and problem are compared separately: a sound movie must have both ok set and an empty
    // message.
    EXPECT_EQ(walk.ok, *c.problem == '\0') << c.name;
    EXPECT_EQ(walk.problem, c.problem) << c.name;
  }
}

// Damages the bytes of a written movie directly, to reach faults in the file itself and not in
// what was put into the movie.
TEST(SwfMovieWalker, RejectsDamagedFiles) {
  FMovie movie;
  movie.AddObject(std::make_unique<FCTShowFrame>());
  FBitStream out;
  ASSERT_TRUE(movie.WriteSwf(out, 100, 100, 20));
  const std::vector<uint8_t> good = out.Bytes();
  // The undamaged file must pass first; otherwise the failures below would prove nothing.
  ASSERT_TRUE(WalkSwfMovie(good).ok);
  std::vector<uint8_t> wrongCount = good;
  // The file ends with the frame count, ShowFrame and End, two bytes each, so the count starts six
  // bytes from the end. It now says 2 against a single ShowFrame.
  wrongCount[good.size() - 6] = 2;  // the frame count's low byte
  EXPECT_EQ(WalkSwfMovie(wrongCount).problem, "frame count differs from the ShowFrame tags");
  std::vector<uint8_t> cut(good.begin(), good.end() - 2);
  EXPECT_FALSE(WalkSwfMovie(cut).ok);
  std::vector<uint8_t> noEnd = cut;
  noEnd[4] = static_cast<uint8_t>(noEnd.size());
  EXPECT_EQ(WalkSwfMovie(noEnd).problem, "no End tag");
}

}  // namespace
