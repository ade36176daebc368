// The formats a paste chooses between, by the numbers the program has always stored for them
// (the remembered Paste Special choices keep these numbers in the settings), with the registered
// clipboard name each travels under.
#pragma once

#include <cstdint>
#include <string_view>

class CKVClipboard;

inline constexpr int32_t kPasteFormatNone = -1;
inline constexpr int32_t kPasteFormatText = 1;
inline constexpr int32_t kPasteFormatBitmap = 2;
inline constexpr int32_t kPasteFormatMetafilePict = 3;
inline constexpr int32_t kPasteFormatTiff = 6;
inline constexpr int32_t kPasteFormatOemText = 7;
inline constexpr int32_t kPasteFormatDib = 8;
inline constexpr int32_t kPasteFormatUnicodeText = 13;
inline constexpr int32_t kPasteFormatEnhMetafile = 14;
// The program's own registered formats, numbered as registered formats are.
inline constexpr int32_t kPasteFormatObject = 0xC001;
inline constexpr int32_t kPasteFormatRichText = 0xC002;
inline constexpr int32_t kPasteFormatPng = 0xC003;

struct KVPasteFormat {
  int32_t number;
  std::string_view clipboardName;  // empty: the format cannot travel here
  std::u16string_view title;       // as Paste Special lists it
};

// The registered clipboard name of a format number; empty for a number the program cannot read.
std::string_view PasteFormatName(int32_t format);
// Rich text, 1, 7 and 13.
bool IsTextClipboardFormat(int32_t format);
// The first of rich text, 13, 1 and 7 that the clipboard holds; false when none.
bool ChooseTextClipboardFormat(const CKVClipboard& clipboard, int32_t& format);
bool ClipboardHolds(const CKVClipboard& clipboard, int32_t format);
// The formats Paste Special offers, in the order it lists them.
const KVPasteFormat* PasteSpecialFormats(size_t& count);
