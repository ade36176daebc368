// The drag protocol driven the way the view drives it: one user action, BeginDrag once, Drag
// for every pointer move and EndDrag once, in model coordinates; and the handle hit tests.
#include "glue_fixture.h"

#include <cmath>

#include "model/base/geometry/plane_geometry.h"
#include "model/base/geometry/quad.h"
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Each test starts with a box whose pin is its centre at (50, 25), so it covers (0, 0) to (100,
// 50). The expected numbers below follow from that frame.
class DragProtocolTest : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    box = Add(7, {50, 25}, 100, 50);
  }

  // A resize drag of `handle` reaching each total displacement in turn.
  void ResizeDrag(CKVPlaceObject& object, int32_t handle, std::initializer_list<KV_DPOINT> totals,
                  int32_t modifiers = 0) {
    // The request carries the size at the start of the drag and must be built before BeginDrag.
    // The pair {1, handle} has the form that the size handle hit test reports: kind 1 and an
    // index.
    KVResizeRequest request{{1, handle}, modifiers, object.GetWidthCell().GetDouble(),
                            object.GetHeightCell().GetDouble()};
    Act([&](CKVCommandHistory* h) {
      ASSERT_EQ(object.BeginDrag(h, 8, &request, nullptr), 1);
      // For a resize, each displacement counts from the start of the drag and replaces the one
      // before it.
      for (KV_DPOINT total : totals) object.Drag(total, nullptr, 0.0, &request);
      EXPECT_EQ(object.EndDrag(nullptr, &request), 1);
    });
    // A drag mode of -1 means that no drag is running.
    EXPECT_EQ(object.GetDragMode(), -1);
  }

  void ExpectBox(double width, double height, KV_DPOINT pin, KV_DPOINT locPin) {
    EXPECT_NEAR(box->GetWidthCell().GetDouble(), width, 1e-9);
    EXPECT_NEAR(box->GetHeightCell().GetDouble(), height, 1e-9);
    EXPECT_POINT_NEAR(Pt(box->GetPinXCell().GetDouble(), box->GetPinYCell().GetDouble()), pin);
    EXPECT_POINT_NEAR(Pt(box->GetLocPinXCell().GetDouble(), box->GetLocPinYCell().GetDouble()), locPin);
  }

  CKVShape* box = nullptr;
};

// Handle 7 is the left side. Giving the same total twice moves it 10 units, not 20: the width
// becomes 90, the right edge stays at 100 and the pin lands midway at 55.
TEST_F(DragProtocolTest, SideHandleKeepsTheOppositeEdge) {
  ResizeDrag(*box, 7, {Pt(10, 0), Pt(10, 0)});
  ExpectBox(90, 50, Pt(55, 25), Pt(45, 25));
}

// Pulling the left side 150 units across a box 100 wide ends at width 0; the box does not turn
// over.
TEST_F(DragProtocolTest, AnEdgeStopsAtTheOppositeEdge) {
  ResizeDrag(*box, 7, {Pt(150, 0)});
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 0, 1e-9);
}

// Handle 4 is the bottom right corner. The width grows by 120 / 100 = 1.2 and the height by 1, the
// larger factor is applied to both, and the height becomes 60.
TEST_F(DragProtocolTest, CornerHandlesKeepTheProportions) {
  ResizeDrag(*box, 4, {Pt(20, 0)});
  ExpectBox(120, 60, Pt(60, 30), Pt(60, 30));
}

// At the top left corner the width factor is 0.9 and the height factor 1. The larger one wins, so
// the box keeps its size.
TEST_F(DragProtocolTest, TheHeightRulesWhenItsFactorIsLarger) {
  ResizeDrag(*box, 0, {Pt(10, 0)});
  ExpectBox(100, 50, Pt(50, 25), Pt(50, 25));
}

TEST_F(DragProtocolTest, ModifiersMakeACornerFreeUnlessTheAspectIsLocked) {
  ResizeDrag(*box, 4, {Pt(20, 0)}, 3);
  ExpectBox(120, 50, Pt(60, 25), Pt(60, 25));
  box->GetLockCell(kPropLockAspect)->SetBool(true);
  // This drag starts from 120 x 50. With the aspect locked the modifiers no longer free the
  // corner: 144 / 120 = 1.2 also takes the height to 60.
  ResizeDrag(*box, 4, {Pt(24, 0)}, 3);
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 144, 1e-9);
  EXPECT_NEAR(box->GetHeightCell().GetDouble(), 60, 1e-9);
}

