// Turning the text typed into the object table's edit box into the focused cell's formula: the
// text is trimmed, a plain number gets the units the cell shows, the result is compiled on trial,
// and only a text that compiles is set, in one user action of the document, so one Undo brings
// the old formula back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKVDocument;
class CKVSIOwner;
class CKVSITable;
class KVFormula;

// The text a number typed into a cell becomes before it is compiled; the text itself when it is
// no number with a known unit after it. Nothing for an empty text or a number that is not a
// number. `display` is the cell's display type (kGridLength, kGridAngle, ...), `formulaDisplay`
// the table's display mode; the units are the document's.
std::optional<std::u16string> NormalizeCellText(std::u16string_view text, int32_t display, bool formulaDisplay,
                                                int32_t lengthUnit, int32_t angleUnit);

// The unit whose short name ("mm", "in", "deg", ...) the text is, a trailing '.' and leading
// blanks aside; -1 for none.
int32_t FindUnitByShortName(std::u16string_view text);

// Whether a compiled formula counts as the user's own. False only where the program writes
// proportional formulas itself and the formula has that form (a reference times a number): the
// geometry grids' coordinates after their two heading rows (X and A on Width, Y and B on Height)
// and the transform's local pin (LocPinX on Width, LocPinY on Height).
bool IsUserFormula(int32_t sectionKind, int32_t row, int32_t column, int32_t propertyId,
                   const KVFormula& compiled);

// Where the text goes.
struct KVCellEditTarget {
  CKVDocument* document = nullptr;
  CKVSIOwner* owner = nullptr;
  const std::vector<std::unique_ptr<CKVSITable>>* sections = nullptr;
  int32_t section = -1;
  int32_t row = -1;
  int32_t column = -1;
  bool formulaDisplay = true;
  int32_t lengthUnit = 0;
  int32_t angleUnit = 0;
};

enum class KVCellApply {
  kRefused,        // nothing changed: no cell, an empty text, or a text that does not compile
  kApplied,        // the cell holds the new formula
  kAppliedRebind,  // the same, and the grids must be built again (an action's row changed)
};

// Applies the text to the cell; the grids still show the old texts afterwards (a refresh or a
// rebind brings the new ones).
KVCellApply ApplyTextToCell(const KVCellEditTarget& target, std::u16string_view text);
