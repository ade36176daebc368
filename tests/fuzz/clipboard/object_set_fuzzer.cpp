// Reads arbitrary bytes as the object block a paste or drop takes from the clipboard: the
// packed object set with its tables, then places what was read on a page and stores it again.
// Damaged data ends in the reported read error; a crash, a hang, a leak or an allocation beyond
// what the data holds is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    InstallFormulaEngine();
    return true;
  }();
  (void)installed;
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  if (page == nullptr) std::abort();
  const std::vector<uint8_t> bytes(data, data + size);
  KVPackedObjectSet set;
  if (!ReadStoredObjectSet(document, bytes, set, page, false)) return 0;
  const KV_DPOINT centre{100.0, 100.0};
  const std::vector<CKVPaint*> placed = document.PlacePaints(set, *page, &centre, false);
  // What was placed copies out again as a set of its own.
  if (!placed.empty()) (void)StoreObjectSet(document, placed);
  return 0;
}
