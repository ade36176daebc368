// Arrow-key steps beyond the handles: marked pins, control handles and connection points move on
// their own; with Shift a whole object's leading edge lands on the grid and the rest of the
// selection keeps its place relative to it; a selection stepped out of the window is brought back.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"

class CKVCommandHistory;
class CKVPlaceObject;
class KVToolHost;

// The correction along the step's axis that puts the object's handle (7 left, 3 right, 1 up,
// 5 down) on the grid.
KV_DPOINT NudgeEdgeCorrection(KVToolHost& host, CKVPlaceObject& object, int32_t handleCode, bool horizontal);
// Whether the entry has marked parts an arrow key moves (pins and control handles; connection
// points with the Connection Point tool).
bool HasNudgedPartMarks(KVToolHost& host, const KVSelectionEntry& entry);
// Moves the entry's marked parts by the step; false when it has none.
bool NudgeMarkedParts(KVToolHost& host, KVSelectionEntry& entry, KV_DPOINT offset, bool toGrid, bool horizontal,
                      CKVCommandHistory* history);
// Scrolls after the selection when a step took all of it out of the window.
void KeepNudgedSelectionInSight(KVToolHost& host, KV_DPOINT offset);
