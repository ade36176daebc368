/*
 * Finds the running program's path and folder through the proc file system, splits file names off
 * paths and walks the direct subfolders of a folder. Paths are handled as UTF-8 towards the system
 * and as UTF-16 towards callers. The iterator needs SetFolder first; each successful Next then
 * leaves a name for GetName.
 */
#include "model/shared_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/text_encoding.h"

namespace {

std::string ProgramPathUtf8() {
  std::string path(1024, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer may
    // be truncated: a 1024-byte result is read again with 2048.
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

void GetProgramPath(std::u16string& out) { out = kvplatform::Utf8ToUtf16String(ProgramPathUtf8()); }

void GetProgramFolder(std::u16string& out) {
  std::string path = ProgramPathUtf8();
  size_t slash = path.rfind('/');
  // The slash is kept, so "/opt/app/run" gives "/opt/app/"; without a slash the result is empty.
  path.resize(slash == std::string::npos ? 0 : slash + 1);
  out = kvplatform::Utf8ToUtf16String(path);
}

void GetProgramFilesFolder(std::u16string& out) {
  const char* value = std::getenv("ProgramFiles");
  // With the variable unset, out keeps whatever the caller had in it.
  if (value == nullptr) return;
  out = kvplatform::Utf8ToUtf16String(value);
  out += u'/';
}

std::u16string GetFileNameFromPath(std::u16string_view path) {
  // Both separators count, and a path ending in one gives an empty name.
  size_t separator = path.find_last_of(u"\\/");
  return std::u16string(separator == std::u16string_view::npos ? path : path.substr(separator + 1));
}

KVSubfolderIterator::KVSubfolderIterator() = default;

KVSubfolderIterator::~KVSubfolderIterator() { CloseSearch(); }

void KVSubfolderIterator::CloseSearch() {
  if (m_search != nullptr) ::closedir(static_cast<DIR*>(m_search));
  // Null tells Next to open the folder afresh and prevents a second close.
  m_search = nullptr;
}

bool KVSubfolderIterator::SetFolder(std::u16string_view path) {
  CloseSearch();
  m_folder = path;
  m_hasFolder = true;
  return true;
}

bool KVSubfolderIterator::Next() {
  if (!m_hasFolder) return false;
  std::string folder = kvplatform::Utf16ToUtf8String(m_folder);
  if (m_search == nullptr) {
    m_search = ::opendir(folder.empty() ? "." : folder.c_str());
    // A failed open leaves the search null, so a later call tries again.
    if (m_search == nullptr) return false;
  }
  while (dirent* entry = ::readdir(static_cast<DIR*>(m_search))) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool is_folder = entry->d_type == DT_DIR;
    // Some file systems do not report the entry type. lstat does not follow links, so a link to a
    // folder is left out here just as it is when the type is known.
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info;
      std::string full = folder;
      if (!full.empty() && full.back() != '/') full += '/';
      is_folder = ::lstat((full + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    if (is_folder) {
      m_name = kvplatform::Utf8ToUtf16String(name);
      return true;
    }
  }
  // The finished search stays open, so further calls keep returning false until SetFolder starts
  // over.
  return false;
}

void KVSubfolderIterator::GetName(std::u16string& out) const { out = m_name; }
