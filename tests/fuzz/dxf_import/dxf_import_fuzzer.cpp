// The whole DXF import from bytes to document: parser, handlers, blocks, views and the pages
// drawn from them. Nothing read may crash it or make it allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/dxf/import/dxf_file_import.h"
#include "formats/dxf/import/dxf_linked_parser.h"
#include "model/document/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKVDocument document;
  document.InitNewDocument();
  ImportDxfBytes(document, std::string_view(reinterpret_cast<const char*>(data), size), LinkedDxfParser());
  return 0;
}
