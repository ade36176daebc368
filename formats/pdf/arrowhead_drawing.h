// Arrowheads on the ends of the path buffer: the line is cut back where the head begins and the
// head's figures are drawn turned to the line's direction, in the colour and width in force.
#pragma once

#include <vector>

#include "formats/pdf/path_point.h"
#include "model/base/geometry/plane_geometry.h"

class CKVArrow;
class ExportDevice;

struct HeadPlacement {
  KV_DPOINT tip;
  double angle = 0.0;  // radians, from the tip back along the line
};

// Finds where the circle of the head's reach (`headScale` head units to the model unit) about
// the path's first or last point crosses the path, shortens the path there unless the head lets
// the line run to its tip, and answers the tip and the direction. A path that never leaves the
// circle keeps its points and takes the direction of its segment next to the tip.
HeadPlacement CutPathForHead(std::vector<PathPoint>& path, bool atStart, double headScale,
                             const CKVArrow& head);
// One head at the start or the end of the device's path buffer, at a line-end size code.
void DrawLineHead(ExportDevice& device, const CKVArrow& head, bool atStart, int sizeCode);
