// The outline of a free-form shape as OfficeArt writes it: a list of path points in master units
// turned into the pVertices and pSegmentInfo arrays. Arcs are written as cubic curves, one per
// piece of at most an eighth of a turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum : uint8_t {
  kPptPointStart = 1,       // start of a sub-path
  kPptPointLine = 2,        // end of a line
  kPptPointCurveStart = 3,  // first control point of a cubic curve
  kPptPointControl = 4,     // second control point
  kPptPointCurveEnd = 5,    // end of the curve
};

struct PptPathPoint {
  double x = 0.0;
  double y = 0.0;
  uint8_t kind = kPptPointStart;
  bool close = false;  // the point ends a section
};

class CPptPathBuilder {
 public:
  void Add(double x, double y, uint8_t kind, bool close = false);
  // The arc from the current point around (cx, cy) with radii rx and ry (master units), starting
  // at parameter angle `start` and sweeping `sweep` radians, its axes turned by `rotation`.
  // Each piece of at most pi/4 becomes one cubic curve; close marks the last end point.
  void AddArc(double rx, double ry, double start, double sweep, double rotation, bool close);
  // Appends the points from `from` to the end once more, backwards, so that an unfilled section
  // of a shape with filled ones encloses no area.
  void TraceBack(size_t from);

  const std::vector<PptPathPoint>& Points() const { return m_points; }
  std::vector<PptPathPoint>& MutablePoints() { return m_points; }
  bool Empty() const { return m_points.empty(); }

 private:
  std::vector<PptPathPoint> m_points;
};

struct PptPathArrays {
  std::vector<uint8_t> vertices;  // IMsoArray: header and elements
  std::vector<uint8_t> segments;
};

// Both arrays of the points, moved so that no coordinate is negative (coordinates that do not fit
// 16 bits make the vertex array use 8-byte elements); empty arrays for more than 65535 elements.
PptPathArrays BuildPptPathArrays(const std::vector<PptPathPoint>& points);

// Number of curve pieces of an arc sweep.
int32_t PptArcPieceCount(double sweep);
