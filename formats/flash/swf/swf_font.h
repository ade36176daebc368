// The movie's embedded font: every glyph the texts need, outlines from a glyph source, written as
// DefineFont and DefineFontInfo. A font's offsets are 16 bits, so when its glyphs would pass
// 64 KB a further font starts; a glyph's font id says which one holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/flash/swf/swf_glyph_outline.h"
#include "formats/flash/swf/swf_records.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_tag.h"

inline constexpr int kSwfTagDefineFont = 10;
inline constexpr int kSwfTagDefineFontInfo = 13;

class FTextStyle {
 public:
  void SetBold(bool on) { SetFlag(kBold, on); }
  void SetItalic(bool on) { SetFlag(kItalic, on); }
  void SetUnderline(bool on) { SetFlag(kUnderline, on); }
  bool IsBold() const { return (flags & kBold) != 0; }
  bool IsItalic() const { return (flags & kItalic) != 0; }
  bool IsUnderline() const { return (flags & kUnderline) != 0; }

  FColor colour{0, 0, 0, 255};
  int size = 12;
  std::u16string face = u"Times New Roman";
  int runPosition = 0;
  uint8_t charset = 0;
  uint8_t flags = 0;

  static constexpr uint8_t kBold = 1;
  static constexpr uint8_t kItalic = 2;
  static constexpr uint8_t kUnderline = 4;

 private:
  void SetFlag(uint8_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
};

class FDTDefineFont : public FDT {
 public:
  explicit FDTDefineFont(FMovie& movie) : FDT(movie) {}
  // Gives the shape the index bit counts of a glyph (fill 1, line 0) and appends it.
  void AddGlyph(std::unique_ptr<FShape> shape);
  size_t GlyphCount() const { return glyphs_.size(); }
  void Write(FBitStream& stream) override;

 private:
  std::vector<std::unique_ptr<FShape>> glyphs_;
};

class FDTDefineFontInfo : public FDT {
 public:
  // Encoding codes 1, 2, 3 set the third, fourth and fifth bit of the flag byte from the top.
  FDTDefineFontInfo(FMovie& movie, FString name, uint16_t fontId, int encoding, bool italic, bool bold);
  void AddCode(char16_t code) { codes_.push_back(code); }
  void Write(FBitStream& stream) override;
  // Describes a font: it defines no character of its own.
  uint16_t GetCharacterId() const override { return 0; }

 private:
  FString name_;
  uint16_t fontId_;
  int encoding_;
  bool italic_;
  bool bold_;
  std::vector<char16_t> codes_;
};

struct FGlyph {
  char16_t code = 0;
  FTextStyle style;
  int advance = 0;
  int cellHeight = 0;
  size_t font = 0;  // which of the embedded font's fonts
  int index = 0;    // its glyph index there
};

class FEmbeddedFont {
 public:
  // fitFactor scales the glyph cell (Flash units to the movie's); approximate turns the
  // outline's cubics into quadratics.
  FEmbeddedFont(FMovie& movie, double fitFactor, FGlyphOutlineSource& source, FCubicApproximation approximate);
  ~FEmbeddedFont();
  FEmbeddedFont(const FEmbeddedFont&) = delete;
  FEmbeddedFont& operator=(const FEmbeddedFont&) = delete;

  // The glyph's index in its font: an existing glyph of the same code, style flags and face, or
  // a new one. Size, colour and character set do not count.
  int AddGlyph(char16_t code, const FTextStyle& style);
  // -1 for a glyph never added.
  int FindGlyph(char16_t code, const FTextStyle& style) const;
  // 0 for a glyph never added.
  int GetGlyphAdvance(char16_t code, const FTextStyle& style) const;
  // The character id of the font that holds the glyph; 0 for a glyph never added.
  uint16_t GetGlyphFontId(char16_t code, const FTextStyle& style) const;
  // The id of the first font, the one texts name unless a glyph says otherwise.
  uint16_t FontId() const;
  size_t GlyphCount() const { return glyphs_.size(); }

  // Hands the DefineFont and DefineFontInfo of every font with glyphs to the movie (call once,
  // after every text has registered its characters).
  void AddTagsTo(FMovie& movie);

  // The glyph size in twips the outlines are built at, for the text converter's scale.
  static int GlyphCellHeight(double fitFactor);

 private:
  struct FontPair {
    std::unique_ptr<FDTDefineFont> font;
    std::unique_ptr<FDTDefineFontInfo> info;
    FDTDefineFont* fontTag;
    size_t bytes = 0;  // the glyph shapes' bytes so far
  };
  const FGlyph* Lookup(char16_t code, const FTextStyle& style) const;
  std::unique_ptr<FShape> BuildGlyphOutline(char16_t code, const FTextStyle& style, int* advance, int* cellHeight);
  FontPair& NewFont();

  FMovie& movie_;
  double fitFactor_;
  FGlyphOutlineSource& source_;
  FCubicApproximation approximate_;
  std::vector<FGlyph> glyphs_;
  std::unordered_map<std::u16string, size_t> glyphByKey_;  // face, style flags and code
  std::vector<FontPair> fonts_;
};

// The height and width a face's glyph cell is asked at, adjusted by the face table so the
// outlines match the widths the document was laid out with.
void AdjustGlyphFont(const std::u16string& face, bool bold, int* height, int* width);
