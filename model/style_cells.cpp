/*
 * Implements the line and fill cell sets of a style: starting values, colour lookup through a
 * colour table, cell-by-cell assignment and storage as one section per set. The transparency cells
 * are stored only when the archive has them.
 */
#include "model/style_cells.h"

#include "model/cell_sections.h"

CKVPropPen::CKVPropPen() {
  pattern.SetValue(1);
  weight.SetValue(1);
  color.SetValue(KV_COLOR::FromIndex(0));
}

uint32_t CKVPropPen::GetColorRGB(const KVColorTable* table) const {
  return GetColor().ToRGB(table);
}

// A cell added to the set must be added here and in Serialize too, or copies and stored styles
// lose it.
void CKVPropPen::Assign(const CKVPropPen& other) {
  pattern.Assign(other.pattern);
  weight.Assign(other.weight);
  color.Assign(other.color);
  alpha.Assign(other.alpha);
}

void CKVPropPen::Serialize(CKVBinArch& archive) {
  InCellSection(archive, kPenSection, [&] {
    pattern.Serialize(archive);
    weight.Serialize(archive);
    color.Serialize(archive);
    // Alpha comes last, so the cells before it keep the same order whether or not the archive has
    // it.
    if (HasAlphaCells(archive)) alpha.Serialize(archive);
  });
}

CKVPropBrush::CKVPropBrush() {
  patternColor.SetValue(KV_COLOR::FromIndex(0));
  color.SetValue(KV_COLOR::FromIndex(15));
  pattern.SetValue(1);
}

uint32_t CKVPropBrush::GetPatColorRGB(const KVColorTable* table) const {
  return GetPatColor().ToRGB(table);
}

uint32_t CKVPropBrush::GetFillColorRGB(const KVColorTable* table) const {
  return GetFillColor().ToRGB(table);
}

void CKVPropBrush::Assign(const CKVPropBrush& other) {
  patternColor.Assign(other.patternColor);
  color.Assign(other.color);
  pattern.Assign(other.pattern);
  patternAlpha.Assign(other.patternAlpha);
  alpha.Assign(other.alpha);
}

void CKVPropBrush::Serialize(CKVBinArch& archive) {
  InCellSection(archive, kBrushSection, [&] {
    patternColor.Serialize(archive);
    color.Serialize(archive);
    pattern.Serialize(archive);
    // One test covers both transparencies: they are stored together or not at all.
    if (HasAlphaCells(archive)) {
      patternAlpha.Serialize(archive);
      alpha.Serialize(archive);
    }
  });
}
