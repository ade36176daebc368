// The application's folders and files: the per-user data folder, the search for a script's file,
// the raster library and the configuration files it unpacks.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "model/base/path_helpers.h"
#include "model/base/shared_paths.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "shell/application.h"

namespace {

// The raster library and its entry points: the first is handed the per-user data folder, the
// second answers the bytes of a configuration file by name (null and size 0 for none).
constexpr const char16_t* kRasterLibraryName = u"KVRasterLib.dll";
constexpr const char16_t* kRasterInitEntry = u"InitializeMagickRasterLib";
constexpr const char16_t* kRasterResourceEntry = u"FindMagickResource";
using RasterInitFunction = void (*)(const char* folder);
using RasterResourceFunction = const unsigned char* (*)(const char* name, size_t* size);

// An empty answer stands for unset, so callers test one thing. A value that is set but empty ends
// here too, since its first character is the terminator and not a slash.
std::u16string EnvironmentFolder(const char* name) {
  const char* value = std::getenv(name);
  // A relative value names no place the user chose: it counts as unset.
  if (value == nullptr || value[0] != '/') return std::u16string();
  return kvplatform::Utf8ToUtf16String(value);
}

// Leaves an empty folder empty: a slash added to it would turn "no folder" into the root of the
// file system.
void EndWithSeparator(std::u16string& folder) {
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
}

std::filesystem::path NativePath(const std::u16string& path) {
  return std::filesystem::path(kvplatform::Utf16ToUtf8String(path));
}

}  // namespace

// Tries XDG_DATA_HOME, then .local/share under HOME, then the program's folder, and puts the
// product's folder below the first that is set. With only HOME set, to /home/u, out is
// /home/u/.local/share/ followed by the product folder's name and a slash. The closing slash
// matters: the raster file methods append bare file names to the result.
bool CKVApplication::GetUserDataFolder(std::u16string& out, bool create) {
  std::u16string base = EnvironmentFolder("XDG_DATA_HOME");
  if (base.empty()) {
    base = EnvironmentFolder("HOME");
    if (!base.empty()) {
      EndWithSeparator(base);
      base += u".local/share";
    }
  }
  if (base.empty()) GetProgramFolder(base);
  EndWithSeparator(base);
  out = base + GetProductFolderName();
  EndWithSeparator(out);
  // Without create the answer is true whether or not the folder exists; out is then only a name.
  if (!create) return true;
  std::error_code error;
  std::filesystem::create_directories(NativePath(out), error);
  // The error code decides, not the return value of create_directories, which is also false when
  // the folder is already there.
  return !error;
}

// Relative paths count from the program's folder, not from the current directory, so a stored
// preference means the same place however the program was started.
void CKVApplication::MakeAbsolutePath(std::u16string& out, const std::u16string& path) {
  if (IsAbsolutePath(path)) {
    out = path;
    return;
  }
  std::u16string program;
  GetProgramFolder(program);
  if (!program.empty() && program.back() == u'/') program.pop_back();
  ::MakeAbsolutePath(path, program, out);
  // The join writes stored (backslash) separators; this path names a place on this system.
  for (char16_t& c : out) {
    if (c == u'\\') c = u'/';
  }
}

std::u16string CKVApplication::GetDocumentsStartFolder() const {
  if (!m_preferences.m_documentsFolder.empty()) {
    std::u16string folder;
    MakeAbsolutePath(folder, m_preferences.m_documentsFolder);
    const std::optional<kvplatform::FileStatus> status = kvplatform::StatusOfPath(kvplatform::Utf16ToUtf8String(folder));
    // A stored folder that has gone, or that names a file, falls through to the platform's
    // documents folder.
    if (status && status->isFolder) return folder;
  }
  return kvplatform::Utf8ToUtf16String(kvplatform::UserDocumentsFolder());
}

