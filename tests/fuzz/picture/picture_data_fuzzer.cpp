// Feeds arbitrary bytes to the picture data readers. The first byte picks the reader: an image
// record; a resource table (every kind of picture data) read from an archive; or a vector
// display list read from an archive and played through a drawing port. Damaged data may end
// a read with the archive's read error; anything else (a crash, a hang, a huge allocation) is
// a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/base/draw/tool.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "storage/bin_arch.h"
#include "tests/fuzz/fuzz_drawing_port.h"

namespace {

void ReadImage(const uint8_t* data, size_t size) {
  KVImageRecord image;
  if (!ReadImageRecord(data, size, image)) return;
  if (image.rows.size() != static_cast<size_t>(image.height) * static_cast<size_t>(image.rowSize)) {
    std::abort();
  }
  const std::vector<uint8_t> again = image.ToBytes();
  KVImageRecord reread;
  if (!ReadImageRecord(again.data(), again.size(), reread) || reread.rows != image.rows) {
    std::abort();
  }
}

void ReadTable(const uint8_t* data, size_t size) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) return;
  CKVResourceTable table;
  try {
    table.Serialize(archive);
  } catch (const KVArchiveException&) {
    return;
  }
  for (const auto& entry : table.GetEntries()) {
    if (entry->GetKind() != CKVResourceID::kKindRaster) continue;
    const KVImageRecord* image = static_cast<const CKVResDataRaster&>(*entry).GetImage();
    if (image != nullptr && image->rows.size() != static_cast<size_t>(image->height) *
                                                      static_cast<size_t>(image->rowSize)) {
      std::abort();
    }
  }
}

void ReadAndPlayList(const uint8_t* data, size_t size) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) return;
  CKVVectorFormat list;
  try {
    list.Serialize(archive);
  } catch (const KVArchiveException&) {
    return;
  }
  FuzzDrawingPort port;
  CKVTool view(96, 96, &port);
  view.SetVisibleArea(RECT{0, 0, 640, 480}, true);
  CKVVFDraw player(nullptr);
  player.DrawList(view, &list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Identities given to loaded data keep the generator's files out of the corpus folder.
  UuidContext().folder = "/tmp";
  switch (data[0] % 3) {
    case 0: ReadImage(data + 1, size - 1); break;
    case 1: ReadTable(data + 1, size - 1); break;
    default: ReadAndPlayList(data + 1, size - 1); break;
  }
  return 0;
}
