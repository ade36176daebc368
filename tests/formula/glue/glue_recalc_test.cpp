// Glued ends follow their targets through recalculation: connection point, side and whole-shape
// glue, with the target moved, rotated and flipped.
#include "glue_fixture.h"

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/glue_index.h"

namespace {

// Every test starts from the same pair: target 7 covers (450, 480) to (550, 520), and connector 20
// runs from (0, 0) to (200, 100) with both ends free. The expected points and the ShapeID7 in the
// formula texts depend on these numbers.
class GlueRecalcTest : public GlueFixture {
 protected:
  void SetUp() override {
    // The base installs the formula engine, which must be there before objects with formulas are
    // made.
    GlueFixture::SetUp();
    target = Add(7, {500, 500}, 100, 40);
    connector = AddConnector(20, {0, 0}, {200, 100});
  }

  // Moves, rotates and flips the target one action at a time; after each the glued point must
  // be where `expected` says on the target.
  void ExpectFollows(const std::function<KV_DPOINT()>& glued, const std::function<KV_DPOINT()>& expected) {
    // Both points are passed as functions because they have to be read again after each action;
    // values taken once would go stale with the first move.
    EXPECT_POINT_NEAR(glued(), expected());
    // The changes add up, and the end moves when the action closes and recalculates. For the top
    // side's midpoint, (500, 480) becomes (600, 450) here, and the quarter turn about the pin
    // (600, 470) then takes it to (620, 470).
    Act([&](CKVCommandHistory* h) { target->MoveBy({100, -30}, h); });
    EXPECT_POINT_NEAR(glued(), expected());
    Act([&](CKVCommandHistory* h) { target->RotateAroundPin(h, KV_PI / 2); });
    EXPECT_POINT_NEAR(glued(), expected());
    Act([&](CKVCommandHistory* h) { target->FlipVertical(h, false); });
    EXPECT_POINT_NEAR(glued(), expected());
    Act([&](CKVCommandHistory* h) { target->FlipHorizontal(h, true); });
    EXPECT_POINT_NEAR(glued(), expected());
    Act([&](CKVCommandHistory* h) { target->ResizeWidth(h, 160); });
    EXPECT_POINT_NEAR(glued(), expected());
  }

  CKVShape* target = nullptr;
  CKVConnector* connector = nullptr;
};

TEST_F(GlueRecalcTest, SideGlueFollowsTheSideMidpoint) {
  Act([&](CKVCommandHistory*) { connector->GlueEnd(target, {kGlueSide, kConnectTop, target}, true); });
  // The coordinate formula names only the line's own link and type cells. The target comes in
  // through the link cell, whose second item refers to the target's EventMove: a move of the
  // target reaches the link cell, then the end, then the line's pin and width.
  EXPECT_EQ(TextOf(*connector, connector->GetEndPoints()->endX),
            u"_CONNECTENDX(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)");
  EXPECT_EQ(TextOf(*connector, connector->GetGlueInfo()->connectObjEnd), u"7;ShapeID7.EventMove");
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), 7);
  EXPECT_EQ(connector->GetGlueInfo()->connectTypeEnd.GetByte(), 2);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), 7);
  EXPECT_EQ(connector->GetEndGlueKind(), 1);
  // Y grows downwards, so the top side lies at 500 - 20 = 480.
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(500, 480));
  ExpectFollows([&] { return EndOf(*connector); },
                [&] { return target->LocalToWorldPoint({target->GetWidthCell().GetDouble() / 2, 0}); });
  // The line's own cells follow its ends.
  EXPECT_NEAR(connector->GetPinXCell().GetDouble(), EndOf(*connector).x / 2, 1e-6);
}

