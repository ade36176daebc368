/*
 * Draws pictures made from EMF bytes through a port that logs its calls, and checks where the
 * logged points fall. PathPort adds path moves and lines to the log, and DrawnPoints turns the
 * text back into device points. The tests compare these with the picture's own corners sent
 * through the same view. A damaged file must place but draw nothing, and a last test looks at the
 * converted list directly to see when it is built again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/pictures/vector/emf_builder.h"

namespace {

// Logs the path points the player draws the converted shapes with.
class PathPort final : public RecordingPort {
 public:
  // The prefixes M and L are what DrawnPoints searches for, so the two must change together.
  void PathMoveTo(int x, int y) override { calls.push_back("M " + Pt({x, y})); }
  void PathLineTo(int x, int y) override { calls.push_back("L " + Pt({x, y})); }
};

// Every device point of the recorded moves, lines and polygons.
std::vector<POINT> DrawnPoints(const std::vector<std::string>& calls) {
  std::vector<POINT> points;
  for (const std::string& call : calls) {
    // rfind with position 0 tests for a prefix: only calls that begin with one of the three names
    // pass.
    if (call.rfind("M ", 0) != 0 && call.rfind("L ", 0) != 0 && call.rfind("Polygon ", 0) != 0) {
      continue;
    }
    std::istringstream words(call);
    std::string word;
    while (words >> word) {
      // Points are logged as x,y without a space, so a word with a comma is a point and other
      // words are skipped: 12,34 becomes the point (12, 34).
      const size_t comma = word.find(',');
      if (comma == std::string::npos) continue;
      points.push_back({std::atoi(word.substr(0, comma).c_str()),
                        std::atoi(word.substr(comma + 1).c_str())});
    }
  }
  return points;
}

// Drawing flag: the picture is drawn wherever the view's paint area lies.
constexpr int32_t kWholeMetafileView = 1;

// The id context is shared global state, so it is reset before and after each test to keep one
// test's settings from the next.
struct MetafilePictureFixture : ::testing::Test {
  MetafilePictureFixture() {
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  ~MetafilePictureFixture() override { ResetUuidContext(); }

  CKVDocument document;
  CKVPage* page = nullptr;
  PathPort port;
};

TEST_F(MetafilePictureFixture, APictureOfMetafileDataDrawsItsShapesInsideItsFrame) {
  const std::vector<uint8_t> emf = BlackRectangleEmf();
  CKVMFPicture picture(page);
  ASSERT_TRUE(picture.PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {50, 50}));
  // The local points used below, 10 for the frame's far corner and 2 to 8 for the rectangle, hold
  // only at this size.
  ASSERT_EQ(picture.GetWidthCell().GetDouble(), 10);
  CKVTool view(254, 254, &port);
  EXPECT_TRUE(picture.DrawContent(view, kWholeMetafileView));

  const KV_DPOINT frameLow = view.ModelToDeviceDPoint(picture.LocalToWorldPoint({0, 0}), true);
  const KV_DPOINT frameHigh = view.ModelToDeviceDPoint(picture.LocalToWorldPoint({10, 10}), true);
  const KV_DPOINT shapeLow = view.ModelToDeviceDPoint(picture.LocalToWorldPoint({2, 2}), true);
  const KV_DPOINT shapeHigh = view.ModelToDeviceDPoint(picture.LocalToWorldPoint({8, 8}), true);
  const std::vector<POINT> points = DrawnPoints(port.calls);
  ASSERT_FALSE(points.empty());
  // The view may swap low and high, hence min and max; the extra unit on either side absorbs
  // rounding to whole pixels.
  const auto inside = [](int v, double a, double b) {
    return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1;
  };
  for (const POINT& p : points) {
    EXPECT_TRUE(inside(p.x, frameLow.x, frameHigh.x) && inside(p.y, frameLow.y, frameHigh.y))
        << p.x << "," << p.y;
  }
  // The rectangle's corners reach the mapped 2..8 of the list, not the frame's edges.
  const auto [minX, maxX] = std::minmax_element(
      points.begin(), points.end(), [](POINT a, POINT b) { return a.x < b.x; });
  // Being inside the frame is not enough: a rectangle stretched over the whole frame would pass
  // the loop above but fail here.
  EXPECT_NEAR(minX->x, std::min(shapeLow.x, shapeHigh.x), 1);
  EXPECT_NEAR(maxX->x, std::max(shapeLow.x, shapeHigh.x), 1);
}

TEST_F(MetafilePictureFixture, DamagedBytesDrawAnEmptyFrame) {
  std::vector<uint8_t> emf = BlackRectangleEmf();
  // The header claims a size beyond the bytes present: the conversion refuses it.
  emf[4] = 0xFF;
  emf[5] = 0xFF;
  CKVMFPicture picture(page);
  // Placing succeeds even with these bytes; the damage shows only when the picture is drawn.
  ASSERT_TRUE(picture.PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {50, 50}));
  CKVTool view(254, 254, &port);
  // The frame stays empty; the picture still draws its (absent) text.
  EXPECT_TRUE(picture.DrawContent(view, kWholeMetafileView));
  EXPECT_TRUE(port.calls.empty());
}

TEST(MetafileConversionCache, TheListIsConvertedOnceAndRenewedWithNewBytes) {
  const std::vector<uint8_t> emf = BlackRectangleEmf();
  CKVResDataMF data;
  ASSERT_TRUE(data.LoadFromEmfBits(emf.data(), static_cast<int32_t>(emf.size())));
  const CKVVectorFormat* first = data.GetVectorList();
  ASSERT_NE(first, nullptr);
  // The same pointer on a second call shows that the list was kept and not converted again.
  EXPECT_EQ(data.GetVectorList(), first);
  // The count is copied now because the list behind this pointer need not survive the next load.
  const size_t records = first->GetCount();

  const std::vector<uint8_t> two =
      EmfBuilder().Record(43, {1, 1, 5, 5}).Record(43, {5, 5, 9, 9}).Finish();
  ASSERT_TRUE(data.LoadFromEmfBits(two.data(), static_cast<int32_t>(two.size())));
  ASSERT_NE(data.GetVectorList(), nullptr);
  // Counts are compared, not pointers, since a new list could land at the old address.
  EXPECT_GT(data.GetVectorList()->GetCount(), records);
}

}  // namespace