// Gathers the folders in the order caller's folder, user data, documents, libraries, templates,
// program, current directory, and leaves the search itself to FindFileInFolders.
bool CKVApplication::ResolveFilePath(const std::u16string& name, std::u16string& result,
                                     const std::u16string* folder, bool directoriesAllowed) {
  std::vector<std::u16string> folders;
  auto add = [&](const std::u16string& candidate) {
    if (!candidate.empty()) folders.push_back(candidate);
  };
  if (folder != nullptr) add(*folder);
  std::u16string userData;
  GetUserDataFolder(userData, false);
  add(userData);
  for (const std::u16string* stored :
       {&m_preferences.m_documentsFolder, &m_preferences.m_librariesFolder, &m_preferences.m_templatesFolder}) {
    // An unset preference is skipped before it is made absolute; joined to the program's folder it
    // could come out as a folder nobody chose.
    if (stored->empty()) continue;
    std::u16string absolute;
    MakeAbsolutePath(absolute, *stored);
    add(absolute);
  }
  std::u16string program;
  GetProgramFolder(program);
  add(program);
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  // With the error code, current_path does not throw when the current directory has been deleted;
  // that folder is just left out.
  if (!error) add(kvplatform::Utf8ToUtf16String(current.string()));
  return FindFileInFolders(name, result, folders.data(), static_cast<int32_t>(folders.size()), directoriesAllowed);
}

bool CKVApplication::FindFileByPathTail(const std::u16string& path, std::u16string& result,
                                        const std::u16string* folder, bool directoriesAllowed) {
  // The file name first, then one more folder at a time, the whole path last.
  for (size_t at = path.size(); at-- > 0;) {
    if (!IsPathSeparator(path[at]) || at + 1 == path.size()) continue;
    if (ResolveFilePath(path.substr(at + 1), result, folder, directoriesAllowed)) return true;
  }
  return !path.empty() && ResolveFilePath(path, result, folder, directoriesAllowed);
}

kvplatform::LibraryHandle CKVApplication::LoadRasterLib() {
  // The handle is kept, so the initialiser runs once per load. A failed load is not remembered:
  // the next call tries again.
  if (m_rasterLib != nullptr) return m_rasterLib;
  m_rasterLib = kvplatform::LoadLibraryByPath(kRasterLibraryName);
  if (m_rasterLib == nullptr) return nullptr;
  if (auto init = reinterpret_cast<RasterInitFunction>(
          kvplatform::GetProcAddressByWideName(m_rasterLib, kRasterInitEntry))) {
    std::u16string folder;
    GetUserDataFolder(folder, false);
    const std::string native = kvplatform::Utf16ToUtf8String(folder);
    // A library without this entry point is still kept and returned. When no folder name could be
    // built, the initialiser gets null and not an empty string.
    init(native.empty() ? nullptr : native.c_str());
  }
  return m_rasterLib;
}

void CKVApplication::FreeRasterLib() {
  if (m_rasterLib == nullptr) return;
  kvplatform::FreeLibraryHandle(m_rasterLib);
  // Clearing the handle makes a second call harmless and lets LoadRasterLib load and initialise
  // the library afresh.
  m_rasterLib = nullptr;
}

kvplatform::LibraryHandle CKVApplication::LoadModule(const std::u16string& name) {
  return name.empty() ? nullptr : kvplatform::LoadLibraryByPath(name);
}

bool CKVApplication::ExtractRasterConfigFile(kvplatform::LibraryHandle raster, const char16_t* name) {
  auto find = reinterpret_cast<RasterResourceFunction>(
      kvplatform::GetProcAddressByWideName(raster, kRasterResourceEntry));
  if (find == nullptr) return false;
  size_t size = 0;
  const unsigned char* bytes = find(kvplatform::Utf16ToUtf8String(name).c_str(), &size);
  // Checked before the file is opened, because opening truncates: a name the library does not know
  // leaves an existing file as it was.
  if (bytes == nullptr || size == 0) return false;
  std::u16string folder;
  GetUserDataFolder(folder, false);
  // The folder is not created here; if it does not exist, the open fails and the answer is false.
  std::ofstream file(NativePath(folder + name), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Closing writes out what is still buffered, so the stream's state is tested only afterwards; a
  // full disk may not show before this.
  file.close();
  return static_cast<bool>(file);
}

void CKVApplication::RemoveRasterConfigFiles() {
  if (!m_extractedRasterFiles) return;
  std::u16string folder;
  GetUserDataFolder(folder, false);
  for (const char16_t* name : kRasterConfigFiles) {
    std::error_code error;  // a file that is not there is no error
    std::filesystem::remove(NativePath(folder + name), error);
  }
  // Cleared even when a removal failed, so a later call does not try again.
  m_extractedRasterFiles = false;
}
