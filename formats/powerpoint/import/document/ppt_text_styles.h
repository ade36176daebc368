// The master text styles of a presentation: for each of the nine text types one character and one
// paragraph format per outline level, from the first main master's TextMasterStyleAtoms with the
// Environment's as the fallback for text outside placeholders.
#pragma once

#include <array>
#include <cstdint>

#include "formats/powerpoint/import/records/ppt_record_index.h"
#include "formats/powerpoint/records/ppt_stream.h"

inline constexpr int kPptTextTypes = 9;
inline constexpr int kPptTextLevels = 5;

struct PptCharLevel {
  uint32_t color = 0x08000001;  // a colour reference, resolved when used
  uint16_t style = 0;           // bit 0 bold, 1 italic, 2 underline, the rest as published
  uint16_t fontIndex = 0;
  uint16_t eastAsianFontIndex = 0xFFFF;
  uint16_t size = 24;  // points
  int16_t position = 0;
};

struct PptParaLevel {
  uint32_t bullet = 0;
  uint16_t bulletChar = 0x2022;
  uint16_t bulletFontIndex = 0;
  int16_t bulletSize = 100;
  uint32_t bulletColor = 0x08000000;
  uint16_t alignment = 1;  // 0 left, 1 centred, 2 right, 3 justified
  int16_t lineSpacing = 100;
  int16_t spaceBefore = 0;
  int16_t spaceAfter = 0;
  int16_t leftMargin = 0;  // master units
  int16_t indent = 0;
  int16_t defaultTabSize = 576;
};

class CPptTextStyleSheet {
 public:
  // The defaults of every type, as a presentation without styles has them.
  CPptTextStyleSheet();

  // Builds the sheet from the main master whose first child the stream is at (`masterEnd` one
  // past the master), falling back on the Environment among the Document's children. The stream
  // is left where it was.
  void ReadMasterStyles(CPptStream& stream, uint32_t masterEnd, CPptRecordIndex& document);

  // Types and levels out of range are clamped.
  const PptCharLevel& Char(int type, int level) const;
  const PptParaLevel& Para(int type, int level) const;

  // The base type of the centred and partial types 5 to 8; the type itself below 5.
  static int BaseType(int type);

 private:
  struct Levels {
    std::array<PptCharLevel, kPptTextLevels> chars;
    std::array<PptParaLevel, kPptTextLevels> paras;
  };
  void SetDefaults();
  // Reads the levels of one TextMasterStyleAtom body into `type`; false when the stream failed.
  bool ReadLevels(CPptStream& stream, int type, uint32_t end, bool levelNumbers);

  std::array<Levels, kPptTextTypes> m_types;
};

// One paragraph exception (TextPFException) or character exception (TextCFException) in its
// published field order, stored into a level; fields the import does not keep are read past.
// False when the stream ran out.
bool PptReadParaException(CPptStream& stream, PptParaLevel& level);
bool PptReadCharException(CPptStream& stream, PptCharLevel& level);
