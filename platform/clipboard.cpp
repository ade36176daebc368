#include "platform/clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/code_pages.h"

namespace kvplatform {

bool Clipboard::SetAnsiText(std::u16string_view text, int charset) {
  int codePage = CharsetToCodePage(charset);
  if (codePage < 0) codePage = AnsiCodePage();
  std::optional<std::string> bytes = Utf16ToCodePage(text, codePage);
  if (!bytes) {
    codePage = AnsiCodePage();
    bytes = Utf16ToCodePage(text, codePage);
  }
  if (!bytes) return false;
  if (const uint32_t locale = CodePageToLocale(codePage); locale != 0) {
    // A clipboard that keeps no locale still takes the text.
    const char block[4] = {static_cast<char>(locale & 0xFF), static_cast<char>((locale >> 8) & 0xFF),
                           static_cast<char>((locale >> 16) & 0xFF), static_cast<char>(locale >> 24)};
    SetData(kClipboardLocale, block, sizeof block);
  }
  bytes->push_back('\0');
  return SetData(kClipboardText, bytes->data(), bytes->size());
}

bool Clipboard::SetUnicodeText(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  bytes.append(2, '\0');
  return SetData(kClipboardUnicodeText, bytes.data(), bytes.size());
}

bool Clipboard::GetAnsiText(std::u16string& text, int* codePage) const {
  size_t size = GetDataSize(kClipboardText);
  if (size == 0) return false;
  std::string bytes(size, '\0');
  bytes.resize(GetData(kClipboardText, bytes.data(), size));
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  int textCodePage = AnsiCodePage();
  uint8_t locale[4] = {};
  if (GetDataSize(kClipboardLocale) >= sizeof locale && GetData(kClipboardLocale, locale, sizeof locale) == sizeof locale) {
    const int named = LocaleToCodePage(static_cast<uint32_t>(locale[0]) | (static_cast<uint32_t>(locale[1]) << 8) |
                                       (static_cast<uint32_t>(locale[2]) << 16) |
                                       (static_cast<uint32_t>(locale[3]) << 24));
    if (named > 0 && IsCodePageSupported(named)) textCodePage = named;
  }
  if (codePage != nullptr) *codePage = textCodePage;
  std::optional<std::u16string> converted = CodePageToUtf16(bytes, textCodePage);
  if (!converted) return false;
  text = std::move(*converted);
  return true;
}

bool Clipboard::GetUnicodeText(std::u16string& text) const {
  size_t size = GetDataSize(kClipboardUnicodeText);
  if (size == 0) return false;
  std::string bytes(size, '\0');
  bytes.resize(GetData(kClipboardUnicodeText, bytes.data(), size));
  text.clear();
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char16_t unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                          (static_cast<uint8_t>(bytes[i + 1]) << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return true;
}

bool MemoryClipboard::SetData(std::string_view format, const void* bytes, size_t size) {
  if (bytes == nullptr && size > 0) return false;
  std::string& slot = m_formats[std::string(format)];
  if (size == 0) {
    slot.clear();
  } else {
    slot.assign(static_cast<const char*>(bytes), size);
  }
  return true;
}

size_t MemoryClipboard::GetDataSize(std::string_view format) const {
  auto it = m_formats.find(format);
  return it == m_formats.end() ? 0 : it->second.size();
}

size_t MemoryClipboard::GetData(std::string_view format, void* buffer, size_t size) const {
  auto it = m_formats.find(format);
  if (it == m_formats.end() || buffer == nullptr) return 0;
  size_t n = std::min(size, it->second.size());
  std::memcpy(buffer, it->second.data(), n);
  return n;
}

}  // namespace kvplatform
