// The pictures, embedded objects and master icons of a Visio drawing, from the decoded bytes of
// their elements: bitmaps through the raster decoder, Windows and enhanced metafiles through the
// metafile converters, embedded objects kept as their bytes, icons as 32-bit images.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct KVImageBlock;
class CKVOlePaint;
class CKVPicture;
class CKVResourceData;
class CKVResourceTable;

enum class KVVisioForeignKind { kBitmap, kMetafile, kEnhMetafile, kObject };

// ForeignType by name (any case) or number; nothing for a type this program does not make.
std::optional<KVVisioForeignKind> ParseVisioForeignType(const std::u16string& text);
// The kind's name in warnings, and the text a shape shows when its picture failed.
const char16_t* VisioForeignKindName(KVVisioForeignKind kind);
// The placeable kind code of the paint that shows the kind.
int32_t VisioForeignPaintKind(KVVisioForeignKind kind);

// The raster format a CompressionType names: none gives "bmp", 1 "jpeg", 2 "gif", 3 "tiff",
// 4 "png", 0 and 5 on "dib"; a text that is no number is the name itself.
std::string VisioRasterFormatName(const std::u16string* compressionType);

// The bytes of an uncompressed bitmap as a bitmap file: a device-independent bitmap without its
// 14-byte file header gets one; bytes with a header stay as they are. Empty for bytes that are
// neither, or whose colour table would run past them.
std::vector<uint8_t> VisioBitmapFileBytes(std::vector<uint8_t> bytes);

struct KVVisioPictureBytes {
  KVVisioForeignKind kind = KVVisioForeignKind::kBitmap;
  std::vector<uint8_t> bytes;
  std::string rasterFormat = "bmp";
  // A Windows metafile's MappingMode, ExtentX and ExtentY.
  int32_t mappingMode = 8;
  int32_t extentX = 1000;
  int32_t extentY = 1000;
};

// The picture data of a bitmap or a metafile; null for bytes that hold no such picture.
std::unique_ptr<CKVResourceData> MakeVisioPictureData(KVVisioPictureBytes picture);
// The data joins the table and the picture shows it; false, the table unchanged, when the
// picture cannot take it.
bool BindVisioPicture(CKVPicture& picture, std::unique_ptr<CKVResourceData> data,
                      CKVResourceTable& table);

// The embedded object's bytes into the paint's container item, made when missing; false without
// bytes or item.
bool LoadVisioOleObject(CKVOlePaint& paint, std::vector<uint8_t> bytes);

// A master's icon from the bytes of an icon file: 32-bit pixels, alpha in the top byte, where
// every fully transparent pixel shows the light grey the library draws icons on. Null for bytes
// that hold no icon.
std::unique_ptr<KVImageBlock> VisioMasterIconFromBytes(const std::vector<uint8_t>& bytes);
