// Whole presentations imported into a document: the compound file, its streams, the directory,
// the document walk, every slide's and master's shapes, texts, pictures, links and fields made as
// paints. Input that is no compound file is taken as the "PowerPoint Document" stream of one, so
// the seeds reach the records. Nothing read may crash it or make it allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/powerpoint/import/build/ppt_file_import.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "storage/compound/compound_file.h"
#include "storage/compound/compound_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    InstallFormulaEngine();
    return true;
  }();
  (void)installed;
  std::vector<uint8_t> file;
  if (size >= 8 && std::memcmp(data, kCompoundFileSignature, 8) == 0) {
    file.assign(data, data + size);
  } else {
    KVCompoundFileWriter writer;
    writer.AddStream(u"PowerPoint Document", std::vector<uint8_t>(data, data + size));
    if (!writer.Build(file)) return 0;
  }
  CKVDocument document;
  document.InitNewDocument();
  ImportPowerPointBytes(document, file.data(), file.size(), u"fuzz.ppt", nullptr);
  return 0;
}
