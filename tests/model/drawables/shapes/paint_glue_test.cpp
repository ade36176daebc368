/*
 * Tests what a paint offers to glue and to user actions: side and centre glue, connection points,
 * locks, and the double-click setting with its hyperlink. Probes are written in local coordinates
 * and sent through World, since the find methods take world points and report the match in a
 * KVHandleRef. The lock test also reads the undo group, where each real change leaves one command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/paint/paint.h"

namespace {

// A 100 x 50 paint whose local frame starts at the world origin.
struct GlueTarget {
  GlueTarget() : paint(nullptr, 1, {50, 25}, 100, 50) {}
  ~GlueTarget() { paint.Clear(false); }
  KV_DPOINT World(double x, double y) { return paint.LocalToWorldPoint({x, y}); }
  CKVPaint paint;
};

}  // namespace

// Sides are hit near their midpoints, not along their length: (100, 29.1) lies on the right side
// but 4.1 from its middle, so it misses. The central zone reaches 10 units either way in x and 5
// in y, a fifth of the width and height in all. The tolerance does not widen it, as 60.1 misses
// with a tolerance of 1.
TEST(PaintGlue, SidesThenTheCentralZone) {
  struct SideGlueCase {
    KV_DPOINT local;
    KV_DPOINT tolerance;
    bool hit;
    int32_t kind;
    int32_t index;
  };
  const std::vector<SideGlueCase> cases = {
      {{0, 25}, {2, 2}, true, 4096, 1},
      {{50, 50}, {2, 2}, true, 4096, 4},
      {{100, 25}, {2, 2}, true, 4096, 3},
      {{50, 0}, {2, 2}, true, 4096, 2},
      {{100, 27}, {2, 2}, true, 4096, 3},
      {{100, 29.1}, {2, 2}, false, 0, 0},
      {{59.9, 29.9}, {1, 1}, true, 8192, 5},
      {{60.1, 25}, {1, 1}, false, 0, 0},
      {{50, 30.1}, {1, 1}, false, 0, 0},
  };
  GlueTarget target;
  for (const SideGlueCase& c : cases) {
    // The -1 values let the miss cases prove that glue is left untouched.
    KVHandleRef glue{-1, -1};
    CKVPlaceObject* hit =
        target.paint.FindSideGlueAt(c.tolerance, target.World(c.local.x, c.local.y), glue);
    EXPECT_EQ(hit != nullptr, c.hit) << c.local.x << "," << c.local.y;
    if (c.hit) {
      EXPECT_EQ(glue.kind, c.kind);
      EXPECT_EQ(glue.index, c.index);
    } else {
      EXPECT_EQ(glue.kind, -1);
    }
  }
}

TEST(PaintGlue, EarliestConnectionPointWithinTheToleranceWins) {
  GlueTarget target;
  for (KV_DPOINT p : {KV_DPOINT{20, 10}, KV_DPOINT{21, 10}, KV_DPOINT{80, 40}}) {
    auto row = std::make_unique<CKVConnectionRow>();
    row->x.SetDouble(p.x);
    row->y.SetDouble(p.y);
    // Index -1 appends, so the points get indexes 0, 1 and 2 in the order listed.
    target.paint.InsertConnectionPoint(nullptr, std::move(row), -1);
  }
  KVHandleRef glue;
  // The probe is 0.8 from point 0 and only 0.2 from point 1, yet point 0 is reported. The order of
  // the rows decides, not the distance.
  EXPECT_EQ(target.paint.FindConnectionPointAt({2, 2}, target.World(20.8, 10), glue),
            &target.paint);
  EXPECT_EQ(glue.kind, 16);
  EXPECT_EQ(glue.index, 0);
  EXPECT_NE(target.paint.FindConnectionPointAt({2, 2}, target.World(79, 41), glue), nullptr);
  EXPECT_EQ(glue.index, 2);
  EXPECT_EQ(target.paint.FindConnectionPointAt({2, 2}, target.World(50, 25), glue), nullptr);
  KV_DPOINT world;
  ASSERT_TRUE(target.paint.GetConnectionPointWorld(2, world));
  EXPECT_DOUBLE_EQ(world.x, target.World(80, 40).x);
  EXPECT_DOUBLE_EQ(world.y, target.World(80, 40).y);
  // Both indexes are one past the end: three connection points exist and no control points.
  EXPECT_FALSE(target.paint.GetConnectionPointWorld(3, world));
  EXPECT_FALSE(target.paint.GetControlPointWorld(0, world));
}

TEST(PaintGlue, LocksByKind) {
  GlueTarget target;
  const std::vector<std::pair<int32_t, KVPropertyId>> kinds = {
      {0, kPropLockAspect}, {1, kPropLockRotate}, {3, kPropLockMoveX},  {4, kPropLockMoveY},
      {5, kPropLockWidth},  {6, kPropLockHeight}, {7, kPropLockDelete}, {8, kPropLockBegin},
      {9, kPropLockEnd},    {11, kPropLockCalcWH}, {12, kPropLockFlipX}, {13, kPropLockFlipY},
      {14, kPropLockVertex}};
  CKVCommandHistory history;
  history.BeginGroup();
  for (const auto& [kind, id] : kinds) {
    EXPECT_FALSE(target.paint.IsLocked(kind));
    EXPECT_TRUE(target.paint.SetLock(&history, id, true));
    EXPECT_TRUE(target.paint.IsLocked(kind)) << kind;
  }
  // Kind 2 stays unlocked even with every lock in the table set.
  EXPECT_FALSE(target.paint.IsLocked(2));
  EXPECT_FALSE(target.paint.CanDelete());
  // Setting a lock to the value it already has returns false, and so does a property that is no
  // lock. Neither adds a command, which the group size below confirms.
  EXPECT_FALSE(target.paint.SetLock(&history, kPropLockWidth, true));
  EXPECT_FALSE(target.paint.SetLock(&history, kPropDblClick, true));
  // LockWidth was set first, LockVertex last.
  const CKVCommandHistory::Group& group = *history.GetRecordingGroup();
  ASSERT_EQ(group.size(), kinds.size());
  // Commands follow the order of the table: entry 0 is the aspect lock, entry 4 the width lock and
  // entry 12 the vertex lock. The command type differs between these locks.
  EXPECT_EQ(group[4]->GetType(), 96);
  EXPECT_EQ(group[0]->GetType(), 98);
  EXPECT_EQ(group[12]->GetType(), 105);
}

TEST(PaintGlue, DoubleClickFollowsActionsAndHyperlinks) {
  GlueTarget target;
  for (int i = 0; i < 3; ++i) target.paint.AppendAction(std::make_unique<CKVActionRow>());
  // With three actions, number 5 reads back as 0 once the double click is set to 9, whereas 2
  // survives the same two calls.
  target.paint.SetActionDblClick(nullptr, 5);
  target.paint.SetDblClickAction(nullptr, 9);
  EXPECT_EQ(target.paint.GetActionDblClickCell().GetValue(), 0);
  EXPECT_EQ(target.paint.GetDblClickCell().GetValue(), 9);
  target.paint.SetActionDblClick(nullptr, 2);
  target.paint.SetDblClickAction(nullptr, 9);
  EXPECT_EQ(target.paint.GetActionDblClickCell().GetValue(), 2);

  // The hyperlink and the double click are coupled: setting a link switches the double-click value
  // to 4, and clearing it with 0 sets 1.
  target.paint.SetHyperlink(7, nullptr);
  EXPECT_EQ(target.paint.GetHyperlinkCell().GetValue(), 7);
  EXPECT_EQ(target.paint.GetDblClickCell().GetValue(), 4);
  target.paint.SetHyperlink(0, nullptr);
  EXPECT_EQ(target.paint.GetDblClickCell().GetValue(), 1);
}
