// Random scenes with a fixed seed: every route is orthogonal, joins the glued points, keeps out
// of every obstacle and has the fewest segments a brute-force search over the route box finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "model/connectors/routing/route_grid.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// Each shape sits behind a pointer, so its address stays put while the vector grows and when the
// scene is returned.
struct PropertyScene {
  std::vector<std::unique_ptr<RoutingTestShape>> shapes;  // 0 begin shape, 1 end shape
  int32_t beginType = 1;
  int32_t endType = 1;
};

// Gives 0 to 499.999 in steps of a thousandth, so edges of different boxes seldom line up.
double SceneCoordinate(std::mt19937& rng) { return static_cast<double>(rng() % 500000) / 1000.0; }

// True when more than 5 units separate the boxes on at least one axis: a right edge at 100 is
// clear of a left edge at 106, but not of one at 105.
bool SceneBoxesClear(const KV_DRECT& a, const KV_DRECT& b) {
  const double gap = 5.0;
  return a.right + gap < b.left || b.right + gap < a.left || a.bottom + gap < b.top ||
         b.bottom + gap < a.top;
}

// Wants 2 to 12 shapes but stops after 200 tries, so a scene may hold fewer. The draws come from
// one shared generator: adding or reordering one changes every later scene.
PropertyScene MakePropertyScene(std::mt19937& rng) {
  PropertyScene scene;
  size_t wanted = 2 + rng() % 11;
  for (int attempt = 0; attempt < 200 && scene.shapes.size() < wanted; ++attempt) {
    double x = SceneCoordinate(rng);
    double y = SceneCoordinate(rng);
    double w = 20.0 + static_cast<double>(rng() % 100000) / 1000.0;
    double h = 20.0 + static_cast<double>(rng() % 100000) / 1000.0;
    KV_DRECT box{x, y, x + w, y + h};
    bool clear = std::all_of(scene.shapes.begin(), scene.shapes.end(),
                             [&](const auto& s) { return SceneBoxesClear(s->Box(), box); });
    if (clear) {
      scene.shapes.push_back(std::make_unique<RoutingTestShape>(static_cast<int32_t>(scene.shapes.size() + 1), box));
    }
  }
  scene.beginType = 1 + static_cast<int32_t>(rng() % 4);
  scene.endType = 1 + static_cast<int32_t>(rng() % 4);
  return scene;
}

// Strict comparisons leave the edges outside the box, so a path may run along them.
bool InsideOpenBox(double x, double y, const KV_DRECT& b) {
  return b.left < x && x < b.right && b.top < y && y < b.bottom;
}

// The fewest axis-parallel segments from `from` to `to` inside the route box that never enter an
// obstacle's interior: a 0-1 search over the grid of every box edge (a path through free space
// slides onto the edges, which it may run along); 0 when there is no such path.
int BruteForceSegments(const KV_DRECT& routeBox, const std::vector<KV_DRECT>& boxes,
                       const KV_DPOINT& from, const KV_DPOINT& to) {
  std::vector<double> xs{routeBox.left, routeBox.right, from.x, to.x};
  std::vector<double> ys{routeBox.top, routeBox.bottom, from.y, to.y};
  for (const KV_DRECT& b : boxes) {
    xs.insert(xs.end(), {b.left, b.right});
    ys.insert(ys.end(), {b.top, b.bottom});
  }
  // Both ends must lie within the route box: a coordinate outside it is erased here, and indexOf
  // would then give some other line's index. The sorting is what lets indexOf use a binary search.
  auto refine = [](std::vector<double>& v, double lo, double hi) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    v.erase(std::remove_if(v.begin(), v.end(), [&](double c) { return c < lo || c > hi; }), v.end());
  };
  refine(xs, routeBox.left, routeBox.right);
  refine(ys, routeBox.top, routeBox.bottom);
  auto indexOf = [](const std::vector<double>& v, double c) {
    return static_cast<int>(std::lower_bound(v.begin(), v.end(), c) - v.begin());
  };
  int nx = static_cast<int>(xs.size());
  int ny = static_cast<int>(ys.size());
  // Testing the midpoint is enough, because each box edge within the route box is a grid line and
  // so no box begins or ends partway along a step. With a box from x 40 to 60, the step from 40 to
  // 60 is judged at 50.
  auto free = [&](int x0, int y0, int x1, int y1) {
    double mx = (xs[static_cast<size_t>(x0)] + xs[static_cast<size_t>(x1)]) / 2;
    double my = (ys[static_cast<size_t>(y0)] + ys[static_cast<size_t>(y1)]) / 2;
    return std::none_of(boxes.begin(), boxes.end(), [&](const KV_DRECT& b) { return InsideOpenBox(mx, my, b); });
  };
  const int dx[4] = {1, -1, 0, 0};
  const int dy[4] = {0, 0, 1, -1};
  // One state per grid point and direction of arrival, since the cost of the next step depends on
  // whether it turns.
  std::vector<int> best(static_cast<size_t>(nx * ny * 4), 1 << 30);
  std::deque<std::pair<int, int>> queue;  // (state, segments)
  int sx = indexOf(xs, from.x), sy = indexOf(ys, from.y);
  int tx = indexOf(xs, to.x), ty = indexOf(ys, to.y);
  // Starting in all four directions at cost 1 counts the first run without charging a turn for it.
  for (int d = 0; d < 4; ++d) {
    int state = (sy * nx + sx) * 4 + d;
    best[static_cast<size_t>(state)] = 1;
    queue.emplace_back(state, 1);
  }
  while (!queue.empty()) {
    auto [state, segments] = queue.front();
    queue.pop_front();
    // A state is queued again when a cheaper way to it turns up; the dearer entry left behind is
    // skipped here.
    if (segments != best[static_cast<size_t>(state)]) continue;
    int d = state % 4;
    int cell = state / 4;
    int x = cell % nx, y = cell / nx;
    if (x == tx && y == ty) return segments;
    for (int nd = 0; nd < 4; ++nd) {
      int x1 = x + dx[nd], y1 = y + dy[nd];
      if (x1 < 0 || y1 < 0 || x1 >= nx || y1 >= ny || !free(x, y, x1, y1)) continue;
      // Going straight on is free and a turn opens a new segment: from (0, 0) to (50, 30) with no
      // boxes, right costs 1, then down makes it 2.
      int cost = segments + (nd == d ? 0 : 1);
      int next = (y1 * nx + x1) * 4 + nd;
      if (cost < best[static_cast<size_t>(next)]) {
        best[static_cast<size_t>(next)] = cost;
        // Equal costs go to the front and dearer ones to the back, which keeps the queue ordered
        // by cost. That is why the first arrival at the target can be returned at once.
        if (nd == d) {
          queue.emplace_front(next, cost);
        } else {
          queue.emplace_back(next, cost);
        }
      }
    }
  }
  return 0;
}

