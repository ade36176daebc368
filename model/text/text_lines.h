// The two layout caches of a text block: the advance width of every character and the laid-out
// line list, with the font metrics record each line points at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Metrics of one (size, font, style), in model units at drawing scale 1. Records live in the
// program-wide cache until exit, so lines may point at them.
struct KVFontMetricsEntry {
  int32_t size = 0;         // Char.Size, points
  int32_t pixelHeight = 0;  // size at the measuring port's vertical resolution
  float lineHeight = 0.0f;  // ascent + descent + external leading
  float ascent = 0.0f;
  float leading = 0.0f;
  float underlineOffset = 0.0f;  // from the top of the cell
  float underlineThickness = 0.0f;
  float strikeOutOffset = 0.0f;  // from the top of the cell
  float strikeOutThickness = 0.0f;
  int32_t font = 0;
  uint8_t style = 0;
};

struct KVTextLine {
  static constexpr int32_t kFirstOfParagraph = 0x1;
  static constexpr int32_t kEndsWithLineFeed = 0x2;
  static constexpr int32_t kSpacingNotNegative = 0x4;
  // Room drawn for the paragraph mark after a line that ends with a line feed.
  static constexpr double kParagraphMarkRoom = 16.0;

  double width = 0.0;                        // content, from the line's left end to its right end
  double height = 0.0;                       // line spacing applied
  double x = 0.0;                            // left end, local coordinates
  double y = 0.0;                            // top
  int32_t end = 0;                           // one past the last character
  const KVFontMetricsEntry* font = nullptr;  // the largest font on the line
  int32_t flags = 0;

  double RightEdge() const {
    return x + width + ((flags & kEndsWithLineFeed) != 0 ? kParagraphMarkRoom : 0.0);
  }
  double Bottom() const { return y + height; }
  // The end without the closing line feed.
  int32_t VisibleEnd() const { return (flags & kEndsWithLineFeed) != 0 && end > 0 ? end - 1 : end; }
};

struct KVTextLines {
  std::vector<KVTextLine> lines;
  double width = 0.0;  // the width laid out for
  bool valid = false;

  int32_t Count() const { return static_cast<int32_t>(lines.size()); }
  // The first character of line i.
  int32_t LineStart(int32_t i) const {
    return i > 0 && i <= Count() ? lines[static_cast<size_t>(i - 1)].end : 0;
  }
};

struct KVCharAdvances {
  std::vector<double> widths;  // model units, drawing scale applied; a tab's is its current width
  std::u16string measured;     // the string the widths belong to
  bool valid = false;

  bool IsValidFor(const std::u16string& text) const { return valid && measured == text; }
  double At(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < widths.size() ? widths[static_cast<size_t>(i)] : 0.0;
  }
};
