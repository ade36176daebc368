// Saving a file so that it is either wholly replaced or left as it was: the new content goes into
// a temporary file created new beside the target, which is flushed to the disk and then renamed
// over the old file. A save that fails (disk full, write error) removes the temporary file and
// reports the failure; one that is killed midway leaves the old file untouched beside a hidden
// temporary file. A save through a symbolic link replaces the file the link names (unless another
// user planted the link in a shared folder); a path naming anything but a regular file (device,
// FIFO, socket, folder) is refused before anything is written. Every output file is written here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class CKVBinArch;
class CKVArchiveContext;
struct KVByteStream;

// The temporary file a save writes into: open for writing, and its path.
struct KVSaveTemporary {
  int fd = -1;
  std::string path;
};

// The one save every other builds on: write fills the temporary file through its descriptor
// (leaving it open) and gives false, with errno set when the system refused, when it could not
// write everything. True once the new file has replaced the old one on disk; it keeps the old
// file's permission bits. On failure, failure (when given) says why in a few words (the system's
// own words for a system error).
bool WriteFileAtomically(std::u16string_view path, const std::function<bool(KVSaveTemporary&)>& write,
                         std::string* failure = nullptr);

// Writes all of the bytes, however few the system takes at a time. False with errno on failure.
bool WriteAllToDescriptor(int fd, const void* data, size_t size);

// Closes the descriptor; false with errno when the system reports a failed close (a write that
// failed late, on a network file system).
bool CloseDescriptor(int fd);

// The bytes as the file's whole content.
bool SaveBytesAtomically(std::u16string_view path, const void* data, size_t size,
                         std::string* failure = nullptr);

// Writes through a store archive on the temporary file, with the context as the archive's
// document. write gives false when it could not write everything (an archive whose stream
// failed counts as failed too).
bool SaveFileAtomically(std::u16string_view path, CKVArchiveContext* context,
                        const std::function<bool(CKVBinArch& archive)>& write,
                        std::string* failure = nullptr);

// Writes through a byte stream on the temporary file. write leaves the stream open; the save
// flushes and closes it, and a stream left in its error state counts as a failed write.
bool SaveStreamAtomically(std::u16string_view path, const std::function<bool(KVByteStream* stream)>& write,
                          std::string* failure = nullptr);
