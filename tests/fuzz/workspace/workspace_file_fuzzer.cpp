// Reads arbitrary bytes as a workspace file and as a library file, from a file on disk as the
// application does. Damaged data ends in a refused read; a crash, a hang, a leak or an allocation
// beyond what the file holds is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document_storage/document_file.h"
#include "model/document/containers/library.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "model/document_storage/workspace_file.h"
#include "storage/bin_arch.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallQuietFileReading();
  static const FuzzFile file(".kvw");
  file.Write(data, size);
  const std::u16string path = file.path16();
  KVWorkspaceState workspace;
  (void)LoadWorkspaceFile(path, workspace);
  CKVBinArch archive;
  if (archive.ConstructOnFile(path, kArchiveLoad, nullptr)) {
    CKVLibrary library;
    CKVDoc1xFile().ReadLibrary(archive, library);
  }
  return 0;
}
