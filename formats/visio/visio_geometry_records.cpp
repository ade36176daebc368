/*
 * Keeps a shape's geometry as a tree of owned sections and rows, whose cells stay unparsed text
 * with a flag bit for each one given. An instance begins with a deep copy of its master through
 * the Assign methods. The lookups by index then find an inherited section or row or append a new
 * one, and ReadCells overlays just the cells that an element gives. Both bounds on sections and
 * rows are enforced in those lookups, with a warning for what is left out. The current section and
 * row are plain pointers into the owning vectors, so whatever empties a vector must also reset its
 * pointer.
 */
#include "formats/visio/visio_geometry_records.h"

#include <algorithm>
#include <string>
#include <utility>

#include "formats/visio/visio_warnings.h"

namespace {

// Indexed by KVVisioCell, so the order must follow that enum: ReadCells turns index 2 into kA and
// looks up "A".
constexpr std::u16string_view kCellNames[kVisioCellCount] = {u"X", u"Y", u"A", u"B",
                                                             u"C", u"D", u"E"};

// The order must follow KVVisioRowType, because VisioRowType computes the code from the position:
// "ArcTo" at index 2 gives 2 + 1 = 3, kVisioArcTo.
constexpr std::u16string_view kRowElementNames[] = {
    u"MoveTo",       u"LineTo",     u"ArcTo",   u"EllipticalArcTo", u"Ellipse",
    u"InfiniteLine", u"PolylineTo", u"NURBSTo", u"SplineStart",     u"SplineKnot",
};

// Seven cells fit the eight flag bits; the last, kE, is 1 << 6 = 0x40.
uint8_t CellBit(KVVisioCell cell) { return static_cast<uint8_t>(1u << static_cast<int>(cell)); }

// CellText returns a reference, so its empty answer needs an object that outlives the call.
const std::u16string kNoText;

}  // namespace

// ---- rows ----

bool CVisioSegment::IsOwnCell(KVVisioCell cell) const {
  // A kind's cells are an unbroken run from X, so one comparison decides: with a count of 2, kY
  // (1) belongs to the row and kA (2) does not.
  return static_cast<int32_t>(cell) < CellCount();
}

bool CVisioSegment::HasCell(KVVisioCell cell) const {
  // The flag, not the text, tells whether a cell was given, so a cell given as empty text still
  // counts. The kind is tested too, because Assign can bring in flags for cells this row lacks.
  return IsOwnCell(cell) && (m_cellFlags & CellBit(cell)) != 0;
}

const std::u16string& CVisioSegment::CellText(KVVisioCell cell) const {
  return IsOwnCell(cell) ? m_cells[static_cast<size_t>(cell)] : kNoText;
}

void CVisioSegment::SetCellText(KVVisioCell cell, std::u16string text) {
  if (!IsOwnCell(cell)) return;
  m_cells[static_cast<size_t>(cell)] = std::move(text);
  m_cellFlags |= CellBit(cell);
}

CVisioSegment& CVisioSegment::Assign(const CVisioSegment& source) {
  if (&source == this) return *this;
  m_cellFlags = source.m_cellFlags;
  m_deleted = source.m_deleted;
  if (!SharesKind(source)) return *this;
  // The loop runs over this row's cells, not the source's. A LineTo assigned from an ArcTo with
  // flags 0x07 takes the texts of X and Y and skips A.
  for (int32_t i = 0; i < CellCount(); ++i) {
    const size_t at = static_cast<size_t>(i);
    if ((source.m_cellFlags & (1u << i)) != 0) m_cells[at] = source.m_cells[at];
  }
  return *this;
}

void CVisioSegment::ReadCells(const KVVisioCellLookup& cells) {
  if (!cells) return;
  for (int32_t i = 0; i < CellCount(); ++i) {
    const KVVisioCell cell = static_cast<KVVisioCell>(i);
    // A null answer leaves both text and flag alone, which is how an inherited cell survives.
    if (const std::u16string* text = cells(kCellNames[i])) SetCellText(cell, *text);
  }
}

bool VisioRowType(std::u16string_view elementName, int32_t& type) {
  for (size_t i = 0; i < std::size(kRowElementNames); ++i) {
    if (elementName == kRowElementNames[i]) {
      type = static_cast<int32_t>(i) + kVisioMoveTo;
      return true;
    }
  }
  return false;
}

