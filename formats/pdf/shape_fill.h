// Filled areas: a shape's filled geometries as one even-odd path, once as its shadow and once as
// itself, in a plain colour, a gradient, or a colour with a hatch laid over it.
#pragma once

#include <cstdint>

class CKVShape;
class ExportDevice;
class KV_COLOR;

// How a fill is painted: its pattern number, colour and pattern colour.
struct FillStyle {
  int32_t pattern = 0;
  const KV_COLOR* color = nullptr;
  const KV_COLOR* patternColor = nullptr;
};

void FillShape(ExportDevice& device, CKVShape& shape, bool shadow);
// Fills the device's path buffer, already gathered and shifted, in a style: the gradient of
// `gradientKey` for patterns 50 to 69 (nothing set when it was not collected), else the colour,
// and for patterns 2 to 38 the hatch in the pattern colour over it.
void FillPathInStyle(ExportDevice& device, const FillStyle& style, int32_t gradientKey);
