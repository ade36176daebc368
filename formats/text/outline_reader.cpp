#include "formats/text/outline_reader.h"

#include <optional>

#include "platform/code_pages.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kOutlineFallbackCodePage = 1252;

bool OutlineLineIsUtf8(std::string_view line) {
  // A broken sequence decodes to U+FFFD and so does not encode back to the same bytes.
  return kvplatform::Utf16ToUtf8String(kvplatform::Utf8ToUtf16String(line)) == line;
}

// The next line and where the one after it starts; a CR, an LF or a CR LF pair ends a line.
std::string_view NextOutlineLine(std::string_view bytes, size_t& at) {
  const size_t start = at;
  while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') ++at;
  const std::string_view line = bytes.substr(start, at - start);
  if (at < bytes.size()) {
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    ++at;
  }
  return line;
}

bool OutlineLineIsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

int32_t OutlineLevelFor(const std::vector<OutlineItem>& items, int32_t indentation) {
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].indentation > indentation) continue;
    return items[i].indentation == indentation ? items[i].level : items[i].level + 1;
  }
  return 1;
}

// False for an empty line, which ends the outline.
bool ParseOutlineLine(std::string_view line, std::vector<OutlineItem>& items) {
  if (line.empty()) return false;
  if (line.size() > 7 && line.substr(0, 2) == ">>" && !items.empty()) {
    // The byte after the word (normally the colon) is not examined.
    if (line.substr(2, 4) == "Link") {
      std::u16string link = DecodeOutlineLine(line.substr(7));
      const size_t first = link.find_first_not_of(u" \t");
      items.back().link = first == std::u16string::npos ? std::u16string() : link.substr(first);
      return true;
    }
    if (line.substr(2, 4) == "Note") {
      items.back().description = DecodeOutlineLine(line.substr(line[7] == ' ' ? 8 : 7));
      return true;
    }
  }
  int32_t indentation = 0;
  size_t textStart = 0;
  while (textStart < line.size() && (line[textStart] == ' ' || line[textStart] == '\t')) {
    indentation += line[textStart] == '\t' ? 8 : 1;
    ++textStart;
  }
  const std::u16string text = DecodeOutlineLine(line.substr(textStart));
  if (items.empty()) {
    items.push_back(OutlineItem{text, {}, {}, 0, indentation});
    return true;
  }
  if (indentation == 0 || OutlineLineIsBlank(line)) {
    items.back().text += u'\n';
    items.back().text += DecodeOutlineLine(line);
    return true;
  }
  items.push_back(OutlineItem{text, {}, {}, OutlineLevelFor(items, indentation), indentation});
  return true;
}

}  // namespace

std::u16string DecodeOutlineLine(std::string_view line) {
  if (OutlineLineIsUtf8(line)) return kvplatform::Utf8ToUtf16String(line);
  std::optional<std::u16string> text = kvplatform::CodePageToUtf16(line, kOutlineFallbackCodePage);
  return text ? *text : kvplatform::Utf8ToUtf16String(line);
}

std::vector<OutlineItem> ReadOutlineItems(std::string_view bytes) {
  std::vector<OutlineItem> items;
  size_t at = 0;
  while (at < bytes.size()) {
    if (!ParseOutlineLine(NextOutlineLine(bytes, at), items)) break;
  }
  return items;
}
