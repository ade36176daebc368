/*
 * Checks lossless bitmaps and buttons by their bytes and by reading them back. Pixels and table go
 * in through the bitmap's constructor and come back through InflateZlib; a refused bitmap keeps a
 * failure text, which the movie reports when it is written. Buttons are serialized and split again
 * by ReadSwfCondActions, and a whole movie with a link button is walked to confirm the order of
 * its tags.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/flash/swf/swf_bitmap.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "tests/formats/flash/swf/swf_bit_reader.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/formats/flash/swf/swf_test_bytes.h"
#include "tests/support/zlib_inflate.h"

namespace {

std::string SwfInflated(const FDTDefineBitsLossless& bitmap) {
  const std::vector<uint8_t>& data = bitmap.CompressedData();
  bool complete = false;
  std::string out = InflateZlib(std::string(data.begin(), data.end()), &complete);
  // This check does not stop the test: the caller still gets whatever was inflated and goes on.
  EXPECT_TRUE(complete);
  return out;
}

TEST(SwfBitmap, ColourMappedPatternWithItsTable) {
  FMovie movie;
  const std::vector<uint8_t> table = {255, 255, 255, 0, 0, 0};
  std::vector<uint8_t> pixels(64);
  // Makes a checkerboard: i / 8 is the row, so pixel 0 is 0 and pixel 8, the first of the next
  // row, is 1.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i + i / 8) % 2);
  FDTDefineBitsLossless bitmap(movie, kSwfBitmapColourMapped, 8, 8, 2, table, pixels);
  ASSERT_EQ(bitmap.Failure(), "");
  const std::string inflated = SwfInflated(bitmap);
  // 6 table bytes and 64 pixels; rows of 8 one-byte pixels need no padding.
  ASSERT_EQ(inflated.size(), 70u);
  // The length is given because the text holds nulls, and a plain literal would end at the first.
  EXPECT_EQ(inflated.substr(0, 6), std::string("\xFF\xFF\xFF\0\0\0", 6));
  const SwfBytes bytes = SwfTagBytes(bitmap);
  // The 8 bytes are id 2, format 1, width 2, height 2 and table size 1.
  const size_t bodyLength = 8 + bitmap.CompressedData().size();
  ASSERT_EQ(bytes.size(), 6 + bodyLength);
  // The last byte is the number of table entries less one, here 2 - 1. The expected length has
  // only its low byte filled in, so the match needs a body under 256 bytes.
  EXPECT_EQ(SwfBytes(bytes.begin(), bytes.begin() + 14),
            (SwfBytes{0x3F, 0x05, static_cast<uint8_t>(bodyLength), 0, 0, 0, 1, 0, 3, 8, 0, 8, 0, 1}));
}

TEST(SwfBitmap, RowsArePaddedToThirtyTwoBitsAndSizesChecked) {
  struct Case {
    const char* name;
    int format, width, height, entries;
    size_t pixelBytes;
    size_t inflatedSize;  // 0: the bitmap is refused
  };
  // Pixels are passed in without padding. A row of 3 one-byte pixels grows to 4, so two rows and
  // one 3-byte table entry give 11; 3 two-byte pixels take 6 and grow to 8, giving 16.
  const std::vector<Case> cases = {
      {"32-bit, no table", kSwfBitmapRgb32, 3, 2, 0, 24, 24},
      {"colour-mapped odd width", kSwfBitmapColourMapped, 3, 2, 1, 6, 3 + 8},
      {"15-bit odd width", kSwfBitmapRgb15, 3, 2, 0, 12, 16},
      {"too few pixels", kSwfBitmapRgb32, 3, 2, 0, 23, 0},
      {"wider than 16 bits", kSwfBitmapRgb32, 65536, 1, 0, 65536 * 4, 0},
      {"empty", kSwfBitmapRgb32, 0, 5, 0, 0, 0},
      {"unknown format", 6, 1, 1, 0, 4, 0},
      {"table too large", kSwfBitmapColourMapped, 4, 1, 257, 4, 0},
  };
  for (const Case& c : cases) {
    FMovie movie;
    const std::vector<uint8_t> table(static_cast<size_t>(c.entries) * 3, 7);
    FDTDefineBitsLossless bitmap(movie, c.format, c.width, c.height, c.entries, table,
                                 std::vector<uint8_t>(c.pixelBytes, 9));
    if (c.inflatedSize == 0) {
      EXPECT_NE(bitmap.Failure(), "") << c.name;
      // The movie takes ownership, so it gets a twin of the stack object, built from the same
      // arguments and failing with the same text.
      movie.AddObject(std::make_unique<FDTDefineBitsLossless>(movie, c.format, c.width, c.height, c.entries, table,
                                                              std::vector<uint8_t>(c.pixelBytes, 9)));
      FBitStream out;
      std::string failure;
      EXPECT_FALSE(movie.WriteSwf(out, 100, 100, 20, &failure)) << c.name;
      EXPECT_EQ(failure, bitmap.Failure()) << c.name;
      continue;
    }
    ASSERT_EQ(bitmap.Failure(), "") << c.name;
    EXPECT_EQ(SwfInflated(bitmap).size(), c.inflatedSize) << c.name;
    const SwfBytes bytes = SwfTagBytes(bitmap);
    EXPECT_EQ(bytes[0] & 63, 63) << "always the long header";
    // The comparison adds 1 for the table size byte, which only the colour-mapped format has.
    EXPECT_EQ(bytes.size(), 6 + 7u + (c.format == kSwfBitmapColourMapped) + bitmap.CompressedData().size()) << c.name;
  }
}

TEST(SwfButton, ConditionBits) {
  struct Case {
    int n;
    uint16_t word;
  };
  // The listed numbers from 1 to 9 give 0x100 shifted right by n - 1, so 6 gives 0x08; 0 and 10
  // lie outside and select nothing.
  for (const Case& c : std::vector<Case>{{1, 0x0100}, {2, 0x80}, {6, 0x08}, {8, 0x02}, {9, 0x01}, {0, 0}, {10, 0}}) {
    FButtonCondAction action;
    action.SetCondition(c.n);
    EXPECT_EQ(action.condition, c.word) << c.n;
  }
}

TEST(SwfButton, OneRecordAndOneConditionAction) {
  FMovie movie;
  FDTDefineButton2 button(movie, false);
  button.AddButtonRecord(std::make_unique<FButtonRecord2>(true, false, false, false, 1, 1, FMatrix(), FCXFormWAlpha()));
  auto release = std::make_unique<FButtonCondAction>();
  release->SetCondition(kSwfConditionRelease);
  release->AddAction(std::make_unique<FActionGetURL>(FString("a"), FString()));
  button.AddCondAction(std::move(release));
  // 0x0A is the distance from its own position to the condition actions: 2 bytes for itself, 7 for
  // the record and 1 for the zero that ends the records. Next come size 0, condition 0x0008 and
  // the GetURL action with its ending zero.
  EXPECT_EQ(SwfTagBytes(button), (SwfBytes{0x98, 0x08, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x08, 0x01, 0x00, 0x01, 0x00,
                                           0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x83, 0x03, 0x00, 'a',  0x00,
                                           0x00, 0x00}));
}

// The size is kept as stored: it counts from its own first byte, so it includes the 4 bytes of
// size and condition, and it is 0 in the last entry. The actions include their ending zero byte.
struct SwfCondActionRead {
  uint16_t size;
  uint16_t condition;
  SwfBytes actions;
};

// The condition actions of a DefineButton2 body, read back by their sizes.
std::vector<SwfCondActionRead> ReadSwfCondActions(const SwfBytes& tag, std::vector<int>* recordFlags,
                                                  std::vector<int>* recordDepths) {
  const size_t headerSize = (tag[0] & 63) == 63 ? 6 : 2;
  SwfBitReader reader(tag, headerSize);
  reader.U16();
  reader.U8();
  // The offset counts from its own position, behind the id and flags: with a short header and an
  // offset of 10 the actions start at 2 + 3 + 10 = 15.
  const size_t actionStart = headerSize + 3 + reader.U16();
  // Stops ahead of the zero byte that ends the records. A record is taken as 7 bytes, which holds
  // only while its matrix and colour transform are one byte each.
  while (reader.BytePosition() < actionStart - 1 && !reader.Overrun()) {
    recordFlags->push_back(reader.U8());
    reader.U16();
    recordDepths->push_back(reader.U16());
    reader.U8();  // identity matrix
    reader.U8();  // colour transform without terms
  }
  std::vector<SwfCondActionRead> out;
  size_t pos = actionStart;
  while (pos + 4 <= tag.size()) {
    SwfCondActionRead read;
    read.size = static_cast<uint16_t>(tag[pos] | (tag[pos + 1] << 8));
    read.condition = static_cast<uint16_t>(tag[pos + 2] | (tag[pos + 3] << 8));
    // The last entry has no size to go by, so it runs to the end of the tag.
    const size_t end = read.size == 0 ? tag.size() : pos + read.size;
    read.actions.assign(tag.begin() + static_cast<std::ptrdiff_t>(pos + 4), tag.begin() + static_cast<std::ptrdiff_t>(end));
    out.push_back(read);
    if (read.size == 0) break;
    pos = end;
  }
  return out;
}

TEST(SwfButton, LinkButtonHandlersAndHitAreas) {
  for (bool visible : {false, true}) {
    FMovie movie;
    FLinkButton link(movie, 7, visible);
    link.AddReleaseAction(std::make_unique<FActionGetURL>(FString("http://x"), FString("_self")));
    link.AddHitArea(8, false);
    link.Place(3);
    ASSERT_EQ(movie.Tags().size(), 2u);
    std::vector<int> flags;
    std::vector<int> depths;
    const SwfBytes tag = SwfTagBytes(link.Button());
    const std::vector<SwfCondActionRead> actions = ReadSwfCondActions(tag, &flags, &depths);
    // The low four bits are the up, over, down and hit states: a visible area appears in all four,
    // an invisible one only reacts to the mouse.
    EXPECT_EQ(flags, (std::vector<int>{visible ? 0x0F : 0x08, 0x08}));
    EXPECT_EQ(depths, (std::vector<int>{1, 2})) << "each area at a depth of its own";
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].condition, 0x08);
    EXPECT_EQ(actions[0].actions[0], 0x83);
    EXPECT_EQ(actions[1].condition, 0x01);
    // Sets the target to "/", then pushes the name Btn and the value "1" for SetVariable. In the
    // third handler the value sits at the same index, 19, and is "0".
    const SwfBytes btnOne = {0x96, 3, 0, 0, '/', 0, 0x20, 0x96, 5, 0, 0, 'B', 't', 'n', 0, 0x96, 3, 0, 0, '1', 0, 0x1D, 0};
    EXPECT_EQ(actions[1].actions, btnOne);
    EXPECT_EQ(actions[2].condition, 0x02);
    EXPECT_EQ(actions[2].actions[19], '0');
    EXPECT_EQ(actions[2].size, 0) << "the last condition action has no size";
    EXPECT_EQ(actions[1].size, 4 + btnOne.size());

    // The button over two defined shapes, placed once: a player reads it cleanly.
    FMovie full;
    auto first = std::make_unique<FDTSprite>(full);
    auto second = std::make_unique<FDTSprite>(full);
    // The ids are taken before the sprites move into the movie, which leaves the local pointers
    // null.
    const uint16_t firstId = first->GetCharacterId();
    const uint16_t secondId = second->GetCharacterId();
    full.AddObject(std::move(first));
    full.AddObject(std::move(second));
    FLinkButton over(full, firstId, visible);
    over.AddHitArea(secondId, true);
    over.Place(1);
    full.AddObject(std::make_unique<FCTShowFrame>());
    FBitStream out;
    ASSERT_TRUE(full.WriteSwf(out, 100, 100, 20));
    const SwfMovieWalk walk = WalkSwfMovie(out.Bytes());
    EXPECT_TRUE(walk.ok) << walk.problem;
    // Two sprites, the button, its placement, ShowFrame and End: definitions come before the tags
    // that use their ids.
    EXPECT_EQ(walk.tagCodes, (std::vector<int>{39, 39, 34, 26, 1, 0}));
  }
}

}  // namespace
