// The formats the program exchanges through the clipboard and drag and drop, each under one MIME
// type, so another running instance of the program reads what this one wrote. Formats are known
// by their registered names; the platform's clipboard layer and the model's text exchange use
// the same names.
#pragma once

#include <string_view>

// A packed set of model objects with its resources (the native object set).
inline constexpr std::string_view kClipFormatObject = "Kalvenstrom2 Object";
// The 32 x 32 icon block of a copied or dragged item.
inline constexpr std::string_view kClipFormatObjectIcon = "Kalvenstrom2 Object Icon";
// The drag descriptor that tells a drop target what is being dragged.
inline constexpr std::string_view kClipFormatDragInfo = "Kalvenstrom2 Drag Info";
// Rich text of shape text.
inline constexpr std::string_view kClipFormatRichText = "Rich Text Format";
// A picture of the objects as an enhanced metafile and as PNG.
inline constexpr std::string_view kClipFormatEnhMetafile = "CF_ENHMETAFILE";
inline constexpr std::string_view kClipFormatPng = "PNG";
// Pictures other programs put: a whole BMP file, a device-independent bitmap (a BMP file without
// its 14-byte file header) and TIFF.
inline constexpr std::string_view kClipFormatBitmap = "CF_BITMAP";
inline constexpr std::string_view kClipFormatDib = "CF_DIB";
inline constexpr std::string_view kClipFormatTiff = "CF_TIFF";
// Plain text: UTF-16 for the model's exchange (UTF-8 on the system clipboard), 8-bit text in the
// ANSI code page, and 8-bit text in the OEM code page that older programs put.
inline constexpr std::string_view kClipFormatUnicodeText = "CF_UNICODETEXT";
inline constexpr std::string_view kClipFormatText = "CF_TEXT";
inline constexpr std::string_view kClipFormatOemText = "CF_OEMTEXT";

// The MIME types on the system clipboard.
inline constexpr std::string_view kMimeObject = "application/x-kalvenstrom2-object";
inline constexpr std::string_view kMimeObjectIcon = "application/x-kalvenstrom2-object-icon";
inline constexpr std::string_view kMimeDragInfo = "application/x-kalvenstrom2-drag-info";
inline constexpr std::string_view kMimeRichText = "text/rtf";
inline constexpr std::string_view kMimeEnhMetafile = "image/x-emf";
inline constexpr std::string_view kMimePng = "image/png";
inline constexpr std::string_view kMimeBitmap = "image/bmp";
inline constexpr std::string_view kMimeDib = "image/x-dib";
inline constexpr std::string_view kMimeTiff = "image/tiff";
inline constexpr std::string_view kMimeUtf8Text = "text/plain;charset=utf-8";
inline constexpr std::string_view kMimeAnsiText = "text/plain;charset=windows-1252";
inline constexpr std::string_view kMimeOemText = "text/plain;charset=ibm437";

struct KVClipboardFormat {
  std::string_view name;
  std::string_view mimeType;
};

// Every format the program reads or writes, in the order a paste prefers them.
const KVClipboardFormat* ClipboardFormats(size_t& count);
// The MIME type of a registered name; empty for a name the program does not know.
std::string_view ClipboardMimeType(std::string_view name);
// Other MIME types that carry the same data: a paste looks for them after the format's own type
// (plain text arrives as "text/plain", RTF as "application/rtf", OEM text under its other names).
const std::string_view* ClipboardMimeAliases(std::string_view name, size_t& count);
