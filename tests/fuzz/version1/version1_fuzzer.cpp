// Reads arbitrary bytes as the body of a version-1 document (first byte: the file version 35 to
// 37 and the colour-table form) and, when it reads, saves the document again and reads that
// back; then as a version-1 workspace body and as a version-1 library. Damaged data must end in a refused read; anything
// else (a crash, a hang, a huge allocation) is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/document/document.h"
#include "model/document/containers/library.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "storage/bin_arch.h"
#include "storage/version1_workspace.h"

namespace {

bool ReadBody(const uint8_t* data, size_t size, int32_t version, int32_t subVersion, CKVDocument& document) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) return false;
  archive.SetVersion(version);
  archive.SetSubVersion(subVersion);
  CKVDoc1xFile file;
  return file.ReadDocument(archive, document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t version = 35 + data[0] % 3;
  const int32_t subVersion = (data[0] & 0x80) != 0 ? 1 : 0;
  CKVDocument document;
  if (ReadBody(data + 1, size - 1, version, subVersion, document)) {
    CKVBinArch store;
    if (store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr)) {
      WriteVersion1Document(store, document);
      const uint8_t* block = nullptr;
      int64_t length = 0;
      if (store.GetMemoryBuffer(&block, &length)) {
        std::vector<uint8_t> saved(block, block + length);
        CKVDocument again;
        if (!ReadBody(saved.data(), saved.size(), 37, 0, again)) __builtin_trap();  // own output must read
      }
      store.Close();
    }
  }
  CKVBinArch archive;
  if (archive.ConstructOnMemory(data + 1, static_cast<int64_t>(size - 1), kArchiveLoad, nullptr)) {
    archive.SetVersion(0);
    KVWorkspace workspace;
    CKVDoc1xFile().ReadWorkspace(archive, workspace);
  }
  CKVBinArch libraryArchive;
  if (libraryArchive.ConstructOnMemory(data + 1, static_cast<int64_t>(size - 1), kArchiveLoad, nullptr)) {
    CKVLibrary library;
    CKVDoc1xFile().ReadLibrary(libraryArchive, library);
  }
  return 0;
}
