/*
 * Holds a section's cells as rows, turns them into display text, and answers hit tests and cursor
 * moves over them. Row 0 is the caption row, created with the grid, and callers append data rows
 * and fill them with caption or property cells. Text requests go from the grid through the row to
 * the cell, which applies the grid's formula mode and the caller's units. The navigation methods
 * share one editability test and take the current position as in-out arguments.
 */
#include "model/cells/objects/si_table.h"

#include "model/cells/objects/si_owner.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdio>

#include "model/base/length_units.h"
#include "model/cells/property.h"
#include "platform/text_encoding.h"

namespace {

// Widening char by char is enough because the formats and units passed here yield ASCII only;
// snprintf cuts anything beyond 63 characters.
std::u16string FormatNumber(const char* format, double value, const char* unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value, unit);
  std::string narrow(buffer);
  return std::u16string(narrow.begin(), narrow.end());
}

std::u16string Quoted(const std::u16string& text) { return u"\"" + text + u"\""; }

// Indexed by bit position, so the order must follow KVSectionBit: kSectionGeometry is 0x40, bit 6,
// and entry 6 is "Geometry".
const char16_t* const kSectionCaptions[] = {
    u"Transform", u"Line Properties", u"Fill Format", u"Protection", u"Controls",
    u"Miscellaneous", u"Geometry", u"Connect", u"Variables", u"Character Format",
    u"Paragraph Format", u"Text Block Format", u"Text Transform", u"EndPoints", u"Actions",
    u"Text Field", u"Custom Properties", u"Text Tabs Table", u"Glue Info",
};

}  // namespace

// The bit must match exactly; zero or a combination such as 0x3 gets the empty caption.
const char16_t* SectionCaption(int32_t sectionBit) {
  for (size_t i = 0; i < std::size(kSectionCaptions); ++i) {
    if (sectionBit == (int32_t{1} << i)) return kSectionCaptions[i];
  }
  return u"";
}

// ---- cells ----

bool CKVTablePropertyCell::HasFormula() const { return m_cell != nullptr && m_cell->HasFormula(); }

std::u16string CKVTablePropertyCell::GetText(bool formulaMode, bool formatted, int32_t lengthUnit,
                                             int32_t angleUnit) const {
  if (m_cell == nullptr) return std::u16string();
  // The captured text is a snapshot from when the cell was added, so a formula changed later shows
  // its old text until the row is built again.
  if (formulaMode && HasFormula()) return m_captured;
  std::u16string plain = m_cell->GetText();
  // Returning before the switch means formula mode shows even a kGridHidden cell's value.
  if (formulaMode || !formatted) return m_display == kGridText ? Quoted(plain) : plain;
  switch (m_display) {
    case kGridLength: {
      std::u16string out;
      FormatLengthWithUnits(out, m_cell->GetDouble(), lengthUnit, true);
      return out;
    }
    case kGridAngle:
      if (angleUnit == kGridAngleDegrees) {
        return FormatNumber("%2.2g %s", m_cell->GetDouble() * 57.29578, "deg");
      }
      // Values are held in radians, so every unit code other than degrees prints them unconverted.
      return FormatNumber("%g %s", m_cell->GetDouble(), "rad");
    case kGridHidden: return std::u16string();
    case kGridText: return Quoted(plain);
    default: return plain;
  }
}

// ---- rows ----

int32_t CKVTableRow::Classify(int32_t x, int32_t& column) const {
  // Negative x is rejected before dividing, since -50 / 100 truncates to column 0. With three
  // cells, x = 250 gives column 2 and x = 300 misses; a miss leaves column untouched.
  if (x < 0 || x >= kGridColumnWidth * CellCount()) return kGridHitNone;
  column = x / kGridColumnWidth;
  return CellAt(column)->IsKindOf(kKindTablePropertyCell) ? kGridHitProperty : kGridHitCell;
}

// Cell indexes start after the title column: with two cells, x = 150 is cell 0. A title hit does
// not set column.
int32_t CKVCaptionRow::Classify(int32_t x, int32_t& column) const {
  if (CellCount() == 0 || x < kGridColumnWidth) return kGridHitTitle;
  if (x > kGridColumnWidth * CellCount() + kGridColumnWidth) return kGridHitNone;
  int32_t index = (x - kGridColumnWidth) / kGridColumnWidth;
  // Catches the right edge itself: with two cells, x = 300 passes the test above but divides to
  // index 2.
  if (index >= CellCount()) return kGridHitNone;
  column = index;
  return CellAt(index)->IsKindOf(kKindTablePropertyCell) ? kGridHitProperty : kGridHitCell;
}

