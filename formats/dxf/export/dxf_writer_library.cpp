#include "formats/dxf/export/dxf_writer_library.h"

#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace {

template <class Function>
bool BindEntry(kvplatform::LibraryHandle library, const char16_t* name, Function& slot) {
  slot = reinterpret_cast<Function>(kvplatform::GetProcAddressByWideName(library, name));
  return slot != nullptr;
}

std::u16string RunningProgramFolder() {
  const std::string program = kvplatform::RunningProgramPath();
  const size_t slash = program.find_last_of('/');
  return slash == std::string::npos ? std::u16string() : kvplatform::Utf8ToUtf16String(program.substr(0, slash));
}

}  // namespace

KVDxfWriterLibrary::~KVDxfWriterLibrary() { kvplatform::FreeLibraryHandle(m_library); }

KVDxfWriterLibrary::Result KVDxfWriterLibrary::Load(const std::u16string& name, const std::u16string& folder) {
  kvplatform::FreeLibraryHandle(m_library);
  m_calls = {};
  const std::u16string where = folder.empty() ? RunningProgramFolder() : folder;
  // Without a folder the name would be looked for where the system looks, which the program
  // does not control.
  if (where.empty()) return Result::kNotLoaded;
  m_library = kvplatform::LoadLibraryByPath(where + u"/" + name);
  if (m_library == nullptr) return Result::kNotLoaded;
  // Every name is looked up, so the calls are all bound or null.
  bool all = BindEntry(m_library, u"DxfCreateDC", m_calls.createDC);
  all = BindEntry(m_library, u"DxfReleaseDC", m_calls.releaseDC) && all;
  all = BindEntry(m_library, u"DxfDrawLine", m_calls.drawLine) && all;
  all = BindEntry(m_library, u"DxfDrawText", m_calls.drawText) && all;
  all = BindEntry(m_library, u"DxfDrawHatch", m_calls.drawHatch) && all;
  all = BindEntry(m_library, u"DxfWriteHeader", m_calls.writeHeader) && all;
  all = BindEntry(m_library, u"DxfWriteClassesDump", m_calls.writeClasses) && all;
  all = BindEntry(m_library, u"DxfWriteBlocksDump", m_calls.writeBlocks) && all;
  all = BindEntry(m_library, u"DxfWriteObjectsDump", m_calls.writeObjects) && all;
  all = BindEntry(m_library, u"DxfWriteTablesDump", m_calls.writeTables) && all;
  all = BindEntry(m_library, u"DxfEndEntitiesSection", m_calls.endEntities) && all;
  all = BindEntry(m_library, u"DxfBeginEntitiesSection", m_calls.beginEntities) && all;
  all = BindEntry(m_library, u"DxfIsValid", m_calls.isValid) && all;
  all = BindEntry(m_library, u"GetACADPalette", m_calls.palette) && all;
  all = BindEntry(m_library, u"DxfAddStyleDesc", m_calls.addStyle) && all;
  all = BindEntry(m_library, u"DxfDrawPolyline", m_calls.drawPolyline) && all;
  all = BindEntry(m_library, u"DxfSetWH", m_calls.setViewSize) && all;
  return all ? Result::kBound : Result::kEntryMissing;
}
