// File > Export > Macromedia Flash (SWF)... as a user does it: the example network drawing
// opened, the command chosen from the menu and the file named in the export dialog. The menu's
// export asks nothing more: it writes with the settings of the run, and the movie must be whole:
// its header's length is the file's, a frame a page, its labels text, and no page waits for a
// click; it is the movie kvdraw writes from the same drawing.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"
#include "tests/userpath/harness/x_input.h"

namespace {

struct FlashUserMovie {
  bool whole = false;
  int width = 0;
  int height = 0;
  int frames = 0;
  bool clickAction = false;  // a PlaceObject2 carrying clip actions
  int texts = 0;             // DefineText2 tags
};

// The header and the top-level tags of an uncompressed SWF file.
FlashUserMovie ReadFlashUserMovie(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FlashUserMovie movie;
  if (b.size() < 21 || b[0] != 'F' || b[1] != 'W' || b[2] != 'S') return movie;
  const uint32_t length = b[4] | b[5] << 8 | b[6] << 16 | static_cast<uint32_t>(b[7]) << 24;
  if (length != b.size()) return movie;
  const int bits = b[8] >> 3;
  auto field = [&](int index) {
    int value = 0;
    for (int i = 0; i < bits; ++i) {
      const int bit = 5 + index * bits + i;
      value = value << 1 | ((b[8 + bit / 8] >> (7 - bit % 8)) & 1);
    }
    return value;
  };
  movie.width = field(1) - field(0);
  movie.height = field(3) - field(2);
  size_t pos = 8 + (5 + 4 * bits + 7) / 8;
  movie.frames = b[pos + 2] | b[pos + 3] << 8;
  pos += 4;
  while (pos + 2 <= b.size()) {
    const int header = b[pos] | b[pos + 1] << 8;
    pos += 2;
    size_t size = header & 63;
    if (size == 63) {
      if (pos + 4 > b.size()) return movie;
      size = b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 | static_cast<size_t>(b[pos + 3]) << 24;
      pos += 4;
    }
    if (size > b.size() - pos) return movie;
    if ((header >> 6) == 26 && size > 0 && (b[pos] & 0x80)) movie.clickAction = true;
    if ((header >> 6) == 33) ++movie.texts;
    if ((header >> 6) == 0) {
      movie.whole = pos + size == b.size();
      return movie;
    }
    pos += size;
  }
  return movie;
}

class ExportFlashTest : public KVUserPathTest {};

TEST_F(ExportFlashTest, TheNetworkExampleBecomesAMovieWithoutFurtherQuestions) {
  const std::filesystem::path folder = Session().Home() / "flash";
  const std::filesystem::path drawing = OpenExampleCopy("network.kvd", folder);
  ASSERT_FALSE(drawing.empty());

  const std::filesystem::path file = folder / "network plan.swf";
  std::filesystem::remove(file);
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_FALSE(ChooseExport({'f', {{13, 0}, {4, 0}}}, "export-flash").empty());
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  FlashUserMovie movie;
  ASSERT_TRUE(WaitUntil([&] { return (movie = ReadFlashUserMovie(file)).whole; }, std::chrono::seconds(30)))
      << KeepPicture(Screen(), "export-flash-none");
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << KeepPicture(Screen(), "export-flash-asked");
  EXPECT_EQ(movie.frames, 4);
  EXPECT_FALSE(movie.clickAction);
  EXPECT_EQ(movie.texts, 4) << "a line of glyphs for each of the four labels";

  const std::filesystem::path plain = folder / "plain.swf";
  const KVCommandResult exported = RunCommand({KV_KVDRAW_PROGRAM, "--export", plain.string(), drawing.string()},
                                              Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(exported.status, 0) << exported.output;
  const FlashUserMovie page = ReadFlashUserMovie(plain);
  ASSERT_TRUE(page.whole);
  EXPECT_EQ(page.width, movie.width);
  EXPECT_EQ(page.height, movie.height);
  Editor().CloseOtherWindows();
}

}  // namespace
