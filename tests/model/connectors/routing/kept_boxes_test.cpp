// Boxes kept through a commit: a collection through the grid of kept boxes takes in what a pass
// over every record takes in, the look at a point answers the same, and what may still move, or
// came in since, is read again.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

struct KeptBoxCollection {
  std::vector<KVRouteObstacle> obstacles;
  KV_DRECT routeBox;
};

// Work is local to the call, so the obstacles and the route box are returned as copies that
// outlive it.
KeptBoxCollection CollectKeptBoxQuery(CKVRoutingIndex& index, const KVObstacleQuery& query) {
  KVRouteWork work;
  index.FillRouteWork(index.CollectObstacles(query), work);
  return {work.obstacles, work.routeBox};
}

void ExpectSameBox(const KV_DRECT& a, const KV_DRECT& b, const char* what) {
  EXPECT_EQ(a.left, b.left) << what;
  EXPECT_EQ(a.top, b.top) << what;
  EXPECT_EQ(a.right, b.right) << what;
  EXPECT_EQ(a.bottom, b.bottom) << what;
}

void ExpectSameCollection(const KeptBoxCollection& full, const KeptBoxCollection& kept) {
  ExpectSameBox(full.routeBox, kept.routeBox, "route box");
  // The lists are compared position by position, so the order must agree as well. The assertion
  // ends this helper before a shorter list is indexed past its end.
  ASSERT_EQ(full.obstacles.size(), kept.obstacles.size());
  for (size_t i = 0; i < full.obstacles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(full.obstacles[i].id, kept.obstacles[i].id);
    EXPECT_EQ(full.obstacles[i].excluded, kept.obstacles[i].excluded);
    EXPECT_EQ(full.obstacles[i].group, kept.obstacles[i].group);
    ExpectSameBox(full.obstacles[i].box, kept.obstacles[i].box, "box, cut as the full pass cuts it");
    ExpectSameBox(full.obstacles[i].worldBox, kept.obstacles[i].worldBox, "world box");
  }
}

// Holds the same shapes in two indexes. Only the kept one is given box epochs, so the other serves
// as the reference that reads each record. Whatever is inserted, removed or set on one has to be
// done to both, or the comparison means nothing.
class KeptBoxesScene : public ::testing::Test {
 protected:
  void SetUp() override {
    std::uniform_real_distribution<double> place(0.0, 4000.0);
    std::uniform_real_distribution<double> size(10.0, 300.0);
    for (int32_t id = 1; id <= 400; ++id) {
      const double x = place(rng), y = place(rng);
      // Braces evaluate from left to right, so the width is drawn before the height and a seed
      // gives the same scene on each run.
      shapes.push_back(std::make_unique<RoutingTestShape>(id, KV_DRECT{x, y, x + size(rng), y + size(rng)},
                                                      id % 3 == 0 ? 20.0 : 0.0));
      // Every tenth shape lies on layer 1, which some of the queries ask for.
      if (id % 10 == 0) shapes.back()->m_layer = 1;
    }
    // A group of three, whose members sit under it.
    const size_t group = 399;
    for (size_t member : {396u, 397u, 398u}) {
      shapes[group]->m_children.push_back(shapes[member].get());
      shapes[member]->m_parent = shapes[group].get();
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
      // Inserting the group enters its members too; inserting them here as well would enter them
      // twice.
      if (i >= 396 && i < 399) continue;  // entered with their group
      full.Insert(*shapes[i]);
      kept.Insert(*shapes[i]);
    }
    NewEpoch();
  }

  // A new epoch number tells the index that boxes kept under the old one are out of date.
  void NewEpoch() { kept.SetBoxEpoch(++epoch); }

