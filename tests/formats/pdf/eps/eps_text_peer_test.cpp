// Type 3 text drawn by Ghostscript: each glyph where its outline in the face's units, the font
// matrix of one over the em and the advances put it, within a pixel at 72 dots an inch.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/eps/eps_glyph_outlines.h"
#include "formats/pdf/fonts/truetype_file.h"
#include "tests/formats/pdf/eps/memory_eps.h"
#include "tests/support/temp_folder.h"

namespace {

// Compares the writer's Type 3 text with what Ghostscript really draws. The test collects the
// outlines of an H and a space from a font file, writes "H H" to an EPS, has RunCommand render it
// to a grey PGM and loads that with ReadPgm. InkIn then finds the box of dark pixels around each
// H, and the box is held against the one computed from the outline, the scale and the advances.
// Without Ghostscript or the font file the test is skipped.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<uint8_t> grey;
  bool Inked(int x, int y) const { return grey[static_cast<size_t>(y * width + x)] < 128; }
};

// A binary PGM as Ghostscript's pgmraw device writes it, comment lines in its header.
GreyPage ReadPgm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  auto token = [&in]() {
    std::string word;
    while (in >> word && word[0] == '#') std::getline(in, word);
    return word;
  };
  GreyPage page;
  if (token() != "P5") return {};
  page.width = std::atoi(token().c_str());
  page.height = std::atoi(token().c_str());
  const int depth = std::atoi(token().c_str());
  // Exactly one whitespace byte separates the header from the pixels; skipping more could swallow
  // pixels whose values look like spaces.
  in.get();
  // The limits are checked before the multiplication below, which at 10000 by 10000 still fits an
  // int. A header cut short ends here too, as its empty words read as 0.
  if (page.width <= 0 || page.height <= 0 || page.width > 10000 || page.height > 10000 || depth != 255) return {};
  page.grey.resize(static_cast<size_t>(page.width * page.height));
  in.read(reinterpret_cast<char*>(page.grey.data()), static_cast<std::streamsize>(page.grey.size()));
  // A file with too few pixels gives an empty page, which the check of the width then reports.
  return in ? page : GreyPage{};
}

// Right and bottom lie one past the last inked pixel. A box without ink keeps its extreme start
// values, so it cannot pass for a glyph.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The inked pixels of columns from..to.
InkBox InkIn(const GreyPage& page, int from, int to) {
  InkBox box;
  for (int y = 0; y < page.height; ++y)
    for (int x = std::max(from, 0); x < std::min(to, page.width); ++x)
      if (page.Inked(x, y)) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// The status is left untouched if the pipe cannot be opened, so the caller has to start it with a
// value that means failure.
std::string RunCommand(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  status = pclose(pipe);
  return output;
}

TEST(EpsTextPeer, GhostscriptDrawsEachGlyphWhereItsOutlineAndAdvancePutIt) {
  const std::string gs = KV_GHOSTSCRIPT_PROGRAM;
  if (gs.empty() || !std::filesystem::exists(gs)) GTEST_SKIP() << "gs is not installed";
  const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  TrueTypeFile file;
  if (!file.ReadFile(face, 0)) GTEST_SKIP() << face << " is not installed";
  std::vector<EPSFontEntry> fonts(1);
  fonts[0].key = 77;
  // The order fixes the indexes used further down: glyph and width 0 are the H, and width 1 is the
  // space.
  fonts[0].characters = {u'H', u' '};
  ASSERT_TRUE(CollectGlyphOutlines(fonts[0], file, 0));

  constexpr float kWidth = 400, kHeight = 150, kSize = 100, kX = 20, kY = 30;
  MemoryEps eps;
  eps.writer().WriteHeader(kWidth, kHeight, 0);
  eps.writer().WriteType3Fonts(fonts);
  eps.writer().BeginText();
  eps.writer().SetColor(0, 0, 0, 0, 0, true);
  eps.writer().SetFont(77, kSize);
  eps.writer().ShowString(kX, kY, u"H H", 0);
  eps.writer().EndText();
  eps.writer().WriteTrailer();
  ASSERT_FALSE(eps.writer().Failed());

  TempFolder folder;
  const std::filesystem::path path = folder.path() / "text.eps", pgm = folder.path() / "text.pgm";
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // Ghostscript opens it.
  std::ofstream(path, std::ios::binary) << eps.Bytes();
  int status = -1;
  // At 72 dots an inch one pixel is one point, and the crop to the bounding box makes the image
  // 400 by 150, so page positions compare directly with pixels.
  const std::string output = RunCommand(gs + " -dBATCH -dNOPAUSE -dSAFER -dEPSCrop -r72 -sDEVICE=pgmraw -sOutputFile='" +
                                            pgm.string() + "' '" + path.string() + "'",
                                        status);
  ASSERT_EQ(status, 0) << output;
  // Ghostscript tells of a font it stands in for only when it is not quiet.
  for (const char* told : {"Error", "Substitut", "Can't find", "Didn't find"})
    EXPECT_EQ(output.find(told), std::string::npos) << output;
  const GreyPage page = ReadPgm(pgm);
  ASSERT_EQ(page.width, 400);
  ASSERT_EQ(page.height, 150);

  // The H's outline box in font units, and where the font matrix and the advances put it.
  double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
  for (const GlyphPoint& p : fonts[0].glyphs[0]) {
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  // Turns font units into points: with 2048 units to the em, one unit would be 100 / 2048, about
  // 0.049.
  const double scale = kSize / fonts[0].unitsPerEm;
  const double advance = (fonts[0].widths[0] + fonts[0].widths[1]) * scale;
  // The second H starts after the advances of the first H and the space, so this column separates
  // the ink of the two.
  const int split = static_cast<int>(kX + advance);
  const InkBox first = InkIn(page, 0, split), second = InkIn(page, split, page.width);
  for (const auto& [box, origin] : {std::pair{first, kX + 0.0}, std::pair{second, kX + advance}}) {
    SCOPED_TRACE("H at " + std::to_string(origin));
    EXPECT_NEAR(box.left, origin + xMin * scale, 1);
    EXPECT_NEAR(box.right, origin + xMax * scale, 1);
    // Rows count down from the top while page coordinates run up, so heights are taken from
    // kHeight; the highest outline point gives the top row.
    EXPECT_NEAR(box.top, kHeight - (kY + yMax * scale), 1);
    EXPECT_NEAR(box.bottom, kHeight - (kY + yMin * scale), 1);
  }
}

}  // namespace
