// What the object sheet's own pages share: item ids from the panels' control ids, and the
// drawable whose cells a page shows.
#pragma once

#include <cstdint>

#include "model/cells/objects/kind.h"
#include "model/drawables/paint/paint.h"

constexpr int32_t PageItemId(uint32_t controlId) { return static_cast<int32_t>(controlId); }

// The object's drawing attributes; null for no object or one without them (a guide).
inline CKVPaint* PageDrawableOf(CKVPlaceObject* object) {
  return object != nullptr && object->IsKindOf(kKindPaint) ? object->AsPaint() : nullptr;
}
