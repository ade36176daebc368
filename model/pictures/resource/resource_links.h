// The links of each kind of picture data: how a picture of that kind binds to data (by file
// name, by identity, from memory) and what natural size it answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/pictures/resource/resource_data.h"

class CKVPaint;
class CKVText;
class CKVResDataVF;
class CKVVectorFormat;
struct KVMetafilePict;

class CKVResIfcVF : public CKVResInterface {
 public:
  using CKVResInterface::CKVResInterface;
  // Vector data by identity or name, else made from the metafile or PICT the identity's kind or
  // the name's extension (.wmf, .emf, .pict, .pct) tells; false for anything else
  // (vector_binding.cpp).
  bool BindByIdentity(const CKVResourceID& id) override;
  bool BindByFileName(const std::u16string& path) override;
  // New vector data recorded from a drawable and its text block (or the drawable's own).
  bool BindFromText(CKVPaint* object, CKVText* text);
  // New vector data converted from enhanced-metafile bits.
  bool BindFromMetafileBits(const uint8_t* bytes, int32_t length);
  void GetSize(KV_DPOINT& out) override;
  // The list of the bound vector data; null while unbound or for data of another kind.
  CKVVectorFormat* GetList() const;
  // Adds vector data made by the caller (a recorded list) to the table and binds to it; false
  // for null data or without a table.
  bool BindNewData(std::unique_ptr<CKVResDataVF> data);
};

class CKVResIfcMF : public CKVResInterface {
 public:
  using CKVResInterface::CKVResInterface;
  bool BindByIdentity(const CKVResourceID& id) override;
  bool BindByFileName(const std::u16string& path) override;
  void GetSize(KV_DPOINT& out) override;
  bool BindFromEmfBits(const uint8_t* bytes, int32_t length);
  // New metafile data from a Windows metafile picture.
  bool BindFromMetafilePict(const KVMetafilePict& record);
};

class CKVResIfcPICT : public CKVResInterface {
 public:
  using CKVResInterface::CKVResInterface;
  // New empty PICT data: the PICT import fills it.
  bool BindFromMemory(const uint8_t* bytes, int32_t length, int32_t a, int32_t b,
                      int32_t c) override;
  bool BindByIdentity(const CKVResourceID& id) override;
  bool BindByFileName(const std::u16string& path) override;
  void GetSize(KV_DPOINT& out) override;
};

class CKVResIfcRaster : public CKVResInterface {
 public:
  using CKVResInterface::CKVResInterface;
  // New raster data from raw pixel rows: (pixels, length, width, height, row size).
  bool BindFromMemory(const uint8_t* pixels, int32_t length, int32_t width, int32_t height,
                      int32_t rowSize) override;
  bool BindByIdentity(const CKVResourceID& id) override;
  bool BindByFileName(const std::u16string& path) override;
  // The working image's size in pixels.
  void GetSize(KV_DPOINT& out) override;
  // The source image's size in pixels.
  KV_DPOINT& GetFullSize(KV_DPOINT& out) override;
  // New raster data that decodes the encoded bytes; nothing is added when they do not decode.
  bool BindFromEncodedBytes(const uint8_t* bytes, int32_t length, int32_t format);
};
