/*
 * Finds one cell in the stack of grids and gives one of its texts, or its name in formulas.
 * CellTextForKeys picks the mode from the held keys, the grid's display mode and whether the cell
 * has a formula; CellTextInMode then asks the cell for that text or hands over to
 * CellReferenceName, which builds the name from the property id and the row. Nothing here keeps
 * state, and a position without a cell gives an empty text.
 */
#include "objtable/grid_cell_text.h"

#include "model/cells/objects/si_table.h"
#include "model/cells/property_ids.h"
#include "shell/base_view.h"

namespace {

const CKVSITable* GridAt(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section) {
  if (section < 0 || section >= static_cast<int32_t>(sections.size())) return nullptr;
  return sections[static_cast<size_t>(section)].get();
}

// Null stands both for a missing cell and for one of another kind; CellReferenceName asks the grid
// again to tell them apart. The kind test is what makes the cast valid.
const CKVTablePropertyCell* PropertyCellAt(const CKVSITable& grid, int32_t row, int32_t column) {
  const CKVTableCell* cell = grid.GetCell(row, column);
  if (cell == nullptr || !cell->IsKindOf(kKindTablePropertyCell)) return nullptr;
  return static_cast<const CKVTablePropertyCell*>(cell);
}

// 1-based: the geometry grids up to and including this one.
int32_t GeometryNumber(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section) {
  int32_t number = 0;
  // Counts through the section itself: in a stack of geometry, tabs, geometry the last one gets 2.
  // The index is not checked here, so GridAt must have accepted it before.
  for (int32_t s = 0; s <= section; ++s) {
    if (sections[static_cast<size_t>(s)]->GetSectionBit() == kSectionGeometry) ++number;
  }
  return number;
}

}  // namespace

KVCellTextMode ChooseCellTextMode(int modifiers, bool formulaDisplay, bool cellHasFormula) {
  // Tested before Ctrl, so Alt and Ctrl together still give the reference.
  if ((modifiers & kModifierAlt) != 0) return KVCellTextMode::kReference;
  if ((modifiers & kModifierCtrl) != 0) return formulaDisplay ? KVCellTextMode::kValue : KVCellTextMode::kRawValue;
  if (!formulaDisplay && !cellHasFormula) return KVCellTextMode::kValue;
  return KVCellTextMode::kFormula;
}

std::u16string CellReferenceName(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section,
                                 int32_t row, int32_t column) {
  const CKVSITable* grid = GridAt(sections, section);
  if (grid == nullptr) return {};
  const CKVTablePropertyCell* cell = PropertyCellAt(*grid, row, column);
  if (cell == nullptr) {
    const CKVTableCell* other = grid->GetCell(row, column);
    // Without a property there is no name to build, so the cell's own text is given, with 0 for
    // both units.
    return other != nullptr ? other->GetText(true, true, 0, 0) : std::u16string();
  }
  std::u16string name;
  switch (grid->GetSectionBit()) {
    case kSectionGeometry:
      // Row 3 of the second geometry grid is passed on as row 1 with grid number 2.
      FormatPropertyName(name, cell->GetPropertyId(), row - 2, GeometryNumber(sections, section));
      break;
    case kSectionCharacter:
    case kSectionParagraph:
      // One row is taken off here: grid row 1 becomes row 0.
      FormatPropertyName(name, cell->GetPropertyId(), row - 1, 0);
      break;
    case kSectionTabs:
      FormatPropertyName(name, cell->GetPropertyId(), row - 2, 0);
      break;
    default:
      FormatPropertyName(name, cell->GetPropertyId(), row, 0);
      break;
  }
  return name;
}

std::u16string CellTextInMode(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section,
                              int32_t row, int32_t column, KVCellTextMode mode, int32_t lengthUnit,
                              int32_t angleUnit) {
  const CKVSITable* grid = GridAt(sections, section);
  const CKVTableCell* cell = grid != nullptr ? grid->GetCell(row, column) : nullptr;
  if (cell == nullptr) return {};
  switch (mode) {
    case KVCellTextMode::kFormula: return cell->GetText(true, true, lengthUnit, angleUnit);
    case KVCellTextMode::kRawValue: return cell->GetText(false, false, lengthUnit, angleUnit);
    case KVCellTextMode::kValue: return cell->GetText(false, true, lengthUnit, angleUnit);
    case KVCellTextMode::kReference: return CellReferenceName(sections, section, row, column);
  }
  return {};
}

std::u16string CellTextForKeys(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section,
                               int32_t row, int32_t column, int modifiers, int32_t lengthUnit,
                               int32_t angleUnit) {
  const CKVSITable* grid = GridAt(sections, section);
  const CKVTableCell* cell = grid != nullptr ? grid->GetCell(row, column) : nullptr;
  if (cell == nullptr) return {};
  const KVCellTextMode mode = ChooseCellTextMode(modifiers, grid->IsFormulaMode(), cell->HasFormula());
  return CellTextInMode(sections, section, row, column, mode, lengthUnit, angleUnit);
}
