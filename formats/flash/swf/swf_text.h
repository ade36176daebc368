// DefineText2 and its records: style changes and glyph runs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/flash/swf/swf_records.h"
#include "formats/flash/swf/swf_tag.h"

inline constexpr int kSwfTagDefineText2 = 33;
// A glyph record counts its glyphs in 7 bits.
inline constexpr size_t kSwfLargestGlyphRun = 127;

class FTextRecord {
 public:
  virtual int AdvanceBits() const = 0;
  virtual int GlyphBits() const = 0;
  virtual ~FTextRecord() = default;
  virtual void Write(FBitStream& stream, int glyphBits, int advanceBits) const = 0;
};

class FTextChangeRecord : public FTextRecord {
 public:
  // Offsets are held within their signed 16-bit fields.
  FTextChangeRecord(bool hasFont, bool hasColour, bool hasXOffset, bool hasYOffset, uint16_t fontId, int textHeight,
                    const FColor& colour, int64_t xOffset, int64_t yOffset);
  int AdvanceBits() const override { return 0; }
  int GlyphBits() const override { return 0; }
  void Write(FBitStream& stream, int glyphBits, int advanceBits) const override;

  bool hasFont;
  bool hasColour;
  bool hasXOffset;
  bool hasYOffset;
  uint16_t fontId;
  uint16_t textHeight;
  FColor colour;
  int16_t xOffset;
  int16_t yOffset;
};

struct FGlyphEntry {
  uint16_t glyphIndex;
  uint16_t advance;
};

class FTextGlyphRecord : public FTextRecord {
 public:
  void AddGlyph(int glyphIndex, int advance);
  int AdvanceBits() const override;
  int GlyphBits() const override;
  // At most 127 glyphs: the text tag writes longer runs as several, each behind a style change
  // that moves the pen on.
  void Write(FBitStream& stream, int glyphBits, int advanceBits) const override;
  void WriteRun(FBitStream& stream, size_t first, size_t count, int glyphBits, int advanceBits) const;

  std::vector<FGlyphEntry> entries;
};

class FDTDefineText2 : public FDT {
 public:
  FDTDefineText2(FMovie& movie, const FRect& bounds, const FMatrix& matrix);
  void AddRecord(std::unique_ptr<FTextRecord> record);
  void Write(FBitStream& stream) override;

  const FRect& Bounds() const { return bounds_; }
  const std::vector<std::unique_ptr<FTextRecord>>& Records() const { return records_; }

 private:
  FRect bounds_;
  FMatrix matrix_;
  std::vector<std::unique_ptr<FTextRecord>> records_;
};
