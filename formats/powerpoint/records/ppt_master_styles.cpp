/*
 * Fills a table of paragraph and character levels for nine text types in the constructor, then
 * serializes eight of them as records. The constructor makes the choices of size, bullet and
 * margin, and Write lays the fields out, in a long form for types up to 4 and a short one above.
 */
#include "formats/powerpoint/records/ppt_master_styles.h"

namespace {

bool PptMasterStyleHasBullets(uint32_t t) { return t == 1 || t == 5 || t == 7 || t == 8; }

}  // namespace

CPptMasterStyles::CPptMasterStyles(uint16_t defaultTabSize) {
  static const uint16_t kBulletChars[kPptStyleLevels] = {0x2022, 0x2013, 0x2022, 0x2013, 0x00BB};
  static const uint16_t kMargins[kPptStyleLevels] = {216, 468, 720, 1008, 1296};
  static const uint16_t kIndents[kPptStyleLevels] = {0, 288, 576, 864, 1152};
  static const uint16_t kBodySizes[kPptStyleLevels] = {32, 28, 24, 20, 20};
  // Type 3 is filled too, though never written, so that the tables can be indexed directly by text
  // type.
  for (uint32_t t = 0; t < 9; ++t) {
    const bool bullets = PptMasterStyleHasBullets(t);
    for (int l = 0; l < kPptStyleLevels; ++l) {
      PptCharStyleLevel& c = m_char[t][l];
      c.size = (t == 0 || t == 6) ? 44 : bullets ? kBodySizes[l] : t == 2 ? 12 : 24;
      PptParaStyleLevel& p = m_para[t][l];
      p.bullet = bullets;
      p.bulletChar = kBulletChars[l];
      p.spaceBefore = bullets ? 20 : t == 2 ? 30 : 0;
      // Only the first level of an unbulleted type starts at margin 0: type 0 gets 0, 468, 720 and
      // so on, type 1 gets 216, 468, 720.
      p.leftMargin = (l == 0 && !bullets) ? 0 : kMargins[l];
      p.indent = kIndents[l];
      p.defaultTabSize = defaultTabSize;
    }
  }
}

bool CPptMasterStyles::Write(CPptRecordWriter& writer) const {
  CPptStream& s = writer.Stream();
  for (const uint32_t t : kTextTypes) {
    writer.BeginRecord();
    s.Write16(kPptStyleLevels);
    for (int l = 0; l < kPptStyleLevels; ++l) {
      // The centred and partial types number their levels and carry the short exceptions.
      const bool full = t <= 4;
      if (!full) s.Write16(static_cast<uint32_t>(l));
      const PptParaStyleLevel& p = m_para[t][l];
      const bool first = l == 0 && full;
      // The mask tells a reader which fields follow, so it must change together with the writes
      // below; the wider one goes with the five extra fields of the first level.
      s.Write32(first ? 0x003FFDFF : 0x00007DFF);
      s.Write16(p.bullet ? 0x000F : 0x000E);
      s.Write16(p.bulletChar).Write16(p.bulletFont).Write16(p.bulletSize).Write32(p.bulletColor);
      s.Write16(p.alignment).Write16(p.lineSpacing).Write16(p.spaceBefore).Write16(p.spaceAfter);
      s.Write16(p.leftMargin).Write16(p.indent);
      // Tab size, no tab stops, font alignment, wrap flags, text direction.
      if (first) s.Write16(p.defaultTabSize).Write16(0).Write16(0).Write16(2).Write16(0);
      const PptCharStyleLevel& c = m_char[t][l];
      s.Write32(full ? 0x00EFFFFF : 0x0007FFFF);
      s.Write16(c.fontStyle).Write16(c.font);
      // The East Asian, ANSI and symbol fonts are unset.
      if (full) s.Write16(0xFFFF).Write16(0xFFFF).Write16(0xFFFF);
      s.Write16(c.size).Write32(c.color);
      if (full) s.Write16(c.position);
    }
    if (!writer.EndRecord(kPptTxMasterStyleAtom, 0, t)) return false;
  }
  return !s.Failed();
}
