/*
 * Keeps a picture's pixels and writes them as a bitmap that fills a four-cornered frame. SetPixels
 * has to come before Define, which builds the frame outline, starts the shape, adds the bitmap
 * with the matrix from FlashPictureMatrix, and leaves text, shapes and sprite to the base class.
 * Define gives up the pixels and adds an outline, so it is meant to run once per picture. Without
 * pixels the frame gets no fill.
 */
#include "formats/flash/flash_picture.h"

#include <cmath>

#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object_styles.h"
#include "formats/flash/swf/swf_bitmap.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_styles.h"

// A size that is not positive or does not match the pixel count empties the picture rather than
// failing.
void CFlashPicture::SetPixels(std::vector<uint32_t> pixels, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    m_pixels.clear();
    m_pixelWidth = m_pixelHeight = 0;
    return;
  }
  // Every k-th pixel of every k-th row, so that both sides fit a bitmap's fields.
  const int32_t k = std::max((width + kFlashLargestBitmapSide - 1) / kFlashLargestBitmapSide,
                             (height + kFlashLargestBitmapSide - 1) / kFlashLargestBitmapSide);
  // For 100000 by 500 pixels k is 2 and the result 50000 by 250. Sides round up, yet the last
  // column read, 49999 * 2 = 99998, stays inside the row.
  if (k > 1) {
    const int32_t w = (width + k - 1) / k;
    const int32_t h = (height + k - 1) / k;
    std::vector<uint32_t> small(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        small[static_cast<size_t>(y) * w + x] = pixels[static_cast<size_t>(y) * k * width + static_cast<size_t>(x) * k];
    pixels.swap(small);
    width = w;
    height = h;
  }
  m_pixels = std::move(pixels);
  m_pixelWidth = width;
  m_pixelHeight = height;
}

// Scales the pixels, turns them about the top-left pixel, then moves that pixel to the origin. An
// empty picture counts as 1 by 1 to avoid dividing by zero.
CFlashBitmapMatrix FlashPictureMatrix(const CFlashMovie& movie, const CFlashPicture& picture) {
  const int64_t pw = std::max(1, picture.PixelWidth());
  const int64_t ph = std::max(1, picture.PixelHeight());
  int64_t sx = int64_t{movie.ToTwipsX(picture.m_width)} * 65536 / pw * picture.m_flipX;
  int64_t sy = int64_t{movie.ToTwipsY(picture.m_height)} * 65536 / ph * picture.m_flipY;
  // Comes on top of m_flipY, so the two flips cancel each other when both are set.
  if (picture.m_flipVertically) sy = -sy;
  const double c = std::cos(picture.m_angle);
  const double s = std::sin(picture.m_angle);
  return {static_cast<int64_t>(std::trunc(sx * c)), static_cast<int64_t>(std::trunc(sy * c)),
          static_cast<int64_t>(std::trunc(sx * s)), static_cast<int64_t>(std::trunc(-sy * s)),
          movie.ToTwipsX(picture.m_originX), movie.ToTwipsY(picture.m_originY)};
}

void CFlashPicture::Define(CFlashMovie& movie) {
  auto frame = std::make_unique<CFlashShapeBuilder>();
  const auto& c = m_corners;
  frame->m_dashPolyline = {c[0], c[1], c[2], c[3], c[0]};
  frame->m_path.Add(CFlashCurve::Point(c[0]));
  for (int i = 0; i < 4; ++i) frame->m_path.Add(CFlashCurve::Line(c[static_cast<size_t>(i)], c[static_cast<size_t>((i + 1) % 4)]));
  AddPath(std::move(frame));
  // Creates m_shape, which the fill style below is added to.
  NewShape(movie);
  if (!m_pixels.empty()) {
    std::vector<uint8_t> bytes = FlashArgbBytes(m_pixels);
    auto bitmap = std::make_unique<FDTDefineBitsLossless>(movie.Swf(), kSwfBitmapRgb32, m_pixelWidth, m_pixelHeight, 0,
                                                          std::vector<uint8_t>{}, bytes);
    m_bitmapId = bitmap->GetCharacterId();
    movie.Swf().AddObject(std::move(bitmap));
    // The swap releases the memory, which clear() need not do. The pixel width and height stay, as
    // the matrix still needs them.
    std::vector<uint32_t>().swap(m_pixels);
    const CFlashBitmapMatrix m = FlashPictureMatrix(movie, *this);
    const FMatrix matrix(true, m.scaleX, m.scaleY, true, m.rotateSkew0, m.rotateSkew1, m.translateX, m.translateY);
    m_fillIndex = static_cast<uint32_t>(m_shape->AddFillStyle(std::make_unique<FFillStyleBitmap>(true, m_bitmapId, matrix)));
    m_fill.type = kFlashFillBitmapSet;
  } else {
    m_fill.type = kFlashFillNone;
  }
  DefineText(movie);
  // Has to follow the fill choice above, since it builds on the shape's fill styles.
  DefineShapesAndParts(movie);
}
