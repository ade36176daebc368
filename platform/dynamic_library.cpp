#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <vector>

#include "platform/text_encoding.h"

namespace kvplatform {

namespace {

// The file names tried for a requested name, in order.
std::vector<std::string> Candidates(const std::string& name, bool dll) {
  if (!dll) return {name};
  const std::string stem = name.substr(0, name.size() - 4);
  const size_t slash = stem.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? stem : stem.substr(slash + 1);
  return {folder + "lib" + base + ".so", folder + base + ".so", name};
}

}  // namespace

bool HasFolderPart(std::u16string_view name) {
  return name.find(u'/') != std::u16string_view::npos || name.find(u'\\') != std::u16string_view::npos;
}

bool HasDllSuffix(std::u16string_view name) {
  if (name.size() < 4) return false;
  const std::u16string_view tail = name.substr(name.size() - 4);
  return tail[0] == u'.' && (tail[1] | 0x20) == u'd' && (tail[2] | 0x20) == u'l' && (tail[3] | 0x20) == u'l';
}

LibraryHandle LoadLibraryByPath(const std::u16string& path) {
  if (path.empty()) return nullptr;
  std::string name = Utf16ToUtf8String(path);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  for (const std::string& candidate : Candidates(name, HasDllSuffix(path))) {
    // dlopen looks a name without '/' up in the system's library folders only; a name with a
    // folder is taken as it stands.
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  return nullptr;
}

void* GetProcAddressByWideName(LibraryHandle library, std::u16string_view name) {
  if (library == nullptr || name.empty()) return nullptr;
  const std::string narrow = Utf16ToUtf8String(name);
  return dlsym(library, narrow.c_str());
}

void FreeLibraryHandle(LibraryHandle library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace kvplatform
