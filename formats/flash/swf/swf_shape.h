// DefineShape (tag 2, RGB colours) and the style-less SHAPE record of font glyphs.
#pragma once

#include <memory>
#include <vector>

#include "formats/flash/swf/swf_records.h"
#include "formats/flash/swf/swf_shape_records.h"
#include "formats/flash/swf/swf_styles.h"
#include "formats/flash/swf/swf_tag.h"

using FShapeRecList = std::vector<std::unique_ptr<FShapeRec>>;

class FShapeWithStyle {
 public:
  FShapeWithStyle(FFillStyleArray fills, FLineStyleArray lines);
  void AddRecord(std::unique_ptr<FShapeRec> record);
  void Write(FBitStream& stream) const;

  FFillStyleArray fillStyles;
  FLineStyleArray lineStyles;
  int fillBits;
  int lineBits;
  FShapeRecList records;
};

class FDTDefineShape : public FDT {
 public:
  FDTDefineShape(FMovie& movie, const FRect& bounds);

  // The colour is written as RGB. Each answers the style's 1-based index.
  int AddSolidFillStyle(const FColor& colour);
  int AddFillStyle(std::unique_ptr<FFillStyle> style);
  int AddLineStyle(int64_t width, const FColor& colour);
  // After the last style, before the first record: fixes the index bit counts.
  void FinishStyles();
  // Gives the record the index bit counts and appends it (finishing the styles if still open).
  void AddShapeRecord(std::unique_ptr<FShapeRec> record);

  void Write(FBitStream& stream) override;

  const FRect& Bounds() const { return bounds_; }
  // Null until FinishStyles.
  const FShapeWithStyle* Shape() const { return shape_.get(); }
  size_t FillStyleCount() const { return shape_ ? shape_->fillStyles.size() : fills_.size(); }
  size_t LineStyleCount() const { return shape_ ? shape_->lineStyles.size() : lines_.size(); }

 private:
  FRect bounds_;
  FFillStyleArray fills_;
  FLineStyleArray lines_;
  std::unique_ptr<FShapeWithStyle> shape_;
};

class FShape {
 public:
  void SetFillBits(int bits) { fillBits = bits; }
  void SetLineBits(int bits) { lineBits = bits; }
  // The record's bit counts are given when the shape is written.
  void AddRecord(std::unique_ptr<FShapeRec> record) { records.push_back(std::move(record)); }
  void Write(FBitStream& stream) const;

  int fillBits = 0;
  int lineBits = 0;
  FShapeRecList records;
};

inline constexpr int kSwfTagDefineShape = 2;
