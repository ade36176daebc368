// Group coordinate systems of a drawing: each group's own rectangle (FSPGR) maps its children's
// anchors into its parent's, down to the page. Shapes turned by about a quarter store their
// anchor turned back, so their width and height are exchanged.
#pragma once

#include <cstdint>

#include "formats/powerpoint/import/shapes/ppt_anchors.h"
#include "formats/powerpoint/records/ppt_stream.h"

// The transform that the children of one group container are read under.
struct PptGroupTransform {
  int32_t originX = 0;  // the group rectangle's left and top, in model units
  int32_t originY = 0;
  double scaleX = 1.0;  // model units per group unit
  double scaleY = 1.0;
  bool inGroup = false;
};

// A group's own rectangle, converted to whole model units (truncated toward zero).
struct PptGroupRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// An FSPGR body: four 32-bit values; false when they are not there.
bool PptReadGroupRect(CPptStream& stream, uint32_t length, PptGroupRect& out);

// Whether a shape turned by `degrees` (0 to 359) stores its anchor a quarter turn back: 45 to 134
// and 225 to 314.
bool PptIsQuarterTurned(int degrees);

// The rectangle turned a quarter about its centre: width and height exchanged.
PptShapeAnchor PptTurnQuarter(const PptShapeAnchor& anchor);

// A child anchor mapped from its group's units into the container's model units.
PptShapeAnchor PptMapChildAnchor(const PptShapeAnchor& anchor, bool quarterTurned, const PptGroupTransform& group);

// The transform of a group's children: `width` and `height` are the group's anchor size before
// mapping (in its parent's units), `rect` its own rectangle. A rectangle without width or height
// scales by 1 along that side.
PptGroupTransform PptEnterGroup(const PptGroupTransform& parent, double width, double height,
                                const PptGroupRect& rect, bool quarterTurned);
