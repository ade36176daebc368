// The route search: nodes at the two ends and at every crossing of the grid, and a search in
// waves of one straight run each, so the first wave that reaches the end gives the fewest bends;
// among those the largest total of line kinds wins, then the shortest length.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/connectors/routing/route_work.h"

// Nodes a search may hold; a grid with more crossings is not searched (the caller falls back to
// the plain route). Grids laid around the bounded obstacle range stay well below it.
inline constexpr size_t kMaxRouteNodes = 2'000'000;

// Appends a node unless one with exactly the same position exists; consumes an id either way.
void AddRouteNode(KVRouteWork& work, double x, double y, int32_t level);
// The begin node, the end node, then the crossings in grid-pair order; false when the grid has
// more crossings than a search may hold (the node list is then left empty).
bool BuildRouteNodes(KVRouteWork& work);
// Runs the waves. True when the grid connects the ends; otherwise the end node is linked straight
// to the begin node (level 1), as a diagonal the caller is expected to replace.
bool SearchRoute(KVRouteWork& work);
