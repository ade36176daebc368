// The text one cell of the object table gives the edit box or the clipboard. A cell has four
// texts; which one a user gets depends on the keys held and on the table's display mode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKVSITable;

enum class KVCellTextMode {
  kFormula,   // the formula text, with units in the document's units
  kRawValue,  // the value without units or conversion
  kReference, // the name a formula uses for the cell
  kValue,     // the value with units in the document's units
};

// Alt asks for the reference, Ctrl for the text the display does not show (the value in formula
// display, the raw value in value display); otherwise the formula, except that in value display
// a cell without a formula gives its value. `modifiers` are kModifier* bits.
KVCellTextMode ChooseCellTextMode(int modifiers, bool formulaDisplay, bool cellHasFormula);

// The cell's text in the mode; empty outside the grids. A cell that is no property cell gives
// its own text in every mode.
std::u16string CellTextInMode(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section,
                              int32_t row, int32_t column, KVCellTextMode mode, int32_t lengthUnit,
                              int32_t angleUnit);

// The cell's text for the keys held, in the grid's own display mode.
std::u16string CellTextForKeys(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section,
                               int32_t row, int32_t column, int modifiers, int32_t lengthUnit,
                               int32_t angleUnit);

// The name formulas use for the cell: geometry cells carry their row (less the two rows above
// the first one) and the number of their geometry grid, counted in the stack.
std::u16string CellReferenceName(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section,
                                 int32_t row, int32_t column);
