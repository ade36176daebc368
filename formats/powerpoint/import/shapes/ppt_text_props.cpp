/*
 * Decodes the formatting atoms of a shape's text and normalizes the text itself. Both atom readers
 * are driven by a mask: fields are packed without gaps and present only if their bit is set, so
 * unused fields must still be consumed, in stored order. PptTextPropFields confines those reads to
 * the atom's body and remembers an overrun, which lets the readers test Ok() once before keeping
 * what they read.
 */
#include "formats/powerpoint/import/shapes/ppt_text_props.h"

#include <algorithm>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"

namespace {

// A field reader that also stops at the end of the atom's body.
class PptTextPropFields {
 public:
  // The field reader works on the same stream, so the stream's position tells how much of the body
  // is used.
  PptTextPropFields(CPptStream& stream, uint64_t end) : m_stream(stream), m_in(stream), m_end(end) {}
  uint16_t U16() { return Fits(2) ? m_in.U16() : 0; }
  uint32_t U32() { return Fits(4) ? m_in.U32() : 0; }
  void Skip(uint64_t n) {
    if (Fits(n)) m_in.Skip(static_cast<uint32_t>(n));
  }
  bool Ok() const { return m_ok && m_in.Ok(); }
  bool AtEnd() const { return m_stream.Tell() >= m_end; }

 private:
  // A failure sticks. With 2 bytes left a 32-bit read is refused, and a following 16-bit read is
  // refused too although it would fit, since it would pick up bytes of the wrong field.
  bool Fits(uint64_t n) {
    if (m_ok && m_stream.Tell() + n > m_end) m_ok = false;
    return m_ok;
  }
  CPptStream& m_stream;
  PptFieldReader m_in;
  uint64_t m_end;
  bool m_ok = true;
};

}  // namespace

PptStyleTextProp PptReadStyleTextProp(CPptStream& stream, uint32_t length, uint32_t paragraphs,
                                      uint32_t characters) {
  PptStyleTextProp out;
  PptTextPropFields in(stream, uint64_t{stream.Tell()} + length);
  uint64_t covered = 0;
  // The comparison includes equality because the runs may cover one character more than the text,
  // its final paragraph mark. With 10 characters, a first run of 10 still lets another run follow;
  // one of 11 ends the loop.
  for (; paragraphs > 0 && covered <= characters && !in.AtEnd(); --paragraphs) {
    PptParagraphRun run;
    run.count = in.U32();
    run.level = in.U16();
    // A level above 4 is taken from the high byte and capped: 0x0203 gives 2, 0x0700 gives 4, and
    // plain 7 gives 0.
    if (run.level > 4) run.level = run.level >> 8 > 4 ? 4 : run.level >> 8;
    const uint32_t masks = run.masks = in.U32();
    // The four low bits share a single 16-bit field.
    if ((masks & 0xF) != 0) in.U16();      // bullet flags
    // The bullet fields are not stored in the order of their bits, so these lines must not be
    // sorted by mask.
    if ((masks & 0x80) != 0) in.U16();     // bullet character
    if ((masks & 0x10) != 0) in.U16();     // bullet font
    if ((masks & 0x40) != 0) in.U16();     // bullet size
    if ((masks & 0x20) != 0) in.U32();     // bullet colour
    if ((masks & kPptParaAlignment) != 0) run.alignment = in.U16() & 0xFF;
    if ((masks & kPptParaLineSpacing) != 0) run.lineSpacing = static_cast<int16_t>(in.U16());
    if ((masks & kPptParaSpaceBefore) != 0) run.spaceBefore = static_cast<int16_t>(in.U16());
    if ((masks & kPptParaSpaceAfter) != 0) run.spaceAfter = static_cast<int16_t>(in.U16());
    if ((masks & 0x100) != 0) in.U16();    // left margin
    if ((masks & 0x400) != 0) in.U16();    // indent
    if ((masks & 0x8000) != 0) in.U16();   // default tab size
    // A 16-bit count followed by 4 bytes per tab stop: a count of 3 skips 12 bytes.
    if ((masks & 0x100000) != 0) in.Skip(4 * uint64_t{in.U16()});
    if ((masks & 0x10000) != 0) in.U16();  // font alignment
    if ((masks & 0xE0000) != 0) in.U16();  // wrap flags
    if ((masks & 0x200000) != 0) in.U16(); // text direction
    // Without a complete paragraph run the start of the character runs is unknown, so none are
    // read.
    if (!in.Ok()) return out;
    covered += run.count;
    out.paragraphs.push_back(run);
  }
  // Ends on any input: a pass either consumes at least the 8 bytes of count and mask or fails
  // Ok().
  while (!in.AtEnd()) {
    PptCharacterRun run;
    run.count = in.U32() & 0xFFFF;
    const uint32_t masks = run.masks = in.U32();
    if ((masks & 0xFFFF) != 0) run.style = in.U16();
    if ((masks & kPptCharFont) != 0) run.fontIndex = in.U16();
    if ((masks & 0x200000) != 0) in.U16();  // old East Asian font
    if ((masks & 0x400000) != 0) in.U16();  // ANSI font
    if ((masks & 0x800000) != 0) in.U16();  // symbol font
    if ((masks & kPptCharSize) != 0) run.size = in.U16();
    if ((masks & kPptCharColor) != 0) {
      // 0x04000000 becomes 0x08000004. A stored 0 becomes 0x08000000, scheme colour 0, not black.
      const uint32_t color = in.U32();
      // Red, green and blue all 0 with an index below 8: the scheme colour of that index.
      run.color = (color & 0xFFFFFF) == 0 && (color >> 24) < 8 ? (color >> 24) | 0x08000000 : color;
    }
    if ((masks & kPptCharPosition) != 0) run.position = static_cast<int16_t>(in.U16());
    if ((masks & 0x100000) != 0) in.U32();   // pp10ext
    if ((masks & 0x1000000) != 0) in.U16();  // new East Asian font
    if ((masks & 0x2000000) != 0) in.U16();  // complex-script font
    if ((masks & 0x4000000) != 0) in.U32();  // pp11ext
    // Bits 27 to 31 each bring a 16-bit field; shifting past bit 31 gives 0 and ends the loop.
    for (uint32_t bit = 0x8000000; bit != 0; bit <<= 1) {
      if ((masks & bit) != 0) in.U16();
    }
    if (!in.Ok()) break;
    out.characters.push_back(run);
  }
  return out;
}

