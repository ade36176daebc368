// The cells of a Visio shape's text sections (Char, Para, TextBlock and Tab rows) and the model
// cells they go to. Most cells convert one to one through the property id; the few that change
// another cell's value (a font scale, strike-through, a background counted from 1) are worked
// in here once the section's cells are stored.
#pragma once

#include <span>
#include <string_view>

#include "formats/visio/visio_geometry_records.h"
#include "model/cells/property_ids.h"

class CKVCharacterRow;
class CKVParagraphRow;
class CKVTextBlockFormat;
class KVVisioWarnings;

struct KVVisioTextCell {
  std::u16string_view name;  // the Visio cell
  KVPropertyId id;           // the cell of a shape's text
  KVPropertyId styleId;      // its twin in a named style
  // The style function through which a shape's cell follows its text style.
  std::u16string_view function;
};

std::span<const KVVisioTextCell> VisioCharCells();
std::span<const KVVisioTextCell> VisioParaCells();
std::span<const KVVisioTextCell> VisioTextBlockCells();
std::span<const KVVisioTextCell> VisioTabCells();

// After the row's table cells: FontScale scales the size (rounded up, for a scale above 0 up to
// 6), Strikethru sets or clears the strike bit, DblUnderline sets the underline bit. Only cells
// the section holds count; a scale that is no number is refused with a warning.
void FinishVisioCharRow(CKVCharacterRow& row, const KVVisioCellLookup& cells,
                        KVVisioWarnings& warnings);
// The model has no alignment past justified.
void FinishVisioParaRow(CKVParagraphRow& row);
// A background read from the section counts palette entries from 1 with 0 for none; a
// transparency of one half or more leaves no background.
void FinishVisioTextBlock(CKVTextBlockFormat& format, const KVVisioCellLookup& cells,
                          KVVisioWarnings& warnings);
