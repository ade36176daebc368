// The payload-carrying kinds of shared picture data: the program's vector display list, an
// enhanced metafile and a Macintosh PICT (kept as their bytes), and a raster image kept as its
// encoded bytes with the decoded images made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/resource_data.h"

class CKVPaint;
class CKVText;
class CKVVectorFormat;
struct KVMetafilePict;

class CKVResDataVF : public CKVResourceData {
 public:
  CKVResDataVF();
  ~CKVResDataVF() override;
  void Serialize(CKVBinArch& archive) override;
  // Identity and kind, then a fresh copy of the other's list.
  void CopyFrom(const CKVResourceID& other) override;

  CKVVectorFormat* GetList() const { return m_list.get(); }
  void SetList(std::unique_ptr<CKVVectorFormat> list);
  // Keep the name or identity, then make the list from an enhanced metafile's bytes; false,
  // with no list, when the bytes do not begin with a metafile header.
  bool ImportMetafile(const std::u16string& name, const uint8_t* bits, size_t length);
  bool ImportMetafileById(const CKVResourceID& id, const uint8_t* bits, size_t length);
  // A PICT that starts with its picture header; false, with no list, unless it is version 2.
  bool ConvertPict(const uint8_t* bytes, size_t length);
  // A PICT file's image (512-byte preamble first), which is freed; false when too short.
  bool ImportPictData(std::vector<uint8_t> fileImage);
  // Reads the file and keeps its name; false when it cannot be read or is not accepted.
  bool ImportPictFile(const std::u16string& path);
  // The file the identity names, then that identity; the caller reports a file it cannot read.
  bool ImportPictById(const CKVResourceID& id);
  // A new list recording the drawable (a shape, connector, group or picture) and its text in
  // the frame of the text block given, else of a frame over the drawable; false, keeping no
  // list, when nothing was recorded (model/pictures/vector/paint_to_vector.cpp).
  bool BuildFromObject(CKVPaint& drawable, CKVText* text);

 private:
  bool ConvertMetafile(const uint8_t* bits, size_t length);

  std::unique_ptr<CKVVectorFormat> m_list;
};

class CKVResDataMF : public CKVResourceData {
 public:
  CKVResDataMF();
  ~CKVResDataMF() override;
  void Serialize(CKVBinArch& archive) override;
  void CopyFrom(const CKVResourceID& other) override;
  // Sets the name to the path, then reads the file.
  bool LoadFromFile(const std::u16string& path) override;
  bool LoadFromIdentity(const CKVResourceID& id) override { return LoadMetafileFile(id.m_name); }
  // An enhanced metafile, a placeable Windows metafile or a plain Windows metafile; the bytes
  // are kept and the natural size taken from their header.
  bool LoadMetafileFile(const std::u16string& path);
  // The same for a metafile held in memory.
  bool LoadMetafileBytes(const uint8_t* bytes, int32_t length);
  bool LoadFromEmfBits(const uint8_t* bytes, int32_t length);
  // A Windows metafile rewritten as an enhanced one; its size is the extents (0.01 mm) x 0.1.
  bool LoadFromMetafilePict(const KVMetafilePict& record);
  bool LoadFromWmfBits(const uint8_t* bytes, int32_t length, int32_t mode, int32_t xExt,
                       int32_t yExt);

  // The enhanced metafile's bytes.
  const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
  // The bytes as a vector list, converted at the first call and kept so painting does not
  // convert again; null when they do not convert.
  const CKVVectorFormat* GetVectorList();
  KV_DPOINT m_size;  // model units

 private:
  // Forgets the conversion when the bytes change.
  void DropVectorList();

  std::unique_ptr<CKVVectorFormat> m_vectorList;
  bool m_conversionTried = false;
  std::vector<uint8_t> m_bytes;
};

class CKVResDataPICT : public CKVResourceData {
 public:
  CKVResDataPICT();
  ~CKVResDataPICT() override;
  void Serialize(CKVBinArch& archive) override;
  void CopyFrom(const CKVResourceID& other) override;

  std::vector<uint8_t> m_bytes;
  std::unique_ptr<CKVResDataVF> m_vector;  // the PICT as a vector list, drawn in its place
  KV_DPOINT m_size;
};

class CKVResDataRaster : public CKVResourceData {
 public:
  CKVResDataRaster() : CKVResourceData(kKindRaster) {}
  void Serialize(CKVBinArch& archive) override;
  void CopyFrom(const CKVResourceID& other) override;
  bool LoadFromFile(const std::u16string& path) override;
  bool LoadFromIdentity(const CKVResourceID& id) override { return LoadFromFile(id.m_name); }
  bool ReadFileImage(const std::u16string& path, KVImageRecord& out) override;

  // Takes the encoded bytes and decodes the working image from them.
  bool TakeEncodedBytes(std::vector<uint8_t> bytes, int32_t format);
  // A working image no larger than the preview limit, or null.
  const KVImageRecord* DecodeWorkingImage();
  // The image at full resolution when the working image is smaller than the source, else null.
  const KVImageRecord* EnsureFullImage();
  void ReleaseFullImage() { m_fullImage.reset(); }
  const KVImageRecord* GetImage() const {
    return m_fullImage != nullptr ? m_fullImage.get() : m_workingImage.get();
  }
  const KVImageRecord* GetWorkingImage() const { return m_workingImage.get(); }
  const KVImageRecord* GetFullImage() const { return m_fullImage.get(); }
  // A working image from raw pixel rows; no encoded bytes.
  bool SetPixels(const uint8_t* pixels, int64_t length, int32_t width, int32_t height,
                 int32_t rowSize);

  const std::vector<uint8_t>& GetEncodedBytes() const { return m_encoded; }
  int32_t m_format = 0;
  int32_t m_fullWidth = 0;
  int32_t m_fullHeight = 0;

 private:
  void SerializeImage(CKVBinArch& archive);

  std::unique_ptr<KVImageRecord> m_workingImage;
  std::unique_ptr<KVImageRecord> m_fullImage;
  std::vector<uint8_t> m_encoded;
};

// Reads the image of a file for the import previews through a temporary picture data of the
// picture-format kind (1024 and 2048 raster, 4096 PICT); false for any other kind.
bool ImportResourceDataByKind(const std::u16string& path, int kind, KVImageRecord& image);
