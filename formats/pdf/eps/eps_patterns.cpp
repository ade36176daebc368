// Hatches and gradient shadings, each made as a pattern where the fill uses it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "formats/pdf/eps/eps_writer.h"
#include "formats/pdf/fill_pattern_kinds.h"
#include "formats/pdf/gradient_samples.h"
#include "model/base/draw/drawing_tables.h"

void EPSFWriter::SetPatternFill(float c0, float c1, float c2, float c3, int mode, int hatch) {
  m_out.Put("<<").EndLine();
  m_out.Put("/PatternType 1 /PaintType   1 /TilingType  1").EndLine();
  m_out.Put("/BBox [0 0 ").PutDouble(8).Put(" ").PutDouble(8).Put("]").EndLine();
  m_out.Put("/XStep ").PutDouble(8).Put(" /YStep ").PutDouble(8).EndLine();
  m_out.Put("/PaintProc").EndLine();
  m_out.Put("{").EndLine();
  m_out.Put("begin").EndLine();
  PutColorLine(c0, c1, c2, c3, mode);
  m_out.Put("0 setlinewidth").EndLine();
  if (!IsHatchPattern(hatch)) {
    m_out.Put("4 4 ").PutDouble(2.5).Put(" 0 360 arc eofill").EndLine();
  } else {
    // The cell as the screen draws it: row 0 at the top, the highest bit leftmost, a 0 bit in
    // the pattern's colour. A mask, as in the PDF: unit squares filled one by one would each
    // grow by the interpreter's fill rule and blot the cell.
    const std::array<uint8_t, 8>& rows = BuiltInFillBits(hatch - 1);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t row : rows) {
      hex += kDigits[row >> 4];
      hex += kDigits[row & 0xF];
    }
    m_out.Put("8 8 false [1 0 0 -1 0 8] {<").Put(hex).Put(">} imagemask").EndLine();
  }
  m_out.Put("end").EndLine();
  m_out.Put("} bind").EndLine();
  m_out.Put(">>").EndLine();
  m_out.Put("matrix").EndLine();
  m_out.Put("makepattern").EndLine();
  const int style = IsHatchPattern(hatch) ? hatch : 0;
  m_out.Put("/cp").PutSigned(style).Put(" exch def").EndLine();
  m_out.Put("/Pattern setcolorspace").EndLine();
  m_out.Put("cp").PutSigned(style).Put(" setcolor").EndLine();
}

namespace {

// A shading box side: one too short to divide by (or not a number) is drawn one point long, as
// the PDF shading does, since a singular shading matrix would stop the interpreter.
double EpsShadingSide(double length) { return std::isfinite(length) && std::abs(length) >= 0.01 ? length : 1.0; }

void PutSample(WriterOutput& out, const uint8_t* rgb) {
  char line[16];
  std::snprintf(line, sizeof line, "%02X %02X %02X", rgb[0], rgb[1], rgb[2]);
  out.Put(line).EndLine();
}

void PutColorSample(WriterOutput& out, const ExportColor& color) {
  const std::array<double, 3> rgb = GradientRgb(color);
  uint8_t bytes[3];
  for (size_t k = 0; k < 3; ++k) {
    const double value = std::isfinite(rgb[k]) ? std::clamp(rgb[k], 0.0, 255.0) : 0.0;
    bytes[k] = static_cast<uint8_t>(value);
  }
  PutSample(out, bytes);
}

void PutPatternEnd(WriterOutput& out) {
  for (const char* line : {">", ">>", ">>", ">>", "matrix", "makepattern", "/kv5_shad exch def", "kv5_shad setpattern"})
    out.Put(line).EndLine();
}

void PutShadingStart(WriterOutput& out, int type) {
  out.Put("<<").EndLine();
  out.Put("/PatternType 2").EndLine();
  out.Put("/Shading").EndLine();
  out.Put("<<").EndLine();
  out.Put("/ShadingType ").PutSigned(type).EndLine();
  out.Put("/ColorSpace /DeviceRGB").EndLine();
  out.Put("/AntiAlias true").EndLine();
}

}  // namespace

