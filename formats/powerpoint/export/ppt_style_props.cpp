/*
 * Translates a paint's style values into numbered shape properties, handed one at a time to
 * SetSimple. Fill, line and shadow are separate passes over the same read-only values, and
 * SetPptStyleProperties runs them in turn. Kinds and patterns go through constant tables, where a
 * lookup result of 0 tells the caller to leave the property unwritten. Pattern fills also call
 * back to the maker for a picture index.
 */
#include "formats/powerpoint/export/ppt_style_props.h"

#include <iterator>

#include "formats/powerpoint/export/ppt_shape_props.h"

namespace {

constexpr uint16_t kPptFillType = 0x0180;
constexpr uint16_t kPptFillColor = 0x0181;
constexpr uint16_t kPptFillBackColor = 0x0183;
constexpr uint16_t kPptFillBlip = 0x0186;
constexpr uint16_t kPptFillAngle = 0x018B;
constexpr uint16_t kPptFillFocus = 0x018C;
constexpr uint16_t kPptFillToLeft = 0x018D;
constexpr uint16_t kPptFillToTop = 0x018E;
constexpr uint16_t kPptFillToRight = 0x018F;
constexpr uint16_t kPptFillToBottom = 0x0190;
constexpr uint16_t kPptFillBooleans = 0x01BF;
constexpr uint16_t kPptPatternBlipFlags = 0x01BD;
// A 16.16 fixed-point angle: -90 x 65536 as a 32-bit two's complement word, so the high half
// 0xFFA6 is -90.
constexpr uint32_t kPptMinus90Degrees = 0xFFA60000;

struct PptGradientRow {
  // Either number selects the row; a gradient with a single number repeats it, as 54 and 55 do.
  int32_t patterns[2];
  uint32_t type;
  bool angle;
  int32_t focus;  // 0: none written
  uint32_t toSides;   // left and right
  uint32_t toEnds;    // top and bottom
};

// The gradient fills by pattern number.
constexpr PptGradientRow kPptGradientRows[] = {
    {{50, 69}, 7, true, 100, 0, 0},          {{51, 66}, 7, true, 0, 0, 0},
    {{52, 67}, 7, false, 100, 0, 0},         {{53, 68}, 7, false, 0, 0, 0},
    {{54, 54}, 7, true, 50, 0, 0},           {{55, 55}, 7, false, -50, 0, 0},
    {{56, 61}, 5, false, 100, 0, 0},         {{57, 62}, 5, false, 100, 0x10000, 0},
    {{58, 63}, 5, false, 100, 0, 0x10000},   {{59, 64}, 5, false, 100, 0x10000, 0x10000},
    {{60, 65}, 6, false, 100, 0x8000, 0x8000},
};

struct PptMapRow {
  int32_t from;
  int32_t to;
};

constexpr PptMapRow kPptArrowheads[] = {{1, 2},  {5, 2},  {7, 2},  {16, 2}, {20, 2}, {2, 1},  {4, 1},
                                        {6, 1},  {8, 1},  {17, 1}, {3, 5},  {12, 4}, {13, 4}, {26, 3},
                                        {27, 3}};
constexpr PptMapRow kPptDashings[] = {{2, 1}, {7, 1}, {11, 1}, {3, 3}, {4, 4},  {13, 4}, {5, 5}, {15, 5},
                                      {6, 8}, {8, 2}, {10, 2}, {12, 2}, {9, 10}, {14, 7}, {16, 9}};

// First match wins. Returning 0 for an unknown key is unambiguous because no row in either table
// maps to 0; line pattern 1, for one, has no row and so gets no dashing.
int32_t LookUpPptMap(const PptMapRow* rows, size_t count, int32_t from) {
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].from == from) return rows[i].to;
  }
  return 0;
}

}  // namespace

int32_t PptArrowheadOf(int32_t lineEndKind) {
  return LookUpPptMap(kPptArrowheads, std::size(kPptArrowheads), lineEndKind);
}

int32_t PptDashingOf(int32_t linePattern) { return LookUpPptMap(kPptDashings, std::size(kPptDashings), linePattern); }

