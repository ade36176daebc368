// The document's glue index: the link table kept sorted by unsigned id, the reverse command with
// its undo, and the automatic side of glued ends on small scenes.
#include <algorithm>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/glue_index.h"

namespace {

class GlueIndexTest : public GlueFixture {
 protected:
  CKVGlueIndex& Index() { return document.GetGlueIndex(); }
};

TEST_F(GlueIndexTest, LinksMakeAndDropEntries) {
  CKVGlueIndex& index = Index();
  // An end link alone makes an entry with no begin; clearing it removes the entry again.
  index.SetEndLink(20, 7);
  EXPECT_EQ(index.GetEntryCount(), 1);
  EXPECT_EQ(index.GetBeginLink(20), -1);
  EXPECT_EQ(index.GetEndLink(20), 7);
  EXPECT_FALSE(index.HasBeginLink(20, 7));
  EXPECT_TRUE(index.HasEndLink(20, 99));
  index.ClearEndLink(20);
  EXPECT_EQ(index.GetEntryCount(), 0);

  // Clearing the begin while the end is set keeps the entry.
  index.SetBeginLink(21, 3);
  index.SetEndLink(21, 4);
  index.ClearBeginLink(21);
  ASSERT_NE(index.FindEntry(21), nullptr);
  EXPECT_EQ(index.GetBeginLink(21), -1);
  EXPECT_EQ(index.GetEndLink(21), 4);
  // Setting -1 clears as well, so no entry is left without a link.
  index.SetEndLink(21, -1);
  EXPECT_EQ(index.GetEntryCount(), 0);

  // Unknown objects answer -1 and false; clear and remove do nothing.
  index.ClearBeginLink(55);
  index.RemoveEntry(55);
  EXPECT_EQ(index.GetBeginLink(55), -1);
  EXPECT_FALSE(index.HasBeginLink(55, -1));

  index.SetBeginLink(22, 1);
  index.SetEndLink(22, 2);
  index.RemoveEntry(22);
  EXPECT_EQ(index.GetEntryCount(), 0);
}

TEST_F(GlueIndexTest, QueriesFollowUnsignedIdOrder) {
  CKVGlueIndex& index = Index();
  // Ids are ordered as unsigned numbers: -3 comes after 40.
  const struct { int32_t id, begin, end; } links[] = {{-3, 1, 2}, {40, 2, 1}, {10, 1, 5}, {30, 6, 1}, {25, 1, -1}};
  for (const auto& link : links) {
    if (link.begin != -1) index.SetBeginLink(link.id, link.begin);
    if (link.end != -1) index.SetEndLink(link.id, link.end);
  }
  EXPECT_EQ(index.FindConnectorBetween(1, 2), 40);
  EXPECT_EQ(index.FindConnectorBetween(2, 1), 40);
  EXPECT_EQ(index.FindConnectorBetween(5, 6), -1);
  EXPECT_TRUE(index.IsGlueTarget(6));
  EXPECT_FALSE(index.IsGlueTarget(9));

  std::vector<int32_t> out;
  index.CollectBeginGlued(1, out);
  EXPECT_EQ(out, (std::vector<int32_t>{10, 25, -3}));
  out.clear();
  index.CollectEndGlued(1, out);
  EXPECT_EQ(out, (std::vector<int32_t>{30, 40}));
  out.clear();
  // 25 has no end, so it names no neighbour.
  index.CollectNeighbours(1, out);
  EXPECT_EQ(out, (std::vector<int32_t>{5, 6, 2, 2}));
}

// Entries that go are swept out lazily: whether or not a sweep has run yet, a removed object
// must answer as absent everywhere, even to queries for the "no link" value -1, and an object
// linked again must start without the old entry's routing exclusions.
TEST_F(GlueIndexTest, RemovedEntriesStayInvisibleUntilAndAfterTheSweep) {
  CKVGlueIndex& index = Index();
  for (int32_t id = 1; id <= 9; ++id) {
    index.SetBeginLink(id, 100 + id % 3);
    index.SetEndLink(id, 200 + id % 2);
  }
  index.FindEntry(4)->routingExclusions = {7, 8};
  index.SetBeginLink(10, 101);  // the one entry with a free end

  // Fewer removed than left: nothing is swept yet. Then more: the sweep runs. The answers after
  // each step are those of an index that never held the removed objects.
  const std::vector<std::vector<int32_t>> removals = {{4, 2, 8}, {9, 1, 5, 3}};
  std::vector<int32_t> live = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (const std::vector<int32_t>& step : removals) {
    for (int32_t id : step) {
      if (id % 2 == 0) {
        index.RemoveEntry(id);
      } else {
        index.ClearBeginLink(id);
        index.ClearEndLink(id);
      }
      index.ClearEndLink(id);  // clearing what is gone changes nothing
      live.erase(std::find(live.begin(), live.end(), id));
    }
    SCOPED_TRACE(static_cast<int>(live.size()));
    EXPECT_EQ(index.GetEntryCount(), static_cast<int32_t>(live.size()));
    for (int32_t id : step) {
      EXPECT_EQ(index.FindEntry(id), nullptr);
      EXPECT_EQ(index.GetBeginLink(id), -1);
      EXPECT_FALSE(index.HasEndLink(id, -1));
    }
    std::vector<int32_t> free;
    index.CollectEndGlued(-1, free);
    EXPECT_EQ(free, (std::vector<int32_t>{10}));
    free.clear();
    index.CollectBeginGlued(-1, free);
    EXPECT_TRUE(free.empty());
    EXPECT_EQ(index.FindConnectorBetween(-1, -1), -1);
    std::vector<int32_t> glued;
    index.CollectBeginGlued(101, glued);
    std::vector<int32_t> expected;
    for (int32_t id : live) {
      if (id % 3 == 1) expected.push_back(id);
    }
    EXPECT_EQ(glued, expected);
  }

  index.SetEndLink(4, 201);
  ASSERT_NE(index.FindEntry(4), nullptr);
  EXPECT_TRUE(index.FindEntry(4)->routingExclusions.empty());
  EXPECT_EQ(index.GetBeginLink(4), -1);
  EXPECT_EQ(index.GetEntryCount(), static_cast<int32_t>(live.size()) + 1);

  // Every entry gone: a fresh link makes the only entry.
  for (int32_t id = 1; id <= 10; ++id) index.RemoveEntry(id);
  EXPECT_EQ(index.GetEntryCount(), 0);
  EXPECT_FALSE(index.IsGlueTarget(-1));
  index.SetBeginLink(3, 5);
  EXPECT_EQ(index.GetEntryCount(), 1);
  EXPECT_EQ(index.GetEndLink(3), -1);
  EXPECT_TRUE(index.IsGlueTarget(5));
}

TEST_F(GlueIndexTest, SideCacheRecordsAndFlushEmptiesIt) {
  CKVGlueIndex& index = Index();
  EXPECT_EQ(index.GetCachedBeginSide(20), CKVGlueIndex::kNoSide);
  index.SetCachedEndSide(20, 2);
  EXPECT_EQ(index.GetCachedBeginSide(20), CKVGlueIndex::kNoSide);
  EXPECT_EQ(index.GetCachedEndSide(20), 2);
  index.SetCachedBeginSide(20, 0);
  index.SetCachedBeginSide(-1, 3);
  EXPECT_EQ(index.GetCachedBeginSide(20), 0);
  EXPECT_EQ(index.GetCachedBeginSide(-1), 3);
  Act([](CKVCommandHistory*) {});
  EXPECT_EQ(index.GetCachedBeginSide(20), CKVGlueIndex::kNoSide);
  EXPECT_EQ(index.GetCachedEndSide(20), CKVGlueIndex::kNoSide);
}

TEST_F(GlueIndexTest, ReverseLinksSwapsAndUndoes) {
  CKVGlueIndex& index = Index();
  index.SetBeginLink(20, 1);
  index.SetEndLink(20, 2);
  // Without a cache record only the links change.
  index.ReverseLinks(20, nullptr);
  EXPECT_EQ(index.GetBeginLink(20), 2);
  EXPECT_EQ(index.GetEndLink(20), 1);
  EXPECT_EQ(index.GetCachedBeginSide(20), CKVGlueIndex::kNoSide);

  Act([&](CKVCommandHistory* history) {
    index.SetCachedBeginSide(20, 3);
    index.ReverseLinks(20, history);
    EXPECT_EQ(index.GetCachedBeginSide(20), CKVGlueIndex::kNoSide);
    EXPECT_EQ(index.GetCachedEndSide(20), 3);
  });
  EXPECT_EQ(index.GetBeginLink(20), 1);
  EXPECT_EQ(index.GetEndLink(20), 2);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(index.GetBeginLink(20), 2);
  EXPECT_EQ(index.GetEndLink(20), 1);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(index.GetBeginLink(20), 1);
  EXPECT_EQ(index.GetEndLink(20), 2);
}

// Shapes are placed by their centre; y grows downward.
class GlueSideTest : public GlueIndexTest {
 protected:
  CKVConnector* Link(int32_t id, int32_t begin, int32_t end) {
    CKVConnector* connector = AddConnector(id, {0, 0}, {0, 0});
    if (begin != -1) Index().SetBeginLink(id, begin);
    if (end != -1) Index().SetEndLink(id, end);
    return connector;
  }
};

TEST_F(GlueSideTest, ASingleConnectorUsesTheNearestMidpoints) {
  Add(1, {100, 100}, 40, 40);
  Add(2, {400, 120}, 40, 40);
  Link(20, 1, 2);
  EXPECT_EQ(Index().QueryBegin(20), 3);  // right
  EXPECT_EQ(Index().QueryEnd(20), 2);    // left
  EXPECT_EQ(Index().GetCachedBeginSide(20), 3);
  EXPECT_EQ(Index().GetCachedEndSide(20), 2);
}

TEST_F(GlueSideTest, NearestMidpointTiesPreferBottomThenLeftThenRight) {
  struct Case {
    KV_DPOINT endPin;
    int32_t side;
  };
  // Begin shape 40 x 40 at the origin, end shape 40 x 40.
  const Case cases[] = {
      {{-100, 100}, 0},  // bottom and left equally near: bottom
      {{0, 400}, 0},
      {{0, -400}, 1},
      {{-400, 0}, 2},
      {{400, 0}, 3},
  };
  // Each pair sits far from the others and has its own connector.
  int32_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const double offset = id * 5000.0;
    Add(id, {offset, 0}, 40, 40);
    Add(id + 1, {offset + c.endPin.x, c.endPin.y}, 40, 40);
    Link(100 + id, id, id + 1);
    EXPECT_EQ(Index().QueryBegin(100 + id), c.side);
    id += 2;
  }
}

