// Saving a file so that it is either wholly replaced or left as it was: the new content goes into
// a temporary file in the same folder, which is flushed to the disk and then renamed over the old
// file. A save that fails (disk full, write error) removes the temporary file and reports the
// failure; one that is killed midway leaves the old file untouched beside a hidden temporary file.
// A save through a symbolic link replaces the file the link names; a path naming anything but a
// regular file (device, FIFO, socket, folder) is refused before anything is written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class CKVBinArch;
class CKVArchiveContext;

// Writes through a store archive opened on a temporary file beside path, with the context as the
// archive's document. write gives false when it could not write everything (an archive whose
// stream failed counts as failed too). True once the new file has replaced the old one on disk.
// The new file keeps the old file's permission bits. On failure, failure (when given) says why in
// a few words.
bool SaveFileAtomically(std::u16string_view path, CKVArchiveContext* context,
                        const std::function<bool(CKVBinArch& archive)>& write,
                        std::string* failure = nullptr);
