/*
 * Checks the operations on a stored route, a vector of records that hold a point and flags. Tests
 * build records from bare points, usually give them direction bits with AssignSegmentDirections,
 * run one operation and compare points and flags separately. Segment i joins records i and i + 1,
 * so a route of n records has segments 0 to n - 2. Moves can fill an undo list, which a test
 * replays on the moved route.
 */
#include <gtest/gtest.h>

#include "model/connectors/routing/route_data.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/routing/route_work.h"

namespace {

// Sets nothing but the point, so the other fields keep the defaults of KVRouteData. A test that
// needs direction bits has to assign them afterwards.
KVRouteDataVector MakeRecordRoute(std::initializer_list<KV_DPOINT> points) {
  KVRouteDataVector route;
  for (const KV_DPOINT& p : points) {
    KVRouteData record;
    record.point = p;
    route.push_back(record);
  }
  return route;
}

// Masks out the other flags, so a record marked kRouteUserPlaced still compares equal on its
// direction alone.
std::vector<uint32_t> RouteDirectionBits(const KVRouteDataVector& route) {
  std::vector<uint32_t> bits;
  for (const KVRouteData& r : route) bits.push_back(r.flags & kRouteDirectionBits);
  return bits;
}

void ExpectRoutePoints(const KVRouteDataVector& route, std::initializer_list<KV_DPOINT> points) {
  // Stops the indexing below from running past the route. A failed ASSERT leaves this helper only;
  // the calling test goes on.
  ASSERT_EQ(route.size(), points.size());
  size_t i = 0;
  for (const KV_DPOINT& p : points) {
    EXPECT_DOUBLE_EQ(route[i].point.x, p.x) << "record " << i;
    EXPECT_DOUBLE_EQ(route[i].point.y, p.y) << "record " << i;
    ++i;
  }
}

TEST(RouteRecords, DirectionBitsFollowTheFirstSegmentAndAlternate) {
  struct DirectionCase {
    std::initializer_list<KV_DPOINT> points;
    // One entry per record, 8 for vertical and 16 for horizontal. Record 0 repeats the direction
    // of the first segment and a later record has that of the segment ending in it, so right,
    // down, right gives 16, 16, 8, 16. A lone record gets 16.
    std::vector<uint32_t> bits;
  } cases[] = {
      {{{0, 0}, {0, 50}}, {8, 8}},
      {{{0, 0}, {40, 0}}, {16, 16}},
      {{{0, 0}, {40, 0}, {40, 30}, {90, 30}}, {16, 16, 8, 16}},
      {{{5, 5}}, {16}},
  };
  for (const DirectionCase& c : cases) {
    KVRouteDataVector route = MakeRecordRoute(c.points);
    // Set before the call, to prove that assigning directions replaces the direction bits and
    // nothing else.
    route.back().flags |= kRouteUserPlaced;
    AssignSegmentDirections(route);
    EXPECT_EQ(RouteDirectionBits(route), c.bits);
    EXPECT_TRUE(route.back().flags & kRouteUserPlaced) << "other bits stay";
  }
}

TEST(RouteRecords, CollinearRunsMergeAndBitsComeFromTheSegments) {
  // A vertex inside a straight run and a zero-length segment: both go, the turns stay.
  KVRouteDataVector route = MakeRecordRoute({{0, 0}, {20, 0}, {40, 0}, {40, 30}, {40, 30}, {40, 60}, {90, 60}});
  // Record 2 is (40, 0), where the first straight run ends. Once (20, 0) is gone that corner is
  // record 1, where the mark is looked for below.
  route[2].flags |= kRouteUserPlaced;
  MergeCollinearRuns(route);
  ExpectRoutePoints(route, {{0, 0}, {40, 0}, {40, 60}, {90, 60}});
  // AssignSegmentDirections was not called here, so the bits have to come from the merge itself.
  EXPECT_EQ(RouteDirectionBits(route), (std::vector<uint32_t>{16, 16, 8, 16}));
  EXPECT_TRUE(route[1].flags & kRouteUserPlaced) << "the merged run keeps the user's mark";
}

TEST(RouteRecords, ClearingARecordReleasesItsJumpsAndCrossings) {
  KVRouteData record;
  record.crossings.push_back({{1, 2}, 7});
  KVRouteRun jump;
  jump.outline = {{0, 0}, {1, 1}};
  record.jumps.push_back(jump);
  EXPECT_EQ(record.GetRunCount(), 1);
  record.Clear();
  EXPECT_TRUE(record.crossings.empty());
  EXPECT_EQ(record.GetRunCount(), 0);
}

TEST(RouteEditing, DuplicateVerticesGoAndCollinearNeighboursMerge) {
  KVRouteDataVector route = MakeRecordRoute({{0, 0}, {0, 50}, {30, 50}, {30, 50}, {60, 50}, {60, 100}});
  KVRouteDataVector snapshot;
  // The second (30, 50) is a duplicate and the first lies on the line from (0, 50) to (60, 50), so
  // both go. The snapshot gets all six points as they were before the edit.
  EXPECT_TRUE(RemoveDuplicateVertices(route, &snapshot));
  ExpectRoutePoints(route, {{0, 0}, {0, 50}, {60, 50}, {60, 100}});
  ExpectRoutePoints(snapshot, {{0, 0}, {0, 50}, {30, 50}, {30, 50}, {60, 50}, {60, 100}});

  KVRouteDataVector allSame = MakeRecordRoute({{5, 5}, {5, 5}, {5, 5}});
  for (KVRouteData& record : allSame) record.SetDirection(true);
  EXPECT_TRUE(RemoveDuplicateVertices(allSame, nullptr));
  EXPECT_EQ(allSame.size(), 1u);
  // The one record left carries one direction bit, the horizontal one.
  EXPECT_EQ(RouteDirectionBits(allSame), std::vector<uint32_t>{kRouteHorizontal});

  KVRouteDataVector two = MakeRecordRoute({{5, 5}, {5, 5}});
  // Two records are the least a route needs for its ends, so even equal ones stay and the call
  // reports no change.
  EXPECT_FALSE(RemoveDuplicateVertices(two, nullptr));
  EXPECT_EQ(two.size(), 2u);
}

TEST(RouteEditing, MovingAVertexMarksTheRecordThatEndsTheMovedSegment) {
  // Vertex 2 of a Z; the point off both lines moves the segment towards the begin (2 to 3).
  KVRouteDataVector route = MakeRecordRoute({{0, 0}, {0, 50}, {30, 50}, {30, 100}});
  AssignSegmentDirections(route);
  std::vector<KVSegmentPosition> undo;
  // Segment 2 is vertical, so x goes from 30 to 45 in records 2 and 3 and the y of 70 has no
  // effect.
  EXPECT_TRUE(MoveRouteVertex(route, {45, 70}, kHandleCorner, 2, true, &undo));
  ExpectRoutePoints(route, {{0, 0}, {0, 50}, {45, 50}, {45, 100}});
  EXPECT_TRUE(route[3].flags & kRouteUserPlaced);
  EXPECT_FALSE(route[2].flags & kRouteUserPlaced);
  ASSERT_EQ(undo.size(), 1u) << "record 3 starts no segment";

  // A point on the line of records 2 and 3 moves the segment from record 1 to record 2: the mark
  // goes on record 2, which ends it, not on record 1.
  route = MakeRecordRoute({{0, 0}, {0, 50}, {30, 50}, {30, 100}});
  AssignSegmentDirections(route);
  EXPECT_TRUE(MoveRouteVertex(route, {30, 80}, kHandleCorner, 2, true, nullptr));
  ExpectRoutePoints(route, {{0, 0}, {0, 80}, {30, 80}, {30, 100}});
  EXPECT_TRUE(route[2].flags & kRouteUserPlaced);
  EXPECT_FALSE(route[1].flags & kRouteUserPlaced);

  // Undo puts the segments back.
  route = MakeRecordRoute({{0, 0}, {0, 50}, {30, 50}, {30, 100}});
  AssignSegmentDirections(route);
  // Drops the entry of the first move, which belongs to an earlier route.
  undo.clear();
  MoveRouteVertex(route, {45, 70}, kHandleCorner, 2, true, &undo);
  // Newest first, so that where several entries touch the same records the oldest position is
  // applied last.
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) ApplySegmentPosition(route, *it, nullptr);
  ExpectRoutePoints(route, {{0, 0}, {0, 50}, {30, 50}, {30, 100}});
  EXPECT_FALSE(route[3].flags & kRouteUserPlaced);

