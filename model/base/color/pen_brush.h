// Pen and brush: the drawing attributes built on the colour word. Drawing code takes either these
// plain values or the cell-backed pens and brushes of styles and shapes (style_cells.h) through
// one interface.
#pragma once

#include <cstdint>

#include "model/base/color/color.h"

struct CKVPattern;
struct CKVPatternList;

class CKVBasePen {
 public:
  virtual ~CKVBasePen() = default;
  virtual const KV_COLOR& GetColor() const = 0;
  virtual uint32_t GetColorRGB(const KVColorTable* table) const = 0;
  virtual int32_t GetPattern() const = 0;
  virtual int32_t GetWeight() const = 0;
  virtual uint8_t GetAlpha() const = 0;
  virtual void SetColor(const KV_COLOR& color) = 0;
  // The COLORREF with the RGB kind bit in place of its top four bits.
  virtual void SetColorRGB(uint32_t colorref) = 0;
  // A number as a colour cell reads it: 256 and above RGB, else palette index |v| (no colour
  // when negative).
  virtual void SetColorValue(int32_t value) = 0;
  virtual void SetPattern(int32_t pattern) = 0;
  virtual void SetWeight(int32_t weight) = 0;
  virtual void SetAlpha(int32_t alpha) = 0;
  // Pattern 0 or a colour without colour draws nothing.
  virtual bool IsNull() const = 0;
};

// A pen value. It answers to its own names; the drawing interface's names stay reachable
// through a CKVBasePen for code that takes any pen.
class CKVPen : public CKVBasePen {
 public:
  const KV_COLOR& GetColor() const override { return color; }
  uint32_t GetRGB(const KVColorTable* table) const { return color.ToRGB(table); }
  int32_t GetPattern() const override { return pattern; }
  int32_t GetWeight() const override { return weight; }
  uint8_t GetAlpha() const override { return transparency; }
  void SetColor(const KV_COLOR& value) override { color.SetWord(value.GetWord()); }
  // The COLORREF with the RGB kind bit in place of its top four bits.
  void SetRGB(uint32_t colorref) { color = KV_COLOR::FromRgb(colorref); }
  // Palette index |n| & 0xFF, without colour when n is negative.
  void SetIndex(int32_t n) { color = KV_COLOR::FromIndex(n); }
  void SetPattern(int32_t value) override { pattern = value; }
  void SetWeight(int32_t value) override { weight = value; }
  void SetAlpha(int32_t value) override { transparency = static_cast<uint8_t>(value); }
  // Pattern 0 or a colour without colour draws nothing.
  bool IsInvisible() const { return pattern == 0 || color.IsNone(); }

  int32_t pattern = 1;  // 0 draws no line; 1 is solid
  int32_t weight = 1;
  KV_COLOR color;
  uint8_t transparency = 0;  // percent

 private:
  uint32_t GetColorRGB(const KVColorTable* table) const override { return GetRGB(table); }
  void SetColorRGB(uint32_t colorref) override { SetRGB(colorref); }
  void SetColorValue(int32_t value) override { color = KV_COLOR::FromNumber(value); }
  bool IsNull() const override { return IsInvisible(); }
};

class CKVBaseBrush {
 public:
  virtual ~CKVBaseBrush() = default;
  virtual const KV_COLOR& GetPatColor() const = 0;
  virtual uint32_t GetPatColorRGB(const KVColorTable* table) const = 0;
  virtual const KV_COLOR& GetFillColor() const = 0;
  virtual uint32_t GetFillColorRGB(const KVColorTable* table) const = 0;
  virtual uint8_t GetPatAlpha() const = 0;
  virtual uint8_t GetFillAlpha() const = 0;
  // Entry n-1 for pattern n within the list, else the list's first entry; null for an empty list.
  const CKVPattern* GetPatternEntry(const CKVPatternList& list) const;
  virtual int32_t GetPattern() const = 0;
  virtual void SetPatColor(const KV_COLOR& color) = 0;
  virtual void SetPatColorRGB(uint32_t colorref) = 0;
  virtual void SetPatColorValue(int32_t value) = 0;
  virtual void SetFillColor(const KV_COLOR& color) = 0;
  virtual void SetFillColorRGB(uint32_t colorref) = 0;
  virtual void SetFillColorValue(int32_t value) = 0;
  virtual void SetPattern(int32_t pattern) = 0;
  virtual void SetPatAlpha(int32_t alpha) = 0;
  virtual void SetFillAlpha(int32_t alpha) = 0;
  // Pattern 0 or a fill colour without colour fills nothing.
  bool IsNull() const { return GetPattern() == 0 || GetFillColor().IsNone(); }
  bool IsPatColorIndexed() const { return GetPatColor().IsIndex(); }
  bool IsFillColorIndexed() const { return GetFillColor().IsIndex(); }
};

