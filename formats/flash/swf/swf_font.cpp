/*
 * Turns characters into glyph shapes and spreads them over as many DefineFont tags as the 16-bit
 * offsets require. AddGlyph looks a character up by face, style flags and code; when it is new,
 * the outline is requested at a size adjusted for the face, its cubics are approximated, and the
 * result becomes shape records in the newest font. Glyph shapes and character codes are appended
 * in step, because DefineFontInfo matches them by position. Once every glyph is in, AddTagsTo
 * moves the tags into the movie, while raw pointers keep the font ids readable.
 */
#include "formats/flash/swf/swf_font.h"

#include <cmath>

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_movie.h"

namespace {

constexpr size_t kSwfLargestFontOffset = 0xFFFF;

// The bold factor multiplies the already widened width, it does not replace widthFactor.
struct SwfFaceAdjustment {
  const char16_t* face;
  double widthFactor;
  double boldFactor;  // 0: none
  int heightNumerator;
  int heightDenominator;  // 0: no ratio
};

constexpr SwfFaceAdjustment kSwfFaceAdjustments[] = {
    {u"Arial", 1.048, 1.081, 0, 0},
    {u"Arial Black", 1.302, 1.038, 56, 43},
    {u"Comic Sans MS", 1.095, 1.079, 5, 4},
    {u"Courier New", 1.333, 1.081, 0, 0},
    {u"Georgia", 1.045, 1.175, 0, 0},
    {u"Impact", 0.997, 0, 14, 13},
    {u"Lucida Console", 1.448, 1.031, 0, 0},
    {u"Lucida Sans Unicode", 1.167, 1.031, 24, 17},
    {u"Microsoft Sans Serif", 1.048, 1.026, 0, 0},
    {u"Tahoma", 1.057, 1.136, 10, 9},
    {u"Times New Roman", 0.942, 1.065, 0, 0},
    {u"Verdana", 1.21, 1.125, 10, 9},
};

// Face, a zero unit, flags and code in one string: bold "A" in Arial is 5 + 3 = 8 units. The last
// two have a fixed length, so faces of different lengths cannot run into them.
std::u16string SwfGlyphKey(char16_t code, const FTextStyle& style) {
  std::u16string key = style.face;
  key += u'\0';
  key += static_cast<char16_t>(style.flags);
  key += code;
  return key;
}

size_t SwfShapeSize(const FShape& shape) {
  FBitStream measured;
  shape.Write(measured);
  measured.PadToByte();
  return measured.GetSize();
}

// Drops the fraction towards zero (-2.7 becomes -2). Clamping comes first because converting a
// double outside the integer's range is undefined; NaN and infinities become 0.
int64_t SwfGlyphUnit(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::clamp(v, -1e9, 1e9));
}

