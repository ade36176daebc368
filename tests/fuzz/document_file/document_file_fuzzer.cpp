// Opens arbitrary bytes as a document file, the way the application does: the format is detected
// from the file, a version-1 header goes to the version-1 reader, and the detached open reads any
// kind it allows. Damaged data ends in a refused open with a message; a crash, a hang, a leak or
// an allocation beyond what the file holds is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "storage/file_header.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallQuietFileReading();
  static const FuzzFile file(".kvd");
  file.Write(data, size);
  const std::u16string path = file.path16();
  (void)LoadNativeDocumentFile(path);
  (void)OpenDocumentDetached(path, kFileKindDocument | kFileKindVersion1Document);
  return 0;
}
