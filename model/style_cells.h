// The cell sets a named style carries: line, fill and shadow attributes, and the character,
// paragraph and text-block formats. Each set assigns from another of its kind and stores itself
// as one section.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/link_cells.h"
#include "model/ref_cells.h"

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

// Char.*: one run of characters.
class CKVCharacterRow {
 public:
  CKVCharacterRow();
  void Assign(const CKVCharacterRow& other);
  void Serialize(CKVBinArch& archive);

  CKVRefLongProp count;
  CKVByteProp style;
  CKVByteProp language;
  CKVShortProp size;
  CKVLongProp font;  // index into the document's face table
  CKVColorProp color;
  CKVByteProp position;
  CKVFloatProp spacing;
  CKVRefIntProp hyperlink;
  CKVByteProp alpha;
};

// Para.*: one paragraph.
class CKVParagraphRow {
 public:
  void Assign(const CKVParagraphRow& other);
  void Serialize(CKVBinArch& archive);

  CKVRefLongProp count;
  CKVFloatProp leftIndent;
  CKVFloatProp rightIndent;
  CKVFloatProp firstIndent;
  CKVFloatProp spaceBefore;
  CKVFloatProp spaceAfter;
  CKVFloatProp lineSpacing;
  CKVByteProp hAlign;
};

struct CKVTabStop {
  CKVByteProp align;
  CKVFloatProp position;
};

// The text block's margins, alignment, background and tab stops.
class CKVTextBlockFormat {
 public:
  CKVTextBlockFormat();
  void Assign(const CKVTextBlockFormat& other);
  void Serialize(CKVBinArch& archive);

  CKVByteProp verticalAlign;
  CKVFloatProp leftMargin;
  CKVFloatProp rightMargin;
  CKVFloatProp topMargin;
  CKVFloatProp bottomMargin;
  CKVColorProp background;
  CKVByteProp backgroundAlpha;
  CKVFloatProp defaultTabStop;
  std::vector<std::unique_ptr<CKVTabStop>> tabStops;
};
