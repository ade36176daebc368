// Raster pictures as bitmap-filled frames, and the pixel textures of the gradient fills a SWF
// gradient cannot draw.
#include <algorithm>
#include <cmath>

#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_picture.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/resource_data.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"

namespace {

// The program's pi, as the gradient weights were drawn with.
constexpr double kFlashTexturePi = 3.1415926535;

// The weight of the first colour at row i, column k of the 128-pixel texture square.
double FlashTextureWeight(int32_t kind, int i, int k) {
  // Column and row measured from the centre, -64 to 63; only the angular kinds 16 to 19 use them.
  const double x = k - 64;
  const double y = i - 64;
  switch (kind) {
    // 0 at the top left corner, rising to 1 along the right and bottom edges.
    case 6: return std::max(i, k) / 127.0;
    // Split along the diagonal from top right to bottom left: above it the weight falls with the
    // column, below it rises with the row. Row 10, column 20 lies above and gives 1 - 20/127,
    // about 0.84.
    case 7: return 127 - k > i ? 1.0 - k / 127.0 : i / 127.0;
    case 8: return 127 - k >= i ? 1.0 - i / 127.0 : k / 127.0;
    case 9: return 1.0 - std::min(i, k) / 127.0;
    case 10: {
      // Falls from the corners towards the middle, lowered by 0.2 and cut off at 0: the top left
      // corner gives 0.8, the centre 1 - 1 - 0.2 and so 0.
      const double a = (128 - k >= i ? 1.0 - std::min(i, k) / 64.0 : (std::max(i, k) - 64) / 64.0) - 0.2;
      return a < 0.0 ? 0.0 : a;
    }
    // Kinds 16 to 19 are one sweep by angle, the same on both sides of its axis. The weight is 1
    // to the left for 16, downwards for 17, upwards for 18 and to the right for 19, and 0 on the
    // opposite side.
    case 16: return std::fabs(std::atan2(y, x)) / kFlashTexturePi;
    case 17: return (kFlashTexturePi - std::fabs(std::atan2(x, y))) / kFlashTexturePi;
    case 18: return std::fabs(std::atan2(x, y)) / kFlashTexturePi;
    case 19: return (kFlashTexturePi - std::fabs(std::atan2(y, x))) / kFlashTexturePi;
    default: return 0.0;
  }
}

// Truncates instead of rounding: half of 255 and half of 0 gives 127. The shortened pi lets an
// angular weight pass 0 or 1 by a hair; the clamp keeps the cast in range even then.
uint8_t FlashBlend(double a, uint8_t first, uint8_t second) {
  return static_cast<uint8_t>(std::clamp(std::trunc(a * first + (1.0 - a) * second), 0.0, 255.0));
}

}  // namespace

// A kind without a weight formula gives a square wholly in the second colour.
std::vector<uint32_t> FlashGradientTexture(int32_t kind, FlashRgb first, FlashRgb second) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kFlashTextureSide) * kFlashTextureSide);
  for (int i = 0; i < kFlashTextureSide; ++i)
    for (int k = 0; k < kFlashTextureSide; ++k) {
      const double a = FlashTextureWeight(kind, i, k);
      pixels[static_cast<size_t>(i) * kFlashTextureSide + k] =
          uint32_t{FlashBlend(a, first.r, second.r)} << 16 | uint32_t{FlashBlend(a, first.g, second.g)} << 8 |
          FlashBlend(a, first.b, second.b);
    }
  return pixels;
}

// The clip is added before the image is looked up, so a picture whose data cannot be used still
// keeps its place, outline, text and link, only without pixels.
void CFlashExport::ExportRasterPicture(CKVPaint& paint) {
  CKVRasterPicture* raster = paint.AsRasterPicture();
  if (!raster) return;
  auto picture = std::make_unique<CFlashPicture>();
  CFlashPicture* added = static_cast<CFlashPicture*>(m_frame->AddClip(std::move(picture), m_targetGroup));
  if (!added) {
    m_full = true;
    return;
  }
  // Also tells ExportPaint where the text and link go that it exports next.
  m_object = added;
  SetObjectStyle(paint);
  // Overrides the fill SetObjectStyle has just taken from the object; its pen, shadow and bounds
  // stay.
  added->m_fill.type = kFlashFillNone;
  const double w = raster->GetWidthCell().GetDouble();
  const double h = raster->GetHeightCell().GetDouble();
  // In order around the picture from its local origin. Corner 0 becomes the picture's origin
  // below, so the order matters.
  const KV_DPOINT local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4; ++i) {
    KV_DPOINT p = local[i];
    paint.LocalToWorld(p);
    added->m_corners[static_cast<size_t>(i)] = p;
  }
  added->m_width = w;
  added->m_height = h;
  added->m_originX = added->m_corners[0].x;
  added->m_originY = added->m_corners[0].y;
  added->m_angle = paint.AngleToWorld(0.0);
  bool flipX = false, flipY = false;
  paint.FlipsToWorld(flipX, flipY);
  added->m_flipX = flipX ? -1 : 1;
  added->m_flipY = flipY ? -1 : 1;
  CKVResInterface* link = raster->GetLink();
  CKVResourceData* data = link ? link->GetData() : nullptr;
  // The cast below relies on this check of the kind.
  if (!data || data->GetKind() != CKVResourceID::kKindRaster) return;
  auto* rasterData = static_cast<CKVResDataRaster*>(data);
  rasterData->EnsureFullImage();
  const KVImageRecord* image = rasterData->GetImage();
  // The copy below reads 4 bytes a pixel, so each row and the whole buffer must be large enough:
  // 100 by 50 pixels need rows of at least 400 bytes and 50 such rows. The products are taken in
  // 64 bits so that they cannot overflow first.
  if (!image || image->width <= 0 || image->height <= 0 || image->rowSize < int64_t{image->width} * 4 ||
      static_cast<int64_t>(image->rows.size()) < int64_t{image->height} * image->rowSize)
    return;
  std::vector<uint32_t> pixels(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
  for (int32_t y = 0; y < image->height; ++y) {
    // Source rows may be longer than width * 4; the pixel array has no such padding.
    const uint8_t* row = image->rows.data() + static_cast<size_t>(y) * static_cast<size_t>(image->rowSize);
    for (int32_t x = 0; x < image->width; ++x) {
      const uint8_t* px = row + static_cast<size_t>(x) * 4;
      // Byte 0 ends up lowest and byte 3 highest: the bytes 10 20 30 FF in hex become 0xFF302010.
      pixels[static_cast<size_t>(y) * image->width + x] =
          uint32_t{px[3]} << 24 | uint32_t{px[2]} << 16 | uint32_t{px[1]} << 8 | px[0];
    }
  }
  added->SetPixels(std::move(pixels), image->width, image->height);
}
