// What a ruler shows, as numbers: the tick lengths for its thickness, the spacing and values of
// its ticks for the view's zoom, unit and drawing scale, and each tick with its label in the
// visible strip. Kept apart from the painting so that the rules can be checked one by one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The four tick lengths, longest first: labelled ticks, and the halves, quarters and eighths
// below them.
struct KVRulerTickLengths {
  int l1 = 0;
  int l2 = 0;
  int l3 = 0;
  int l4 = 0;
};

// `thickness` is the ruler's cross extent (its height when horizontal, its width when vertical).
KVRulerTickLengths RulerTickLengths(bool horizontal, int thickness);

// Feet with fractional inches, fractional inches and miles count in eighths; the rest in tenths.
bool IsFractionalRulerUnit(int unit);

// The ruler's scale along its axis, in the ruler's own pixels.
struct KVRulerScale {
  double pitch = 0.0;         // pixels between neighbouring ticks
  double valuePerTick = 0.0;  // the length in the document's unit from one tick to the next
  double origin = 0.0;        // where the zero point lies
};

// What the scale is computed from.
struct KVRulerAxis {
  double zoom = 1.0;           // the view's zoom, 1 at 100 %
  int unit = 0;                // the document's measurement unit
  double drawingScale = 1.0;   // the document's drawing scale
  double pixelsPerUnit = 0.0;  // the transform's resolution along the axis, at zoom 1
  // The zero point's device coordinate in the view plus the view's edge in the ruler.
  double origin = 0.0;
};

KVRulerScale ComputeRulerScale(const KVRulerAxis& axis);

// The label of a labelled tick: `length` in the unit, formatted without the unit's name; decimal
// units lose trailing zeros and then a trailing point ("1.500" reads "1.5", "2.000" reads "2").
std::u16string RulerLabelText(double length, int unit);

struct KVRulerTick {
  int pixel = 0;  // along the axis
  int length = 0;
  bool labelled = false;
  std::u16string label;  // only on labelled ticks
};

// The ticks before `farEdge` that reach the clip span [clipNear, clipFar]: unlabelled ticks on
// it, labelled ones where their label (10 pixels a character) may reach it, from before
// `nearEdge` too. A scale whose pitch is not a positive number, or that would give more
// ticks than any screen holds, gives none.
void CollectRulerTicks(const KVRulerScale& scale, const KVRulerTickLengths& lengths, int unit,
                       bool horizontal, int nearEdge, int farEdge, int clipNear, int clipFar,
                       std::vector<KVRulerTick>& out);

// A value taken to the nearest integer, halves away from zero.
int32_t RoundRulerValue(double value);
