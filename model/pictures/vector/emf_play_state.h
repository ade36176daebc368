// What an enhanced metafile's playback follows while it becomes a vector list: the mapping from
// logical units into list coordinates (world transform, window, viewport, map scales, frame),
// the pen position and the text settings.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/pictures/vector/vf_records.h"

struct KVEmfTransform {
  float m11 = 1.0F;
  float m12 = 0.0F;
  float m21 = 0.0F;
  float m22 = 1.0F;
  float dx = 0.0F;
  float dy = 0.0F;

  // Row-vector product: a point goes through *this first, then through other.
  KVEmfTransform Then(const KVEmfTransform& other) const;
  bool IsFinite() const;
};

struct KVEmfPlayState {
  static constexpr int32_t kClockwise = 2;

  int32_t arcDirection = 1;
  double unitsPerPixelX = 1.0;
  double unitsPerPixelY = 1.0;
  int32_t mapMode = 1;
  KV_DPOINT viewportExt;
  KV_DPOINT windowExt;
  KV_DPOINT viewportOrg;
  KV_DPOINT windowOrg;
  double mapScaleX = 1.0;
  double mapScaleY = 1.0;
  KV_DPOINT frameOrigin;
  KV_DPOINT figureStart;
  KV_DPOINT currentPoint;
  KVEmfTransform world;
  std::vector<KVEmfTransform> transformStack;
  VF_TEXTCOLORS textColors;
  VF_FONT font;
  int32_t textAlign = 0;

  // A logical point in list coordinates.
  KV_DPOINT Map(KV_DPOINT point) const;
  // A logical size or width: the linear part of the world transform and the map scales only.
  KV_DPOINT MapVector(KV_DPOINT vector) const;
  void SetMapMode(int32_t mode);
  // Map scales of the extent-driven modes 7 and 8 from the current extents.
  void RecomputeMapScales();
};
