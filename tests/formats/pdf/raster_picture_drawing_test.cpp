// The calls a raster picture gives on an exported page: its shadow over the frame, then its image
// placed by the frame's lower-left corner, mirrored by its flips and turned with the picture.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/page_drawing_conversion.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_data.h"
#include "tests/formats/pdf/page_drawing_fixture.h"
#include "tests/formats/pdf/pdf_resource_fixture.h"

namespace {

constexpr uint32_t kShadowGrey = 0x10808080;
constexpr uint32_t kShadowBlue = 0x10FF0000;

// A 100 x 50 picture whose frame's top-left corner stands at (10, 20), with an image entry for
// its resource unless told otherwise, and no shadow.
CKVRasterPicture& AddRaster(DrawingDocument& d, bool withImage = true, double angle = 0, bool flipX = false,
                            bool flipY = false) {
  auto made = std::make_unique<CKVRasterPicture>(d.page->GetOwnerInterface(), &d.document.GetResources());
  made->SetId(d.document.NewObjectId());
  CKVRasterPicture& picture = *made;
  d.page->AppendPaint(std::move(made));
  const uint8_t pixels[8] = {10, 20, 30, 255, 40, 50, 60, 255};
  picture.PlaceFromPixels(pixels, 8, {0, 0}, {100, 50}, 2, 1, 8, 0.0);
  CKVPlaceObject::Placement placement;
  placement.pinX = 60;
  placement.pinY = 45;
  placement.width = 100;
  placement.height = 50;
  placement.locPinX = 50;
  placement.locPinY = 25;
  placement.angle = angle;
  placement.flipX = flipX;
  placement.flipY = flipY;
  picture.SetPlacementDirect(placement);
  picture.GetShadowPart().SetPattern(0);
  if (withImage) d.device.images.push_back({.key = picture.GetLink()->GetHandle(), .width = 2, .height = 1});
  return picture;
}

void SetShadow(CKVRasterPicture& picture, int32_t pattern) {
  picture.GetShadowPart().SetPattern(pattern);
  picture.GetShadowPart().SetFillColor(KV_COLOR(kShadowGrey));
  picture.GetShadowPart().SetPatColor(KV_COLOR(kShadowBlue));
}

// The frame moved by the shadow offset (4, 6), on the page 1000 points high.
const std::vector<std::string> kShadowFrame = {"MoveTo 14.00 974.00", "LineTo 14.00 924.00", "LineTo 114.00 924.00",
                                               "LineTo 114.00 974.00"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

struct RasterCase {
  const char* name;
  std::function<void(DrawingDocument&)> build;
  std::vector<std::string> calls;
};

TEST(RasterPictureDrawing, EachPictureDrawsItsShadowThenItsImage) {
  const RasterCase cases[] = {
      {"unturned: the image from the frame's lower-left corner, the angle a full turn",
       [](DrawingDocument& d) { AddRaster(d); }, {"DrawImage 1 10.00 930.00 100.00 50.00 6.28"}},
      // The flipped frame's local lower-left corner is on the other side: the mirrored image
      // still covers the frame.
      {"flipped across: from the right edge, a negative width",
       [](DrawingDocument& d) { AddRaster(d, true, 0, true); }, {"DrawImage 1 110.00 930.00 -100.00 50.00 6.28"}},
      {"flipped upright: from the top edge, a negative height",
       [](DrawingDocument& d) { AddRaster(d, true, 0, false, true); },
       {"DrawImage 1 10.00 980.00 100.00 -50.00 6.28"}},
      // Turned about the pin (60, 45) the frame spans x 35 to 85 and y -5 to 95; the image runs
      // down the page from the anchor, its top row along the right edge.
      {"a quarter turn: the anchor turned about the pin, the page angle the other way",
       [](DrawingDocument& d) { AddRaster(d, true, std::numbers::pi / 2); },
       {"DrawImage 1 35.00 1005.00 100.00 50.00 4.71"}},
      {"no image for its resource: nothing", [](DrawingDocument& d) { AddRaster(d, false); }, {}},
      {"no image for its resource: its shadow still", [](DrawingDocument& d) { SetShadow(AddRaster(d, false), 1); },
       Then({"SetColor fill 0.50 0.50 0.50 rgb"}, Then(kShadowFrame, {"EoFill"}))},
      {"shadow pattern 12: the shadow colour, then hatch 12 over the shadow",
       [](DrawingDocument& d) { SetShadow(AddRaster(d), 12); },
       Then(Then({"SetColor fill 0.50 0.50 0.50 rgb"}, kShadowFrame),
            Then(Then({"EoFill", "SetPatternFill 0.00 0.00 1.00 rgb hatch 12"}, kShadowFrame),
                 {"EoFill", "DrawImage 1 10.00 930.00 100.00 50.00 6.28"}))},
      {"shadow gradient: the shadow's own shading",
       [](DrawingDocument& d) {
         CKVRasterPicture& picture = AddRaster(d);
         SetShadow(picture, 55);
         d.device.gradients.push_back({.key = 2 * picture.GetId() + 101, .pattern = 55});
       },
       Then(Then({"SetShading " + std::to_string(2 * 1 + 101)}, kShadowFrame),
            {"EoFill", "DrawImage 1 10.00 930.00 100.00 50.00 6.28"})},
  };
  for (const RasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingDocument d;
    d.document.SetShadowOffset(4, 6, false);
    c.build(d);
    EXPECT_EQ(d.DrawPage(), c.calls);
  }
}

}  // namespace

// What a reader shows of a raster picture drawn onto a real page: its first row at the top, red
// where the screen shows red.

namespace {

TEST(RasterPictureDrawing, PopplerShowsThePixelsWhereTheScreenDoes) {
  const std::string pdftoppm = PeerProgram("", "pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  DrawingDocument d;
  d.device.pageHeight = 100;
  // Blue, green, red, unused: red and green on the top row, blue and white below.
  const uint8_t pixels[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  auto made = std::make_unique<CKVRasterPicture>(d.page->GetOwnerInterface(), &d.document.GetResources());
  made->SetId(d.document.NewObjectId());
  CKVRasterPicture& picture = *made;
  d.page->AppendPaint(std::move(made));
  ASSERT_TRUE(picture.PlaceFromPixels(pixels, 16, {50, 50}, {60, 60}, 2, 2, 8, 0.0));
  picture.GetShadowPart().SetPattern(0);
  const auto* data = dynamic_cast<CKVResDataRaster*>(picture.GetLink()->GetData());
  ASSERT_NE(data, nullptr);
  const KVImageRecord* image = data->GetImage();
  ASSERT_NE(image, nullptr);
  d.device.images.push_back({.key = picture.GetLink()->GetHandle(),
                             .width = image->width,
                             .height = image->height,
                             .rowBytes = image->rowSize,
                             .data = image->rows.data()});

  ResourceDocument document;
  document.pages[0] = {.title = u"Picture", .width = 100, .height = 100, .images = {0}};
  document.images = d.device.images;
  document.draw = [&](PDFWriter& writer, int) {
    d.device.writer = &writer;
    DrawContainer(d.device, d.page);
  };
  MemoryPdf pdf;
  ASSERT_TRUE(WriteResourceDocument(pdf.writer(), document));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv_pdf_raster_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "raster.pdf", std::ios::binary) << pdf.Bytes();
  const CommandResult drawn = RunProgram(pdftoppm + " -r 72 -singlefile '" + (folder / "raster.pdf").string() +
                                         "' '" + (folder / "raster").string() + "'");
  const std::string ppm = ReadFileBytes(folder / "raster.ppm");
  std::filesystem::remove_all(folder);
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  ASSERT_EQ(ppm.compare(0, 15, "P6\n100 100\n255\n"), 0);
  const auto colour = [&](int x, int y) {
    const size_t at = 15 + 3 * static_cast<size_t>(y * 100 + x);
    std::string rgb;
    for (int k = 0; k < 3; ++k) rgb += static_cast<unsigned char>(ppm[at + k]) > 128 ? '1' : '0';
    return rgb;
  };
  EXPECT_EQ(colour(35, 35), "100");  // red, top left
  EXPECT_EQ(colour(65, 35), "010");  // green, top right
  EXPECT_EQ(colour(35, 65), "001");  // blue, bottom left
  EXPECT_EQ(colour(65, 65), "111");  // white, bottom right
  EXPECT_EQ(colour(10, 10), "111");  // the page around it
}

}  // namespace