TEST_F(GlueRecalcTest, ConnectionPointGlueFollowsThePoint) {
  // The point is given in page coordinates but stored in the target's own frame, here (100, 30)
  // from its top left corner.
  int32_t row = target->AddConnectionPoint(nullptr, {550, 510}, -1);
  ASSERT_EQ(row, 0);
  Act([&](CKVCommandHistory*) { connector->GlueBegin(target, {kGlueConnectionPoint, 0, target}, true); });
  // The target turns its local point into page coordinates, and the connector's parent turns those
  // into the coordinates the end is kept in. This keeps the end right when the two objects have
  // different parents.
  EXPECT_EQ(TextOf(*connector, connector->GetEndPoints()->beginX),
            u"Parent._LOCALX(ShapeID7._WORLDX(ShapeID7.Connect.X1;ShapeID7.Connect.Y1);ShapeID7._WORLDY("
            u"ShapeID7.Connect.X1;ShapeID7.Connect.Y1));ShapeID7.EventMove;ConnectTypeBegin");
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), 7);
  EXPECT_EQ(connector->GetGlueInfo()->connectTypeBegin.GetByte(), kNoConnectType);
  EXPECT_EQ(connector->GetBeginGlueKind(), 2);
  // Counted from 1 like Connect.X1 in the formula, while the request and GetConnectionPoint count
  // rows from 0.
  EXPECT_EQ(connector->GetBeginConnectionPoint(), 1);
  EXPECT_TRUE(connector->IsBeginXGlued());
  EXPECT_TRUE(connector->IsBeginYGlued());
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(550, 510));
  CKVConnectionRow* point = target->GetConnectionPoint(0);
  // The expected point is read from the row's cells each time, so the check holds whether or not
  // the resize shifts the point within the target.
  ExpectFollows([&] { return BeginOf(*connector); },
                [&] { return target->LocalToWorldPoint({point->x.GetDouble(), point->y.GetDouble()}); });
}

TEST_F(GlueRecalcTest, WholeShapeGlueTakesTheSideFacingTheOtherEnd) {
  // The free begin is nearest to the left side's midpoint of all four.
  Act([&](CKVCommandHistory*) { connector->GlueEnd(target, {kGlueWholeShape, kConnectAutomatic, target}, true); });
  // The type stays automatic instead of becoming the side picked, which leaves the choice open for
  // the next recalculation.
  EXPECT_EQ(connector->GetGlueInfo()->connectTypeEnd.GetByte(), kConnectAutomatic);
  // Seen from (0, 0), the left midpoint (450, 500) is about 673 away and the top one (500, 480)
  // about 693; right and bottom are farther still.
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(450, 500));
  // Moved level with the begin, the target still turns its left side to it.
  Act([&](CKVCommandHistory* h) { target->MoveBy({400, -500}, h); });
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(850, 0));
}

TEST_F(GlueRecalcTest, BothEndsGluedFollowTwoTargets) {
  CKVShape* other = Add(8, {100, 100}, 60, 60);
  Act([&](CKVCommandHistory*) {
    connector->GlueBegin(other, {kGlueSide, kConnectRight, other}, true);
    connector->GlueEnd(target, {kGlueSide, kConnectLeft, target}, true);
  });
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(130, 100));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(450, 500));
  // Both targets move in one action, so a single closing recalculation has to bring both ends
  // along.
  Act([&](CKVCommandHistory* h) {
    other->MoveBy({10, 10}, h);
    target->MoveBy({-10, 0}, h);
  });
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(140, 110));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(440, 500));
  // The ends are now 440 - 140 = 300 apart in x and 500 - 110 = 390 in y.
  EXPECT_NEAR(connector->GetWidthCell().GetDouble(), std::hypot(300, 390), 1e-6);
}

TEST_F(GlueRecalcTest, ProtectedConnectTypeOnlyTakesItsOwnSide) {
  CKVByteProp& type = connector->GetGlueInfo()->connectTypeBegin;
  Protect(*connector, type, u"3");
  EXPECT_EQ(type.GetByte(), 3);
  // Top is type 2, but the guarded cell holds 3. The request is refused as a whole: neither a
  // coordinate formula nor a link is left behind. The right side is type 3 and passes.
  connector->GlueBegin(target, {kGlueSide, kConnectTop, target}, true);
  EXPECT_FALSE(connector->GetEndPoints()->beginX.HasFormula());
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), kNoLink);
  connector->GlueBegin(target, {kGlueSide, kConnectRight, target}, true);
  EXPECT_TRUE(connector->GetEndPoints()->beginX.HasFormula());
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), 7);
}

