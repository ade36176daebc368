/*
 * Builds formula texts from measured numbers, so that a child, a control handle or a glued point
 * follows its owner when the formula is evaluated. Lengths become factors of the owner's Width and
 * Height, positions become ratios, and one-dimensional children are derived from their end points.
 * The control texts choose between several anchoring rules at evaluation time, and the glue texts
 * turn a connection point or guide into local coordinates. Zero sizes are replaced by fixed
 * factors or, for child formulas on request, reported through `remove`.
 */
#include "model/cells/formulas/relative_formula_text.h"

#include <cmath>

#include "model/base/number_text.h"

namespace {

std::u16string F(double value) { return FormatFixedText(value); }
std::u16string D(int32_t value) { return FormatDecimalText(value); }

// "_HYP(<w>*a;<h>*b)" for a width (or height) that keeps its length when rotated.
std::u16string Hypotenuse(const std::u16string& prefix, double a, double b) {
  return u"_HYP(" + prefix + u"Width*" + F(a) + u";" + prefix + u"Height*" + F(b) + u")";
}

}  // namespace

std::u16string RelativeFormulaText(const KVRelativeFormulaInput& in, bool& remove) {
  remove = false;
  const double w = in.ownerWidth;
  const double h = in.ownerHeight;
  // A text block names the owner's cells directly; a group member reaches them through its parent.
  const std::u16string prefix = in.textBlockChild ? u"" : u"Parent.";
  auto widthForm = [&](double length, double cosine, double sine) -> std::u16string {
    // Only a zero width asks for removal here; a zero height just drops the second term.
    if (w == 0 && in.removeWhenDegenerate) {
      remove = true;
      return {};
    }
    // Splits the rotated length along the owner's axes. With length 50, angle 0 and an owner of
    // 200 by 100, a is 0.25 and b is 0. At 30 degrees a is about 0.217 and b is 0.25, and the
    // hypotenuse of 43.3 and 25 is 50 again. The sign is dropped because the terms are squared.
    double a = w == 0 ? 1.0 : std::fabs(length * cosine / w);
    double b = h == 0 ? 0.0 : std::fabs(length * sine / h);
    return Hypotenuse(prefix, a, b);
  };
  auto heightForm = [&](double length, double cosine, double sine) -> std::u16string {
    if (h == 0 && in.removeWhenDegenerate) {
      remove = true;
      return {};
    }
    // Sine and cosine change places against widthForm, since the height runs at a right angle to
    // the width. The zero height decides removal here.
    double a = w == 0 ? 0.0 : std::fabs(length * sine / w);
    double b = h == 0 ? 1.0 : std::fabs(length * cosine / h);
    return Hypotenuse(prefix, a, b);
  };
  auto ratio = [&](bool horizontal) -> std::u16string {
    double size = horizontal ? w : h;
    if (size == 0 && in.removeWhenDegenerate) {
      remove = true;
      return {};
    }
    // A value of 30 in a width of 200 gives the factor 0.15. With a zero size there is no ratio,
    // so the middle, 0.5, is used.
    return prefix + (horizontal ? u"Width*" : u"Height*") + F(size == 0 ? 0.5 : in.value / size);
  };
  double c = std::cos(in.childAngle);
  double s = std::sin(in.childAngle);
  KVPropertyId id = in.id;
  // This branch ignores oneDimensional, and ids it does not list, such as the angle, get empty
  // text.
  if (in.textBlockChild) {
    switch (id) {
      case kPropWidth:
      case kPropTextWidth: return widthForm(in.childWidth, c, s);
      case kPropHeight:
      case kPropTextHeight: return heightForm(in.childHeight, c, s);
      case kPropGPinX: case kPropTextGPinX: case kPropBeginX: case kPropEndX:
      case kPropTextBeginX: case kPropTextEndX: return ratio(true);
      case kPropGPinY: case kPropTextGPinY: case kPropBeginY: case kPropEndY:
      case kPropTextBeginY: case kPropTextEndY: return ratio(false);
      case kPropEventMove:
      case kPropTextEventMove: return u"EventMove";
      default: return {};
    }
  }
  switch (id) {
    case kPropWidth:
      // The end points carry the ratios to the owner; width, angle and pin of a one-dimensional
      // child then follow from them. Height still uses heightForm.
      return in.oneDimensional ? u"_HYP(EndX-BeginX;EndY-BeginY)" : widthForm(in.childWidth, c, s);
    case kPropHeight: return heightForm(in.childHeight, c, s);
    case kPropAngle:
      return in.oneDimensional ? u"FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)" : u"";
    case kPropGPinX: return in.oneDimensional ? u"(BeginX+EndX)*0.5" : ratio(true);
    case kPropGPinY: return in.oneDimensional ? u"(BeginY+EndY)*0.5" : ratio(false);
    case kPropBeginX:
    case kPropEndX: return ratio(true);
    case kPropBeginY:
    case kPropEndY: return ratio(false);
    case kPropEventMove: return u"Parent.EventMove";
    default: return {};
  }
}

