/*
 * Runs obstacle collections over small scenes of plain boxes and checks which records come out, in
 * what order, and where the index finds them afterwards. A collection moves the accepted records
 * to the front and answers their count, so CollectedIds reads that many from the start and passes
 * over those marked excluded. The scene fixture puts a begin and an end shape into the index, and
 * its tests add what stands between or beyond them. Some tests go on into the route work, the
 * quick look at a point and the lookup by object. A place in Records() holds only until the next
 * collection or removal, so the tests look it up afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// The ids of the records an obstacle collection put at the front, in order.
std::vector<int32_t> CollectedIds(CKVRoutingIndex& index, RoutingTestShape* begin, RoutingTestShape* end,
                                  int32_t beginType = 5, int32_t endType = 5, bool avoid = true) {
  KVObstacleQuery query;
  query.beginShape = begin;
  query.endShape = end;
  // The points sit on the begin's right side and the end's left side whatever types are passed, so
  // beginType and endType change how an end is judged but not where it lies. A null shape leaves
  // its point at the default.
  if (begin != nullptr) query.beginPoint = begin->GetRoutingFrame().LocalToWorld(begin->GetRoutingFrame().SideMidpoint(3));
  if (end != nullptr) query.endPoint = end->GetRoutingFrame().LocalToWorld(end->GetRoutingFrame().SideMidpoint(1));
  query.beginType = beginType;
  query.endType = endType;
  query.avoid = avoid;
  size_t count = index.CollectObstacles(query);
  std::vector<int32_t> ids;
  for (size_t i = 0; i < count; ++i) {
    // An excluded record may still lie within the count, so the mark has to be read as well as the
    // place.
    if (index.Records()[i].excluded == 0) ids.push_back(index.Records()[i].object->GetRoutingId());
  }
  return ids;
}

bool IdCollected(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Inserting a group files its members ahead of it: a, b and c take places 0 to 2 and the group
// place 3. Inserting a once more adds nothing, and removing the group takes the members' records
// along, a's included.
TEST(RoutingIndex, GroupsBringTheirMembersAndConnectorsStayOut) {
  CKVRoutingIndex index;
  RoutingTestShape connector(9, {0, 0, 10, 10});
  connector.m_connector = true;
  index.Insert(connector);
  EXPECT_TRUE(index.Records().empty());

  RoutingTestShape a(1, {0, 0, 10, 10}), b(2, {20, 0, 30, 10}), c(3, {40, 0, 50, 10});
  RoutingTestShape group(4, {0, 0, 50, 10});
  group.m_children = {&a, &b, &c};
  index.Insert(group);
  ASSERT_EQ(index.Records().size(), 4u);
  EXPECT_EQ(index.Records()[3].object, &group);
  EXPECT_EQ(index.Records()[3].group, 1);
  index.Insert(a);
  EXPECT_EQ(index.Records().size(), 4u) << "one record per object";
  EXPECT_EQ(index.FindRecordById(2), 1u);
  // Held records are known by their object, also after a collection reordered them.
  KVObstacleQuery query;
  query.beginShape = &a;
  query.endShape = &c;
  index.CollectObstacles(query);
  // HoldsRecordOf is asked after the collection because that is when the records have changed
  // places; a lookup resting on the insertion place would fail here.
  for (RoutingTestShape* held : {&a, &b, &c, &group}) EXPECT_TRUE(index.HoldsRecordOf(*held));
  EXPECT_FALSE(index.HoldsRecordOf(connector));
  index.Remove(group);
  EXPECT_TRUE(index.Records().empty());
  for (RoutingTestShape* gone : {&a, &b, &c, &group}) EXPECT_FALSE(index.HoldsRecordOf(*gone));
}

// Two boxes of 100 by 100 with a gap of 400 between them and no margin, so their obstacle boxes
// equal their world boxes and the expected numbers can be read off the coordinates.
class RoutingIndexScene : public ::testing::Test {
 protected:
  void SetUp() override {
    index.Insert(begin);
    index.Insert(end);
  }
  CKVRoutingIndex index;
  RoutingTestShape begin{1, {0, 0, 100, 100}};
  RoutingTestShape end{2, {500, 0, 600, 100}};
};

TEST_F(RoutingIndexScene, GluedShapesComeFirstAndTheRouteBoxGrowsByThem) {
  RoutingTestShape between(3, {250, 20, 300, 80});
  index.Insert(between);
  std::vector<int32_t> ids = CollectedIds(index, &begin, &end);
  // The end shape comes before the begin shape, and other obstacles follow the two.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 1, 3}));
  // With no margin the route box is the union of 0..100 and 500..600, and the shape between adds
  // nothing to it. It is read before the next collection, which has no glued shapes and comes out
  // empty.
  EXPECT_EQ(index.RouteBox().left, 0);
  EXPECT_EQ(index.RouteBox().right, 600);
  EXPECT_TRUE(CollectedIds(index, nullptr, nullptr).empty());
}

TEST_F(RoutingIndexScene, FramesLayersAndAvoidanceDecideWhatStandsInTheWay) {
  RoutingTestShape frame(3, {-20, -20, 120, 120});
  RoutingTestShape otherLayer(4, {250, 20, 300, 80});
  otherLayer.m_layer = 7;
  RoutingTestShape between(5, {350, 20, 400, 80});
  for (RoutingTestShape* s : {&frame, &otherLayer, &between}) index.Insert(*s);
  std::vector<int32_t> ids = CollectedIds(index, &begin, &end);
  EXPECT_FALSE(IdCollected(ids, 3)) << "a frame around the begin shape";
  EXPECT_FALSE(IdCollected(ids, 4)) << "another layer";
  EXPECT_TRUE(IdCollected(ids, 5));
  // Without avoidance the glued shapes themselves still come in; just the other obstacles are left
  // out.
  EXPECT_EQ(CollectedIds(index, &begin, &end, 5, 5, false), (std::vector<int32_t>{2, 1}));
  // A first setting of 3 has the same effect as avoid = false, even though this query asks for
  // avoidance.
  index.SetSettings(3, false);
  EXPECT_EQ(CollectedIds(index, &begin, &end), (std::vector<int32_t>{2, 1}));
}

TEST_F(RoutingIndexScene, GroupsStandInTheWayOnlyWhenBypassed) {
  RoutingTestShape a(3, {250, 20, 280, 80}), b(4, {300, 20, 330, 80});
  RoutingTestShape group(5, {250, 20, 330, 80});
  group.m_children = {&a, &b};
  // The members name the group as their parent while the glued shapes have none, so the members
  // stay out in both halves of the test. The second setting decides whether the group stands in
  // for them as a single obstacle.
  a.m_parent = b.m_parent = &group;
  index.Insert(group);
  std::vector<int32_t> ids = CollectedIds(index, &begin, &end);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 1}));
  index.SetSettings(0, true);
  ids = CollectedIds(index, &begin, &end);
  EXPECT_TRUE(IdCollected(ids, 5));
  EXPECT_FALSE(IdCollected(ids, 3));
}

TEST_F(RoutingIndexScene, ObstaclesCrowdingAFixedSideAreCutBackOrDropped) {
  // This shape shares id 1 with the fixture's begin, so it goes into an index of its own, where a
  // lookup by id stays unambiguous.
  RoutingTestShape marginBegin(1, {0, 0, 100, 100}, 40);
  CKVRoutingIndex crowded;
  RoutingTestShape close(3, {150, 0, 250, 100}, 40);
  RoutingTestShape thin(4, {120, 200, 130, 260});
  crowded.Insert(marginBegin);
  crowded.Insert(end);
  crowded.Insert(close);
  crowded.Insert(thin);
  std::vector<int32_t> ids = CollectedIds(crowded, &marginBegin, &end, 3, 1);
  ASSERT_TRUE(IdCollected(ids, 3));
  // The begin's obstacle box ends at 100 + 40 = 140 and the close shape's starts at 150 - 40 =
  // 110, so the two overlap before the fixed right side. The obstacle is cut back to one unit past
  // the begin's box, 141.
  EXPECT_EQ(crowded.Records()[crowded.FindRecordById(3)].box.left, 141);

  RoutingTestShape sliver(5, {120, 0, 130, 100});
  crowded.Insert(sliver);
  ids = CollectedIds(crowded, &marginBegin, &end, 3, 1);
  // The sliver ends at 130, short of the cut at 141, so no width is left and it is dropped.
  EXPECT_FALSE(IdCollected(ids, 5)) << "cut back to nothing";
}

TEST_F(RoutingIndexScene, FarShapesJoinOnceTheRouteBoxReachesThem) {
  RoutingTestShape far(3, {900, 900, 950, 950});
  index.Insert(far);
  EXPECT_FALSE(IdCollected(CollectedIds(index, &begin, &end), 3));
  // The route box starts as 0..600 by 0..100. The bridge overlaps it and stretches it to 920 both
  // ways, which then meets the far shape's corner at 900.
  RoutingTestShape bridge(4, {300, 50, 920, 920});
  index.Insert(bridge);
  std::vector<int32_t> ids = CollectedIds(index, &begin, &end);
  EXPECT_TRUE(IdCollected(ids, 4));
  EXPECT_TRUE(IdCollected(ids, 3));
}

TEST_F(RoutingIndexScene, ObstaclesFollowTheGluedShapesInTheOrderTheyWereAccepted) {
  // The far shape is passed over until the bridge has grown the route box to it; the rejected
  // record changes places with the last untested one, so the bridge is tested before the middle.
  RoutingTestShape far(3, {900, 900, 950, 950}), middle(4, {250, 20, 300, 80}), bridge(5, {300, 50, 920, 920});
  for (RoutingTestShape* s : {&far, &middle, &bridge}) index.Insert(*s);
  // By id, the untested records stand as 3, 4, 5. Rejecting 3 swaps it with 5, giving 5, 4, 3;
  // then 5 grows the box, 4 is taken, and 3 is tested again and now fits.
  EXPECT_EQ(CollectedIds(index, &begin, &end), (std::vector<int32_t>{2, 1, 5, 4, 3}));
}

// A fixed-side end drops what holds its point (within the containment tolerance), touches its shape
// or lies in it, however close to the edge; what lies just beyond stays as it is.
TEST_F(RoutingIndexScene, ShapesAtTheEdgeOfAFixedSideEndAreJudgedToTheTolerance) {
  struct Case {
    const char* what;
    KV_DRECT box;
    bool collected;
  };
  // The begin point is (100, 50) and the end point (500, 50). An edge 5e-9 away from the point
  // still counts as holding it and one 1e-6 away does not, so the tolerance lies between the two.
  // The touching shapes end at y 30 or start at y 100, clear of the point, so contact alone drops
  // them.
  const Case cases[] = {
      {"a sliver holding the begin point within the tolerance", {100 + 5e-9, 40, 140, 60}, false},
      {"a sliver just past the tolerance", {100 + 1e-6, 40, 140, 60}, true},
      {"a shape touching the begin shape's side", {100, 0, 140, 30}, false},
      {"a shape touching it at a corner", {100, 100, 140, 130}, false},
      {"a shape inside the begin shape", {20, 20, 40, 40}, false},
      {"a shape a unit off the begin shape", {101, 0, 140, 30}, true},
      {"a sliver holding the end point", {460, 50, 500 - 5e-9, 60}, false},
  };
  for (const Case& c : cases) {
    CKVRoutingIndex own;
    RoutingTestShape shape(3, c.box);
    for (RoutingTestShape* s : {&begin, &end, &shape}) own.Insert(*s);
    EXPECT_EQ(IdCollected(CollectedIds(own, &begin, &end, 3, 1), 3), c.collected) << c.what;
  }
}

// Exclusions hold for the collection they are given to alone.
TEST_F(RoutingIndexScene, ExclusionsLastOneCollection) {
  RoutingTestShape between(3, {250, 20, 300, 80});
  index.Insert(between);
  const std::vector<int32_t> exclusions{3};
  KVObstacleQuery query;
  query.beginShape = &begin;
  query.endShape = &end;
  query.beginPoint = {100, 50};
  query.endPoint = {500, 50};
  // The query keeps a pointer to the list, so the list must live until the collection has run.
  query.exclusions = &exclusions;
  const size_t count = index.CollectObstacles(query);
  const size_t at = index.FindRecordById(3);
  ASSERT_LT(at, index.Records().size());
  // Either outcome counts as left out: the record lies behind the accepted ones, or it lies among
  // them with its mark set.
  EXPECT_TRUE(at >= count || index.Records()[at].excluded == 1) << "left out while excluded";
  EXPECT_TRUE(IdCollected(CollectedIds(index, &begin, &end), 3)) << "taken in by the next collection";
}

// The route meets its obstacles in their order of insertion, however the collection shuffled the
// records and however many were removed before (few records left of many inserted).
TEST_F(RoutingIndexScene, TheRouteWorkHoldsTheObstaclesInTheOrderTheyWereInserted) {
  // The index refers to shapes by address, so they are allocated one by one; growing a vector of
  // plain shapes would move them.
  std::vector<std::unique_ptr<RoutingTestShape>> shapes;
  for (int32_t i = 0; i < 200; ++i) {
    // Every other shape between the ends, the others in a chain beyond the end that the route box
    // reaches link by link, so the collection passes over them and reorders them.
    const double x = i % 2 == 0 ? 120 + i : 596 + 2 * i;
    // Odd shapes are 4 wide and 4 apart, so neighbours touch: i = 1 spans 598..602 and overlaps
    // the end shape, i = 3 spans 602..606, and so on. Even ones run from x 120 to 318, inside the
    // gap.
    shapes.push_back(std::make_unique<RoutingTestShape>(3 + i, KV_DRECT{x, 40, x + 4, 60}));
    index.Insert(*shapes.back());
  }
  auto obstacleIds = [this] {
    KVObstacleQuery query;
    query.beginShape = &begin;
    query.endShape = &end;
    query.beginPoint = {100, 50};
    query.endPoint = {500, 50};
    KVRouteWork work;
    index.FillRouteWork(index.CollectObstacles(query), work);
    std::vector<int32_t> ids;
    for (const KVRouteObstacle& obstacle : work.obstacles) ids.push_back(obstacle.id);
    return ids;
  };
  auto expectInsertionOrder = [](const std::vector<int32_t>& ids, size_t count, const char* when) {
    ASSERT_EQ(ids.size(), count) << when;
    EXPECT_EQ(ids[0], 2) << when;
    EXPECT_EQ(ids[1], 1) << when;
    // Ids are 3 + i and so rise with insertion; sorted ids after the two glued shapes therefore
    // mean insertion order.
    EXPECT_TRUE(std::is_sorted(ids.begin() + 2, ids.end())) << when;
  };
  expectInsertionOrder(obstacleIds(), 202, "all inserted");
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Ten even shapes (6, 26 .. 186) and ten odd ones (1, 3 .. 19) stay, which with the glued pair
    // makes 22. The chain has to stay unbroken from its first link, or the route box would not
    // reach the later ones.
    const bool kept = i % 20 == 6 || (i % 2 == 1 && i < 20);  // the chain's first links stay
    if (!kept) index.Remove(*shapes[i]);
  }
  expectInsertionOrder(obstacleIds(), 22, "most removed");
}

// The look for a record covering a point must answer true wherever a collection would take in an
// obstacle covering it (a false answer lets the side choice skip the collection), and false for
// records no collection takes in.
TEST_F(RoutingIndexScene, ALookAtThePointFindsWhatACollectionCouldPutThere) {
  struct CoverCase {
    const char* what;
    KV_DRECT box;
    int32_t layer;
    bool otherParent;
    bool excluded;
    bool avoid;
    KV_DPOINT point;
    bool covered;
  };
  const CoverCase cases[] = {
      {"an obstacle over the point", {150, 20, 250, 80}, 0, false, false, true, {200, 50}, true},
      {"the point on its edge", {200, 20, 250, 80}, 0, false, false, true, {200, 50}, true},
      {"an obstacle beside the point", {220, 20, 250, 80}, 0, false, false, true, {200, 50}, false},
      {"another layer", {150, 20, 250, 80}, 7, false, false, true, {200, 50}, false},
      {"under another parent", {150, 20, 250, 80}, 0, true, false, true, {200, 50}, false},
      {"excluded from the route", {150, 20, 250, 80}, 0, false, true, true, {200, 50}, false},
      {"not flowing around objects", {150, 20, 250, 80}, 0, false, false, false, {200, 50}, false},
      {"the other glued shape, not flowing around", {}, 0, false, false, false, {550, 50}, true},
      {"the skipped glued shape itself", {}, 0, false, false, true, {50, 50}, false},
  };
  // Its address merely serves as a parent different from the null one of the glued shapes.
  int32_t parent = 0;
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    RoutingTestShape shape(3, c.box);
    shape.m_layer = c.layer;
    if (c.otherParent) shape.m_parent = &parent;
    index.Insert(shape);
    const std::vector<int32_t> exclusions{3};
    KVObstacleQuery query;
    query.beginShape = &begin;
    query.endShape = &end;
    query.beginPoint = {100, 50};
    query.endPoint = {500, 50};
    query.avoid = c.avoid;
    if (c.excluded) query.exclusions = &exclusions;
    // The 1 is the id of the glued shape to pass over, here the begin. The look comes before the
    // collection, since its answer decides whether one is needed at all.
    const bool covered = index.MayCollectCovering(query, 1, c.point);
    EXPECT_EQ(covered, c.covered);
    KVRouteWork work;
    index.FillRouteWork(index.CollectObstacles(query), work);
    for (const KVRouteObstacle& obstacle : work.obstacles) {
      const KV_DRECT& b = obstacle.box;
      const bool over = b.left <= c.point.x && c.point.x <= b.right && b.top <= c.point.y && c.point.y <= b.bottom;
      // Checked in one direction: a covering obstacle that was collected demands a true answer,
      // while a true answer with nothing collected would pass here.
      if (!obstacle.excluded && obstacle.id != 1 && over) EXPECT_TRUE(covered) << "collected " << obstacle.id;
    }
    // The index outlives the loop's shape, so the record must go before the shape does, and before
    // the next case reuses id 3.
    index.Remove(shape);
  }
}

}  // namespace

// Collections swap the records and removals shift them: the lookup by object must
// answer each record's place after all of it.
TEST_F(RoutingIndexScene, LookupsFollowTheRecordsThroughCollectionsAndRemovals) {
  RoutingTestShape near(3, {250, 20, 300, 80}), far(4, {900, 900, 950, 950}), other(5, {350, 20, 400, 80});
  for (RoutingTestShape* s : {&near, &far, &other}) index.Insert(*s);
  // Goes from record to object and back to the place, so a single stale entry in the lookup shows
  // up.
  auto expectTruePlaces = [this](const char* when) {
    for (size_t i = 0; i < index.Records().size(); ++i) {
      EXPECT_EQ(index.FindRecord(*index.Records()[i].object), i) << when;
    }
  };
  CollectedIds(index, &begin, &end);
  expectTruePlaces("after a collection");
  // A different glued pair brings other records to the front, so places left over from the first
  // collection would now be wrong.
  CollectedIds(index, &end, &near);
  expectTruePlaces("after a second collection");
  index.Remove(near);
  EXPECT_EQ(index.FindRecord(near), index.Records().size()) << "a removed object has no record";
  expectTruePlaces("after a removal");
  index.Insert(near);
  EXPECT_EQ(index.Records().size(), 5u);
  expectTruePlaces("after inserting again");
  index.Clear();
  // The answer for an object without a record is the record count, which is 0 once the index is
  // cleared.
  EXPECT_EQ(index.FindRecord(begin), 0u);
  EXPECT_TRUE(index.Records().empty());
}
