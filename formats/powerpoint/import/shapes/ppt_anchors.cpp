/*
 * Converts anchor bodies to rectangles in model units, writing the result only once all four
 * values were present.
 */
#include "formats/powerpoint/import/shapes/ppt_anchors.h"

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"

bool PptReadClientAnchor(CPptStream& stream, uint32_t length, PptShapeAnchor& out) {
  if (length != 8 && length != 16) return false;
  PptFieldReader in(stream);
  double values[4];
  for (double& value : values) value = (length == 8 ? in.S16() : in.S32()) * kPptMasterToModel;
  if (!in.Ok()) return false;
  // The stored order is top, left, right, bottom, hence the swapped first two.
  out = {values[1], values[0], values[2], values[3]};
  return true;
}

bool PptReadChildAnchor(CPptStream& stream, uint32_t length, PptShapeAnchor& out) {
  // A longer body is accepted; its first 16 bytes are used.
  if (length < 16) return false;
  PptFieldReader in(stream);
  double values[4];
  for (double& value : values) value = in.S32() * kPptMasterToModel;
  if (!in.Ok()) return false;
  out = {values[0], values[1], values[2], values[3]};
  return true;
}
