// Reads arbitrary bytes from a file as the application opens a library file: the native header
// and body, or the version-1 form for anything else. A library that reads is written again, in
// both forms. Damaged data ends in a refused read; a crash, a hang, a leak or an allocation
// beyond what the file holds is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/document/containers/library.h"
#include "model/document_storage/library_file.h"
#include "storage/bin_arch.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallQuietFileReading();
  static const FuzzFile file(".kvl");
  file.Write(data, size);
  const std::u16string path = file.path16();
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) return 0;
  CKVLibrary library;
  const KVLibraryFileResult result = ReadLibraryFromArchive(archive, library, path);
  if (result.read != KVLibraryFileRead::kNative && result.read != KVLibraryFileRead::kVersion1) return 0;
  for (bool native : {true, false}) {
    CKVBinArch out;
    if (!out.ConstructOnMemory(nullptr, 0, kArchiveStore, &library)) continue;
    if (native) {
      WriteNativeLibraryToArchive(out, library);
    } else {
      WriteVersion1LibraryToArchive(out, library);
    }
    out.Close();
  }
  return 0;
}