// Outline elements to glyph shape records: a fill on the fill-1 side, figures closed.
void AddSwfGlyphRecords(const FGlyphOutline& outline, FShape& shape) {
  int64_t penX = 0;
  int64_t penY = 0;
  int64_t startX = 0;
  int64_t startY = 0;
  bool open = false;
  // Edges are stored as differences between already rounded positions, so rounding errors do not
  // add up along a figure. From (10, 20) to (10, 50) the record is (0, 30); an edge of no length
  // is left out.
  auto lineTo = [&](int64_t x, int64_t y) {
    if (x != penX || y != penY) shape.AddRecord(std::make_unique<FShapeRecEdgeStraight>(x - penX, y - penY));
    penX = x;
    penY = y;
  };
  auto close = [&] {
    if (open) lineTo(startX, startY);
    open = false;
  };
  for (const FGlyphElement& e : outline.elements) {
    switch (e.kind) {
      case FGlyphElement::Kind::Move:
        // The previous figure must be closed while pen and start still hold its points.
        close();
        penX = startX = SwfGlyphUnit(e.p[0].x);
        penY = startY = SwfGlyphUnit(e.p[0].y);
        // Takes the absolute pen position, unlike the edge records, which take differences.
        shape.AddRecord(std::make_unique<FShapeRecChange>(false, true, false, true, penX, penY, 0, 1, 0));
        open = true;
        break;
      case FGlyphElement::Kind::Line:
        // Elements before the first Move have no starting point and are dropped.
        if (open) lineTo(SwfGlyphUnit(e.p[0].x), SwfGlyphUnit(e.p[0].y));
        break;
      case FGlyphElement::Kind::Cubic:
        // Left by the approximation: its chord keeps the figure closed.
        if (open) lineTo(SwfGlyphUnit(e.p[2].x), SwfGlyphUnit(e.p[2].y));
        break;
      case FGlyphElement::Kind::Quad: {
        if (!open) break;
        const int64_t cx = SwfGlyphUnit(e.p[0].x);
        const int64_t cy = SwfGlyphUnit(e.p[0].y);
        const int64_t ex = SwfGlyphUnit(e.p[1].x);
        const int64_t ey = SwfGlyphUnit(e.p[1].y);
        // The control point is relative to the pen, the end relative to the control: pen (0, 0),
        // control (10, 0), end (10, 10) give (10, 0, 0, 10). Only a curve whose three points
        // coincide is skipped.
        if (cx != penX || cy != penY || ex != cx || ey != cy)
          shape.AddRecord(std::make_unique<FShapeRecEdgeCurved>(cx - penX, cy - penY, ex - cx, ey - cy));
        penX = ex;
        penY = ey;
        break;
      }
    }
  }
  close();
  // Added for an empty outline too, so a blank glyph is still a complete shape.
  shape.AddRecord(std::make_unique<FShapeRecEnd>());
}

}  // namespace

// The face must match the table exactly; any other leaves both sizes as they are. Bold Arial at
// width 533 becomes 558 by 1.048, then 603 by 1.081, with the fraction cut after each step.
void AdjustGlyphFont(const std::u16string& face, bool bold, int* height, int* width) {
  for (const SwfFaceAdjustment& adjustment : kSwfFaceAdjustments) {
    if (face != adjustment.face) continue;
    *width = static_cast<int>(*width * adjustment.widthFactor);
    if (bold && adjustment.boldFactor != 0) *width = static_cast<int>(*width * adjustment.boldFactor);
    // Multiplies before dividing, since 56 / 43 in integers would be 1: Arial Black at height 1333
    // gives 1736.
    if (adjustment.heightDenominator != 0)
      *height = static_cast<int>(static_cast<int64_t>(*height) * adjustment.heightNumerator / adjustment.heightDenominator);
    return;
  }
}

void FDTDefineFont::AddGlyph(std::unique_ptr<FShape> shape) {
  if (shape == nullptr) return;
  // One bit is enough for the fill index, which is 0 or 1 in glyph records; no line style is used.
  shape->SetFillBits(1);
  shape->SetLineBits(0);
  glyphs_.push_back(std::move(shape));
}

void FDTDefineFont::Write(FBitStream& stream) {
  FBitStream shapes;
  std::vector<size_t> offsets;
  for (const std::unique_ptr<FShape>& glyph : glyphs_) {
    // Offsets count from the start of the offset table, which takes 2 bytes a glyph. Two glyphs of
    // 10 and 7 bytes get 4 and 14. Players derive the glyph count from the first offset, so a font
    // without glyphs must not be written; AddTagsTo leaves those out.
    offsets.push_back(2 * glyphs_.size() + shapes.GetSize());
    glyph->Write(shapes);
    // An offset can name only a whole byte, so each glyph has to start on one.
    shapes.PadToByte();
  }
  FBitStream body;
  body.WriteWord(characterId_);
  for (size_t offset : offsets) {
    if (offset > kSwfLargestFontOffset) body.Fail("A font of the movie is larger than its 16-bit offsets reach");
    body.WriteWord(static_cast<uint32_t>(offset));
  }
  body.AppendStream(shapes);
  WriteSwfTag(stream, kSwfTagDefineFont, body);
}

