/*
 * Finds the preview picture of a Visio XML drawing and draws it into a square bitmap.
 * ReadVisioXmlPreview opens the archive and calls ReadPreview, which outside a parse starts one
 * with the tag table and within a parse decodes the cell kept for the picture. The decoded bytes
 * are tried as a metafile first and as a raster image second. The bitmap waits in the reader until
 * TakeBitmap moves it out.
 */
#include "formats/visio/visio_preview_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "formats/visio/visio_foreign_data.h"
#include "formats/visio/visio_preview_tags.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/xml_base64.h"
#include "model/base/draw/system_colors.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/text_encoding.h"
#include "render/vector_preview.h"

namespace {

// A device-independent bitmap is stored with or without its 14-byte file header; given one, it
// decodes as every other encoded picture does.
std::unique_ptr<KVImageRecord> DecodePreviewImage(const std::vector<uint8_t>& bytes) {
  // An empty result means the bytes are no bare bitmap that needs a file header, and they are
  // decoded as they stand.
  std::vector<uint8_t> bitmapFile = VisioBitmapFileBytes(bytes);
  const std::vector<uint8_t>& encoded = bitmapFile.empty() ? bytes : bitmapFile;
  if (encoded.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  std::unique_ptr<KVImageRecord> record;
  int32_t format = 0;
  if (DecodeRasterImage(encoded.data(), static_cast<int32_t>(encoded.size()), record, &format) <= 0) {
    return nullptr;
  }
  return record;
}

}  // namespace

std::unique_ptr<KVPreviewBitmap> VisioPreviewFromBytes(const std::vector<uint8_t>& bytes) {
  // An enhanced or a Windows metafile; a bitmap is none of them.
  if (bytes.size() <= static_cast<size_t>(INT32_MAX)) {
    CKVResDataMF metafile;
    if (metafile.LoadMetafileBytes(bytes.data(), static_cast<int32_t>(bytes.size()))) {
      const CKVVectorFormat* list = metafile.GetVectorList();
      // Once the bytes load as a metafile the answer is final: without a vector list the result is
      // null, and the raster decoder is not tried.
      return list != nullptr ? RenderVectorListPreview(*list, kPreviewDefaultSize) : nullptr;
    }
  }
  std::unique_ptr<KVImageRecord> image = DecodePreviewImage(bytes);
  if (image == nullptr || image->width <= 0 || image->height <= 0) return nullptr;
  const int32_t side = kPreviewDefaultSize;
  std::unique_ptr<KVPreviewBitmap> bitmap = KVPreviewBitmap::Create(side, side);
  if (bitmap == nullptr) return nullptr;
  const COLORREF face = KVGetSysColor(kSysButtonFace);
  // Pixels hold blue, green, red and a fourth byte, while a COLORREF has red in its lowest byte,
  // hence the shifts. The fourth byte stays as Create left it.
  for (size_t i = 0; i + 3 < bitmap->pixels.size(); i += 4) {
    bitmap->pixels[i] = static_cast<uint8_t>(face >> 16);
    bitmap->pixels[i + 1] = static_cast<uint8_t>(face >> 8);
    bitmap->pixels[i + 2] = static_cast<uint8_t>(face);
  }
  const RECT target = PreviewSquareTarget(image->width, image->height, side);
  const int32_t left = target.left;
  const int32_t top = target.top;
  const int32_t width = target.right - target.left;
  const int32_t height = target.bottom - target.top;
  // A very long, thin picture can shrink to no width or height; the plain background is returned
  // then.
  if (width <= 0 || height <= 0) return bitmap;
  for (int32_t y = 0; y < height; ++y) {
    // Picks the nearest source row at or above: for 100 rows drawn in 50, y = 49 takes row 98. As
    // y stays below `height`, the result stays below the image's height, and 64 bits keep the
    // product from overflowing.
    const int64_t sourceY = int64_t{y} * image->height / height;
    const uint8_t* sourceRow = image->rows.data() + sourceY * image->rowSize;
    uint8_t* row = bitmap->pixels.data() + static_cast<size_t>(top + y) * bitmap->RowBytes();
    for (int32_t x = 0; x < width; ++x) {
      const int64_t sourceX = int64_t{x} * image->width / width;
      std::memcpy(row + 4 * (left + x), sourceRow + 4 * sourceX, 3);
    }
  }
  return bitmap;
}

std::unique_ptr<KVPreviewBitmap> VisioPreviewFromCell(CNewXmlArch& archive) {
  const CNewParamCell* cell = archive.GetCell(u"PreviewPicture");
  if (cell == nullptr) return nullptr;
  const std::string text = kvplatform::Utf16ToUtf8String(cell->GetText());
  const std::optional<std::vector<uint8_t>> bytes = DecodeXmlBase64Text(text, KVXmlBase64Mode::kLenient);
  if (!bytes.has_value() || bytes->empty()) return nullptr;
  return VisioPreviewFromBytes(*bytes);
}

bool CVisioPreviewReader::ReadPreview(CNewXmlArch& archive, void** /*target*/, CTagTable* table) {
  if (!archive.IsLoading()) return false;
  if (archive.IsParsing()) {
    // The first picture drawn is kept; a further call within the same parse does not decode again.
    if (m_bitmap == nullptr) m_bitmap = VisioPreviewFromCell(archive);
    return m_bitmap != nullptr;
  }
  if (table == nullptr || table->IsEmpty()) return false;
  // The table gets its reader and archive before the read starts, as its handlers run during that
  // read.
  table->SetSerializer(this);
  table->SetArchive(&archive);
  m_document = nullptr;
  archive.SetTagTable(table);
  const int32_t error = archive.Read(nullptr);
  AfterRead(nullptr);
  return error == CNewXmlArch::kErrNone;
}

KVVisioPreviewRead ReadVisioXmlPreview(const std::filesystem::path& path) {
  KVVisioPreviewRead result;
  try {
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading, false);
    CVisioPreviewTags tags;
    CVisioPreviewReader reader;
    if (!tags.RegisterVisioPreviewTags()) return result;
    reader.ReadPreview(archive, reader.GetOwnerRef(), &tags);
    result.error = archive.GetError();
    result.bitmap = reader.TakeBitmap();
  } catch (const std::bad_alloc&) {
    result.bitmap = nullptr;
  }
  return result;
}
