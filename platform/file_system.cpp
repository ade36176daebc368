#include "platform/file_system.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>
#include <string_view>

namespace kvplatform {

namespace {

FileStatus StatusOf(const struct stat& info) {
  FileStatus status;
  status.isRegular = S_ISREG(info.st_mode);
  status.isFolder = S_ISDIR(info.st_mode);
  status.writable = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  status.size = static_cast<int64_t>(info.st_size);
  status.modifiedTime = static_cast<int64_t>(info.st_mtime);
  return status;
}

}  // namespace

std::optional<FileStatus> StatusOfPath(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return StatusOf(info);
}

std::optional<FileStatus> StatusOfOpenFile(std::FILE* stream) {
  struct stat info {};
  std::fflush(stream);
  if (::fstat(::fileno(stream), &info) != 0) return std::nullopt;
  return StatusOf(info);
}

bool MayWriteFile(const std::string& path) {
  const std::optional<FileStatus> status = StatusOfPath(path);
  return status && status->writable && ::access(path.c_str(), W_OK) == 0;
}

int CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

std::FILE* CreateOwnerOnlyFile(std::string& pattern) {
  const int fd = ::mkstemp(pattern.data());  // mode 0600, created exclusively
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "w+b");
  if (stream == nullptr) {
    ::close(fd);
    ::unlink(pattern.c_str());
  }
  return stream;
}

bool MatchesFilePattern(const std::string& pattern, const std::string& name, bool leadingPeriod) {
  return ::fnmatch(pattern.c_str(), name.c_str(), leadingPeriod ? FNM_PERIOD : 0) == 0;
}

std::string RunningProgramPath() {
  std::string path(1024, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string UserHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

std::string UserDocumentsFolder() {
  const std::string home = UserHomeFolder();
  if (home.empty()) return {};
  const std::string documents = home + "/Documents";
  const std::optional<FileStatus> status = StatusOfPath(documents);
  return status && status->isFolder ? documents : home;
}

SubfolderReader::~SubfolderReader() { Close(); }

void SubfolderReader::Close() {
  if (m_stream != nullptr) ::closedir(static_cast<DIR*>(m_stream));
  m_stream = nullptr;
}

bool SubfolderReader::Open(const std::string& folder) {
  Close();
  m_folder = folder;
  m_stream = ::opendir(folder.empty() ? "." : folder.c_str());
  return m_stream != nullptr;
}

bool SubfolderReader::Next(std::string& name) {
  if (m_stream == nullptr) return false;
  while (dirent* entry = ::readdir(static_cast<DIR*>(m_stream))) {
    std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      std::string full = m_folder;
      if (!full.empty() && full.back() != '/') full += '/';
      isFolder = ::lstat((full + entryName).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    if (isFolder) {
      name = std::move(entryName);
      return true;
    }
  }
  return false;
}

std::string PathOfDescriptor(int fd) {
  if (fd < 0) return {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size() || path[0] != '/') return {};
  path.resize(static_cast<size_t>(length));
  // A removed file reads as "PATH (deleted)": it no longer lies where the text says.
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.size() > kDeleted.size() && path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    return {};
  return path;
}

}  // namespace kvplatform
