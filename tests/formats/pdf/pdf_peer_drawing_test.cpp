// Exported pages drawn by the independent PDF readers (pdftoppm, mutool), and the EPS export of
// the same page drawn by Ghostscript, against kvdraw's own picture of the page: each shape's drawn edges within 2 pixels at 72 dots an inch, and
// hatches leaning the same way. Each page is cut into a grid of cells with one shape in each, so
// the cells are compared one by one; a case skips when kvdraw or the reader is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zlib_inflate.h"

namespace {

// A picture as grey levels, row by row; empty when the file is no 8-bit PNG.
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> grey;
  bool Dark(int x, int y) const { return grey[static_cast<size_t>(y * width + x)] < 160; }
  bool Drawn(int x, int y) const { return grey[static_cast<size_t>(y * width + x)] < 230; }
};

uint32_t BigEndian(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint8_t>(bytes[at + 3]);
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Enough of PNG for what the readers write: 8 bits a sample, grey, RGB, palette, with or
// without alpha (over white), not interlaced.
GreyPicture ReadPng(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 33 || bytes.compare(1, 3, "PNG") != 0) return {};
  GreyPicture picture;
  int colour = 0;
  std::string data, palette;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = BigEndian(bytes, at);
    if (at + 12 + length > bytes.size()) return {};
    const std::string type = bytes.substr(at + 4, 4);
    if (type == "IHDR") {
      picture.width = static_cast<int>(BigEndian(bytes, at + 8));
      picture.height = static_cast<int>(BigEndian(bytes, at + 12));
      colour = static_cast<uint8_t>(bytes[at + 17]);
      if (bytes[at + 16] != 8 || bytes[at + 20] != 0) return {};
    } else if (type == "PLTE") {
      palette = bytes.substr(at + 8, length);
    } else if (type == "IDAT") {
      data += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const int channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : 4;
  bool complete = false;
  const std::string raw = InflateZlib(data, &complete);
  const size_t stride = static_cast<size_t>(picture.width * channels);
  if (!complete || raw.size() < (stride + 1) * static_cast<size_t>(picture.height)) return {};
  std::vector<uint8_t> row(stride), above(stride);
  for (int y = 0; y < picture.height; ++y) {
    const size_t start = static_cast<size_t>(y) * (stride + 1);
    const int filter = static_cast<uint8_t>(raw[start]);
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0, b = above[i],
                c = i >= static_cast<size_t>(channels) ? above[i - channels] : 0;
      const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                          : filter == 4 ? Paeth(a, b, c) : 0;
      row[i] = static_cast<uint8_t>(static_cast<uint8_t>(raw[start + 1 + i]) + predicted);
    }
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = &row[static_cast<size_t>(x * channels)];
      int r = p[0], g = p[0], b = p[0], alpha = 255;
      if (colour == 3) {
        if (static_cast<size_t>(p[0]) * 3 + 2 >= palette.size()) return {};
        r = static_cast<uint8_t>(palette[p[0] * 3u]);
        g = static_cast<uint8_t>(palette[p[0] * 3u + 1]);
        b = static_cast<uint8_t>(palette[p[0] * 3u + 2]);
      } else if (channels >= 3) {
        g = p[1];
        b = p[2];
      }
      if (channels == 2 || channels == 4) alpha = p[channels - 1];
      const int grey = (r * 299 + g * 587 + b * 114) / 1000;
      picture.grey.push_back(static_cast<uint8_t>((grey * alpha + 255 * (255 - alpha)) / 255));
    }
    above = row;
  }
  return picture;
}

// What a cell of the page shows: the box of its drawn pixels in 72-dpi pixels of the page, and
// which way its dark strokes lean: +1 rising to the right, -1 falling, 0 neither clearly.
struct CellView {
  bool drawn = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  int lean = 0;
};

