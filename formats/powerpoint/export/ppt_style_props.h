// The line, fill and shadow properties of an exported shape, from the paint's style values.
// Colours are OfficeArt colour words 0x00BBGGRR; lengths in EMU are model units x 3600.
#pragma once

#include <cstdint>
#include <functional>

class CPptShapeProps;

struct PptStyleValues {
  int32_t fillPattern = 0;
  uint32_t fillColor = 0;     // the colour of a solid fill (FillColor)
  uint32_t fillPatColor = 0;  // the other colour of patterns and gradients (FillPatColor)
  bool filledGeometry = false;
  int32_t linePattern = 1;
  uint32_t lineColor = 0;
  int32_t lineWeight = 0;  // model units
  int32_t lineBegin = 0;   // line-end kinds
  int32_t lineEnd = 0;
  int32_t lineEndsSize = 0;
  int32_t shadowPattern = 0;
  uint32_t shadowColor = 0;
  uint32_t shadowPatColor = 0;
};

// Makes a pattern blip of the fill pattern and answers its picture index (0: none made).
using PptPatternBlipMaker = std::function<uint32_t(int32_t pattern)>;

void SetPptFillProperties(const PptStyleValues& style, CPptShapeProps& props, const PptPatternBlipMaker& makeBlip);
void SetPptLineProperties(const PptStyleValues& style, CPptShapeProps& props);
void SetPptShadowProperties(const PptStyleValues& style, CPptShapeProps& props);
// Fill, line and shadow, in that order.
void SetPptStyleProperties(const PptStyleValues& style, CPptShapeProps& props, const PptPatternBlipMaker& makeBlip);

// The OfficeArt arrowhead of a line-end kind, 0 for none written.
int32_t PptArrowheadOf(int32_t lineEndKind);
// The OfficeArt dashing of a line pattern, 0 for none written.
int32_t PptDashingOf(int32_t linePattern);
