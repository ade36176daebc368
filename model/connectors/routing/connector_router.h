// The router of a self-routing connector: lays the grid (the full grid around obstacles when an
// end is glued, the simple one when both are free), searches it and writes the route. The
// connector fills a KVRouteWork with its ends, its page's obstacles and its current route; the
// work object is the caller's (one per call or one per document), never shared program-wide.
#pragma once

#include "model/connectors/routing/route_data.h"

struct KVRouteWork;

enum class KVRouteOutcome {
  kRouted,  // the search found a route through the grid
  kPlain,   // the grid did not connect the ends (or was too large): the plain route stands in
};

// Routes from work.begin to work.end and replaces `route` with the result, end point first.
// `fullRouter` chooses the grid around obstacles; the simple grid ignores them. The user-placed
// flags of `route` carry over to new segments on the same lines.
KVRouteOutcome RouteConnector(KVRouteWork& work, bool fullRouter, KVRouteDataVector& route);

// Writes the path found by the search into `route` (the previous route only lends its
// user-placed flags): coincident vertices removed, collinear runs merged, direction bits set
// from the segments.
void BuildRouteRecords(const KVRouteWork& work, KVRouteDataVector& route);
// The same from a found path's points, end point first.
void BuildRouteRecords(const std::vector<KV_DPOINT>& points, KVRouteDataVector& route);
// Appends one vertex; its direction bit describes the segment from the previous vertex.
void AppendRoutePoint(KVRouteDataVector& route, const KV_DPOINT& point);