std::unique_ptr<CVisioSegment> CreateVisioSegment(int32_t type) {
  switch (type) {
    case kVisioMoveTo: return std::make_unique<CVisioMoveTo>();
    case kVisioLineTo: return std::make_unique<CVisioLineTo>();
    case kVisioArcTo: return std::make_unique<CVisioArcTo>();
    case kVisioEllipticalArcTo: return std::make_unique<CVisioEllipticalArcTo>();
    case kVisioEllipse: return std::make_unique<CVisioEllipse>();
    case kVisioInfiniteLine: return std::make_unique<CVisioInfiniteLine>();
    case kVisioPolylineTo: return std::make_unique<CVisioPolylineTo>();
    case kVisioNURBSTo: return std::make_unique<CVisioNURBSTo>();
    case kVisioSplineStart: return std::make_unique<CVisioSplineStart>();
    case kVisioSplineKnot: return std::make_unique<CVisioSplineKnot>();
    default: return nullptr;
  }
}

std::unique_ptr<CVisioSegment> CloneVisioSegment(const CVisioSegment* row) {
  if (row == nullptr) return nullptr;
  std::unique_ptr<CVisioSegment> copy = CreateVisioSegment(row->GetType());
  // The copy has the type of the source, so SharesKind holds and Assign reaches the texts.
  if (copy) copy->Assign(*row);
  return copy;
}

// ---- sections ----

CVisioSegment* CVisioGeometry::GetRowAt(int32_t index) const {
  if (index < 0 || index >= RowCount()) return nullptr;
  return m_rows[static_cast<size_t>(index)].get();
}

CVisioSegment* CVisioGeometry::GetRow(int32_t ix, std::u16string_view elementName,
                                      KVVisioWarnings& warnings) {
  int32_t type = 0;
  if (!VisioRowType(elementName, type)) return nullptr;
  return GetRowOfType(ix, type, warnings);
}

CVisioSegment* CVisioGeometry::GetRowOfType(int32_t ix, int32_t type, KVVisioWarnings& warnings) {
  if (type < kVisioMoveTo || type > kVisioSplineKnot) return nullptr;
  // An existing row wins over the requested type, so its class stays as it was created. A negative
  // index finds nothing here and goes on to append.
  if (CVisioSegment* present = GetRowAt(ix)) {
    m_currentRow = present;
    return present;
  }
  if (ix >= kVisioMaxGeometryRows) {
    // Widened before adding one, since an index of INT32_MAX would overflow in 32 bits. The
    // message counts from one: index 65536 is reported as 65537.
    warnings.AddWarning("A geometry row numbered " + std::to_string(int64_t{ix} + 1) +
                        " lies beyond the last row a section may have (" +
                        std::to_string(kVisioMaxGeometryRows) + "); the row is left out.");
    return nullptr;
  }
  // Only a negative index gets this far in a full section, as 0 to 65535 are then all present.
  if (RowCount() >= kVisioMaxGeometryRows) {
    warnings.AddWarning("A geometry section has more than " +
                        std::to_string(kVisioMaxGeometryRows) +
                        " rows; the rows past them are left out.");
    return nullptr;
  }
  std::unique_ptr<CVisioSegment> row = CreateVisioSegment(type);
  if (!row) return nullptr;
  m_currentRow = row.get();
  // The new row goes to the end whatever index was asked for: index 10 in a section of three rows
  // lands at 3. Growth of the vector moves the owning pointers, not the rows, so m_currentRow
  // stays valid.
  m_rows.push_back(std::move(row));
  return m_currentRow;
}

void CVisioGeometry::ReadCells(const KVVisioCellLookup& cells) {
  if (!cells) return;
  // A cell the element leaves out keeps what the section inherited from its master.
  if (const std::u16string* text = cells(u"NoShow")) {
    m_noShow = *text;
    m_flags |= kHasNoShow;
  }
  if (const std::u16string* text = cells(u"NoFill")) {
    m_noFill = *text;
    m_flags |= kHasNoFill;
  }
}

void CVisioGeometry::Clear() {
  m_flags = 0;
  m_noShow.clear();
  m_noFill.clear();
  m_rows.clear();
  // The row it pointed to has just been destroyed.
  m_currentRow = nullptr;
}

