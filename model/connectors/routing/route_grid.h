// The routing grid: the horizontal and vertical lines along which a route may run, laid along
// obstacle edges, between obstacles and glued shapes, on a fan's trunk, on user-placed segments
// and out of the two ends. Each line is cut where it would run into an obstacle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/connectors/routing/route_work.h"

void NormalizeSegment(KVRouteSegment& segment);
KVRouteSegment MakeRouteSegment(const KV_DPOINT& a, const KV_DPOINT& b, uint8_t kind);
// Ascending by kind, keeping the order of lines of one kind so that ties break the same way.
void SortGridByKind(std::vector<KVRouteSegment>& grid);

// Grows the route box by every user-placed segment of the current route.
void GrowRouteBoxByUserRuns(KVRouteWork& work);

// The full grid around the obstacles; `beginSide` and `endSide` (1-4) impose a side, 0 lets the
// end choose its own way out. Lines through `through` come last, as AddLinesThrough lays them.
void RouteAroundObstacles(KVRouteWork& work, int32_t beginSide = 0, int32_t endSide = 0,
                          const std::vector<KV_DPOINT>* through = nullptr);
// The three-run grid of a connector with both ends free.
void BuildSimpleGrid(KVRouteWork& work);

void AddObstacleEdgeLines(KVRouteWork& work);
void AddGluedShapesMidLines(KVRouteWork& work);
void AddObstacleMidLines(KVRouteWork& work);
void AddTrunkLine(KVRouteWork& work);
void AddUserRunLines(KVRouteWork& work);
void AddBeginExitLines(KVRouteWork& work, int32_t imposedSide = 0);
// A horizontal and a vertical line through each point, cut around it by every obstacle (a
// region's walls too) and dropped where the point lies in one: a path through a region's middle
// where no obstacle lays lines. They weigh as obstacle edges, so they win no tie over those.
void AddLinesThrough(KVRouteWork& work, const std::vector<KV_DPOINT>& points);
void AddEndExitLines(KVRouteWork& work, int32_t imposedSide = 0);

// Router direction in which a glued end leaves its shape.
int32_t ChooseExitDirection(const KVRouteEnd& self, const KV_DPOINT& otherPoint, double margin);
inline int32_t ChooseBeginExitDirection(const KVRouteWork& work) {
  return ChooseExitDirection(work.begin, work.end.point, work.margin);
}
inline int32_t ChooseEndExitDirection(const KVRouteWork& work) {
  return ChooseExitDirection(work.end, work.begin.point, work.margin);
}
