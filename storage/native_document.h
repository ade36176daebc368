// The start of a native document or template: the file header, section 1 (the preview) and the
// marker byte that follows it. This is all a reader needs to show a file's picture (the file
// manager's thumbnailer, the template gallery); the document body goes on after it with the
// security section.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "storage/file_header.h"

class CKVBinArch;
class KVPreviewBlock;
struct KVPreviewBitmap;

// Section tags of the document body, in the order they follow one another.
inline constexpr uint8_t kSectionSecurity = 2;
inline constexpr uint8_t kSectionDocumentInfo = 3;
inline constexpr uint8_t kSectionDocumentSettings = 4;
inline constexpr uint8_t kSectionResourceTable = 23;
inline constexpr uint8_t kSectionPages = 7;
inline constexpr uint8_t kSectionStyles = 9;
inline constexpr uint8_t kSectionIndexTables = 8;
inline constexpr uint8_t kSectionScript = 37;
// The section behind a native template's drawing that lists the libraries open when it was saved.
inline constexpr uint8_t kSectionTemplateLibraries = 34;
inline constexpr uint8_t kSectionExtraTexts = 141;
inline constexpr uint8_t kSectionViewStates = 36;  // after the body, written by the main document

// Headers of this version and above are of a newer program ("Unsupported format of %s").
inline constexpr int32_t kFirstUnsupportedVersion = 2000;

// The header a native save writes: "KALVENT" with the kind byte of the magic word (kMagicDocument,
// kMagicTemplate, ...), the creator record, version 1006, program id 0 and sub-version 0.
KVFileHeader MakeNativeHeader(int32_t magicKind, const KVCreatorInfo& creator);

// True for a document or template header this program reads as a native body (versions 200 to
// 1999).
bool IsReadableDocumentHeader(const KVFileHeader& header);

// Writes the header, section 1 and the marker byte 0. False when the archive failed.
bool WriteDocumentPrologue(CKVBinArch& archive, const KVFileHeader& header, const KVPreviewBlock& preview);

// Reads them back into header and preview. False when the header cannot be read or is not a
// readable document header, and when the marker is not 0 (which also sets the archive's error bit
// 1: nothing after it may be read). Damaged data inside section 1 throws the archive's read error.
bool ReadDocumentPrologue(CKVBinArch& archive, KVFileHeader& header, KVPreviewBlock& preview);

// The picture stored at the start of a native document or template file, read for the open
// dialog's preview and the file manager's thumbnailer. Null for anything else: a path that is no
// regular file (a folder, a pipe that would block), a file that is no readable document, a
// damaged or cut preview, one too large to make, a file saved without a picture. Never throws.
std::unique_ptr<KVPreviewBitmap> ReadDocumentPreview(std::u16string_view path);