void CVisioGeometry::Assign(const CVisioGeometry& source) {
  // Without this test, Clear would empty the source before it is copied.
  if (&source == this) return;
  Clear();
  m_flags = source.m_flags;
  // Clear leaves Del untouched, so it is taken over here explicitly. The current row stays null
  // until a row is next looked up.
  m_deleted = source.m_deleted;
  m_noShow = source.m_noShow;
  m_noFill = source.m_noFill;
  m_rows.reserve(source.m_rows.size());
  for (const std::unique_ptr<CVisioSegment>& row : source.m_rows) {
    if (std::unique_ptr<CVisioSegment> copy = CloneVisioSegment(row.get())) {
      m_rows.push_back(std::move(copy));
    }
  }
}

// ---- shapes ----

CVisioShape& CVisioShape::Assign(const CVisioShape& master) {
  if (&master == this) return *this;
  Clear();
  m_geometries.reserve(master.m_geometries.size());
  for (const std::unique_ptr<CVisioGeometry>& geometry : master.m_geometries) {
    // Each section is copied in full, so changes to the instance never reach the master.
    auto copy = std::make_unique<CVisioGeometry>();
    copy->Assign(*geometry);
    m_geometries.push_back(std::move(copy));
  }
  m_fieldValues = master.m_fieldValues;
  m_fieldRuns = master.m_fieldRuns;
  m_connectionRows = master.m_connectionRows;
  m_proxyIndex = master.m_proxyIndex;
  return *this;
}

void CVisioShape::Clear() {
  m_geometries.clear();
  m_currentGeometry = nullptr;
  m_fieldValues.clear();
  m_fieldRuns.clear();
  m_connectionRows.clear();
  m_proxyIndex = -1;
}

CVisioGeometry* CVisioShape::GetGeometryAt(int32_t index) const {
  if (index < 0 || index >= GeometryCount()) return nullptr;
  return m_geometries[static_cast<size_t>(index)].get();
}

CVisioGeometry* CVisioShape::GetGeometry(int32_t ix, KVVisioWarnings& warnings) {
  if (CVisioGeometry* present = GetGeometryAt(ix)) {
    m_currentGeometry = present;
    return present;
  }
  if (ix >= kVisioMaxGeometries) {
    // Section numbers are reported as given, counted from zero, so the last one allowed is 4095.
    warnings.AddWarning("A geometry section numbered " + std::to_string(ix) +
                        " lies beyond the last section a shape may have (" +
                        std::to_string(kVisioMaxGeometries - 1) + "); the section is left out.");
    return nullptr;
  }
  if (GeometryCount() >= kVisioMaxGeometries) {
    warnings.AddWarning("A shape has more than " + std::to_string(kVisioMaxGeometries) +
                        " geometry sections; the sections past them are left out.");
    return nullptr;
  }
  m_geometries.push_back(std::make_unique<CVisioGeometry>());
  m_currentGeometry = m_geometries.back().get();
  return m_currentGeometry;
}

void CVisioShape::SetFieldValue(int32_t ix, std::u16string value) {
  if (ix >= 0 && static_cast<size_t>(ix) < m_fieldValues.size()) {
    m_fieldValues[static_cast<size_t>(ix)] = std::move(value);
  } else {
    // An index past the end does not leave a gap: with two values, index 5 stores the new one at
    // 2.
    m_fieldValues.push_back(std::move(value));
  }
}

void CVisioShape::AddFieldRun(int32_t fieldIndex, int32_t first, int32_t end) {
  // The value must be stored before its run is added, or the run is dropped silently.
  if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= m_fieldValues.size()) return;
  m_fieldRuns.push_back({fieldIndex, first, end});
}

void CVisioShape::SetConnectionRow(int32_t position, int32_t ix) {
  if (position >= 0 && static_cast<size_t>(position) < m_connectionRows.size()) {
    m_connectionRows[static_cast<size_t>(position)] = ix;
  } else {
    m_connectionRows.push_back(ix);
  }
}

int32_t CVisioShape::FindConnectionRow(int32_t ix) const {
  // A linear search, so with duplicates the lowest position is returned.
  auto found = std::find(m_connectionRows.begin(), m_connectionRows.end(), ix);
  if (found == m_connectionRows.end()) return -1;
  return static_cast<int32_t>(found - m_connectionRows.begin());
}
