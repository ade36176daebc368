/*
 * Builds a table of character and paragraph formatting by text type and level. It starts from
 * fixed defaults, and the style atoms of a master are laid over them. Each exception begins with a
 * mask that tells which fields follow, and fields it does not name keep the value already in the
 * level, so the order in which levels and types are filled decides what they inherit. Types 5 to 8
 * build on type 0 or 1, and type 4 can be taken from the document's environment record.
 */
#include "formats/powerpoint/import/ppt_text_styles.h"

#include <algorithm>

#include "formats/powerpoint/import/ppt_record.h"
#include "formats/powerpoint/import/ppt_record_types.h"

namespace {

bool PptStylesMask(uint32_t masks, int bit) { return (masks >> bit & 1) != 0; }

// A failed read gives 0 here; the failure shows only in the stream's result code, which the
// callers test later.
uint16_t PptStylesRead16(CPptInStream& stream) {
  uint16_t value = 0;
  stream.Read16(value);
  return value;
}

uint32_t PptStylesRead32(CPptInStream& stream) {
  uint32_t value = 0;
  stream.Read32(value);
  return value;
}

}  // namespace

// The fields are stored in the order of these reads, not in the order of the mask bits: bit 7
// comes before bit 4. Moving a read would shift the fields after it. The level is changed as the
// reads go on, so a false answer can leave it partly updated.
bool PptReadParaException(CPptInStream& stream, PptParaLevel& level) {
  const uint32_t masks = PptStylesRead32(stream);
  if (stream.Result() != kPptStreamOk) return false;
  // Bits 0 to 3 share one flags word. A mask of 0x2 still consumes its two bytes, though only the
  // flag of bit 0 is kept.
  if ((masks & 0x0F) != 0) {
    const uint16_t flags = PptStylesRead16(stream);
    if (PptStylesMask(masks, 0)) level.bullet = flags & 1;
  }
  if (PptStylesMask(masks, 7)) level.bulletChar = PptStylesRead16(stream);
  if (PptStylesMask(masks, 4)) level.bulletFontIndex = PptStylesRead16(stream);
  if (PptStylesMask(masks, 6)) level.bulletSize = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 5)) {
    const uint32_t color = PptStylesRead32(stream);
    level.bulletColor = (color >> 24) == 0 ? 0x08000000 : color;
  }
  if (PptStylesMask(masks, 11)) level.alignment = PptStylesRead16(stream) & 3;
  if (PptStylesMask(masks, 12)) level.lineSpacing = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 13)) level.spaceBefore = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 14)) level.spaceAfter = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 8)) level.leftMargin = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 10)) level.indent = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 15)) level.defaultTabSize = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 20)) {
    const uint16_t count = PptStylesRead16(stream);
    // Both tests must precede the skip, since a skip can go past the end and still clears the
    // result code. Three tab stops take 12 bytes.
    if (stream.Result() != kPptStreamOk || stream.Remaining() < 4u * count) return false;
    stream.Skip(4 * count);
  }
  // These values have no place in the level but must be consumed, or whatever follows would be
  // read from the wrong position.
  if (PptStylesMask(masks, 16)) PptStylesRead16(stream);
  // Bits 17 to 19 share one word, so two bytes are read whether one or all three are set.
  if ((masks >> 17 & 7) != 0) PptStylesRead16(stream);
  if (PptStylesMask(masks, 21)) PptStylesRead16(stream);
  return stream.Result() == kPptStreamOk;
}

bool PptReadCharException(CPptInStream& stream, PptCharLevel& level) {
  const uint32_t masks = PptStylesRead32(stream);
  if (stream.Result() != kPptStreamOk) return false;
  if ((masks & 0xFFFF) != 0) {
    const uint16_t style = PptStylesRead16(stream);
    // The bits named by the mask are cleared before the stored word is merged in: style 0x0003
    // with mask 0x0002 and a stored 0 becomes 0x0001.
    level.style = static_cast<uint16_t>((level.style & ~masks) | style);
  }
  if (PptStylesMask(masks, 16)) level.fontIndex = PptStylesRead16(stream);
  if (PptStylesMask(masks, 21)) level.eastAsianFontIndex = PptStylesRead16(stream);
  if (PptStylesMask(masks, 22)) PptStylesRead16(stream);  // ansiFontRef
  if (PptStylesMask(masks, 23)) PptStylesRead16(stream);  // symbolFontRef
  // The size follows the fonts of bits 21 to 23 although its own bit is lower.
  if (PptStylesMask(masks, 17)) level.size = PptStylesRead16(stream);
  if (PptStylesMask(masks, 18)) {
    const uint32_t color = PptStylesRead32(stream);
    level.color = color == 0 ? 0x08000000 : color;
  }
  if (PptStylesMask(masks, 19)) level.position = static_cast<int16_t>(PptStylesRead16(stream));
  if (PptStylesMask(masks, 20)) PptStylesRead32(stream);  // pp10ext
  if (PptStylesMask(masks, 24)) PptStylesRead16(stream);  // newEAFontRef
  if (PptStylesMask(masks, 25)) PptStylesRead16(stream);  // csFontRef
  if (PptStylesMask(masks, 26)) PptStylesRead32(stream);  // pp11ext
  return stream.Result() == kPptStreamOk;
}

CPptTextStyleSheet::CPptTextStyleSheet() { SetDefaults(); }

// Type 6 builds on type 0, and types 5, 7 and 8 on type 1. The test for 6 has to come first
// because the range below includes it. Other types are their own base.
int CPptTextStyleSheet::BaseType(int type) {
  if (type == 6) return 0;
  if (type >= 5 && type <= 8) return 1;
  return type;
}

