// Movies with every kind of tag this writer makes, read back by the independent swf-parser
// package (tests/peers/flash, installed by scripts/install-deps.sh). A missing node or package
// fails the test: the check is never skipped.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "formats/flash/swf/swf_bitmap.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_text.h"
#include "tests/formats/flash/swf/swf_test_glyphs.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/formats/flash/swf/swf_peer_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Adds a closed figure to the sprite if one is given, otherwise to the movie, and returns its id
// through the pointer, which must not be null. The bitmap must already have its id, as a fill
// style names it.
void AddSwfPeerShape(FMovie& movie, FDTSprite* into, uint16_t bitmapId, uint16_t* id) {
  // 100000 is more than one straight edge record can hold (17 signed bits, up to 65535), so the
  // long edges below must be split when written.
  auto shape = std::make_unique<FDTDefineShape>(movie, FRect(0, 0, 100000, 2000));
  *id = shape->GetCharacterId();
  const int fill = shape->AddSolidFillStyle(FColor(200, 10, 10));
  // Bitmap fills are scaled in 16.16 fixed point; 20 << 16 is a factor of 20, one pixel to 20
  // twips. The style is only listed: the figure itself uses the solid fill.
  shape->AddFillStyle(std::make_unique<FFillStyleBitmap>(true, bitmapId, FMatrix(true, 20 << 16, 20 << 16, false, 0, 0, 0, 0)));
  const int line = shape->AddLineStyle(20, FColor(0, 0, 0));
  shape->FinishStyles();
  // Selects the fill and line by the indexes returned when the styles were added.
  shape->AddShapeRecord(std::make_unique<FShapeRecChange>(true, true, false, true, 0, 0, 0, fill, line));
  // The pen goes from (0,0) to (100000,0), by the curve to (99000,2000), then to (0,2000) and back
  // to (0,0). The figure is closed and fills the declared bounds, both of which the peer's output
  // is checked for.
  shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(100000, 0));
  shape->AddShapeRecord(std::make_unique<FShapeRecEdgeCurved>(0, 1000, -1000, 1000));
  shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(-99000, 0));
  shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, -2000));
  shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  if (into) into->AddObject(std::move(shape));
  else movie.AddObject(std::move(shape));
}

