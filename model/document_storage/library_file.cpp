/*
 * Reads and writes one library on an archive that the caller has opened, and gives the outcome
 * back as a result instead of showing messages. A read tries the native header first; when that
 * does not match, it goes back to the start and lets the version-1 reader try. Each form has its
 * own write function. Both writes change the library's table mask for their own duration and look
 * at the stream's error state before they report success.
 */
#include "model/document_storage/library_file.h"

#include "model/base/file_failure.h"
#include "model/base/shared_paths.h"
#include "model/document/containers/library.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"

namespace {

// Every table keeps only the entries the masters use.
constexpr int32_t kLibraryTableMask = 63;

constexpr char16_t kLibraryExtension[] = u".kvl";
constexpr size_t kLibraryExtensionLength = 4;

// Version 199 with the right magics is not native and goes on to the older reader. Version 2000
// passes here and is turned down by the caller as unsupported.
bool IsNativeLibraryHeader(const KVFileHeader& header) {
  return header.magic1 == kMagicNative && header.magic2 == kMagicLibrary &&
         header.version >= kFirstNativeLibraryVersion;
}

// Sets the write's table mask and puts the old one back however the write ends.
class KVTableMaskScope {
 public:
  // The old mask is taken in the initialiser list, before the body sets the new one; the other way
  // round the destructor would put the new mask back.
  KVTableMaskScope(CKVLibrary& library, int32_t mask) : m_library(library), m_old(library.GetTableMask()) {
    library.SetTableMask(mask);
  }
  ~KVTableMaskScope() { m_library.SetTableMask(m_old); }
  KVTableMaskScope(const KVTableMaskScope&) = delete;
  KVTableMaskScope& operator=(const KVTableMaskScope&) = delete;

 private:
  CKVLibrary& m_library;
  int32_t m_old;
};

bool ArchiveIntact(const CKVBinArch& archive) {
  return archive.GetStream() != nullptr && (archive.GetStream()->state & kStreamStateError) == 0;
}

}  // namespace

std::u16string LibraryTitleFromPath(const std::u16string& path) {
  std::u16string name = GetFileNameFromPath(path);
  // Something has to stand before the extension: "Shapes.KVL" gives "Shapes", while a file named
  // just ".kvl" keeps its whole name.
  if (name.size() > kLibraryExtensionLength) {
    std::u16string tail = name.substr(name.size() - kLibraryExtensionLength);
    for (char16_t& c : tail) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    if (tail == kLibraryExtension) name.resize(name.size() - kLibraryExtensionLength);
  }
  return name;
}

KVLibraryFileResult ReadLibraryFromArchive(CKVBinArch& archive, CKVLibrary& library, const std::u16string& path) {
  KVLibraryFileResult result;
  result.header.Init();
  bool headerRead = false;
  // headerRead starts as false and is set by a finished read, so a read that stops with an
  // exception counts as no header.
  RunFileStep([&] { return headerRead = result.header.Read(archive); }, result.cause);
  if (headerRead && IsNativeLibraryHeader(result.header)) {
    if (result.header.version >= kFirstUnsupportedLibraryVersion) {
      result.read = KVLibraryFileRead::kUnsupported;
      return result;
    }
    library.GetCreatorRecord() = result.header.creator;
    const bool read = RunFileStep(
        [&] {
          library.Serialize(archive);
          return archive.GetErrorFlags() == 0;
        },
        result.cause);
    // result.read still has its initial value kDamaged here, and the early returns below rely on
    // the same.
    if (!read) return result;
    library.SetStorageKind(CKVLibrary::kStorageNative);
    if (library.GetTitleCell().GetText().empty()) library.SetTitle(LibraryTitleFromPath(path));
    result.read = KVLibraryFileRead::kNative;
    return result;
  }
  // Whatever is not a native library is tried as the older form, from its first byte.
  result.cause.clear();
  if (!archive.Seek(0)) return result;
  CKVDoc1xFile reader;
  bool read = false;
  RunFileStep([&] { return read = reader.ReadLibrary(archive, library); }, result.cause);
  if (!read) return result;
  library.GetCreatorRecord().SetDefaults();
  library.SetStorageKind(CKVLibrary::kStorageVersion1);
  result.read = KVLibraryFileRead::kVersion1;
  return result;
}

bool WriteNativeLibraryToArchive(CKVBinArch& archive, CKVLibrary& library) {
  KVCreatorInfo& creator = library.GetCreatorRecord();
  // The creating program is filled in once and survives later saves; the editing program is
  // replaced on each native save.
  if (creator.created_by.empty()) {
    creator.created_version = kProgramVersionNumber;
    creator.created_by = kProgramLongName;
  }
  creator.edited_version = kProgramVersionNumber;
  creator.edited_by = kProgramLongName;
  KVFileHeader header = MakeNativeHeader(kMagicLibrary, creator);
  KVTableMaskScope mask(library, kLibraryTableMask);
  std::u16string cause;
  const bool written = RunFileStep(
      [&] {
        if (!header.Write(archive)) return false;
        library.Serialize(archive);
        return true;
      },
      cause);
  if (!written || !ArchiveIntact(archive)) return false;
  // Cleared after the stream check, so a failed write leaves the library marked as changed.
  library.SetModified(false);
  return true;
}

bool WriteVersion1LibraryToArchive(CKVBinArch& archive, CKVLibrary& library) {
  KVTableMaskScope mask(library, kLibraryTableMask);
  CKVDoc1xFile writer;
  std::u16string cause;
  bool written = false;
  RunFileStep([&] { return written = writer.WriteLibrary(archive, library); }, cause);
  return written && ArchiveIntact(archive);
}
