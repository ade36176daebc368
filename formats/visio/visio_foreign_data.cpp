/*
 * Turns the decoded bytes of foreign elements into picture data, OLE item contents or icon pixels.
 * The kind from ParseVisioForeignType steers the rest: MakeVisioPictureData sends bitmaps through
 * the header step and the raster decoder, and metafiles through up to three loaders. Its null
 * result on failure may be handed straight to BindVisioPicture, which then returns false. Embedded
 * objects bypass both and go through LoadVisioOleObject. The functions share no state.
 */
#include "formats/visio/visio_foreign_data.h"

#include <cstring>
#include <utility>

#include "formats/xml/sax/xml_value_parsers.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/library.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/raster_lib.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"

namespace {

constexpr size_t kVisioBitmapFileHeader = 14;
// The sizes of the bitmap headers that may follow: the core header and the information
// headers of versions 1 to 5.
constexpr uint32_t kVisioCoreHeader = 12;
constexpr uint32_t kVisioInfoHeader = 40;
constexpr uint32_t kVisioInfoHeaders[] = {40, 52, 56, 64, 108, 124};
constexpr uint32_t kVisioBitFields = 3;
constexpr uint32_t kVisioAlphaBitFields = 6;
// A colour table larger than the 8-bit one is damaged.
constexpr uint32_t kVisioMostColours = 256;

// Icons are drawn on light grey; a pixel the icon leaves transparent shows it.
constexpr uint8_t kVisioIconGrey = 192;

// Bytes are joined lowest first, so neither the host's byte order nor the alignment matters; the
// caller must have checked that four bytes are there.
uint32_t VisioU32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}
uint16_t VisioU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

void PutVisioU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool SameLetters(const std::u16string& text, std::u16string_view name) {
  if (text.size() != name.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    char16_t n = name[i];
    if (n >= u'A' && n <= u'Z') n = static_cast<char16_t>(n - u'A' + u'a');
    if (c != n) return false;
  }
  return true;
}

// Where the pixels of a bare bitmap begin: its header, its colour masks, its colour table.
std::optional<uint64_t> DibPixelOffset(const std::vector<uint8_t>& dib) {
  if (dib.size() < 4) return std::nullopt;
  const uint32_t header = VisioU32(dib.data());
  if (header == kVisioCoreHeader) {
    if (dib.size() < kVisioCoreHeader) return std::nullopt;
    const uint16_t bits = VisioU16(dib.data() + 10);
    // Entries take three bytes here, so an 8-bit bitmap's pixels begin at 12 + 3 * 256 = 780, and
    // those of a 24-bit one right at 12.
    const uint64_t colours = bits <= 8 ? uint64_t{1} << bits : 0;
    return uint64_t{kVisioCoreHeader} + 3 * colours;
  }
  bool known = false;
  for (uint32_t size : kVisioInfoHeaders) known = known || header == size;
  // The smallest known header is 40 bytes, so this test also covers the reads below, the last of
  // which ends before offset 36.
  if (!known || dib.size() < header) return std::nullopt;
  const uint16_t bits = VisioU16(dib.data() + 14);
  const uint32_t compression = VisioU32(dib.data() + 16);
  uint64_t colours = VisioU32(dib.data() + 32);
  // A count of zero stands for the full table: 8 bits give 256 entries, so a 40-byte header
  // without masks puts the pixels at 40 + 4 * 256 = 1064.
  if (colours == 0 && bits <= 8) colours = uint64_t{1} << bits;
  if (colours > kVisioMostColours) return std::nullopt;
  uint64_t masks = 0;
  // Only the 40-byte header has its masks behind it, three or four of 4 bytes each; the longer
  // ones contain them.
  if (header == kVisioInfoHeader && compression == kVisioBitFields) masks = 12;
  if (header == kVisioInfoHeader && compression == kVisioAlphaBitFields) masks = 16;
  return uint64_t{header} + masks + 4 * colours;
}

