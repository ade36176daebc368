#include "app/product_version.h"

#include <charconv>
#include <string>

#include "app/startup/kalvenstrom_app.h"

double ProductVersionNumber(std::u16string_view text) {
  std::string kept;
  bool dotKept = false;
  for (char16_t c : text) {
    if (c == u'.' && dotKept) continue;
    if (c == u'.') dotKept = true;
    if (c >= 0x80) break;  // no number goes on past such a character
    kept += static_cast<char>(c);
  }
  // from_chars reads the C notation whatever the user's locale says, and no leading blanks or '+'.
  size_t start = kept.find_first_not_of(" \t");
  if (start == std::string::npos) return 0.0;
  if (kept[start] == '+') ++start;
  double value = 0.0;
  const std::from_chars_result read =
      std::from_chars(kept.data() + start, kept.data() + kept.size(), value, std::chars_format::fixed);
  return read.ec == std::errc() ? value : 0.0;
}

std::u16string GetProductVersion(std::u16string& text, double* number) {
  text = kProgramVersion;
  if (number != nullptr && !text.empty()) *number = ProductVersionNumber(text);
  return text;
}
