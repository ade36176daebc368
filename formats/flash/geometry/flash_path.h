// An exported outline: segments in drawing order, made of lines and quadratic curves before it is
// written, since SWF shapes know no other edges.
#pragma once

#include <cstddef>
#include <vector>

#include "formats/flash/geometry/flash_curve.h"

// Splits a path may spend on approximating its cubic curves; what is left then stays cubic and is
// not written. Reached only by curves that never settle (non-finite or degenerate points).
inline constexpr int kFlashMaxCubicSplits = 2501;
// A cubic becomes one quadratic when the two stay within this distance at t = 1/8 .. 7/8.
inline constexpr double kFlashCubicTolerance = 20.0;
// A path whose last end lies closer than this to its last move point is closed exactly.
inline constexpr double kFlashCloseDistance = 10.0;

class CFlashPath {
 public:
  std::vector<CFlashCurve>& Segments() { return m_segments; }
  const std::vector<CFlashCurve>& Segments() const { return m_segments; }
  void Add(const CFlashCurve& segment) { m_segments.push_back(segment); }
  bool IsEmpty() const { return m_segments.empty(); }
  size_t Size() const { return m_segments.size(); }

  // Replaces every arc by quadratic pieces (lines where a piece's control point falls on its
  // chord), at most one piece per quarter turn of sweep.
  void ConvertArcs();
  // Replaces every cubic by quadratics and lines, splitting it where one quadratic is too far off.
  // Returns the number of splits spent.
  int ApproximateCubics();
  // Moves each line and quadratic so that it starts where the one before it ends, and closes a
  // nearly closed outline exactly.
  void JoinSegments();

 private:
  std::vector<CFlashCurve> m_segments;
};

// The quadratic pieces of one arc, appended to `out`.
void FlashAppendArcPieces(const CFlashCurve& arc, std::vector<CFlashCurve>& out);
