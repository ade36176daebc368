// A library file as the program writes and reads it: the native header of kind 'L' and the
// library's own body, or, for anything else, the version-1 library form. These work on an open
// archive and tell no user anything; the application's library operations report for them.
#pragma once

#include <cstdint>
#include <string>

#include "storage/file_header.h"

class CKVBinArch;
class CKVLibrary;

// Native library headers read as this program's body from this version on, and below the next.
inline constexpr int32_t kFirstNativeLibraryVersion = 200;
inline constexpr int32_t kFirstUnsupportedLibraryVersion = 2000;

enum class KVLibraryFileRead {
  kNative,       // a native library, read whole
  kVersion1,     // no native library header: read whole as a version-1 library
  kUnsupported,  // a native library header of a later program; nothing read
  kDamaged,      // the body or the version-1 data could not be read; the library is unusable
};

struct KVLibraryFileResult {
  KVLibraryFileRead read = KVLibraryFileRead::kDamaged;
  KVFileHeader header;  // as far as it was read
  std::u16string cause;  // why a damaged read stopped, when known
};

// Reads the file the archive stands at the start of into a new, empty library: the creator
// record, the body and the storage kind; a native library without a title takes the file's.
KVLibraryFileResult ReadLibraryFromArchive(CKVBinArch& archive, CKVLibrary& library, const std::u16string& path);

// The header (the library's creator record, version 1006) and the body; every table entry is
// written. The library's modified flag is cleared. False when the archive failed.
bool WriteNativeLibraryToArchive(CKVBinArch& archive, CKVLibrary& library);
// The version-1 form; the modified flag stays as it was, since that form keeps less.
bool WriteVersion1LibraryToArchive(CKVBinArch& archive, CKVLibrary& library);

// The title a library takes from its file name: the last part of the path, without a ".kvl" of
// any letter case when something stands before it.
std::u16string LibraryTitleFromPath(const std::u16string& path);
