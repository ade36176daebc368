// Reads arbitrary bytes as a native XML document into a fresh document: every element callback,
// the formulas set after the read, libraries and masters. Damaged input ends in the load's error
// or warnings; a crash, a hang, a leak or an allocation beyond what the input holds is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    InstallFormulaEngine();
    return true;
  }();
  (void)installed;
  CKVDocument document;
  CKVXmlArch arch;
  arch.ReadBytes(&document, std::string_view(reinterpret_cast<const char*>(data), size), u"/fuzz/input.kvx");
  return 0;
}
