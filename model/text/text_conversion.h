// Buffer-based conversions between the model's UTF-16 text, UTF-8 and the ANSI code page, for the
// callers that work on character buffers (the scanners, the binary storage). They wrap the
// platform's converters. Source lengths count source units; -1 means up to and including the
// terminating NUL.
#pragma once

#include <cstdint>
#include <memory>

// Converts into `out`, which must hold room + 1 units: the converted text and a terminating 0.
// Answers `out`, or null when nothing was converted (no source, length 0, or too little room).
char* Utf16ToUtf8(char* out, const char16_t* source, int32_t length, int32_t room);
char16_t* Utf8ToUtf16(char16_t* out, const char* source, int32_t length, int32_t room);
// 8-bit text in the ANSI code page to UTF-8; null when the source gives no text.
char* AnsiToUtf8(char* out, const char* source, int32_t length, int32_t room);

// Conversions into a new buffer with a terminating 0; `outLength` (set to 0 first) receives the
// number of units written including the terminator. Null only without a source.
std::unique_ptr<char16_t[]> Utf8ToUtf16Alloc(const char* source, int32_t length,
                                             int32_t* outLength = nullptr);
std::unique_ptr<char[]> Utf16ToUtf8Alloc(const char16_t* source, int32_t length,
                                         int32_t* outLength = nullptr);
std::unique_ptr<char16_t[]> AnsiToUtf16Alloc(const char* source, int32_t length,
                                             int32_t* outLength = nullptr);
std::unique_ptr<char[]> Utf16ToAnsiAlloc(const char16_t* source, int32_t length,
                                         int32_t* outLength = nullptr);

// The ANSI code page that 8-bit stored strings use, and the GDI character set of fonts for it.
struct AnsiCodePageInfo {
  int32_t codePage = 0;
  uint8_t charset = 0;
};
AnsiCodePageInfo GetAnsiCodePageInfo();
