// Geometry the guides and the picture exports share with the off-screen renderings: a model
// rectangle in device pixels with its top-left at the device origin, and a line through a point
// at an angle clipped to a rectangle.
#pragma once

#include "model/base/geometry/plane_geometry.h"

class CKVTool;
struct RECT;

// The rectangle in device pixels of the tool, its top-left corner at the model origin for the
// conversion; right and bottom within 1e-6 of a whole pixel are taken as that pixel. False
// without a tool, rectangle or answer.
bool ModelRectToDeviceRectAtOrigin(const KV_DRECT* r, RECT* out, CKVTool* tool);

// Where the line through p at angle (radians) enters and leaves r. False when it misses r, only
// touches one corner, or the angle gives no line; a and b are then left alone.
bool ClipLineToRect(KV_DPOINT p, double angle, const KV_DRECT* r, KV_DPOINT* a, KV_DPOINT* b);

// The crossing of the line y = k x + c with the edge from e1 to e2, which is vertical, horizontal
// or a single corner on the line.
void IntersectLineWithEdge(double k, double c, KV_DPOINT e1, KV_DPOINT e2, KV_DPOINT* out);
