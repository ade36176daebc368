#include "storage/atomic_save.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

std::string SaveFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SaveFileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushes a file's (or folder's) content and its entry to the disk.
bool SyncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// Permission bits for the new file: the old file's, else what a new file gets under the umask.
mode_t NewFileMode(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Follows symbolic links, so that a save through a link replaces the file it names and the link
// stays. Refuses anything but a regular file (or a name still free): renaming over a device, a
// FIFO, a socket or a folder would replace that node with a plain file.
bool ResolveSaveTarget(std::string& path, std::string* failure) {
  constexpr int kMaxLinkHops = 40;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    // A name that does not exist yet (or cannot be looked at) is left to the save to create.
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    if (!S_ISLNK(info.st_mode)) {
      if (failure != nullptr) *failure = S_ISDIR(info.st_mode) ? "is a folder" : "not a regular file";
      return false;
    }
    std::string link(PATH_MAX, '\0');
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<size_t>(length) >= link.size()) {
      if (failure != nullptr) *failure = "unreadable symbolic link";
      return false;
    }
    link.resize(static_cast<size_t>(length));
    path = link.front() == '/' ? link : SaveFolderOf(path) + "/" + link;
  }
  if (failure != nullptr) *failure = std::strerror(ELOOP);
  return false;
}

}  // namespace

bool SaveFileAtomically(std::u16string_view path, CKVArchiveContext* context,
                        const std::function<bool(CKVBinArch& archive)>& write, std::string* failure) {
  std::string target = kvplatform::Utf16ToUtf8String(path);
  if (!ResolveSaveTarget(target, failure)) return false;
  std::string folder = SaveFolderOf(target);
  std::string temporary = folder + "/." + SaveFileNameOf(target) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    if (failure != nullptr) *failure = std::strerror(errno);
    return false;
  }
  const mode_t mode = NewFileMode(target);
  errno = 0;
  bool saved = ::fchmod(fd, mode) == 0;
  saved = ::close(fd) == 0 && saved;
  if (saved) {
    CKVBinArch archive;
    saved = archive.ConstructOnFile(kvplatform::Utf8ToUtf16String(temporary), kArchiveStore, context);
    try {
      saved = saved && write(archive);
    } catch (const KVArchiveException&) {
      saved = false;
    } catch (...) {
      // Another failure is the writer's to report; the old file stays and the temporary goes.
      archive.Close();
      ::unlink(temporary.c_str());
      throw;
    }
    saved = archive.Close() && saved;
  }
  saved = saved && SyncPath(temporary, O_RDONLY) && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!saved) {
    if (failure != nullptr) *failure = errno != 0 ? std::strerror(errno) : "write failed";
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry; the file is already complete.
  SyncPath(folder, O_RDONLY | O_DIRECTORY);
  return true;
}
