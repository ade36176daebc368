// The drawables with line, fill and shadow attributes, and their styles.
#pragma once

#include <array>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "model/base/color/color.h"
#include "model/cells/style_cells.h"
#include "model/drawables/paint/paint.h"

class CKVMetaDC;
class CKVSITable;
class CKVTool;

// A drawable with line, fill and shadow attributes (draw_paint.cpp).
class CKVDrawPaint : public CKVPaint {
 public:
  // Each takes the document's default attributes when the owner belongs to a document.
  explicit CKVDrawPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  CKVDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width, double height);
  CKVDrawPaint* AsDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindDrawPaint, kind); }
  int32_t GetKindCode() const override { return kKindDrawPaint; }
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // The frame widened by the line and the shadow.
  void UpdateLocalFrame() override;
  // Widens a local rectangle in place by half the line weight and by the shadow offset.
  void InflateBounds(KV_DPOINT& min, KV_DPOINT& max);
  // Extends a local rectangle towards the document's shadow offset when the shadow shows.
  void AddShadowExtent(KV_DPOINT& min, KV_DPOINT& max);

  CKVPropPen& GetLinePart() { return m_line; }
  CKVPropBrush& GetFillPart() { return m_fill; }
  CKVPropShadow& GetShadowPart() { return m_shadow; }
  const CKVPropPen& GetLinePart() const { return m_line; }
  const CKVPropBrush& GetFillPart() const { return m_fill; }
  const CKVPropShadow& GetShadowPart() const { return m_shadow; }

  // Setters with undo: each refuses a locked cell and records nothing for an unchanged value.
  void SetLinePattern(CKVCommandHistory* history, int32_t pattern);
  void SetLineWeight(CKVCommandHistory* history, int32_t weight);
  void SetLineColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetLineColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetLineColorValue(CKVCommandHistory* history, int32_t value);
  void SetLineAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetFillPattern(CKVCommandHistory* history, int32_t pattern);
  void SetFillColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetFillColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetFillColorValue(CKVCommandHistory* history, int32_t value);
  void SetFillPatColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetFillPatColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetFillPatColorValue(CKVCommandHistory* history, int32_t value);
  void SetFillAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetFillPatAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetShadowPattern(CKVCommandHistory* history, int32_t pattern);
  void SetShadowColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetShadowColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetShadowColorValue(CKVCommandHistory* history, int32_t value);
  void SetShadowPatColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetShadowPatColorRGB(CKVCommandHistory* history, uint32_t colorref);
  void SetShadowPatColorValue(CKVCommandHistory* history, int32_t value);
  void SetShadowAlpha(CKVCommandHistory* history, uint8_t alpha);
  void SetShadowPatAlpha(CKVCommandHistory* history, uint8_t alpha);
  // Pattern, weight and colour of another drawable's part; alphas are not taken.
  void SetLineFrom(CKVCommandHistory* history, const CKVBasePen& line);
  void SetFillFrom(CKVCommandHistory* history, const CKVBaseBrush& fill);
  void SetShadowFrom(CKVCommandHistory* history, const CKVBaseBrush& shadow);
  // The paint's own copy, then the fourteen attribute cells, formulas included.
  void AssignDrawAttributes(const CKVDrawPaint& source);
  // The line colour becomes the layer's where the document draws the layer in its colour
  // (shape_draw.cpp); drawers keep the old colour and put it back.
  void ApplyLayerColor();
  // On a printer: on a printable layer and not non-printing; elsewhere: on a visible layer.
  bool IsVisibleOn(const CKVMetaDC& port);
  // The text's shadow in the shadow colour, moved by the shadow offset, for an object without
  // fill (a filled one's shadow is its fill's); drawers with fills and lines shadow those first.
  virtual void DrawShadows(CKVMetaDC& port, CKVTool& tool);
  // A text-only object (no line, no fill) on a text-frame default paint.
  bool IsTextFrameDefault() const;
  // The line grid (section bit 2) and the fill grid (4), else the paint's grids.
  std::unique_ptr<CKVSITable> BuildSectionTable(int32_t sectionBit) override;
  // A changed line, fill or shadow cell (not a transparency) marks the frame for redrawing.
  bool MarkChanged(CKVProperty* cell) override;
  // The paint's own look, then the line, fill and shadow cells.
  using CKVPaint::AssignAppearance;
  void AssignAppearance(const CKVDrawPaint& source);

  int32_t GetLinePattern() const override;
  const KV_COLOR* GetLineColor() const override;
  int32_t GetLineColorRGB(const KVColorTable* table) const override;
  int32_t GetLineWeight() const override;
  uint8_t GetLineAlpha() const override;
  int32_t GetFillPattern() const override;
  const KV_COLOR* GetFillPatColor() const override;
  int32_t GetFillPatColorRGB(const KVColorTable* table) const override;
  const KV_COLOR* GetFillColor() const override;
  int32_t GetFillColorRGB(const KVColorTable* table) const override;
  uint8_t GetFillPatAlpha() const override;
  uint8_t GetFillAlpha() const override;
  int32_t GetShadowPattern() const override;
  const KV_COLOR* GetShadowPatColor() const override;
  int32_t GetShadowPatColorRGB(const KVColorTable* table) const override;
  const KV_COLOR* GetShadowColor() const override;
  int32_t GetShadowColorRGB(const KVColorTable* table) const override;
  uint8_t GetShadowPatAlpha() const override;
  uint8_t GetShadowAlpha() const override;
  // With a style: the line, fill and shadow cells of the groups the style's flags name follow it
  // through style-reference formulas. Without one: those formulas go, their values stay. Locked
  // cells are left alone; alphas never follow a style.
  virtual void ApplyStyle(const CKVAttributeStyle* style, CKVCommandHistory* history);

 protected:
  struct StyledCellRef {
    CKVLinkProperty* cell;
    KVPropertyId id;
    const char16_t* function;
  };
  void BindStyledCells(const CKVAttributeStyle* style, CKVCommandHistory* history, int32_t flag,
                       std::initializer_list<StyledCellRef> cells);
  // The grids of section bits 2 and 4 (draw_paint_sections.cpp).
  virtual std::unique_ptr<CKVSITable> BuildLineSection();
  std::unique_ptr<CKVSITable> BuildFillSection();
  // Section 19: the paint's section, then the line, fill and shadow sets.
  void SerializeContent(CKVBinArch& archive) override;
  void BindStoredFormulas() override;

 private:
  void TakeDocumentDefaults();
  // The fourteen attribute cells, line, fill then shadow.
  std::array<CKVProperty*, 14> AttributeCells();

  CKVPropPen m_line;
  CKVPropBrush m_fill;
  CKVPropShadow m_shadow;
};
