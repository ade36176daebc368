/*
 * Fills the table of parser functions from the shared library by their exported names and accepts
 * the library only when no pointer in the table is null.
 */
#include "formats/dxf/import/dxf_parser_library.h"

bool DxfParserEntryPoints::Complete() const {
  return init != nullptr && parse != nullptr && end != nullptr && header != nullptr && palette != nullptr &&
         setParams != nullptr && defaultHandlers != nullptr && context != nullptr;
}

bool DxfParserLibrary::BindEntryPoints() {
  BindEntryPoint(m_entryPoints.init, u"DXF_InitParserHandlers");
  BindEntryPoint(m_entryPoints.parse, u"DXF_ParseBuffer");
  BindEntryPoint(m_entryPoints.end, u"DXF_EndParse");
  BindEntryPoint(m_entryPoints.header, u"DXF_GetDxfHeader");
  BindEntryPoint(m_entryPoints.palette, u"GetACADPalette");
  BindEntryPoint(m_entryPoints.setParams, u"DXF_SetParseParams");
  BindEntryPoint(m_entryPoints.defaultHandlers, u"DXF_GetDefaultParserHandlers");
  BindEntryPoint(m_entryPoints.context, u"DxfGetContext");
  // Judged once over the whole table after the last name, so a partly bound library answers false.
  return m_entryPoints.Complete();
}

std::u16string DxfLibraryPath() {
  // Widens byte by byte, so the file name has to be ASCII.
  const std::string_view file = DXFIO_LIBRARY_FILE;
  return kvplatform::LibraryBesideProgram(std::u16string(file.begin(), file.end()));
}
