// The outline import from bytes to document: items, levels, layout, shapes and connectors, in
// each direction. Nothing read may crash it or make it allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/text/outline_import.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool engine = (InstallFormulaEngine(), true);
  (void)engine;
  CKVDocument document;
  document.InitNewDocument();
  OutlineImportOptions options;
  options.direction = size > 0 ? data[0] % 4 : 2;
  options.smartConnect = size > 1 && (data[1] & 1) != 0;
  ImportOutlineText(std::string_view(reinterpret_cast<const char*>(data), size), document, options);
  return 0;
}
