// Handles, resizing to a size, flips, rotation, scaling and the placement commands with their
// replay.
#include "glue_fixture.h"

#include <cmath>
#include <functional>

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/glue_index.h"

namespace {

// Runs the placement commands on one box, or on a connector where ends matter, and checks the
// cells and world points they leave. The box starts with its top left corner on the page origin,
// so local and world points agree until something moves it. Commands run inside Act, each Act
// making one undo step, and several tests undo them to check that the old placement returns. The
// last two tests cover changing parents, where world position is kept and group links are
// generated.
class PlacementCommandsTest : public GlueFixture {
 protected:
  void SetUp() override {
    // The base must be set up first, because Add puts the box into its document.
    GlueFixture::SetUp();
    box = Add(7, {50, 20}, 100, 40);
  }
  KV_DPOINT Pin() { return {box->GetPinXCell().GetDouble(), box->GetPinYCell().GetDouble()}; }

  CKVShape* box = nullptr;
};

TEST_F(PlacementCommandsTest, HandlePoints) {
  // Handles 0 to 7 go round the frame from the top left corner; 8 and -1 are out of range and give
  // the origin.
  const std::pair<int32_t, KV_DPOINT> cases[] = {{0, {0, 0}},   {1, {50, 0}},  {2, {100, 0}},
                                                  {3, {100, 20}}, {4, {100, 40}}, {5, {50, 40}},
                                                  {6, {0, 40}},   {7, {0, 20}},  {8, {0, 0}},
                                                  {-1, {0, 0}}};
  for (const auto& [handle, point] : cases) EXPECT_POINT_NEAR(box->GetHandlePoint(handle), point);
  EXPECT_POINT_NEAR(box->GetLocalCentre(), Pt(50, 20));
}

TEST_F(PlacementCommandsTest, ResizeByHandleFreeAndProportional) {
  Act([&](CKVCommandHistory* h) { box->ResizeByHandle(4, {20, 0}, false, h); });
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 120, 1e-9);
  EXPECT_NEAR(box->GetHeightCell().GetDouble(), 40, 1e-9);
  // The width goes from 120 to 60, and the height follows by the same factor, from 40 to 20.
  Act([&](CKVCommandHistory* h) { box->ResizeByHandle(3, {-60, 0}, true, h); });
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 60, 1e-9);
  EXPECT_NEAR(box->GetHeightCell().GetDouble(), 20, 1e-9);
  ASSERT_TRUE(document.Undo());
  ASSERT_TRUE(document.Undo());
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 100, 1e-9);
  EXPECT_POINT_NEAR(Pin(), Pt(50, 20));
}

TEST_F(PlacementCommandsTest, ResizeWidthAndHeightKeepTheNearSides) {
  Act([&](CKVCommandHistory* h) { box->ResizeWidth(h, 160); });
  Act([&](CKVCommandHistory* h) { box->ResizeHeight(h, 10); });
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 160, 1e-9);
  EXPECT_NEAR(box->GetHeightCell().GetDouble(), 10, 1e-9);
  // The pin has to move for this: with the pin held, the corner would shift as the size changes.
  EXPECT_POINT_NEAR(box->LocalToWorldPoint({0, 0}), Pt(0, 0));
}

TEST_F(PlacementCommandsTest, ResizeAnchoredKeepsTheAnchor) {
  // The box already has this size, so the call reports that nothing changed.
  EXPECT_FALSE(box->ResizeAnchored({100, 40}, 0, 0, nullptr));
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(box->ResizeAnchored({140, 60}, 0, 0, h)); });
  // Anchor 0, 0 holds the centre, so the box now runs from (-20, -10) to (120, 50).
  EXPECT_POINT_NEAR(box->LocalToWorldPoint(box->GetLocalCentre()), Pt(50, 20));
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 140, 1e-9);
  // Anchor 2, 2 holds the far corner, which the step before left at (120, 50).
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(box->ResizeAnchored({100, 40}, 2, 2, h)); });
  EXPECT_POINT_NEAR(box->LocalToWorldPoint({100, 40}), Pt(120, 50));
}

