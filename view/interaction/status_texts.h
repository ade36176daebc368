// The status bar's texts for the active drawing window: where the pointer is, the size and angle
// (only the angle while turning) of the first selected object, and its id.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/view_types.h"

class CKVDocument;
class CKVPlaceObject;
class CKVServiceObj;

// The pointer text only with a point; the object and id texts from the first selected object
// (`first`, null for none) as the gesture's mode shows it, else from the first selected guide
// (`guide`, null for none). Nothing without a document.
KVStatusTexts ComposeStatusTexts(CKVDocument* document, CKVPlaceObject* first, CKVServiceObj* guide,
                                 int32_t trackingMode, bool tracking, const KV_DPOINT* point);
