// The parser's entry points from the DXF library linked into the program itself, for programs
// that read DXF without loading the shared library: tests, fuzzing, benchmarks. Whoever includes
// this links kv_dxfio.
#pragma once

#include "formats/dxf/import/dxf_parser_library.h"

inline DxfParserEntryPoints LinkedDxfParser() {
  DxfParserEntryPoints parser;
  parser.init = &DXF_InitParserHandlers;
  parser.parse = &DXF_ParseBuffer;
  parser.end = &DXF_EndParse;
  parser.header = &DXF_GetDxfHeader;
  parser.palette = &GetACADPalette;
  parser.setParams = &DXF_SetParseParams;
  parser.defaultHandlers = &DXF_GetDefaultParserHandlers;
  parser.context = &DxfGetContext;
  return parser;
}
