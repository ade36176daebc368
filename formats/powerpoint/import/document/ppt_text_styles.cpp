/*
 * Builds a table of text formats, nine types by five levels, and answers lookups in it.
 * ReadMasterStyles first sets the defaults, then lays the master's style atoms over them through
 * ReadLevels, which reads a paragraph and then a character exception for each level. An exception
 * changes only the fields its mask names, so what a level held beforehand decides the rest; the
 * order of defaults, copies and reads therefore matters. Types 5 to 8 start as copies of a base
 * type, and type 4 can come from the Environment instead.
 */
#include "formats/powerpoint/import/document/ppt_text_styles.h"

#include <algorithm>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"

namespace {

bool PptStylesMask(uint32_t masks, int bit) { return (masks >> bit & 1) != 0; }

}  // namespace

// The fields follow each other in stream order, which is not the order of the mask bits: bit 7
// comes before bit 4, and bit 11 before bit 8. A field that is present must be consumed even when
// it is not kept, or all later ones are read from the wrong place. On false the level may already
// be partly changed.
bool PptReadParaException(CPptStream& stream, PptParaLevel& level) {
  PptFieldReader in(stream);
  const uint32_t masks = in.U32();
  // Mask bits 0 to 3 share one word. With masks 0x02 the word is read but `bullet` keeps its
  // value, as only bit 0 decides that.
  if ((masks & 0x0F) != 0) {
    const uint16_t flags = in.U16();
    if (PptStylesMask(masks, 0)) level.bullet = flags & 1;
  }
  if (PptStylesMask(masks, 7)) level.bulletChar = in.U16();
  if (PptStylesMask(masks, 4)) level.bulletFontIndex = in.U16();
  if (PptStylesMask(masks, 6)) level.bulletSize = in.S16();
  if (PptStylesMask(masks, 5)) {
    const uint32_t color = in.U32();
    // A value with a zero top byte becomes 0x08000000, the default of the field; 0x08000002 is
    // kept as it is.
    level.bulletColor = (color >> 24) == 0 ? 0x08000000 : color;
  }
  if (PptStylesMask(masks, 11)) level.alignment = in.U16() & 3;
  if (PptStylesMask(masks, 12)) level.lineSpacing = in.S16();
  if (PptStylesMask(masks, 13)) level.spaceBefore = in.S16();
  if (PptStylesMask(masks, 14)) level.spaceAfter = in.S16();
  if (PptStylesMask(masks, 8)) level.leftMargin = in.S16();
  if (PptStylesMask(masks, 10)) level.indent = in.S16();
  if (PptStylesMask(masks, 15)) level.defaultTabSize = in.S16();
  if (PptStylesMask(masks, 20)) {
    // The count is followed by four bytes for each tab stop, so three stops skip 12 bytes.
    in.Skip(4u * in.U16());
  }
  if (PptStylesMask(masks, 16)) in.U16();
  // Bits 17 to 19 share a single word, read once however many of them are set.
  if ((masks >> 17 & 7) != 0) in.U16();
  if (PptStylesMask(masks, 21)) in.U16();
  return in.Ok();
}

bool PptReadCharException(CPptStream& stream, PptCharLevel& level) {
  PptFieldReader in(stream);
  const uint32_t masks = in.U32();
  if ((masks & 0xFFFF) != 0) {
    const uint16_t style = in.U16();
    // Masked bits are cleared before the new ones are put in, so an exception can switch a style
    // off. Style 0x0003 with mask 0x0002 and a style word of 0 gives 0x0001: bold stays, italic
    // goes.
    level.style = static_cast<uint16_t>((level.style & ~masks) | style);
  }
  if (PptStylesMask(masks, 16)) level.fontIndex = in.U16();
  if (PptStylesMask(masks, 21)) level.eastAsianFontIndex = in.U16();
  if (PptStylesMask(masks, 22)) in.U16();  // ansiFontRef
  if (PptStylesMask(masks, 23)) in.U16();  // symbolFontRef
  if (PptStylesMask(masks, 17)) level.size = in.U16();
  if (PptStylesMask(masks, 18)) {
    const uint32_t color = in.U32();
    level.color = color == 0 ? 0x08000000 : color;
  }
  if (PptStylesMask(masks, 19)) level.position = in.S16();
  if (PptStylesMask(masks, 20)) in.U32();  // pp10ext
  if (PptStylesMask(masks, 24)) in.U16();  // newEAFontRef
  if (PptStylesMask(masks, 25)) in.U16();  // csFontRef
  if (PptStylesMask(masks, 26)) in.U32();  // pp11ext
  return in.Ok();
}

CPptTextStyleSheet::CPptTextStyleSheet() { SetDefaults(); }

