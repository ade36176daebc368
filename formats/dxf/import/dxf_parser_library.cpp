#include "formats/dxf/import/dxf_parser_library.h"

#include "model/base/shared_paths.h"
#include "platform/dynamic_library.h"

namespace {

template <typename Function>
void BindDxfEntryPoint(void* module, std::u16string_view name, Function& slot) {
  slot = reinterpret_cast<Function>(kvplatform::GetProcAddressByWideName(module, name));
}

}  // namespace

bool DxfParserEntryPoints::Complete() const {
  return init != nullptr && parse != nullptr && end != nullptr && header != nullptr && palette != nullptr &&
         setParams != nullptr && defaultHandlers != nullptr && context != nullptr;
}

DxfParserLibrary::~DxfParserLibrary() { Unload(); }

bool DxfParserLibrary::Load(const std::u16string& path) {
  Unload();
  // Only a path with a folder: a bare name would be searched for where the system looks.
  if (!kvplatform::HasFolderPart(path)) return false;
  m_module = kvplatform::LoadLibraryByPath(path);
  if (m_module == nullptr) return false;
  BindDxfEntryPoint(m_module, u"DXF_InitParserHandlers", m_entryPoints.init);
  BindDxfEntryPoint(m_module, u"DXF_ParseBuffer", m_entryPoints.parse);
  BindDxfEntryPoint(m_module, u"DXF_EndParse", m_entryPoints.end);
  BindDxfEntryPoint(m_module, u"DXF_GetDxfHeader", m_entryPoints.header);
  BindDxfEntryPoint(m_module, u"GetACADPalette", m_entryPoints.palette);
  BindDxfEntryPoint(m_module, u"DXF_SetParseParams", m_entryPoints.setParams);
  BindDxfEntryPoint(m_module, u"DXF_GetDefaultParserHandlers", m_entryPoints.defaultHandlers);
  BindDxfEntryPoint(m_module, u"DxfGetContext", m_entryPoints.context);
  if (m_entryPoints.Complete()) return true;
  Unload();
  return false;
}

void DxfParserLibrary::Unload() {
  if (m_module != nullptr) kvplatform::FreeLibraryHandle(m_module);
  m_module = nullptr;
  m_entryPoints = DxfParserEntryPoints();
}

std::u16string DxfLibraryPath() {
  std::u16string folder;
  GetProgramFolder(folder);
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  return folder + u"dxfio.dll";
}
