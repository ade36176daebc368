// The constrained place is measured from the end that stays, so the line keeps its direction
// class whatever way the pointer wanders.
#include "view/tools/drag/view_constrained_drag.h"

#include "model/placed/end_points.h"
#include "model/placed/place_object.h"
#include "view/tools/rules/constrain_rules.h"

KV_DPOINT ConstrainedEndDelta(CKVPlaceObject* line, bool begin, KV_DPOINT pointer) {
  if (line == nullptr || !line->IsOneDimensional()) return {0.0, 0.0};
  const KV_DPOINT anchor = begin ? line->GetWorldEnd() : line->GetWorldBegin();
  const KV_DPOINT moved = begin ? line->GetWorldBegin() : line->GetWorldEnd();
  const KV_DPOINT target = ConstrainToEightDirections(anchor, pointer);
  return {target.x - moved.x, target.y - moved.y};
}
