// The lines of an MTEXT value as runs of one format each: paragraph breaks (\P) end lines, braces
// scope the formats they hold, and the codes count wherever they stand, inside a group or not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DxfMTextRun {
  std::u16string text;
  // 1 bold, 2 italic, 4 underline, as the vector list's font style takes them.
  uint8_t style = 0;
  // The font's face; empty for the text's own.
  std::u16string face;
  // A DXF colour number; -1 for the text's own colour.
  int32_t colour = -1;
  // The run's height as a multiple of the text's.
  double heightFactor = 1.0;
};

using DxfMTextLine = std::vector<DxfMTextRun>;

std::vector<DxfMTextLine> DxfMTextRuns(const std::u16string& text);
// The characters of a line, its runs' formats left out.
std::u16string DxfMTextLineText(const DxfMTextLine& line);
