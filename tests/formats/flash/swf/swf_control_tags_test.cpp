/*
 * Compares timeline tags with literal bytes: placements, removals, labels, actions, clip events
 * and sprites. Tags are filled through their constructors and through AddAction, AddClipAction or
 * AddObject, which take ownership, and SwfTagBytes then serializes header and body. A last test
 * writes straight into an FBitStream to see which depths it refuses.
 */
#include "formats/flash/swf/swf_control_tags.h"

#include <gtest/gtest.h>

#include "formats/flash/swf/swf_movie.h"
#include "tests/formats/flash/swf/swf_test_bytes.h"

namespace {

std::unique_ptr<FCTDoEventAction> SwfClipEvent(uint16_t events, bool withStop) {
  auto action = std::make_unique<FCTDoEventAction>(events);
  if (withStop) action->AddAction(std::make_unique<FActionStop>());
  return action;
}

TEST(SwfControlTags, TimelineTagEncodings) {
  FCTShowFrame show;
  // The four leading flags stand for clip depth, ratio, character and move, and set 0x40, 0x10,
  // 0x02 and 0x01 in the flag byte. Matrix, transform and name set their bits by being present.
  FCTPlaceObject2 plain(false, false, true, false, 1, 3, std::nullopt, std::nullopt, 0, std::nullopt, 0);
  FCTPlaceObject2 clipped(true, false, true, false, 2, 5, FMatrix(), std::nullopt, 0, FString("ab"), 7);
  // Translation(0, 0) is not written like the identity: its two zeros take one-bit fields, giving
  // 02 00 where FMatrix() gives a single 00. The character id is left out, since a move keeps what
  // is at the depth.
  FCTPlaceObject2 moved(false, false, false, true, 1, 0, FMatrix::Translation(0, 0), std::nullopt, 0, std::nullopt,
                        0);
  FCTPlaceObject2 withRatio(false, true, true, false, 3, 9, FMatrix(), FCXFormWAlpha(), 0, std::nullopt, 0);
  FCTPlaceObject2EXT extWithoutActions(false, false, true, false, 1, 3, std::nullopt, std::nullopt, 0, std::nullopt,
                                       0);
  FCTRemoveObject remove(3, 2);
  FCTRemoveObject2 remove2(2);
  FCTFrameLabel label(FString("p1"));
  FCTDoAction emptyAction;
  FCTDoAction playStop;
  // AddAction returns the number of actions now held.
  EXPECT_EQ(playStop.AddAction(std::make_unique<FActionPlay>()), 1);
  EXPECT_EQ(playStop.AddAction(std::make_unique<FActionStop>()), 2);
  struct Case {
    const char* name;
    SwfBytes written;
    SwfBytes expected;
  };
  const std::vector<Case> cases = {
      {"ShowFrame", SwfTagBytes(show), {0x40, 0x00}},
      {"place without matrix, transform or name", SwfTagBytes(plain), {0x85, 0x06, 0x02, 0x01, 0x00, 0x03, 0x00}},
      {"name before clip depth", SwfTagBytes(clipped),
       {0x8B, 0x06, 0x66, 0x02, 0x00, 0x05, 0x00, 0x00, 'a', 'b', 0, 0x07, 0x00}},
      {"move only", SwfTagBytes(moved), {0x85, 0x06, 0x05, 0x01, 0x00, 0x02, 0x00}},
      {"ratio and colour transform", SwfTagBytes(withRatio),
       {0x89, 0x06, 0x1E, 0x03, 0x00, 0x09, 0x00, 0x00, 0x04, 0x00, 0x00}},
      {"clip-action placement without actions", SwfTagBytes(extWithoutActions),
       {0x85, 0x06, 0x02, 0x01, 0x00, 0x03, 0x00}},
      {"RemoveObject", SwfTagBytes(remove), {0x44, 0x01, 0x03, 0x00, 0x02, 0x00}},
      {"RemoveObject2", SwfTagBytes(remove2), {0x02, 0x07, 0x02, 0x00}},
      {"FrameLabel", SwfTagBytes(label), {0xC3, 0x0A, 'p', '1', 0}},
      {"empty DoAction", SwfTagBytes(emptyAction), {0x01, 0x03, 0x00}},
      {"DoAction", SwfTagBytes(playStop), {0x03, 0x03, 0x06, 0x07, 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(SwfControlTags, ClipActionsCombineTheirEventsAndForceTheLongHeader) {
  FCTPlaceObject2EXT place(false, false, true, false, 1, 4, std::nullopt, std::nullopt, 0, std::nullopt, 0);
  place.AddClipAction(SwfClipEvent(kSwfEventLoad, false));
  place.AddClipAction(SwfClipEvent(kSwfEventEnterFrame, false));
  place.AddClipAction(SwfClipEvent(kSwfEventMouseUp, true));
  // 0x23 joins the events 0x01, 0x02 and 0x20. Each event then has its own flags, a 32-bit length
  // and its actions with an ending zero, so the length is 1 without actions and 2 with Stop. Two
  // zero bytes close the list. The body of 33 bytes would fit a short header, yet the long one is
  // expected.
  EXPECT_EQ(SwfTagBytes(place),
            (SwfBytes{0xBF, 0x06, 33,   0,    0,    0,    0x82, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x23, 0x00,
                      0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x20,
                      0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}));
}

TEST(SwfControlTags, SpriteHoldsDefinitionsAndEndsWithEndTag) {
  FMovie movie;
  FDTSprite sprite(movie);
  EXPECT_EQ(sprite.GetCharacterId(), 1);
  EXPECT_EQ(sprite.AddObject(std::make_unique<FCTFrameLabel>(FString("x"))), 1);
  EXPECT_EQ(sprite.AddObject(std::make_unique<FCTShowFrame>()), 2);
  EXPECT_EQ(sprite.FrameCount(), 1);
  // The body is id 1, one frame, the label, ShowFrame and an End tag that the sprite adds itself:
  // 12 bytes, hence the 0xCC.
  EXPECT_EQ(SwfTagBytes(sprite),
            (SwfBytes{0xCC, 0x09, 0x01, 0x00, 0x01, 0x00, 0xC2, 0x0A, 'x', 0, 0x40, 0x00, 0x00, 0x00}));
}

}  // namespace

namespace {

TEST(SwfControlTags, DepthsPastSixteenBitsAreRefused) {
  struct Case {
    int depth;
    bool fits;
  };
  // -1 must fail instead of turning into 65535, which has the same low 16 bits.
  for (const Case& c : std::vector<Case>{{0, true}, {65535, true}, {65536, false}, {-1, false}}) {
    FBitStream stream;
    FCTPlaceObject2(false, false, true, false, c.depth, 1, std::nullopt, std::nullopt, 0, std::nullopt, 0)
        .Write(stream);
    // Both tags share the stream, so the check proves that neither refuses a depth that fits and
    // that at least one refuses the others.
    FCTRemoveObject2(c.depth).Write(stream);
    EXPECT_EQ(stream.Failed(), !c.fits) << c.depth;
  }
}

}  // namespace