TEST_F(GlueSideTest, ConnectorsSharingAShapeLeaveTowardsTheirMajority) {
  Add(1, {500, 100}, 100, 60);
  Add(2, {480, 400}, 40, 40);  // below
  Add(3, {520, 400}, 40, 40);  // below
  Add(4, {900, 100}, 40, 40);  // right only
  Link(20, 1, 2);
  Link(21, 1, 3);
  Link(22, 1, 4);
  EXPECT_EQ(Index().QueryBegin(20), 0);
  EXPECT_EQ(Index().QueryBegin(21), 0);
  EXPECT_EQ(Index().QueryBegin(22), 3);
  EXPECT_EQ(Index().QueryEnd(20), 1);
  EXPECT_EQ(Index().QueryEnd(22), 2);
}

TEST_F(GlueSideTest, TheAnswerDoesNotDependOnWhichEndIsAskedFirst) {
  Add(1, {500, 100}, 100, 60);
  Add(2, {480, 400}, 40, 40);
  Add(3, {900, 100}, 40, 40);
  Link(20, 1, 2);
  Link(21, 1, 3);
  const int32_t endFirst = Index().QueryEnd(20);
  const int32_t beginAfter = Index().QueryBegin(20);
  Index().ClearSideCache();
  EXPECT_EQ(Index().QueryBegin(20), beginAfter);
  EXPECT_EQ(Index().QueryEnd(20), endFirst);
}

