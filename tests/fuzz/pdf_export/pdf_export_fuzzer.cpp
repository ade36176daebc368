// Opens arbitrary bytes as a native document and exports it as PDF into memory, as File >
// Export > PDF... would: damaged sizes, patterns, pictures and links in a document that opens
// must give a file or a refused export; a crash, a hang, a leak or an allocation beyond what the
// document holds is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "formats/pdf/pdf_export_device.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "storage/byte_stream.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallQuietFileReading();
  static const FuzzFile file(".kvd");
  file.Write(data, size);
  std::unique_ptr<CKVDocument> document = LoadNativeDocumentFile(file.path16());
  if (document == nullptr) return 0;
  KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
  {
    PDFExportDevice device;
    (void)device.ExportToStream(document.get(), stream);
  }
  ByteStreamClose(stream);
  return 0;
}
