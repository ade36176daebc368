/*
 * Builds the line and fill sets out of cells, giving them defaults, copying them cell by cell and
 * storing them as sections. Reading and writing run through the same Serialize, so the order of
 * its calls is the stored layout and must not change.
 */
#include "model/cells/style_cells.h"

#include "model/cells/cell_sections.h"
#include "model/cells/paint_cell_storage.h"

// The alpha cell is not set here and keeps its own default.
CKVPropPen::CKVPropPen() {
  pattern.SetValue(1);
  weight.SetValue(1);
  color.SetValue(KV_COLOR::FromIndex(0));
}

uint32_t CKVPropPen::GetColorRGB(const KVColorTable* table) const {
  return GetColor().ToRGB(table);
}

void CKVPropPen::Assign(const CKVPropPen& other) {
  pattern.Assign(other.pattern);
  weight.Assign(other.weight);
  color.Assign(other.color);
  alpha.Assign(other.alpha);
}

void CKVPropPen::Serialize(CKVBinArch& archive, CKVSIOwner* owner) {
  InCellSection(archive, kPenSection, [&] {
    SerializeOwnedCell(archive, pattern, owner);
    SerializeOwnedCell(archive, weight, owner);
    SerializeOwnedCell(archive, color, owner);
    // When the archive has no alpha cells, nothing is read for them and the cell keeps what it
    // held.
    if (HasAlphaCells(archive)) SerializeOwnedCell(archive, alpha, owner);
  });
}

// By default the pattern colour is index 0 and the fill colour index 15, with pattern 1.
// CKVPropShadow inherits these values.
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

// Shadows are stored through this method too, under the same section number as fills.
void CKVPropBrush::Serialize(CKVBinArch& archive, CKVSIOwner* owner) {
  InCellSection(archive, kBrushSection, [&] {
    SerializeOwnedCell(archive, patternColor, owner);
    SerializeOwnedCell(archive, color, owner);
    SerializeOwnedCell(archive, pattern, owner);
    if (HasAlphaCells(archive)) {
      SerializeOwnedCell(archive, patternAlpha, owner);
      SerializeOwnedCell(archive, alpha, owner);
    }
  });
}
