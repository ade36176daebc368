/*
 * Serializes points and rectangles field by field.
 */
#include "model/cells/point_storage.h"

#include "model/cells/cell_storage.h"
#include "model/base/geometry/plane_geometry.h"

void KVPointSerialize(CKVBinArch& archive, KV_DPOINT& point) {
  kvcell::Serialize(archive, point.x);
  kvcell::Serialize(archive, point.y);
}

// The stored order is left, right, top, bottom; reordering these calls would misread existing
// data.
void KVRectSerialize(CKVBinArch& archive, KV_DRECT& rect) {
  kvcell::Serialize(archive, rect.left);
  kvcell::Serialize(archive, rect.right);
  kvcell::Serialize(archive, rect.top);
  kvcell::Serialize(archive, rect.bottom);
}
