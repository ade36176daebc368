// How few runs a route needs to cross a stretch of the page past the boxes in its way: the router
// leaves out a try whose region no route of few runs can cross.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// The fewest runs along x that cross `leg` from its left edge to its right without entering the
// inside of any of `blockers`, stepping across (along y, within the leg) between them anywhere: no
// route crossing the leg takes fewer runs along it. A run may follow a box's edge, and pass
// between two boxes that touch. Capped at `most`, which also stands for no crossing at all.
// Reorders `blockers`.
int32_t FewestRunsAcross(const KV_DRECT& leg, std::vector<KV_DRECT>& blockers, int32_t most);
