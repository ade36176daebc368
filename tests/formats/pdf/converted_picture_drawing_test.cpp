// Metafile and embedded-object pictures on an exported page, drawn through a temporary vector
// picture that leaves nothing behind in the document.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource_table.h"
#include "tests/formats/pdf/page_drawing_fixture.h"
#include "tests/model/pictures/vector/emf_builder.h"

namespace {

// The numbers of a recorded "MoveTo x y" or "LineTo x y" call.
bool PointOf(const std::string& call, double& x, double& y) {
  return std::sscanf(call.c_str(), "%*s %lf %lf", &x, &y) == 2;
}

TEST(ConvertedPictureDrawing, AMetafilePictureIsPlayedInsideItsFrameAndLetGo) {
  DrawingDocument d;
  const std::vector<uint8_t> emf = BlackRectangleEmf();  // a rectangle at 2..8 of a 10 x 10 frame
  auto made = std::make_unique<CKVMFPicture>(d.page);
  ASSERT_TRUE(made->PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {50, 50}));
  d.page->AppendPaint(std::move(made));
  const int32_t used = d.document.GetResources().CountUsed();

  d.DrawPage();
  const std::vector<std::string> points = d.writer.CallsNamed("MoveTo LineTo");
  ASSERT_FALSE(points.empty());
  double minX = 1e9, maxX = -1e9;
  for (const std::string& call : points) {
    double x = 0, y = 0;
    ASSERT_TRUE(PointOf(call, x, y)) << call;
    // The frame spans 45 to 55 on the page, y up from 1000.
    EXPECT_TRUE(x >= 44.9 && x <= 55.1 && y >= 944.9 && y <= 955.1) << call;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  EXPECT_NEAR(minX, 47, 0.6);
  EXPECT_NEAR(maxX, 53, 0.6);
  EXPECT_FALSE(d.writer.CallsNamed("EoFill").empty());
  EXPECT_EQ(d.document.GetResources().CountUsed(), used);
}

struct LeftOutCase {
  const char* name;
  std::function<void(DrawingDocument&)> build;
};

TEST(ConvertedPictureDrawing, PicturesWithoutContentAreLeftOut) {
  const LeftOutCase cases[] = {
      {"a metafile whose bytes do not convert",
       [](DrawingDocument& d) {
         std::vector<uint8_t> emf = BlackRectangleEmf();
         emf[4] = 0xFF;  // a header size beyond the bytes
         emf[5] = 0xFF;
         auto made = std::make_unique<CKVMFPicture>(d.page);
         made->PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {50, 50});
         d.page->AppendPaint(std::move(made));
       }},
      {"an embedded object with no presentation yet",
       [](DrawingDocument& d) {
         auto made = std::make_unique<CKVOlePaint>(d.page);
         made->SetId(d.document.NewObjectId());
         CKVOlePaint& ole = *made;
         d.page->AppendPaint(std::move(made));
         ole.Place({50, 50}, {20, 20}, nullptr);
       }},
  };
  for (const LeftOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingDocument d;
    c.build(d);
    EXPECT_EQ(d.DrawPage(), std::vector<std::string>{});
  }
}

}  // namespace
