#include "model/style_cells.h"

#include "model/cell_sections.h"


CKVPropPen::CKVPropPen() {
  pattern.SetInt(1);
  weight.SetInt(1);
}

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
    if (HasAlphaCells(archive)) alpha.Serialize(archive);
  });
}

CKVPropBrush::CKVPropBrush(int32_t colorIndex) {
  color.SetColor(KV_COLOR::FromIndex(colorIndex));
  pattern.SetInt(1);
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
    if (HasAlphaCells(archive)) {
      patternAlpha.Serialize(archive);
      alpha.Serialize(archive);
    }
  });
}
