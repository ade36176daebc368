// Shared picture data and embedded objects from elements. A picture names its data by the id the
// file gave it, and the data may come before or after it, so both sides wait in the pending
// table until indexing joins them; the document then gives the data handles of its own.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/xml/reader/xml_callback_support.h"
#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_value_slot.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

// The highest resource id of the file a picture may name.
constexpr long kXmlHighestResourceId = 65534;

// Gives a number from 0 to 65534, or nothing when the text is absent, starts with no number or
// lies outside that range. strtol stops at the first character that is no digit, so "12 " gives
// 12. A number too long for a long comes back as LONG_MAX or LONG_MIN, which the range check
// refuses.
std::optional<int32_t> XmlResourceId(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* start = text->c_str();
  char* end = nullptr;
  long value = std::strtol(start, &end, 10);
  if (end == start || value < 0 || value > kXmlHighestResourceId) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

// Looking an id up creates its entry when there is none yet. The entry then holds users with null
// data, or data with no users, until the other side arrives.
KVXmlPendingResource& CKVXmlArch::GetPendingResource(int32_t id) { return m_read->pendingResources[id]; }

void CKVXmlArch::BeginResource(CKVXmlSlotTable& slots) {
  const KVXmlValueSlot* attributes = slots.GetSlot(kXmlResData);
  // The extra values go by position: 0 id, 1 type, 2 name, 3 creation time, 4 source length, 5
  // parent resource id.
  std::optional<int32_t> id = XmlResourceId(attributes->GetExtra(0));
  if (!id) {
    AddWarningById(480);
    return;
  }
  KVXmlPendingResource& entry = GetPendingResource(*id);
  // An entry may exist already because a picture named the id, so its data pointer, not its
  // presence, marks a duplicate. The first data stays and the second element is refused.
  if (entry.data != nullptr) {
    AddWarningById(485);
    return;
  }
  const std::optional<std::string>& type = attributes->GetExtra(1);
  std::unique_ptr<CKVResourceData> data;
  // The class made here must fit the reader that fills it later, since the readers cast the
  // entry's data to the class they expect. An unknown type leaves the entry without data, and
  // AddPendingResources skips it.
  if (type && *type == "RasterPicture") {
    data = std::make_unique<CKVResDataRaster>();
  } else if (type && *type == "VectorPicture") {
    data = std::make_unique<CKVResDataVF>();
  } else if (type && *type == "VectorPicturePICT") {
    data = std::make_unique<CKVResDataPICT>();
  } else if (type && *type == "VectorPictureMF") {
    data = std::make_unique<CKVResDataMF>();
  } else {
    AddWarningById(477);
    return;
  }
  data->m_handle = *id;
  // Where the picture came from, kept so that the next save names it again.
  if (const std::optional<std::string>& name = attributes->GetExtra(2)) data->m_name = kvplatform::Utf8ToUtf16String(*name);
  data->m_creationTime = kvxmlread::Int32Number(attributes->GetExtra(3)).value_or(0);
  data->m_sourceLength = kvxmlread::Int32Number(attributes->GetExtra(4)).value_or(0);
  data->m_parentResId = kvxmlread::Int32Number(attributes->GetExtra(5)).value_or(0);
  entry.data = std::move(data);
  m_read->currentResource = *id;
}

template <class Data>
Data* CKVXmlArch::CurrentResourceData() {
  // find is used instead of GetPendingResource, so a failed lookup adds no empty entry. A missing
  // entry, null data and data of another class end alike, as null with one warning.
  auto found = m_read->pendingResources.find(m_read->currentResource);
  Data* data = found != m_read->pendingResources.end() ? dynamic_cast<Data*>(found->second.data.get()) : nullptr;
  if (data == nullptr) AddWarningById(478);
  return data;
}

void CKVXmlArch::ReadRasterResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  auto* raster = CurrentResourceData<CKVResDataRaster>();
  if (raster == nullptr || !data) return;
  const KVXmlValueSlot* attributes = slots.GetSlot(kXmlRaster);
  const std::optional<std::string>& format = attributes->GetExtra(0);
  if (!format || *format != "TrueColorRow") {
    // An encoded picture file; the decoder finds its kind from the bytes.
    raster->TakeEncodedBytes(*data, 0);
    return;
  }
  const int32_t width = kvxmlread::Int32Number(attributes->GetExtra(1)).value_or(0);
  const int32_t height = kvxmlread::Int32Number(attributes->GetExtra(2)).value_or(0);
  // Four bytes are counted for a pixel: width 10 needs rows of at least 40 bytes, and height 5
  // then needs 200 bytes of data. The products are taken in 64 bits, so large declared sizes
  // cannot wrap round to a small number.
  const int32_t rowWidth = kvxmlread::Int32Number(attributes->GetExtra(3)).value_or(0);
  // The rows must be in the data: a declared size alone never decides what is allocated.
  if (width <= 0 || height <= 0 || rowWidth <= 0 || int64_t{rowWidth} < int64_t{width} * 4 ||
      int64_t{height} * rowWidth > static_cast<int64_t>(data->size()) ||
      !raster->SetPixels(data->data(), static_cast<int64_t>(data->size()), width, height, rowWidth)) {
    AddWarningById(481);
  }
}

