// The DXF parser's entry points: one parser for the process, fed the file in chunks.
#include "dxfio/dxfio.h"
#include "dxfio/parser/group_parser.h"

namespace {

// Built on first use and shared by the entry points below, so its state carries over from one call
// to the next.
dxfio::GroupParser& TheParser() {
  static dxfio::GroupParser parser;
  return parser;
}

// Starts with null callbacks. Callers of the getter receive this very table and can change it in
// place.
TCallbackDxfParserHandlers& DefaultParserHandlers() {
  static TCallbackDxfParserHandlers table{};
  return table;
}

int g_first_parse_param = 10;  // kept for callers, read by nothing

}  // namespace

extern "C" {

int DXF_InitParserHandlers(const TCallbackDxfParserHandlers* table) { return TheParser().Begin(table) ? 1 : 0; }

int DXF_ParseBuffer(char* buffer, int length, int last) { return TheParser().Parse(buffer, length, last != 0); }

void DXF_EndParse(void) { TheParser().End(); }

const DxfHeader* DXF_GetDxfHeader(void) { return &TheParser().Header(); }

void DXF_SetParseParams(const int params[2]) {
  // Null leaves both values as they were.
  if (params == nullptr) return;
  g_first_parse_param = params[0];
  TheParser().SetPendingCode(params[1]);
}

TCallbackDxfParserHandlers* DXF_GetDefaultParserHandlers(void) { return &DefaultParserHandlers(); }

const int32_t* DxfGetContext(void) {
  static const int32_t context[2] = {0, 0};
  return context;
}

}  // extern "C"

void DXF_SetDefaultParserHandlers(const TCallbackDxfParserHandlers* table) {
  // The table is copied, so the caller's may go away, but its context pointer is shared. Null
  // empties the stored table.
  DefaultParserHandlers() = table != nullptr ? *table : TCallbackDxfParserHandlers{};
}
