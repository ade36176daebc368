// Pages far larger than a single grid is laid for: shapes on a jittered grid with connectors glued
// between random pairs; every route is checked against the interior of every shape on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// Each shape sits in its own allocation, so its address holds while the list grows and the index
// can go on referring to it. The index is declared last and so is destroyed before the shapes.
struct ClearancePage {
  std::vector<std::unique_ptr<RoutingTestShape>> shapes;
  CKVRoutingIndex index;
};

// Lays one shape in each cell of 300 by 250. Offset and size reach at most 79 + 159 = 238 across
// and 69 + 119 = 188 down, so neighbours in a row or column are at least 62 apart. A margin of 20
// on both sides leaves part of that free; with 40 the margins of two neighbours can overlap.
void FillClearancePage(ClearancePage& page, std::mt19937& rng, int columns, int rows, double margin) {
  for (int i = 0; i < columns * rows; ++i) {
    double x = (i % columns) * 300.0 + static_cast<double>(rng() % 80);
    double y = (i / columns) * 250.0 + static_cast<double>(rng() % 70);
    double w = 60.0 + static_cast<double>(rng() % 100);
    double h = 40.0 + static_cast<double>(rng() % 80);
    page.shapes.push_back(std::make_unique<RoutingTestShape>(i + 1, KV_DRECT{x, y, x + w, y + h}, margin));
    page.index.Insert(*page.shapes.back());
  }
}

// Treats a segment as vertical when both x are equal and otherwise as horizontal at a.y, so it
// holds only for segments along the axes. The comparisons are strict: a segment running exactly
// along an edge of the box does not enter it.
bool ClearanceSegmentEnters(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DRECT& box) {
  if (a.x == b.x) {
    return box.left < a.x && a.x < box.right && std::min(a.y, b.y) < box.bottom && box.top < std::max(a.y, b.y);
  }
  return box.top < a.y && a.y < box.bottom && std::min(a.x, b.x) < box.right && box.left < std::max(a.x, b.x);
}

// The shapes whose interior some segment of the route enters.
std::vector<int32_t> ShapesCrossed(const ClearancePage& page, const KVRouteDataVector& route) {
  std::vector<int32_t> crossed;
  for (const auto& shape : page.shapes) {
    for (size_t i = 1; i < route.size(); ++i) {
      if (ClearanceSegmentEnters(route[i - 1].point, route[i].point, shape->Box())) {
        crossed.push_back(shape->GetRoutingId());
        // One segment inside is enough, so a shape is listed once however often the route enters
        // it.
        break;
      }
    }
  }
  return crossed;
}

double RouteLength(const KVRouteDataVector& route) {
  double length = 0.0;
  // A route of fewer than two points has length zero. It would also cross no shape, which is why
  // the outcome has to be checked separately.
  for (size_t i = 1; i < route.size(); ++i) {
    length += std::fabs(route[i].point.x - route[i - 1].point.x) + std::fabs(route[i].point.y - route[i - 1].point.y);
  }
  return length;
}

struct ClearanceScene {
  int columns;
  int rows;
  double margin;
  int connectors;
};

