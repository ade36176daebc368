/*
 * Gathers styles and shape records and writes them as a DefineShape tag. The number of styles
 * fixes how many bits a record spends on a style index, so the first record closes the style
 * lists. From then on shape_ is set and owns the styles, and adding another answers 0. FShape has
 * no styles and hands its own bit counts to the records when it is written.
 */
#include "formats/flash/swf/swf_shape.h"

#include "formats/flash/swf/swf_bit_stream.h"

namespace {

void WriteSwfStyleCount(FBitStream& stream, size_t count) {
  // 0xFF marks the long form, so 254 is one byte while 255 itself already takes 0xFF and a 16-bit
  // count.
  if (count < 255) {
    stream.WriteByte(static_cast<uint32_t>(count));
  } else {
    if (count > 0xFFFF) stream.Fail("A shape has more than 65535 styles");
    stream.WriteByte(0xFF);
    stream.WriteWord(static_cast<uint32_t>(count));
  }
}

}  // namespace

// The counts read the members because the arguments are already moved from; fillStyles and
// lineStyles must stay declared before fillBits and lineBits. Three fills need 2 bits for indices
// 0 to 3, four need 3.
FShapeWithStyle::FShapeWithStyle(FFillStyleArray fills, FLineStyleArray lines)
    : fillStyles(std::move(fills)), lineStyles(std::move(lines)), fillBits(CountBits(fillStyles.size(), 0)),
      lineBits(CountBits(lineStyles.size(), 0)) {}

void FShapeWithStyle::AddRecord(std::unique_ptr<FShapeRec> record) {
  if (record == nullptr) return;
  record->SetFillBits(fillBits);
  record->SetLineBits(lineBits);
  records.push_back(std::move(record));
}

void FShapeWithStyle::Write(FBitStream& stream) const {
  WriteSwfStyleCount(stream, fillStyles.size());
  for (const std::unique_ptr<FFillStyle>& style : fillStyles) style->Write(stream);
  WriteSwfStyleCount(stream, lineStyles.size());
  for (const FLineStyle& style : lineStyles) style.Write(stream);
  // Each width goes into 4 bits, so 15 is the limit: 32767 styles fit, 32768 need 16 bits.
  if (fillBits > 15 || lineBits > 15) stream.Fail("A shape has too many styles");
  stream.WriteBits(fillBits, 4);
  stream.WriteBits(lineBits, 4);
  // No end record is added here; the caller's last record has to be an FShapeRecEnd.
  for (const std::unique_ptr<FShapeRec>& record : records) record->Write(stream);
  stream.PadToByte();
}

FDTDefineShape::FDTDefineShape(FMovie& movie, const FRect& bounds) : FDT(movie), bounds_(bounds) {}

int FDTDefineShape::AddSolidFillStyle(const FColor& colour) {
  return AddFillStyle(std::make_unique<FFillStyleSolid>(colour));
}

int FDTDefineShape::AddFillStyle(std::unique_ptr<FFillStyle> style) {
  if (shape_ != nullptr || style == nullptr) return 0;
  fills_.push_back(std::move(style));
  return static_cast<int>(fills_.size());
}

int FDTDefineShape::AddLineStyle(int64_t width, const FColor& colour) {
  if (shape_ != nullptr) return 0;
  lines_.emplace_back(width, colour);
  return static_cast<int>(lines_.size());
}

void FDTDefineShape::FinishStyles() {
  if (shape_ != nullptr) return;
  shape_ = std::make_unique<FShapeWithStyle>(std::move(fills_), std::move(lines_));
}

void FDTDefineShape::AddShapeRecord(std::unique_ptr<FShapeRec> record) {
  FinishStyles();
  shape_->AddRecord(std::move(record));
}

void FDTDefineShape::Write(FBitStream& stream) {
  // A shape given no record would otherwise still have a null shape_ here.
  FinishStyles();
  FBitStream body;
  body.WriteWord(characterId_);
  bounds_.Write(body);
  shape_->Write(body);
  WriteSwfTag(stream, kSwfTagDefineShape, body);
}

void FShape::Write(FBitStream& stream) const {
  stream.WriteBits(fillBits, 4);
  stream.WriteBits(lineBits, 4);
  for (const std::unique_ptr<FShapeRec>& record : records) {
    record->SetFillBits(fillBits);
    record->SetLineBits(lineBits);
    record->Write(stream);
  }
}
