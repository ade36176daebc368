/*
 * Writes and reads the start of a native file in a fixed order: header, preview section, then one
 * marker byte. MakeNativeHeader fills the header for WriteDocumentPrologue, and
 * ReadDocumentPrologue takes the same steps back, stopping at the first that fails.
 * ReadDocumentPreview opens an archive by path, runs that reader and hands out just the bitmap.
 */
#include "storage/native_document.h"

#include <filesystem>
#include <new>

#include "storage/bin_arch.h"
#include "storage/preview_block.h"

KVFileHeader MakeNativeHeader(int32_t magicKind, const KVCreatorInfo& creator) {
  KVFileHeader header;
  header.Set(kMagicNative, magicKind, &creator, kFileHeaderVersion, 0, 0);
  return header;
}

bool IsReadableDocumentHeader(const KVFileHeader& header) {
  return header.magic1 == kMagicNative && (header.magic2 == kMagicDocument || header.magic2 == kMagicTemplate) &&
         header.version >= kFirstVersion2Format && header.version < kFirstUnsupportedVersion;
}

bool WriteDocumentPrologue(CKVBinArch& archive, const KVFileHeader& header, const KVPreviewBlock& preview) {
  if (!header.Write(archive)) return false;
  // Store gives no result, so a failed write here or of the marker shows only in the stream state
  // tested below.
  preview.Store(archive);
  archive.WriteUInt8(0);
  return (archive.GetStream()->state & kStreamStateError) == 0;
}

bool ReadDocumentPrologue(CKVBinArch& archive, KVFileHeader& header, KVPreviewBlock& preview) {
  header.Init();
  if (!header.Read(archive) || !IsReadableDocumentHeader(header)) return false;
  if (!preview.Load(archive)) return false;
  int32_t marker = archive.ReadByte();
  if (marker != 0) {
    archive.SetErrorFlag(kArchiveFlagBadBodyMarker);
    return false;
  }
  return true;
}

std::unique_ptr<KVPreviewBitmap> ReadDocumentPreview(std::u16string_view path) {
  if (path.empty()) return nullptr;
  std::error_code error;
  // The overload with an error code answers false for a missing path instead of throwing.
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) return nullptr;
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) return nullptr;
  KVFileHeader header;
  KVPreviewBlock preview;
  try {
    if (!ReadDocumentPrologue(archive, header, preview)) return nullptr;
  } catch (const KVArchiveException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // Load succeeds even when it leaves out a damaged picture, so this has to be asked separately.
  if (preview.WasDamaged()) return nullptr;
  std::unique_ptr<KVPreviewBitmap> bitmap = preview.TakePreviewBitmap();
  // Every row must be there for whoever copies them out.
  if (bitmap == nullptr ||
      bitmap->pixels.size() < static_cast<size_t>(bitmap->RowBytes()) * static_cast<size_t>(bitmap->height)) {
    return nullptr;
  }
  return bitmap;
}
