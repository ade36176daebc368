// The route search worked per grid line: a line is reached in the wave after the lowest wave
// among the lines it shares a node with, so the waves cost a pass over lines instead of over
// every crossing. Values (weight, cost, predecessor) are then given only to the crossings that
// can lie on a route to the end, wave by wave back from it, so the route, its bends and its ties
// come out as the node-by-node waves (`SearchRoute`) give them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

struct KVRouteWork;

// A grid line as the search keeps it: sorted by the coordinate it lies at, then by grid order.
struct KVSortedLine {
  double at = 0.0;  // x of a vertical line, y of a horizontal one
  double lo = 0.0;  // its extent along itself
  double hi = 0.0;
  int32_t line = 0;  // index in the grid
  int32_t groupBegin = 0;  // the lines at the same coordinate: sorted indexes groupBegin .. groupEnd
  int32_t groupEnd = 0;
};

// A node on a possible route, with the best route to it found so far.
struct KVLineSearchNode {
  KV_DPOINT point;
  double cost = 0.0;
  int64_t order = 0;  // place in the node list of the node-by-node search
  int64_t predecessorOrder = 0;
  int32_t weight = 0;
  int32_t predecessor = -1;  // index among the search's nodes, -1 for the begin node
  int32_t column = -1;  // the first of the vertical lines at its x (sorted index), -1 for none
  int32_t row = -1;     // the first of the horizontal lines at its y
  bool valued = false;
};

// A node of the wave before as a line offers it to the nodes after it.
struct KVLineCandidate {
  double along = 0.0;
  double cost = 0.0;
  int64_t order = 0;
  int32_t weight = 0;
  int32_t node = -1;
};

// A node to be valued from one line through it.
struct KVLineTarget {
  double along = 0.0;
  int32_t line = 0;
  int32_t node = 0;
};

// Working memory of the line search, kept with the route work so that routes after the first
// allocate nothing.
struct KVLineSearchScratch {
  std::vector<KVSortedLine> verticals;
  std::vector<KVSortedLine> horizontals;
  std::vector<int32_t> lineLevel;  // per grid line, -1 while unreached
  std::vector<int32_t> sortedIndex;  // per grid line, its place among the lines of its axis
  // Per axis, a tree over the lines in sorted order: each node holds the lowest start and the
  // highest end of the unreached lines below it, so that a line's crossings skip whole stretches
  // of lines that cannot cross it. Node 1 is the root, leaves start at openLeaves.
  std::vector<double> openLoVertical;
  std::vector<double> openHiVertical;
  std::vector<double> openLoHorizontal;
  std::vector<double> openHiHorizontal;
  size_t openLeavesVertical = 0;
  size_t openLeavesHorizontal = 0;
  std::vector<KVSortedLine> byWaveVertical;
  std::vector<KVSortedLine> byWaveHorizontal;
  std::vector<int32_t> byWaveStartVertical;  // lines of wave j: start[j] .. start[j + 1]
  std::vector<int32_t> byWaveStartHorizontal;
  std::vector<int32_t> frontier;
  std::vector<int32_t> nextFrontier;
  std::vector<int32_t> entryStart;  // per grid line, -1 until its entries are listed
  std::vector<int32_t> entryCount;
  std::vector<double> entries;  // positions along each line of the nodes reached with it
  std::vector<int32_t> entryAcross;  // each entry's crossing line (sorted index, other axis)
  std::vector<int32_t> entryNode;  // each entry's index among the nodes
  std::vector<std::pair<uint64_t, int32_t>> entryKeys;  // (column and row, entry) of a wave
  std::vector<std::pair<uint64_t, int32_t>> spareKeys;
  std::vector<int32_t> bucketCounts;
  std::vector<int32_t> waveLines;  // lines whose entries joined the wave being collected
  std::vector<KVLineSearchNode> nodes;
  std::vector<KVLineTarget> lineTargets;
  std::vector<KVLineTarget> spareTargets;
  std::vector<KVSortedLine> spareLines;
  std::vector<KVLineCandidate> candidates;
  std::vector<int32_t> waveStart;  // nodes of wave j: waveStart[j] .. waveEnd[j]
  std::vector<int32_t> waveEnd;
};

// The route found, end point first, with its runs (waves), total line kind and length.
struct KVFoundRoute {
  std::vector<KV_DPOINT> points;
  int32_t runs = 0;
  int32_t weight = 0;
  double cost = 0.0;
};

// Searches work.grid from work.begin.point to work.end.point and leaves the route in work.found.
// False when the grid does not connect the ends (or has more crossings than a search may hold).
bool FindRoute(KVRouteWork& work);
// The route read from the node list the node-by-node waves left in work.nodes; false when the
// list holds no route (fewer than its two ends).
bool FoundRouteFromNodes(const KVRouteWork& work, KVFoundRoute& found);
