#include "formats/visio/visio_cell_values.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "formats/visio/visio_color_text.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_units.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property.h"

namespace {

enum class VisioValue {
  kText,  // the cell's own text rule
  kLength,
  kAngle,
  kParentY,
  kLocalY,
  kShapeY,
  kTextY,
  kLineWeight,
  kLineSpacing,
  kFontSize,
  kPoints,
  kColor,
  kInvertedBool,
  kBool,
  kTabAlign,
  kResize,
  kLowBits,
};

// A named style's cell by its place in the style cell list.
constexpr KVPropertyId Style(int32_t index) { return kPropStyleFirst + index; }

struct VisioIdRange {
  KVPropertyId first;
  KVPropertyId last;
  VisioValue value;
};

constexpr VisioIdRange kVisioIdRanges[] = {
    {kPropWidth, kPropHeight, VisioValue::kLength},
    {kPropAngle, kPropAngle, VisioValue::kAngle},
    {kPropGPinX, kPropGPinX, VisioValue::kLength},
    {kPropGPinY, kPropGPinY, VisioValue::kParentY},
    {kPropLocPinX, kPropLocPinX, VisioValue::kLength},
    {kPropLocPinY, kPropLocPinY, VisioValue::kLocalY},
    {kPropBeginX, kPropBeginX, VisioValue::kLength},
    {kPropBeginY, kPropBeginY, VisioValue::kParentY},
    {kPropEndX, kPropEndX, VisioValue::kLength},
    {kPropEndY, kPropEndY, VisioValue::kParentY},
    {kPropGeometryX, kPropGeometryX, VisioValue::kLength},
    {kPropGeometryY, kPropGeometryY, VisioValue::kLocalY},
    {kPropGeometryA, kPropGeometryA, VisioValue::kLength},
    {kPropGeometryB, kPropGeometryB, VisioValue::kLocalY},
    // An elliptical arc's axis angle turns the other way like every angle (the writer turns it
    // back); its aspect ratio (C) takes the text as it is.
    {kPropGeometryD, kPropGeometryD, VisioValue::kAngle},
    {kPropGeometryVisible, kPropGeometryFilled, VisioValue::kInvertedBool},
    {kPropTextWidth, kPropTextHeight, VisioValue::kLength},
    {kPropTextAngle, kPropTextAngle, VisioValue::kAngle},
    {kPropTextPinX, kPropTextPinX, VisioValue::kLength},
    {kPropTextPinY, kPropTextPinY, VisioValue::kTextY},
    {kPropTextGPinX, kPropTextGPinX, VisioValue::kLength},
    {kPropTextGPinY, kPropTextGPinY, VisioValue::kShapeY},
    {kPropTopMargin, kPropRightMargin, VisioValue::kLength},
    {kPropTextBkgnd, kPropTextBkgnd, VisioValue::kColor},
    {kPropDefTabStop, kPropDefTabStop, VisioValue::kLength},
    {kPropTabAlign, kPropTabAlign, VisioValue::kTabAlign},
    {kPropTabPos, kPropTabPos, VisioValue::kLength},
    {kPropLineWeight, kPropLineWeight, VisioValue::kLineWeight},
    {kPropLineColor, kPropLineColor, VisioValue::kColor},
    // The shadow pattern reads as a colour does: a palette number.
    {kPropFillPatColor, kPropShadowColor, VisioValue::kColor},
    {kPropShowObjHandles, kPropShowAlignBox, VisioValue::kInvertedBool},
    {kPropNonPrinting, kPropNonPrinting, VisioValue::kBool},
    {kPropResizeBehaviour, kPropResizeBehaviour, VisioValue::kResize},
    {kPropShowText, kPropShowText, VisioValue::kInvertedBool},
    {kPropControlsX, kPropControlsX, VisioValue::kLength},
    {kPropControlsY, kPropControlsY, VisioValue::kLocalY},
    {kPropControlsXDyn, kPropControlsXDyn, VisioValue::kLength},
    {kPropControlsYDyn, kPropControlsYDyn, VisioValue::kLocalY},
    {kPropConnectX, kPropConnectX, VisioValue::kLength},
    {kPropConnectY, kPropConnectY, VisioValue::kLocalY},
    {kPropCharSize, kPropCharSize, VisioValue::kFontSize},
    {kPropCharColor, kPropCharColor, VisioValue::kColor},
    {kPropCharStyle, kPropCharStyle, VisioValue::kLowBits},
    {kPropCharPos, kPropCharPos, VisioValue::kLowBits},
    {kPropCharSpacing, kPropCharSpacing, VisioValue::kPoints},
    {kPropParaFirstInd, kPropParaRightInd, VisioValue::kLength},
    {kPropParaHAlign, kPropParaHAlign, VisioValue::kLowBits},
    {kPropParaBeforeSpacing, kPropParaAfterSpacing, VisioValue::kLength},
    {kPropParaLineSpacing, kPropParaLineSpacing, VisioValue::kLineSpacing},
    {kPropCornersRounding, kPropCornersRounding, VisioValue::kLength},
    // The named styles' twins: line, fill and shadow, character, paragraph, text block.
    {Style(1), Style(1), VisioValue::kLineWeight},
    {Style(2), Style(2), VisioValue::kColor},
    {Style(7), Style(11), VisioValue::kColor},
    {Style(13), Style(13), VisioValue::kFontSize},
    {Style(14), Style(14), VisioValue::kColor},
    {Style(15), Style(16), VisioValue::kLowBits},
    {Style(18), Style(18), VisioValue::kPoints},
    {Style(19), Style(21), VisioValue::kLength},
    {Style(22), Style(22), VisioValue::kLowBits},
    {Style(23), Style(24), VisioValue::kLength},
    {Style(25), Style(25), VisioValue::kLineSpacing},
    {Style(27), Style(30), VisioValue::kLength},
    {Style(31), Style(31), VisioValue::kColor},
    {Style(32), Style(32), VisioValue::kLength},
};

VisioValue ValueOfId(KVPropertyId id) {
  for (const VisioIdRange& range : kVisioIdRanges) {
    if (id >= range.first && id <= range.last) return range.value;
  }
  return VisioValue::kText;
}

bool IsRealCell(const CKVProperty& cell) {
  return cell.IsKindOf(kKindDoubleProp) || cell.IsKindOf(kKindFloatProp) ||
         cell.IsKindOf(kKindRefDoubleProp);
}

// Visio's tab alignments 0-3 (left, centre, right, decimal) in the model's order.
void StoreTabAlign(CKVProperty& cell, int32_t visio) {
  static constexpr int32_t kModel[] = {0, 2, 1, 3};
  if (visio >= 0 && visio <= 3) cell.SetLong(kModel[visio]);
}

// Visio's resize modes 0-2 run the model's behaviours backwards.
void StoreResize(CKVProperty& cell, int32_t visio) {
  if (visio >= 0 && visio <= 2) cell.SetLong(2 - visio);
}

// The rounding of a length written with six decimals of an inch, in model units (0.000127),
// with room to spare.
constexpr double kLineWeightSlack = 0.001;

// The model value of the kinds that store a real number; nothing for the others.
std::optional<double> RealValue(VisioValue kind, double number, const KVVisioHeights& heights) {
  switch (kind) {
    case VisioValue::kLength: return VisioLengthToModel(number, true);
    case VisioValue::kAngle: return VisioAngleToModel(number);
    case VisioValue::kParentY: return VisioYToModel(number, heights.parent, true);
    case VisioValue::kLocalY: return VisioYToModel(number, heights.local, true);
    case VisioValue::kShapeY: return VisioYToModel(number, heights.shape, true);
    case VisioValue::kTextY: return VisioYToModel(number, heights.text, true);
    // Down to a whole number, but a weight written with six decimals of an inch (8 tenths of a
    // millimetre as 0.031496, 7.999984) stays the whole number it was.
    case VisioValue::kLineWeight: return std::floor(VisioLengthToModel(number, true) + kLineWeightSlack);
    // A negative spacing is a factor of the font's height.
    case VisioValue::kLineSpacing:
      return number >= 0.0 ? VisioLengthToModel(number, true) : number * 75.0;
    case VisioValue::kPoints: return number * 72.0;
    default: return std::nullopt;
  }
}

}  // namespace