  // Random queries, each asked of both indexes: the same obstacles, boxes and route box, and the
  // same answer to a look at points about the begin shape.
  void ExpectSameAnswers(int queries) {
    for (int q = 0; q < queries; ++q) {
      SCOPED_TRACE(q);
      // Drawing below 396 leaves out the group and its three members as ends of a connector.
      RoutingTestShape* beginShape = shapes[rng() % 396].get();
      RoutingTestShape* endShape = rng() % 8 == 0 ? nullptr : shapes[rng() % 396].get();
      KVObstacleQuery query;
      query.beginShape = beginShape;
      query.endShape = endShape;
      // The route begins at the middle of the right edge. It ends at the other shape's top left
      // corner or, without an end shape, at a free point 500 across and 200 down.
      query.beginPoint = {beginShape->Box().right, (beginShape->Box().top + beginShape->Box().bottom) / 2};
      query.endPoint = endShape != nullptr ? KV_DPOINT{endShape->Box().left, endShape->Box().top}
                                           : KV_DPOINT{query.beginPoint.x + 500, query.beginPoint.y + 200};
      query.beginType = static_cast<int32_t>(1 + rng() % 5);
      query.endType = static_cast<int32_t>(1 + rng() % 5);
      query.avoid = rng() % 10 != 0;
      query.layer = rng() % 6 == 0 ? 1 : 0;
      std::vector<int32_t> exclusions;
      // Ids from 1 to 400 can also name the group, a member, one of the two end shapes or the same
      // shape twice.
      if (rng() % 4 == 0) exclusions = {static_cast<int32_t>(1 + rng() % 400), static_cast<int32_t>(1 + rng() % 400)};
      // The query holds only the address of the list, so the list has to live until both indexes
      // have answered.
      query.exclusions = &exclusions;
      ExpectSameCollection(CollectKeptBoxQuery(full, query), CollectKeptBoxQuery(kept, query));
      for (int p = 0; p < 4; ++p) {
        // The points lie 0 to 199 to the right of the begin point and from 100 above to 99 below
        // it.
        const KV_DPOINT point{query.beginPoint.x + static_cast<double>(rng() % 200), query.beginPoint.y + static_cast<double>(rng() % 200) - 100};
        EXPECT_EQ(full.MayCollectCovering(query, beginShape->GetRoutingId(), point),
                  kept.MayCollectCovering(query, beginShape->GetRoutingId(), point))
            << point.x << ", " << point.y;
      }
    }
  }

  void Settings(int32_t kneeLimit, bool bypassGroups) {
    full.SetSettings(kneeLimit, bypassGroups);
    kept.SetSettings(kneeLimit, bypassGroups);
  }

  // The same shape may be drawn more than once. Each move also sets whether the shape counts as
  // settled, which decides whether a kept box may be relied on.
  void MoveSome(int count, bool settled) {
    std::uniform_real_distribution<double> by(-400.0, 400.0);
    for (int i = 0; i < count; ++i) {
      RoutingTestShape& shape = *shapes[rng() % 396];
      const double dx = by(rng), dy = by(rng);
      shape.MoveBy(dx, dy);
      shape.m_settled = settled;
    }
  }

  // One generator feeds the scene, the moves and the queries, so an added or dropped draw changes
  // all that follows.
  std::mt19937 rng{8841};
  std::vector<std::unique_ptr<RoutingTestShape>> shapes;
  CKVRoutingIndex full;
  CKVRoutingIndex kept;
  uint64_t epoch = 0;
};

TEST_F(KeptBoxesScene, TheGridCollectsWhatAFullPassCollects) {
  for (const auto& [kneeLimit, bypass] : {std::pair{0, false}, std::pair{0, true}, std::pair{3, false}}) {
    SCOPED_TRACE(bypass ? "groups bypassed" : kneeLimit == 3 ? "straight lines" : "plain");
    Settings(kneeLimit, bypass);
    ExpectSameAnswers(60);
  }
}

TEST_F(KeptBoxesScene, BoxesFollowMovesAcrossEpochsAndUnsettledOnesWithin) {
  Settings(0, true);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    MoveSome(25, true);
    // Settled shapes have just moved, and their kept boxes are renewed only by a new epoch.
    NewEpoch();
    ExpectSameAnswers(20);
    // Placements still to be recalculated when the boxes are kept move without a new epoch.
    for (auto& shape : shapes) shape->m_settled = rng() % 5 != 0;
    // The epoch starts after the flags are drawn, so the index learns which shapes, about one in
    // five, may still move.
    NewEpoch();
    // These queries come before the move so that boxes are already kept when the unsettled shapes
    // shift.
    ExpectSameAnswers(5);
    for (auto& shape : shapes) {
      // Settled shapes must stay put here because no new epoch follows; the group and its members
      // are left alone as well.
      if (shape->m_settled || shape->IsRoutingGroup() || shape->m_parent != nullptr) continue;
      shape->MoveBy(150, -90);
    }
    ExpectSameAnswers(20);
    for (auto& shape : shapes) shape->m_settled = true;
  }
}

TEST_F(KeptBoxesScene, ARecordComingOrGoingWithinAnEpochIsSeen) {
  // A wall across the whole scene: every route that flows around objects meets it.
  RoutingTestShape wall(500, {-100, 1990, 4400, 2010}, 0);
  // Asking first makes the index keep its boxes, so the wall then arrives in the middle of an
  // epoch.
  ExpectSameAnswers(10);
  full.Insert(wall);
  kept.Insert(wall);
  ExpectSameAnswers(30);
  // The shape leaves the indexes but stays in the scene's list, so a query can still begin or end
  // at it.
  full.Remove(*shapes[5]);
  kept.Remove(*shapes[5]);
  // The wall lives on the stack and ends before the fixture's indexes do, so it is taken out
  // first.
  full.Remove(wall);
  kept.Remove(wall);
  ExpectSameAnswers(30);
}

}  // namespace
