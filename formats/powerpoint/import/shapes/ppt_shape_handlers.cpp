// The handlers of the shape properties and their constant table by property id.
#include <array>
#include <utility>

#include "formats/powerpoint/import/shapes/ppt_shape_props.h"

// Stands outside the reader as its friend because the handlers whose addresses it takes are
// private. An id without an entry keeps a null pointer, which Apply skips; an OnNothing entry has
// the same effect but shows that the id is known.
struct PptShapeHandlerTable {
  using Handler = CPptShapePropReader::Handler;
  static constexpr int kSize = 1000;

  static constexpr std::array<Handler, kSize> Make() {
    std::array<Handler, kSize> table{};
    const std::pair<int, Handler> entries[] = {
        {4, &CPptShapePropReader::OnRotation},
        {135, &CPptShapePropReader::OnAnchorText},
        {136, &CPptShapePropReader::OnTextFlow},
        {192, &CPptShapePropReader::OnTextUnicode},
        {197, &CPptShapePropReader::OnTextFont},
        {260, &CPptShapePropReader::OnNothing},  // pib: the picture shape makes the picture
        {325, &CPptShapePropReader::OnVertices},
        {384, &CPptShapePropReader::OnFillType},
        {385, &CPptShapePropReader::OnFillColor},
        {387, &CPptShapePropReader::OnFillBackColor},
        {390, &CPptShapePropReader::OnFillBlip},
        {395, &CPptShapePropReader::OnNothing},  // fillAngle and fillFocus: read by the fill type
        {396, &CPptShapePropReader::OnNothing},
        {447, &CPptShapePropReader::OnFillFlags},
        {448, &CPptShapePropReader::OnLineColor},
        {459, &CPptShapePropReader::OnLineWidth},
        {462, &CPptShapePropReader::OnLineDashing},
        {464, &CPptShapePropReader::OnLineStartArrow},
        {465, &CPptShapePropReader::OnLineEndArrow},
        {466, &CPptShapePropReader::OnArrowSize},
        {467, &CPptShapePropReader::OnArrowSize},
        {468, &CPptShapePropReader::OnArrowSize},
        {469, &CPptShapePropReader::OnArrowSize},
        {511, &CPptShapePropReader::OnLineFlags},
        {513, &CPptShapePropReader::OnShadowColor},
        {575, &CPptShapePropReader::OnShadowFlags},
    };
    // An id of 1000 or more would index past the array, which constant evaluation refuses to
    // compile. Of two entries with the same id the later one would win.
    for (const auto& [id, handler] : entries) table[id] = handler;
    return table;
  }
};

// Built once, at compile time: the handlers are the same for every shape of every import.
constexpr std::array<CPptShapePropReader::Handler, PptShapeHandlerTable::kSize> kPptShapeHandlers =
    PptShapeHandlerTable::Make();

// The bound check is needed because a masked id can reach 0x3FFF, far beyond the table's slots.
CPptShapePropReader::Handler CPptShapePropReader::HandlerFor(uint16_t id) {
  return id < PptShapeHandlerTable::kSize ? kPptShapeHandlers[id] : nullptr;
}