void EPSFWriter::SetShading(const GradientEntry& gradient) {
  const double x1 = gradient.x1, y1 = gradient.y1;
  const double w = EpsShadingSide(static_cast<double>(gradient.x2) - x1);
  const double h = EpsShadingSide(y1 - static_cast<double>(gradient.y2));
  const double x2 = x1 + w, y2 = y1 - h, xm = x1 + w / 2, ym = y1 - h / 2;
  const int pattern = gradient.pattern;
  const bool axial = pattern >= 50 && pattern <= 53;
  const bool radial = pattern >= 61 && pattern <= 65;
  if (axial || radial) {
    PutShadingStart(m_out, axial ? 2 : 3);
    std::array<double, 6> coords{};
    const double r = std::min(std::abs(w), std::abs(h));
    switch (pattern) {
      case 50: coords = {x2, ym, x1, ym}; break;
      case 51: coords = {x1, ym, x2, ym}; break;
      case 52: coords = {xm, y2, xm, y1}; break;
      case 53: coords = {xm, y1, xm, y2}; break;
      case 65: coords = {xm, ym, r / 2, xm, ym, 0}; break;
      default: {
        const double cx = pattern == 61 || pattern == 63 ? x1 + 0.2 * w : x2 - 0.2 * w;
        const double cy = pattern == 61 || pattern == 62 ? y1 - 0.2 * h : y2 + 0.2 * h;
        coords = {cx, cy, r, cx, cy, r / 10};
      }
    }
    m_out.Put("/Coords [");
    for (size_t k = 0; k < (axial ? 4u : 6u); ++k) m_out.Put(k > 0 ? " " : "").PutFloat(coords[k]);
    m_out.Put("]").EndLine();
    m_out.Put("/Extend [ true true]").EndLine();
    m_out.Put("/Function").EndLine();
    m_out.Put("<<").EndLine();
    m_out.Put("/FunctionType 0").EndLine();
    m_out.Put("/Domain [ 0 1 ]").EndLine();
    m_out.Put("/Range [ 0 1 0 1 0 1]").EndLine();
    m_out.Put("/Size [ 2 ]").EndLine();
    m_out.Put("/BitsPerSample 8").EndLine();
    m_out.Put("/DataSource <").EndLine();
    PutColorSample(m_out, gradient.color2);
    PutColorSample(m_out, gradient.color1);
    PutPatternEnd(m_out);
    return;
  }
  // The sample grid the PDF shading holds, its second index from the top edge down; a pattern
  // number that is no gradient gets the smallest grid in its first colour.
  GradientEntry drawn = gradient;
  if (GradientGridSide(pattern) == 0) {
    drawn.pattern = 50;
    drawn.color2 = drawn.color1;
  }
  const int side = GradientGridSide(drawn.pattern);
  const std::vector<uint8_t> samples = GradientSamples(drawn);
  PutShadingStart(m_out, 1);
  m_out.Put("/Matrix [").PutFloat(w).Put(" 0 0 ").PutFloat(-h).Put(" ").PutFloat(x1).Put(" ").PutFloat(y1);
  m_out.Put("]").EndLine();
  m_out.Put("/Function").EndLine();
  m_out.Put("<<").EndLine();
  m_out.Put("/FunctionType 0").EndLine();
  m_out.Put("/Domain [ 0 1 0 1 ]").EndLine();
  m_out.Put("/Range [ 0 1 0 1 0 1]").EndLine();
  m_out.Put("/Size [ ").PutSigned(side).Put(" ").PutSigned(side).Put(" ]").EndLine();
  m_out.Put("/BitsPerSample 8").EndLine();
  m_out.Put("/DataSource <").EndLine();
  for (size_t k = 0; k + 3 <= samples.size(); k += 3) PutSample(m_out, &samples[k]);
  PutPatternEnd(m_out);
}
