/*
 * Maps anchors between the nested coordinate systems of grouped shapes. A group's rectangle is
 * read first, then turned into an origin and scale, and each child's anchor is mapped with those.
 * For a nested group the outer transform goes in as the parent, so the scales multiply down the
 * levels. Quarter-turned shapes are put into their stored orientation around the mapping.
 */
#include "formats/powerpoint/import/shapes/ppt_group_transform.h"

#include <utility>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"

bool PptReadGroupRect(CPptStream& stream, uint32_t length, PptGroupRect& out) {
  if (length < 16) return false;
  PptFieldReader in(stream);
  int32_t values[4];
  for (int32_t& value : values) value = static_cast<int32_t>(in.S32() * kPptMasterToModel);
  if (!in.Ok()) return false;
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

bool PptIsQuarterTurned(int degrees) {
  return (degrees >= 45 && degrees <= 134) || (degrees >= 225 && degrees <= 314);
}

// Anchor 0, 0, 100, 40 has its centre at 50, 20 and becomes 30, -30, 70, 70. A mirrored anchor
// gives negative half sides, so the swaps put left before right and top before bottom.
PptShapeAnchor PptTurnQuarter(const PptShapeAnchor& anchor) {
  const double centreX = (anchor.left + anchor.right) / 2;
  const double centreY = (anchor.top + anchor.bottom) / 2;
  const double halfWidth = (anchor.right - anchor.left) / 2;
  const double halfHeight = (anchor.bottom - anchor.top) / 2;
  PptShapeAnchor turned{centreX - halfHeight, centreY - halfWidth, centreX + halfHeight, centreY + halfWidth};
  if (turned.left > turned.right) std::swap(turned.left, turned.right);
  if (turned.top > turned.bottom) std::swap(turned.top, turned.bottom);
  return turned;
}

PptShapeAnchor PptMapChildAnchor(const PptShapeAnchor& anchor, bool quarterTurned, const PptGroupTransform& group) {
  // A quarter-turned anchor is mapped in its stored orientation and turned again afterwards.
  const PptShapeAnchor stored = quarterTurned ? PptTurnQuarter(anchor) : anchor;
  const double width = stored.right - stored.left;
  const double height = stored.bottom - stored.top;
  PptShapeAnchor mapped;
  // The result is relative to the group's own corner: with origin 100 and scale 0.5, left 200 and
  // right 300 become 50 and 100.
  mapped.left = (stored.left - group.originX) * group.scaleX;
  mapped.top = (stored.top - group.originY) * group.scaleY;
  mapped.right = mapped.left + width * group.scaleX;
  mapped.bottom = mapped.top + height * group.scaleY;
  return quarterTurned ? PptTurnQuarter(mapped) : mapped;
}

PptGroupTransform PptEnterGroup(const PptGroupTransform& parent, double width, double height,
                                const PptGroupRect& rect, bool quarterTurned) {
  PptGroupTransform group;
  group.inGroup = true;
  group.originX = rect.left;
  group.originY = rect.top;
  // Widened to 64 bits because the difference of two extreme 32-bit values does not fit in 32.
  const int64_t rectWidth = int64_t{rect.right} - rect.left;
  const int64_t rectHeight = int64_t{rect.bottom} - rect.top;
  const double sx = rectWidth != 0 ? width / static_cast<double>(rectWidth) : 1.0;
  const double sy = rectHeight != 0 ? height / static_cast<double>(rectHeight) : 1.0;
  double scaleX = parent.scaleX;
  double scaleY = parent.scaleY;
  if (quarterTurned) std::swap(scaleX, scaleY);
  group.scaleX = sx * scaleX;
  group.scaleY = sy * scaleY;
  return group;
}