void CPptTextStyleSheet::SetDefaults() {
  struct Defaults {
    uint32_t color;
    uint16_t size;
    uint32_t bullet;
    uint32_t bulletColor;
    int16_t spaceBefore;
  };
  static constexpr Defaults kDefaults[5] = {
      {0x08000003, 44, 0, 0x08000003, 0}, {0x08000001, 32, 1, 0x08000000, 20},
      {0x08000001, 12, 0, 0x08000000, 30}, {0x08000001, 24, 0, 0x08000000, 0},
      {0x08000001, 24, 0, 0x08000000, 0},
  };
  for (int type = 0; type < 5; ++type) {
    Levels& levels = m_types[type];
    for (int level = 0; level < kPptTextLevels; ++level) {
      // The fresh value resets the fields that the table does not list, so nothing from an earlier
      // master survives.
      levels.chars[level] = PptCharLevel{};
      levels.chars[level].color = kDefaults[type].color;
      levels.chars[level].size = kDefaults[type].size;
      levels.paras[level] = PptParaLevel{};
      levels.paras[level].bullet = kDefaults[type].bullet;
      levels.paras[level].bulletColor = kDefaults[type].bulletColor;
      levels.paras[level].spaceBefore = kDefaults[type].spaceBefore;
    }
  }
  // Runs after the loop above because the base types must already hold their defaults.
  for (int type = 5; type < kPptTextTypes; ++type) m_types[type] = m_types[BaseType(type)];
}

// Types and levels out of range are clamped, so -1 reads as 0. The reference points into the table
// and shows what a later ReadMasterStyles puts there.
const PptCharLevel& CPptTextStyleSheet::Char(int type, int level) const {
  return m_types[std::clamp(type, 0, kPptTextTypes - 1)].chars[std::clamp(level, 0, kPptTextLevels - 1)];
}

const PptParaLevel& CPptTextStyleSheet::Para(int type, int level) const {
  return m_types[std::clamp(type, 0, kPptTextTypes - 1)].paras[std::clamp(level, 0, kPptTextLevels - 1)];
}

// Lays the levels of one atom over what the table holds for the type. Levels read before a failure
// stay in place.
bool CPptTextStyleSheet::ReadLevels(CPptInStream& stream, int type, uint32_t end, bool levelNumbers) {
  uint16_t count = 0;
  stream.Read16(count);
  if (stream.Result() != kPptStreamOk) return false;
  // Levels beyond the table are left unread; the caller seeks past them where it goes on reading.
  count = std::min<uint16_t>(count, kPptTextLevels);
  Levels& levels = m_types[type];
  for (int i = 0; i < count && stream.Tell() < end; ++i) {
    if (levelNumbers) {
      // The stored number is read and dropped: levels are filled in the order they appear.
      PptStylesRead16(stream);
    } else if (i > 0) {
      // Each level starts as a copy of the one above, so a size set only at level 0 also reaches
      // the later levels that are read. With level numbers there is no such copy, and a level
      // builds on the base type's same level.
      levels.chars[i] = levels.chars[i - 1];
      levels.paras[i] = levels.paras[i - 1];
    }
    if (!PptReadParaException(stream, levels.paras[i]) ||
        !PptReadCharException(stream, levels.chars[i])) {
      return false;
    }
  }
  return true;
}

void CPptTextStyleSheet::ReadMasterStyles(CPptInStream& stream, uint32_t masterEnd,
                                          CPptRecordIndex& document) {
  stream.PushPosition();
  SetDefaults();
  // Until an atom of their own or the end, the types 5 to 8 follow their base types.
  std::array<bool, kPptTextTypes> present{true, true, true, true, true, false, false, false, false};
  bool otherType = false;

  PptRecordHeader header;
  bool found = false;
  while (PptNextChild(stream, masterEnd, header)) {
    if (header.type == kPptTextMasterStyleAtom) {
      found = true;
      break;
    }
    stream.Seek(static_cast<int64_t>(header.End()));
  }
  while (found) {
    const int type = header.instance;
    const uint32_t end = static_cast<uint32_t>(header.End());
    if (type < kPptTextTypes) {
      if (type >= 5) {
        // Copies the base as it stands now, so an atom for the base type that came later would not
        // reach this type.
        m_types[type] = m_types[BaseType(type)];
        present[type] = true;
      } else if (type == 4) {
        otherType = true;
      }
      ReadLevels(stream, type, end, type >= 5);
    }
    // Seeking to the stored end drops unread levels and clears the code of a failed read, so one
    // damaged atom does not stop those behind it.
    stream.Seek(end);
    // Only an unbroken run of style atoms is read; the first record of another type ends it.
    found = PptNextChild(stream, masterEnd, header) && header.type == kPptTextMasterStyleAtom;
  }
  for (int type = 5; type < kPptTextTypes; ++type) {
    // Done after the run, so that types without an atom also get what the master changed in their
    // base.
    if (!present[type]) m_types[type] = m_types[BaseType(type)];
  }

  if (!otherType) {
    const PptRecordHeader* environment = document.Find(kPptEnvironment);
    if (environment != nullptr) {
      const PptRecordHeader copy = *environment;
      stream.Seek(static_cast<int64_t>(copy.BodyStart()));
      while (PptNextChild(stream, copy.End(), header)) {
        if (header.type == kPptTextMasterStyleAtom) {
          // The first style atom found in the environment is taken for type 4, whatever its
          // instance.
          ReadLevels(stream, 4, static_cast<uint32_t>(header.End()), false);
          break;
        }
        stream.Seek(static_cast<int64_t>(header.End()));
      }
    }
  }
  stream.PopPosition();
}
