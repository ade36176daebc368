// The cell-backed line, fill and shadow attribute sets that drawables and named styles carry.
// Each answers the drawing ports through the pen and brush interfaces (pen_brush.h); the getters
// read the cells' current values and the setters store values only (no undo, no formula
// handling: undoable changes go through the owner's cell setters). Each set assigns from another
// of its kind, formulas included, and stores itself as one section.
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/link_cells.h"
#include "model/base/color/pen_brush.h"

class CKVBinArch;
class CKVSIOwner;

// LinePattern, LineWeight, LineColor, LineAlpha.
class CKVPropPen : public CKVBasePen {
 public:
  CKVPropPen();
  CKVPropPen(const CKVPropPen&) = delete;
  CKVPropPen& operator=(const CKVPropPen&) = delete;

  const KV_COLOR& GetColor() const override { return color.GetValue(); }
  uint32_t GetColorRGB(const KVColorTable* table) const override;
  int32_t GetPattern() const override { return pattern.GetValue(); }
  int32_t GetWeight() const override { return weight.GetValue(); }
  uint8_t GetAlpha() const override { return alpha.GetValue(); }
  void SetColor(const KV_COLOR& value) override { color.SetColor(value); }
  void SetColorRGB(uint32_t colorref) override { color.SetValue(KV_COLOR::FromRgb(colorref)); }
  void SetColorValue(int32_t value) override { color.SetInt(value); }
  void SetPattern(int32_t value) override { pattern.SetLong(value); }
  void SetWeight(int32_t value) override { weight.SetLong(value); }
  void SetAlpha(int32_t value) override { alpha.SetByte(static_cast<uint8_t>(value)); }
  bool IsNull() const override { return GetPattern() == 0 || GetColor().IsNone(); }

  void Assign(const CKVPropPen& other);
  // Section 116: pattern, weight, colour, then the transparency (read from version 1005 on).
  // A drawable stores the cells through itself (`owner`); a style stores them as they are.
  void Serialize(CKVBinArch& archive, CKVSIOwner* owner = nullptr);

  CKVLongProp pattern;   // LinePattern: 0 none, 1 solid, 2..16 dashed
  CKVLongProp weight;    // LineWeight, model units
  CKVColorProp color;    // LineColor
  CKVByteProp alpha;     // LineAlpha, percent transparent
};

// Fill: the pattern colour, the colour, the pattern and their two transparencies.
class CKVPropBrush : public CKVBaseBrush {
 public:
  CKVPropBrush();
  CKVPropBrush(const CKVPropBrush&) = delete;
  CKVPropBrush& operator=(const CKVPropBrush&) = delete;

  const KV_COLOR& GetPatColor() const override { return patternColor.GetValue(); }
  uint32_t GetPatColorRGB(const KVColorTable* table) const override;
  const KV_COLOR& GetFillColor() const override { return color.GetValue(); }
  uint32_t GetFillColorRGB(const KVColorTable* table) const override;
  uint8_t GetPatAlpha() const override { return patternAlpha.GetValue(); }
  uint8_t GetFillAlpha() const override { return alpha.GetValue(); }
  int32_t GetPattern() const override { return pattern.GetValue(); }
  void SetPatColor(const KV_COLOR& value) override { patternColor.SetColor(value); }
  void SetPatColorRGB(uint32_t colorref) override {
    patternColor.SetValue(KV_COLOR::FromRgb(colorref));
  }
  void SetPatColorValue(int32_t value) override { patternColor.SetInt(value); }
  void SetFillColor(const KV_COLOR& value) override { color.SetColor(value); }
  void SetFillColorRGB(uint32_t colorref) override { color.SetValue(KV_COLOR::FromRgb(colorref)); }
  void SetFillColorValue(int32_t value) override { color.SetInt(value); }
  void SetPattern(int32_t value) override { pattern.SetLong(value); }
  void SetPatAlpha(int32_t value) override { patternAlpha.SetByte(static_cast<uint8_t>(value)); }
  void SetFillAlpha(int32_t value) override { alpha.SetByte(static_cast<uint8_t>(value)); }

  void Assign(const CKVPropBrush& other);
  // Section 117: pattern colour, colour, pattern, then the two transparencies (read from
  // version 1005 on). Cells go through `owner` as for the line set.
  void Serialize(CKVBinArch& archive, CKVSIOwner* owner = nullptr);

  CKVColorProp patternColor;  // FillPatColor / ShadowPatColor
  CKVColorProp color;         // FillColor / ShadowColor
  CKVLongProp pattern;        // FillPattern / ShadowPattern: entry n-1 of the pattern list
  CKVByteProp patternAlpha;   // FillPatAlpha / ShadowPatAlpha
  CKVByteProp alpha;          // FillAlpha / ShadowAlpha
};

// The shadow of a drawable: the fill's cells and defaults, published under the shadow names.
class CKVPropShadow : public CKVPropBrush {};

// What a drawable reads of the named style it follows: the name its style-reference formulas
// give and the attribute groups (a style's kLine, kLineEnds, kFill, kShadow flags) it sets.
class CKVAttributeStyle {
 public:
  virtual ~CKVAttributeStyle() = default;
  virtual const std::u16string& GetName() const = 0;
  virtual int32_t GetFlags() const = 0;

 protected:
  CKVAttributeStyle() = default;
  CKVAttributeStyle(const CKVAttributeStyle&) = default;
  CKVAttributeStyle& operator=(const CKVAttributeStyle&) = default;
};
