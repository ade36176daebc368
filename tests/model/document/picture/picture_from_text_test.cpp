// Vector pictures made from a drawable and its text: the link's new data joins the table, and
// the picture takes the place of the recorded frame.
#include <gtest/gtest.h>

#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource_table.h"
#include "model/text/text_block.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/document/vector/conversion_fixture.h"

namespace {

struct PictureFromTextFixture : ConversionFixture {
  CKVResourceTable& Table() { return document.GetResources(); }
  CKVVFPicture* AddUnboundPicture() {
    auto picture = std::make_unique<CKVVFPicture>(page);
    picture->SetId(document.NewObjectId());
    CKVVFPicture* added = picture.get();
    page->AppendPaint(std::move(picture));
    return added;
  }
};

TEST_F(PictureFromTextFixture, ALinkBoundFromADrawableAddsItsRecordingToTheTable) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  CKVResIfcVF link(&Table());
  ASSERT_TRUE(link.BindFromText(shape, nullptr));
  ASSERT_EQ(Table().GetEntries().size(), 1u);
  const CKVResourceData& data = *Table().GetEntries()[0];
  EXPECT_EQ(link.GetData(), &data);
  EXPECT_EQ(data.GetKind(), CKVResourceID::kKindVector);
  // Added: a handle to be stored by, a fresh identity and this link's one use.
  EXPECT_GT(data.m_handle, 0);
  EXPECT_FALSE(data.m_name.empty());
  EXPECT_EQ(data.m_useCount, 1);
  ASSERT_NE(link.GetList(), nullptr);
  EXPECT_GT(link.GetList()->GetCount(), 0u);
  KV_DPOINT size;
  link.GetFullSize(size);
  EXPECT_DOUBLE_EQ(size.x, 80.0);
  EXPECT_DOUBLE_EQ(size.y, 40.0);

  // A bound link keeps its data and adds none.
  CKVShape* other = AddRectangle(*page, {100, 100}, 20, 20);
  EXPECT_TRUE(link.BindFromText(other, nullptr));
  EXPECT_EQ(link.GetData(), &data);
  EXPECT_EQ(Table().GetEntries().size(), 1u);
}

TEST_F(PictureFromTextFixture, APictureFromTextTakesThePlaceAndAngleOfTheRecordedFrame) {
  struct FrameCase {
    const char* what;
    double shapeAngle;
    bool withTextBlock;
    double textAngle;
    KV_DPOINT centre;
    double width;
    double height;
    double angle;
  };
  // The text block is 160 x 40 with its pin at local (60, 20) of the 80 x 40 shape, so its centre
  // lies 20 to the right of the shape's pin.
  const FrameCase cases[] = {
      {"the object itself", 0.0, false, 0.0, {300, 200}, 80, 40, 0.0},
      {"a rotated object", 0.5, false, 0.0, {300, 200}, 80, 40, 0.5},
      {"its text block", 0.0, true, 0.0, {320, 200}, 160, 40, 0.0},
      {"a rotated text block", 0.0, true, 0.3, {320, 200}, 160, 40, 0.3},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
    shape->GetAngleCell().SetDouble(c.shapeAngle);
    shape->UpdateLocalFrame();
    CKVText* text = nullptr;
    if (c.withTextBlock) {
      text = shape->GetTextBlock();
      Place(*text, {60, 20}, 160, 40, c.textAngle);
      text->UpdateLocalFrame();
    }
    CKVVFPicture* picture = AddUnboundPicture();
    const size_t before = Table().GetEntries().size();
    ASSERT_TRUE(picture->PlaceFromText(shape, text));
    EXPECT_TRUE(picture->GetLink()->IsBound());
    EXPECT_EQ(Table().GetEntries().size(), before + 1);
    EXPECT_NEAR(picture->GetPinXCell().GetDouble(), c.centre.x, 1e-9);
    EXPECT_NEAR(picture->GetPinYCell().GetDouble(), c.centre.y, 1e-9);
    EXPECT_NEAR(picture->GetWidthCell().GetDouble(), c.width, 1e-9);
    EXPECT_NEAR(picture->GetHeightCell().GetDouble(), c.height, 1e-9);
    EXPECT_NEAR(picture->GetLocPinXCell().GetDouble(), c.width / 2, 1e-9);
    EXPECT_NEAR(picture->GetLocPinYCell().GetDouble(), c.height / 2, 1e-9);
    EXPECT_NEAR(picture->GetAngleCell().GetDouble(), c.angle, 1e-9);
  }
}

}  // namespace
