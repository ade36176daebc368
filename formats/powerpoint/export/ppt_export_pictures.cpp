/*
 * Produces the bytes of the pictures placed in the presentation. Raster pictures and rendered
 * pages both end in EncodePptJpeg, which blends them over white and lets the raster library encode
 * them. Metafiles and the presentations of embedded objects are returned without conversion here.
 * Failure is reported as an empty vector.
 */
#include "formats/powerpoint/export/ppt_export_pictures.h"

#include "formats/export/raster_export.h"
#include "formats/powerpoint/export/ppt_blip_store.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_lib.h"
#include "model/pictures/resource/resource_data.h"
#include "model/pictures/resource/resource_kinds.h"

namespace {

constexpr int32_t kPptJpegQuality = 75;
// The largest picture converted: 64 megapixels.
constexpr int64_t kPptMaxPixels = int64_t{1} << 26;

}  // namespace

std::vector<uint8_t> EncodePptJpeg(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize) {
  // The product is taken in 64 bits, as two large sides would overflow 32. It is tested before 4 *
  // width: with a height of at least 1 it limits the width to 2^26, so that 4 * width fits.
  if (rows == nullptr || width <= 0 || height <= 0 || int64_t{width} * height > kPptMaxPixels ||
      rowSize < 4 * width) {
    return {};
  }
  KVRasterLib* library = RasterContext().library;
  if (library == nullptr) return {};
  // Transparent pixels show the white paper, as on the page.
  const int32_t packed = 4 * width;
  std::vector<uint8_t> opaque(static_cast<size_t>(packed) * static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = rows + static_cast<size_t>(y) * static_cast<size_t>(rowSize);
    uint8_t* out = opaque.data() + static_cast<size_t>(y) * static_cast<size_t>(packed);
    for (int32_t x = 0; x < width; ++x, in += 4, out += 4) {
      const uint32_t a = in[3];
      // Alpha 0 gives 255 and alpha 255 keeps the colour; a value of 0 at alpha 128 gives 255 *
      // 127 / 255 = 127.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * a + 255 * (255 - a)) / 255);
      out[3] = 255;
    }
  }
  KVRasterFileEncoding encoding;
  encoding.extension = "jpg";
  encoding.quality = kPptJpegQuality;
  // Called without a buffer it returns the size needed. The second call must report the same size,
  // or the result is dropped.
  const int32_t size = library->EncodeRasterFile(opaque.data(), width, height, packed, encoding, nullptr, 0);
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (library->EncodeRasterFile(opaque.data(), width, height, packed, encoding, bytes.data(), size) != size) return {};
  return bytes;
}

std::vector<uint8_t> RenderPptPageJpeg(CKVDocument& document, CKVPage& page) {
  KVImageSizeRecord record;
  record.page = &page;
  KVExportBitmap bitmap;
  if (!RenderPageBitmap(document, record, nullptr, nullptr, nullptr, bitmap, nullptr)) return {};
  return EncodePptJpeg(bitmap.rows.data(), bitmap.width, bitmap.height, 4 * bitmap.width);
}

std::vector<uint8_t> GetPptPictureBlipData(CKVPaint& paint, uint8_t& type) {
  // An embedded object shows its cached presentation: no object server draws it here.
  if (CKVOlePaint* ole = paint.AsOlePaint()) {
    const CKVCntrItem* item = ole->GetItem();
    std::vector<uint8_t> emf;
    KV_DPOINT extent;
    if (item == nullptr || !FindOlePresentation(item->GetStoredBytes(), emf, extent)) return {};
    type = kPptBlipEmf;
    return emf;
  }
  CKVPicture* picture = paint.AsPicture();
  const CKVResInterface* link = picture != nullptr ? picture->GetLink() : nullptr;
  CKVResourceData* data = link != nullptr ? link->GetData() : nullptr;
  if (data == nullptr) return {};
  if (auto* raster = dynamic_cast<CKVResDataRaster*>(data); raster != nullptr && paint.AsRasterPicture() != nullptr) {
    const KVImageRecord* image = raster->EnsureFullImage();
    // The encoder reads rowSize bytes further for each row, so rows shorter than the record claims
    // would be read past their end.
    if (image == nullptr || image->rows.size() < static_cast<size_t>(image->rowSize) * static_cast<size_t>(image->height)) {
      return {};
    }
    // Set before encoding, so the type can be JPEG while the bytes are empty; callers have to go
    // by the bytes.
    type = kPptBlipJpeg;
    return EncodePptJpeg(image->rows.data(), image->width, image->height, image->rowSize);
  }
  if (auto* metafile = dynamic_cast<CKVResDataMF*>(data)) {
    type = kPptBlipEmf;
    return metafile->GetBytes();
  }
  return {};
}
