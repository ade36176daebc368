// A shape's text: character, paragraph and tab rows, the text block, runs and fields.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/visio/visio_archive_cells.h"
#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_text_cells.h"
#include "formats/visio/visio_text_runs.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

// The text of the cell's attribute, empty without one.
std::u16string_view AttributeText(const CNewParamCell* cell, std::u16string_view name) {
  // The view looks into the cell's own string, so it must be used before the cell changes. A
  // missing cell, a missing attribute and an empty value all look the same.
  const std::u16string* value = cell != nullptr ? cell->GetAttribute(name) : nullptr;
  return value != nullptr ? std::u16string_view(*value) : std::u16string_view();
}

// A shape's cells follow its text style through style formulas; a style's own cells keep plain
// values under the style cells' ids.
template <class FindCell>
void StoreTextCells(CVisioXmlSerializer& reader, CNewXmlArch& archive,
                    std::span<const KVVisioTextCell> table, FindCell find) {
  const KVVisioCellLookup cells = VisioArchiveCells(archive);
  // The same readers serve style sheets and shapes; an open style decides which of the two this
  // row belongs to.
  const bool style = reader.GetCurrentStyle() != nullptr;
  const VisioShapeContext* record = reader.GetShapeRecord();
  for (const KVVisioTextCell& entry : table) {
    CKVProperty* cell = find(entry.id);
    if (cell == nullptr) continue;
    if (style) {
      reader.SetCellValue(cell, cells(entry.name), entry.styleId, nullptr, false);
      continue;
    }
    // Text cells have no standard formula: the style formula is theirs, set or removed next.
    const bool styled = record != nullptr && !entry.function.empty();
    reader.SetCellValue(cell, cells(entry.name), entry.id, nullptr, !styled);
    if (styled) {
      // The value is stored first, because the style formula is then set or removed on the same
      // cell. The file's cell is passed along since its F attribute tells whether the value is
      // inherited.
      reader.ApplyStyleFormula(archive.GetCell(entry.name), entry.function, cell, entry.id,
                               record->textStyle, reader.GetCurrentObject());
    }
  }
}

}  // namespace

void CVisioXmlSerializer::BeginText() {
  if (GetShapeRecord() == nullptr) return;
  // Field runs hold positions in the text, so those from before would point into the wrong
  // characters once new text is read.
  if (CVisioShape* shape = GetVisioShape()) shape->ClearFieldRuns();
}

bool CVisioXmlSerializer::ReadCharRow(CNewXmlArch& archive, CKVCharacterRow* row,
                                      std::u16string_view) {
  if (row == nullptr) return true;
  StoreTextCells(*this, archive, VisioCharCells(),
                 [row](KVPropertyId id) { return row->GetCellById(id); });
  // The finishing step works on the whole row and so comes after all its cells are stored.
  FinishVisioCharRow(*row, VisioArchiveCells(archive), *this);
  return true;
}

bool CVisioXmlSerializer::ReadParaRow(CNewXmlArch& archive, CKVParagraphRow* row,
                                      std::u16string_view) {
  if (row == nullptr) return true;
  StoreTextCells(*this, archive, VisioParaCells(),
                 [row](KVPropertyId id) { return row->GetCellById(id); });
  FinishVisioParaRow(*row);
  return true;
}

bool CVisioXmlSerializer::ReadTextBlock(CNewXmlArch& archive, CKVTextBlockFormat* format,
                                        std::u16string_view) {
  if (format == nullptr) return true;
  StoreTextCells(*this, archive, VisioTextBlockCells(),
                 [format](KVPropertyId id) { return format->GetCellById(id, -1); });
  FinishVisioTextBlock(*format, VisioArchiveCells(archive), *this);
  return true;
}

bool CVisioXmlSerializer::ReadTab(CNewXmlArch& archive, CKVTabStop* tab, std::u16string_view) {
  // Tab stops are read for shapes only; inside a style sheet the row is passed over without an
  // error.
  if (tab == nullptr || GetCurrentStyle() != nullptr) return true;
  const KVVisioCellLookup cells = VisioArchiveCells(archive);
  for (const KVVisioTextCell& entry : VisioTabCells()) {
    CKVProperty* cell =
        entry.id == kPropTabAlign ? static_cast<CKVProperty*>(&tab->m_align) : &tab->m_pos;
    SetCellValue(cell, cells(entry.name), entry.id, nullptr, true);
  }
  return true;
}

