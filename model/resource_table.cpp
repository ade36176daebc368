#include "model/resource_table.h"

#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kResourceSection = 23;
constexpr uint8_t kEntrySection = 104;
constexpr int64_t kMinStoredEntry = 5 + 2;  // header and data kind

}  // namespace

void CKVResourceTable::Serialize(CKVBinArch& archive) {
  if (!archive.BeginSection(kResourceSection)) return;
  if (archive.IsStoring()) {
    archive.WriteInt32(0);
    archive.WriteInt32(m_nextHandle);
  } else {
    int32_t count = 0;
    archive.ReadInt32(count);
    if (count < 0) archive.RaiseReadError();
    archive.CheckAvailable(count * kMinStoredEntry);
    // No kind of picture data is known yet: each entry is left unread.
    for (int32_t i = 0; i < count; ++i) {
      if (!archive.BeginSection(kEntrySection)) archive.RaiseReadError();
      archive.EndSection();
    }
    int32_t next = 0;
    archive.ReadInt32(next);
    m_nextHandle = next < 0 ? 0 : next;
  }
  archive.EndSection();
}