std::u16string ControlFormulaText(bool x, int32_t n, double value, double size, double docScale,
                                  const std::u16string& scaleName) {
  const std::u16string b = x ? u"Controls.XBehaviour" + D(n) : u"Controls.YBehaviour" + D(n);
  const std::u16string dim = x ? u"Width" : u"Height";
  // A zero scale counts as 1, which keeps the divisions below finite.
  double s = docScale == 0 ? 1.0 : docScale;
  double r = size == 0 ? 0.0 : value / size;
  // Each branch gives the present value at the present size and scale, so the behaviours differ
  // only once one of these changes. With value 30, size 100 and scale 2, the proportional form is
  // Width*0.3, the fixed one 15*DocScale, the one from the centre Width/2-10*DocScale and the one
  // from the far edge Width-35*DocScale, all 30. Behaviours not listed end in the proportional
  // form.
  return u"_IF(_OR(" + b + u"<2;_OR(" + b + u"=5;" + b + u"=6));" + dim + u"*" + F(r) +
         u";_IF(_OR(" + b + u"=2;" + b + u"=7);" + F(value / s) + u"*" + scaleName + u";_IF(_OR(" + b +
         u"=3;" + b + u"=8);" + dim + u"/2-" + F((size / 2 - value) / s) + u"*" + scaleName + u";_IF(_OR(" +
         b + u"=4;" + b + u"=9);" + dim + u"-" + F((size - value) / s) + u"*" + scaleName + u";" + dim +
         u"*" + F(r) + u"))))";
}

namespace {

// "ShapeIDs._WORLDX(ShapeIDs.Connect.Xn;<yPrefix>s.Connect.Yn);ShapeIDs._WORLDY(...)".
std::u16string WorldPointArgs(int32_t s, int32_t n, const std::u16string& firstYPrefix) {
  std::u16string id = u"ShapeID" + D(s);
  std::u16string x = id + u".Connect.X" + D(n);
  std::u16string y = id + u".Connect.Y" + D(n);
  // Writes two arguments, the point's world x and world y, both made from the same Xn and Yn.
  // `firstYPrefix` replaces the name in the first y reference alone: shape 5, point 2 with ObjID
  // gives ObjID5.Connect.Y2 there and ShapeID5.Connect.Y2 in the second call.
  return id + u"._WORLDX(" + x + u";" + firstYPrefix + D(s) + u".Connect.Y" + D(n) + u");" + id +
         u"._WORLDY(" + x + u";" + y + u")";
}

}  // namespace

std::u16string ControlGlueXText(int32_t shapeId, int32_t n) {
  return u"_LOCALX(" + WorldPointArgs(shapeId, n, u"ShapeID") + u")";
}

// The Y formula names its first y reference through ObjID, as the program has always written it.
std::u16string ControlGlueYText(int32_t shapeId, int32_t n) {
  return u"_LOCALY(" + WorldPointArgs(shapeId, n, u"ObjID") + u")";
}

std::u16string ControlGuideText(bool xCell, bool verticalGuide, int32_t guideId, double x, double y) {
  const std::u16string function = xCell ? u"_LOCALX(" : u"_LOCALY(";
  // Both cells get the same point and differ in the outer function. For vertical guide 7 the point
  // is ServiceID7.GPinX with y as a constant; for a horizontal one x is the constant and GPinY is
  // followed.
  if (verticalGuide) {
    return function + u"ServiceID" + D(guideId) + u".GPinX;" + FormatGeneralText(y) + u")";
  }
  return function + FormatGeneralText(x) + u";ServiceID" + D(guideId) + u".GPinY)";
}
