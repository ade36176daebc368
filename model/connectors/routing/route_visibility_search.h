// A second look at a found route among many obstacles: the cheapest route by length plus a
// penalty a bend, on the grid of every obstacle box edge in the region any cheaper route must
// lie in (the ends' box grown by half of what the found route costs over their distance). The
// grid tries in corridors rank routes by their runs within a narrow band, where the route weaves
// round every shape in its way; this search sees the space round the band too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

struct KVRouteWork;

// A line of the visibility graph: at its place across, from lo to hi along.
struct KVVisibilityLine {
  double at = 0.0;
  double lo = 0.0;
  double hi = 0.0;
};

// A vertex of the graph with the next vertex in each direction (0 left, 1 up, 2 right, 3 down),
// -1 where the line ends.
struct KVVisibilityVertex {
  double x = 0.0;
  double y = 0.0;
  int32_t next[4] = {-1, -1, -1, -1};
};

// Working memory of the search, kept with the route work so that later routes reuse it.
struct KVVisibilityScratch {
  std::vector<KV_DRECT> boxes;
  // The boxes by strips of rows and of columns (indexes into boxes, strip k from start[k]).
  std::vector<int32_t> rowStripStart;
  std::vector<int32_t> rowStripBoxes;
  std::vector<int32_t> columnStripStart;
  std::vector<int32_t> columnStripBoxes;
  double rowStripLo = 0.0;
  double rowStripHeight = 1.0;
  double columnStripLo = 0.0;
  double columnStripHeight = 1.0;
  std::vector<KVVisibilityLine> rows;
  std::vector<KVVisibilityLine> columns;
  std::vector<KVVisibilityVertex> vertices;
  std::vector<std::pair<int32_t, int32_t>> columnEntries;  // (column, vertex)
  std::vector<std::pair<int32_t, int32_t>> byColumn;
  std::vector<int32_t> columnStart;
  // Per vertex and direction: the cost of the best route to it and the state before, -1 for the
  // start.
  std::vector<double> cost;
  std::vector<int32_t> from;
  struct Entry {
    double cost;
    int32_t state;
  };
  std::vector<std::vector<Entry>> buckets;  // open states by their estimate
  // For the benchmark: states taken from the heap, vertices laid, searches left out as too
  // large, routes replaced.
  size_t expanded = 0;
  size_t gridNodes = 0;
  size_t tooLarge = 0;
  size_t replaced = 0;
};

// The cost the search ranks routes by: their length and `bendPenalty` for each bend.
double VisibilityRouteCost(const std::vector<KV_DPOINT>& points, double bendPenalty);

// Replaces work.found.points by the cheapest route in the region (within `collectedBox`, where
// the obstacles were collected) when it costs less than the found one, and grows work.routeBox
// and work.region by the region it read. Both ends must be glued to shapes; otherwise, or when an
// end's way out is blocked, the route stays. True when the route was replaced.
bool ImproveByVisibility(KVRouteWork& work, const KV_DRECT& collectedBox, double bendPenalty);
