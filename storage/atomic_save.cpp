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
#include "storage/byte_stream.h"

namespace {

// The temporary file's name: hidden and short, so that a target whose name has the full 255
// characters a folder entry allows still gets one.
constexpr char kTemporaryPattern[] = ".~kvXXXXXX";

std::string SaveFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SetFailure(std::string* failure, const char* text) {
  if (failure != nullptr) *failure = text;
}

void SetSystemFailure(std::string* failure, int error) {
  SetFailure(failure, std::strerror(error != 0 ? error : EIO));
}

// Flushes a folder's entries to the disk.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Permission bits for the new file: the old file's, else what a new file gets under the umask.
mode_t NewFileMode(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A link in a folder anyone may write to (with the sticky bit, as /tmp) is followed only when it
// belongs to the user or to the folder's owner, as the kernel itself does: otherwise another user
// could plant a link that makes the save replace one of the user's own files.
bool MayFollowLink(const std::string& link, const struct stat& linkInfo) {
  struct stat folder {};
  if (::stat(SaveFolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (!shared) return true;
  return linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

// Refuses a node the save must not rename over: a device, a FIFO, a socket or a folder would be
// replaced by a plain file.
bool IsSaveableNode(const struct stat& info, std::string* failure) {
  if (S_ISREG(info.st_mode)) return true;
  SetFailure(failure, S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a regular file");
  return false;
}

// Follows symbolic links, so that a save through a link replaces the file it names and the link
// stays. Refuses anything but a regular file (or a name still free).
bool ResolveSaveTarget(std::string& path, std::string* failure) {
  constexpr int kMaxLinkHops = 40;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return true;  // a free name: the save creates it
      SetSystemFailure(failure, errno);
      return false;
    }
    if (!S_ISLNK(info.st_mode)) return IsSaveableNode(info, failure);
    if (!MayFollowLink(path, info)) {
      SetFailure(failure, "Another user's symbolic link in a shared folder");
      return false;
    }
    std::string link(PATH_MAX, '\0');
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<size_t>(length) >= link.size()) {
      SetFailure(failure, "Unreadable symbolic link");
      return false;
    }
    link.resize(static_cast<size_t>(length));
    path = link.front() == '/' ? link : SaveFolderOf(path) + "/" + link;
  }
  SetSystemFailure(failure, ELOOP);
  return false;
}

// The target as it is just before the rename: still a regular file or still free.
bool TargetStillSaveable(const std::string& target, std::string* failure) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT;
  if (S_ISLNK(info.st_mode)) {
    SetFailure(failure, "Became a symbolic link while being saved");
    return false;
  }
  return IsSaveableNode(info, failure);
}

}  // namespace

bool CloseDescriptor(int fd) { return ::close(fd) == 0; }

bool WriteAllToDescriptor(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool WriteFileAtomically(std::u16string_view path, const std::function<bool(KVSaveTemporary&)>& write,
                         std::string* failure) {
  if (failure != nullptr) failure->clear();
  std::string target = kvplatform::Utf16ToUtf8String(path);
  if (target.empty() || target.back() == '/') {
    SetFailure(failure, "The file has no name");
    return false;
  }
  if (!ResolveSaveTarget(target, failure)) return false;
  const std::string folder = SaveFolderOf(target);
  KVSaveTemporary temporary;
  temporary.path = folder + "/" + kTemporaryPattern;
  // Created new (never through a link someone left under the name) and readable by nobody else
  // until the old file's permissions are given to it.
  temporary.fd = ::mkostemp(temporary.path.data(), O_CLOEXEC);
  if (temporary.fd < 0) {
    SetSystemFailure(failure, errno);
    return false;
  }
  auto fail = [&](int error) {
    if (error != 0) SetSystemFailure(failure, error);
    else if (failure != nullptr && failure->empty()) SetFailure(failure, "The file could not be written");
    if (temporary.fd >= 0) ::close(temporary.fd);
    ::unlink(temporary.path.c_str());
    return false;
  };
  if (::fchmod(temporary.fd, NewFileMode(target)) != 0) return fail(errno);
  errno = 0;
  bool written = false;
  try {
    written = write(temporary);
  } catch (...) {
    // The writer's own failure is its to report; the old file stays and the temporary goes.
    fail(0);
    throw;
  }
  if (!written) return fail(errno);
  if (temporary.fd < 0) return fail(EBADF);
  if (::fsync(temporary.fd) != 0) return fail(errno);
  const int fd = temporary.fd;
  temporary.fd = -1;
  if (::close(fd) != 0) return fail(errno);
  if (!TargetStillSaveable(target, failure)) return fail(0);
  if (::rename(temporary.path.c_str(), target.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with the folder's entry; the file is already complete.
  SyncFolder(folder);
  return true;
}

bool SaveBytesAtomically(std::u16string_view path, const void* data, size_t size,
                         std::string* failure) {
  return WriteFileAtomically(
      path, [&](KVSaveTemporary& temporary) { return WriteAllToDescriptor(temporary.fd, data, size); },
      failure);
}

bool SaveFileAtomically(std::u16string_view path, CKVArchiveContext* context,
                        const std::function<bool(CKVBinArch& archive)>& write, std::string* failure) {
  return WriteFileAtomically(
      path,
      [&](KVSaveTemporary& temporary) {
        // The archive writes through its own copy of the descriptor and closes it; the save
        // syncs and closes the original.
        const int copy = ::fcntl(temporary.fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) return false;
        CKVBinArch archive;
        bool saved = archive.ConstructOnDescriptor(copy, kvplatform::Utf8ToUtf16String(temporary.path),
                                                   context);
        errno = 0;
        try {
          saved = saved && write(archive);
        } catch (const KVArchiveException&) {
          saved = false;
        } catch (...) {
          archive.Close();
          throw;
        }
        const int writeError = errno;
        saved = archive.Close() && saved;
        if (!saved && errno == 0) errno = writeError;
        return saved;
      },
      failure);
}

bool SaveStreamAtomically(std::u16string_view path, const std::function<bool(KVByteStream* stream)>& write,
                          std::string* failure) {
  return WriteFileAtomically(
      path,
      [&](KVSaveTemporary& temporary) {
        // The stream owns a copy of the descriptor and closes it; the save syncs and closes the
        // original.
        const int copy = ::fcntl(temporary.fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) return false;
        KVByteStream* stream = ByteStreamAdoptDescriptor(copy, "wb");
        if (stream == nullptr) return false;
        errno = 0;
        bool saved = false;
        try {
          saved = write(stream);
        } catch (...) {
          ByteStreamClose(stream);
          throw;
        }
        const int writeError = errno;
        saved = (stream->state & kStreamStateError) == 0 && saved;
        saved = ByteStreamClose(stream) == 0 && saved;
        if (!saved && errno == 0) errno = writeError;
        return saved;
      },
      failure);
}