void SetPptFillProperties(const PptStyleValues& style, CPptShapeProps& props, const PptPatternBlipMaker& makeBlip) {
  const int32_t p = style.fillPattern;
  // The high half says which flag is given, the low half its value: 0x0010 over 0x0000 turns the
  // fill off. Type and colours below are still written.
  if (p == 0 || !style.filledGeometry) props.SetSimple(kPptFillBooleans, 0x00100000);
  if (p == 0 || p == 1) {
    props.SetSimple(kPptFillType, 0);
  } else if (p >= 2 && p <= 39) {
    props.SetSimple(kPptFillType, 1);
    props.SetSimple(kPptPatternBlipFlags, 0);
    // A null maker counts as no picture, and index 0 is not written.
    const uint32_t blip = makeBlip ? makeBlip(p) : 0;
    if (blip != 0) props.SetSimple(kPptFillBlip, blip, true);
  } else {
    // Pattern 58 gives type 5, focus 100 and 0x10000 at top and bottom, with no angle or sides.
    // Numbers without a row, such as 45, get no type, only the two colours below.
    for (const PptGradientRow& row : kPptGradientRows) {
      if (row.patterns[0] != p && row.patterns[1] != p) continue;
      props.SetSimple(kPptFillType, row.type);
      if (row.angle) props.SetSimple(kPptFillAngle, kPptMinus90Degrees);
      // A negative focus travels as its two's complement word: -50 becomes 0xFFFFFFCE.
      if (row.focus != 0) props.SetSimple(kPptFillFocus, static_cast<uint32_t>(row.focus));
      if (row.toSides != 0) {
        props.SetSimple(kPptFillToLeft, row.toSides);
        props.SetSimple(kPptFillToRight, row.toSides);
      }
      if (row.toEnds != 0) {
        props.SetSimple(kPptFillToTop, row.toEnds);
        props.SetSimple(kPptFillToBottom, row.toEnds);
      }
      break;
    }
  }
  // Patterns and gradients run from the pattern colour to the fill colour; a solid fill is the
  // fill colour over the pattern colour.
  const bool twoColour = (p >= 2 && p <= 39) || (p >= 50 && p <= 69);
  props.SetSimple(kPptFillColor, twoColour ? style.fillPatColor : style.fillColor);
  props.SetSimple(kPptFillBackColor, twoColour ? style.fillColor : style.fillPatColor);
}

void SetPptLineProperties(const PptStyleValues& style, CPptShapeProps& props) {
  props.SetSimple(0x01C0, style.lineColor);
  // Widened to 64 bits since the product passes the int32_t range from weight 596524 on. Weight 2
  // gives 7200 EMU; 0 and 1 write no width.
  if (style.lineWeight > 1) props.SetSimple(0x01CB, static_cast<uint32_t>(static_cast<int64_t>(style.lineWeight) * 3600));
  props.SetSimple(0x017F, 0x00001001);
  if (const int32_t head = PptArrowheadOf(style.lineBegin); head != 0) props.SetSimple(0x01D0, static_cast<uint32_t>(head));
  if (const int32_t head = PptArrowheadOf(style.lineEnd); head != 0) props.SetSimple(0x01D1, static_cast<uint32_t>(head));
  if (style.lineEndsSize <= 3) {
    // Sizes 2 and 3 become 1 and 2, and whatever is lower becomes 0; the same value goes to all
    // four properties.
    const uint32_t w = style.lineEndsSize == 2 ? 1 : style.lineEndsSize == 3 ? 2 : 0;
    for (uint16_t id = 0x01D2; id <= 0x01D5; ++id) props.SetSimple(id, w);
  }
  // Colour, weight and ends are already written for pattern 0; only the line flag and the dashing
  // are left out.
  if (style.linePattern == 0) return;
  props.SetSimple(0x01FF, 0x00080008);
  if (const int32_t dashing = PptDashingOf(style.linePattern); dashing != 0) {
    props.SetSimple(0x01CE, static_cast<uint32_t>(dashing));
  }
}

void SetPptShadowProperties(const PptStyleValues& style, CPptShapeProps& props) {
  if (style.shadowPattern == 0) return;
  props.SetSimple(0x0201, style.shadowColor);
  props.SetSimple(0x0202, style.shadowPatColor);
  props.SetSimple(0x0205, 76200);
  props.SetSimple(0x0206, 76200);
  props.SetSimple(0x023F, 0x00020002);
}

void SetPptStyleProperties(const PptStyleValues& style, CPptShapeProps& props, const PptPatternBlipMaker& makeBlip) {
  SetPptFillProperties(style, props, makeBlip);
  SetPptLineProperties(style, props);
  SetPptShadowProperties(style, props);
}
