/*
 * Connects picture interfaces to shared data of their kind: binds them by identity, by file name
 * or from memory, and reads lists and sizes from what is bound. Data made from memory is filled
 * and checked before BindNew takes ownership, so refused input binds nothing. Readers go through
 * m_data, which DataOfKind tests before casting; unbound data or data of another kind gives a null
 * list or a default size.
 */
#include "model/pictures/resource/resource_links.h"

#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/vector/vector_format.h"

namespace {

// The kind test is what makes the static_cast valid, so Data and kind must name the same class. No
// data, or data of another kind, gives null.
template <typename Data>
Data* DataOfKind(CKVResourceData* data, int32_t kind) {
  return data != nullptr && data->GetKind() == kind ? static_cast<Data*>(data) : nullptr;
}

}  // namespace

// ---- vector ----

CKVVectorFormat* CKVResIfcVF::GetList() const {
  auto* data = DataOfKind<CKVResDataVF>(m_data, CKVResourceID::kKindVector);
  return data != nullptr ? data->GetList() : nullptr;
}

bool CKVResIfcVF::BindNewData(std::unique_ptr<CKVResDataVF> data) {
  return BindNew(std::move(data));
}

void CKVResIfcVF::GetSize(KV_DPOINT& out) {
  const CKVVectorFormat* list = GetList();
  out = list != nullptr ? list->m_size : KV_DPOINT{};
}

// ---- metafile ----

bool CKVResIfcMF::BindByIdentity(const CKVResourceID& id) {
  // The kind passed here is the one GetSize asks DataOfKind for; the two have to stay the same, or
  // bound data would report a default size.
  return BindTableIdentity(id, CKVResourceID::kKindMetafile, CKVResourceTable::kCodeMetafile);
}

bool CKVResIfcMF::BindByFileName(const std::u16string& path) {
  return BindTableFile(path, CKVResourceID::kKindMetafile, CKVResourceTable::kCodeMetafile);
}

void CKVResIfcMF::GetSize(KV_DPOINT& out) {
  auto* data = DataOfKind<CKVResDataMF>(m_data, CKVResourceID::kKindMetafile);
  out = data != nullptr ? data->m_size : KV_DPOINT{};
}

bool CKVResIfcMF::BindFromEmfBits(const uint8_t* bytes, int32_t length) {
  // An interface that is already bound keeps its data and reports success without looking at the
  // bytes, so true does not mean that these bytes are in use.
  if (IsBound()) return true;
  auto data = std::make_unique<CKVResDataMF>();
  if (!data->LoadFromEmfBits(bytes, length)) return false;
  return BindNew(std::move(data));
}

bool CKVResIfcMF::BindFromMetafilePict(const KVMetafilePict& record) {
  if (IsBound()) return true;
  auto data = std::make_unique<CKVResDataMF>();
  if (!data->LoadFromMetafilePict(record)) return false;
  return BindNew(std::move(data));
}

// ---- PICT ----

bool CKVResIfcPICT::BindFromMemory(const uint8_t*, int32_t, int32_t, int32_t, int32_t) {
  if (IsBound()) return true;
  return BindNew(std::make_unique<CKVResDataPICT>());
}

bool CKVResIfcPICT::BindByIdentity(const CKVResourceID& id) {
  return BindTableIdentity(id, CKVResourceID::kKindPict, CKVResourceTable::kCodePict);
}

bool CKVResIfcPICT::BindByFileName(const std::u16string& path) {
  return BindTableFile(path, CKVResourceID::kKindPict, CKVResourceTable::kCodePict);
}

void CKVResIfcPICT::GetSize(KV_DPOINT& out) {
  auto* data = DataOfKind<CKVResDataPICT>(m_data, CKVResourceID::kKindPict);
  out = data != nullptr ? data->m_size : KV_DPOINT{};
}

// ---- raster ----

bool CKVResIfcRaster::BindFromMemory(const uint8_t* pixels, int32_t length, int32_t width,
                                     int32_t height, int32_t rowSize) {
  if (IsBound()) return true;
  auto data = std::make_unique<CKVResDataRaster>();
  if (!data->SetPixels(pixels, length, width, height, rowSize)) return false;
  return BindNew(std::move(data));
}

bool CKVResIfcRaster::BindByIdentity(const CKVResourceID& id) {
  return BindTableIdentity(id, CKVResourceID::kKindRaster, CKVResourceTable::kCodeRaster);
}

bool CKVResIfcRaster::BindByFileName(const std::u16string& path) {
  return BindTableFile(path, CKVResourceID::kKindRaster, CKVResourceTable::kCodeRaster);
}

// Gives the pixels of the working image, which may be reduced: a 4000 x 3000 source held at 1000 x
// 750 gives 1000 x 750 here and 4000 x 3000 from GetFullSize.
void CKVResIfcRaster::GetSize(KV_DPOINT& out) {
  auto* data = DataOfKind<CKVResDataRaster>(m_data, CKVResourceID::kKindRaster);
  const KVImageRecord* image = data != nullptr ? data->GetWorkingImage() : nullptr;
  out = image != nullptr
            ? KV_DPOINT{static_cast<double>(image->width), static_cast<double>(image->height)}
            : KV_DPOINT{};
}

KV_DPOINT& CKVResIfcRaster::GetFullSize(KV_DPOINT& out) {
  auto* data = DataOfKind<CKVResDataRaster>(m_data, CKVResourceID::kKindRaster);
  out = data != nullptr ? KV_DPOINT{static_cast<double>(data->m_fullWidth),
                                    static_cast<double>(data->m_fullHeight)}
                        : KV_DPOINT{};
  return out;
}

bool CKVResIfcRaster::BindFromEncodedBytes(const uint8_t* bytes, int32_t length, int32_t format) {
  if (IsBound()) return true;
  if (bytes == nullptr || length <= 0) return false;
  auto data = std::make_unique<CKVResDataRaster>();
  // The vector is a copy, so the caller keeps its buffer. Data that does not decode is destroyed
  // on return and nothing is bound.
  if (!data->TakeEncodedBytes(std::vector<uint8_t>(bytes, bytes + length), format)) return false;
  return BindNew(std::move(data));
}
