/*
 * Carries ids, names and descriptions through storage and copying, and hands out new ids. The
 * allocator keeps one highest id and a stack of released ones, and raises the highest only when
 * the stack is empty. Fields are written and read in one fixed order, so the storing and loading
 * branches must change together.
 */
#include "model/cells/objects/object_ids.h"

#include <algorithm>
#include <limits>

#include "model/base/number_text.h"
#include "storage/bin_arch.h"

void CKVIdObj::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt32(m_id);
  } else {
    archive.ReadInt32(m_id);
  }
}

std::u16string CKVIdObj::GetIdText() const { return FormatDecimalText(m_id); }

std::u16string CKVSubIdObj::GetSubIdText() const { return FormatDecimalText(m_subId); }

void CKVSubIdObj::CopyNameAndDescription(const CKVSubIdObj& other) {
  m_name.CopyValue(other.m_name);
  m_description.CopyValue(other.m_description);
  // Marks are cleared as well as set, so an old mark on this cell does not outlive the copy.
  other.m_name.IsReferenced() ? m_name.SetReferenced() : m_name.ClearReferenced();
  other.m_description.IsReferenced() ? m_description.SetReferenced()
                                     : m_description.ClearReferenced();
}

void CKVSubIdObj::Serialize(CKVBinArch& archive) {
  CKVIdObj::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteInt32(m_subId);
  } else {
    archive.ReadInt32(m_subId);
  }
  m_name.Serialize(archive);
  m_description.Serialize(archive);
}

int32_t CKVIDSuperManager::AllocateId() {
  // Tested before the increment, which would overflow a signed integer.
  if (m_highest == std::numeric_limits<int32_t>::max()) return 0;
  return ++m_highest;
}

int32_t CKVIDManager::AllocateId() {
  if (!m_free.empty()) {
    const int32_t id = m_free.back();
    m_free.pop_back();
    return id;
  }
  return CKVIDSuperManager::AllocateId();
}

void CKVIDManager::Reset(int32_t highest) {
  m_free.clear();
  m_highest = highest;
}

void CKVIDManager::ReleaseId(int32_t id) {
  if (id <= 0) return;
  m_free.push_back(id);
}

bool CKVIDManager::ReserveId(int32_t id) {
  if (id <= 0) return false;
  auto last = std::find(m_free.rbegin(), m_free.rend(), id);
  // Advancing the reverse iterator by one makes its base point at the found element itself, as
  // erase needs.
  if (last != m_free.rend()) m_free.erase(std::next(last).base());
  if (id > m_highest) m_highest = id;
  return true;
}

bool CKVIDManager::IsInUse(int32_t id) const {
  return id > 0 && id <= m_highest && std::find(m_free.begin(), m_free.end(), id) == m_free.end();
}
