// The cell sets a named style carries: line, fill and shadow attributes here; the character,
// paragraph and text-block formats are the text block's own rows (text_rows.h,
// text_block_format.h). Each set assigns from another of its kind and stores itself
// as one section.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/link_cells.h"
#include "model/ref_cells.h"
#include "model/text_block_format.h"
#include "model/text_rows.h"

class CKVBinArch;

// LinePattern, LineWeight, LineColor, LineAlpha.
class CKVPropPen {
 public:
  CKVPropPen();
  void Assign(const CKVPropPen& other);
  void Serialize(CKVBinArch& archive);

  CKVIntProp pattern;
  CKVIntProp weight;
  CKVColorProp color;
  CKVByteProp alpha;
};

// Fill or shadow: the pattern colour, the colour, the pattern and their two transparencies.
class CKVPropBrush {
 public:
  explicit CKVPropBrush(int32_t colorIndex);
  void Assign(const CKVPropBrush& other);
  void Serialize(CKVBinArch& archive);

  CKVColorProp patternColor;
  CKVColorProp color;
  CKVIntProp pattern;
  CKVByteProp patternAlpha;
  CKVByteProp alpha;
};
