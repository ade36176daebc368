/*
 * Converts members of a page in two steps, shape to vector picture and vector picture to group,
 * and checks the container's member list and the document's id lookup around each step. The steps
 * chain: the group is made from the id of the picture that the first step returned. Comparisons
 * use raw pointers, so they tell a replacement in the same slot from one that was appended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "tests/model/document/vector/conversion_fixture.h"

namespace {

struct ContainerConversionTest : ConversionFixture {
  // The pointers are borrowed, in list order, so one comparison checks both identity and position.
  std::vector<CKVPaint*> Members(CKVMasterGroup& container) {
    std::vector<CKVPaint*> members;
    for (int32_t i = 0; i < container.GetPaintCount(); ++i) members.push_back(container.GetPaintAt(i));
    return members;
  }
};

TEST_F(ContainerConversionTest, OnlyAVectorPictureConvertsToAGroup) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  auto group = CKVGroup::CreateGroup(page, document.NewObjectId(), {100, 100}, 50, 50);
  CKVGroup* emptyGroup = group.get();
  page->AppendPaint(std::move(group));
  const std::vector<CKVPaint*> before = Members(*page);
  // Two ways to fail: an id that names a member of the wrong kind, and an id that names nothing.
  for (int32_t id : {shape->GetId(), emptyGroup->GetId(), 9999, 0, -1}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(page->ConvertToGroup(id), nullptr);
  }
  EXPECT_EQ(page->ConvertToVFPicture(9999), nullptr);
  EXPECT_EQ(Members(*page), before);
  EXPECT_EQ(document.FindObjectById(shape->GetId()), shape);
}

TEST_F(ContainerConversionTest, AShapeBecomesAVectorPictureAndThatAGroupInItsPlace) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  // A member after the shape makes position visible: an appended result would read {above,
  // picture}.
  CKVShape* above = AddRectangle(*page, {600, 200}, 20, 20);
  const int32_t shapeId = shape->GetId();
  CKVPaint* picture = page->ConvertToVFPicture(shapeId);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->AsVFPicture(), nullptr);
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{picture, above}));
  EXPECT_EQ(document.FindObjectById(shapeId), nullptr);
  EXPECT_EQ(document.FindObjectById(picture->GetId()), picture);

  const int32_t pictureId = picture->GetId();
  CKVPaint* group = page->ConvertToGroup(pictureId);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->AsGroup(), nullptr);
  EXPECT_EQ(group->AsGroup()->GetPaintCount(), 1);
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{group, above}));
  // A picture converts once: the id now names nothing.
  EXPECT_EQ(page->ConvertToGroup(pictureId), nullptr);
}

TEST_F(ContainerConversionTest, AMemberOfAMemberGroupIsReplacedInsideThatGroup) {
  auto made = CKVGroup::CreateGroup(page, document.NewObjectId(), {500, 500}, 200, 100);
  CKVGroup* group = made.get();
  page->AppendPaint(std::move(made));
  CKVShape* inner = AddRectangle(*group, {50, 50}, 100, 100);
  group->UpdateLocalFrame();
  // The page is asked although the group holds the shape, so the lookup has to reach nested
  // members.
  CKVPaint* picture = page->ConvertToVFPicture(inner->GetId());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetParent(), group);
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{group}));
  EXPECT_EQ(Members(*group), (std::vector<CKVPaint*>{picture}));
}

}  // namespace
