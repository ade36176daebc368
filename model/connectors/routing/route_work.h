// The working state of one routing run: the two ends, the obstacles collected for the route, the
// route box, the grid and the search nodes. One exists per call (or per caller that keeps it for
// reuse); nothing of it is process-wide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/routing/route_data.h"
#include "model/placed/shape_frame.h"
#include "model/connectors/routing/route_line_search.h"
#include "model/connectors/routing/route_visibility_search.h"

// Up to this many obstacles the grid is laid across the whole route box at once. Past it the
// router first lays it in a corridor around the two ends (the grid's lines grow with the
// obstacles, their crossings with the square of that) and widens the corridor only when it holds
// no route; every obstacle that meets the corridor cuts its lines, so no route crosses one.
inline constexpr size_t kWholeBoxObstacles = 64;
// Kinds of grid lines; the search adds them up as weights and prefers the larger total.
inline constexpr uint8_t kLineEdge = 1;
inline constexpr uint8_t kLineMid = 2;
inline constexpr uint8_t kLineTrunk = 3;
inline constexpr uint8_t kLineUser = 4;
inline constexpr uint8_t kLineExit = 6;

// One grid line in world coordinates, stored normalised: a vertical line has y1 <= y2, any other
// x1 <= x2.
struct KVRouteSegment {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  uint8_t kind = 0;
  uint8_t vertical = 0;
};

struct KVRouteNode {
  double x = 0.0;
  double y = 0.0;
  double cost = 0.0;
  int32_t level = -1;
  int32_t weight = 0;
  int32_t id = 0;
  int32_t predecessor = 0;
};

// One end of the connector as the router needs it; the shape fields count only with `hasShape`.
struct KVRouteEnd {
  KV_DPOINT point;
  bool glued = false;  // the end's ConnectObj cell names an object
  bool hasShape = false;
  int32_t shapeId = -1;
  KVShapeFrame frame;
  KV_DRECT worldBox;
  KV_DRECT obstacleBox;
  int32_t connectType = kRouteConnectAutomatic;
  // Both coordinates carry dynamic-glue formulas: the side follows the other end.
  bool dynamicGlue = false;
};

// The id of a wall: the part of a corridor a try leaves out, never a drawable's id. A line along a
// wall's edge is cut where the wall ends, since walls meet one another and beyond them lie
// obstacles the try did not take in.
inline constexpr int32_t kRegionWallId = -2;
// A wall of a band try, cut in many slabs: it cuts lines but lays none of its own (along its
// edges or between it and its neighbours), which would only add lines outside the band's middle.
inline constexpr int32_t kBandWallId = -3;
inline bool IsRegionWall(int32_t id) { return id == kRegionWallId || id == kBandWallId; }

// An obstacle of the route: the routing index record's box and the object's world box.
struct KVRouteObstacle {
  KV_DRECT box;
  KV_DRECT worldBox;
  int32_t id = -1;
  bool excluded = false;
  bool group = false;
};

// Another connector leaving the same begin shape towards a glued end object (a fan member).
struct KVFanMember {
  KVShapeFrame frame;
  KV_DRECT worldBox;
  bool hasRecord = true;
};

struct KVRouteWork {
  KVRouteEnd begin;
  KVRouteEnd end;
  // Obstacles of the route; a collection puts the end shape first and the begin shape second.
  std::vector<KVRouteObstacle> obstacles;
  KV_DRECT routeBox;
  double margin = 40.0;
  // Past this many obstacles the grid is laid in widening corridors (tests lower it to 0).
  size_t wholeBoxObstacles = kWholeBoxObstacles;
  // How many grids the last route laid (1 for the whole box or the first corridor).
  int32_t gridsLaid = 0;
  // A try's search gives up past this many runs (0: no limit): a quick try that would weave is
  // left for a better region.
  int32_t maxRuns = 0;
  // The boxes making up the regions tried within the route box (bands, Ls), empty when the last
  // try took the whole box: only obstacles meeting one of them shaped the route.
  std::vector<KV_DRECT> region;
  bool flowAround = true;
  // Records the container's routing index holds in all (the trunk line tests it).
  int32_t indexRecordCount = 0;
  // The connector's current route: its user-placed segments become grid lines.
  const KVRouteDataVector* currentRoute = nullptr;
  // Glue entries sharing this connector's begin link with an end link set (this one included).
  int32_t fanCount = 1;
  std::vector<KVFanMember> fanMembers;

  std::vector<KVRouteSegment> grid;
  // Every obstacle of the route while the grid is laid in a corridor.
  std::vector<KVRouteObstacle> allObstacles;
  std::vector<KVRouteNode> nodes;
  int32_t nodeCounter = 0;
  // The route the search found, and the search's working memory.
  KVFoundRoute found;
  KVLineSearchScratch lineSearch;
  KVVisibilityScratch visibility;

  bool IsGluedShape(const KVRouteObstacle& obstacle) const {
    return (begin.hasShape && obstacle.id == begin.shapeId) ||
           (end.hasShape && obstacle.id == end.shapeId);
  }
};
