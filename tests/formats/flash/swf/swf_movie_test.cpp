/*
 * Builds small FMovie objects, writes them to a stream or a file and checks the result against
 * literal bytes or by walking it back with WalkSwfMovie. The tests cover the header, frame counts,
 * character ids, the limits of the encoded fields and what happens to the target file. A refused
 * movie returns false and leaves its reason in the failure string.
 */
#include "formats/flash/swf/swf_movie.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_shape.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/formats/flash/swf/swf_test_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

SwfBytes ReadSwfTestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes, so a comparison fails rather than throws.
  return SwfBytes(std::istreambuf_iterator<char>(in), {});
}

TEST(SwfMovie, EmptyMovieIsHeaderAndEndTag) {
  FMovie movie;
  FBitStream out;
  std::string failure;
  ASSERT_TRUE(movie.WriteSwf(out, 11000, 8000, 20, &failure)) << failure;
  // 23 is the length of the whole file. The rectangle starts with its field width, 15, as 11000
  // needs 14 bits and a sign; 5 + 4 * 15 = 65 bits are padded to 9 bytes. The frame rate follows
  // as a fraction of 0, then 20.
  EXPECT_EQ(out.Bytes(), (SwfBytes{'F', 'W', 'S', 5, 23, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0,
                                   0x00, 0x00, 20, 0x00, 0x00, 0x00, 0x00}));
}

TEST(SwfMovie, FramesOfSpritesDoNotCountForTheMovie) {
  FMovie movie;
  auto sprite = std::make_unique<FDTSprite>(movie);
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  EXPECT_EQ(sprite->FrameCount(), 2);
  // Must come before the move below, which leaves the pointer null.
  EXPECT_EQ(SwfTagBytes(*sprite), (SwfBytes{0xCA, 0x09, 0x01, 0x00, 0x02, 0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00}));
  EXPECT_EQ(movie.AddObject(std::move(sprite)), 1);
  EXPECT_EQ(movie.FrameCount(), 0);
  movie.AddObject(std::make_unique<FCTShowFrame>());
  EXPECT_EQ(movie.FrameCount(), 1);

  FBitStream out;
  ASSERT_TRUE(movie.WriteSwf(out, 100, 100, 12));
  const SwfMovieWalk walk = WalkSwfMovie(out.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;
  EXPECT_EQ(walk.frameCount, 1);
  EXPECT_EQ(walk.showFrames, 1);
}

TEST(SwfMovie, CharacterIdsStartAtOneForEveryMovie) {
  // The second round would see 3 and 4 if movies shared one counter.
  for (int round = 0; round < 2; ++round) {
    FMovie movie;
    FDTDefineShape first(movie, FRect());
    FDTDefineShape second(movie, FRect());
    EXPECT_EQ(first.GetCharacterId(), 1);
    EXPECT_EQ(second.GetCharacterId(), 2);
  }
  FMovie reused;
  reused.NextCharacterId();
  reused.Clear();
  EXPECT_EQ(reused.NextCharacterId(), 1);
}

TEST(SwfMovie, RefusesWhatItCannotEncode) {
  struct Case {
    const char* name;
    int width, height, rate, frames, ids;
    const char* message;
  };
  // 16383 is the largest value that 14 bits hold, which leaves the 15th for the sign. The last
  // case sits on the upper limits together, so lowering one of them by accident shows up here.
  const std::vector<Case> cases = {
      {"empty stage", 0, 100, 20, 0, 0, "The movie's stage is empty"},
      {"stage past 15 bits", 16384, 100, 20, 0, 0, "The movie's stage is larger than 16383 twips"},
      {"frame rate", 100, 100, 256, 0, 0, "The movie's frame rate is outside 1 to 255"},
      {"frames past 16 bits", 100, 100, 20, 65536, 0, "The movie has more than 65535 frames"},
      {"ids past 16 bits", 100, 100, 20, 0, 65536, "The movie has more than 65535 characters"},
      {"the largest movie that fits", 16383, 16383, 255, 65535, 65535, ""},
  };
  for (const Case& c : cases) {
    FMovie movie;
    for (int i = 0; i < c.frames; ++i) movie.AddObject(std::make_unique<FCTShowFrame>());
    uint16_t lastId = 0;
    // Taking ids is enough to reach the limit, without defining characters: 65535 is the last
    // usable one, and the call after it returns 0 and makes WriteSwf refuse the movie.
    for (int i = 0; i < c.ids; ++i) lastId = movie.NextCharacterId();
    if (c.ids == 65536) EXPECT_EQ(lastId, 0) << "no id wraps back to one in use";
    FBitStream out;
    std::string failure;
    // An empty message stands for a movie that must be accepted.
    EXPECT_EQ(movie.WriteSwf(out, c.width, c.height, c.rate, &failure), *c.message == '\0') << c.name;
    EXPECT_EQ(failure, c.message) << c.name;
  }
}

TEST(SwfMovie, FileIsReplacedWholeOrKept) {
  TempFolder folder;
  const std::filesystem::path target = folder.path() / "movie.swf";
  {
    // The inner block closes this stream, so the old content is written out before the movie
    // touches the file.
    std::ofstream earlier(target, std::ios::binary);
    earlier << "earlier";
  }
  FMovie movie;
  std::string failure;
  EXPECT_FALSE(movie.WriteSwfFile(target.u16string(), 0, 0, 20, &failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(ReadSwfTestFile(target), (SwfBytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'})) << "a refused movie keeps the file";

  movie.AddObject(std::make_unique<FCTShowFrame>());
  ASSERT_TRUE(movie.WriteSwfFile(target.u16string(), 200, 100, 20, &failure)) << failure;
  const SwfMovieWalk walk = WalkSwfMovie(ReadSwfTestFile(target));
  EXPECT_TRUE(walk.ok) << walk.problem;
  EXPECT_EQ(walk.frameCount, 1);
  EXPECT_EQ(walk.stageWidth, 200);
  EXPECT_EQ(walk.stageHeight, 100);

  // The folder "missing" was not created, so no file can be opened in it.
  EXPECT_FALSE(movie.WriteSwfFile((folder.path() / "missing" / "movie.swf").u16string(), 200, 100, 20, &failure));
  EXPECT_FALSE(failure.empty()) << "an unopened file is reported";
  // Counts the entries of the folder: only movie.swf may be there after the refused, the
  // successful and the unopened write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";
}

}  // namespace
