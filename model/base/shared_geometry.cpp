/*
 * Scales rectangles to fit inside others, and turns a cubic curve into points. The integer fit
 * converts to doubles, runs the double fit and rounds only its final sides, so scaling and
 * centring work on unrounded values.
 */
#include "model/base/shared_geometry.h"

#include <algorithm>

double ScaleToFit(const KV_DRECT& source, const KV_DRECT& destination) {
  double width = destination.right - destination.left;
  double height = destination.bottom - destination.top;
  if (width == 0 || height == 0) return 0;
  // The larger ratio wins, so the tighter side decides and the other side has room left.
  return std::max((source.right - source.left) / width, (source.bottom - source.top) / height);
}

void FitRect(KV_DRECT& out, const KV_DRECT& source, const KV_DRECT& destination) {
  double s = ScaleToFit(source, destination);
  double w = 0;
  double h = 0;
  if (s != 0) {
    w = (source.right - source.left) / s;
    h = (source.bottom - source.top) / s;
  }
  // Half the spare room goes before the rectangle. A 200 x 100 source in a 100 x 100 destination
  // at 0,0 has s = 2, w = 100 and h = 50, so top is 25 and bottom 75.
  out.left = destination.left - (destination.left + w - destination.right) / 2;
  out.top = destination.top - (destination.top + h - destination.bottom) / 2;
  out.right = out.left + w;
  out.bottom = out.top + h;
}

void FitRectCentred(KVIntRect& out, int32_t sourceLeft, int32_t sourceTop, int32_t sourceRight,
                    int32_t sourceBottom, int32_t destinationLeft, int32_t destinationTop,
                    int32_t destinationRight, int32_t destinationBottom) {
  KV_DRECT source{double(sourceLeft), double(sourceTop), double(sourceRight), double(sourceBottom)};
  KV_DRECT destination{double(destinationLeft), double(destinationTop), double(destinationRight),
                       double(destinationBottom)};
  KV_DRECT fitted;
  FitRect(fitted, source, destination);
  fitted.ToIntRect(out, true);
}

void FlattenCubicBezier(std::vector<KV_DPOINT>& points, const KV_DPOINT (&control)[4]) {
  points.push_back(control[0]);
  auto mix = [](const KV_DPOINT& p, const KV_DPOINT& q, double a, double b) {
    return KV_DPOINT{p.x * a + q.x * b, p.y * a + q.y * b};
  };
  // Repeated mixing of neighbouring points (de Casteljau). Thirty-seconds are exact in binary, so
  // the weights end at exactly 0 and 1.
  for (int k = 0; k <= 32; ++k) {
    double a = (32 - k) / 32.0;
    double b = k / 32.0;
    KV_DPOINT p01 = mix(control[0], control[1], a, b);
    KV_DPOINT p12 = mix(control[1], control[2], a, b);
    KV_DPOINT p23 = mix(control[2], control[3], a, b);
    KV_DPOINT p012 = mix(p01, p12, a, b);
    KV_DPOINT p123 = mix(p12, p23, a, b);
    points.push_back(mix(p012, p123, a, b));
  }
}
