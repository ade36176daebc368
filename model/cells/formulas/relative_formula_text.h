// The texts of the generated formulas that keep a child relative to its owner's frame: a text
// block to its paint, a group member to its group, control handles and connection points to
// their paint, and the glue formulas of a dropped control handle.
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/property_ids.h"

// What a child's formula is written from: the owner's Width and Height, the child's value of
// the cell and its own width, height and angle.
struct KVRelativeFormulaInput {
  KVPropertyId id = kPropNone;
  bool textBlockChild = false;  // a text block of its paint; otherwise a group member
  bool oneDimensional = false;
  double ownerWidth = 0.0;
  double ownerHeight = 0.0;
  double value = 0.0;
  double childWidth = 0.0;
  double childHeight = 0.0;
  double childAngle = 0.0;
  bool removeWhenDegenerate = false;
};

// The formula text; empty for an id that gets none. `remove` is set when the formula is to be
// removed instead (a zero reference with removeWhenDegenerate).
std::u16string RelativeFormulaText(const KVRelativeFormulaInput& input, bool& remove);
// The behaviour formula of control row n (1-based) for X (Width) or Y (Height).
std::u16string ControlFormulaText(bool x, int32_t n, double value, double size, double docScale,
                                  const std::u16string& scaleName = u"DocScale");
// Control handle glued to connection point n (1-based) of shape s.
std::u16string ControlGlueXText(int32_t shapeId, int32_t n);
std::u16string ControlGlueYText(int32_t shapeId, int32_t n);
// Control handle glued to a guide: a vertical guide holds x by its GPinX, a horizontal one y.
std::u16string ControlGuideText(bool xCell, bool verticalGuide, int32_t guideId, double x, double y);
