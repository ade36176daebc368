// The values of a Visio drawing's cells as the model's cells take them. The property id of the
// model cell decides the conversion: lengths from inches, y values turned over against a
// reference height, angles negated, font sizes in points, colours, the booleans Visio states the
// other way round (NoFill against Filled) and a few small enumerations; any other cell takes the
// text through its own text rule.
#pragma once

#include <optional>
#include <string>

#include "model/cells/property_ids.h"

class CKVProperty;

// The heights, in model units, that y values are turned over against; nothing where the reader
// has none, and the value then converts as a plain length.
struct KVVisioHeights {
  // The container's height (a group being filled), else the page height over the drawing scale.
  std::optional<double> parent;
  // The current object's Height, else the page height.
  std::optional<double> local;
  // The current object's Height.
  std::optional<double> shape;
  // The height of the current object's text block.
  std::optional<double> text;
};

// Stores the cell text of a Visio drawing in `cell`, the model cell of property `id`, through the
// cell's own setters; the cell's formula is the caller's. A text that holds no number where a
// number is wanted counts as 0, and so does a number that is not finite or overflows once
// converted. False, with nothing changed, without a cell or a text.
bool SetVisioCellValue(CKVProperty* cell, const std::u16string* text, KVPropertyId id,
                       const KVVisioHeights& heights);
