#include <gtest/gtest.h>

#include <string>

#include "formats/dxf/import/dxf_import.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_records.h"
#include "tests/formats/dxf/dxf_test_feed.h"

namespace {

struct DxfConversionTest : ::testing::Test {
  void SetUp() override { document.InitNewDocument(); }
  bool Convert(const std::string& text) {
    FeedDxfText(import, text);
    return import.Finish(document);
  }
  CKVVFPicture* PictureOn(int32_t page, int32_t index = 0) {
    CKVPage* p = document.GetPageAt(page);
    if (p == nullptr || index >= p->GetPaintCount()) return nullptr;
    return p->GetPaintAt(index)->AsVFPicture();
  }
  static CKVVectorFormat* ListOf(CKVVFPicture* picture) {
    auto* link = picture != nullptr ? static_cast<CKVResIfcVF*>(picture->GetLink()) : nullptr;
    return link != nullptr ? link->GetList() : nullptr;
  }
  CKVDocument document;
  DxfImport import{NumberedDxfPalette()};
};

TEST_F(DxfConversionTest, AnEmptyDrawingKeepsTheDefaultPage) {
  ASSERT_TRUE(Convert(DxfEntities("0\nPOINT\n10\n5\n20\n5\n")));
  ASSERT_EQ(document.GetPageCount(), 1);
  EXPECT_EQ(document.GetPageAt(0)->GetName(), u"Default");
  EXPECT_NEAR(document.GetPageWidth(), 2500, 1e-6);
  EXPECT_NEAR(document.GetPageHeight(), 1500, 1e-6);
  EXPECT_EQ(document.GetDrawingScale(), 1.0);
  EXPECT_NE(PictureOn(0), nullptr);
}

TEST_F(DxfConversionTest, PageSizeAndScaleFollowTheDrawing) {
  // 1000 x 500 drawing units of 1 mm: 11000 x 5500 model units with the margin; a fifth of that
  // fits a 2500 x 1250 page, so one page unit stands for 5 drawing units.
  ASSERT_TRUE(Convert(DxfEntities("0\nLWPOLYLINE\n90\n4\n70\n1\n10\n0\n20\n0\n10\n1000\n20\n0\n"
                                  "10\n1000\n20\n500\n10\n0\n20\n500\n")));
  EXPECT_NEAR(document.GetPageWidth(), 2500, 1e-6);
  EXPECT_NEAR(document.GetPageHeight(), 1250, 1e-6);
  EXPECT_NEAR(document.GetDrawingScale(), 5.0, 1e-12);
  CKVVFPicture* picture = PictureOn(0);
  ASSERT_NE(picture, nullptr);
  // The picture keeps the drawing's size in the middle of the page, in drawing units.
  EXPECT_NEAR(picture->GetWidthCell().GetDouble(), 10000, 1e-6);
  EXPECT_NEAR(picture->GetHeightCell().GetDouble(), 5000, 1e-6);
  EXPECT_NEAR(picture->GetPinXCell().GetDouble(), 2500 * 5 / 2, 1e-6);
  EXPECT_NEAR(picture->GetPinYCell().GetDouble(), 1250 * 5 / 2, 1e-6);
}

TEST_F(DxfConversionTest, TheDefaultViewTurnsYDownThePage) {
  ASSERT_TRUE(Convert(DxfEntities("0\nLINE\n10\n0\n20\n0\n11\n10\n21\n100\n")));
  CKVVectorFormat* list = ListOf(PictureOn(0));
  ASSERT_NE(list, nullptr);
  std::vector<KV_DPOINT> points;
  for (const auto& record : list->GetRecords()) {
    if (record->GetType() == kVFGStart) points.push_back(static_cast<const VF_GSTART&>(*record).point);
    if (record->GetType() == kVFLine) points.push_back(static_cast<const VF_LINE&>(*record).point);
  }
  ASSERT_EQ(points.size(), 2u);
  // The line's start, lowest in the drawing, is lowest on the page: largest y.
  EXPECT_GT(points[0].y, points[1].y);
  EXPECT_LT(points[0].x, points[1].x);
}

TEST_F(DxfConversionTest, EveryViewGetsItsOwnPageWhateverItsName) {
  const std::u16string firstName = document.GetPageAt(0)->GetName();
  std::string name;
  for (char16_t c : firstName) name += char(c);
  ASSERT_TRUE(Convert("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n"
                      "0\nVPORT\n2\n" + name + "\n16\n0\n26\n0\n36\n2\n"
                      "0\nVPORT\n2\nLeft view\n16\n-1\n26\n0\n36\n0.5\n"
                      "0\nENDTAB\n0\nENDSEC\n" +
                      DxfEntities("0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n")));
  ASSERT_EQ(document.GetPageCount(), 2);
  EXPECT_EQ(document.GetPageAt(0)->GetName(), firstName);
  EXPECT_EQ(document.GetPageAt(1)->GetName(), u"Left view");
  EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), 1);
  EXPECT_EQ(document.GetPageAt(1)->GetPaintCount(), 1);
}

