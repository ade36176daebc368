/*
 * Answers lookups from a registered clipboard format name to its MIME type and to the other types
 * that carry the same data. Everything comes from constant tables, so the pointers and views
 * handed out stay valid for the whole run and belong to no caller.
 */
#include "shell/clipboard/clipboard_formats.h"

#include <iterator>

namespace {

// The order of the entries is the paste preference: PNG is taken before a bitmap, rich text before
// plain. Moving an entry changes what a paste picks.
constexpr KVClipboardFormat kRegisteredClipboardFormats[] = {
    {kClipFormatDragInfo, kMimeDragInfo},     {kClipFormatObject, kMimeObject},
    {kClipFormatObjectIcon, kMimeObjectIcon}, {kClipFormatEnhMetafile, kMimeEnhMetafile},
    {kClipFormatPng, kMimePng},               {kClipFormatBitmap, kMimeBitmap},
    {kClipFormatDib, kMimeDib},               {kClipFormatTiff, kMimeTiff},
    {kClipFormatRichText, kMimeRichText},
    {kClipFormatUnicodeText, kMimeUtf8Text},  {kClipFormatText, kMimeAnsiText},
    {kClipFormatOemText, kMimeOemText},
};

constexpr std::string_view kUnicodeTextAliases[] = {"text/plain"};
constexpr std::string_view kRichTextAliases[] = {"application/rtf", "text/richtext"};
constexpr std::string_view kBitmapAliases[] = {"image/x-bmp", "image/x-MS-bmp"};
constexpr std::string_view kTiffAliases[] = {"image/x-tiff"};
constexpr std::string_view kOemTextAliases[] = {"text/plain;charset=cp437",
                                                "text/plain;charset=IBM437"};

}  // namespace

const KVClipboardFormat* ClipboardFormats(size_t& count) {
  count = std::size(kRegisteredClipboardFormats);
  return kRegisteredClipboardFormats;
}

std::string_view ClipboardMimeType(std::string_view name) {
  for (const KVClipboardFormat& format : kRegisteredClipboardFormats) {
    // The match is exact, case included: "PNG" is found, "png" is not.
    if (format.name == name) return format.mimeType;
  }
  return {};
}

const std::string_view* ClipboardMimeAliases(std::string_view name, size_t& count) {
  if (name == kClipFormatUnicodeText) {
    count = std::size(kUnicodeTextAliases);
    return kUnicodeTextAliases;
  }
  if (name == kClipFormatRichText) {
    count = std::size(kRichTextAliases);
    return kRichTextAliases;
  }
  if (name == kClipFormatBitmap) {
    count = std::size(kBitmapAliases);
    return kBitmapAliases;
  }
  if (name == kClipFormatTiff) {
    count = std::size(kTiffAliases);
    return kTiffAliases;
  }
  if (name == kClipFormatOemText) {
    count = std::size(kOemTextAliases);
    return kOemTextAliases;
  }
  // The count is set on a miss too, so a caller's loop over the null result runs zero times.
  count = 0;
  return nullptr;
}