std::unique_ptr<CKVResourceData> MakeRasterData(std::vector<uint8_t> bytes,
                                                const std::string& format) {
  // A malformed bitmap comes back empty here and is refused by the next test, which also keeps the
  // length within the decoder's 32-bit argument.
  if (format == "bmp" || format == "dib") bytes = VisioBitmapFileBytes(std::move(bytes));
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  std::unique_ptr<KVImageRecord> image;
  int32_t code = RasterFormatFromName(format.c_str());
  // Decoding proves that the bytes are a picture; the image itself is used only for the PNG
  // fallback, and otherwise the encoded bytes are kept.
  if (DecodeRasterImage(bytes.data(), static_cast<int32_t>(bytes.size()), image, &code) <= 0) {
    return nullptr;
  }
  // A format the picture data does not keep (TIFF) is kept as PNG.
  if (code == 0) {
    std::vector<uint8_t> png;
    if (EncodeRasterImage(*image, png, "PNG") <= 0) return nullptr;
    bytes = std::move(png);
    code = kRasterFormatPng;
  }
  auto raster = std::make_unique<CKVResDataRaster>();
  if (!raster->TakeEncodedBytes(std::move(bytes), code)) return nullptr;
  return raster;
}

std::unique_ptr<CKVResourceData> MakeMetafileData(const KVVisioPictureBytes& picture) {
  const std::vector<uint8_t>& bytes = picture.bytes;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  const auto length = static_cast<int32_t>(bytes.size());
  auto metafile = std::make_unique<CKVResDataMF>();
  // An "enhanced" metafile that lacks the enhanced header is read as a Windows one.
  if (picture.kind == KVVisioForeignKind::kEnhMetafile &&
      metafile->LoadFromEmfBits(bytes.data(), length)) {
    return metafile;
  }
  // The mapping mode and extents come from the caller, as a bare Windows metafile has no header to
  // state its size; a failed enhanced load also ends up here.
  if (metafile->LoadFromWmfBits(bytes.data(), length, picture.mappingMode, picture.extentX,
                                picture.extentY)) {
    return metafile;
  }
  // One stored with its placeable header.
  if (metafile->LoadMetafileBytes(bytes.data(), length)) return metafile;
  return nullptr;
}

}  // namespace

std::optional<KVVisioForeignKind> ParseVisioForeignType(const std::u16string& text) {
  if (SameLetters(text, u"Bitmap")) return KVVisioForeignKind::kBitmap;
  if (SameLetters(text, u"MetaFile")) return KVVisioForeignKind::kMetafile;
  if (SameLetters(text, u"EnhMetaFile")) return KVVisioForeignKind::kEnhMetafile;
  if (SameLetters(text, u"Object")) return KVVisioForeignKind::kObject;
  int32_t number = 0;
  if (!TryParseInt(&text, number)) return std::nullopt;
  // 16 gives the plain metafile kind, so the enhanced loader is tried only for the name
  // EnhMetaFile.
  switch (number) {
    case 32: return KVVisioForeignKind::kBitmap;
    case 16: return KVVisioForeignKind::kMetafile;
    case 4: return KVVisioForeignKind::kObject;
    default: return std::nullopt;
  }
}

const char16_t* VisioForeignKindName(KVVisioForeignKind kind) {
  switch (kind) {
    case KVVisioForeignKind::kBitmap: return u"Bitmap";
    case KVVisioForeignKind::kMetafile: return u"Vector Picture MF";
    case KVVisioForeignKind::kEnhMetafile: return u"Vector Picture EMF";
    case KVVisioForeignKind::kObject: return u"OLE Object";
  }
  return u"";
}

int32_t VisioForeignPaintKind(KVVisioForeignKind kind) {
  switch (kind) {
    case KVVisioForeignKind::kBitmap: return kKindRasterPicture;
    case KVVisioForeignKind::kMetafile:
    case KVVisioForeignKind::kEnhMetafile: return kKindMFPicture;
    case KVVisioForeignKind::kObject: return kKindOlePaint;
  }
  return 0;
}

std::string VisioRasterFormatName(const std::u16string* compressionType) {
  if (compressionType == nullptr) return "bmp";
  int32_t number = 0;
  if (!TryParseInt(compressionType, number)) {
    std::string name;
    for (char16_t c : *compressionType) name += c < 0x80 ? static_cast<char>(c) : '?';
    return name;
  }
  switch (number) {
    case 1: return "jpeg";
    case 2: return "gif";
    case 3: return "tiff";
    case 4: return "png";
    // Like "bmp", this name sends the bytes through the header step, so a number outside 1 to 4 is
    // treated as an uncompressed bitmap.
    default: return "dib";
  }
}

