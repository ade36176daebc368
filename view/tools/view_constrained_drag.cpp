// Shift while a line's end is dragged keeps the line at 0, 45 or 90 degrees: the end goes to the
// constrained place of the pointer, measured from the other end.
#include "model/placed/end_points.h"
#include "view/kalven_view.h"
#include "view/tools/constrain_rules.h"

KV_DPOINT CKalvenView::ComputeConstrainedDelta() {
  CKVPlaceObject* object = m_pressPoint.object;
  if (object == nullptr || !object->IsOneDimensional()) return {0.0, 0.0};
  const bool begin = m_trackingMode == kTrackDraggingBegin;
  const KV_DPOINT anchor = begin ? object->GetWorldEnd() : object->GetWorldBegin();
  const KV_DPOINT moved = begin ? object->GetWorldBegin() : object->GetWorldEnd();
  const KV_DPOINT target = ConstrainToEightDirections(anchor, m_currentPoint.snapped);
  return {target.x - moved.x, target.y - moved.y};
}