CellView ViewCell(const GreyPicture& picture, int column, int row, int columns, int rows) {
  CellView view;
  const int x0 = picture.width * column / columns, x1 = picture.width * (column + 1) / columns;
  const int y0 = picture.height * row / rows, y1 = picture.height * (row + 1) / rows;
  int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (picture.Drawn(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < left) return view;
  // Pairs of dark pixels one step apart on either diagonal, inside the outline.
  long rising = 0, falling = 0;
  for (int y = top + 3; y < bottom - 3; ++y)
    for (int x = left + 3; x < right - 3; ++x) {
      if (!picture.Dark(x, y)) continue;
      const bool horizontal = picture.Dark(x + 1, y), vertical = picture.Dark(x, y + 1);
      if (horizontal || vertical) continue;
      rising += picture.Dark(x + 1, y - 1);
      falling += picture.Dark(x + 1, y + 1);
    }
  // Smoothed dots of a pattern without a lean tip either way at one resolution or the other, so
  // a lean counts only where one diagonal holds four times the other's pairs.
  view.lean = rising >= 100 && rising >= 4 * falling ? 1 : falling >= 100 && falling >= 4 * rising ? -1 : 0;
  view.drawn = true;
  view.left = left;
  view.right = right + 1;
  view.top = top;
  view.bottom = bottom + 1;
  return view;
}

// A page of `columns` x `rows` cells, the fixture drawing one shape in each through `draw`
// (given the cell's top-left corner and size in model units).
struct PeerCase {
  const char* name;
  int columns, rows;
  std::function<void(CKVDocument&, CKVPage&, int index, KV_DPOINT corner, double width, double height)> draw;
};

CKVShape* Box(CKVPage& page, KV_DPOINT corner, double width, double height, int pattern) {
  CKVShape* box = page.DrawRect({corner.x + width * 0.15, corner.y + height * 0.15},
                                {corner.x + width * 0.85, corner.y + height * 0.85});
  box->GetFillPart().SetPattern(pattern);
  box->GetFillPart().SetPatColor(KV_COLOR(0x10000000));
  box->GetFillPart().SetFillColor(KV_COLOR(0x10FFFFFF));
  return box;
}

const PeerCase kCases[] = {
    {"solid, hatch and gradient fills", 3, 1,
     [](CKVDocument&, CKVPage& page, int i, KV_DPOINT corner, double w, double h) {
       const int patterns[] = {1, 2, 50};
       Box(page, corner, w, h, patterns[i]);
     }},
    {"every hatch", 6, 7,
     [](CKVDocument&, CKVPage& page, int i, KV_DPOINT corner, double w, double h) {
       if (i <= 36) Box(page, corner, w, h, 2 + i);
     }},
    {"dashed connector with arrowheads", 1, 1,
     [](CKVDocument&, CKVPage& page, int, KV_DPOINT corner, double w, double h) {
       CKVPaint* made = page.DrawConnector({corner.x + w * 0.2, corner.y + h * 0.3},
                                           {corner.x + w * 0.8, corner.y + h * 0.7});
       CKVConnector* line = made->AsConnector();
       ASSERT_NE(line, nullptr);
       line->GetLinePart().SetPattern(2);
       line->GetLinePart().SetWeight(30);
       line->SetLineBegin(nullptr, 4);
       line->SetLineEnd(nullptr, 13);
       line->SetLineEndsSize(nullptr, 4);
     }},
    {"raster picture", 1, 1,
     [](CKVDocument& document, CKVPage& page, int, KV_DPOINT corner, double w, double h) {
       auto made = std::make_unique<CKVRasterPicture>(page.GetOwnerInterface(), &document.GetResources());
       made->SetId(document.NewObjectId());
       CKVRasterPicture& picture = *made;
       page.AppendPaint(std::move(made));
       // Two dark pixels, one greyer than the other.
       const uint8_t pixels[8] = {10, 20, 30, 255, 90, 90, 90, 255};
       picture.PlaceFromPixels(pixels, 8, {0, 0}, {w * 0.6, h * 0.4}, 2, 1, 8, 0.0);
       CKVPlaceObject::Placement placement;
       placement.width = w * 0.6;
       placement.height = h * 0.4;
       placement.pinX = corner.x + w * 0.5;
       placement.pinY = corner.y + h * 0.4;
       placement.locPinX = placement.width / 2;
       placement.locPinY = placement.height / 2;
       picture.SetPlacementDirect(placement);
       picture.GetShadowPart().SetPattern(0);
     }},
    // Superscripts are left out: the export raises them by 0.4 of the line, the window by 0.4 of
    // the ascent, a few pixels apart.
    {"text in four faces, sizes and styles, one turned", 2, 2,
     [](CKVDocument& document, CKVPage& page, int i, KV_DPOINT corner, double w, double h) {
       const struct {
         const char16_t* text;
         const char16_t* face;
         uint8_t style;
         int16_t size;
         double angle;
       } texts[] = {{u"Router 42", u"Arial", 0, 36, 0},
                    {u"Backbone", u"Times New Roman", 3, 28, 0},
                    {u"Gr\u00FC\u00DFe", u"DejaVu Sans", 4, 30, 0.5},
                    {u"E=mc{2}", u"Courier New", 1, 32, 0}};
       const auto& t = texts[i];
       CKVShape* box = page.DrawRect({corner.x + w * 0.1, corner.y + h * 0.2}, {corner.x + w * 0.9, corner.y + h * 0.8});
       box->GetFillPart().SetPattern(0);
       box->GetLinePart().SetPattern(0);
       if (t.angle != 0) box->GetAngleCell().SetValue(t.angle);
       CKVText& text = *box->GetTextBlock();
       const std::u16string chars = t.text;
       text.SetTextDirect(chars.data(), static_cast<int32_t>(chars.size()));
       CKVCharacterRow& row = *text.GetCharacterRow(0);
       row.m_font.SetValue(document.GetIndexDecoder().FindOrAddFace(t.face));
       row.m_style.SetValue(t.style);
       row.m_size.SetValue(t.size);
       text.InvalidateCharAdvances();
     }},
};

class PdfPeerDrawing : public ::testing::TestWithParam<PeerCase> {};

// The exported page drawn by `reader` into `png`; false when it could not.
using Reader = std::function<bool(const std::filesystem::path& exported, const std::filesystem::path& png)>;

// extension: the export's, ".pdf" or ".eps".
void CompareWithKvdraw(const std::filesystem::path& document, int columns, int rows, const Reader& reader,
                       const char* extension = ".pdf") {
  TempFolder folder;
  const std::string kvdraw = KV_KVDRAW_PROGRAM;
  const std::filesystem::path pdf = folder.path() / (std::string("page") + extension);
  const CommandResult exported = RunProgram("'" + kvdraw + "' --export '" + pdf.string() + "' '" + document.string() + "'");
  ASSERT_EQ(exported.status, 0) << exported.output;
  const CommandResult pictured = RunProgram("'" + kvdraw + "' --png '" + folder.path().string() + "' '" + document.string() + "'");
  ASSERT_EQ(pictured.status, 0) << pictured.output;
  const std::filesystem::path png = folder.path() / "read.png";
  ASSERT_TRUE(reader(pdf, png));
  const GreyPicture read = ReadPng(png);
  const GreyPicture own = ReadPng(folder.path() / (document.stem().string() + "-page-1.png"));
  ASSERT_GT(read.width, 0);
  ASSERT_GT(own.width, 0);
  // kvdraw draws at 96 dots an inch, the reader at 72.
  const double scale = static_cast<double>(read.width) / own.width;
  EXPECT_NEAR(own.height * scale, read.height, 1.5);
  bool anyDrawn = false;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const CellView mine = ViewCell(own, column, row, columns, rows);
      const CellView theirs = ViewCell(read, column, row, columns, rows);
      SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(row));
      ASSERT_EQ(mine.drawn, theirs.drawn);
      if (!mine.drawn) continue;
      anyDrawn = true;
      EXPECT_NEAR(mine.left * scale, theirs.left, 2);
      EXPECT_NEAR(mine.right * scale, theirs.right, 2);
      EXPECT_NEAR(mine.top * scale, theirs.top, 2);
      EXPECT_NEAR(mine.bottom * scale, theirs.bottom, 2);
      EXPECT_GE(mine.lean * theirs.lean, 0) << "the hatch leans the other way";
    }
  EXPECT_TRUE(anyDrawn) << "kvdraw drew nothing on the page";
}