namespace {

// The eight row bytes of the known 8 x 8 fill patterns and the fill pattern each gives; the
// first match wins.
struct PptPatternEntry {
  uint8_t rows[8];
  // Must not be 0, which PptFillPatternOfBitmap returns for no match.
  int pattern;
};

constexpr PptPatternEntry kPptFillPatterns[] = {
    {{0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0x7F}, 10}, {{0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF, 0x7F}, 10},
    {{0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77}, 10}, {{0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77}, 9},
    {{0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55}, 9},  {{0xEA, 0x55, 0xAA, 0x55, 0xAE, 0x55, 0xAA, 0x55}, 9},
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 8},  {{0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}, 8},
    {{0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}, 8},  {{0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88}, 11},
    {{0x00, 0x01, 0x00, 0x10, 0x00, 0x01, 0x00, 0x10}, 11}, {{0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}, 11},
    {{0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77}, 32}, {{0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE}, 33},
    {{0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99, 0x33}, 32}, {{0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99, 0xCC}, 33},
    {{0x7C, 0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E}, 4},  {{0x3E, 0x1F, 0x8F, 0xC7, 0xE3, 0xF1, 0xF8, 0x7C}, 5},
    {{0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}, 31}, {{0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00}, 30},
    {{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, 31}, {{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, 30},
    {{0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33}, 23}, {{0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, 22},
    {{0xFF, 0xFF, 0xEE, 0xDD, 0xBB, 0x77, 0xFF, 0xFF}, 15}, {{0xFF, 0xFF, 0x77, 0xBB, 0xDD, 0xEE, 0xFF, 0xFF}, 15},
    {{0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 0x0F}, 15}, {{0xF7, 0xF7, 0xF7, 0xF7, 0x7F, 0x7F, 0x7F, 0x7F}, 15},
    {{0xFB, 0xDF, 0xFE, 0xEF, 0xFD, 0xBF, 0xF7, 0x7F}, 11}, {{0x72, 0xF3, 0x3F, 0x27, 0xE4, 0xFC, 0xCF, 0x4E}, 14},
    {{0xE7, 0xDB, 0xBD, 0x7E, 0xE7, 0xDB, 0xBD, 0x7E}, 35}, {{0x3F, 0xDA, 0xE7, 0xFF, 0x3F, 0xDA, 0xE7, 0xFF}, 35},
    {{0x7E, 0xBD, 0xDB, 0xE7, 0xF7, 0xFB, 0xFD, 0xFE}, 7},  {{0xF7, 0xF7, 0xF7, 0x00, 0x7F, 0x7F, 0x7F, 0x00}, 13},
    {{0xAE, 0xDD, 0xEB, 0x77, 0xBA, 0xDD, 0xAB, 0x77}, 36}, {{0x0F, 0x0F, 0x0F, 0x0F, 0xAA, 0x55, 0xAA, 0x55}, 28},
    {{0x7F, 0xFE, 0x7F, 0xFF, 0xEF, 0xF7, 0xEF, 0xFF}, 16}, {{0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x55}, 6},
    {{0xFF, 0xDD, 0xFF, 0xF7, 0xFF, 0xDD, 0xFF, 0x7F}, 14}, {{0xFE, 0xFE, 0xFD, 0xF3, 0xCF, 0xB7, 0x7B, 0xFC}, 36},
    {{0x66, 0x00, 0x99, 0x00, 0x66, 0x00, 0x99, 0x00}, 29}, {{0x07, 0x07, 0x67, 0x88, 0x70, 0x70, 0x76, 0x88}, 19},
    {{0x77, 0x77, 0x77, 0x00, 0x77, 0x77, 0x77, 0x00}, 6},  {{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x00}, 6},
    {{0x66, 0x99, 0x99, 0x66, 0x66, 0x99, 0x99, 0x66}, 11}, {{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, 13},
    {{0xFE, 0x7D, 0xBB, 0xD7, 0xEF, 0xD7, 0xBB, 0x7D}, 7},  {{0xFF, 0xEF, 0xC7, 0x83, 0x01, 0x83, 0xC7, 0xEF}, 26},
};

// A gradient fill by the linear shade's angle and focus: {angle, focus, pattern, swap}.
struct PptLinearShade {
  int angle;
  // Signed: 50 and -50 are separate rows and ask for opposite swaps.
  int32_t focus;
  int pattern;
  bool swap;
};

constexpr PptLinearShade kPptLinearShades[] = {
    {0, 0, 52, false},   {0, 50, 55, false},   {0, 100, 53, false},   {0, -50, 55, true},
    {270, 0, 50, false}, {270, 50, 54, true},  {270, 100, 51, false}, {270, -50, 54, false},
    {225, 0, 56, false}, {225, 50, 60, true},  {225, 100, 59, false}, {225, -50, 60, false},
    {315, 0, 58, false}, {315, 50, 60, true},  {315, 100, 57, false}, {315, -50, 60, false},
};

}  // namespace

// Each bitmap row takes 4 bytes, of which the first holds the eight pixels: row 3 is read from
// byte 12, and bytes 13 to 15 must be zero. A single non-zero padding byte makes the whole bitmap
// unknown.
int PptFillPatternOfBitmap(const std::array<uint8_t, 32>& bitmap) {
  for (const PptPatternEntry& entry : kPptFillPatterns) {
    bool matches = true;
    for (int row = 0; row < 8 && matches; ++row) {
      matches = bitmap[row * 4] == entry.rows[row] && bitmap[row * 4 + 1] == 0 &&
                bitmap[row * 4 + 2] == 0 && bitmap[row * 4 + 3] == 0;
    }
    if (matches) return entry.pattern;
  }
  return 0;
}

void CPptShapePropReader::OnRotation(uint32_t value, const PptComplexData*) {
  const int degrees = FixedToDegrees(value);
  if (degrees != 0) m_paint->RotateByDegrees(degrees);
}

void CPptShapePropReader::OnAnchorText(uint32_t value, const PptComplexData*) {
  // Values 0 to 9 fold onto top, middle and bottom, so 4 gives 1, the middle; anything larger
  // falls back to top.
  static constexpr int kVAlign[10] = {0, 1, 2, 0, 1, 2, 0, 2, 0, 2};
  m_paint->SetTextVAlign(value < 10 ? kVAlign[value] : 0);
}

void CPptShapePropReader::OnTextFlow(uint32_t value, const PptComplexData*) {
  if (value == 1) m_paint->SetTextAngle(1.57079632675);
}

// Runs before OnTextFont because 192 is below 197: the font is set on the characters the block
// holds, so the text has to be written first.
void CPptShapePropReader::OnTextUnicode(uint32_t, const PptComplexData* complex) {
  if (complex != nullptr) m_paint->SetText(complex->text);
}

void CPptShapePropReader::OnTextFont(uint32_t, const PptComplexData* complex) {
  if (complex != nullptr) m_paint->SetTextFont(complex->text);
}

// Walks the segment list while `o` counts the vertices used up. Each line takes one vertex, each
// curve three, a move one whatever its count, and a close none; other types are passed over
// without using any. Without both lists the paint is left as it was.
void CPptShapePropReader::OnVertices(uint32_t, const PptComplexData* complex) {
  const PptComplexData* segments = Complex(kPptPropSegmentInfo);
  if (complex == nullptr || segments == nullptr || !m_paint->IsShape()) return;
  const PptVertexList& list = complex->vertices;
  const auto& points = list.points;
  const auto at = [&](size_t i, double& x, double& y) {
    x = points[i].x * kPptMasterToModel * list.scaleX;
    y = points[i].y * kPptMasterToModel * list.scaleY;
  };
  m_paint->BeginOutline();
  size_t o = 0;
  bool inside = true;
  for (const uint16_t word : segments->segments) {
    // The segment type in bits 13-15, the number of segments in bits 0-12.
    const int type = word >> 13;
    // For example 0x2002 is type 1 with a count of 2: two curves, which use six vertices.
    const uint32_t count = word & 0x1FFF;
    double x = 0, y = 0, cx = 0, cy = 0;
    if (type == 0) {  // lines
      // The whole segment is checked before any of it is drawn, so one that overruns the list adds
      // no rows.
      if (o + count > points.size()) inside = false;
      for (uint32_t n = 0; n < count && inside; ++n, ++o) {
        at(o, x, y);
        m_paint->AddLineTo(x, y);
      }
    } else if (type == 1) {  // cubic Bezier curves from the point before
      // Each curve starts at the vertex before `o`, so a curve cannot be the first thing in the
      // list.
      if (o == 0 || o + 3 * uint64_t{count} > points.size()) inside = false;
      for (uint32_t n = 0; n < count && inside; ++n, o += 3) {
        // The joint is smooth when the vertex before `o` lies exactly midway between its two
        // neighbours, as 10 does between 0 and 20, on both axes. The running spline then just gets
        // another knot; otherwise a new one is started. The differences are taken in 64 bits so
        // that extreme coordinates do not overflow.
        const bool smooth = o >= 2 && m_paint->LastRowIsSplineKnot() &&
                            int64_t{points[o].x} - points[o - 1].x == int64_t{points[o - 1].x} - points[o - 2].x &&
                            int64_t{points[o - 1].y} - points[o - 2].y == int64_t{points[o].y} - points[o - 1].y;
        if (!smooth) {
          at(o - 1, x, y);
          at(o, cx, cy);
          m_paint->AddSplineStart(x, y, cx, cy);
        }
        at(o + 2, x, y);
        at(o + 1, cx, cy);
        m_paint->AddSplineKnot(x, y, cx, cy);
      }
    } else if (type == 2) {  // move to
      if (o >= points.size()) inside = false;
      if (inside) {
        at(o++, x, y);
        m_paint->AddMoveTo(x, y);
      }
    } else if (type == 3) {  // close
      m_paint->SetSectionFilled();
    }
    // A segment naming vertices the list does not hold ends the outline there.
    if (!inside) break;
  }
  // Reached after the early break too, so the edit begun above is closed in that case as well.
  m_paint->EndOutline();
}

// Has the lowest of the fill ids, so m_swapFill is settled before the colour handlers choose their
// cells.
void CPptShapePropReader::OnFillType(uint32_t value, const PptComplexData*) {
  uint32_t ignored = 0;
  if (value == 5) {
    m_swapFill = true;
    // Only the presence of the two properties counts, not their values: neither gives 56, left
    // alone 57, bottom alone 58 and both 59.
    int pattern = Get(kPptPropFillToLeft, ignored) ? 57 : 56;
    if (Get(kPptPropFillToBottom, ignored)) pattern += 2;
    m_paint->SetCell(PptPaintCell::kFillPattern, pattern);
  } else if (value == 6) {
    uint32_t focus = 0;
    if (Get(kPptPropFillFocus, focus) && focus == 100) m_swapFill = true;
    m_paint->SetCell(PptPaintCell::kFillPattern, 60);
  } else if (value == 7) {
    uint32_t angle = 0, focus = 0;
    // A missing property leaves the zero set above, so a shade with neither angle nor focus
    // matches the row 0, 0 and gets pattern 52.
    Get(kPptPropFillAngle, angle);
    Get(kPptPropFillFocus, focus);
    // A stored -45 degrees becomes 315, which with focus 100 gives pattern 57. A pair that is not
    // in the table leaves the pattern cell alone.
    const int degrees = FixedToDegrees(angle);
    for (const PptLinearShade& shade : kPptLinearShades) {
      if (shade.angle == degrees && shade.focus == static_cast<int32_t>(focus)) {
        if (shade.swap) m_swapFill = true;
        m_paint->SetCell(PptPaintCell::kFillPattern, shade.pattern);
        break;
      }
    }
  }
}

// With m_swapFill set, this colour and the background colour trade cells. OnFillBackColor makes
// the mirrored choice, and the two must stay opposite or both would write the same cell.
void CPptShapePropReader::OnFillColor(uint32_t value, const PptComplexData*) {
  m_paint->SetCell(m_swapFill ? PptPaintCell::kFillPatColor : PptPaintCell::kFillColor,
                   static_cast<int32_t>(m_scheme.Resolve(value)));
}

void CPptShapePropReader::OnFillBackColor(uint32_t value, const PptComplexData*) {
  m_paint->SetCell(m_swapFill ? PptPaintCell::kFillColor : PptPaintCell::kFillPatColor,
                   static_cast<int32_t>(m_scheme.Resolve(value)));
}

void CPptShapePropReader::OnFillBlip(uint32_t, const PptComplexData* complex) {
  if (complex == nullptr) return;
  const int pattern = PptFillPatternOfBitmap(complex->pattern);
  if (pattern == 0) return;
  m_paint->SetCell(PptPaintCell::kFillPattern, pattern);
  // Both colours are read before either is written, or one would be lost. Ids 385 and 387 come
  // before 390, so the colours given by this shape are already in the cells.
  const int32_t fill = m_paint->GetCell(PptPaintCell::kFillColor);
  const int32_t patternColor = m_paint->GetCell(PptPaintCell::kFillPatColor);
  m_paint->SetCell(PptPaintCell::kFillColor, patternColor);
  m_paint->SetCell(PptPaintCell::kFillPatColor, fill);
}

void CPptShapePropReader::OnFillFlags(uint32_t value, const PptComplexData*) {
  // For a placeholder on a slide 0x10001 returns here, while 0x110001 goes on and, with bit 0x10
  // clear, turns the fill off.
  if (PlaceholderOnSlide() && (value & 0x110011) == 0x10001) return;
  if ((value & 0x10) != 0) {
    // Id 447 comes after the fill type and the blip, so a pattern they chose is kept and only an
    // empty one becomes 1.
    if (m_paint->GetCell(PptPaintCell::kFillPattern) == 0) m_paint->SetCell(PptPaintCell::kFillPattern, 1);
  } else {
    m_paint->SetCell(PptPaintCell::kFillPattern, 0);
  }
}

void CPptShapePropReader::OnLineColor(uint32_t value, const PptComplexData*) {
  m_paint->SetCell(PptPaintCell::kLineColor, static_cast<int32_t>(m_scheme.Resolve(value)));
}

void CPptShapePropReader::OnLineWidth(uint32_t value, const PptComplexData*) {
  // 3600 EMU make 0.1 mm. The division truncates: 12700 gives 3, and widths below 3600 give 0.
  m_paint->SetCell(PptPaintCell::kLineWeight, static_cast<int32_t>(value / 3600));
}

void CPptShapePropReader::OnLineDashing(uint32_t value, const PptComplexData*) {
  static constexpr int kPatterns[11] = {1, 2, 10, 4, 4, 5, 5, 11, 3, 3, 13};
  if (value < 11) m_paint->SetCell(PptPaintCell::kLinePattern, kPatterns[value]);
}

namespace {

// The line-end kind of an arrowhead; 0 leaves the cell.
int PptLineEndOfArrowhead(uint32_t arrowhead) {
  // Slot 0 and values from 6 up both give 0, so neither clears a line end that the cell already
  // has.
  static constexpr int kKinds[6] = {0, 4, 5, 26, 12, 3};
  return arrowhead < 6 ? kKinds[arrowhead] : 0;
}

}  // namespace

void CPptShapePropReader::OnLineStartArrow(uint32_t value, const PptComplexData*) {
  if (const int kind = PptLineEndOfArrowhead(value); kind != 0) m_paint->SetCell(PptPaintCell::kLineBegin, kind);
}

void CPptShapePropReader::OnLineEndArrow(uint32_t value, const PptComplexData*) {
  if (const int kind = PptLineEndOfArrowhead(value); kind != 0) m_paint->SetCell(PptPaintCell::kLineEnd, kind);
}

void CPptShapePropReader::OnArrowSize(uint32_t value, const PptComplexData*) {
  // Ids 466 to 469 all write this one cell, so the last of them with a value of 0 to 2 wins.
  if (value <= 2) m_paint->SetCell(PptPaintCell::kLineEndsSize, static_cast<int32_t>(value));
}

void CPptShapePropReader::OnLineFlags(uint32_t value, const PptComplexData*) {
  const auto lineOn = [this] {
    // The dash style, id 462, has run before the flags, id 511; a pattern it set is kept.
    if (m_paint->GetCell(PptPaintCell::kLinePattern) == 0) m_paint->SetCell(PptPaintCell::kLinePattern, 1);
  };
  // A placeholder on a slide changes only when bits 0x1, 0x10000 and 0x80000 are all set, and bit
  // 0x8 then picks on or off. For example 0x80008 changes nothing here, but switches the line on
  // for other shapes.
  if (PlaceholderOnSlide()) {
    if ((value & 0x90009) == 0x90001) m_paint->SetCell(PptPaintCell::kLinePattern, 0);
    else if ((value & 0x90009) == 0x90009) lineOn();
    return;
  }
  if ((value & 0x8) != 0) lineOn();
  else m_paint->SetCell(PptPaintCell::kLinePattern, 0);
}

void CPptShapePropReader::OnShadowColor(uint32_t value, const PptComplexData*) {
  m_paint->SetCell(PptPaintCell::kShadowColor, static_cast<int32_t>(m_scheme.Resolve(value)));
}

void CPptShapePropReader::OnShadowFlags(uint32_t value, const PptComplexData*) {
  // There is no off branch: with the four low bits clear the cell keeps its value.
  if ((value & 0xF) != 0) m_paint->SetCell(PptPaintCell::kShadowPattern, 1);
}