// Builds one movie, then judges it twice: by this project's walker from memory and by the peer
// from a file. The expected JSON names ids, counts and action codes, so adding or reordering
// definitions here changes what it must say.
TEST(SwfPeer, SwfParserReadsEveryKindOfTag) {
  // CMake leaves a value with NOTFOUND in it when it cannot find a program, so both that and an
  // empty path count as missing.
  ASSERT_TRUE(std::string(KV_NODE_PROGRAM).find("NOTFOUND") == std::string::npos && *KV_NODE_PROGRAM != '\0')
      << "node is missing: run scripts/install-deps.sh";
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(KV_FLASH_PEER_DIR) / "node_modules" / "swf-parser"))
      << "swf-parser is missing: run scripts/install-deps.sh (npm ci in tests/peers/flash)";

  FMovie movie;
  SwfQuadTestGlyphs glyphs(1.0);
  FEmbeddedFont font(movie, 1.0, glyphs, nullptr);
  FTextStyle style;
  // 300 glyphs are more than the 127 one glyph run can count, so the text has to be written as
  // several runs; the peer must still add them up to 300.
  const std::u16string text(300, u'a');
  font.AddGlyph(u'a', style);
  font.AddGlyph(u'b', style);
  // Comes before any other definition, and the expected JSON has the font at id 1 with the two
  // glyphs added above.
  font.AddTagsTo(movie);

  // Two RGB colours of three bytes each, matching the colour count of 2 passed to the bitmap.
  const std::vector<uint8_t> table = {255, 255, 255, 0, 0, 128};
  std::vector<uint8_t> pixels(8 * 8);
  // A checkerboard of colour indexes: i / 8 is the row, so pixel 7 is 1 and pixel 8, which starts
  // the next row, is 1 again.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i + i / 8) % 2);
  auto bitmap = std::make_unique<FDTDefineBitsLossless>(movie, kSwfBitmapColourMapped, 8, 8, 2, table, pixels);
  const uint16_t bitmapId = bitmap->GetCharacterId();
  movie.AddObject(std::move(bitmap));
  // The 32-bit format has no colour table, and its 3 x 2 pixels of four bytes make the 24 bytes
  // given.
  movie.AddObject(std::make_unique<FDTDefineBitsLossless>(movie, kSwfBitmapRgb32, 3, 2, 0, std::vector<uint8_t>(),
                                                          std::vector<uint8_t>(24, 0x80)));

  uint16_t shapeId = 0;
  AddSwfPeerShape(movie, nullptr, bitmapId, &shapeId);
  // Edges and curves of every width up to far past one record's, closed back to the start.
  auto wide = std::make_unique<FDTDefineShape>(movie, FRect(-20000000, -20000000, 20000000, 20000000));
  wide->AddLineStyle(1, FColor());
  wide->FinishStyles();
  wide->AddShapeRecord(std::make_unique<FShapeRecChange>(true, false, false, true, 0, 0, 0, 0, 1));
  // The pen position is summed along the way, so that one last edge can close the figure.
  int64_t penX = 0;
  int64_t penY = 0;
  // A fixed seed, with unsigned arithmetic that wraps, gives the same figure on every run.
  uint32_t noise = 7;
  for (int i = 0; i < 60; ++i) {
    noise = noise * 1103515245u + 12345u;
    // The reach doubles from 1 up to 8388608 and starts again after 24 edges, so small and large
    // field widths both occur.
    const int64_t reach = int64_t{1} << (i % 24);
    // The remainder lies in 0 to 2 * reach, so subtracting reach gives -reach to reach. With reach
    // 1 that is -1, 0 or 1.
    const int64_t dx = static_cast<int64_t>(noise % (2 * reach + 1)) - reach;
    const int64_t dy = static_cast<int64_t>((noise >> 8) % (2 * reach + 1)) - reach;
    if (i % 3 == 0) {
      wide->AddShapeRecord(std::make_unique<FShapeRecEdgeCurved>(dx, dy, dy, -dx));
      // A curve moves the pen by its control step and then its anchor step: (dx, dy) plus (dy,
      // -dx).
      penX += dx + dy;
      penY += dy - dx;
    } else {
      wide->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(dx, dy));
      penX += dx;
      penY += dy;
    }
  }
  // Leads back to the start from wherever the edges ended; without it the peer would report the
  // figure as not closed.
  wide->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(-penX, -penY));
  wide->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  movie.AddObject(std::move(wide));

  auto words = std::make_unique<FDTDefineText2>(movie, FRect(0, 0, 4000, 300), FMatrix::Translation(100, 200));
  const uint16_t textId = words->GetCharacterId();
  // The font must be set before the run, since glyph indexes mean nothing without it.
  words->AddRecord(std::make_unique<FTextChangeRecord>(true, true, true, true, font.FontId(), 240, FColor(0, 0, 255),
                                                       0, 240));
  auto run = std::make_unique<FTextGlyphRecord>();
  // FindGlyph turns each character into its index in the font, so the characters must have been
  // added to the font beforehand.
  for (char16_t c : text) run->AddGlyph(font.FindGlyph(c, style), 13);
  words->AddRecord(std::move(run));
  movie.AddObject(std::move(words));

  auto sprite = std::make_unique<FDTSprite>(movie);
  const uint16_t spriteId = sprite->GetCharacterId();
  uint16_t innerId = 0;
  // The sprite gets a shape of its own, whose id is then placed on the sprite's timeline at depth
  // 1.
  AddSwfPeerShape(movie, sprite.get(), bitmapId, &innerId);
  sprite->AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, false, 1, innerId, FMatrix(),
                                                      FCXFormWAlpha::Transparency(128), 0, std::nullopt, 0));
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  // Removed between the two ShowFrame tags, so the second frame is empty and the sprite still
  // counts two frames.
  sprite->AddObject(std::make_unique<FCTRemoveObject2>(1));
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  movie.AddObject(std::move(sprite));

  FLinkButton link(movie, shapeId, false);
  // The accented letter makes the address go through the conversion from UTF-16 to the movie's
  // single-byte text.
  link.AddReleaseAction(std::make_unique<FActionGetURL>(FString::FromText(u"http://example.com/caf\u00e9"),
                                                        FString("_blank")));
  link.AddHitArea(textId, true);

  movie.AddObject(std::make_unique<FCTFrameLabel>(FString("page1")));
  // The main timeline uses depths 1 to 4, one for each object: shape, text, clip and link. A new
  // character at a used depth would be a fault to the walker.
  movie.AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, false, 1, shapeId, FMatrix(), std::nullopt, 0,
                                                    std::nullopt, 0));
  movie.AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, false, 2, textId, FMatrix(),
                                                    FCXFormWAlpha::FlatColour(0, 0, 0, 128), 0, FString("t"), 0));
  auto clip = std::make_unique<FCTPlaceObject2EXT>(false, false, true, false, 3, spriteId, FMatrix(), std::nullopt, 0,
                                                   std::nullopt, 0);
  // Two handlers on one clip, each with a different single action, so the peer's lists [7] for
  // Stop and [6] for Play show that neither was lost or merged.
  auto onLoad = std::make_unique<FCTDoEventAction>(kSwfEventLoad);
  onLoad->AddAction(std::make_unique<FActionStop>());
  clip->AddClipAction(std::move(onLoad));
  auto onUp = std::make_unique<FCTDoEventAction>(kSwfEventMouseUp);
  onUp->AddAction(std::make_unique<FActionPlay>());
  clip->AddClipAction(std::move(onUp));
  movie.AddObject(std::move(clip));
  link.Place(4);
  auto script = std::make_unique<FCTDoAction>();
  script->AddAction(std::make_unique<FActionPush>(FString("Btn")));
  script->AddAction(std::make_unique<FActionGetVariable>());
  script->AddAction(std::make_unique<FActionNot>());
  // Offset 1 skips the one-byte Stop and lands on the GotoFrame2 record. The peer must list all
  // six actions in order, ending in 157, 7, 159.
  script->AddAction(std::make_unique<FActionIf>(1));
  script->AddAction(std::make_unique<FActionStop>());
  script->AddAction(std::make_unique<FActionGotoFrame2>(true));
  movie.AddObject(std::move(script));
  movie.AddObject(std::make_unique<FCTShowFrame>());
  // Only the text at depth 2 goes before the second ShowFrame, so the movie has two frames, the
  // count both readers are held to.
  movie.AddObject(std::make_unique<FCTRemoveObject2>(2));
  movie.AddObject(std::make_unique<FCTShowFrame>());

  TempFolder folder;
  const std::filesystem::path file = folder.path() / "peer.swf";
  std::string failure;
  ASSERT_TRUE(movie.WriteSwfFile(file.u16string(), 4000, 3000, 20, &failure)) << failure;

  // The same movie is written a second time, so the first write must have left its objects as they
  // were.
  FBitStream again;
  ASSERT_TRUE(movie.WriteSwf(again, 4000, 3000, 20));
  const SwfMovieWalk walk = WalkSwfMovie(again.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;
  EXPECT_EQ(walk.frameCount, 2);

  const FlashPeerSummary peer = FlashPeerSummaryOf(file);
  // Must hold before the output is searched: error output is captured in the same string, so after
  // a failure it may not be JSON at all.
  ASSERT_EQ(peer.status, 0) << peer.output;
  const std::string& json = peer.output;
  // Looks for fragments and not the whole line, so the peer script may add fields without breaking
  // this test.
  for (const char* expected :
       {"\"version\":5", "\"stage\":[0,4000,0,3000]", "\"frameRate\":20", "\"frameCount\":2", "\"showFrames\":2",
        "\"bounds\":[0,100000,0,2000]", "\"texts\":[{\"id\":", "\"glyphs\":300}", "\"fonts\":[{\"id\":1,\"glyphs\":2,\"closed\":true}]",
        "{\"id\":3,\"width\":8,\"height\":8}", "\"bounds\":[-20000000,20000000,-20000000,20000000]", "{\"id\":4,\"width\":3,\"height\":2}", "\"records\":2,\"conditions\":3",
        "\"frameCount\":2}]", "[131]", "[150,32,150,150,29]", "[7]", "[6]", "[150,28,18,157,7,159]",
        "\"problems\":[]"})
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
  // No figure may be reported open, glyph outlines and the 60-edge shape included.
  EXPECT_EQ(json.find("\"closed\":false"), std::string::npos) << "every figure ends where it started\n" << json;
  // Keeps the check above from passing merely because the field is absent from the output.
  EXPECT_NE(json.find("\"closed\":true"), std::string::npos) << json;
}

}  // namespace
