/*
 * Converts a rectangle to world space corner by corner and supplies sines and cosines, worked out
 * in long double and rounded to double. EasySin and EasyCos each remember their last angle.
 */
#include "model/transformer.h"

#include <cmath>

#include "model/geometry/quad.h"

namespace {

struct AngleCache {
  double angle;
  double result;
};

}  // namespace

void CKVTransformer::RectToWorldQuad(const KV_DRECT& rect, KV_DQUAD& quad) {
  quad = KV_DQUAD::FromDRect(rect);
  LocalToWorld(quad.p0);
  LocalToWorld(quad.p1);
  LocalToWorld(quad.p2);
  LocalToWorld(quad.p3);
}

// The same computation as EasySin and EasyCos, so a point converts alike through either.
void CKVTransformer::ComputeSinCos(double angle, double& sine, double& cosine) {
  sine = static_cast<double>(std::sin(static_cast<long double>(angle)));
  cosine = static_cast<double>(std::cos(static_cast<long double>(angle)));
}

double EasySin(double angle) {
  // The starting pair is already true, as the sine of 0 is 0, so a first call with 0 computes
  // nothing.
  static AngleCache cache{0.0, 0.0};
  // A NaN angle never equals the cached one, so it is computed each time.
  if (angle != cache.angle) {
    cache.angle = angle;
    cache.result = static_cast<double>(std::sin(static_cast<long double>(angle)));
  }
  return cache.result;
}

double EasyCos(double angle) {
  static AngleCache cache{0.0, 1.0};
  if (angle != cache.angle) {
    cache.angle = angle;
    cache.result = static_cast<double>(std::cos(static_cast<long double>(angle)));
  }
  return cache.result;
}