bool SetVisioCellValue(CKVProperty* cell, const std::u16string* text, KVPropertyId id,
                       const KVVisioHeights& heights) {
  if (cell == nullptr || text == nullptr) return false;
  const VisioValue kind = ValueOfId(id);
  if (kind == VisioValue::kText) {
    // A number cell's own rule would take an overflow as infinite.
    if (IsRealCell(*cell)) {
      cell->SetDouble(ParseVisioDouble(*text, 0.0));
    } else {
      cell->SetText(*text);
    }
    return true;
  }
  const double number = ParseVisioDouble(*text, 0.0);
  if (std::optional<double> value = RealValue(kind, number, heights)) {
    // A finite number can still overflow in the conversion.
    cell->SetDouble(std::isfinite(*value) ? *value : 0.0);
    return true;
  }
  switch (kind) {
    case VisioValue::kFontSize:
      cell->SetLong(VisioSizeToPoints(number).value_or(0));
      break;
    case VisioValue::kColor:
      cell->SetColor(VisioColorWord(*text));
      break;
    case VisioValue::kInvertedBool:
      cell->SetBool(!ParseVisioBool(*text));
      break;
    case VisioValue::kBool:
      cell->SetBool(ParseVisioBool(*text));
      break;
    case VisioValue::kTabAlign:
      StoreTabAlign(*cell, ParseVisioInt(*text, 0));
      break;
    case VisioValue::kResize:
      StoreResize(*cell, ParseVisioInt(*text, 0));
      break;
    case VisioValue::kLowBits:
      cell->SetByte(static_cast<uint8_t>(ParseVisioInt(*text, 0) & 7));
      break;
    default:
      break;
  }
  return true;
}