void CKVTableRow::AddCaptionCell(std::u16string text) {
  m_cells.push_back(std::make_unique<CKVTableCaptionCell>(std::move(text)));
}

void CKVTableRow::AddPropertyCell(CKVProperty* cell, KVPropertyId id, int32_t display) {
  std::u16string captured;
  if (cell != nullptr) captured = cell->HasFormula() ? cell->GetFormulaText() : cell->GetText();
  AddPropertyCell(cell, id, display, std::move(captured));
}

// The row owns the new grid cell but only points at the property, which must outlive the row.
void CKVTableRow::AddPropertyCell(CKVProperty* cell, KVPropertyId id, int32_t display,
                                  std::u16string formulaText) {
  m_cells.push_back(
      std::make_unique<CKVTablePropertyCell>(cell, id, display, std::move(formulaText)));
}

void CKVTableRow::AddOwnedPropertyCell(CKVSIOwner& owner, CKVProperty& cell, KVPropertyId id,
                                       int32_t display) {
  std::u16string text;
  // When the owner supplies no formula text, the value text is captured instead.
  if (!owner.GetCellFormulaText(&cell, text)) text = cell.GetText();
  AddPropertyCell(&cell, id, display, std::move(text));
}

CKVTableCell* CKVTableRow::CellAt(int32_t index) const {
  if (index < 0 || index >= CellCount()) return nullptr;
  return m_cells[static_cast<size_t>(index)].get();
}

// ---- grid ----

CKVSITable::CKVSITable(int32_t sectionBit) : m_sectionBit(sectionBit) {
  // GetCaptionRow casts the front row without a check, so this row must stay first.
  m_rows.push_back(std::make_unique<CKVCaptionRow>());
}

CKVSITable::~CKVSITable() = default;

CKVCaptionRow& CKVSITable::GetCaptionRow() const {
  return static_cast<CKVCaptionRow&>(*m_rows.front());
}

void CKVSITable::SetCaption(std::u16string text) { GetCaptionRow().SetTitle(std::move(text)); }

const std::u16string& CKVSITable::GetCaption() const { return GetCaptionRow().GetTitle(); }

// Rows are held by pointer, so the returned reference stays valid as more rows are added.
CKVTableRow& CKVSITable::AddRow() { return *m_rows.emplace_back(std::make_unique<CKVTableRow>()); }

CKVTableRow* CKVSITable::GetRow(int32_t row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  return m_rows[static_cast<size_t>(row)].get();
}

CKVTableCell* CKVSITable::GetCell(int32_t row, int32_t column) const {
  CKVTableRow* r = GetRow(row);
  return r != nullptr ? r->CellAt(column) : nullptr;
}

std::u16string CKVSITable::GetCellText(int32_t row, int32_t column, int32_t lengthUnit,
                                       int32_t angleUnit) const {
  CKVTableCell* cell = GetCell(row, column);
  return cell != nullptr ? cell->GetText(m_formulaMode, true, lengthUnit, angleUnit)
                         : std::u16string();
}

int32_t CKVSITable::GetWidth() const {
  if (RowCount() < 2) return -1;
  int32_t most = 0;
  // Starts at row 1, so caption cells do not widen the grid.
  for (int32_t r = 1; r < RowCount(); ++r) most = std::max(most, GetRow(r)->CellCount());
  return kGridColumnWidth * most;
}

int32_t CKVSITable::GetHeight() const {
  return m_collapsed ? kGridRowHeight : kGridRowHeight * RowCount();
}

// Unlike GetWidth this counts the caption row too, so column-wise moves can reach its cells.
int32_t CKVSITable::MaxCellCount() const {
  int32_t most = 0;
  for (const auto& row : m_rows) most = std::max(most, row->CellCount());
  return most;
}