std::vector<uint8_t> VisioBitmapFileBytes(std::vector<uint8_t> bytes) {
  if (bytes.size() > kVisioBitmapFileHeader && bytes[0] == 'B' && bytes[1] == 'M') return bytes;
  const std::optional<uint64_t> offset = DibPixelOffset(bytes);
  // The offset must lie within the bytes, though it may equal their end, and the subtraction keeps
  // the whole file's size within its 32-bit field.
  if (!offset || *offset > bytes.size() || bytes.size() > UINT32_MAX - kVisioBitmapFileHeader) {
    return {};
  }
  std::vector<uint8_t> file(kVisioBitmapFileHeader + bytes.size());
  file[0] = 'B';
  file[1] = 'M';
  PutVisioU32(file.data() + 2, static_cast<uint32_t>(file.size()));
  // The stored offset counts from the start of the file: a 24-bit bitmap with a 40-byte header and
  // no colour table gets 14 + 40 = 54.
  PutVisioU32(file.data() + 10, static_cast<uint32_t>(kVisioBitmapFileHeader + *offset));
  std::memcpy(file.data() + kVisioBitmapFileHeader, bytes.data(), bytes.size());
  return file;
}

std::unique_ptr<CKVResourceData> MakeVisioPictureData(KVVisioPictureBytes picture) {
  switch (picture.kind) {
    case KVVisioForeignKind::kBitmap:
      return MakeRasterData(std::move(picture.bytes), picture.rasterFormat);
    case KVVisioForeignKind::kMetafile:
    case KVVisioForeignKind::kEnhMetafile: return MakeMetafileData(picture);
    case KVVisioForeignKind::kObject: return nullptr;
  }
  return nullptr;
}

bool BindVisioPicture(CKVPicture& picture, std::unique_ptr<CKVResourceData> data,
                      CKVResourceTable& table) {
  if (data == nullptr) return false;
  // A handle has meaning only in its own table, so the picture must be on this one before the link
  // is fetched and bound.
  if (picture.GetResourceTable() != &table) picture.Relink(&table);
  CKVResInterface* link = picture.GetLink();
  if (link == nullptr) return false;
  const int32_t handle = table.Add(std::move(data));
  if (!link->BindByHandle(handle)) {
    // Undoes the addition, so a failed binding leaves no unused data in the table.
    table.Remove(handle);
    return false;
  }
  picture.RefreshFromResource();
  return true;
}

bool LoadVisioOleObject(CKVOlePaint& paint, std::vector<uint8_t> bytes) {
  if (bytes.empty()) return false;
  // An item the paint already has is reused and given the new bytes, so loading twice makes no
  // second item.
  CKVCntrItem* item = paint.GetItem() != nullptr ? paint.GetItem() : paint.CreateItem();
  if (item == nullptr) return false;
  item->SetPaint(&paint);
  item->SetStoredBytes(std::move(bytes));
  return true;
}

std::unique_ptr<KVImageBlock> VisioMasterIconFromBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  std::unique_ptr<KVImageRecord> image;
  int32_t format = 0;
  if (DecodeRasterImage(bytes.data(), static_cast<int32_t>(bytes.size()), image, &format) <= 0 ||
      image == nullptr || image->width <= 0 || image->height <= 0) {
    return nullptr;
  }
  auto icon = std::make_unique<KVImageBlock>();
  icon->bitsPerPixel = 32;
  icon->rowCount = image->height;
  icon->bytesPerRow = image->width * 4;
  icon->pixels.resize(static_cast<size_t>(icon->rowCount) * static_cast<size_t>(icon->bytesPerRow));
  for (int32_t y = 0; y < image->height; ++y) {
    // Source rows are stepped by the image's own rowSize, while icon rows are packed: 32 pixels
    // take exactly 128 bytes.
    const uint8_t* from = image->rows.data() + static_cast<size_t>(y) * image->rowSize;
    uint8_t* to = icon->pixels.data() + static_cast<size_t>(y) * icon->bytesPerRow;
    std::memcpy(to, from, static_cast<size_t>(icon->bytesPerRow));
    for (int32_t x = 0; x < image->width; ++x) {
      uint8_t* pixel = to + 4 * x;
      // Only the colour bytes change and alpha stays 0; a pixel with any other alpha keeps its
      // colour.
      if (pixel[3] == 0) pixel[0] = pixel[1] = pixel[2] = kVisioIconGrey;
    }
  }
  return icon;
}
