#include "model/pictures/resource_table.h"

#include <algorithm>
#include <cstdint>

#include "model/cells/objects/document_services.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_data.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/uuid_generator.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kResourceSection = 23;
constexpr uint8_t kEntrySection = 104;
constexpr int64_t kMinStoredEntry = 5 + 2;  // header and data kind

bool IsCountedUse(const CKVResourceData& data) {
  return data.m_useCount - data.m_heldOutOfDrawing > 0 && data.m_boundUseCount > 0;
}

int32_t KindOfCode(int32_t code) {
  switch (code) {
    case CKVResourceTable::kCodeRaster: return CKVResourceID::kKindRaster;
    case CKVResourceTable::kCodeMetafile: return CKVResourceID::kKindMetafile;
    case CKVResourceTable::kCodePict: return CKVResourceID::kKindPict;
    default: return -1;
  }
}

}  // namespace

CKVResourceTable::CKVResourceTable() = default;

CKVResourceTable::~CKVResourceTable() { Clear(); }

void CKVResourceTable::Clear() { m_entries.clear(); }

int32_t CKVResourceTable::NewHandle() {
  while (FindByHandle(m_nextHandle) != nullptr) ++m_nextHandle;
  return m_nextHandle++;
}

int32_t CKVResourceTable::Add(std::unique_ptr<CKVResourceData> data) {
  if (data == nullptr) return 0;
  data->m_handle = NewHandle();
  AssignNewResourceId(*data);
  data->AddBoundUse();
  m_entries.push_back(std::move(data));
  return m_entries.back()->m_handle;
}

std::unique_ptr<CKVResourceData> CKVResourceTable::Remove(int32_t handle) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [handle](const auto& entry) { return entry->m_handle == handle; });
  if (it == m_entries.end()) return nullptr;
  std::unique_ptr<CKVResourceData> taken = std::move(*it);
  m_entries.erase(it);
  return taken;
}

CKVResourceData* CKVResourceTable::FindByHandle(int32_t handle) const {
  for (const auto& entry : m_entries) {
    if (entry->m_handle == handle) return entry.get();
  }
  return nullptr;
}

CKVResourceData* CKVResourceTable::FindByIdentity(const CKVResourceID& id, int32_t kind) const {
  for (const auto& entry : m_entries) {
    if (entry->GetKind() == kind && entry->IsEqual(id)) return entry.get();
  }
  return nullptr;
}

CKVResourceData* CKVResourceTable::FindByName(const std::u16string& name, int32_t kind) const {
  if (name.empty()) return nullptr;
  for (const auto& entry : m_entries) {
    if (entry->GetKind() == kind && entry->m_name == name) return entry.get();
  }
  return nullptr;
}

CKVResourceData* CKVResourceTable::FindEqual(const CKVResourceData& data) const {
  return FindByIdentity(data, data.GetKind());
}

int32_t CKVResourceTable::CountUsed() const {
  return static_cast<int32_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                            [](const auto& e) { return IsCountedUse(*e); }));
}

int32_t CKVResourceTable::CountMarkedUsed() const {
  return static_cast<int32_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) {
    return IsCountedUse(*e) && e->IsUsed();
  }));
}

void CKVResourceTable::ClearMarks() {
  for (const auto& entry : m_entries) entry->SetUsed(false);
}

void CKVResourceTable::MarkUsedBy(CKVObject* object) {
  if (object == nullptr) return;
  CKVPaint* paint = object->AsPaint();
  if (CKVPaintObjContainer* group = paint != nullptr ? paint->GetMemberList() : nullptr) {
    for (const auto& member : group->Children()) MarkUsedBy(member.get());
    return;
  }
  CKVPicture* picture = object->AsPicture();
  CKVResInterface* link = picture != nullptr ? picture->GetLink() : nullptr;
  if (link != nullptr && link->GetData() != nullptr) link->GetData()->SetUsed(true);
}

void CKVResourceTable::BeginRemap() { m_remap = std::make_unique<RemapList>(); }

void CKVResourceTable::MergeFrom(const CKVResourceTable& source) {
  if (&source == this) return;
  for (const auto& entry : source.m_entries) {
    CKVResourceData* target = FindEqual(*entry);
    if (target != nullptr) {
      target->AddBoundUse();
    } else {
      std::unique_ptr<CKVResourceData> copy = CreateResourceData(entry->GetKind());
      if (copy == nullptr) continue;
      copy->CopyFrom(*entry);
      target = copy.get();
      Add(std::move(copy));
    }
    if (m_remap != nullptr) m_remap->emplace_back(entry->m_handle, target->m_handle);
  }
}