// Expects an axis-parallel segment. Comparing its whole extent also catches one that crosses the
// box with both ends outside.
bool SegmentEntersBox(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DRECT& box) {
  if (a.x == b.x) {
    return box.left < a.x && a.x < box.right && std::min(a.y, b.y) < box.bottom && box.top < std::max(a.y, b.y);
  }
  return box.top < a.y && a.y < box.bottom && std::min(a.x, b.x) < box.right && box.left < std::max(a.x, b.x);
}

TEST(RouteProperties, RandomScenesGiveOrthogonalFreeRoutesWithTheFewestBends) {
  std::mt19937 rng(20261217);
  int routed = 0;
  for (int sceneNo = 0; sceneNo < 1000; ++sceneNo) {
    PropertyScene scene = MakePropertyScene(rng);
    if (scene.shapes.size() < 2) continue;
    CKVRoutingIndex index;
    for (auto& shape : scene.shapes) index.Insert(*shape);
    KVRouteWork work;
    KVRouteDataVector route;
    KVRouteOutcome outcome = RouteBetweenShapes(index, *scene.shapes[0], scene.beginType,
                                                *scene.shapes[1], scene.endType, work, route);
    SCOPED_TRACE(sceneNo);
    // Stops the test here, as front() and back() below need a route that isn't empty.
    ASSERT_GE(route.size(), 2u);
    // The route is stored backwards: its first point is the connector's end, its last the begin.
    EXPECT_EQ(route.front().point.x, work.end.point.x);
    EXPECT_EQ(route.front().point.y, work.end.point.y);
    EXPECT_EQ(route.back().point.x, work.begin.point.x);
    EXPECT_EQ(route.back().point.y, work.begin.point.y);
    for (size_t i = 1; i < route.size(); ++i) {
      const KV_DPOINT& a = route[i - 1].point;
      const KV_DPOINT& b = route[i].point;
      ASSERT_TRUE(a.x == b.x || a.y == b.y) << "segment " << i << " is not axis-parallel";
      // A point carries the direction of the segment that leads to it from the point before.
      EXPECT_EQ(route[i].IsVertical(), a.x == b.x);
    }
    std::vector<KV_DRECT> boxes;
    for (auto& shape : scene.shapes) boxes.push_back(shape->Box());
    int fewest = BruteForceSegments(work.routeBox, boxes, work.begin.point, work.end.point);
    // Without a free path, neither the outcome nor the obstacles are checked.
    if (fewest == 0) continue;
    ++routed;
    EXPECT_EQ(outcome, KVRouteOutcome::kRouted);
    for (size_t i = 1; i < route.size(); ++i) {
      for (const KV_DRECT& box : boxes) {
        EXPECT_FALSE(SegmentEntersBox(route[i - 1].point, route[i].point, box)) << "segment " << i;
      }
    }
    // Four points make three segments. A needless point in the middle of a straight run would also
    // fail this.
    EXPECT_EQ(static_cast<int>(route.size()) - 1, fewest);
  }
  // Keeps the test from passing when too few scenes reach the checks after the search.
  EXPECT_GT(routed, 500);
}

}  // namespace
