/*
 * Checks how a placed object maps points, angles, flips and bounds between its own frame, its
 * parent and the page, and which change marks an edited cell leaves. A local point is taken
 * relative to the local pin, mirrored, turned and then moved to the pin; each parent group repeats
 * this on the way up, and the way back undoes it. Two helpers build the trees from plain Placement
 * values and return borrowed pointers, which stay good while the page that owns the tree lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/shapes/shape.h"

namespace {

using Placement = CKVPlaceObject::Placement;

CKVGroup* AddGroup(CKVMasterGroup& container, const Placement& placement) {
  auto group = std::make_unique<CKVGroup>(&container);
  group->SetPlacementDirect(placement);
  // Taken before the move, which leaves the unique_ptr empty.
  CKVGroup* added = group.get();
  container.AppendPaint(std::move(group));
  return added;
}

CKVShape* AddShape(CKVMasterGroup& container, const Placement& placement) {
  auto shape = std::make_unique<CKVShape>(&container);
  // Without a line the frame is the placement's own box: a line would widen it by half its
  // weight.
  shape->GetLinePart().SetPattern(0);
  shape->SetPlacementDirect(placement);
  CKVShape* added = shape.get();
  container.AppendPaint(std::move(shape));
  return added;
}

TEST(PlacedObject, PlainObjectMapsPointsUnchangedAndInitializeLinksThePins) {
  CKVPage page;
  CKVShape* shape = AddShape(page, {});
  KV_DPOINT p{12.5, -3.0};
  shape->LocalToParent(p);
  EXPECT_EQ(p.x, 12.5);
  EXPECT_EQ(p.y, -3.0);

  shape->GetWidthCell().SetDouble(100.0);
  shape->GetHeightCell().SetDouble(40.0);
  // Sets the local pins to half the size, 100 / 2 = 50 and 40 / 2 = 20, as link formulas rather
  // than plain values, and brings the local frame up to date.
  shape->Initialize();
  EXPECT_EQ(shape->GetLocPinXCell().GetDouble(), 50.0);
  EXPECT_EQ(shape->GetLocPinYCell().GetDouble(), 20.0);
  EXPECT_TRUE(shape->GetLocPinXCell().HasLinkFormula());
  EXPECT_TRUE(shape->GetLocPinYCell().HasLinkFormula());
  EXPECT_EQ(shape->GetLocalFrame().right, 100.0);
  EXPECT_EQ(shape->GetLocalFrame().bottom, 40.0);
}

TEST(PlacedObject, FlipMirrorsAboutTheLocalPin) {
  CKVPage page;
  Placement placement;
  placement.pinX = 100.0;
  placement.locPinX = 20.0;
  placement.flipX = true;
  CKVShape* shape = AddShape(page, placement);
  // Local 0 lies 20 to the left of the local pin; mirrored it lies 20 to the right, so 100 + 20 =
  // 120. The local pin itself stays on the pin at 100.
  EXPECT_EQ(shape->LocalToParentPoint({0.0, 0.0}).x, 120.0);
  EXPECT_EQ(shape->LocalToParentPoint({20.0, 0.0}).x, 100.0);
  EXPECT_EQ(shape->ParentToLocalPoint({120.0, 0.0}).x, 0.0);
}

TEST(PlacedObject, AnglesAndFlipsChainUpTheParents) {
  CKVPage page;
  Placement outer;
  outer.angle = 0.25;
  CKVGroup* group = AddGroup(page, outer);
  Placement inner;
  inner.angle = 0.5;
  CKVShape* shape = AddShape(*group, inner);
  EXPECT_DOUBLE_EQ(shape->AngleToWorld(0.0), 0.75);
  EXPECT_DOUBLE_EQ(shape->AngleFromWorld(0.75), 0.0);

  shape->GetFlipXCell().SetBool(true);
  // Mirroring comes before turning: the local angle changes sign and then the turns are added.
  // Zero still gives 0.25 + 0.5 = 0.75, while 0.1 gives 0.75 - 0.1 = 0.65.
  EXPECT_DOUBLE_EQ(shape->AngleToWorld(0.0), 0.75);
  EXPECT_DOUBLE_EQ(shape->AngleToWorld(0.1), 0.65);
  EXPECT_DOUBLE_EQ(shape->AngleFromWorld(0.65), 0.1);

  group->GetFlipYCell().SetBool(true);
  bool flipX = false, flipY = false;
  // The flips of all levels are combined: X comes from the shape and Y from the group.
  shape->FlipsToWorld(flipX, flipY);
  EXPECT_TRUE(flipX);
  EXPECT_TRUE(flipY);
}

TEST(PlacedObject, Bounds) {
  CKVPage page;
  Placement small;
  small.width = 0.5;
  CKVShape* thin = AddShape(page, small);
  KV_DRECT rect;
  thin->GetLocalBounds(rect);
  EXPECT_EQ(rect.left, 0.0);
  EXPECT_EQ(rect.top, 0.0);
  // Very small sizes are widened by 1, so 0.5 becomes 1.5 and a thin object still has an extent.
  // The 100 x 50 shape below keeps its exact size.
  EXPECT_EQ(rect.right, 1.5);
  EXPECT_EQ(rect.bottom, 1.0);

  // The values are pin x and y, width, height, angle, then local pin x and y. A quarter turn about
  // the centre swaps the extents: 300 -/+ 25 across and 200 -/+ 50 down.
  Placement turned{300.0, 200.0, 100.0, 50.0, KV_PI / 2, 50.0, 25.0};
  CKVShape* shape = AddShape(page, turned);
  KV_DRECT box = shape->GetWorldBounds();
  EXPECT_NEAR(box.left, 275.0, 1e-6);
  EXPECT_NEAR(box.right, 325.0, 1e-6);
  EXPECT_NEAR(box.top, 150.0, 1e-6);
  EXPECT_NEAR(box.bottom, 250.0, 1e-6);
}

TEST(PlacedObject, FrameBoundsInAnotherFrame) {
  CKVPage page;
  Placement outer{500.0, 500.0, 0.0, 0.0, KV_PI / 2, 0.0, 0.0};
  CKVGroup* group = AddGroup(page, outer);
  Placement inner{10.0, 20.0, 40.0, 30.0, 0.0, 0.0, 0.0};
  CKVShape* shape = AddShape(*group, inner);
  shape->UpdateLocalFrame();
  KV_DRECT inPage;
  // Null asks for page coordinates. The quarter turn takes a group point (x, y) to (500 - y, 500 +
  // x), so x from 10 to 50 and y from 20 to 50 become 450 to 480 across and 510 to 550 down.
  shape->GetFrameBoundsIn(inPage, nullptr);
  EXPECT_NEAR(inPage.left, 450.0, 1e-6);
  EXPECT_NEAR(inPage.top, 510.0, 1e-6);
  EXPECT_NEAR(inPage.right, 480.0, 1e-6);
  EXPECT_NEAR(inPage.bottom, 550.0, 1e-6);
  KV_DRECT inGroup;
  shape->GetFrameBoundsIn(inGroup, group);
  EXPECT_NEAR(inGroup.left, 10.0, 1e-6);
  // The corners are ordered on the page, so the group sees the page's top-left corner.
  EXPECT_NEAR(inGroup.top, 50.0, 1e-6);
  KV_DPOINT topLeft, bottomRight;
  shape->GetWorldBoundsCorners(topLeft, bottomRight);
  EXPECT_NEAR(topLeft.x, 450.0, 1e-6);
  EXPECT_NEAR(bottomRight.y, 550.0, 1e-6);
}

TEST(PlacedObject, CellChangesMarkWhatMustFollow) {
  CKVPage page;
  CKVShape* shape = AddShape(page, {});
  // Bit 1 is set by every cell here. A flip or turn also makes the frame stale, a new width marks
  // the size too, and moving the pin does neither. The name cell is marked, but the call returns
  // false for it.
  struct Case {
    CKVProperty* cell;
    uint32_t mark;
    bool handled;
  } cases[] = {
      {&shape->GetFlipXCell(), 1u | CKVPlaceObject::kFrameStale, true},
      {&shape->GetPinXCell(), 1u, true},
      {&shape->GetAngleCell(), 1u | CKVPlaceObject::kFrameStale, true},
      {&shape->GetWidthCell(), 1u | CKVPlaceObject::kSizeChanged | CKVPlaceObject::kFrameStale,
       true},
      {&shape->GetNameCell(), 1u, false},
  };
  for (const Case& c : cases) {
    // Marks are compared as a whole, so bits left by the case before would make the next one fail.
    shape->ClearChanged();
    EXPECT_EQ(shape->MarkChanged(c.cell), c.handled);
    EXPECT_EQ(shape->GetChangeMark(), c.mark);
  }
  shape->GetWidthCell().SetDouble(30.0);
  shape->MarkChanged(&shape->GetWidthCell());
  // Marking alone is not the last step: the frame is checked after the commit, when it has taken
  // on the new width.
  shape->OnChangesCommitted();
  EXPECT_EQ(shape->GetLocalFrame().right, 30.0);
}

// Any placement, nested to any depth: a point taken to the page and back is where it was.
TEST(PlacedObject, WorldRoundTripHoldsForRandomPlacements) {
  // The fixed seed repeats the same sequence on each run with the same standard library, so a
  // reported depth and trial can be found again.
  std::mt19937 random(20261217);
  std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
  std::uniform_real_distribution<double> size(0.0, 2000.0);
  // Up to two full turns either way, so angles beyond one turn are covered.
  std::uniform_real_distribution<double> turn(-4.0 * KV_PI, 4.0 * KV_PI);
  std::uniform_int_distribution<int> choice(0, 3);
  auto randomPlacement = [&] {
    Placement p;
    p.pinX = coordinate(random);
    p.pinY = coordinate(random);
    p.width = size(random);
    p.height = size(random);
    p.locPinX = coordinate(random);
    p.locPinY = coordinate(random);
    // Exactly zero and straight angles take their own paths; the rest are arbitrary.
    int kind = choice(random);
    // A quarter of the placements are unturned, a quarter are turned by 0, 1, 2 or 3 times pi, and
    // the other half by an arbitrary angle.
    p.angle = kind == 0 ? 0.0 : kind == 1 ? KV_PI * choice(random) : turn(random);
    p.flipX = choice(random) % 2 == 1;
    p.flipY = choice(random) % 2 == 1;
    return p;
  };
  for (int depth = 1; depth <= 8; ++depth) {
    for (int trial = 0; trial < 200; ++trial) {
      CKVPage page;
      CKVMasterGroup* container = &page;
      // Depth 1 puts the shape straight on the page; depth 8 puts it inside seven nested groups.
      for (int level = 1; level < depth; ++level) {
        container = AddGroup(*container, randomPlacement());
      }
      CKVShape* shape = AddShape(*container, randomPlacement());
      KV_DPOINT start{coordinate(random), coordinate(random)};
      KV_DPOINT back = shape->WorldToLocalPoint(shape->LocalToWorldPoint(start));
      ASSERT_NEAR(back.x, start.x, 1e-9) << "depth " << depth << " trial " << trial;
      ASSERT_NEAR(back.y, start.y, 1e-9) << "depth " << depth << " trial " << trial;
      // The single step to the parent is checked as well as the whole chain.
      KV_DPOINT parent = shape->ParentToLocalPoint(shape->LocalToParentPoint(start));
      ASSERT_NEAR(parent.x, start.x, 1e-9);
      ASSERT_NEAR(parent.y, start.y, 1e-9);
    }
  }
}

TEST(PlacedObject, TheLocalPinMapsOntoThePinWhateverTheTurn) {
  CKVPage page;
  Placement outer{10.0, 20.0, 0.0, 0.0, 0.3, 5.0, 5.0, true, false};
  CKVGroup* group = AddGroup(page, outer);
  Placement inner{40.0, 60.0, 80.0, 30.0, 1.1, 40.0, 15.0, false, true};
  CKVShape* shape = AddShape(*group, inner);
  // (40, 15) is the shape's local pin. The turns and flips of both levels act about the pins, so
  // it has to land on the world pin.
  KV_DPOINT pin = shape->LocalToWorldPoint({40.0, 15.0});
  KV_DPOINT expected = shape->GetWorldPin();
  EXPECT_NEAR(pin.x, expected.x, 1e-9);
  EXPECT_NEAR(pin.y, expected.y, 1e-9);
  // The shape's pin (40, 60) is given in the group's coordinates, so its world place depends on
  // the group's placement and not on the shape's own turn or flip.
  EXPECT_NEAR(expected.x, group->LocalToWorldPoint({40.0, 60.0}).x, 1e-12);
}

}  // namespace
