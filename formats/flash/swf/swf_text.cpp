/*
 * Writes a DefineText2 tag from a list of style changes and glyph runs. The tag states one glyph
 * width and one advance width for all its records, so Write first asks every record what it needs
 * and then writes them in order. Along the way it follows the pen's x position, which it needs to
 * cut a long run into several records.
 */
#include "formats/flash/swf/swf_text.h"

#include <algorithm>

#include "formats/flash/swf/swf_bit_stream.h"

namespace {

int16_t ClampSwfTextOffset(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

FTextChangeRecord::FTextChangeRecord(bool font, bool colourGiven, bool x, bool y, uint16_t id, int height,
                                     const FColor& c, int64_t dx, int64_t dy)
    : hasFont(font), hasColour(colourGiven), hasXOffset(x), hasYOffset(y), fontId(id),
      textHeight(static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF))), colour(c), xOffset(ClampSwfTextOffset(dx)),
      yOffset(ClampSwfTextOffset(dy)) {
  // DefineText2 colours have four bytes; a colour built without alpha goes out with its default
  // 255.
  colour.hasAlpha = true;
}

void FTextChangeRecord::Write(FBitStream& stream, int, int) const {
  stream.WriteBits(1, 1);
  stream.WriteBits(0, 3);
  stream.WriteBits(hasFont ? 1 : 0, 1);
  stream.WriteBits(hasColour ? 1 : 0, 1);
  // The y flag precedes the x flag, but the x offset is written before y. The height comes last
  // and depends on the font flag.
  stream.WriteBits(hasYOffset ? 1 : 0, 1);
  stream.WriteBits(hasXOffset ? 1 : 0, 1);
  if (hasFont) stream.WriteWord(fontId);
  if (hasColour) colour.Write(stream);
  if (hasXOffset) stream.WriteWord(static_cast<uint16_t>(xOffset));
  if (hasYOffset) stream.WriteWord(static_cast<uint16_t>(yOffset));
  if (hasFont) stream.WriteWord(textHeight);
}

void FTextGlyphRecord::AddGlyph(int glyphIndex, int advance) {
  // The index is clamped but the advance keeps its low 16 bits: -20 is stored as 65516, which the
  // pen sum in FDTDefineText2::Write turns back into -20.
  entries.push_back({static_cast<uint16_t>(std::clamp(glyphIndex, 0, 0xFFFF)),
                     static_cast<uint16_t>(static_cast<uint32_t>(advance) & 0xFFFF)});
}

int FTextGlyphRecord::AdvanceBits() const {
  uint16_t largest = 0;
  for (const FGlyphEntry& e : entries) largest = std::max(largest, e.advance);
  return CountBits(largest, 1);
}

int FTextGlyphRecord::GlyphBits() const {
  uint16_t largest = 0;
  for (const FGlyphEntry& e : entries) largest = std::max(largest, e.glyphIndex);
  return CountBits(largest, 1);
}

void FTextGlyphRecord::WriteRun(FBitStream& stream, size_t first, size_t count, int glyphBits,
                                int advanceBits) const {
  // A leading 0 bit marks a glyph record. The count has 7 bits, so callers pass at most 127.
  stream.WriteBits(0, 1);
  stream.WriteBits(static_cast<int64_t>(count), 7);
  for (size_t i = first; i < first + count; ++i) {
    stream.WriteBits(entries[i].glyphIndex, glyphBits);
    stream.WriteBits(entries[i].advance, advanceBits);
  }
  // Players read every text record from a byte boundary.
  stream.PadToByte();
}

void FTextGlyphRecord::Write(FBitStream& stream, int glyphBits, int advanceBits) const {
  // Covers one record's worth of glyphs; FDTDefineText2::Write splits longer runs itself by
  // calling WriteRun.
  WriteRun(stream, 0, std::min(entries.size(), kSwfLargestGlyphRun), glyphBits, advanceBits);
}

FDTDefineText2::FDTDefineText2(FMovie& movie, const FRect& bounds, const FMatrix& matrix)
    : FDT(movie), bounds_(bounds), matrix_(matrix) {}

void FDTDefineText2::AddRecord(std::unique_ptr<FTextRecord> record) {
  if (record != nullptr) records_.push_back(std::move(record));
}

void FDTDefineText2::Write(FBitStream& stream) {
  int glyphBits = 0;
  int advanceBits = 0;
  for (const std::unique_ptr<FTextRecord>& record : records_) {
    glyphBits = std::max(glyphBits, record->GlyphBits());
    advanceBits = std::max(advanceBits, record->AdvanceBits());
  }
  // Built apart from the stream because the tag header states the body's length ahead of it.
  FBitStream body;
  body.WriteWord(characterId_);
  bounds_.Write(body);
  matrix_.Write(body);
  body.WriteByte(static_cast<uint32_t>(glyphBits));
  body.WriteByte(static_cast<uint32_t>(advanceBits));
  int64_t penX = 0;
  for (const std::unique_ptr<FTextRecord>& record : records_) {
    if (const auto* change = dynamic_cast<const FTextChangeRecord*>(record.get())) {
      // A change without an x offset leaves the pen where the last glyph ended.
      if (change->hasXOffset) penX = change->xOffset;
      change->Write(body, glyphBits, advanceBits);
      continue;
    }
    const auto* run = dynamic_cast<const FTextGlyphRecord*>(record.get());
    if (run == nullptr) {
      record->Write(body, glyphBits, advanceBits);
      continue;
    }
    // A run longer than a record holds goes on behind style changes that set the pen where the
    // glyphs before it left it.
    for (size_t first = 0; first < run->entries.size(); first += kSwfLargestGlyphRun) {
      // An empty run skips this loop, as a count of 0 would write the zero byte that ends the
      // text.
      const size_t count = std::min(kSwfLargestGlyphRun, run->entries.size() - first);
      // If the pen began at 100 and the first piece advanced 2540, the next piece starts at x
      // 2640. The y flag stays off, so the baseline holds.
      if (first > 0)
        FTextChangeRecord(false, false, true, false, 0, 0, FColor(), penX, 0).Write(body, glyphBits, advanceBits);
      run->WriteRun(body, first, count, glyphBits, advanceBits);
      for (size_t i = first; i < first + count; ++i) penX += static_cast<int16_t>(run->entries[i].advance);
    }
  }
  body.PadToByte();
  // A zero byte ends the record list.
  body.WriteByte(0);
  WriteSwfTag(stream, kSwfTagDefineText2, body);
}
