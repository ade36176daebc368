// Rules of marked vertices: Shift while they are dragged keeps the first marked vertex at 0, 45
// or 90 degrees from a neighbouring vertex of its outline, and the arrow keys move them on their
// own, with Shift bringing the first one onto the grid along the step's axis.
#pragma once

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"

class CKVCommandHistory;
class KVToolHost;

// The first marked vertex (moved) and the neighbour it keeps its direction to (anchor), in page
// coordinates; false without a marked vertex.
bool GetVertexConstraintPoints(KVToolHost& host, KV_DPOINT& anchor, KV_DPOINT& moved);
// The step that puts the first marked vertex on 0, 45 or 90 degrees from its neighbour, and the
// constrained place of the pointer (`target`); false, with neither, without a marked vertex.
bool ConstrainedVertexStep(KVToolHost& host, KV_DPOINT& target, KV_DPOINT& delta);
// Moves the entry's marked vertices together by the step; false when the entry has none or an
// earlier object's marked vertices took the step.
bool NudgeMarkedVertices(KVToolHost& host, KVSelectionEntry& entry, KV_DPOINT offset, bool toGrid, bool horizontal,
                         CKVCommandHistory* history);
