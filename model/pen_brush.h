// Pen and brush: the drawing attributes built on the colour word. Drawing code takes either these
// plain values or the cell-backed pens and brushes of styles and shapes through one interface.
#pragma once

#include <cstdint>

#include "model/color.h"

// Forward declarations are enough here, because this header names the two pattern types only
// through a pointer and a reference; code that looks inside them includes model/pattern_list.h.
struct CKVPattern;
struct CKVPatternList;

// The interface through which drawing code reads and changes a line's attributes without knowing
// where they are kept. GetColor answers a reference, so whoever implements this class needs a
// KV_COLOR that outlives the call.
class CKVBasePen {
 public:
  virtual ~CKVBasePen() = default;
  virtual const KV_COLOR& GetColor() const = 0;
  virtual uint32_t GetRGB(const KVColorTable* table) const = 0;
  virtual int32_t GetPattern() const = 0;
  virtual int32_t GetWeight() const = 0;
  virtual uint8_t GetAlpha() const = 0;
  virtual void SetColor(const KV_COLOR& color) = 0;
  virtual void SetRGB(uint32_t colorref) = 0;
  virtual void SetIndex(int32_t index) = 0;
  virtual void SetPattern(int32_t pattern) = 0;
  virtual void SetWeight(int32_t weight) = 0;
  virtual void SetAlpha(uint8_t alpha) = 0;
  // Pattern 0 or a colour without colour draws nothing.
  virtual bool IsInvisible() const = 0;
};

// The pen that keeps its values in plain members. Its setters store what they are given without a
// range check, so keeping a pattern number or percentage meaningful is up to the caller.
class CKVPen : public CKVBasePen {
 public:
  // The reference is to the member itself, so a later SetColor, SetRGB or SetIndex shows through
  // it; copy the colour to keep the old one.
  const KV_COLOR& GetColor() const override { return color; }
  uint32_t GetRGB(const KVColorTable* table) const override { return color.ToRGB(table); }
  int32_t GetPattern() const override { return pattern; }
  int32_t GetWeight() const override { return weight; }
  // Alpha in this interface is the transparency percentage as stored: a new pen answers 0.
  uint8_t GetAlpha() const override { return transparency; }
  // Only the colour word is carried over from the value, whereas SetRGB and SetIndex replace the
  // whole colour object.
  void SetColor(const KV_COLOR& value) override { color.SetWord(value.GetWord()); }
  void SetRGB(uint32_t colorref) override { color = KV_COLOR::FromRgb(colorref); }
  void SetIndex(int32_t index) override { color = KV_COLOR::FromIndex(index); }
  void SetPattern(int32_t value) override { pattern = value; }
  void SetWeight(int32_t value) override { weight = value; }
  void SetAlpha(uint8_t value) override { transparency = value; }
  // Weight and transparency play no part: a pen of weight 0 with pattern 1 and a real colour still
  // counts as visible.
  bool IsInvisible() const override { return pattern == 0 || color.IsNone(); }

  int32_t pattern = 1;  // 0 draws no line; 1 is solid
  int32_t weight = 1;
  KV_COLOR color;
  uint8_t transparency = 0;  // percent
};

// The matching interface for areas. A brush has two colours, one for the pattern and one for the
// fill, each with its own transparency, while a single pattern number serves both.
class CKVBaseBrush {
 public:
  virtual ~CKVBaseBrush() = default;
  virtual const KV_COLOR& GetPatternColor() const = 0;
  virtual uint32_t GetPatternRGB(const KVColorTable* table) const = 0;
  virtual const KV_COLOR& GetFillColor() const = 0;
  virtual uint32_t GetFillRGB(const KVColorTable* table) const = 0;
  virtual uint8_t GetPatternAlpha() const = 0;
  virtual uint8_t GetFillAlpha() const = 0;
  // Entry n-1 for pattern n within the list, else the list's first entry; null for an empty list.
  virtual const CKVPattern* GetPatternEntry(const CKVPatternList& list) const = 0;
  virtual int32_t GetPattern() const = 0;
  virtual void SetPatternColor(const KV_COLOR& color) = 0;
  virtual void SetPatternRGB(uint32_t colorref) = 0;
  virtual void SetPatternIndex(int32_t index) = 0;
  virtual void SetFillColor(const KV_COLOR& color) = 0;
  virtual void SetFillRGB(uint32_t colorref) = 0;
  virtual void SetFillIndex(int32_t index) = 0;
  virtual void SetPattern(int32_t pattern) = 0;
  virtual void SetPatternAlpha(uint8_t alpha) = 0;
  virtual void SetFillAlpha(uint8_t alpha) = 0;
  // Pattern 0 or a fill colour without colour fills nothing.
  virtual bool IsInvisible() const = 0;
  virtual bool IsPatternColorIndexed() const = 0;
  virtual bool IsFillColorIndexed() const = 0;
};

// The brush that keeps its values in plain members, with the same storing rules as the plain pen.
class CKVBrush : public CKVBaseBrush {
 public:
  const KV_COLOR& GetPatternColor() const override { return patternColor; }
  uint32_t GetPatternRGB(const KVColorTable* table) const override {
    return patternColor.ToRGB(table);
  }
  const KV_COLOR& GetFillColor() const override { return fillColor; }
  uint32_t GetFillRGB(const KVColorTable* table) const override { return fillColor.ToRGB(table); }
  uint8_t GetPatternAlpha() const override { return patternTransparency; }
  uint8_t GetFillAlpha() const override { return fillTransparency; }
  // With a list of five entries, pattern 3 gives the entry at position 2, while patterns 0, -1 and
  // 6 all give the entry at position 0. A non-null answer therefore does not mean that the brush
  // fills anything; IsInvisible decides that.
  const CKVPattern* GetPatternEntry(const CKVPatternList& list) const override;
  int32_t GetPattern() const override { return pattern; }
  void SetPatternColor(const KV_COLOR& value) override { patternColor.SetWord(value.GetWord()); }
  void SetPatternRGB(uint32_t colorref) override { patternColor = KV_COLOR::FromRgb(colorref); }
  void SetPatternIndex(int32_t index) override { patternColor = KV_COLOR::FromIndex(index); }
  void SetFillColor(const KV_COLOR& value) override { fillColor.SetWord(value.GetWord()); }
  void SetFillRGB(uint32_t colorref) override { fillColor = KV_COLOR::FromRgb(colorref); }
  void SetFillIndex(int32_t index) override { fillColor = KV_COLOR::FromIndex(index); }
  void SetPattern(int32_t value) override { pattern = value; }
  void SetPatternAlpha(uint8_t value) override { patternTransparency = value; }
  void SetFillAlpha(uint8_t value) override { fillTransparency = value; }
  // The pattern colour is not consulted: a brush whose pattern colour is none but whose fill
  // colour is real stays visible as long as its pattern is not 0.
  bool IsInvisible() const override { return pattern == 0 || fillColor.IsNone(); }
  bool IsPatternColorIndexed() const override { return patternColor.IsIndex(); }
  bool IsFillColorIndexed() const override { return fillColor.IsIndex(); }

  KV_COLOR patternColor;            // FillPatColor
  KV_COLOR fillColor{15};           // FillColor: palette index 15
  int32_t pattern = 1;              // 0 fills nothing; n is entry n-1 of the pattern list
  uint8_t patternTransparency = 0;  // percent
  uint8_t fillTransparency = 0;     // percent
};
