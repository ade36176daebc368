// The side at which an automatically glued end of a self-routing connector leaves its shape: the
// glue index's side while its way out is free, else the side with the shortest trial route.
// Side codes: 0 bottom, 1 top, 2 left, 3 right.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/routing/routing_index.h"
#include "model/placed/shape_frame.h"

struct KVRouteEnd;
struct KVRouteWork;

inline constexpr int32_t kSideUnknown = 5;

struct KVSideCandidate {
  double length = -1.0;  // -1: no route from this side
  int32_t vertexCount = 0;
  int32_t side = 0;
};

// Router direction of a side code (0 gives down, 1 up, 2 left, 3 right; anything else 0).
int32_t SideToDirection(int32_t side);
// Id of the first obstacle (not excluded, not the shape) covering the side's exit point, or -1.
int32_t FirstBlockingObstacle(const KVRouteWork& work, const KVRouteEnd& shape, int32_t side);
// Routes from each candidate side of the evaluated end to `farPoint`, leaving the far end by
// `farSide`, and fills each candidate's length and vertex count.
void EvaluateSideCandidates(KVRouteWork& work, bool forBegin, const KV_DPOINT& farPoint,
                            std::vector<KVSideCandidate>& table, int32_t farSide);
// Whether the begin (or end) keeps the glue index's side `querySide` without the obstacles being
// collected: the glued shapes' obstacle boxes are apart and nothing the collection for `query`
// could take in covers the side's way out. ChooseGluedSide would keep the side then too; when this
// answers false, collect and ask it.
bool KeepsGluedSideUncollected(CKVRoutingIndex& index, const KVObstacleQuery& query, const KVRouteWork& work,
                               bool forBegin, int32_t querySide);
// The side of the begin (or end) from the obstacles already collected into `work`. `querySide` is
// the glue index's answer for this end and `farSide` its answer for the other end (or
// kSideUnknown): both are read from the scene, never from a side an earlier choice stored, so the
// two ends choose the same sides whichever goes first. Blockers that no trial gets around are
// appended to `exclusions`; the work's points and exclusion marks are left as they came.
int32_t ChooseGluedSide(KVRouteWork& work, bool forBegin, int32_t querySide, int32_t farSide,
                        std::vector<int32_t>& exclusions);
