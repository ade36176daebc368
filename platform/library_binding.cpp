#include "platform/library_binding.h"

#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace kvplatform {

std::u16string LibraryBesideProgram(std::u16string_view file_name) {
  const std::string program = RunningProgramPath();
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos || file_name.empty()) return {};
  return Utf8ToUtf16String(std::string_view(program).substr(0, slash + 1)) + std::u16string(file_name);
}

}  // namespace kvplatform

CKVDLLImporter::~CKVDLLImporter() { CKVDLLImporter::Unload(); }

bool CKVDLLImporter::Load(const std::u16string& path) {
  Unload();  // a second Load would otherwise leak the first library
  m_module = kvplatform::LoadLibraryByPath(path);
  bool bound = false;
  if (IsLoaded()) {
    bound = BindEntryPoints();
  } else if (!m_noThrow) {
    throw kvplatform::LibraryLoadFailure::kNotFound;
  }
  m_path = path;
  if (bound) return true;
  if (m_noThrow) return false;
  throw kvplatform::LibraryLoadFailure::kEntryPointMissing;
}

bool CKVDLLImporter::Unload() {
  const bool held = m_module != nullptr;
  kvplatform::FreeLibraryHandle(m_module);
  m_module = nullptr;
  m_path.clear();
  return held;
}