TEST_F(GlueSideTest, WithNoDirectionTheNearestFacingSideWins) {
  // The begin shape turned by 45 degrees; the tall end shape straddles both of its diagonals, so
  // it lies in none of the four directions, and the boxes stay apart.
  CKVShape* s = Add(1, {0, 0}, 100, 100, nullptr, KV_PI / 4);
  CKVShape* e = Add(2, {1000, 0}, 100, 2000);
  Add(3, {0, 900}, 40, 40);
  Link(20, 1, 2);
  Link(21, 1, 3);
  ASSERT_FALSE(CKVGlueIndex::LiesLeft(*s, *e) || CKVGlueIndex::LiesRight(*s, *e) ||
               CKVGlueIndex::LiesAbove(*s, *e) || CKVGlueIndex::LiesBelow(*s, *e));
  ASSERT_FALSE(CKVGlueIndex::ObstacleBoxesOverlap(*s, *e));
  const double distances[] = {CKVGlueIndex::FacingDistanceBottom(*s, *e), CKVGlueIndex::FacingDistanceTop(*s, *e),
                              CKVGlueIndex::FacingDistanceLeft(*s, *e), CKVGlueIndex::FacingDistanceRight(*s, *e)};
  int32_t nearest = 0;
  for (int32_t side = 1; side < 4; ++side) {
    if (distances[side] < distances[nearest]) nearest = side;
  }
  EXPECT_EQ(Index().QueryBegin(20), nearest);
}