// Type 6 must be tested first, since it also lies in the range that maps to 1. Types 5, 7 and 8
// give 1.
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
  // One row for each type 0 to 4, applied to all five levels. Type 1, for example, starts at 32
  // points with its bullet on and 20 before the paragraph.
  static constexpr Defaults kDefaults[5] = {
      {0x08000003, 44, 0, 0x08000003, 0}, {0x08000001, 32, 1, 0x08000000, 20},
      {0x08000001, 12, 0, 0x08000000, 30}, {0x08000001, 24, 0, 0x08000000, 0},
      {0x08000001, 24, 0, 0x08000000, 0},
  };
  for (int type = 0; type < 5; ++type) {
    Levels& levels = m_types[type];
    for (int level = 0; level < kPptTextLevels; ++level) {
      levels.chars[level] = PptCharLevel{};
      levels.chars[level].color = kDefaults[type].color;
      levels.chars[level].size = kDefaults[type].size;
      levels.paras[level] = PptParaLevel{};
      levels.paras[level].bullet = kDefaults[type].bullet;
      levels.paras[level].bulletColor = kDefaults[type].bulletColor;
      levels.paras[level].spaceBefore = kDefaults[type].spaceBefore;
    }
  }
  // Has to follow the loop above, because it copies rows that loop has filled.
  for (int type = 5; type < kPptTextTypes; ++type) m_types[type] = m_types[BaseType(type)];
}

// The reference points into the sheet, so a later ReadMasterStyles changes what it shows. Type 12
// is answered as 8 and level -1 as 0.
const PptCharLevel& CPptTextStyleSheet::Char(int type, int level) const {
  return m_types[std::clamp(type, 0, kPptTextTypes - 1)].chars[std::clamp(level, 0, kPptTextLevels - 1)];
}

const PptParaLevel& CPptTextStyleSheet::Para(int type, int level) const {
  return m_types[std::clamp(type, 0, kPptTextTypes - 1)].paras[std::clamp(level, 0, kPptTextLevels - 1)];
}

// With `levelNumbers` a word precedes each level and is read past; such a level builds on what the
// type already holds, not on the level before it. A count above five is cut to five, and the loop
// also stops once the stream reaches `end`.
bool CPptTextStyleSheet::ReadLevels(CPptStream& stream, int type, uint32_t end, bool levelNumbers) {
  PptFieldReader in(stream);
  uint16_t count = in.U16();
  if (!in.Ok()) return false;
  count = std::min<uint16_t>(count, kPptTextLevels);
  Levels& levels = m_types[type];
  for (int i = 0; i < count && stream.Tell() < end; ++i) {
    if (levelNumbers) {
      if (in.U16(), !in.Ok()) return false;
    } else if (i > 0) {
      // Each level starts from the one above, so an atom need only state differences: if level 0
      // has size 32 and level 1 names no size, level 1 gets 32 too.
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

void CPptTextStyleSheet::ReadMasterStyles(CPptStream& stream, uint32_t masterEnd,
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
    PptSeekTo(stream, header.End());
  }
  // Only the unbroken run of style atoms is taken; the first child of another type ends it.
  while (found) {
    const int type = header.instance;
    const uint32_t end = static_cast<uint32_t>(header.End());
    if (type < kPptTextTypes) {
      if (type >= 5) {
        // The base is copied as it stands now, with what the atoms read so far have put into it.
        m_types[type] = m_types[BaseType(type)];
        present[type] = true;
      } else if (type == 4) {
        otherType = true;
      }
      ReadLevels(stream, type, end, type >= 5);
    }
    // The result of ReadLevels is not needed to go on: the seek finds the next atom even after a
    // failed or partial read.
    stream.Seek(end);
    found = PptNextChild(stream, masterEnd, header) && header.type == kPptTextMasterStyleAtom;
  }
  // Done after the run, so that types without an atom receive their base with all its atoms
  // applied.
  for (int type = 5; type < kPptTextTypes; ++type) {
    if (!present[type]) m_types[type] = m_types[BaseType(type)];
  }

  if (!otherType) {
    const PptRecordHeader* environment = document.Find(kPptEnvironment);
    if (environment != nullptr) {
      const PptRecordHeader copy = *environment;
      PptSeekTo(stream, copy.BodyStart());
      while (PptNextChild(stream, copy.End(), header)) {
        if (header.type == kPptTextMasterStyleAtom) {
          // The first style atom of the Environment goes into type 4 whatever its instance, over
          // the defaults still there.
          ReadLevels(stream, 4, static_cast<uint32_t>(header.End()), false);
          break;
        }
        PptSeekTo(stream, header.End());
      }
    }
  }
  stream.PopPosition();
}
