// Arrowheads at line ends: a small figure with its tip at the origin and its body along +x,
// placed on the end of a device-space polyline by the drawing port.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry/plane_geometry.h"

class CKVMetaDC;

struct KVArrowFigure {
  bool filled = true;
  std::vector<KV_DPOINT> points;  // head units
};

// Where a head sits on a polyline. `index` names the point that the crossing replaces when the
// line is shortened: for the begin end the first point of the crossed segment, for the end end
// its last point. `t` lies outside 0..1 when the circle crosses no segment.
struct KVArrowPlacement {
  double t = -1.0;
  int32_t index = -1;
  KV_DPOINT crossing;
  KV_DPOINT position;
  double angle = 0.0;  // direction from the tip back along the line
  double scale = 1.0;
};

// Size codes 0..4 scale heads by 0.5, 0.75, 1, 1.5 and 2; any other code by 1.
double GetLineEndScale(int32_t sizeCode);

class CKVArrow {
 public:
  void ComputePlacement(double widthScale, const KV_DPOINT* points, int32_t count, bool atBegin,
                        int32_t sizeCode, double defaultAngle, KVArrowPlacement& placement) const;
  // Shortens the polyline under the head; answers the number of points removed at the front.
  int32_t TrimPolyline(KV_DPOINT* points, int32_t* count, bool atBegin,
                       const KVArrowPlacement& placement) const;
  void Draw(CKVMetaDC& port, const KVArrowPlacement& placement) const;

  std::vector<KVArrowFigure> figures;
  int32_t width = 0;
  int32_t height = 0;
  bool shortensLine = true;
};

// The built-in heads (line-end codes 1..60 as rows 0..59), filled once at start-up.
const std::vector<CKVArrow>& BuiltInArrows();
void SetBuiltInArrows(std::vector<CKVArrow> heads);
inline constexpr int32_t kBuiltInArrowCount = 60;

// The head a line-end code draws: 0 none; 1..60 built-in code - 1; 62 and above the document's
// own head code - 62 when it exists; any other code (negative, 61, an own code past the
// document's heads) built-in head 0. Null when the table asked for is not filled.
const CKVArrow* LineEndHead(int32_t code, const std::vector<CKVArrow>* ownHeads);
