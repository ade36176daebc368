/*
 * Ties the numbers of the paste formats to their clipboard names and titles through one constant
 * table. A question about the clipboard goes from number to name and then to the clipboard, and
 * the choice of a text format repeats that over four candidates until one is present.
 */
#include "view/commands/clipboard/paste_formats.h"

#include <iterator>

#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"

namespace {

// The metafile picture of older programs has no form on this system's clipboard.
constexpr KVPasteFormat kKnownPasteFormats[] = {
    {kPasteFormatObject, kClipFormatObject, u"Kalvenstrom Wirelattice objects"},
    {kPasteFormatEnhMetafile, kClipFormatEnhMetafile, u"Picture (Enhanced Metafile)"},
    {kPasteFormatPng, kClipFormatPng, u"Picture (PNG)"},
    {kPasteFormatDib, kClipFormatDib, u"Device Independent Bitmap"},
    {kPasteFormatBitmap, kClipFormatBitmap, u"Bitmap"},
    {kPasteFormatTiff, kClipFormatTiff, u"Picture (TIFF)"},
    {kPasteFormatRichText, kClipFormatRichText, u"Formatted Text (RTF)"},
    {kPasteFormatUnicodeText, kClipFormatUnicodeText, u"Unicode Text"},
    {kPasteFormatText, kClipFormatText, u"Text"},
    {kPasteFormatOemText, kClipFormatOemText, u"OEM Text"},
    {kPasteFormatMetafilePict, {}, u"Picture (Metafile)"},
};

}  // namespace

std::string_view PasteFormatName(int32_t format) {
  for (const KVPasteFormat& known : kKnownPasteFormats) {
    // The metafile picture is found here but has an empty name, so it answers just as an unknown
    // number does.
    if (known.number == format) return known.clipboardName;
  }
  return {};
}

bool IsTextClipboardFormat(int32_t format) {
  return format == kPasteFormatRichText || format == kPasteFormatText || format == kPasteFormatOemText ||
         format == kPasteFormatUnicodeText;
}

bool ClipboardHolds(const CKVClipboard& clipboard, int32_t format) {
  const std::string_view name = PasteFormatName(format);
  // The empty name is tested first: for -1 or 3 the clipboard is not asked at all.
  return !name.empty() && clipboard.IsFormatAvailable(name);
}

bool ChooseTextClipboardFormat(const CKVClipboard& clipboard, int32_t& format) {
  for (int32_t candidate : {kPasteFormatRichText, kPasteFormatUnicodeText, kPasteFormatText, kPasteFormatOemText}) {
    if (ClipboardHolds(clipboard, candidate)) {
      // Written only on success; when the answer is false the caller's value is unchanged.
      format = candidate;
      return true;
    }
  }
  return false;
}

// The answer points into the static table, so the caller frees nothing. The metafile picture must
// stay the last row: of 11 entries the count gives 10, and a row added after it would be the one
// hidden.
const KVPasteFormat* PasteSpecialFormats(size_t& count) {
  // Every entry but the last: the metafile picture never reaches this clipboard.
  count = std::size(kKnownPasteFormats) - 1;
  return kKnownPasteFormats;
}
