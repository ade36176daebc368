// Placing a set of drawables copied through an object set: glue to objects left behind is let
// go, glue inside the set follows the renamed objects, and a drop point centres the set.
#include <memory>
#include <vector>

#include "glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "model/document/containers/object_set.h"

namespace {

class PlacePaintsTest : public GlueFixture {
 protected:
  // The paints copied from the fixture's document and placed on the receiving document's page.
  std::vector<CKVPaint*> CopyInto(FakeDocument& receiving, const std::vector<CKVPaint*>& paints,
                                  const KV_DPOINT* point = nullptr) {
    const std::vector<uint8_t> bytes = StoreObjectSet(document, paints);
    KVPackedObjectSet set;
    EXPECT_TRUE(ReadStoredObjectSet(receiving, bytes, set, receiving.page, false));
    std::vector<CKVPaint*> placed;
    Act([&](CKVCommandHistory*) { placed = receiving.PlacePaints(set, *receiving.page, point, false); });
    return placed;
  }
  CKVConnector* GluedConnector(CKVShape* a, CKVShape* b) {
    CKVConnector* connector = CreateConnector(document.page, 20);
    Act([&](CKVCommandHistory*) { connector->GlueEndsToShapes(a, b); });
    return connector;
  }
};

TEST_F(PlacePaintsTest, AConnectorPastedWithoutItsShapesLetsGoOfThem) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVShape* b = Add(2, {400, 100}, 40, 40);
  CKVConnector* connector = GluedConnector(a, b);
  FakeDocument other;
  const std::vector<CKVPaint*> placed = CopyInto(other, {connector});
  ASSERT_EQ(placed.size(), 1u);
  CKVGlueInfo& glue = *placed[0]->GetGlueInfo();
  EXPECT_EQ(glue.connectObjBegin.GetInt(), kNoLink);
  EXPECT_EQ(glue.connectObjEnd.GetInt(), kNoLink);
  EXPECT_EQ(glue.connectTypeBegin.GetByte(), kNoConnectType);
  EXPECT_FALSE(placed[0]->GetEndPoints()->beginX.HasFormula());
  EXPECT_FALSE(placed[0]->GetEndPoints()->endY.HasFormula());
  // The ends stay where they were.
  EXPECT_POINT_NEAR(BeginOf(*placed[0]), BeginOf(*connector));
  EXPECT_EQ(other.GetGlueIndex().GetEntryCount(), 0);
}

TEST_F(PlacePaintsTest, GlueInsideTheSetFollowsTheCopiedShapes) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVShape* b = Add(2, {400, 100}, 40, 40);
  CKVConnector* connector = GluedConnector(a, b);
  // Pasting into the same document renames every copy.
  const std::vector<CKVPaint*> placed = CopyInto(document, {a, b, connector});
  ASSERT_EQ(placed.size(), 3u);
  CKVPaint* copyA = placed[0];
  CKVPaint* copyB = placed[1];
  CKVPaint* copyConnector = placed[2];
  EXPECT_NE(copyA->GetId(), 1);
  EXPECT_NE(copyConnector->GetId(), 20);
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(copyConnector->GetId()), copyA->GetId());
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(copyConnector->GetId()), copyB->GetId());
  // The copy follows its own shape, not the original.
  Act([&](CKVCommandHistory* h) { copyB->MoveBy({0, 400}, h); });
  EXPECT_POINT_NEAR(EndOf(*copyConnector), Pt(400, 480));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(380, 100));
}