TEST_F(DxfConversionTest, AFailedImportLeavesTheDocumentAsItWas) {
  import.Fail(u"broken");
  const std::u16string firstName = document.GetPageAt(0)->GetName();
  EXPECT_FALSE(Convert(DxfEntities("0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n")));
  ASSERT_EQ(document.GetPageCount(), 1);
  EXPECT_EQ(document.GetPageAt(0)->GetName(), firstName);
  EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), 0);
}

TEST(DxfNiceScaleTest, NearestNiceScaleKeepsTheSmallerOnATie) {
  struct Case {
    double raw, nice;
  };
  const Case cases[] = {{1.5, 1}, {3.4, 2}, {4, 5}, {2500.0 / 11000, 0.2}, {1e-9, 1e-6}, {1e9, 5e6}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NearestNiceScale(c.raw), c.nice) << c.raw;
}

}  // namespace

namespace {

// A mesh that claims far more vertices than it has draws the rows and columns of those present.
TEST_F(DxfConversionTest, AMeshDrawsOnlyTheVerticesPresent) {
  ASSERT_TRUE(Convert(DxfEntities("0\nPOLYLINE\n70\n16\n71\n100000\n72\n2\n"
                                  "0\nVERTEX\n70\n64\n10\n0\n20\n0\n0\nVERTEX\n70\n64\n10\n10\n20\n0\n"
                                  "0\nVERTEX\n70\n64\n10\n0\n20\n10\n0\nSEQEND\n")));
  CKVVectorFormat* list = ListOf(PictureOn(0));
  ASSERT_NE(list, nullptr);
  int32_t moves = 0;
  int32_t lines = 0;
  for (const auto& record : list->GetRecords()) {
    moves += record->GetType() == kVFGStart;
    lines += record->GetType() == kVFLine;
  }
  // Two rows (of 2 and 1 vertices) and two columns (of 2 and 1): two lines.
  EXPECT_EQ(lines, 2);
  EXPECT_GE(moves, 1);
}

}  // namespace

namespace {

// Without a reference width a centred multi-line text stands half its own width left of its
// insertion point, 0.6 of its height a character.
TEST_F(DxfConversionTest, AMultiLineTextAlignsByItsOwnWidthWithoutAReferenceWidth) {
  ASSERT_TRUE(Convert(DxfEntities("0\nMTEXT\n10\n0\n20\n0\n40\n10\n71\n1\n1\nabcd\n"
                                  "0\nMTEXT\n10\n0\n20\n0\n40\n10\n71\n2\n1\nabcd\n"
                                  "0\nLINE\n10\n-100\n20\n-100\n11\n100\n21\n100\n")));
  CKVVectorFormat* list = ListOf(PictureOn(0));
  ASSERT_NE(list, nullptr);
  std::vector<double> xs;
  for (const auto& record : list->GetRecords()) {
    if (record->GetType() == kVFText) xs.push_back(static_cast<const VF_TEXT&>(*record).position.x);
  }
  ASSERT_EQ(xs.size(), 2u);
  // 4 characters of 6 mm: 12 mm, 120 model units, to the left.
  EXPECT_NEAR(xs[0] - xs[1], 120, 1e-6);
}

}  // namespace
