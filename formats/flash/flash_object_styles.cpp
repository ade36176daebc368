/*
 * Turns a fill description into one fill style of a SWF shape and returns that style's index.
 * FlashAddFillStyle tries a pattern cell, then a texture, then a gradient, and falls back to the
 * first colour as a solid fill when none of their conditions hold. Bitmap fills put their bitmap
 * into the movie during the call, so the shape itself has to be added to the movie later.
 * Gradients are laid over the bounds by FlashGradientMatrix, while texture pixels go through
 * FlashArgbBytes.
 */
#include "formats/flash/flash_object_styles.h"

#include <cmath>
#include <memory>

#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/flash_swf_shapes.h"
#include "formats/flash/swf/swf_bitmap.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_styles.h"

// Together with FlashGradientIsRadial this splits kinds 0 to 19 three ways: 0 to 5 are linear, 11
// to 15 radial, the rest textures.
bool FlashGradientIsTexture(int32_t kind) { return (kind >= 6 && kind <= 10) || (kind >= 16 && kind <= 19); }

bool FlashGradientIsRadial(int32_t kind) { return kind >= 11 && kind <= 15; }

FMatrix FlashGradientMatrix(int32_t kind, const CFlashTwipsRect& bounds) {
  const int64_t w = int64_t{bounds.xmax} - bounds.xmin;
  const int64_t h = int64_t{bounds.ymax} - bounds.ymin;
  const int64_t cx = bounds.xmin + w / 2;
  const int64_t cy = bounds.ymin + h / 2;
  // Scales are 16.16 fixed point. Bounds 2000 twips wide give 4000, about 0.061, which shrinks the
  // 32768 twip square to 2000.
  int64_t sx = w * 65536 / 32768;
  int64_t sy = h * 65536 / 32768;
  if (FlashGradientIsRadial(kind) && w != 0 && h != 0) {
    // Widened so the circle reaches the corners of the bounds.
    const double d = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h);
    // Never below the square root of 2, the least that takes an ellipse fitted to the bounds out
    // to their corners. Bounds of 4000 by 3000 have d = 5000 and f = (1.667 + 1.25) / 2, about
    // 1.458. The test for zero sides above guards these divisions.
    const double f = (d / h + d / w) / 2.0;
    sx = static_cast<int64_t>(std::trunc(sx * f));
    sy = static_cast<int64_t>(std::trunc(sy * f));
  }
  switch (kind) {
    // Negative scales give a half turn, so the first colour starts at the right.
    case 1: return FMatrix(true, -sx, -sy, false, 0, 0, cx, cy);
    case 2:
    // The gradient's own x axis is turned onto the page's y axis, so the height sets its length.
    // Kinds 2 and 5 run downwards, kind 3 upwards.
    case 5: return FMatrix(true, 0, 0, true, sy, -sx, cx, cy);
    case 3: return FMatrix(true, 0, 0, true, -sy, sx, cx, cy);
    // Kinds 11 to 14 centre the circle on a corner: top left, top right, bottom left, bottom
    // right. The scales are doubled because the radius must now span a whole side, not half of
    // one.
    case 11: return FMatrix(true, 2 * sx, 2 * sy, false, 0, 0, cx - w / 2, cy - h / 2);
    case 12: return FMatrix(true, 2 * sx, 2 * sy, false, 0, 0, cx + w / 2, cy - h / 2);
    case 13: return FMatrix(true, 2 * sx, 2 * sy, false, 0, 0, cx - w / 2, cy + h / 2);
    case 14: return FMatrix(true, 2 * sx, 2 * sy, false, 0, 0, cx + w / 2, cy + h / 2);
    default: return FMatrix(true, sx, sy, false, 0, 0, cx, cy);  // 0, 4, 15
  }
}