TEST_F(GlueSideTest, AFreeEndTakesTheSideNearestToIt) {
  Add(1, {500, 500}, 100, 40);
  AddConnector(20, {490, 900}, {0, 0});
  Index().SetEndLink(20, 1);
  EXPECT_EQ(Index().QueryEnd(20), 0);
}

TEST_F(GlueSideTest, DirectionTestsAndObstacleBoxes) {
  CKVShape* a = Add(1, {0, 0}, 100, 100);
  CKVShape* right = Add(2, {200, 0}, 60, 60);
  CKVShape* near = Add(3, {0, 150}, 60, 60);
  EXPECT_TRUE(CKVGlueIndex::LiesRight(*a, *right));
  EXPECT_TRUE(CKVGlueIndex::LiesLeft(*right, *a));
  EXPECT_FALSE(CKVGlueIndex::LiesBelow(*a, *right));
  EXPECT_TRUE(CKVGlueIndex::LiesBelow(*a, *near));
  EXPECT_TRUE(CKVGlueIndex::LiesAbove(*near, *a));
  // Boxes grown by the routing margin of 40 touch or overlap.
  EXPECT_TRUE(CKVGlueIndex::ObstacleBoxesOverlap(*a, *near));
  EXPECT_FALSE(CKVGlueIndex::ObstacleBoxesOverlap(*a, *right));
  document.SetMinDistToShapes(60, false);
  EXPECT_TRUE(CKVGlueIndex::ObstacleBoxesOverlap(*a, *right));
  // Facing distances are squared: right midpoint (50, 0) to left midpoint (170, 0).
  EXPECT_DOUBLE_EQ(CKVGlueIndex::FacingDistanceRight(*a, *right), 120.0 * 120.0);
}

}  // namespace
