/*
 * Lets many links share one piece of picture data through use counts kept in the data itself. A
 * link looks in its table first and loads or adds data only when nothing is found; whichever path
 * it takes, the new reference must be counted exactly once, by BindFound or by the table's Add.
 * When the counts reach zero, DestroyIfUnused decides whether the data goes. Files store only the
 * handle, so loading a link means binding by handle again.
 */
#include "model/pictures/resource/resource_data.h"

#include "model/pictures/resource_table.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kDataSection = 27;

}  // namespace

void CKVResourceData::Serialize(CKVBinArch& archive) {
  CKVResourceID::Serialize(archive);
  // When the section cannot be opened, the handle keeps its value and the section is not closed.
  if (!archive.BeginSection(kDataSection)) return;
  if (archive.IsStoring()) {
    archive.WriteInt32(m_handle);
  } else {
    archive.ReadInt32(m_handle);
  }
  archive.EndSection();
}

void CKVResourceData::CopyFrom(const CKVResourceID& other) {
  CKVResourceID::CopyFrom(other);
  m_kind = other.GetKind();
}

CKVResInterface::~CKVResInterface() {
  if (m_data == nullptr) return;
  // Must run while the data still exists, since it takes this link's mark off the data's held
  // count.
  SetHeldOutOfDrawing(false);
  --m_data->m_useCount;
  if (m_bound != 0) --m_data->m_boundUseCount;
  DestroyIfUnused(m_data, true);
}

void CKVResInterface::DestroyIfUnused(CKVResourceData* data, bool leaveTable) {
  if (data == nullptr || !data->IsUnused() || m_table == nullptr) return;
  std::unique_ptr<CKVResourceData> owned;
  // The pointer is compared as well, because the handle may belong to other data in the table,
  // which must not be removed. Whatever ends up in owned is destroyed on return.
  if (leaveTable && m_table->FindByHandle(data->m_handle) == data) {
    owned = m_table->Remove(data->m_handle);
  }
  if (owned == nullptr) owned = m_table->TakeUnlisted(data);
  // Data kept neither in the table nor as unlisted belongs to whoever made it.
}

// The base link has no way to load from memory, an identity or a file name, so these three bind
// nothing and only tell whether a binding exists.
bool CKVResInterface::BindFromMemory(const uint8_t*, int32_t, int32_t, int32_t, int32_t) {
  return IsBound();
}

bool CKVResInterface::BindFound(CKVResourceData* data) {
  if (data == nullptr) return false;
  data->AddBoundUse();
  m_data = data;
  m_bound = 1;
  return true;
}

void CKVResInterface::BindAdded(CKVResourceData* data) {
  m_data = data;
  m_bound = 1;
}

bool CKVResInterface::BindNew(std::unique_ptr<CKVResourceData> data) {
  if (data == nullptr || m_table == nullptr) return false;
  // The raw pointer is taken before the move empties the unique_ptr.
  CKVResourceData* added = data.get();
  m_table->Add(std::move(data));
  BindAdded(added);
  return true;
}

bool CKVResInterface::BindTableFile(const std::u16string& path, int32_t kind, int32_t code) {
  if (IsBound()) return true;
  if (m_table == nullptr) return false;
  // Searching first makes links to the same file and kind share one copy.
  if (CKVResourceData* found = m_table->FindByName(path, kind)) return BindFound(found);
  if (!m_table->AddFileResource(path, code)) return false;
  // Add counted the new data once already.
  CKVResourceData* added = m_table->FindByName(path, kind);
  if (added == nullptr) return false;
  BindAdded(added);
  return true;
}

bool CKVResInterface::BindTableIdentity(const CKVResourceID& id, int32_t kind, int32_t code) {
  if (IsBound()) return true;
  if (m_table == nullptr) return false;
  if (CKVResourceData* found = m_table->FindByIdentity(id, kind)) return BindFound(found);
  if (!m_table->AddIdentityResource(id, code)) return false;
  CKVResourceData* added = m_table->FindByIdentity(id, kind);
  // Data was added, but not under this identity and kind; the link stays unbound.
  if (added == nullptr) return false;
  BindAdded(added);
  return true;
}

bool CKVResInterface::BindByHandle(int32_t handle) {
  if (IsBound()) return true;
  if (m_table == nullptr) return false;
  if (CKVResourceData* found = m_table->FindByHandle(handle)) return BindFound(found);
  // An unknown handle shows nothing instead of failing the load.
  auto plain = std::make_unique<CKVResourceData>();
  // The placeholder carries the requested handle, so saving the link writes the same number back.
  // It starts with zero counts, hence BindFound.
  plain->m_handle = handle;
  return BindFound(m_table->KeepUnlisted(std::move(plain)));
}

bool CKVResInterface::BindByIdentity(const CKVResourceID&) { return IsBound(); }

bool CKVResInterface::BindByFileName(const std::u16string&) { return IsBound(); }

void CKVResInterface::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt32(GetHandle());
    return;
  }
  int32_t handle = 0;
  archive.ReadInt32(handle);
  BindByHandle(handle);
}

void CKVResInterface::Assign(const CKVResInterface& other) {
  if (&other == this) return;
  // Comes before the table is replaced, because dropping the old data needs the old table. The
  // held mark is not copied.
  Release();
  m_table = other.m_table;
  m_data = other.m_data;
  m_bound = other.m_bound;
  if (m_data != nullptr) {
    ++m_data->m_useCount;
    if (m_bound != 0) ++m_data->m_boundUseCount;
  }
}

void CKVResInterface::SetHeldOutOfDrawing(bool held) {
  // The mark is kept per link, so repeating a call does not count it twice.
  if (m_data == nullptr || held == m_heldOutOfDrawing) return;
  m_heldOutOfDrawing = held;
  m_data->m_heldOutOfDrawing += held ? 1 : -1;
}

void CKVResInterface::Release() {
  if (m_data != nullptr) {
    SetHeldOutOfDrawing(false);
    --m_data->m_useCount;
    --m_data->m_boundUseCount;
    // With false, data listed in the table stays there even at zero uses and can be found again;
    // only unlisted data is destroyed.
    DestroyIfUnused(m_data, false);
  }
  m_data = nullptr;
  m_bound = 0;
}

void CKVResInterface::Attach(CKVResourceData* data) {
  // Adds no use of its own, so the data must arrive with this link's reference already counted.
  Release();
  m_data = data;
  m_bound = 1;
}

void CKVResInterface::Rebind(int32_t newHandle) {
  // The counts are left alone: this is for data that keeps its uses while its handle changes, not
  // for switching to other data.
  m_data = m_table != nullptr ? m_table->FindByHandle(newHandle) : nullptr;
  m_bound = 1;
}

void CKVResInterface::Relink(CKVResourceTable* table) {
  // Read first, since Release clears the data and the handle would then be 0.
  const int32_t handle = GetHandle();
  Release();
  m_table = table;
  BindByHandle(handle);
}

CKVResource::~CKVResource() = default;

void CKVResource::Serialize(CKVBinArch& archive) {
  if (m_link != nullptr) {
    m_link->Serialize(archive);
  } else if (archive.IsStoring()) {
    archive.WriteInt32(0);
  } else {
    // Without a link the stored number is still read and dropped, so that the next item in the
    // archive starts at the right place.
    int32_t handle = 0;
    archive.ReadInt32(handle);
  }
}

// The previous link is destroyed here, which drops its reference to the data.
void CKVResource::SetLink(std::unique_ptr<CKVResInterface> link) { m_link = std::move(link); }