void CKVResourceTable::ReleaseFullImages() {
  for (const auto& entry : m_entries) {
    if (entry->GetKind() == CKVResourceID::kKindRaster) {
      static_cast<CKVResDataRaster&>(*entry).ReleaseFullImage();
    }
  }
}

std::unique_ptr<CKVResourceData> CKVResourceTable::CreateResourceData(int32_t kind) {
  switch (kind) {
    case CKVResourceID::kKindVector: return std::make_unique<CKVResDataVF>();
    case CKVResourceID::kKindMetafile: return std::make_unique<CKVResDataMF>();
    case CKVResourceID::kKindPict: return std::make_unique<CKVResDataPICT>();
    case CKVResourceID::kKindRaster: return std::make_unique<CKVResDataRaster>();
    case CKVResourceID::kKindPlain: return std::make_unique<CKVResourceData>();
    default: return nullptr;
  }
}

void CKVResourceTable::AssignNewResourceId(CKVResourceData& data) { ::AssignNewResourceId(data); }

bool CKVResourceTable::AddFileResource(const std::u16string& path, int32_t code) {
  std::unique_ptr<CKVResourceData> data = CreateResourceData(KindOfCode(code));
  if (data == nullptr || !data->LoadFromFile(path)) return false;
  data->m_name = path;
  Add(std::move(data));
  return true;
}

bool CKVResourceTable::AddIdentityResource(const CKVResourceID& id, int32_t code) {
  std::unique_ptr<CKVResourceData> data = CreateResourceData(KindOfCode(code));
  if (data == nullptr || !data->LoadFromIdentity(id)) return false;
  data->AssignId(id);
  Add(std::move(data));
  return true;
}

CKVResourceData* CKVResourceTable::KeepUnlisted(std::unique_ptr<CKVResourceData> data) {
  if (data == nullptr) return nullptr;
  m_unlisted.push_back(std::move(data));
  return m_unlisted.back().get();
}

std::unique_ptr<CKVResourceData> CKVResourceTable::TakeUnlisted(const CKVResourceData* data) {
  auto it = std::find_if(m_unlisted.begin(), m_unlisted.end(),
                         [data](const auto& kept) { return kept.get() == data; });
  if (it == m_unlisted.end()) return nullptr;
  std::unique_ptr<CKVResourceData> taken = std::move(*it);
  m_unlisted.erase(it);
  return taken;
}

void CKVResourceTable::Serialize(CKVBinArch& archive, bool markedOnly) {
  if (!archive.BeginSection(kResourceSection)) return;
  if (archive.IsStoring()) {
    archive.WriteInt32(markedOnly ? CountMarkedUsed() : CountUsed());
    for (const auto& entry : m_entries) {
      if (!IsCountedUse(*entry) || (markedOnly && !entry->IsUsed())) continue;
      archive.BeginSection(kEntrySection);
      archive.WriteInt16(static_cast<int16_t>(entry->GetKind()));
      entry->Serialize(archive);
      archive.EndSection();
    }
    archive.WriteInt32(m_nextHandle);
    archive.EndSection();
    return;
  }
  Clear();
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  archive.CheckAvailable(int64_t{count} * kMinStoredEntry);
  int32_t highest = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!archive.BeginSection(kEntrySection)) archive.RaiseReadError();
    int16_t kind = 0;
    archive.ReadInt16(kind);
    if (std::unique_ptr<CKVResourceData> data = CreateResourceData(kind)) {
      data->Serialize(archive);
      AssignNewResourceId(*data);
      // A damaged table may repeat a handle: the first entry keeps it.
      if (data->m_handle > 0 && data->m_handle < INT32_MAX &&
          FindByHandle(data->m_handle) == nullptr) {
        highest = std::max(highest, data->m_handle);
        m_entries.push_back(std::move(data));
      }
    }
    archive.EndSection();
  }
  int32_t next = 0;
  archive.ReadInt32(next);
  // Handles are never handed out twice, even when the stored counter lags behind the entries.
  m_nextHandle = std::max({next, highest + 1, 1});
  archive.EndSection();
}

CKVResourceTable* DocumentResources(CKVDocumentServices* document) {
  auto* source = dynamic_cast<CKVResourceSource*>(document);
  return source != nullptr ? &source->GetResources() : nullptr;
}
