// Reads arbitrary bytes as a document file the way the thumbnailer does: the kind from the name
// and the header, then the preview picture. No preview is an answer; a crash, a hang, a leak or
// an allocation beyond what the file holds is a fault.
#include <cstdint>
#include <memory>

#include "storage/preview_block.h"
#include "tests/fuzz/fuzz_file.h"
#include "thumbnail/preview_extractor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFile document(".kvd");
  static const FuzzFile templateFile(".kvt");
  for (const FuzzFile* file : {&document, &templateFile}) {
    file->Write(data, size);
    std::unique_ptr<KVPreviewBitmap> preview = ExtractPreview(file->path16());
    if (preview != nullptr && preview->pixels.size() < static_cast<size_t>(preview->RowBytes()) * preview->height) {
      std::abort();
    }
  }
  return 0;
}
