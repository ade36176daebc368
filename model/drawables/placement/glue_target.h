// Where a line's end glues when it is let go on a drawing: the topmost two-dimensional drawable
// under the point, by a connection point within reach or by its frame.
#pragma once

#include "model/base/geometry/plane_geometry.h"

class CKVPaint;
class CKVPaintObjContainer;
class CKVPlaceObject;
struct KVGlueRequest;

// The topmost drawable of the container under the world point, other than `self` (compared by
// address: an object not yet registered carries no id to compare) and the groups holding it: a
// connection point within `reach` on both axes glues to that point, else the frame holding the
// point glues the whole shape. Null when nothing is there; `request` is set when something is.
CKVPaint* FindGlueTargetAt(CKVPaintObjContainer& container, const CKVPlaceObject* self, KV_DPOINT worldPoint,
                           double reach, KVGlueRequest& request);