FDTDefineFontInfo::FDTDefineFontInfo(FMovie& movie, FString name, uint16_t fontId, int encoding, bool italic,
                                     bool bold)
    : FDT(movie), name_(std::move(name)), fontId_(fontId), encoding_(encoding), italic_(italic), bold_(bold) {}

void FDTDefineFontInfo::Write(FBitStream& stream) {
  FBitStream body;
  body.WriteWord(fontId_);
  // The length is a single byte, so a longer name is cut to 255.
  const size_t nameLength = std::min<size_t>(name_.size(), 255);
  body.WriteByte(static_cast<uint32_t>(nameLength));
  body.WriteBytes(name_.bytes().data(), nameLength);
  // From here to the last flag exactly 8 bits are written, which keeps the codes byte-aligned.
  // Encoding 1 without italic or bold gives 0x10.
  body.WriteBits(0, 2);
  body.WriteBits(encoding_ == 2 ? 1 : 0, 1);
  body.WriteBits(encoding_ == 1 ? 1 : 0, 1);
  body.WriteBits(encoding_ == 3 ? 1 : 0, 1);
  body.WriteBits(italic_ ? 1 : 0, 1);
  body.WriteBits(bold_ ? 1 : 0, 1);
  body.WriteBits(0, 1);
  // The codes stand in glyph order: the first belongs to glyph 0 of the font named by fontId_.
  for (char16_t code : codes_) body.WriteByte(code & 0xFF);
  WriteSwfTag(stream, kSwfTagDefineFontInfo, body);
}

FEmbeddedFont::FEmbeddedFont(FMovie& movie, double fitFactor, FGlyphOutlineSource& source,
                             FCubicApproximation approximate)
    : movie_(movie), fitFactor_(fitFactor), source_(source), approximate_(std::move(approximate)) {
  // There is a font from the start, so fonts_.back() and fonts_.front() are valid elsewhere. The
  // movie and the source are held by reference and must outlive this object.
  NewFont();
}

FEmbeddedFont::~FEmbeddedFont() = default;

// The font is made before its info, which needs its id. Both take a number from the movie,
// although the info reports 0 as its own. The returned reference holds until the next call, which
// may move the vector's elements.
FEmbeddedFont::FontPair& FEmbeddedFont::NewFont() {
  FontPair pair;
  pair.font = std::make_unique<FDTDefineFont>(movie_);
  pair.fontTag = pair.font.get();
  pair.info = std::make_unique<FDTDefineFontInfo>(movie_, FString("Custom"), pair.font->GetCharacterId(), 1, false,
                                                  false);
  fonts_.push_back(std::move(pair));
  return fonts_.back();
}

// A factor of 1 gives 1333; negative factors and non-finite results give 0.
int FEmbeddedFont::GlyphCellHeight(double fitFactor) {
  const double h = 4000.0 / 3.0 * fitFactor;
  return std::isfinite(h) ? static_cast<int>(std::clamp(h, 0.0, 1e6)) : 0;
}

std::unique_ptr<FShape> FEmbeddedFont::BuildGlyphOutline(char16_t code, const FTextStyle& style, int* advance,
                                                         int* cellHeight) {
  FGlyphRequest request;
  request.face = style.face;
  request.height = GlyphCellHeight(fitFactor_);
  const double w = 1600.0 / 3.0 * fitFactor_;
  request.width = std::isfinite(w) ? static_cast<int>(std::clamp(w, 0.0, 1e6)) : 0;
  request.weight = style.IsBold() ? 700 : 400;
  request.italic = style.IsItalic();
  request.underline = style.IsUnderline();
  request.charset = style.charset;
  request.code = code;
  // Has to follow the setting of both sizes, since it scales them in place.
  AdjustGlyphFont(style.face, style.IsBold(), &request.height, &request.width);

  FGlyphOutline outline;
  auto shape = std::make_unique<FShape>();
  // Discards whatever the source filled in before it failed, leaving an empty glyph with advance
  // 0.
  if (!source_.GetGlyphOutline(request, outline)) outline = FGlyphOutline();
  // Calling an empty std::function would throw, so the approximation is optional.
  if (approximate_) approximate_(outline);
  AddSwfGlyphRecords(outline, *shape);
  *advance = static_cast<int>(SwfGlyphUnit(outline.advance));
  *cellHeight = static_cast<int>(SwfGlyphUnit(outline.cellHeight));
  return shape;
}