std::vector<uint8_t> FlashArgbBytes(const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> out;
  out.reserve(pixels.size() * 4);
  for (uint32_t p : pixels) {
    // Shifts keep the output order the same on any machine: 0x80112233 becomes 0, 0x11, 0x22,
    // 0x33.
    out.push_back(0);
    out.push_back(static_cast<uint8_t>((p >> 16) & 0xFF));
    out.push_back(static_cast<uint8_t>((p >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(p & 0xFF));
  }
  return out;
}

int FlashAddFillStyle(CFlashMovie& movie, FDTDefineShape& shape, const CFlashFill& fill,
                      const CFlashTwipsRect& bounds) {
  if (fill.type == kFlashFillPattern) {
    // The 8 x 8 cell as a two-colour bitmap, each of its pixels one pixel on the screen.
    const std::vector<uint8_t> table = {fill.first.r, fill.first.g, fill.first.b,
                                        fill.second.r, fill.second.g, fill.second.b};
    // Cell values are indexes into the table, 0 for the first colour and 1 for the second. Rows of
    // 8 bytes already meet SWF's 4 byte row alignment, so no padding is needed.
    const std::vector<uint8_t> pixels(fill.pattern.begin(), fill.pattern.end());
    auto bitmap = std::make_unique<FDTDefineBitsLossless>(movie.Swf(), kSwfBitmapColourMapped, 8, 8, 2, table, pixels);
    const uint16_t id = bitmap->GetCharacterId();
    movie.Swf().AddObject(std::move(bitmap));
    return shape.AddFillStyle(
        std::make_unique<FFillStyleBitmap>(true, id, FMatrix(true, 20 << 16, 20 << 16, false, 0, 0, 0, 0)));
  }
  // The pixel count must match the size exactly. A texture kind that fails this ends as a solid
  // fill, as the gradient branch below excludes it.
  if (fill.type == kFlashFillGradient && FlashGradientIsTexture(fill.gradientKind) && fill.textureWidth > 0 &&
      fill.textureHeight > 0 &&
      fill.texture.size() == static_cast<size_t>(fill.textureWidth) * static_cast<size_t>(fill.textureHeight)) {
    auto bitmap = std::make_unique<FDTDefineBitsLossless>(movie.Swf(), kSwfBitmapRgb32, fill.textureWidth,
                                                          fill.textureHeight, 0, std::vector<uint8_t>{},
                                                          FlashArgbBytes(fill.texture));
    const uint16_t id = bitmap->GetCharacterId();
    movie.Swf().AddObject(std::move(bitmap));
    const int64_t w = int64_t{bounds.xmax} - bounds.xmin;
    const int64_t h = int64_t{bounds.ymax} - bounds.ymin;
    // Twips per texture pixel in 16.16: 6400 twips over 64 pixels give 100.0, stored as 6553600.
    const FMatrix matrix(true, w * 65536 / fill.textureWidth, h * 65536 / fill.textureHeight, false, 0, 0,
                         bounds.xmin, bounds.ymin);
    return shape.AddFillStyle(std::make_unique<FFillStyleBitmap>(true, id, matrix));
  }
  if (fill.type == kFlashFillGradient && fill.gradientKind >= 0 && fill.gradientKind <= 19 &&
      !FlashGradientIsTexture(fill.gradientKind)) {
    FGradient gradient;
    // These kinds are mirrored, with the first colour in the middle and the second at both ends.
    if (fill.gradientKind == 4 || fill.gradientKind == 5) {
      gradient.Add(FGradRecord(0, FlashSwfColour(fill.second)));
      gradient.Add(FGradRecord(128, FlashSwfColour(fill.first)));
      gradient.Add(FGradRecord(255, FlashSwfColour(fill.second)));
    } else {
      gradient.Add(FGradRecord(0, FlashSwfColour(fill.first)));
      gradient.Add(FGradRecord(255, FlashSwfColour(fill.second)));
    }
    return shape.AddFillStyle(std::make_unique<FFillStyleGradient>(
        !FlashGradientIsRadial(fill.gradientKind), FlashGradientMatrix(fill.gradientKind, bounds), std::move(gradient)));
  }
  // Solid fills, and gradient kinds without a definition of their own.
  return shape.AddSolidFillStyle(FlashSwfColour(fill.first));
}
