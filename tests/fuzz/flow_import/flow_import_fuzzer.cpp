// The flow-data import from bytes to document: the record reader and the build of shapes and
// connectors. The first byte picks the characters; nothing read may crash it or make it allocate
// without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/text/flow_data_import.h"
#include "formats/text/text_format_options.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (InstallFormulaEngine(), true);
  (void)installed;
  if (size == 0) return 0;
  const KVFlowFormatOptions options{uint32_t(data[0] & 1), uint32_t((data[0] >> 1) % 3), uint32_t((data[0] >> 3) & 3)};
  const KVFlowCharacters characters = FlowCharactersFromOptions(options, {});
  KVFlowData records;
  int32_t errorLine = 0;
  if (!ReadFlowDataText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), characters, records,
                        errorLine)) {
    return 0;
  }
  CKVDocument document;
  document.InitNewDocument();
  BuildFlowDocument(document, records, {});
  return 0;
}
