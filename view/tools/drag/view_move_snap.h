// The move of the selection since the last step: snapped by the moved objects' own key points,
// or along the dominant axis with Shift.
#pragma once

#include "model/base/geometry/plane_geometry.h"

class KVToolHost;

// `currentRaw` is the pointer's raw point, which a snap shifts by the same adjustment; `carry`
// holds the press point minus the current point of the last step and is updated.
KV_DPOINT SnappedMoveDelta(KVToolHost& host, KV_DPOINT& currentRaw, KV_DPOINT& carry);