  EXPECT_FALSE(MoveRouteVertex(route, {1, 1}, kHandleCorner, 9, true, nullptr));
  // Four records make segments 0 to 2, so index 3 is the first one refused.
  KVSegmentPosition outside{{0, 0}, 0, 3};
  EXPECT_FALSE(ApplySegmentPosition(route, outside, nullptr));
}

TEST(RouteEditing, PlainRouteFollowsTheStoredDirection) {
  KVRouteWork work;
  work.begin.point = {0, 0};
  work.end.point = {100, 50};
  KVRouteDataVector horizontal = MakeRecordRoute({{80, 0}, {0, 0}});
  AssignSegmentDirections(horizontal);
  // The old points are replaced and just their direction counts. Horizontal first puts the middle
  // run at x = (100 + 0) / 2 = 50; the vertical route below puts it at y = (50 + 0) / 2 = 25.
  BuildPlainRoute(work, horizontal, nullptr);
  ExpectRoutePoints(horizontal, {{100, 50}, {50, 50}, {50, 0}, {0, 0}});
  EXPECT_EQ(RouteDirectionBits(horizontal), (std::vector<uint32_t>{16, 16, 8, 16}));

  KVRouteDataVector vertical = MakeRecordRoute({{0, 80}, {0, 0}});
  AssignSegmentDirections(vertical);
  BuildPlainRoute(work, vertical, nullptr);
  ExpectRoutePoints(vertical, {{100, 50}, {100, 25}, {0, 25}, {0, 0}});

  // Ends on one line: a straight run.
  work.end.point = {0, 70};
  KVRouteDataVector straight = MakeRecordRoute({{3, 3}, {9, 9}});
  BuildPlainRoute(work, straight, nullptr);
  ExpectRoutePoints(straight, {{0, 70}, {0, 0}});
  EXPECT_EQ(RouteDirectionBits(straight), (std::vector<uint32_t>{8, 8}));

  // No route yet: the plain route starts from the two ends.
  work.end.point = {100, 50};
  KVRouteDataVector empty;
  // With no stored direction to follow, the result is the same as for the vertical route.
  BuildPlainRoute(work, empty, nullptr);
  ExpectRoutePoints(empty, {{100, 50}, {100, 25}, {0, 25}, {0, 0}});
}

TEST(RouteEditing, SegmentPositionMovesBothRecordsAcross) {
  KVRouteDataVector route = MakeRecordRoute({{0, 0}, {0, 50}, {30, 50}, {30, 100}, {70, 100}, {70, 150}});
  AssignSegmentDirections(route);
  // Segment 2 (records 2 and 3) is vertical: only x follows the point.
  EXPECT_TRUE(SetSegmentPosition(route, {60, 999}, 2));
  ExpectRoutePoints(route, {{0, 0}, {0, 50}, {60, 50}, {60, 100}, {70, 100}, {70, 150}});
  KVSegmentPosition position;
  ASSERT_TRUE(MakeSegmentPosition(route, 1, position));
  // Segment 1 now runs from (0, 50) to (60, 50) after the move above, so its middle is at x = (0 +
  // 60) / 2 = 30.
  EXPECT_DOUBLE_EQ(position.middle.x, 30);
  EXPECT_DOUBLE_EQ(position.middle.y, 50);
  EXPECT_FALSE(SetSegmentPosition(route, {0, 0}, 5));
  EXPECT_FALSE(SetSegmentPosition(route, {0, 0}, -1));
}

}  // namespace
