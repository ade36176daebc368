// Documents with every kind of resource, as independent readers see them: qpdf finds no fault,
// and poppler draws a hatch leaning as the screen draws it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/formats/pdf/pdf_resource_fixture.h"

namespace {

class PdfResourcePeers : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("kv_pdf_resources_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string Save(const ResourceDocument& document, const char* name) {
    MemoryPdf pdf;
    EXPECT_TRUE(WriteResourceDocument(pdf.writer(), document));
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    return path.string();
  }

  std::filesystem::path m_folder;
};

void Square(PDFWriter& writer, double x, double y, double side) {
  writer.MoveTo(x, y);
  writer.LineTo(x + side, y);
  writer.LineTo(x + side, y + side);
  writer.LineTo(x, y + side);
  writer.ClosePath();
  writer.EoFill();
}

TEST_F(PdfResourcePeers, QpdfFindsNoFaultInADocumentWithEveryResource) {
  const std::string qpdf = PeerProgram(KV_QPDF_PROGRAM, "qpdf");
  if (qpdf.empty()) GTEST_SKIP() << "qpdf is not installed";
  static const uint8_t kPixels[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0};
  const std::string jpeg = RedCmykJpeg();
  ResourceDocument document;
  document.pages = FixturePages(2);
  document.hatches = {4, 11};
  GradientEntry linear{.key = 100, .pattern = 50, .x1 = 100, .y1 = 300, .x2 = 200, .y2 = 200};
  linear.color2.c2 = 255;
  GradientEntry radial = linear;
  radial.key = 102;
  radial.pattern = 65;
  document.gradients = {linear, radial};
  document.images = {{.key = 1, .width = 2, .height = 2, .rowBytes = 8, .data = kPixels},
                     {.key = -1,
                      .format = kImageFormatJpeg,
                      .data = reinterpret_cast<const uint8_t*>(jpeg.data()),
                      .dataLength = static_cast<int32_t>(jpeg.size())}};
  LinkEntry url{.kind = kLinkUrl, .x1 = 10, .y1 = 10, .x2 = 50, .y2 = 50, .target = "http://x/a b(c)"};
  LinkEntry file = url;
  file.kind = kLinkFile;
  file.target = "/srv/net/r\xC3\xA4um.kvd";
  LinkEntry page = url;
  page.kind = kLinkPage;
  page.targetPage = 1;
  LinkEntry gone = page;
  gone.targetPage = -1;
  document.links = {url, file, page, gone};
  document.pages[0] = {.title = u"Hatches", .width = 300, .height = 400, .hatches = {0, 1}, .links = {0, 1, 2, 3}};
  document.pages[1] = {.title = u"Shadings", .width = 300, .height = 400, .images = {0, 1, 0}, .gradients = {0, 1}};
  document.draw = [&](PDFWriter& writer, int k) {
    if (k == 0) {
      writer.SetPatternFill(0, 0, 1, 0, 0, 4);
      Square(writer, 10, 10, 100);
      writer.SetPatternFill(0, 0, 0, 1, kColorModeCmyk, 11);
      Square(writer, 120, 10, 100);
      return;
    }
    writer.SetShading(linear);
    Square(writer, 100, 200, 100);
    writer.SetShading(radial);
    Square(writer, 10, 10, 50);
    writer.DrawImage(document.images[0], 150, 20, 40, 40, 0.5f);
    writer.DrawImage(document.images[1], 20, 100, 40, 20, 0);
  };
  const std::string path = Save(document, "resources.pdf");
  const CommandResult check = RunProgram(qpdf + " --check '" + path + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

// A P5 picture's grey bytes, row after row; empty when the file is not one.
std::string GreyPixels(const std::string& pgm, int& width, int& height) {
  width = height = 0;
  int maxValue = 0;
  char magic[3] = {};
  int consumed = 0;
  if (std::sscanf(pgm.c_str(), "%2s %d %d %d%n", magic, &width, &height, &maxValue, &consumed) != 4 ||
      std::string(magic) != "P5" || width <= 0 || height <= 0)
    return {};
  const size_t start = static_cast<size_t>(consumed) + 1;
  if (pgm.size() < start + static_cast<size_t>(width * height)) return {};
  return pgm.substr(start, static_cast<size_t>(width * height));
}

// Draws page 0 of a document at 72 dpi in grey or colour; empty when it cannot.
std::string Drawn(const std::string& pdftoppm, const std::string& path, const std::string& out, bool grey) {
  const CommandResult drawn = RunProgram(pdftoppm + " -r 72 " + (grey ? "-gray" : "") +
                                         " -aa no -aaVector no -singlefile '" + path + "' '" + out + "'");
  EXPECT_EQ(drawn.status, 0) << drawn.output;
  return ReadFileBytes(out + (grey ? ".pgm" : ".ppm"));
}

// The Adobe marker's inverted CMYK samples are declared so: red stays red, not cyan.
TEST_F(PdfResourcePeers, PopplerDrawsAnInvertedCmykJpegInItsColours) {
  const std::string pdftoppm = PeerProgram("", "pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string jpeg = RedCmykJpeg();
  ResourceDocument document;
  document.pages[0] = {.title = u"Picture", .width = 8, .height = 8, .images = {0}};
  document.images = {{.key = 4, .format = kImageFormatJpeg, .data = reinterpret_cast<const uint8_t*>(jpeg.data()),
                      .dataLength = static_cast<int32_t>(jpeg.size())}};
  document.draw = [&](PDFWriter& writer, int) { writer.DrawImage(document.images[0], 0, 0, 8, 8, 0); };
  const std::string ppm = Drawn(pdftoppm, Save(document, "cmyk.pdf"), (m_folder / "cmyk").string(), false);
  ASSERT_GE(ppm.size(), 3u * 64);
  const std::string middle = ppm.substr(ppm.size() - 3 * 64 + 3 * 36, 3);
  EXPECT_GT(static_cast<unsigned char>(middle[0]), 200);
  EXPECT_LT(static_cast<unsigned char>(middle[1]), 80);
  EXPECT_LT(static_cast<unsigned char>(middle[2]), 80);
}

// Hatch 4 is a diagonal from the cell's top-left corner to its bottom-right one on the screen;
// drawn mirrored it would lean the other way.
TEST_F(PdfResourcePeers, PopplerDrawsAHatchLeaningAsTheScreenDoes) {
  const std::string pdftoppm = PeerProgram("", "pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  ResourceDocument document;
  document.pages[0] = {.title = u"Hatch", .width = 16, .height = 16, .hatches = {0}};
  document.hatches = {4};
  document.draw = [](PDFWriter& writer, int) {
    writer.SetPatternFill(0, 0, 0, 0, 0, 4);
    Square(writer, 0, 0, 16);
  };
  int width = 0, height = 0;
  const std::string grey =
      GreyPixels(Drawn(pdftoppm, Save(document, "hatch.pdf"), (m_folder / "hatch").string(), true), width, height);
  ASSERT_EQ(width, 16);
  ASSERT_EQ(height, 16);
  auto ink = [&](int x, int y) {
    return static_cast<unsigned char>(grey[static_cast<size_t>((y % 16) * 16 + (x + 16) % 16)]) < 128;
  };
  // Below an ink pixel the line goes on to the right, not to the left; the reader's rounding of
  // the tiles may repeat or drop a row, so the pixels are weighed, not matched one by one.
  int right = 0, left = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (ink(x, y)) {
        right += ink(x + 1, y + 1);
        left += ink(x - 1, y + 1);
      }
  EXPECT_GT(right, 20);
  EXPECT_LT(left, 4);
}

}  // namespace