// A brush value. It answers to its own names; the drawing interface's names stay reachable
// through a CKVBaseBrush for code that takes any brush.
class CKVBrush : public CKVBaseBrush {
 public:
  const KV_COLOR& GetPatternColor() const { return patternColor; }
  uint32_t GetPatternRGB(const KVColorTable* table) const { return patternColor.ToRGB(table); }
  const KV_COLOR& GetFillColor() const override { return fillColor; }
  uint32_t GetFillRGB(const KVColorTable* table) const { return fillColor.ToRGB(table); }
  uint8_t GetPatternAlpha() const { return patternTransparency; }
  uint8_t GetFillAlpha() const override { return fillTransparency; }
  int32_t GetPattern() const override { return pattern; }
  void SetPatternColor(const KV_COLOR& value) { patternColor.SetWord(value.GetWord()); }
  void SetPatternRGB(uint32_t colorref) { patternColor = KV_COLOR::FromRgb(colorref); }
  void SetPatternIndex(int32_t n) { patternColor = KV_COLOR::FromIndex(n); }
  void SetFillColor(const KV_COLOR& value) override { fillColor.SetWord(value.GetWord()); }
  void SetFillRGB(uint32_t colorref) { fillColor = KV_COLOR::FromRgb(colorref); }
  void SetFillIndex(int32_t n) { fillColor = KV_COLOR::FromIndex(n); }
  void SetPattern(int32_t value) override { pattern = value; }
  void SetPatternAlpha(int32_t value) { patternTransparency = static_cast<uint8_t>(value); }
  void SetFillAlpha(int32_t value) override { fillTransparency = static_cast<uint8_t>(value); }
  // Pattern 0 or a fill colour without colour fills nothing.
  bool IsInvisible() const { return pattern == 0 || fillColor.IsNone(); }
  bool IsPatternColorIndexed() const { return patternColor.IsIndex(); }

  KV_COLOR patternColor;            // FillPatColor
  KV_COLOR fillColor{15};           // FillColor: palette index 15
  int32_t pattern = 1;              // 0 fills nothing; n is entry n-1 of the pattern list
  uint8_t patternTransparency = 0;  // percent
  uint8_t fillTransparency = 0;     // percent

 private:
  using CKVBaseBrush::IsNull;
  using CKVBaseBrush::IsPatColorIndexed;
  const KV_COLOR& GetPatColor() const override { return patternColor; }
  uint32_t GetPatColorRGB(const KVColorTable* table) const override { return GetPatternRGB(table); }
  uint32_t GetFillColorRGB(const KVColorTable* table) const override { return GetFillRGB(table); }
  uint8_t GetPatAlpha() const override { return patternTransparency; }
  void SetPatColor(const KV_COLOR& value) override { SetPatternColor(value); }
  void SetPatColorRGB(uint32_t colorref) override { SetPatternRGB(colorref); }
  void SetPatColorValue(int32_t value) override { patternColor = KV_COLOR::FromNumber(value); }
  void SetFillColorRGB(uint32_t colorref) override { SetFillRGB(colorref); }
  void SetFillColorValue(int32_t value) override { fillColor = KV_COLOR::FromNumber(value); }
  void SetPatAlpha(int32_t value) override { SetPatternAlpha(value); }
};

// A plain brush with another brush's pattern, colours and alphas, to select into a port.
inline CKVBrush PlainBrushOf(const CKVBaseBrush& source) {
  CKVBrush brush;
  brush.SetPattern(source.GetPattern());
  brush.SetPatternColor(source.GetPatColor());
  brush.SetFillColor(source.GetFillColor());
  brush.SetPatternAlpha(source.GetPatAlpha());
  brush.SetFillAlpha(source.GetFillAlpha());
  return brush;
}
