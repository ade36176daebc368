/*
 * Converts rectangles to world quads and computes sines and cosines, either directly or through
 * one-entry memos in the model context.
 */
#include "model/cells/objects/transformer_interface.h"

#include <cmath>

#include "model/base/geometry/quad.h"
#include "model/base/model_context.h"

// Each corner is converted separately, because a turned frame no longer yields an upright
// rectangle.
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

// The comparison is exact, so the slightest change in angle recomputes. Sine and cosine have
// separate memos, so alternating calls for one angle do not evict each other.
double EasySin(double angle) {
  KVAngleMemo& cache = ModelContext().lastSine;
  if (angle != cache.angle) {
    cache.angle = angle;
    cache.result = static_cast<double>(std::sin(static_cast<long double>(angle)));
  }
  return cache.result;
}

double EasyCos(double angle) {
  KVAngleMemo& cache = ModelContext().lastCosine;
  if (angle != cache.angle) {
    cache.angle = angle;
    cache.result = static_cast<double>(std::cos(static_cast<long double>(angle)));
  }
  return cache.result;
}