// Ends glued to connection points name their targets in their formulas; copied with the targets,
// into the same drawing (the copies renamed) or another one (read before the targets are there),
// they stay on the same points of the copies and follow them.
TEST_F(PlacePaintsTest, EndsGluedToConnectionPointsStayOnThePointsOfTheCopiedShapes) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVShape* b = Add(2, {400, 100}, 40, 40);
  for (CKVShape* shape : {a, b}) {
    const KV_DPOINT pin = shape->GetWorldPin();
    ASSERT_EQ(shape->AddConnectionPoint(nullptr, {pin.x - 20, pin.y}, -1), 0);
    ASSERT_EQ(shape->AddConnectionPoint(nullptr, {pin.x, pin.y + 20}, -1), 1);
  }
  CKVConnector* connector = AddConnector(20, {0, 0}, {200, 300});
  Act([&](CKVCommandHistory*) {
    connector->GlueBegin(a, {kGlueConnectionPoint, 1, a}, true);
    connector->GlueEnd(b, {kGlueConnectionPoint, 0, b}, true);
  });
  ASSERT_EQ(connector->GetBeginConnectionPoint(), 2);
  ASSERT_EQ(connector->GetEndConnectionPoint(), 1);
  FakeDocument other;
  for (FakeDocument* receiving : {&document, &other}) {
    SCOPED_TRACE(receiving == &document ? "into the same drawing" : "into another drawing");
    const std::vector<CKVPaint*> placed = CopyInto(*receiving, {a, b, connector});
    ASSERT_EQ(placed.size(), 3u);
    CKVPaint& copyA = *placed[0];
    CKVPaint& copyB = *placed[1];
    CKVPaint& copy = *placed[2];
    EXPECT_EQ(copy.GetBeginGlueKind(), 2);
    EXPECT_EQ(copy.GetEndGlueKind(), 2);
    EXPECT_EQ(copy.GetBeginConnectionPoint(), 2);
    EXPECT_EQ(copy.GetEndConnectionPoint(), 1);
    EXPECT_EQ(copy.GetGlueInfo()->connectObjBegin.GetInt(), copyA.GetId());
    EXPECT_EQ(copy.GetGlueInfo()->connectObjEnd.GetInt(), copyB.GetId());
    receiving->BeginUserAction(true);
    copyA.MoveBy({0, 200}, &receiving->GetHistory());
    copyB.MoveBy({50, 0}, &receiving->GetHistory());
    receiving->EndUserAction(false);
    EXPECT_POINT_NEAR(BeginOf(copy), Pt(100, 320));
    EXPECT_POINT_NEAR(EndOf(copy), Pt(430, 100));
  }
  // The original stays with the original shapes.
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(100, 120));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(380, 100));
}

TEST_F(PlacePaintsTest, ADropPointCentresTheSetsBox) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVShape* b = Add(2, {200, 140}, 40, 40);
  FakeDocument other;
  const KV_DPOINT point{500, 300};
  const std::vector<CKVPaint*> placed = CopyInto(other, {a, b}, &point);
  ASSERT_EQ(placed.size(), 2u);
  // The box ran from (80, 80) to (220, 160): its centre (150, 120) moves to the point.
  EXPECT_POINT_NEAR(placed[0]->GetWorldPin(), Pt(450, 280));
  EXPECT_POINT_NEAR(placed[1]->GetWorldPin(), Pt(550, 320));
}

TEST_F(PlacePaintsTest, ACopyInsertedWithUndoLeavesAgain) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVCommonObj* copy = nullptr;
  Act([&](CKVCommandHistory*) { copy = document.InsertCopyOfPaint(*a, *document.page, true); });
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetId(), 1);
  EXPECT_EQ(document.page->GetPaintCount(), 2);
  EXPECT_POINT_NEAR(copy->AsPaint()->GetWorldPin(), Pt(100, 100));
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.page->GetPaintCount(), 1);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(document.page->GetPaintCount(), 2);
}

TEST_F(PlacePaintsTest, ASubstituteTakesTheOldShapesPlaceAndConnections) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVShape* b = Add(2, {400, 100}, 40, 40);
  CKVConnector* connector = GluedConnector(a, b);
  auto replacement = std::make_unique<CKVShape>(document.page);
  replacement->SetId(document.NewObjectId());
  replacement->GetWidthCell().SetDouble(10);
  replacement->GetHeightCell().SetDouble(10);
  CKVPaint* substitute = nullptr;
  Act([&](CKVCommandHistory*) {
    substitute = document.SubstitutePaint(std::move(replacement), *b, true);
  });
  ASSERT_NE(substitute, nullptr);
  EXPECT_EQ(substitute->GetId(), 2);
  EXPECT_EQ(document.page->GetPaintAt(1), substitute);
  EXPECT_EQ(document.FindObjectById(2), substitute);
  EXPECT_POINT_NEAR(substitute->GetWorldPin(), Pt(400, 100));
  EXPECT_DOUBLE_EQ(substitute->GetWidthCell().GetDouble(), 40);
  // The connector's end follows the substitute down the page.
  Act([&](CKVCommandHistory* h) { substitute->MoveBy({0, 400}, h); });
  EXPECT_GE(EndOf(*connector).y, 480);
  // Undo of the move, then of the substitution, brings the old shape back in its place.
  ASSERT_TRUE(document.Undo());
  ASSERT_TRUE(document.Undo());
  CKVPaint* back = document.page->GetPaintAt(1);
  EXPECT_EQ(back->GetId(), 2);
  EXPECT_NE(back, substitute);
  EXPECT_EQ(document.FindObjectById(2), back);
}

}  // namespace
