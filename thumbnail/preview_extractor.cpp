/*
 * Sorts a path by its last three characters, then lets the file's header confirm or replace that
 * kind. ExtractPreview goes on only with a kind that is still document or template, and
 * ReadDocumentPreview gets the path, not the archive opened here.
 */
#include "thumbnail/preview_extractor.h"

#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"

int32_t FileKindByExtension(std::u16string_view path) {
  if (path.size() < 3) return kFileKindNone;
  char ext[3];
  for (size_t i = 0; i < 3; ++i) {
    char16_t c = path[path.size() - 3 + i];
    // Non-ASCII units become '\0' rather than being narrowed: U+016B cut to its low byte would be
    // 0x6B, 'k', and could match a name.
    ext[i] = c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + 'a') : c < 0x80 ? static_cast<char>(c) : '\0';
  }
  std::string_view name(ext, 3);
  if (name == "kvd") return kFileKindDocument;
  if (name == "kvt") return kFileKindTemplate;
  if (name == "kvl") return kFileKindLibrary;
  if (name == "kvw") return kFileKindWorkspace;
  return kFileKindNone;
}

int32_t ReadKind(std::u16string_view path) {
  int32_t kind = FileKindByExtension(path);
  if (kind == kFileKindNone) return kind;
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) return kind;
  KVFileHeader header;
  header.Init();
  header.Read(archive);  // a header cut short keeps what was read, which then fails the check
  bool native = header.magic1 == kMagicNative;
  switch (kind) {
    case kFileKindDocument:
      // One failed test is enough, so a foreign magic gives the same kind as a version of 199.
      return native && header.magic2 == kMagicDocument && header.version >= kFirstVersion2Format
                 ? kind
                 : kFileKindVersion1Document;
    case kFileKindTemplate: return native && header.magic2 == kMagicTemplate ? kind : kFileKindNotTemplate;
    case kFileKindLibrary: return native && header.magic2 == kMagicLibrary ? kind : kFileKindNotLibrary;
    default: return native && header.magic2 == kMagicWorkspace ? kind : kFileKindNotWorkspace;
  }
}

std::unique_ptr<KVPreviewBitmap> ExtractPreview(std::u16string_view path) {
  int32_t kind = ReadKind(path);
  // A file that could not be opened still passes here, because ReadKind keeps its extension's
  // kind.
  if (kind != kFileKindDocument && kind != kFileKindTemplate) return nullptr;
  return ReadDocumentPreview(path);
}