// After a quarter turn, 10 units down the page run along the box's own width, so the right side
// handle takes the width to 110.
TEST_F(DragProtocolTest, ATurnedObjectTakesTheDisplacementAlongItsOwnAxis) {
  box->GetAngleCell().SetDouble(KV_PI / 2);
  ResizeDrag(*box, 3, {Pt(0, 10)});
  EXPECT_NEAR(box->GetWidthCell().GetDouble(), 110, 1e-9);
  // The left edge (now the top) stays: the pin moves half the growth down.
  EXPECT_NEAR(box->GetPinYCell().GetDouble(), 30, 1e-9);
  EXPECT_NEAR(box->GetPinXCell().GetDouble(), 50, 1e-9);
}

// Both moves belong to one action, so a single undo skips the intermediate size and goes back to
// 100 x 50.
TEST_F(DragProtocolTest, ResizeIsOneUndoStep) {
  ResizeDrag(*box, 4, {Pt(5, 0), Pt(20, 0)});
  ASSERT_TRUE(document.Undo());
  ExpectBox(100, 50, Pt(50, 25), Pt(50, 25));
  ASSERT_TRUE(document.Redo());
  ExpectBox(120, 60, Pt(60, 30), Pt(60, 30));
}

// In a move the displacements add up, unlike the totals of a resize: 50 + 5 + 10 = 65 and 25 + 5 -
// 2 = 28.
TEST_F(DragProtocolTest, MoveFollowsThePointerAndUndoes) {
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(box->BeginDrag(h, 0, nullptr, nullptr), 1);
    box->Drag({5, 5}, nullptr, 0.0, nullptr);
    box->Drag({10, -2}, nullptr, 0.0, nullptr);
    EXPECT_EQ(box->EndDrag(nullptr, nullptr), 1);
  });
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(65, 28));
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(50, 25));
}

TEST_F(DragProtocolTest, ACancelledDragLeavesNothing) {
  Act([&](CKVCommandHistory* h) {
    box->BeginDrag(h, 0, nullptr, nullptr);
    box->Drag({40, 40}, nullptr, 0.0, nullptr);
    box->EndDrag(nullptr, nullptr);
  });
  // Reverting comes after the action has closed, and unlike an undo it leaves nothing to redo.
  document.RevertLastStep();
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(50, 25));
  EXPECT_FALSE(document.Redo());
}

TEST_F(DragProtocolTest, MoveLocksHoldTheirAxis) {
  box->GetLockCell(kPropLockMoveX)->SetBool(true);
  Act([&](CKVCommandHistory* h) {
    box->BeginDrag(h, 0, nullptr, nullptr);
    box->Drag({5, 5}, nullptr, 0.0, nullptr);
    box->EndDrag(nullptr, nullptr);
  });
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(50, 30));
  box->GetLockCell(kPropLockMoveY)->SetBool(true);
  // With both axes locked there is nothing to move, so BeginDrag answers 0. The mode then reads 0,
  // not the idle -1.
  EXPECT_EQ(box->BeginDrag(nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(box->GetDragMode(), 0);
}

TEST_F(DragProtocolTest, EndDragWithoutBeginAnswersOne) {
  EXPECT_EQ(box->EndDrag(nullptr, nullptr), 1);
  EXPECT_EQ(box->BeginDrag(nullptr, 12, nullptr, nullptr), 0);
}

// Mode 6 turns the box about a given centre. A quarter turn about the origin takes the pin from
// (50, 25) to (-25, 50), and one undo restores the angle.
TEST_F(DragProtocolTest, RotationAboutACentreAndAProtectedPin) {
  KV_DPOINT centre{0, 0};
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(box->BeginDrag(h, 6, nullptr, &centre), 1);
    box->Drag({0, 0}, &centre, KV_PI / 2, nullptr);
    EXPECT_EQ(box->EndDrag(nullptr, nullptr), 1);
  });
  EXPECT_NEAR(box->GetAngleCell().GetDouble(), KV_PI / 2, 1e-9);
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(-25, 50));
  ASSERT_TRUE(document.Undo());
  EXPECT_NEAR(box->GetAngleCell().GetDouble(), 0, 1e-9);

  Protect(*box, box->GetPinXCell(), u"50");
  // The angle still changes when the pin's x is protected; the pin is held at 50 instead of going
  // round the centre.
  box->RotateBy(0.5, &centre);
  EXPECT_NEAR(box->GetAngleCell().GetDouble(), 0.5, 1e-9);
  EXPECT_NEAR(box->GetPinXCell().GetDouble(), 50, 1e-9);
}

