// A cloned group holds copies of its members under fresh ids; glue among the members follows the
// copies, and the original keeps its own.
#include <memory>

#include "glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"

namespace {

using GroupCloneTest = GlueFixture;

TEST_F(GroupCloneTest, MembersAreCopiedWithFreshIdsAndTheirGlueFollowsTheCopies) {
  CKVGroup* group = AddGroup(10, {200, 100}, 400, 200, 0.0);
  CKVShape* left = Add(1, {100, 100}, 40, 40, group);
  CKVShape* right = Add(2, {300, 100}, 40, 40, group);
  CKVConnector* connector = AddConnector(3, {100, 100}, {300, 100}, group);
  Act([&](CKVCommandHistory*) { connector->GlueEndsToShapes(left, right); });
  group->SetGroupFlags(CKVGroup::kSelectGroupOnly, nullptr);

  const int32_t cloneId = document.NewObjectId();
  std::unique_ptr<CKVGroup> clone = group->Clone(document.page, cloneId);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetId(), cloneId);
  EXPECT_EQ(FormulaEngine()->MapCopiedObject(10), cloneId);
  EXPECT_EQ(clone->GetGroupFlags(), CKVGroup::kSelectGroupOnly);
  EXPECT_DOUBLE_EQ(clone->GetWidthCell().GetDouble(), 400.0);
  ASSERT_EQ(clone->GetPaintCount(), 3);
  CKVPaint* copyLeft = clone->GetPaintAt(0);
  CKVPaint* copyRight = clone->GetPaintAt(1);
  CKVPaint* copyConnector = clone->GetPaintAt(2);
  for (int32_t originalId : {1, 2, 3}) {
    for (CKVPaint* copy : {copyLeft, copyRight, copyConnector}) EXPECT_NE(copy->GetId(), originalId);
  }
  const CKVGlueInfo& glue = *copyConnector->GetGlueInfo();
  EXPECT_EQ(glue.connectObjBegin.GetInt(), copyLeft->GetId());
  EXPECT_EQ(glue.connectObjEnd.GetInt(), copyRight->GetId());
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(copyConnector->GetId()), copyRight->GetId());
  // The original's glue and members stay its own.
  EXPECT_EQ(group->GetPaintAt(0), left);
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), 2);

  // In the page, the copied connector follows its copied shape, not the original.
  CKVGroup* placed = clone.get();
  document.page->AppendPaint(std::move(clone));
  Act([&](CKVCommandHistory* h) { copyRight->MoveBy({0, 50}, h); });
  EXPECT_POINT_NEAR(EndOf(*copyConnector), Pt(280, 150));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(280, 100));
  EXPECT_EQ(placed->GetPaintCount(), 3);
}

}  // namespace
