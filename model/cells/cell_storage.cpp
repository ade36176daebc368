/*
 * Moves single cell values between memory and the archive, one Store and one Load overload per
 * value type. The overload alone settles the stored width, and no type marker is written here, so
 * each pair must use the same archive format. Colours and quick strings are handed on to their own
 * serializer or to the wide string form.
 */
#include "model/cells/cell_storage.h"

#include "storage/bin_arch.h"

namespace kvcell {

bool IsStoring(const CKVBinArch& archive) { return archive.IsStoring(); }

void Store(CKVBinArch& archive, bool value) { archive.WriteUInt8(value ? 1 : 0); }
void Store(CKVBinArch& archive, uint8_t value) { archive.WriteUInt8(value); }
void Store(CKVBinArch& archive, int16_t value) { archive.WriteInt16(value); }
void Store(CKVBinArch& archive, int32_t value) { archive.WriteInt32(value); }
void Store(CKVBinArch& archive, float value) { archive.WriteFloat(value); }
void Store(CKVBinArch& archive, double value) { archive.WriteDouble(value); }
void Store(CKVBinArch& archive, const std::u16string& value) { archive.WriteWideString(value); }
void Store(CKVBinArch& archive, const CQuickString& value) {
  archive.WriteWideString(value.Text());
}
void Store(CKVBinArch& archive, const KV_COLOR& value) {
  // Serialize handles both directions and Load calls it on the target itself, so a const colour is
  // stored through a copy.
  KV_COLOR copy = value;
  copy.Serialize(archive);
}

void Load(CKVBinArch& archive, bool& value) {
  uint8_t stored = value ? 1 : 0;
  archive.ReadUInt8(stored);
  // Any nonzero byte loads as true, so a stored 2 would be written back as 1.
  value = stored != 0;
}
void Load(CKVBinArch& archive, uint8_t& value) { archive.ReadUInt8(value); }
void Load(CKVBinArch& archive, int16_t& value) { archive.ReadInt16(value); }
void Load(CKVBinArch& archive, int32_t& value) { archive.ReadInt32(value); }
void Load(CKVBinArch& archive, float& value) { archive.ReadFloat(value); }
void Load(CKVBinArch& archive, double& value) { archive.ReadDouble(value); }
void Load(CKVBinArch& archive, std::u16string& value) { archive.ReadWideString(value); }
void Load(CKVBinArch& archive, CQuickString& value) {
  std::u16string text;
  archive.ReadWideString(text);
  value = text;
}
void Load(CKVBinArch& archive, KV_COLOR& value) { value.Serialize(archive); }

}  // namespace kvcell