int32_t CKVSITable::HitTest(int32_t x, int32_t y, int32_t& row, int32_t& column) const {
  row = y / kGridRowHeight;
  // y itself is tested because -5 / 16 truncates to row 0. Collapsed, only the caption row can be
  // hit. The row argument is overwritten even on a miss.
  if (!m_visible || y < 0 || row >= RowCount() || (m_collapsed && row != 0)) return kGridHitNone;
  return GetRow(row)->Classify(x, column);
}

// Positions without a cell count as not editable, which lets the column walks probe rows of uneven
// length.
bool CKVSITable::IsEditable(int32_t row, int32_t column) const {
  CKVTableCell* cell = GetCell(row, column);
  return cell != nullptr && !cell->IsKindOf(kKindTableCaptionCell);
}

// A negative row starts at the very first cell. From the last cell of row 1 the search goes on at
// column 0 of row 2, skipping captions. On failure the arguments keep their values.
bool CKVSITable::NextInRow(int32_t& row, int32_t& column) const {
  if (!m_visible) return false;
  int32_t r = std::max(row, 0);
  int32_t c = row < 0 ? 0 : column + 1;
  for (; r < RowCount(); ++r, c = 0) {
    for (c = std::max(c, 0); c < GetRow(r)->CellCount(); ++c) {
      if (IsEditable(r, c)) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

bool CKVSITable::PrevInRow(int32_t& row, int32_t& column) const {
  if (!m_visible) return false;
  int32_t r = std::min(row, RowCount() - 1);
  int32_t c = row >= RowCount() ? INT32_MAX : column - 1;
  // INT32_MAX stands for the row's end; the inner loop clamps it to the last cell, or to -1 for an
  // empty row, which is then skipped.
  for (; r >= 0; --r, c = INT32_MAX) {
    for (c = std::min(c, GetRow(r)->CellCount() - 1); c >= 0; --c) {
      if (IsEditable(r, c)) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

// Walks down a column, then from the top of the next one; a negative column starts at the first
// cell.
bool CKVSITable::NextInColumn(int32_t& row, int32_t& column) const {
  if (!m_visible) return false;
  int32_t last = MaxCellCount() - 1;
  int32_t c = std::max(column, 0);
  int32_t r = column < 0 ? 0 : row + 1;
  for (; c <= last; ++c, r = 0) {
    for (r = std::max(r, 0); r < RowCount(); ++r) {
      if (IsEditable(r, c)) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

bool CKVSITable::PrevInColumn(int32_t& row, int32_t& column) const {
  if (!m_visible) return false;
  int32_t last = MaxCellCount() - 1;
  int32_t c = std::min(column, last);
  // A column past the last one restarts at the bottom of the last column.
  int32_t r = column > last ? RowCount() - 1 : row - 1;
  for (; c >= 0; --c, r = RowCount() - 1) {
    for (r = std::min(r, RowCount() - 1); r >= 0; --r) {
      if (IsEditable(r, c)) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

// Starts one step before the first cell, so that cell is itself a candidate.
bool CKVSITable::FirstEditable(bool rowOrder, int32_t& row, int32_t& column) const {
  if (rowOrder) {
    row = 0;
    column = -1;
    return NextInRow(row, column);
  }
  row = -1;
  column = 0;
  return NextInColumn(row, column);
}

bool CKVSITable::LastEditable(bool rowOrder, int32_t& row, int32_t& column) const {
  if (rowOrder) {
    row = RowCount() - 1;
    // One past the last cell, so the backward step lands on it first.
    column = GetRow(row)->CellCount();
    return PrevInRow(row, column);
  }
  row = RowCount();
  column = MaxCellCount() - 1;
  return PrevInColumn(row, column);
}

void CKVSITable::DumpText(std::string& out, int32_t lengthUnit, int32_t angleUnit) const {
  out += "\n" + kvplatform::Utf16ToUtf8String(GetCaption()) + "\n";
  // Row 0 contributes only its title, written above; its caption cells are left out.
  for (int32_t r = 1; r < RowCount(); ++r) {
    for (int32_t c = 0; c < GetRow(r)->CellCount(); ++c) {
      std::string text = kvplatform::Utf16ToUtf8String(GetCellText(r, c, lengthUnit, angleUnit));
      // Padded to 20 characters, never cut.
      out += text;
      if (text.size() < 20) out.append(20 - text.size(), ' ');
      out += "  ";
    }
    out += "\n";
  }
}

std::u16string GridNumberText(int64_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}
