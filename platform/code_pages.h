// Windows code pages by number, converted through iconv; the program's text is UTF-16 inside.
//
// Nothing read from outside can make a conversion fail or crash: a byte or sequence that the code
// page does not define decodes to U+FFFD, and a character the code page cannot hold encodes to '?'
// (one per character; no "best fit" look-alikes are chosen). As on Windows, a byte in 0x80-0x9F
// that a single-byte page leaves undefined (0x81 in 1252, 0x98 in 1251) decodes to the C1 control
// of the same number and encodes back, so every byte string of such a page survives a round trip.
// Code page 42 (symbol fonts) maps bytes 0x20-0xFF to U+F020-U+F0FF; 65001 is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvplatform {

// Numbers with a meaning of their own, as the Windows conversion functions take them.
inline constexpr int kCodePageAnsi = 0;        // the process's ANSI code page
inline constexpr int kCodePageOem = 1;         // 437
inline constexpr int kCodePageMac = 2;         // 10000, Mac Roman
inline constexpr int kCodePageThreadAnsi = 3;  // the process's ANSI code page too
inline constexpr int kCodePageSymbol = 42;
inline constexpr int kCodePageUtf8 = 65001;

// The process-wide "ANSI" code page that 8-bit text is read and written in: 1252 at start.
int AnsiCodePage();
// False, and nothing changes, for a code page that cannot be converted or for 0-3.
bool SetAnsiCodePage(int codePage);

bool IsCodePageSupported(int codePage);

// Empty only when the code page is not supported; empty input gives empty output.
std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, int codePage);
std::optional<std::string> Utf16ToCodePage(std::u16string_view text, int codePage);

// One UTF-16 unit to its bytes in the code page (an unpaired surrogate encodes as '?'). Answers the
// number of bytes written; 0, writing nothing, when `out` is null, `outSize` is below 2 or too
// small for the bytes, or the code page is not supported.
int WideCharToCodePage(char16_t character, char* out, int outSize, int codePage);
// One byte to its UTF-16 units (room for 2 in `out`). A lead byte of a double-byte page alone
// decodes to U+FFFD. Answers the number of units; 0 when `out` is null or the code page is not
// supported.
int ByteToWideChar(uint8_t byte, char16_t* out, int codePage);

// The GDI character sets of fonts and their code pages (only the low 8 bits of a charset count).
// DEFAULT_CHARSET (1) stands for the ANSI code page; -1 for a charset or code page with no partner.
int CharsetToCodePage(int charset);
int CodePageToCharset(int codePage);
// The ANSI code page of a Windows locale id, -1 when none is known; a locale id for a code page,
// 0 when none is known.
int LocaleToCodePage(uint32_t locale);
uint32_t CodePageToLocale(int codePage);

}  // namespace kvplatform