int FEmbeddedFont::AddGlyph(char16_t code, const FTextStyle& style) {
  if (const FGlyph* found = Lookup(code, style)) return found->index;
  FGlyph glyph;
  glyph.code = code;
  glyph.style = style;
  std::unique_ptr<FShape> shape = BuildGlyphOutline(code, style, &glyph.advance, &glyph.cellHeight);
  const size_t size = SwfShapeSize(*shape);
  FontPair* font = &fonts_.back();
  const size_t count = font->fontTag->GlyphCount();
  // Tests where the new glyph would start, not where it would end, as only starts are stored as
  // offsets. With 100 glyphs in 65400 bytes, 2 * 101 + 65400 = 65602 is past 65535 and a new font
  // begins.
  if (count > 0 && 2 * (count + 1) + font->bytes > kSwfLargestFontOffset) font = &NewFont();
  // Font number and index are read after a possible NewFont, so they name the font that receives
  // the shape.
  glyph.font = fonts_.size() - 1;
  glyph.index = static_cast<int>(font->fontTag->GlyphCount());
  font->bytes += size;
  font->fontTag->AddGlyph(std::move(shape));
  font->info->AddCode(code);
  // Stores the position the glyph takes in the next statement, so this must come before the
  // push_back. A position stays right when the vector grows, a pointer would not.
  glyphByKey_.emplace(SwfGlyphKey(code, style), glyphs_.size());
  glyphs_.push_back(glyph);
  return glyph.index;
}

// The pointer is good only until the next AddGlyph, which may reallocate glyphs_.
const FGlyph* FEmbeddedFont::Lookup(char16_t code, const FTextStyle& style) const {
  const auto found = glyphByKey_.find(SwfGlyphKey(code, style));
  return found == glyphByKey_.end() ? nullptr : &glyphs_[found->second];
}

int FEmbeddedFont::FindGlyph(char16_t code, const FTextStyle& style) const {
  const FGlyph* glyph = Lookup(code, style);
  return glyph == nullptr ? -1 : glyph->index;
}

int FEmbeddedFont::GetGlyphAdvance(char16_t code, const FTextStyle& style) const {
  const FGlyph* glyph = Lookup(code, style);
  return glyph == nullptr ? 0 : glyph->advance;
}

uint16_t FEmbeddedFont::GetGlyphFontId(char16_t code, const FTextStyle& style) const {
  const FGlyph* glyph = Lookup(code, style);
  // Goes through fontTag because font is null after AddTagsTo. The id can then be read only as
  // long as the movie keeps the tag.
  return glyph == nullptr ? 0 : fonts_[glyph->font].fontTag->GetCharacterId();
}

uint16_t FEmbeddedFont::FontId() const { return fonts_.front().fontTag->GetCharacterId(); }

// The info follows its font, whose id it refers to. No new glyph may be added afterwards, because
// AddGlyph writes through the info pointer moved away here. Fonts left without glyphs stay with
// this object.
void FEmbeddedFont::AddTagsTo(FMovie& movie) {
  for (FontPair& pair : fonts_) {
    if (pair.font == nullptr || pair.fontTag->GlyphCount() == 0) continue;
    movie.AddObject(std::move(pair.font));
    movie.AddObject(std::move(pair.info));
  }
}