TEST_F(PlacementCommandsTest, SetWidthIsRefusedForALine) {
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  // The connector refuses a width, while the plain box below accepts one.
  EXPECT_FALSE(line->SetWidth(nullptr, 50));
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(box->SetWidth(h, 50)); });
  EXPECT_DOUBLE_EQ(box->GetWidthCell().GetDouble(), 50);
}

TEST_F(PlacementCommandsTest, SetPinReplacesAFormula) {
  const std::u16string text = u"Width*2";
  ASSERT_TRUE(box->SetFormula(nullptr, &box->GetPinXCell(), kPropGPinX, &text, true));
  // Setting a plain value drops the formula; otherwise the next evaluation would overwrite the 77.
  EXPECT_TRUE(box->SetPinX(nullptr, 77));
  EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 77);
  EXPECT_FALSE(box->GetPinXCell().HasFormula());
  box->GetLockCell(kPropLockMoveY)->SetBool(true);
  EXPECT_FALSE(box->SetPinY(nullptr, 5));
}

TEST_F(PlacementCommandsTest, FlipWithTheAngleAndItsReplay) {
  box->GetAngleCell().SetDouble(0.3);
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(box->FlipHorizontal(h, true)); });
  EXPECT_TRUE(box->GetFlipXCell().GetBool());
  // Passing true mirrors the angle too, so one undo has to bring back both the flip and the sign.
  EXPECT_DOUBLE_EQ(box->GetAngleCell().GetDouble(), -0.3);
  ASSERT_TRUE(document.Undo());
  EXPECT_FALSE(box->GetFlipXCell().GetBool());
  EXPECT_DOUBLE_EQ(box->GetAngleCell().GetDouble(), 0.3);
  box->GetLockCell(kPropLockFlipY)->SetBool(true);
  EXPECT_FALSE(box->FlipVertical(nullptr, false));
}

TEST_F(PlacementCommandsTest, FlipAboutMirrorsALine) {
  CKVConnector* line = AddConnector(20, {10, 0}, {30, 0});
  // A mirror takes x to 2 * 50 - x: 10 becomes 90 and 30 becomes 70. The ends are not swapped, so
  // the line now runs leftwards and carries the flip.
  Act([&](CKVCommandHistory* h) { line->FlipHorizontalAbout(50, h); });
  EXPECT_POINT_NEAR(BeginOf(*line), Pt(90, 0));
  EXPECT_POINT_NEAR(EndOf(*line), Pt(70, 0));
  EXPECT_TRUE(line->GetFlipXCell().GetBool());
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(BeginOf(*line), Pt(10, 0));
  EXPECT_FALSE(line->GetFlipXCell().GetBool());
}

TEST_F(PlacementCommandsTest, RotateAroundPointAndUndo) {
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(box->RotateAroundPoint(h, KV_PI / 2, {0, 0})); });
  // A quarter turn about the origin takes (x, y) to (-y, x), so (50, 20) lands on (-20, 50).
  EXPECT_POINT_NEAR(Pin(), Pt(-20, 50));
  EXPECT_NEAR(box->GetAngleCell().GetDouble(), KV_PI / 2, 1e-9);
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(Pin(), Pt(50, 20));
  EXPECT_NEAR(box->GetAngleCell().GetDouble(), 0, 1e-9);
}

TEST_F(PlacementCommandsTest, RotateAroundPointLeavesALinkedEnd) {
  CKVShape* target = Add(8, {400, 400}, 100, 100);
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  Act([&](CKVCommandHistory*) { line->GlueBegin(target, {kGlueSide, kConnectLeft, target}, true); });
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(line->RotateAroundPoint(h, KV_PI / 2, {0, 0})); });
  // The begin stays on the middle of the target's left side, 400 - 50 = 350. Only the free end
  // turns, from (100, 0) to (0, 100), and the command still returns true.
  EXPECT_POINT_NEAR(BeginOf(*line), Pt(350, 400));
  EXPECT_POINT_NEAR(EndOf(*line), Pt(0, 100));
}