// Mode 4 shifts the pin and the local pin by the same (20, 10), so the two cancel out and the
// box's corner stays where it was.
TEST_F(DragProtocolTest, PinHandleMovesTheCentreNotTheObject) {
  const KV_DPOINT corner = box->LocalToWorldPoint({0, 0});
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(box->BeginDrag(h, 4, nullptr, nullptr), 1);
    box->Drag({20, 10}, nullptr, 0.0, nullptr);
    EXPECT_EQ(box->EndDrag(nullptr, nullptr), 1);
  });
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(70, 35));
  EXPECT_POINT_NEAR(Pt(box->GetLocPinXCell().GetDouble(), box->GetLocPinYCell().GetDouble()), Pt(70, 35));
  EXPECT_POINT_NEAR(box->LocalToWorldPoint({0, 0}), corner);
}

TEST_F(DragProtocolTest, EndPointDragUngluesAndGluesAgain) {
  CKVShape* target = Add(8, {400, 400}, 100, 100);
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(connector->BeginDrag(h, 3, nullptr, nullptr), 1);
    connector->Drag({150, 200}, nullptr, 0.0, nullptr);
    // The two moves add up to (250, 400), which brings the end from (100, 0) to (350, 400), the
    // middle of the target's left side. The glue request passed to EndDrag then links it there.
    connector->Drag({100, 200}, nullptr, 0.0, nullptr);
    KVGlueRequest glue{kGlueSide, kConnectLeft, target};
    EXPECT_EQ(connector->EndDrag(&glue, nullptr), 1);
  });
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(350, 400));
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), 8);
  // Dragged away with no target, the end is free again.
  Act([&](CKVCommandHistory* h) {
    connector->BeginDrag(h, 3, nullptr, nullptr);
    connector->Drag({-50, 0}, nullptr, 0.0, nullptr);
    connector->EndDrag(nullptr, nullptr);
  });
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(300, 400));
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), -1);
  // Freeing the end must remove its formula along with the link id, or the end would still follow
  // the target. The undo below brings back both position and link.
  EXPECT_FALSE(connector->GetEndPoints()->endX.HasFormula());
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(350, 400));
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), 8);
}

// The drag moves the whole line, but the glued end stays at (400, 350), the middle of the target's
// top side. The free end alone takes the displacement.
TEST_F(DragProtocolTest, MovingAGluedLineKeepsItsGluedEndOnTheTarget) {
  CKVShape* target = Add(8, {400, 400}, 100, 100);
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  Act([&](CKVCommandHistory*) { connector->GlueEnd(target, {kGlueSide, kConnectTop, target}, true); });
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(connector->BeginDrag(h, 0, nullptr, nullptr), 1);
    connector->Drag({10, 10}, nullptr, 0.0, nullptr);
    connector->EndDrag(nullptr, nullptr);
  });
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(10, 10));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(400, 350));
}

TEST_F(DragProtocolTest, LineRotationTurnsBothEndsAndDropsTheGlue) {
  CKVShape* target = Add(8, {400, 400}, 100, 100);
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  Act([&](CKVCommandHistory*) { connector->GlueBegin(target, {kGlueSide, kConnectLeft, target}, true); });
  // The ends are at (350, 400) and (100, 0), so half a turn about the pin midway between them
  // swaps the two. The begin can't stay on the target, and its link goes to -1.
  Act([&](CKVCommandHistory* h) { ASSERT_TRUE(connector->RotateAroundPin(h, KV_PI)); });
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), -1);
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(350, 400));
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(100, 0));
}

TEST_F(DragProtocolTest, LineThicknessGrowsAboutThePinRow) {
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  connector->GetHeightCell().SetDouble(10);
  // The height was set directly, so the local pin is recalculated by hand to half of it, 5, before
  // the drag relies on it.
  connector->GetLocPinYCell().MarkStale();
  connector->GetLocPinYCell().Recalculate();
  ASSERT_DOUBLE_EQ(connector->GetLocPinYCell().GetDouble(), 5);
  KVResizeRequest request{{1, 5}, 0, 100, 10};
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(connector->BeginDrag(h, 8, &request, nullptr), 1);
    connector->Drag({0, 4}, nullptr, 0.0, &request);
    connector->EndDrag(nullptr, &request);
  });
  // The thickness grows on both sides of the line, so a displacement of 4 adds 8: 10 + 2 * 4 = 18.
  EXPECT_NEAR(connector->GetHeightCell().GetDouble(), 18, 1e-9);
}

// ---- hit tests and handles ----

TEST_F(DragProtocolTest, BorderHits) {
  CKVShape* small = Add(9, {5, 5}, 10, 10);
  // With a tolerance of 2 the outer limit counts as a hit and the inner one does not: x = -2 hits
  // the left border at 0, while x = 2 misses.
  const std::pair<KV_DPOINT, bool> cases[] = {
      {{1, 5}, true}, {{5, 5}, false}, {{2, 5}, false}, {{-2, 5}, true}, {{-3, 5}, false}};
  for (const auto& [point, hit] : cases) {
    EXPECT_EQ(small->HitTestBorder({2, 2}, point) != nullptr, hit) << point.x;
  }
}

