// Where the font file of a document face is: found as the text layout finds it (the face's
// metric-compatible family, then the system's font configuration for the family, weight and
// slant), so exported text is drawn with the outlines the window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TrueTypeFile;

struct FontFaceLocation {
  std::string path;  // UTF-8
  uint32_t faceIndex = 0;
};

// The file the configuration picks for the face with the style (bit 0 bold: weight 700, else 400;
// bit 1 italic). None when it picks none.
std::optional<FontFaceLocation> LocateFontFace(std::u16string_view face, uint8_t style);

// Opens the face's file when it holds TrueType outlines; otherwise the file of "Arial" (its
// substitute) with the same style. False, leaving `file` closed, when neither opens.
bool OpenFontFace(std::u16string_view face, uint8_t style, TrueTypeFile& file);