// A guarded type set in a user action that recalculates the whole object holds after the commit
// and then decides which side the end may take.
TEST_F(GlueRecalcTest, GuardedConnectTypeSetInAnActionTakesEffect) {
  CKVByteProp& type = connector->GetGlueInfo()->connectTypeBegin;
  const std::u16string guarded = u"=3";
  Act([&](CKVCommandHistory* h) {
    ASSERT_TRUE(connector->SetFormula(h, &type, kPropConnectTypeBegin, &guarded, true));
    // Recalculating everything while the action is still open must not lose the formula set just
    // before it.
    connector->RecalcAll();
  });
  EXPECT_TRUE(type.IsValueLocked());
  EXPECT_EQ(type.GetByte(), 3);
  Act([&](CKVCommandHistory*) { connector->GlueBegin(target, {kGlueSide, kConnectTop, target}, true); });
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), kNoLink);
  Act([&](CKVCommandHistory*) { connector->GlueBegin(target, {kGlueSide, kConnectRight, target}, true); });
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), 7);
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(550, 500));
  // Unglued and recalculated again, the guarded type stays.
  Act([&](CKVCommandHistory* h) {
    // Releasing an end must leave a guarded type alone, so the cell still reads 3 afterwards.
    connector->UnglueBegin(h, true);
    connector->RecalcAll();
  });
  EXPECT_EQ(type.GetByte(), 3);
}

TEST_F(GlueRecalcTest, ARequestWithoutTargetReleasesTheEnd) {
  Act([&](CKVCommandHistory*) { connector->GlueBegin(target, {kGlueSide, kConnectTop, target}, true); });
  // Only the coordinate formulas go. The link cell still reads 7, so a link alone does not prove
  // that an end is glued.
  connector->GlueBegin(nullptr, {1, 0, nullptr}, true);
  EXPECT_FALSE(connector->GetEndPoints()->beginX.HasFormula());
  EXPECT_FALSE(connector->GetEndPoints()->beginY.HasFormula());
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), 7);
}

TEST_F(GlueRecalcTest, AGroupIsNeverGluedToItsOwnMembers) {
  CKVGroup* outer = AddGroup(30, {300, 300}, 200, 200, 0.0);
  CKVGroup* inner = AddGroup(31, {100, 100}, 100, 100, 0.0, outer);
  // The shape sits two levels down, so looking at the outer group's direct members would not find
  // it. Glue here would be circular: the group's end would follow a shape that moves with the
  // group.
  CKVShape* deep = Add(32, {50, 50}, 20, 20, inner);
  // Gives the group its end cells, which GlueBegin and the checks below work on.
  outer->InitEndPoints(0, 0, 100, 0);
  outer->GlueBegin(deep, {kGlueSide, kConnectTop, deep}, true);
  EXPECT_FALSE(outer->GetEndPoints()->beginX.HasFormula());
  EXPECT_EQ(outer->GetGlueInfo()->connectObjBegin.GetInt(), kNoLink);
}

TEST_F(GlueRecalcTest, GlueKindNeedsBothCellsInTheSameForm) {
  target->AddConnectionPoint(nullptr, {550, 510}, -1);
  connector->GlueBegin(target, {kGlueConnectionPoint, 0, target}, true);
  // With one formula gone the end counts as not glued: kind 0 and point -1. The queries for a
  // single axis still answer for their own cell, so x reads as glued and y does not.
  connector->GetEndPoints()->beginY.ClearFormula();
  EXPECT_EQ(connector->GetBeginGlueKind(), 0);
  EXPECT_EQ(connector->GetBeginConnectionPoint(), -1);
  EXPECT_TRUE(connector->IsBeginXGlued());
  EXPECT_FALSE(connector->IsBeginYGlued());
}

}  // namespace

namespace {

// The glue functions read as formulas of the line's own cells.
TEST_F(GlueRecalcTest, GlueFunctionsWithoutTheirObjects) {
  CKVDoubleProp& beginX = connector->GetEndPoints()->beginX;
  // No object has id 99: no begin target, so the cell keeps its own value.
  Act([&](CKVCommandHistory* h) { connector->SetBeginXFormula(h, u"ConnectBeginX(99;-1;3)"); });
  EXPECT_DOUBLE_EQ(beginX.GetDouble(), 0.0);
  // The arguments are the begin object, the end object and the connect type. Type 3 is the right
  // side, so x is 500 + 50 = 550, even with no end object (-1).
  Act([&](CKVCommandHistory* h) { connector->SetBeginXFormula(h, u"ConnectBeginX(7;-1;3)"); });
  EXPECT_DOUBLE_EQ(beginX.GetDouble(), 550.0);
  // No guide 98: the side coordinate falls back to the pin.
  Act([&](CKVCommandHistory* h) { target->SetGPinYFormula(h, u"GLUETOSERVICE(98; 1)"); });
  EXPECT_DOUBLE_EQ(target->GetPinYCell().GetDouble(), 500.0);
}

}  // namespace
