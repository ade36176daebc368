/*
 * Stores, compares and copies the six values that identify shared picture data; all three
 * functions cover the same members, so a new one has to be added to each.
 */
#include "model/pictures/resource/resource_id.h"

#include "model/cells/cell_storage.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kIdentitySection = 140;

}  // namespace

// One path both stores and loads, so the order of the calls is the archive layout. When the
// section does not open, the members keep their values.
void CKVResourceID::Serialize(CKVBinArch& archive) {
  if (!archive.BeginSection(kIdentitySection)) return;
  kvcell::Serialize(archive, m_name);
  kvcell::Serialize(archive, m_creationTime);
  kvcell::Serialize(archive, m_sourceLength);
  kvcell::Serialize(archive, m_reserved);
  kvcell::Serialize(archive, m_build);
  kvcell::Serialize(archive, m_parentResId);
  archive.EndSection();
}

bool CKVResourceID::IsEqual(const CKVResourceID& other) const {
  return m_name == other.m_name && m_creationTime == other.m_creationTime &&
         m_sourceLength == other.m_sourceLength && m_reserved == other.m_reserved &&
         m_build == other.m_build && m_parentResId == other.m_parentResId;
}

void CKVResourceID::AssignId(const CKVResourceID& other) {
  m_name = other.m_name;
  m_creationTime = other.m_creationTime;
  m_sourceLength = other.m_sourceLength;
  m_reserved = other.m_reserved;
  m_build = other.m_build;
  m_parentResId = other.m_parentResId;
}