// Builds the shape's text piece by piece in the archive's Text cell. Each marker or field takes
// the length gathered so far as its position: after "Hello", a cp element starts its run at 5. The
// closing Text element hands the whole string over.
bool CVisioXmlSerializer::ReadTextRun(CNewXmlArch& archive, std::u16string_view name) {
  CKVPaint* object = GetCurrentObject();
  CKVText* text = object != nullptr ? object->GetTextBlock() : nullptr;
  VisioShapeContext* record = GetShapeRecord();
  CNewParamCell* kept = archive.GetCell(u"Text");
  if (text == nullptr || record == nullptr || kept == nullptr) return true;
  const int32_t length = static_cast<int32_t>(std::min<size_t>(kept->GetText().size(), INT32_MAX));
  if (name == u"cp" || name == u"pp") {
    CNewParamCell* marker = archive.GetCell(name);
    const std::u16string* ix = marker != nullptr ? marker->GetAttribute(u"IX") : nullptr;
    // A marker without IX stops the reading with an error, while an IX that is no number only
    // gives a warning and lets the current run go on.
    if (ix == nullptr) {
      archive.SetError(CNewXmlArch::kErrMissingAttribute);
      return false;
    }
    const std::optional<int32_t> index = ReadVisioInt(*ix);
    if (!index) {
      AddWarning("A text run marker's IX is no number; the run goes on.");
    } else if (name == u"cp") {
      MarkVisioCharRun(*text, m_charRunIndex, *index, length, *this);
    } else {
      MarkVisioParaRun(*text, m_paraRunIndex, *index, length, *this);
    }
  } else if (name == u"fld") {
    CNewParamCell* field = archive.GetCell(name);
    const int32_t index = ParseVisioInt(AttributeText(field, u"IX"), -1);
    if (index < 0) return true;
    std::u16string shown = field != nullptr ? field->GetText() : std::u16string();
    if (CVisioShape* shape = GetVisioShape()) {
      const std::vector<std::u16string>& values = shape->GetFieldValues();
      // A value read from the shape's field rows takes precedence over the characters the text
      // holds for that field; an index past the list keeps those characters.
      if (static_cast<size_t>(index) < values.size()) shown = values[static_cast<size_t>(index)];
      // With 5 characters before it and "2024" as its value, the field covers 5 to 9. The sum is
      // made in 64 bits and cut to the largest 32-bit value.
      const int64_t end = static_cast<int64_t>(length) + static_cast<int64_t>(shown.size());
      shape->AddFieldRun(index, length, static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX)));
    }
    // The value is appended after its run is noted, so that the run starts before it and later
    // markers count its characters.
    kept->AppendText(shown);
  } else if (name == u"Text") {
    // FinishShapeText reads this flag: text from the file already holds its field values, so they
    // are not applied a second time.
    record->textSeen = true;
    FinishVisioText(*text, m_charRunIndex, m_paraRunIndex, kept->GetText());
    // The cell is emptied so that the next shape's positions start again from 0.
    kept->SetText(u"");
  }
  return true;
}

bool CVisioXmlSerializer::ReadField(CNewXmlArch& archive, std::u16string_view name) {
  CVisioShape* shape = GetShapeRecord() != nullptr ? GetVisioShape() : nullptr;
  if (shape == nullptr) return true;
  const int32_t index = ParseVisioInt(AttributeText(archive.GetCell(name), u"IX"), -1);
  const std::u16string* value = VisioCellText(archive, u"Value");
  // A row without a Value stores an empty string, which ReadTextRun then shows in place of the
  // field's characters.
  shape->SetFieldValue(index, value != nullptr ? *value : std::u16string());
  return true;
}

void CVisioXmlSerializer::MarkCharRowDeleted(int32_t index) {
  if (VisioShapeContext* record = GetShapeRecord()) {
    // The row is only noted here and removed in FinishShapeText; removing it now would shift the
    // rows behind it while markers still name them by the file's index.
    MarkVisioRowDeleted(record->deletedCharRows, index);
  }
}

void CVisioXmlSerializer::MarkParaRowDeleted(int32_t index) {
  if (VisioShapeContext* record = GetShapeRecord()) {
    MarkVisioRowDeleted(record->deletedParaRows, index);
  }
}

void CVisioXmlSerializer::FinishShapeText(const VisioShapeContext& record,
                                          const CVisioShape* shape) {
  CKVPaint* object = GetCurrentObject();
  CKVText* text = object != nullptr ? object->FindTextBlock() : nullptr;
  if (text == nullptr) return;
  // The lists are copied because the record is read-only here and the calls below take lists of
  // their own.
  std::vector<int32_t> charRows = record.deletedCharRows;
  std::vector<int32_t> paraRows = record.deletedParaRows;
  RemoveVisioDeletedCharRows(*text, charRows);
  RemoveVisioDeletedParaRows(*text, paraRows);
  // Without a Text element of its own the shape keeps the text it already has, such as that of its
  // master, and only the field values are put into it.
  if (!record.textSeen && shape != nullptr) ApplyVisioFieldValues(*text, *shape);
}
