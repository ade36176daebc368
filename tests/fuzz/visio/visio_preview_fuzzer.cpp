// Reads arbitrary bytes as a Visio XML drawing's stored preview, as the file dialog's preview
// does, and as the decoded bytes of a PreviewPicture. Whatever they hold, the read ends with a
// picture or none; a crash, a hang or an allocation beyond what the data holds is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/visio/visio_preview_reader.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFile file(".vdx");
  file.Write(data, size);
  (void)ReadVisioXmlPreview(file.path());
  (void)VisioPreviewFromBytes(std::vector<uint8_t>(data, data + size));
  return 0;
}
