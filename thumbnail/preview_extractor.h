// What the file manager's thumbnailer reads of a native file: its kind, checked against its
// header, and the preview picture of a document or template. Only the file header and section 1
// are read, through the storage library; the path is used exactly as given.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

struct KVPreviewBitmap;

// The kind named by the path's last three characters, compared without case: "kvd" 1 (document),
// "kvt" 2 (template), "kvl" 4 (library), "kvw" 8 (workspace), anything else 0.
int32_t FileKindByExtension(std::u16string_view path);

// The kind by extension, confirmed by the file's header: a document needs the document magic and
// a version of 200 or more (else 16), a template its magic (else 32), a library 64, a workspace
// 128. A file that cannot be opened keeps the kind by extension; kind 0 is not checked.
int32_t ReadKind(std::u16string_view path);

// The preview of a document or template; null for other kinds, failed checks, unreadable or
// damaged files, and files saved without a picture.
std::unique_ptr<KVPreviewBitmap> ExtractPreview(std::u16string_view path);