std::filesystem::path SaveCase(const PeerCase& c, const std::filesystem::path& folder) {
  InstallFormulaEngine();
  CKVDocument document;
  document.InitNewDocument();
  document.BeginUserAction(true);
  CKVPage& page = *document.GetPageAt(0);
  const double width = document.GetPageWidth() / c.columns, height = document.GetPageHeight() / c.rows;
  for (int row = 0; row < c.rows; ++row)
    for (int column = 0; column < c.columns; ++column)
      c.draw(document, page, row * c.columns + column, {column * width, row * height}, width, height);
  document.EndUserAction(false);
  const std::filesystem::path path = folder / "drawing.kvd";
  EXPECT_TRUE(SaveNativeDocumentFile(document, path.u16string()));
  return path;
}

bool DrawnByPdftoppm(const std::string& pdftoppm, const std::filesystem::path& pdf, const std::filesystem::path& png) {
  const std::filesystem::path stem = png.parent_path() / png.stem();
  return RunProgram(pdftoppm + " -r 72 -png -singlefile '" + pdf.string() + "' '" + stem.string() + "'").status == 0;
}

bool DrawnByMutool(const std::string& mutool, const std::filesystem::path& pdf, const std::filesystem::path& png) {
  return RunProgram(mutool + " draw -r 72 -o '" + png.string() + "' '" + pdf.string() + "' 1").status == 0;
}