// A mirror moves only the free end: the begin, glued to the box's left side, keeps its glue.
TEST_F(PlacementCommandsTest, FlipAboutLeavesALinkedEnd) {
  struct Case {
    const char* name;
    std::function<void(CKVConnector&, CKVCommandHistory*)> flip;
    // Where the free end must land after the flip.
    KV_DPOINT end;
  };
  // The free end starts at (100, 0): across x 30 it goes to 60 - 100 = -40, across y 30 to 60 - 0
  // = 60.
  const Case cases[] = {
      {"across x 30", [](CKVConnector& l, CKVCommandHistory* h) { l.FlipHorizontalAbout(30, h); }, {-40, 0}},
      {"across y 30", [](CKVConnector& l, CKVCommandHistory* h) { l.FlipVerticalAbout(30, h); }, {100, 60}},
  };
  // Both cases share one document, so every object takes an id of its own, clear of the box's 7.
  int32_t id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKVShape* target = Add(id++, {400, 400}, 100, 100);
    CKVConnector* line = AddConnector(id++, {0, 0}, {100, 0});
    Act([&](CKVCommandHistory*) { line->GlueBegin(target, {kGlueSide, kConnectLeft, target}, true); });
    Act([&](CKVCommandHistory* h) { c.flip(*line, h); });
    EXPECT_POINT_NEAR(BeginOf(*line), Pt(350, 400));
    EXPECT_POINT_NEAR(EndOf(*line), c.end);
    EXPECT_EQ(line->GetGlueInfo()->connectObjBegin.GetInt(), target->GetId());
  }
}

TEST_F(PlacementCommandsTest, SetAngleTurnsAboutThePin) {
  Act([&](CKVCommandHistory* h) { EXPECT_TRUE(box->SetAngle(h, 1.0)); });
  EXPECT_DOUBLE_EQ(box->GetAngleCell().GetDouble(), 1.0);
  EXPECT_POINT_NEAR(Pin(), Pt(50, 20));
  // Protecting the angle cell is enough to forbid rotation; no lock cell is set here.
  Protect(*box, box->GetAngleCell(), u"1");
  EXPECT_FALSE(box->CanRotate());
}

TEST_F(PlacementCommandsTest, ScaleByMultipliesThePlacement) {
  // A factor of 1 changes nothing and is reported as false.
  EXPECT_FALSE(box->ScaleBy(1.0));
  EXPECT_TRUE(box->ScaleBy(2.0));
  EXPECT_DOUBLE_EQ(box->GetWidthCell().GetDouble(), 200);
  EXPECT_DOUBLE_EQ(box->GetHeightCell().GetDouble(), 80);
  // The pin is scaled along with the size, so the box grows away from the page origin, not about
  // its own centre.
  EXPECT_POINT_NEAR(Pin(), Pt(100, 40));
  EXPECT_DOUBLE_EQ(box->GetLocPinXCell().GetDouble(), 100);
  // The local pin must keep its formula and not turn into a plain 100, or it would no longer
  // follow the width.
  EXPECT_TRUE(box->GetLocPinXCell().HasFormula());
}

TEST_F(PlacementCommandsTest, MovesAndTheirUndo) {
  Act([&](CKVCommandHistory* h) { box->MovePinToWorld(300, 300, h); });
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(300, 300));
  Act([&](CKVCommandHistory* h) { box->MovePinTo({0, 0}, h); });
  // This moves the pin within the box, not the box: the pin goes to the local corner, (300 - 50,
  // 300 - 20), and the far corner stays at (350, 320).
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(250, 280));
  EXPECT_POINT_NEAR(box->LocalToWorldPoint({100, 40}), Pt(350, 320));
  ASSERT_TRUE(document.Undo());
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(50, 20));
}

