// Snapping of a model point to the grid, to guides and to points of other objects, from settings
// read once per call: the grid's crossings win over its lines, crossings of guides (and of grid
// lines with guides) and the objects' points are points too, and a single grid or guide line
// moves only one coordinate.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// Bits of the document's snap options word.
inline constexpr uint32_t kSnapOn = 0x1;
inline constexpr uint32_t kSnapToGrid = 0x4;
inline constexpr uint32_t kSnapToGuides = 0x8;
inline constexpr uint32_t kSnapToGeometry = 0x10;
inline constexpr uint32_t kSnapToHandles = 0x20;
inline constexpr uint32_t kSnapToVertices = 0x40;
inline constexpr uint32_t kSnapToConnectionPoints = 0x80;

// The angle of an upright guide, as guides store it.
inline constexpr double kUprightGuideAngle = 1.57079632675;

// What a snap found: nothing, a line (one coordinate moved) or a point (both).
enum KVSnapKind : int32_t { kSnapNothing = 0, kSnapLine = 1, kSnapPointKind = 3 };

struct KVSnapSettings {
  uint32_t options = 0;
  // Model lengths of the snap sensitivity, per axis.
  double tolX = 0.0;
  double tolY = 0.0;
  // The grid: steps and origin in model units.
  double stepX = 0.0;
  double stepY = 0.0;
  double originX = 0.0;
  double originY = 0.0;
  double pageWidth = 0.0;
  double pageHeight = 0.0;
  // Guides that may be snapped to: y of the horizontal ones, x of the vertical ones.
  std::vector<double> horizontalGuides;
  std::vector<double> verticalGuides;
  // Points of other objects near the point (vertices, handles, connection points, outline
  // points), in the order the objects offer them; each is a point candidate.
  std::vector<KV_DPOINT> objectPoints;
};

// Moves the point to the best candidate within the tolerances and answers its kind.
int32_t SnapModelPoint(const KVSnapSettings& settings, KV_DPOINT& point);
// Halves go away from zero.
double NearestWhole(double value);
