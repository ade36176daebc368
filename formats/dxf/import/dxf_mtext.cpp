#include "formats/dxf/import/dxf_mtext.h"

std::vector<std::u16string> DxfMTextLines(const std::u16string& text) {
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'{' || c == u'}') continue;
    if (c != u'\\' || i + 1 >= text.size()) {
      lines.back() += c;
      continue;
    }
    const char16_t code = text[++i];
    switch (code) {
      case u'P': lines.emplace_back(); break;
      case u'\\': case u'{': case u'}': lines.back() += code; break;
      case u'~': lines.back() += u'\u00A0'; break;
      // Codes with a value up to the next ";".
      case u'f': case u'F': case u'H': case u'h': case u'C': case u'c': case u'T': case u'Q': case u'W':
      case u'A': case u'p': case u'S': {
        const size_t end = text.find(u';', i);
        if (code == u'S' && end != std::u16string::npos) {
          // A stacked fraction reads as its parts side by side.
          for (size_t k = i + 1; k < end; ++k) lines.back() += text[k] == u'^' || text[k] == u'#' ? u'/' : text[k];
        }
        i = end == std::u16string::npos ? text.size() : end;
        break;
      }
      default: break;  // \L, \l, \O, \o, \K, \k and the like switch styles only
    }
  }
  return lines;
}