PptShapeText PptShapeTextFromChars(const std::u16string& units) {
  PptShapeText out;
  out.text = units;
  for (char16_t& unit : out.text) {
    if (unit == 13 || unit == 11) {
      unit = 10;
      ++out.paragraphs;
    }
  }
  return out;
}

PptShapeText PptShapeTextFromBytes(const std::u16string& decoded) {
  PptShapeText out;
  // Without a zero character find returns npos, and the whole text is kept.
  out.text = decoded.substr(0, decoded.find(u'\0'));
  for (char16_t& unit : out.text) {
    // Converting before counting makes each of the three characters count once, so a carriage
    // return and line feed pair adds two paragraphs here, but one in PptShapeTextFromChars.
    if (unit == 13 || unit == 11) unit = 10;
    if (unit == 10) ++out.paragraphs;
  }
  return out;
}

double PptSpacingLength(int16_t value, double largestFontSize) {
  // 50 percent of 18 points is 9 points, or 31.75 model units.
  if (value >= 0) return value * largestFontSize * 0.01 * 3.5277777777777777;
  return -static_cast<double>(value) * kPptMasterToModel;
}

std::array<std::optional<int16_t>, 5> PptReadTextRuler(CPptStream& stream, uint32_t length) {
  std::array<std::optional<int16_t>, 5> margins;
  PptTextPropFields in(stream, uint64_t{stream.Tell()} + length);
  const uint32_t masks = in.U32();
  if ((masks & 0x2) != 0) in.U16();  // levels
  if ((masks & 0x1) != 0) in.U16();  // default tab size
  if ((masks & 0x4) != 0) in.Skip(4 * uint64_t{in.U16()});
  for (int level = 0; level < 5 && in.Ok(); ++level) {
    // Margins and indents alternate by level. Mask 0x110 therefore stores the indent of level 0
    // before the margin of level 1.
    if ((masks >> (3 + level) & 1) != 0) {
      const int16_t margin = static_cast<int16_t>(in.U16());
      // A refused read returns 0, which would otherwise pass for a real margin of 0.
      if (in.Ok()) margins[level] = margin;
    }
    if ((masks >> (8 + level) & 1) != 0) in.U16();  // indent
  }
  return margins;
}