// The right side is at 100 and the tolerance is 2. An overshoot of 1e-9 is still accepted and 1e-7
// is not, so rounding passes without widening the handle.
TEST_F(DragProtocolTest, HandleToleranceHasAnExactSlack) {
  KVPlaceHandleHit hit;
  EXPECT_EQ(box->FindSizeHandleAt({2, 2}, {100 + 2 + 1e-9, 25}, 0, hit), box);
  EXPECT_EQ(hit.kind, 1);
  EXPECT_EQ(hit.index, 3);
  EXPECT_EQ(box->FindSizeHandleAt({2, 2}, {100 + 2 + 1e-7, 25}, 0, hit), nullptr);
}

// A locked width leaves the top and bottom handles, 1 and 5, because sides and corners would
// change the width. Locking the aspect as well refuses these too, since the height can't change
// alone.
TEST_F(DragProtocolTest, LocksRefuseHandles) {
  KVPlaceHandleHit hit;
  box->GetLockCell(kPropLockWidth)->SetBool(true);
  EXPECT_EQ(box->FindSizeHandleAt({1, 1}, {50, 0}, 0, hit), box);
  EXPECT_EQ(hit.index, 1);
  EXPECT_EQ(box->FindSizeHandleAt({1, 1}, {50, 50}, 0, hit), box);
  EXPECT_EQ(hit.index, 5);
  for (KV_DPOINT p : {Pt(0, 25), Pt(100, 25), Pt(0, 0), Pt(100, 50)}) {
    EXPECT_EQ(box->FindSizeHandleAt({1, 1}, p, 0, hit), nullptr);
  }
  box->GetLockCell(kPropLockAspect)->SetBool(true);
  EXPECT_EQ(box->FindSizeHandleAt({1, 1}, {50, 0}, 0, hit), nullptr);
  // The qualified name calls the base class version directly, even if the shape overrides it.
  EXPECT_EQ(box->CKVPlaceObject::TrackHandle({1, 1}, {50, 0}, 5, hit), nullptr);
}

// The third argument chooses which handles are looked for, and the hit reports a kind and an
// index. The pin has no index of its own and reports -1; a connector's end reports kind 4 and
// index 1.
TEST_F(DragProtocolTest, PinAndCornerHandleSets) {
  KVPlaceHandleHit hit;
  EXPECT_EQ(box->CKVPlaceObject::TrackHandle({1, 1}, {50, 25}, 3, hit), box);
  EXPECT_EQ(hit.kind, 8);
  EXPECT_EQ(hit.index, -1);
  EXPECT_EQ(box->CKVPlaceObject::TrackHandle({1, 1}, {0, 50}, 1, hit), box);
  EXPECT_EQ(hit.kind, 256);
  EXPECT_EQ(hit.index, 7);
  EXPECT_EQ(box->CKVPlaceObject::TrackHandle({1, 1}, {100, 0}, 12, hit), box);
  EXPECT_EQ(hit.index, 2);
  EXPECT_EQ(box->CKVPlaceObject::TrackHandle({1, 1}, {50, 0}, 19, hit), nullptr);
  CKVConnector* connector = AddConnector(20, {0, 100}, {100, 100});
  EXPECT_EQ(connector->CKVPlaceObject::TrackHandle({1, 1}, {100, 100}, 0, hit), connector);
  EXPECT_EQ(hit.kind, 4);
  EXPECT_EQ(hit.index, 1);
  EXPECT_EQ(connector->CKVPlaceObject::TrackHandle({1, 1}, {0, 100}, 12, hit), nullptr);
}

TEST_F(DragProtocolTest, QuadAndRectangleHits) {
  // This quad crosses the top edge from y = -5 to 5 and hits; the next one lies wholly within the
  // frame, touches no edge and misses.
  KV_DQUAD through = KV_DQUAD::FromDRect({40, -5, 60, 5});
  KV_DQUAD inside = KV_DQUAD::FromDRect({40, 20, 60, 30});
  // The placed object's frame test, not the shape's outline test.
  EXPECT_EQ(box->CKVPlaceObject::HitTest(through), box);
  EXPECT_EQ(box->CKVPlaceObject::HitTest(inside), nullptr);
  // A tolerance of 1 accepts a point 0.5 outside the corner and refuses one 1.5 outside the right
  // side.
  EXPECT_EQ(box->HitTestRect({1, 1}, {100.5, 50.5}), box);
  EXPECT_EQ(box->HitTestRect({1, 1}, {101.5, 50}), nullptr);
}

}  // namespace
