/*
 * Wraps the platform's converters for callers that work on raw character buffers. Each function
 * turns its source into a view, converts it to a string, then either copies that into the caller's
 * buffer through CopyOut or into a new one through AllocOut. The two differ on empty results:
 * CopyOut answers null, while AllocOut still returns a buffer holding just the terminator. ANSI
 * text reaches UTF-8 by way of UTF-16.
 */
#include "model/text/text_conversion.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/code_pages.h"
#include "platform/text_encoding.h"

namespace {

// The source as a view; -1 takes it up to and including its NUL.
template <class Char>
std::basic_string_view<Char> SourceView(const Char* source, int32_t length) {
  // A null source or a length below -1 becomes an empty view instead of an error.
  if (source == nullptr || length < -1) return {};
  if (length == -1) {
    size_t size = 0;
    while (source[size] != 0) ++size;
    // The NUL is part of the view, so "ab" with length -1 is three units.
    return std::basic_string_view<Char>(source, size + 1);
  }
  return std::basic_string_view<Char>(source, static_cast<size_t>(length));
}

template <class Char, class Text>
Char* CopyOut(Char* out, const Text& text, int32_t room) {
  // The room leaves out the terminator: 5 converted units fit a room of 5 and write 6 units in
  // all. Text that is too long is refused whole, never cut.
  if (out == nullptr || text.empty() || room < 0 || text.size() > static_cast<size_t>(room)) {
    return nullptr;
  }
  std::memcpy(out, text.data(), text.size() * sizeof(Char));
  out[text.size()] = 0;
  return out;
}

template <class Char, class Text>
std::unique_ptr<Char[]> AllocOut(const Text& text, int32_t* outLength) {
  auto buffer = std::make_unique<Char[]>(text.size() + 1);
  std::memcpy(buffer.get(), text.data(), text.size() * sizeof(Char));
  buffer[text.size()] = 0;
  // Counts the terminator, so 2 converted units report 3 and an empty conversion reports 1.
  if (outLength) *outLength = static_cast<int32_t>(text.size() + 1);
  return buffer;
}

std::u16string AnsiText(std::string_view bytes) {
  return kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(std::u16string());
}

}  // namespace

char* Utf16ToUtf8(char* out, const char16_t* source, int32_t length, int32_t room) {
  const std::u16string_view text = SourceView(source, length);
  return CopyOut(out, kvplatform::Utf16ToUtf8String(text), room);
}

char16_t* Utf8ToUtf16(char16_t* out, const char* source, int32_t length, int32_t room) {
  const std::string_view text = SourceView(source, length);
  return CopyOut(out, kvplatform::Utf8ToUtf16String(text), room);
}

char* AnsiToUtf8(char* out, const char* source, int32_t length, int32_t room) {
  std::string_view bytes = SourceView(source, length);
  // The C library's conversion stops at the first NUL.
  bytes = bytes.substr(0, bytes.find('\0'));
  const std::u16string wide = AnsiText(bytes);
  if (wide.empty()) return nullptr;
  // The length is passed explicitly, so the second step does not search for a NUL.
  return Utf16ToUtf8(out, wide.data(), static_cast<int32_t>(wide.size()), room);
}

std::unique_ptr<char16_t[]> Utf8ToUtf16Alloc(const char* source, int32_t length,
                                             int32_t* outLength) {
  // Cleared before the null check, so the caller reads 0 rather than an old value when there is no
  // source.
  if (outLength) *outLength = 0;
  if (source == nullptr) return nullptr;
  return AllocOut<char16_t>(kvplatform::Utf8ToUtf16String(SourceView(source, length)), outLength);
}

std::unique_ptr<char[]> Utf16ToUtf8Alloc(const char16_t* source, int32_t length,
                                         int32_t* outLength) {
  if (outLength) *outLength = 0;
  if (source == nullptr) return nullptr;
  return AllocOut<char>(kvplatform::Utf16ToUtf8String(SourceView(source, length)), outLength);
}

std::unique_ptr<char16_t[]> AnsiToUtf16Alloc(const char* source, int32_t length,
                                             int32_t* outLength) {
  if (outLength) *outLength = 0;
  if (source == nullptr) return nullptr;
  return AllocOut<char16_t>(AnsiText(SourceView(source, length)), outLength);
}

std::unique_ptr<char[]> Utf16ToAnsiAlloc(const char16_t* source, int32_t length,
                                         int32_t* outLength) {
  if (outLength) *outLength = 0;
  if (source == nullptr) return nullptr;
  const std::string bytes =
      kvplatform::Utf16ToCodePage(SourceView(source, length), kvplatform::kCodePageAnsi)
          .value_or(std::string());
  return AllocOut<char>(bytes, outLength);
}

AnsiCodePageInfo GetAnsiCodePageInfo() {
  AnsiCodePageInfo info;
  info.codePage = kvplatform::AnsiCodePage();
  // Derived from the code page just read, so the two fields describe the same setting.
  info.charset = static_cast<uint8_t>(kvplatform::CodePageToCharset(info.codePage));
  return info;
}
