// The fewest runs that cross a leg of an L past the boxes in its way: the router leaves out the L's
// grid when this says no quick route fits, so a count too high would lose routes.
#include <gtest/gtest.h>

#include <vector>

#include "model/connectors/routing/route_legs.h"

namespace {

constexpr int32_t kMost = 8;

struct LegCase {
  const char* name;
  std::vector<KV_DRECT> blockers;
  int32_t most;
  int32_t runs;
};

TEST(RouteLegs, FewestRunsAcrossALegPastTheBoxesInIt) {
  const KV_DRECT leg{0, 0, 100, 50};
  const std::vector<LegCase> cases{
      {"an empty leg", {}, kMost, 1},
      {"a box leaving the lower half free", {{40, 0, 60, 30}}, kMost, 1},
      {"a run follows the leg's edge past a box reaching it", {{40, -10, 60, 50}}, kMost, 1},
      {"two boxes that touch leave their common edge", {{40, -10, 60, 25}, {40, 25, 60, 60}}, kMost, 1},
      {"a box across the whole leg", {{40, -10, 60, 60}}, kMost, kMost},
      {"two overlapping boxes make a wall", {{40, -10, 60, 30}, {50, 20, 70, 60}}, kMost, kMost},
      {"boxes from either side one after the other", {{20, -10, 30, 30}, {60, 20, 70, 60}}, kMost, 2},
      {"three of them", {{20, -10, 30, 30}, {60, 20, 70, 60}, {80, -10, 90, 30}}, kMost, 3},
      {"the count stops at the cap", {{20, -10, 30, 30}, {60, 20, 70, 60}, {80, -10, 90, 30}}, 2, 2},
      {"a box beyond the leg's end changes nothing", {{100, -10, 120, 60}}, kMost, 1},
  };
  for (const LegCase& c : cases) {
    std::vector<KV_DRECT> blockers = c.blockers;
    EXPECT_EQ(FewestRunsAcross(leg, blockers, c.most), c.runs) << c.name;
  }
}

// The count is a lower bound for any route: shuffling the boxes or splitting one in two along the
// leg's axis leaves it as it is.
TEST(RouteLegs, TheCountDependsOnTheBoxesNotTheirOrder) {
  const KV_DRECT leg{0, 0, 100, 50};
  std::vector<KV_DRECT> forward{{20, -10, 30, 30}, {60, 20, 70, 60}, {80, -10, 90, 30}};
  std::vector<KV_DRECT> backward{{80, -10, 90, 30}, {60, 20, 65, 60}, {65, 20, 70, 60}, {20, -10, 30, 30}};
  EXPECT_EQ(FewestRunsAcross(leg, forward, kMost), FewestRunsAcross(leg, backward, kMost));
}

}  // namespace