TEST(RouteClearance, RoutesOnLargePagesCrossNoShape) {
  // These make pages of 750 and 360 shapes, the second one wide and flat with the larger margin.
  const ClearanceScene scenes[] = {{30, 25, 20.0, 25}, {45, 8, 40.0, 20}};
  std::mt19937 rng(35);
  for (const ClearanceScene& scene : scenes) {
    ClearancePage page;
    FillClearancePage(page, rng, scene.columns, scene.rows, scene.margin);
    const auto count = static_cast<unsigned>(page.shapes.size());
    double length = 0.0;
    double manhattan = 0.0;
    for (int c = 0; c < scene.connectors; ++c) {
      size_t from = rng() % count;
      size_t to = rng() % count;
      // A pair of the same shape is skipped and not drawn again, so a scene may route fewer
      // connectors than it names.
      if (from == to) continue;
      auto beginType = static_cast<int32_t>(1 + rng() % 4);
      auto endType = static_cast<int32_t>(1 + rng() % 4);
      KVRouteWork work;
      KVRouteDataVector route;
      KVRouteOutcome outcome = RouteBetweenShapes(page.index, *page.shapes[from], beginType, *page.shapes[to],
                                                  endType, work, route, scene.margin);
      SCOPED_TRACE(testing::Message() << scene.columns << "x" << scene.rows << " connector " << c);
      EXPECT_GT(work.obstacles.size(), 0u);
      EXPECT_EQ(outcome, KVRouteOutcome::kRouted);
      // Comparing with an empty list makes a failure print the ids of the shapes that were
      // crossed.
      EXPECT_EQ(ShapesCrossed(page, route), std::vector<int32_t>{});
      length += RouteLength(route);
      // The distance is taken between the points where the route really begins and ends, and no
      // path along the axes can be shorter. Both sums run over the whole scene, so a single long
      // detour is allowed as long as the total stays within ten percent.
      manhattan += std::fabs(work.begin.point.x - work.end.point.x) + std::fabs(work.begin.point.y - work.end.point.y);
    }
    // Channels run between every row and column: routes stay close to the shortest possible.
    EXPECT_LT(length, manhattan * 1.1);
  }
}

// Shapes of random sizes scattered without overlapping: routes found in the corridors cross no
// shape, and a route is found between almost every pair.
TEST(RouteClearance, ScatteredShapesAreNeverCrossed) {
  std::mt19937 rng(3535);
  ClearancePage page;
  // The loop stops at 160 shapes or after 3000 tries, so a crowded page may end up with fewer.
  for (int attempt = 0; attempt < 3000 && page.shapes.size() < 160; ++attempt) {
    double x = static_cast<double>(rng() % 4000);
    double y = static_cast<double>(rng() % 4000);
    KV_DRECT box{x, y, x + 30.0 + static_cast<double>(rng() % 200), y + 30.0 + static_cast<double>(rng() % 200)};
    // A box is accepted when it is more than 30 away from each earlier shape along at least one
    // axis. Two margins of 10 then still leave more than 10 between them for a route.
    bool clear = std::all_of(page.shapes.begin(), page.shapes.end(), [&](const auto& shape) {
      const KV_DRECT& o = shape->Box();
      return box.right + 30 < o.left || o.right + 30 < box.left || box.bottom + 30 < o.top || o.bottom + 30 < box.top;
    });
    if (!clear) continue;
    // The id comes from the number of shapes accepted so far, so rejected boxes leave no gaps.
    page.shapes.push_back(std::make_unique<RoutingTestShape>(static_cast<int32_t>(page.shapes.size() + 1), box, 10.0));
    page.index.Insert(*page.shapes.back());
  }
  const auto count = static_cast<unsigned>(page.shapes.size());
  int routed = 0;
  for (int c = 0; c < 30; ++c) {
    size_t from = rng() % count;
    // The step added is between 1 and count - 1, so the two shapes always differ. With 160 shapes,
    // from 159 and a step of 1 wrap round to shape 0.
    size_t to = (from + 1 + rng() % (count - 1)) % count;
    KVRouteWork work;
    KVRouteDataVector route;
    KVRouteOutcome outcome = RouteBetweenShapes(page.index, *page.shapes[from], static_cast<int32_t>(1 + rng() % 4),
                                                *page.shapes[to], static_cast<int32_t>(1 + rng() % 4), work, route, 10.0);
    // A pair without a route is not an error by itself; it just does not count towards the total.
    if (outcome != KVRouteOutcome::kRouted) continue;
    ++routed;
    SCOPED_TRACE(c);
    EXPECT_EQ(ShapesCrossed(page, route), std::vector<int32_t>{});
  }
  // At least 27 of the 30 pairs must be routed, so giving up on hard pairs cannot pass for
  // crossing nothing.
  EXPECT_GE(routed, 27);
}

}  // namespace
