// Reads arbitrary bytes as the start of a native document: the header, the preview section and the
// marker byte, as the thumbnailer does, then the security section with its user list. Damaged data ends in the read error or a refused header;
// a crash, a hang or an allocation beyond what the data holds is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/archive_context.h"
#include "storage/bin_arch.h"
#include "storage/document_security.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) return 0;
  KVFileHeader header;
  KVPreviewBlock preview;
  try {
    if (ReadDocumentPrologue(archive, header, preview) && archive.BeginSection(kSectionSecurity)) {
      static class PreviewFuzzDocument : public CKVArchiveContext {
      } document;  // the module only keeps its owner as a back link
      CKVSAModule security(&document);
      security.Serialize(archive);
      archive.EndSection();
      std::vector<KVSAUserEntry> users;
      security.ListUsers(&users);
    }
  } catch (const KVArchiveException&) {
  }
  // The section alone, from the first byte, reaches the picture reader without a valid header.
  CKVBinArch bare;
  if (!bare.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) return 0;
  try {
    preview.Load(bare);
  } catch (const KVArchiveException&) {
  }
  return 0;
}
