// The GDI character sets of fonts and the code pages their text is in.
#include "platform/code_pages.h"

namespace kvplatform {
namespace {

constexpr int kDefaultCharset = 1;

struct CharsetCodePage {
  int charset;
  int code_page;
};

constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},     // ANSI
    {2, 42},       // SYMBOL
    {77, 10000},   // MAC
    {128, 932},    // SHIFTJIS
    {129, 949},    // HANGUL
    {130, 1361},   // JOHAB
    {134, 936},    // GB2312
    {136, 950},    // CHINESEBIG5
    {161, 1253},   // GREEK
    {162, 1254},   // TURKISH
    {163, 1258},   // VIETNAMESE
    {177, 1255},   // HEBREW
    {178, 1256},   // ARABIC
    {186, 1257},   // BALTIC
    {204, 1251},   // RUSSIAN
    {222, 874},    // THAI
    {238, 1250},   // EASTEUROPE
    {255, 437},    // OEM
};

}  // namespace

int CharsetToCodePage(int charset) {
  charset &= 0xFF;
  if (charset == kDefaultCharset) return AnsiCodePage();
  for (const CharsetCodePage& entry : kCharsets) {
    if (entry.charset == charset) return entry.code_page;
  }
  return -1;
}

int CodePageToCharset(int code_page) {
  for (const CharsetCodePage& entry : kCharsets) {
    if (entry.code_page == code_page) return entry.charset;
  }
  return -1;
}

}  // namespace kvplatform
