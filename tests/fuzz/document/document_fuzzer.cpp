// Reads arbitrary bytes as a whole native document: the header, the body with every object
// section, the after-load step that compiles the formulas again, and the view states; then saves
// what was read. Damaged data ends in the reported read error; a crash, a hang, a leak or an
// allocation beyond what the data holds is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "storage/bin_arch.h"

namespace {

// Messages are dropped; stored views are read and let go.
class SilentFileHost : public KVDocumentFileHost {
 public:
  void ShowMessage(const std::u16string&) override {}
  bool LoginToProtectedDocument(const CKVSAModule&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentFileHost host;
  static const bool installed = [] {
    InstallFormulaEngine();
    SetDocumentFileHost(&host);
    return true;
  }();
  (void)installed;
  CKVDocument document;
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, &document)) return 0;
  if (!ReadNativeDocument(archive, document)) return 0;
  CKVBinArch store;
  if (store.ConstructOnMemory(nullptr, 0, kArchiveStore, &document)) WriteNativeDocument(store, document);
  return 0;
}
