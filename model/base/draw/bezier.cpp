/*
 * Evaluates a cubic curve by repeated linear interpolation at 33 evenly spaced parameters and
 * appends the points to the caller's list.
 */
#include "model/base/draw/bezier.h"

namespace {

KV_DPOINT Lerp(const KV_DPOINT& a, const KV_DPOINT& b, double u, double v) {
  return {a.x * u + b.x * v, a.y * u + b.y * v};
}

}  // namespace

void SampleCubicBezier(std::vector<KV_DPOINT>& out, const KV_DPOINT& p0, const KV_DPOINT& p1,
                       const KV_DPOINT& p2, const KV_DPOINT& p3) {
  // The k = 0 step gives p0 again, so a call appends 34 points.
  out.push_back(p0);
  for (int k = 0; k <= 32; ++k) {
    const double u = (32 - k) / 32.0;
    const double v = k / 32.0;
    const KV_DPOINT a = Lerp(p0, p1, u, v);
    const KV_DPOINT b = Lerp(p1, p2, u, v);
    const KV_DPOINT c = Lerp(p2, p3, u, v);
    const KV_DPOINT d = Lerp(a, b, u, v);
    const KV_DPOINT e = Lerp(b, c, u, v);
    out.push_back(Lerp(d, e, u, v));
  }
}