TEST_F(PlacementCommandsTest, FrameQueries) {
  CKVGroup* group = AddGroup(30, {50, 50}, 100, 100, 0.0);
  CKVShape* inside = Add(31, {50, 50}, 100, 100, group);
  EXPECT_TRUE(inside->MatchesParentFrame());
  // Even a turn this small breaks the match with the parent's frame.
  inside->GetAngleCell().SetDouble(1e-5);
  EXPECT_FALSE(inside->MatchesParentFrame());
  EXPECT_FALSE(box->MatchesParentFrame());

  KV_DPOINT out;
  // The point is 2 from the left edge, within the reach of 5, so x snaps to 0; y is 10 from the
  // nearest edge and stays.
  EXPECT_TRUE(box->SnapToFrame({2, 10}, 5, 5, 5, out));
  EXPECT_POINT_NEAR(out, Pt(0, 10));
  EXPECT_FALSE(box->SnapToFrame({-20, 10}, 5, 5, 5, out));
}

}  // namespace

namespace {

TEST_F(PlacementCommandsTest, AnotherParentTakesTheObjectOverWhereItStands) {
  CKVGroup* group = AddGroup(30, {50, 50}, 40, 40, 0.0);
  CKVShape* shape = Add(31, {100, 100}, 10, 10);
  const KV_DRECT before = shape->GetWorldBounds();
  EXPECT_TRUE(shape->SetParent(group));
  // The group's corner is at (50 - 20, 50 - 20) = (30, 30), so the page point (100, 100) becomes
  // (70, 70) inside it.
  EXPECT_POINT_NEAR(Pt(shape->GetPinXCell().GetDouble(), shape->GetPinYCell().GetDouble()), Pt(70, 70));
  EXPECT_POINT_NEAR(shape->GetWorldPin(), Pt(100, 100));
  EXPECT_DOUBLE_EQ(shape->GetWorldBounds().left, before.left);
  // Back to the page, turned: the angle keeps its world orientation.
  group->GetAngleCell().SetDouble(0.5);
  // Taken after the group has turned, because the turn carries the shape to a new place on the
  // page.
  const KV_DPOINT world = shape->GetWorldPin();
  EXPECT_TRUE(shape->SetParent(document.page));
  EXPECT_POINT_NEAR(shape->GetWorldPin(), world);
  EXPECT_NEAR(shape->GetAngleCell().GetDouble(), 0.5, 1e-12);
  // The page is already the parent, so there is nothing to take over.
  EXPECT_FALSE(shape->SetParent(document.page));
}

// A paint made for a group is re-announced as it enters it: its pin, size and move event take
// the group's generated links.
TEST_F(PlacementCommandsTest, APaintMadeForAGroupTakesTheGroupsLinks) {
  CKVGroup* group = AddGroup(30, {50, 50}, 100, 100, 0.0);
  auto owned = std::make_unique<CKVShape>(group);
  owned->SetId(31);
  CKVPlaceObject::Placement placement;
  placement.pinX = 25;
  placement.pinY = 50;
  placement.width = 50;
  placement.height = 20;
  placement.locPinX = 25;
  placement.locPinY = 10;
  owned->SetPlacementDirect(placement);
  // Taken before the move below, which leaves the owner empty.
  CKVShape* member = owned.get();
  group->InsertPaintAt(-1, std::move(owned));
  // The factors are the member's values over the group's size of 100: 25 gives 0.25 and 50 gives
  // 0.5.
  EXPECT_EQ(TextOf(*member, member->GetPinXCell()), u"Parent.Width*0.25");
  EXPECT_EQ(TextOf(*member, member->GetPinYCell()), u"Parent.Height*0.5");
  // The width lies wholly along the group's x axis, so the height's share is 0.0 and the terms are
  // 50 and 0.
  EXPECT_EQ(TextOf(*member, member->GetWidthCell()), u"_HYP(Parent.Width*0.5;Parent.Height*0.0)");
  EXPECT_EQ(TextOf(*member, member->GetEventMoveCell()), u"Parent.EventMove");
}

}  // namespace
