// The formatting records of a shape's text: the paragraph and character runs of a
// StyleTextPropAtom and the left margins of a TextRulerAtom, read into plain values for the text
// import to apply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/powerpoint/records/ppt_stream.h"

struct PptParagraphRun {
  uint32_t count = 0;
  uint16_t level = 0;  // indent level 0 to 4
  uint32_t masks = 0;  // which of the fields below the run sets
  uint16_t alignment = 0;
  int16_t lineSpacing = 100;
  int16_t spaceBefore = 0;
  int16_t spaceAfter = 0;
};

struct PptCharacterRun {
  uint32_t count = 0;  // the low 16 bits of the stored count
  uint32_t masks = 0;
  uint16_t style = 0;
  uint16_t fontIndex = 0;
  uint16_t size = 0;
  uint32_t color = 0;  // a colour reference: a scheme index has 0x08 in its high byte
  int16_t position = 0;
};

// Paragraph mask bits the text import uses.
inline constexpr uint32_t kPptParaAlignment = 0x800;
inline constexpr uint32_t kPptParaLineSpacing = 0x1000;
inline constexpr uint32_t kPptParaSpaceBefore = 0x2000;
inline constexpr uint32_t kPptParaSpaceAfter = 0x4000;
// Character mask bits the text import uses.
inline constexpr uint32_t kPptCharFont = 0x10000;
inline constexpr uint32_t kPptCharSize = 0x20000;
inline constexpr uint32_t kPptCharColor = 0x40000;
inline constexpr uint32_t kPptCharPosition = 0x80000;

struct PptStyleTextProp {
  std::vector<PptParagraphRun> paragraphs;
  std::vector<PptCharacterRun> characters;
};

// Reads the body of a StyleTextPropAtom of `length` bytes at the stream position, for a text of
// `paragraphs` paragraphs and `characters` characters: paragraph runs while paragraphs remain and
// their counts stay within the text, then character runs to the body's end. A run cut short by
// the body's end is dropped.
PptStyleTextProp PptReadStyleTextProp(CPptStream& stream, uint32_t length, uint32_t paragraphs,
                                      uint32_t characters);

// A shape's text as the text block holds it: carriage returns and vertical tabs become line
// feeds. For 16-bit text the paragraphs are 1 plus the characters so replaced; for 8-bit text
// (which ends at a zero byte) 1 plus the line feeds of the result.
struct PptShapeText {
  std::u16string text;
  uint32_t paragraphs = 1;
};
PptShapeText PptShapeTextFromChars(const std::u16string& units);
PptShapeText PptShapeTextFromBytes(const std::u16string& decoded);

// A paragraph's space before or after in model units (0.1 mm): a positive value is a percentage
// of the largest font size of the paragraph (points), a negative one a length of its own in
// master units, which counts by its absolute value.
double PptSpacingLength(int16_t value, double largestFontSize);

// The left margins of the indent levels 0 to 4 that a TextRulerAtom body of `length` bytes gives
// (master units); levels it does not give stay empty.
std::array<std::optional<int16_t>, 5> PptReadTextRuler(CPptStream& stream, uint32_t length);
