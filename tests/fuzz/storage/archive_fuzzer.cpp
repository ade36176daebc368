// Reads arbitrary bytes as a native file: the header, then every section found, with the value
// reads that the object readers use, then a tree search. Damaged data may end the read with the
// archive's read error; anything else (a crash, a hang, a huge allocation) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/bin_arch.h"
#include "storage/file_header.h"

namespace {

void ReadSections(CKVBinArch& archive, int depth) {
  for (;;) {
    int64_t start = archive.Tell();
    int32_t tag = archive.ReadByte();
    if (tag < 0 || !archive.Seek(start) || !archive.BeginSection(static_cast<uint8_t>(tag))) return;
    std::u16string text;
    std::vector<uint8_t> block;
    int32_t values[4];
    double number;
    switch (tag % 6) {
      case 0: archive.ReadString(text); break;
      case 1: archive.ReadWideString(text); break;
      case 2: archive.ReadGlobalBlock(block); break;
      case 3: archive.ReadInt32Array(values, 4); break;
      case 4: archive.ReadDouble(number); break;
      default: break;
    }
    if (depth < 32) ReadSections(archive, depth + 1);
    archive.EndSection();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) return 0;
  KVFileHeader header;
  header.Init();
  bool hasHeader = header.Read(archive);
  (void)header.GetFileKind();
  int64_t body = hasHeader ? archive.Tell() : 0;
  try {
    archive.Seek(body);
    ReadSections(archive, 0);
  } catch (const KVArchiveException&) {
  }
  for (uint8_t tag : {uint8_t{3}, size > 0 ? data[size - 1] : uint8_t{0}}) {
    CKVBinArch search_archive;
    search_archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr);
    try {
      search_archive.Seek(body);
      KVSectionSearch search;
      search.tag = tag;
      int32_t found = search_archive.FindSectionInTree(search);
      if (found >= 0 && search_archive.Seek(found) && search_archive.BeginSection(tag)) {
        std::u16string text;
        search_archive.ReadString(text);
        search_archive.EndSection();
      }
    } catch (const KVArchiveException&) {
    }
  }
  return 0;
}
