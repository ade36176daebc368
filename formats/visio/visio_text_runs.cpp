/*
 * Turns the run markers of a Visio Text element into counts on the text block's character and
 * paragraph rows, and puts field values into the stored text. Each valid marker closes the run
 * before it; the end of Text closes the last runs and stores the characters. Deleted rows are
 * gathered by index first and removed in one pass. Between calls the caller holds the state: the
 * open row of each kind and the lists of deleted rows.
 */
#include "formats/visio/visio_text_runs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_warnings.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace {

// The sum of the counts before `row`, wide enough for any counts a file gives.
template <class GetRow>
int64_t CountBefore(int32_t row, GetRow get) {
  int64_t total = 0;
  // A negative count adds nothing, so it cannot pull the start of a later run back.
  for (int32_t i = 0; i < row; ++i) total += std::max(get(i)->GetCount(), 0);
  return total;
}

// The open run covers the text from where the rows before it end.
template <class GetRow>
void CloseRun(int32_t open, int32_t rowCount, int32_t length, GetRow get) {
  if (open < 0 || open >= rowCount || length <= 0) return;
  // With row 0 at 5 characters and a length of 8, closing row 1 gives it 3. When the earlier rows
  // already reach the length, the row keeps the count it had.
  const int64_t before = CountBefore(open, get);
  if (before < length) get(open)->SetCount(static_cast<int32_t>(length - before));
}

}  // namespace

void MarkVisioRowDeleted(std::vector<int32_t>& rows, int32_t index) {
  auto at = std::lower_bound(rows.begin(), rows.end(), index);
  if (at == rows.end() || *at != index) rows.insert(at, index);
}

void RemoveVisioDeletedCharRows(CKVText& text, std::vector<int32_t>& rows) {
  // Going down from the highest index keeps the lower ones valid. If all of three rows are marked,
  // 2 and 1 go and row 0 stays.
  for (auto index = rows.rbegin(); index != rows.rend(); ++index) {
    if (text.GetCharacterRowCount() <= 1) break;
    text.DeleteCharacterRow(*index, nullptr);
  }
  if (!rows.empty()) text.RepairRowCounts();
  rows.clear();
}

void RemoveVisioDeletedParaRows(CKVText& text, std::vector<int32_t>& rows) {
  for (auto index = rows.rbegin(); index != rows.rend(); ++index) {
    if (text.GetParagraphRowCount() <= 1) break;
    text.DeleteParagraphRow(*index, nullptr);
  }
  if (!rows.empty()) text.RepairRowCounts();
  // With the list emptied, a further call neither deletes nor repairs anything.
  rows.clear();
}

void MarkVisioCharRun(CKVText& text, int32_t& open, int32_t index, int32_t length,
                      KVVisioWarnings& warnings) {
  const int32_t rows = text.GetCharacterRowCount();
  if (index < 0 || index >= rows) {
    warnings.AddWarning("A character run names row " + std::to_string(index) +
                        ", which the text does not have.");
    return;
  }
  CloseRun(open, rows, length, [&text](int32_t i) { return text.GetCharacterRow(i); });
  open = index;
}

void MarkVisioParaRun(CKVText& text, int32_t& open, int32_t index, int32_t length,
                      KVVisioWarnings& warnings) {
  const int32_t rows = text.GetParagraphRowCount();
  if (index < 0 || index >= rows) {
    warnings.AddWarning("A paragraph run names row " + std::to_string(index) +
                        ", which the text does not have.");
    return;
  }
  CloseRun(open, rows, length, [&text](int32_t i) { return text.GetParagraphRow(i); });
  open = index;
}

void FinishVisioText(CKVText& text, int32_t& charOpen, int32_t& paraOpen,
                     std::u16string_view chars) {
  const int32_t length = static_cast<int32_t>(std::min<size_t>(chars.size(), INT32_MAX));
  CloseRun(charOpen, text.GetCharacterRowCount(), length,
           [&text](int32_t i) { return text.GetCharacterRow(i); });
  CloseRun(paraOpen, text.GetParagraphRowCount(), length,
           [&text](int32_t i) { return text.GetParagraphRow(i); });
  // Without this reset the first marker of a later Text would recount a row left open here.
  charOpen = paraOpen = -1;
  // A locked text cell keeps its own characters, so the repair below has to fit the counts to what
  // the block really holds.
  if (!text.GetTextCell().IsValueLocked()) text.SetTextDirect(chars.data(), length);
  text.RepairRowCounts();
}

void ApplyVisioFieldValues(CKVText& text, const CVisioShape& record) {
  const std::vector<std::u16string>& values = record.GetFieldValues();
  int64_t growth = 0;
  // Run positions refer to the text before any replacement, so growth carries the shift. A
  // 5-character value for run 3 to 6 makes growth 2, and a run at 10 to 12 is then replaced at 12
  // to 14. This relies on the runs coming in text order.
  for (const VisioFieldRun& run : record.GetFieldRuns()) {
    if (run.fieldIndex < 0 || static_cast<size_t>(run.fieldIndex) >= values.size()) continue;
    const std::u16string& value = values[static_cast<size_t>(run.fieldIndex)];
    const int64_t first = run.first + growth;
    const int64_t end = run.end + growth;
    if (first < 0 || end < first || end > text.GetTextLength()) continue;
    KVTextEdit edit;
    edit.start = static_cast<int32_t>(first);
    edit.end = static_cast<int32_t>(end);
    edit.inserted = value.data();
    edit.insertedLength = static_cast<int32_t>(value.size());
    // Only an accepted replacement moves the later runs.
    if (text.ReplaceText(edit, true)) growth += static_cast<int64_t>(value.size()) - (end - first);
  }
}
