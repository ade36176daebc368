// The markup the wizards write their documents in: every element starts on a new line and is
// followed by a line feed, so siblings are separated by empty lines. Texts are written as UTF-8,
// entity-encoded as libxml2 encodes element content.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvwiz {

// "&", "<" and ">" as entities, every character beyond ASCII as a hexadecimal reference.
std::string EncodeElementText(std::u16string_view text);
// UTF-8 with "&", "<" and the apostrophe as entities: attribute values built from texts.
std::string EncodeAttributeText(std::u16string_view text);
// UTF-8 with "&", "<", ">", '"' and "'" as entities: an address in an attribute of either quote.
std::string EncodeHrefText(std::u16string_view text);

class MarkupWriter {
 public:
  explicit MarkupWriter(std::string& out) : m_out(out) {}
  void Open(std::string_view name, std::string_view attributes = {});
  void Close(std::string_view name);
  void Text(std::string_view name, std::u16string_view text, std::string_view attributes = {});
  void Int(std::string_view name, int64_t value, std::string_view attributes = {});
  void Raw(std::string_view bytes) { m_out += bytes; }

 private:
  std::string& m_out;
};

}  // namespace kvwiz
