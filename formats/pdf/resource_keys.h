// The keys that name resources in the output. The collectors and the page drawing compute them
// alike, so that what is drawn finds what was collected.
#pragma once

#include <cstdint>
#include <string_view>

// A shape's fill gradient, or its shadow gradient.
inline int32_t PaintGradientKey(int32_t paintId, bool shadow) {
  return static_cast<int32_t>(2 * static_cast<int64_t>(paintId) + 100 + (shadow ? 1 : 0));
}

// The image of a raster picture is keyed by its resource's handle (from 1); the raster records
// of a vector picture by the picture's id, moved below zero so that the two never meet.
inline int32_t RasterPictureImageKey(int32_t handle) { return handle; }
inline int32_t VectorPictureImageKey(int32_t pictureId) {
  return static_cast<int32_t>(-1 - static_cast<int64_t>(pictureId < 0 ? 0 : pictureId));
}

// The font key: the face's code units folded in pairs, plus the style byte.
inline int32_t FaceKey(std::u16string_view face, uint8_t style) {
  uint32_t key = 0;
  for (size_t i = 0; i + 1 < face.size(); i += 2)
    key ^= (static_cast<uint32_t>(face[i]) << 16) | static_cast<uint32_t>(face[i + 1]);
  return static_cast<int32_t>(key + style);
}
