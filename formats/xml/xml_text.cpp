/*
 * Turns model texts and doubles into the characters of an XML file. A text is first made into
 * UTF-8 that XML 1.0 allows, then run through libxml2's encoder if it holds anything to escape,
 * and in attributes gets a last pass for quotes, TAB and LF. Nothing reaches the caller's string
 * or counters until the encoder has succeeded.
 */
#include "formats/xml/xml_text.h"

#include <libxml/entities.h>
#include <libxml/xmlmemory.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/text_encoding.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-16 to the UTF-8 that XML 1.0 can carry: every character the encoder is given is one it can
// write, so it never falls back to writing bytes of its own.
std::string ToXmlUtf8(std::u16string_view text, KVXmlTextRepairs& repairs) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A surrogate pair makes one character: D83D DE00 gives 10000 + F400 + 200 = 1F600 (hex). A
    // half without its partner falls to the next branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
      c = kReplacementCharacter;
      ++repairs.replacedCharacters;
    } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      ++repairs.droppedControls;
      continue;
    }
    kvplatform::AppendUtf8(utf8, c);
  }
  return utf8;
}

// Spares plain ASCII texts the encoder's allocation.
bool NeedsEncoder(std::string_view utf8) {
  for (unsigned char c : utf8) {
    if (c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '\r') return true;
  }
  return false;
}

// The encoder's result belongs to libxml2's allocator, so it is released with xmlFree and not
// delete.
struct XmlStringFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

}  // namespace

bool AppendXmlEscaped(std::string& out, std::u16string_view text, bool attribute,
                      KVXmlTextRepairs& repairs) {
  KVXmlTextRepairs found;
  std::string utf8 = ToXmlUtf8(text, found);
  std::string_view encoded = utf8;
  std::unique_ptr<xmlChar, XmlStringFree> owned;
  if (NeedsEncoder(utf8)) {
    // Without a document the encoder writes every non-ASCII character as a reference.
    owned.reset(xmlEncodeEntitiesReentrant(nullptr, reinterpret_cast<const xmlChar*>(utf8.c_str())));
    if (owned == nullptr) return false;
    encoded = reinterpret_cast<const char*>(owned.get());
  }
  if (!attribute) {
    out += encoded;
  } else {
    // Must follow the encoder, which would otherwise turn the & of these references into &amp;.
    for (char c : encoded) {
      switch (c) {
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        default: out += c; break;
      }
    }
  }
  repairs.replacedCharacters += found.replacedCharacters;
  repairs.droppedControls += found.droppedControls;
  return true;
}

std::string FormatXmlDouble(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  // The longest result has 24 characters, so 32 always suffice.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
