// Feeds arbitrary bytes to the drawables' readers. The first byte picks the kind of object made
// to read the rest (shapes, groups with their members, connectors, self-routing connectors with
// their routes, OLE paints, pictures). Damaged data may end a read with the archive's read error;
// anything else (a crash, a hang, a huge allocation) is a fault. An object read whole stores
// itself, and what it stores reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/object.h"
#include "model/document/object_factory.h"
#include "storage/bin_arch.h"

namespace {

constexpr int32_t kFuzzedKinds[] = {kKindShape,         kKindGroup,         kKindConnector,
                                    kKindSmartConnector, kKindOlePaint,      kKindRasterPicture,
                                    kKindVFPicture,      kKindMFPicture,     kKindPictPicture,
                                    kKindGuide};

bool ReadObject(const uint8_t* data, size_t size, CKVObject& object) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) {
    return false;
  }
  try {
    object.Serialize(archive);
  } catch (const KVArchiveException&) {
    return false;
  }
  return true;
}

std::vector<uint8_t> StoreObject(CKVObject& object) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr)) std::abort();
  object.Serialize(archive);
  const uint8_t* block = nullptr;
  int64_t length = 0;
  if (!archive.GetMemoryBuffer(&block, &length)) std::abort();
  return std::vector<uint8_t>(block, block + length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t kind = kFuzzedKinds[data[0] % std::size(kFuzzedKinds)];
  KVDetachedObject object(CreateObjectByKind(kind, nullptr).release());
  if (object == nullptr || !ReadObject(data + 1, size - 1, *object)) return 0;
  const std::vector<uint8_t> stored = StoreObject(*object);
  KVDetachedObject again(CreateObjectByKind(kind, nullptr).release());
  if (!ReadObject(stored.data(), stored.size(), *again)) std::abort();
  return 0;
}
