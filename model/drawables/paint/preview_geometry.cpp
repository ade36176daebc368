/*
 * Converts a model rectangle to device pixels and clips an endless line to a rectangle. The
 * conversion shifts the tool's model origin for a moment and puts it back before it writes the
 * result. The clipping sorts the four corners by the side of the line they lie on, then has the
 * crossing computed for edges whose ends lie on opposite sides. On failure both leave their
 * outputs untouched.
 */
#include "model/drawables/paint/preview_geometry.h"

#include <cmath>

#include "model/base/draw/device_types.h"
#include "model/base/draw/tool.h"

bool ModelRectToDeviceRectAtOrigin(const KV_DRECT* r, RECT* out, CKVTool* tool) {
  if (r == nullptr || out == nullptr || tool == nullptr) return false;
  const double originX = tool->m_modelOriginX;
  const double originY = tool->m_modelOriginY;
  // The shift is added to the current origin, and both corners must be converted before the origin
  // is restored below.
  tool->SetModelOrigin(originX + r->left, originY + r->top);
  const KV_DPOINT topLeft = tool->ModelToDeviceDPoint(KV_DPOINT{r->left, r->top}, true);
  const KV_DPOINT bottomRight = tool->ModelToDeviceDPoint(KV_DPOINT{r->right, r->bottom}, true);
  tool->SetModelOrigin(originX, originY);
  out->left = SaturateToInt32(topLeft.x);
  out->top = SaturateToInt32(topLeft.y);
  out->right = SaturateToInt32(bottomRight.x);
  out->bottom = SaturateToInt32(bottomRight.y);
  // A corner a hair short of a pixel boundary still reaches it.
  const double roundRight = std::round(bottomRight.x);
  const double roundBottom = std::round(bottomRight.y);
  // For example, 99.9999995 lies 5e-7 from 100 and gives 100, while 99.9 keeps the value set
  // above. Left and top get no such correction.
  if (std::fabs(bottomRight.x - roundRight) < 1e-6) out->right = SaturateToInt32(roundRight);
  if (std::fabs(bottomRight.y - roundBottom) < 1e-6) out->bottom = SaturateToInt32(roundBottom);
  return true;
}

// A vertical edge gives x and the line gives y; a horizontal edge is solved for x. With k = 2, c =
// 1 and an edge at y = 5, x is 2. The division needs a nonzero k, which holds for the clipping
// below: the ends of a horizontal edge can only lie on opposite sides when the line is not level.
void IntersectLineWithEdge(double k, double c, KV_DPOINT e1, KV_DPOINT e2, KV_DPOINT* out) {
  if (out == nullptr) return;
  if (e1.x == e2.x && e1.y == e2.y && k * e1.x - e1.y + c == 0.0) {
    *out = e1;
  } else if (e1.x == e2.x) {
    *out = KV_DPOINT{e1.x, k * e1.x + c};
  } else {
    *out = KV_DPOINT{(e1.y - c) / k, e1.y};
  }
}

namespace {

int SignOfSide(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace

bool ClipLineToRect(KV_DPOINT p, double angle, const KV_DRECT* r, KV_DPOINT* a, KV_DPOINT* b) {
  if (r == nullptr || a == nullptr || b == nullptr) return false;
  const double k = std::tan(angle);
  const double c = p.y - k * p.x;
  // Near the vertical the slope is so large that rounding would swamp the side test, so corners
  // are then compared by x alone.
  const bool vertical = std::fabs(std::cos(angle)) < 1e-6;
  const KV_DPOINT corners[4] = {
      {r->left, r->top}, {r->right, r->top}, {r->right, r->bottom}, {r->left, r->bottom}};
  int signs[4];
  int zeros = 0;
  int positives = 0;
  int negatives = 0;
  for (int i = 0; i < 4; ++i) {
    // For the rectangle 0, 0, 10, 10 and a level line through (5, 5), the top corners give 5 and
    // the bottom ones -5. The left and right edges are therefore crossed, at (0, 5) and (10, 5).
    const double side =
        vertical ? corners[i].x - p.x : k * corners[i].x - corners[i].y + c;
    if (!std::isfinite(side)) return false;  // no line to clip (an angle of inf or NaN)
    signs[i] = SignOfSide(side);
    zeros += signs[i] == 0 ? 1 : 0;
    positives += signs[i] > 0 ? 1 : 0;
    negatives += signs[i] < 0 ? 1 : 0;
  }
  if (positives == 4 || negatives == 4) return false;
  if (zeros == 1 && (positives == 3 || negatives == 3)) return false;

  // The line runs along an edge or a diagonal, so the corners themselves are the answer, in corner
  // order.
  if (zeros >= 2) {
    KV_DPOINT* answers[2] = {a, b};
    int found = 0;
    for (int i = 0; i < 4 && found < 2; ++i) {
      if (signs[i] == 0) *answers[found++] = corners[i];
    }
    return true;
  }
  // Edges in the order top, left, right, bottom, each from its first corner to its second.
  static constexpr int kEdges[4][2] = {{0, 1}, {0, 3}, {1, 2}, {2, 3}};
  KV_DPOINT crossings[2];
  int crossed = 0;
  for (const auto& edge : kEdges) {
    if (crossed == 2) break;
    if (signs[edge[0]] * signs[edge[1]] < 0) {
      IntersectLineWithEdge(k, c, corners[edge[0]], corners[edge[1]], &crossings[crossed++]);
    }
  }
  // Edges that meet at the touched corner have a zero product and are skipped, so the one crossing
  // found lies on an edge away from it.
  if (zeros == 1) {
    if (crossed < 1) return false;
    for (int i = 0; i < 4; ++i) {
      if (signs[i] == 0) *a = corners[i];
    }
    *b = crossings[0];
    return true;
  }
  if (crossed < 2) return false;
  *a = crossings[0];
  *b = crossings[1];
  return true;
}
