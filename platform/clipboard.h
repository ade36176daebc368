// The clipboard as the model uses it: byte blocks under named formats, and the two plain-text
// formats with their conversions. The application opens and closes the system clipboard around
// the calls; tests use the in-memory clipboard.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace kvplatform {

// Format names. Rich text travels under the registered name "Rich Text Format".
inline constexpr std::string_view kClipboardRtf = "Rich Text Format";
inline constexpr std::string_view kClipboardText = "CF_TEXT";
inline constexpr std::string_view kClipboardUnicodeText = "CF_UNICODETEXT";
// The locale (4 bytes, little-endian) whose code page the CF_TEXT block is in.
inline constexpr std::string_view kClipboardLocale = "CF_LOCALE";

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Puts a copy of the bytes under the format; false when the clipboard refuses.
  virtual bool SetData(std::string_view format, const void* bytes, size_t size) = 0;
  // The size of a format's bytes, 0 when absent.
  virtual size_t GetDataSize(std::string_view format) const = 0;
  // Copies up to `size` bytes of the format; answers the number copied, 0 when absent.
  virtual size_t GetData(std::string_view format, void* buffer, size_t size) const = 0;

  // CF_TEXT converted with the code page of the font character set (ANSI when it has none),
  // marked with that code page's locale; both texts are put with their terminating zero.
  bool SetAnsiText(std::u16string_view text, int charset);
  bool SetUnicodeText(std::u16string_view text);
  // False when the format is absent. The text ends at its first zero. CF_TEXT is read in the
  // code page of the CF_LOCALE block when there is one, else in the ANSI code page; `codePage`,
  // when given, learns which.
  bool GetAnsiText(std::u16string& text, int* codePage = nullptr) const;
  bool GetUnicodeText(std::u16string& text) const;
};

class MemoryClipboard final : public Clipboard {
 public:
  bool SetData(std::string_view format, const void* bytes, size_t size) override;
  size_t GetDataSize(std::string_view format) const override;
  size_t GetData(std::string_view format, void* buffer, size_t size) const override;
  void Clear() { m_formats.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> m_formats;
};

}  // namespace kvplatform
