// The circular style's finishing step: the children on an arc around the parent, then the
// whole drawn inside the circle that encloses them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "wizards/chart/tree_nodes.h"
#include "wizards/layout/layout_ops.h"

namespace kvwiz {
namespace {

constexpr double kCircleArcFactor = 150.79644720000002;
constexpr double kCircleTurn = 6.2831853;
constexpr double kCircleInverseTurn = 0.15915494327375637;

// Cuts towards zero. NaN and infinities become 0 and large values are clamped first, because
// casting a double outside the int64_t range is undefined.
int64_t TruncToInt(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int64_t>(std::clamp(value, -1e15, 1e15));
}

// Keeps to half the 32-bit range, so the sum of two clamped values, such as a child's x plus the
// final shift, cannot overflow.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN / 2, INT32_MAX / 2));
}

struct EnclosingCircle {
  int64_t cx = 0;
  int64_t cy = 0;
  int64_t r2 = 0;

  // Points inside or on the circle change nothing. Otherwise d is larger than r, hence above zero
  // when it divides. The new centre lies midway between the point and the spot on the old circle
  // farthest from it, which is what (g * c - r * p) / d works out.
  void Grow(int64_t px, int64_t py) {
    const double dx = double(cx - px), dy = double(cy - py);
    const double d2 = dx * dx + dy * dy;
    if (d2 <= double(r2)) return;
    const double r = std::sqrt(double(r2));
    const double d = std::sqrt(d2);
    const double g = r + d;
    r2 = TruncToInt(0.5 * g * g);
    cx = (px + TruncToInt((g * double(cx) - r * double(px)) / d)) / 2;
    cy = (py + TruncToInt((g * double(cy) - r * double(py)) / d)) / 2;
  }
  void GrowBySquare(int64_t x, int64_t y, int64_t half) {
    Grow(x - half, y - half);
    Grow(x + half, y - half);
    Grow(x - half, y + half);
    Grow(x + half, y + half);
  }
};

}  // namespace

// Runs as the finish step, after the children have been put in a line and contentWidth is known.
// It spreads them along an arc length, wraps that length around a circle centred on the parent,
// grows an enclosing circle over the result and shifts everything so that circle starts at the
// origin.
void Circle(TreeLayout& node) {
  auto& branches = node.Branches();
  auto& leaves = node.Leaves();
  const int64_t firstLeafWidth = leaves.empty() ? 0 : leaves.front()->width;

  // The arc: each child takes a length growing with the cube of its width.
  const double r0 = double(node.contentWidth / 2);
  double cubes = double(leaves.size()) * std::pow(double(firstLeafWidth), 3);
  for (const TreeLayout* branch : branches) cubes += std::pow(double(branch->boxWidth), 3);
  // When the children's cubes are small against the first term, b comes close to 2 * r0, the
  // content width. It can turn negative when they are large, but it divides twice below, so the
  // extra length does not.
  int64_t b = TruncToInt(2 * std::pow(r0, 4) * kCircleArcFactor /
                         (std::pow(r0, 3) * kCircleArcFactor - cubes));
  if (b == 0) b = 1;  // a small parent with huge children: no division by zero
  int64_t s = 0;
  for (TreeLayout* branch : branches) {
    const double g = branch->boxWidth;
    const double e = g * g * g / (double(b) * double(b));
    branch->x = Clamp32(TruncToInt(double(s) + e / 2));
    s += TruncToInt(g + e);
  }
  if (!leaves.empty()) {
    const int64_t g = firstLeafWidth;
    // Integer form of the branch formula: width 40 with b = 100 gives 64000 / 100 / 100 = 6, so
    // each leaf takes 46 and starts 3 in.
    const int64_t e = (g * g * g / b) / b;
    const int64_t step = g + e;
    for (TreeLayout* leaf : leaves) {
      leaf->x = Clamp32(TruncToInt(double(s) + double(e) / 2));
      s += step;
    }
  }
  const int64_t total = s;
  // No length to share out: the values set by the earlier steps stay, and onCircle would divide by
  // zero.
  if (total == 0) return;

  // The radius whose circumference is `total`: 628 gives 100. The parent's own reach is the lower
  // bound.
  int64_t radius = TruncToInt(double(total) * kCircleInverseTurn + 0.5);
  const int64_t ownReach = (node.width >> 1) + (node.contentHeight >> 1);
  if (ownReach > radius) radius = ownReach;

  int64_t minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  auto onCircle = [&](int64_t along, int64_t& u, int64_t& v) {
    const double angle = double(along) * kCircleTurn / double(total);
    u = TruncToInt(double(radius) * std::cos(angle) + 0.5);
    v = TruncToInt(double(radius) * std::sin(angle) + 0.5);
  };
  for (TreeLayout* branch : branches) {
    const int64_t t = (branch->contentWidth >> 1) + 1;
    int64_t u = 0, v = 0;
    onCircle(branch->x + t, u, v);
    // Until here x was a distance along the arc; now x and y become coordinates relative to the
    // circle's centre. A branch is stored t before its point, a leaf at the point itself.
    branch->x = Clamp32(u - t);
    branch->y = Clamp32(v - t);
    minX = std::min(minX, u - 2 * t);
    maxX = std::max(maxX, u);
    minY = std::min(minY, v - 2 * t);
    maxY = std::max(maxY, v);
  }
  for (TreeLayout* leaf : leaves) {
    const int64_t t = (leaf->width >> 1) + 1;
    int64_t u = 0, v = 0;
    onCircle(leaf->x + t, u, v);
    leaf->x = Clamp32(u);
    leaf->y = Clamp32(v);
    minX = std::min(minX, u - t);
    maxX = std::max(maxX, u + t);
    minY = std::min(minY, v - t);
    maxY = std::max(maxY, v + t);
  }

  EnclosingCircle circle;
  const int64_t half = std::max(maxX - minX, maxY - minY) >> 1;
  circle.r2 = half * half;
  for (const TreeLayout* leaf : leaves) circle.GrowBySquare(leaf->x, leaf->y, firstLeafWidth);
  for (const TreeLayout* branch : branches)
    circle.GrowBySquare(branch->x, branch->y, branch->boxWidth >> 1);

  const int64_t enclosing = TruncToInt(std::sqrt(double(circle.r2)));
  // The parent stood at (0, 0), so this shift is also its own position afterwards.
  const int32_t dx = Clamp32(enclosing - circle.cx);
  const int32_t dy = Clamp32(enclosing - circle.cy);
  for (TreeLayout* branch : branches) {
    branch->x += dx;
    branch->y += dy;
  }
  for (TreeLayout* leaf : leaves) {
    leaf->x += dx;
    leaf->y += dy;
  }
  node.ownX = dx;
  node.ownY = dy;
  node.contentX = 0;
  node.contentY = 0;
  node.contentWidth = node.contentHeight = Clamp32(2 * enclosing);
}

}  // namespace kvwiz
