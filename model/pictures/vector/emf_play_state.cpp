#include "model/pictures/vector/emf_play_state.h"

#include <cmath>

namespace {

// Beyond this a coordinate only comes from damaged scales; clamping keeps the list finite.
constexpr double kLargestEmfCoordinate = 1e12;

double FiniteCoordinate(double value) {
  if (std::isnan(value)) return 0.0;
  return std::fmax(-kLargestEmfCoordinate, std::fmin(kLargestEmfCoordinate, value));
}

}  // namespace

KVEmfTransform KVEmfTransform::Then(const KVEmfTransform& b) const {
  KVEmfTransform r;
  r.m11 = m11 * b.m11 + m12 * b.m21;
  r.m12 = m11 * b.m12 + m12 * b.m22;
  r.m21 = m21 * b.m11 + m22 * b.m21;
  r.m22 = m21 * b.m12 + m22 * b.m22;
  r.dx = dx * b.m11 + dy * b.m21 + b.dx;
  r.dy = dx * b.m12 + dy * b.m22 + b.dy;
  return r;
}

bool KVEmfTransform::IsFinite() const {
  for (float value : {m11, m12, m21, m22, dx, dy}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

KV_DPOINT KVEmfPlayState::Map(KV_DPOINT p) const {
  const double x = p.x * world.m11 + p.y * world.m21 + world.dx;
  const double y = p.x * world.m12 + p.y * world.m22 + world.dy;
  // The viewport origin is subtracted, as the reference converter does.
  return {FiniteCoordinate((x - windowOrg.x) * mapScaleX - viewportOrg.x - frameOrigin.x),
          FiniteCoordinate((y - windowOrg.y) * mapScaleY - viewportOrg.y - frameOrigin.y)};
}

KV_DPOINT KVEmfPlayState::MapVector(KV_DPOINT v) const {
  return {FiniteCoordinate((v.x * world.m11 + v.y * world.m21) * mapScaleX),
          FiniteCoordinate((v.x * world.m12 + v.y * world.m22) * mapScaleY)};
}

void KVEmfPlayState::SetMapMode(int32_t mode) {
  mapMode = mode;
  // Model units (0.1 mm) per logical unit of the fixed modes 1 to 6.
  static constexpr double kFixedScales[] = {1.0, 1.0, 0.1, 2.54, 0.254, 0.17638888888888889};
  if (mode >= 1 && mode <= 6) {
    mapScaleX = mapScaleY = kFixedScales[mode - 1];
  } else if (mode == 7 || mode == 8) {
    RecomputeMapScales();
  }
}

void KVEmfPlayState::RecomputeMapScales() {
  if (mapMode != 7 && mapMode != 8) return;
  if (windowExt.x != 0 && viewportExt.x != 0) mapScaleX = viewportExt.x / windowExt.x;
  if (windowExt.y != 0 && viewportExt.y != 0) {
    mapScaleY = mapMode == 8 ? viewportExt.y / windowExt.y : mapScaleX;
  }
}
