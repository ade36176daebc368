#include "model/connectors/routing/route_legs.h"

#include <algorithm>
#include <utility>

int32_t FewestRunsAcross(const KV_DRECT& leg, std::vector<KV_DRECT>& blockers, int32_t most) {
  // Greedy: each run starts where the one before was stopped and goes as far as any free position
  // across lets it; no route through the leg gets further with as many runs. The free positions are
  // kept as closed stretches: a run may follow the edges of two boxes that touch.
  std::sort(blockers.begin(), blockers.end(), [](const KV_DRECT& a, const KV_DRECT& c) { return a.left < c.left; });
  std::vector<std::pair<double, double>> free;
  std::vector<std::pair<double, double>> cut;
  auto remove = [&](const KV_DRECT& blocker) {
    cut.clear();
    for (const auto& [lo, hi] : free) {
      if (blocker.bottom <= lo || blocker.top >= hi) {
        cut.emplace_back(lo, hi);
        continue;
      }
      if (lo <= blocker.top) cut.emplace_back(lo, blocker.top);
      if (blocker.bottom <= hi) cut.emplace_back(blocker.bottom, hi);
    }
    free.swap(cut);
  };
  double x = leg.left;
  for (int32_t runs = 1; runs < most; ++runs) {
    free.assign(1, {leg.top, leg.bottom});
    for (const KV_DRECT& blocker : blockers) {
      if (blocker.left <= x && x < blocker.right) remove(blocker);
    }
    if (free.empty()) return most;
    double reach = leg.right;
    for (const KV_DRECT& blocker : blockers) {
      if (blocker.left <= x) continue;
      remove(blocker);
      if (free.empty()) {
        reach = blocker.left;
        break;
      }
    }
    if (reach >= leg.right) return runs;
    x = reach;
  }
  return most;
}