// Ghostscript draws the EPS file cropped to its bounding box; it must not stop on an error or
// stand in another font for one the file names (told only when it is not quiet).
bool DrawnByGhostscript(const std::string& gs, const std::filesystem::path& eps, const std::filesystem::path& png) {
  const CommandResult drawn = RunProgram(gs + " -dBATCH -dNOPAUSE -dSAFER -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile='" +
                                         png.string() + "' '" + eps.string() + "'");
  for (const char* told : {"Error", "Substitut", "Can't find", "Didn't find"})
    EXPECT_EQ(drawn.output.find(told), std::string::npos) << drawn.output;
  return drawn.status == 0;
}

TEST_P(PdfPeerDrawing, GhostscriptDrawsTheEpsPageAsKvdrawDoes) {
  const std::string gs = PeerProgram(KV_GHOSTSCRIPT_PROGRAM, "gs");
  if (gs.empty()) GTEST_SKIP() << "gs is not installed";
  TempFolder folder;
  const std::filesystem::path document = SaveCase(GetParam(), folder.path());
  CompareWithKvdraw(
      document, GetParam().columns, GetParam().rows,
      [&](const auto& eps, const auto& png) { return DrawnByGhostscript(gs, eps, png); }, ".eps");
}

TEST_P(PdfPeerDrawing, PdftoppmDrawsThePageAsKvdrawDoes) {
  const std::string pdftoppm = PeerProgram("", "pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  TempFolder folder;
  const std::filesystem::path document = SaveCase(GetParam(), folder.path());
  CompareWithKvdraw(document, GetParam().columns, GetParam().rows,
                    [&](const auto& pdf, const auto& png) { return DrawnByPdftoppm(pdftoppm, pdf, png); });
}

TEST_P(PdfPeerDrawing, MutoolDrawsThePageAsKvdrawDoes) {
  const std::string mutool = PeerProgram("", "mutool");
  if (mutool.empty()) GTEST_SKIP() << "mutool is not installed";
  TempFolder folder;
  const std::filesystem::path document = SaveCase(GetParam(), folder.path());
  CompareWithKvdraw(document, GetParam().columns, GetParam().rows,
                    [&](const auto& pdf, const auto& png) { return DrawnByMutool(mutool, pdf, png); });
}

INSTANTIATE_TEST_SUITE_P(Pages, PdfPeerDrawing, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

// The example network drawing, whose boxes and connectors stand on one page.
TEST(PdfPeerDrawingExample, PdftoppmDrawsTheNetworkExampleAsKvdrawDoes) {
  const std::string pdftoppm = PeerProgram("", "pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  CompareWithKvdraw(std::filesystem::path(KV_EXAMPLES_DIR) / "network.kvd", 1, 1,
                    [&](const auto& pdf, const auto& png) { return DrawnByPdftoppm(pdftoppm, pdf, png); });
}

TEST(PdfPeerDrawingExample, GhostscriptDrawsTheNetworkExampleEpsAsKvdrawDoes) {
  const std::string gs = PeerProgram(KV_GHOSTSCRIPT_PROGRAM, "gs");
  if (gs.empty()) GTEST_SKIP() << "gs is not installed";
  CompareWithKvdraw(
      std::filesystem::path(KV_EXAMPLES_DIR) / "network.kvd", 1, 1,
      [&](const auto& eps, const auto& png) { return DrawnByGhostscript(gs, eps, png); }, ".eps");
}

}  // namespace