void CKVXmlArch::ReadPictResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable&) {
  auto* pict = CurrentResourceData<CKVResDataPICT>();
  if (pict == nullptr || !data || data->empty()) return;
  // The original bytes are kept whether or not the conversion works; a failed conversion leaves
  // m_vector as it was.
  pict->m_bytes = *data;
  auto vector = std::make_unique<CKVResDataVF>();
  if (vector->ConvertPict(data->data(), data->size())) pict->m_vector = std::move(vector);
}

namespace {

// The vector list stored in the native binary form; null when the bytes do not hold one.
std::unique_ptr<CKVVectorFormat> ReadXmlVectorList(const std::vector<uint8_t>& bytes, CKVDocument* document) {
  CKVBinArch archive;
  if (bytes.empty() || !archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad,
                                                  document)) {
    return nullptr;
  }
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  try {
    // Bad content is reported by a throw. Catching it here drops the partly read list, so one
    // damaged picture becomes a warning in ReadVectorResource and does not end the reading.
    list->Serialize(archive);
  } catch (const KVArchiveException&) {
    return nullptr;
  }
  return list;
}

}  // namespace

void CKVXmlArch::ReadVectorResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable&) {
  auto found = m_read->pendingResources.find(m_read->currentResource);
  CKVResourceData* target = found != m_read->pendingResources.end() ? found->second.data.get() : nullptr;
  // Two classes are accepted, so CurrentResourceData, which asks for one, does not serve here.
  // Casting a null target gives null, so a missing entry reaches the same warning as a wrong
  // class.
  auto* vector = dynamic_cast<CKVResDataVF*>(target);
  auto* pict = dynamic_cast<CKVResDataPICT*>(target);
  if (vector == nullptr && pict == nullptr) {
    AddWarningById(478);
    return;
  }
  if (!data) return;
  std::unique_ptr<CKVVectorFormat> list = ReadXmlVectorList(*data, m_read->document);
  if (list == nullptr) {
    AddWarning("The vector picture data is damaged; the picture stays empty.");
    return;
  }
  if (vector != nullptr) {
    vector->SetList(std::move(list));
    return;
  }
  // A PICT resource may carry its picture already converted.
  pict->m_vector = std::make_unique<CKVResDataVF>();
  pict->m_vector->SetList(std::move(list));
}

void CKVXmlArch::ReadMetafileResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable&) {
  auto* metafile = CurrentResourceData<CKVResDataMF>();
  if (metafile == nullptr || !data || data->empty()) return;
  // The load takes a 32-bit length, so the size is tested first and the cast is not reached with a
  // larger one.
  if (data->size() > static_cast<size_t>(INT32_MAX) ||
      !metafile->LoadFromEmfBits(data->data(), static_cast<int32_t>(data->size()))) {
    AddWarning("The metafile data is damaged; the picture stays empty.");
  }
}

void CKVXmlArch::ReadOleData(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable&) {
  CKVPaint* object = m_read->cursor.object;
  CKVOlePaint* ole = object != nullptr ? object->AsOlePaint() : nullptr;
  if (ole == nullptr || !data) return;
  CKVCntrItem* item = ole->GetItem() != nullptr ? ole->GetItem() : ole->CreateItem();
  if (item == nullptr) return;
  item->SetPaint(ole);
  item->SetStoredBytes(*data);
}

// Notes the current picture as a user of the id; nothing is joined yet. The picture must still
// exist when AddPendingResources walks the users.
void CKVXmlArch::BindPictureResource(std::string_view resourceId) {
  std::optional<int32_t> id = XmlResourceId(std::string(resourceId));
  if (!id) {
    AddWarningById(479);
    return;
  }
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr || object->AsPicture() == nullptr) return;
  GetPendingResource(*id).users.push_back(object->AsPicture());
}

void CKVXmlArch::AddPendingResources() {
  if (m_read == nullptr || m_read->document == nullptr) return;
  CKVResourceTable& table = m_read->document->GetResources();
  for (auto& [fileId, entry] : m_read->pendingResources) {
    if (entry.data == nullptr) continue;
    // The file's id has served for matching; from here the returned handle counts. If the data of
    // file id 7 is added as handle 3, the pictures that named 7 are bound to 3.
    const int32_t handle = table.Add(std::move(entry.data));
    for (CKVPicture* picture : entry.users) {
      // The picture must be linked to this document's table before the handle is bound, as the
      // handle belongs to that table. The refresh comes last so that it works from the bound data.
      if (picture->GetResourceTable() != &table) picture->Relink(&table);
      if (CKVResInterface* link = picture->GetLink()) link->BindByHandle(handle);
      picture->RefreshFromResource();
    }
  }
  // The data has moved to the table by now, so a second call finds nothing to do.
  m_read->pendingResources.clear();
}
