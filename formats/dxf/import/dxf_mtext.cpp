/*
 * Walks an MTEXT value once and sorts its characters into lines of runs. A current format changes
 * as codes are met; an opening brace saves a copy and the closing one restores it, so changes
 * inside a group end with it. Kept characters pass through one lambda, which opens a new run only
 * when the current format differs from that of the line's last run.
 */
#include "formats/dxf/import/dxf_mtext.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

struct DxfMTextFormat {
  uint8_t style = 0;
  std::u16string face;
  int32_t colour = -1;
  double heightFactor = 1.0;
};

// Gives one byte per UTF-16 unit, so that from_chars can read the value; a "?" ends a number
// instead of passing for a digit.
std::string DxfNarrow(const std::u16string& text, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += text[i] < 128 ? char(text[i]) : '?';
  return out;
}

// "\H2;" sets the height, "\H0.5x;" multiplies it; a bad or non-positive value changes nothing.
void ApplyDxfHeight(DxfMTextFormat& format, const std::string& value) {
  // A relative height compounds with the current one: "\H2;" and then "\H0.5x;" give 1.0, and a
  // second "\H0.5x;" gives 0.5.
  const bool relative = !value.empty() && (value.back() == 'x' || value.back() == 'X');
  const std::string number = relative ? value.substr(0, value.size() - 1) : value;
  double x = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), x);
  if (error != std::errc() || !std::isfinite(x) || x <= 0.0 || x > 100.0) return;
  format.heightFactor = relative ? format.heightFactor * x : x;
}

void ApplyDxfFont(DxfMTextFormat& format, const std::u16string& value) {
  size_t start = 0;
  // The first part is the face and the later ones are flags: "Name|b1|i0|c0" sets the face, turns
  // bold on and italic off and skips "c0". Flags not mentioned keep their state. An empty value
  // still runs once and clears the face.
  for (size_t part = 0; start <= value.size(); ++part) {
    size_t end = value.find(u'|', start);
    if (end == std::u16string::npos) end = value.size();
    const std::u16string item = value.substr(start, end - start);
    if (part == 0) {
      format.face = item;
    } else if (item.size() >= 2 && (item[0] == u'b' || item[0] == u'i')) {
      const uint8_t bit = item[0] == u'b' ? 1 : 2;
      format.style = item[1] == u'1' ? uint8_t(format.style | bit) : uint8_t(format.style & ~bit);
    }
    start = end + 1;
  }
}

}  // namespace

std::vector<DxfMTextLine> DxfMTextRuns(const std::u16string& text) {
  // Starting with one line keeps lines.back() valid, and an empty text gives one empty line.
  std::vector<DxfMTextLine> lines(1);
  std::vector<DxfMTextFormat> groups;
  DxfMTextFormat format;
  auto append = [&](std::u16string characters) {
    DxfMTextLine& line = lines.back();
    if (line.empty() || line.back().style != format.style || line.back().face != format.face ||
        line.back().colour != format.colour || line.back().heightFactor != format.heightFactor) {
      line.push_back(DxfMTextRun{{}, format.style, format.face, format.colour, format.heightFactor});
    }
    line.back().text += characters;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'{') {
      groups.push_back(format);
      continue;
    }
    if (c == u'}') {
      // A closing brace without an opening one is dropped and leaves the format alone.
      if (!groups.empty()) {
        format = groups.back();
        groups.pop_back();
      }
      continue;
    }
    // A backslash at the very end has no code after it and is kept as a character.
    if (c != u'\\' || i + 1 >= text.size()) {
      append(std::u16string(1, c));
      continue;
    }
    const char16_t code = text[++i];
    switch (code) {
      case u'P': lines.emplace_back(); break;
      case u'\\': case u'{': case u'}': append(std::u16string(1, code)); break;
      case u'~': append(u"\u00A0"); break;
      case u'L': format.style |= 4; break;
      case u'l': format.style &= uint8_t(~4); break;
      // Codes with a value up to the next ";".
      case u'f': case u'F': case u'H': case u'C': case u'c': case u'T': case u'Q': case u'W': case u'A':
      case u'p': case u'S': {
        // Without a ";" the rest of the text is the value. In "\H2;ab" i stands on the H at 1 and
        // end is 3, so the value is "2"; setting i to end lets the loop go on at "a".
        size_t end = text.find(u';', i);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string value = text.substr(i + 1, end - i - 1);
        if (code == u'f' || code == u'F') {
          ApplyDxfFont(format, value);
        } else if (code == u'H') {
          ApplyDxfHeight(format, DxfNarrow(text, i + 1, end));
        } else if (code == u'C') {
          // Stays -1 when no digits can be read; numbers outside 0 to 255, such as 256, also fall
          // back to the text's own colour.
          int32_t number = -1;
          const std::string digits = DxfNarrow(text, i + 1, end);
          std::from_chars(digits.data(), digits.data() + digits.size(), number);
          format.colour = number >= 0 && number <= 255 ? number : -1;
        } else if (code == u'S') {
          // A stacked fraction reads as its parts side by side.
          std::u16string parts = value;
          for (char16_t& p : parts) {
            if (p == u'^' || p == u'#') p = u'/';
          }
          append(parts);
        }
        i = end;
        break;
      }
      default: break;  // \O, \o, \K, \k and the like switch styles the vector list does not keep
    }
  }
  return lines;
}

std::u16string DxfMTextLineText(const DxfMTextLine& line) {
  std::u16string text;
  for (const DxfMTextRun& run : line) text += run.text;
  return text;
}
