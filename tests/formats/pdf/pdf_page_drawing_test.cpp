// A drawn page written as a PDF file and read by the independent readers: qpdf finds no fault,
// and pdftoppm paints the shapes where the page drawing put them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/pdf/pdf_file.h"
#include "formats/pdf/pdf_writer.h"
#include "tests/formats/pdf/page_drawing_fixture.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/support/temp_folder.h"

namespace {

// Draws a square, a circle and a dashed connector through the page drawing into a real PDF file,
// then has two outside programs judge it. qpdf checks the file's structure; pdftoppm turns the
// page into a grey raster, in which chosen pixels must be ink or paper. At one pixel per point, a
// shape's page coordinates are also its pixel coordinates, counted from the top left.
constexpr float kPageWidth = 300, kPageHeight = 200;

// The page as pdftoppm paints it at one pixel per point, grey levels row by row; empty when it
// could not.
struct PageGreyRaster {
  int width = 0, height = 0;
  std::string grey;
  // Does no range check, so x and y must lie inside a raster that was read. The cast matters where
  // char is signed: a light grey of 200 would otherwise come back negative and pass for ink.
  int At(int x, int y) const {
    return static_cast<unsigned char>(grey[static_cast<size_t>(y * width + x)]);
  }
};

PageGreyRaster Render(const std::string& pdftoppm, const std::filesystem::path& pdf) {
  PageGreyRaster raster;
  // With -singlefile pdftoppm adds only the extension to this stem, no page number, which gives
  // page.pgm.
  const std::filesystem::path stem = pdf.parent_path() / "page";
  const std::string command =
      pdftoppm + " -r 72 -gray -singlefile '" + pdf.string() + "' '" + stem.string() + "'";
  if (RunProgram(command).status != 0) return raster;
  const std::string bytes = ReadFileBytes(stem.string() + ".pgm");
  int maximum = 0, used = 0;
  // %n stores how many characters were read and is not counted in the result, hence 3 for the two
  // sizes and the maximum.
  if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &raster.width, &raster.height, &maximum,
                  &used) != 3)
    return {};
  // One whitespace byte parts the header from the pixels.
  raster.grey = bytes.substr(static_cast<size_t>(used) + 1);
  if (raster.grey.size() < static_cast<size_t>(raster.width * raster.height)) return {};
  return raster;
}

TEST(PdfPageDrawing, ReadersFindTheDrawnShapesWhereThePageDrawingPutThem) {
  const std::string qpdf = PeerProgram(KV_QPDF_PROGRAM, "qpdf");
  const std::string pdftoppm = PeerProgram("", "pdftoppm");
  if (qpdf.empty() || pdftoppm.empty()) GTEST_SKIP() << "qpdf or pdftoppm is not installed";
  DrawingDocument d;
  // Shapes are placed by their distance from the top, while PDF's y axis runs up from the bottom,
  // so the device has to know the page height.
  d.device.pageHeight = kPageHeight;
  // A black square, a circle of two half arcs, and a thick dashed connector with a head.
  CKVShape* square = d.AddRectangle({20, 20}, 60, 60);
  square->GetFillPart().SetFillColor(KV_COLOR(KV_COLOR::kRgb));
  CKVShape* circle = d.AddEmptyShape({120, 20}, 60, 60);
  circle->GetFillPart().SetFillColor(KV_COLOR(KV_COLOR::kRgb));
  CKVGeometry& round = *circle->AddGeometry();
  round.SetVisibleValue(1);
  round.SetFilledValue(1);
  // Points are relative to the shape's box: the arcs run from (0, 30) over (30, 0) to (60, 30) and
  // back under (30, 60), a circle of radius 30 around (150, 50) on the page.
  round.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 30}));
  for (const auto& [end, control] : {std::pair<KV_DPOINT, KV_DPOINT>{{60, 30}, {30, 0}},
                                     std::pair<KV_DPOINT, KV_DPOINT>{{0, 30}, {30, 60}}}) {
    auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, end);
    // The reference is taken before the move, which leaves arc empty; the row itself lives on in
    // the geometry.
    CKVLineSegment& row = *arc;
    round.AppendRow(std::move(arc));
    row.SetControlPoint(control.x, control.y, nullptr);
  }
  round.FlattenAll();
  CKVConnector* line = d.AddConnector({20, 150}, {280, 150});
  line->GetLinePart().SetPattern(2);
  line->GetLinePart().SetWeight(20);
  line->SetLineEnd(nullptr, 4);
  line->SetLineEndsSize(nullptr, 2);

  TempFolder folder;
  const std::filesystem::path target = folder.path() / "drawn page.pdf";
  std::vector<PageEntry> pages(1);
  pages[0].title = u"Drawn";
  pages[0].width = kPageWidth;
  pages[0].height = kPageHeight;
  ASSERT_TRUE(WritePdfFile(target.string(), [&](PDFWriter& writer) {
    // Comes before any output, because objects refer to each other by number, often before the
    // other one is written.
    if (!writer.AllocateObjectNumbers(1, 0, 0, 0, 0, 0)) return false;
    // The writer is lent to this callback, so the drawing has to happen inside it.
    d.device.writer = &writer;
    writer.WriteHeader();
    writer.WriteInfo(u"Drawn", u"", u"", u"", u"");
    writer.WriteCatalog();
    writer.WriteOutlines(pages);
    writer.WritePages(pages, {}, {}, {}, {}, {});
    writer.BeginPage(0);
    DrawContainer(d.device, d.page);
    writer.EndPage(0);
    // The cross-reference table holds the byte offset of the objects, so it follows the last of
    // them.
    writer.WriteXref();
    writer.WriteTrailer();
    return !writer.Failed();
  }));
  // The quotes keep the space in the file name from splitting it. qpdf's exit status is nonzero
  // for warnings too, so these fail the test as well.
  const CommandResult check = RunProgram(qpdf + " --check '" + target.string() + "'");
  EXPECT_EQ(check.status, 0) << check.output;

  const PageGreyRaster page = Render(pdftoppm, target);
  ASSERT_EQ(page.width, 300);
  ASSERT_EQ(page.height, 200);
  struct Pixel {
    const char* name;
    int x, y;
    bool ink;
  };
  // The samples stay a few pixels off the edges, clear of smoothing. The corner pixel (123, 23)
  // lies 27 left of and 27 above the circle's centre, about 38 away and so outside the radius of
  // 30, though inside its box.
  const Pixel pixels[] = {
      {"inside the square", 50, 50, true},
      {"beside the square", 100, 50, false},
      {"the circle's centre", 150, 50, true},
      {"on the circle's top edge", 150, 23, true},
      {"the corner of the circle's box", 123, 23, false},
      {"the connector's first dash", 30, 150, true},
      {"above the connector", 30, 135, false},
      {"the head's tip", 277, 150, true},
  };
  for (const Pixel& p : pixels) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(page.At(p.x, p.y) < 128, p.ink) << "grey " << page.At(p.x, p.y);
  }
}

}  // namespace
