/*
 * Appends elements to a string the caller owns and turns UTF-16 text into UTF-8 fit for content or
 * quoted attributes. Names, attribute strings and Raw bytes go in as given, so callers encode them
 * first; Text encodes its content itself. Open elements aren't tracked, so each Open needs its
 * Close in nesting order.
 */
#include "wizards/diagram/markup_writer.h"

#include <libxml/entities.h>
#include <libxml/xmlmemory.h>

#include "platform/text_encoding.h"

namespace kvwiz {

std::string EncodeElementText(std::u16string_view text) {
  if (text.empty()) return {};
  const std::string utf8 = kvplatform::Utf16ToUtf8String(text);
  // The returned buffer is the caller's to release with xmlFree. The input ends at the first NUL,
  // so text after an embedded one is dropped.
  xmlChar* encoded =
      xmlEncodeEntitiesReentrant(nullptr, reinterpret_cast<const xmlChar*>(utf8.c_str()));
  if (!encoded) return {};
  std::string out(reinterpret_cast<const char*>(encoded));
  xmlFree(encoded);
  return out;
}

std::string EncodeAttributeText(std::u16string_view text) {
  std::string out;
  // Bytes of a multi-byte UTF-8 character are 0x80 or above and can't match these tests. The
  // double quote passes unchanged, so the value must stand between apostrophes.
  for (char c : kvplatform::Utf16ToUtf8String(text)) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '\'') out += "&apos;";
    else out += c;
  }
  return out;
}

std::string EncodeHrefText(std::u16string_view text) {
  std::string out;
  for (char c : kvplatform::Utf16ToUtf8String(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

void MarkupWriter::Open(std::string_view name, std::string_view attributes) {
  m_out += "\n<";
  m_out += name;
  if (!attributes.empty()) {
    m_out += ' ';
    m_out += attributes;
  }
  m_out += '>';
}

void MarkupWriter::Close(std::string_view name) {
  m_out += "</";
  m_out += name;
  m_out += ">\n";
}

void MarkupWriter::Text(std::string_view name, std::u16string_view text,
                        std::string_view attributes) {
  Open(name, attributes);
  m_out += EncodeElementText(text);
  Close(name);
}

void MarkupWriter::Int(std::string_view name, int64_t value, std::string_view attributes) {
  Open(name, attributes);
  m_out += std::to_string(value);
  Close(name);
}

}  // namespace kvwiz
