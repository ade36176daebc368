#include "formats/visio/visio_text_runs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_warnings.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

bool WithinBound(int32_t index, int32_t bound, const char* what, KVVisioWarnings& warnings) {
  if (index < bound) return true;
  warnings.AddWarning(std::string("A ") + what + " index of " + std::to_string(index) +
                      " is past the " + std::to_string(bound) + " a text may have; it is left out.");
  return false;
}

// The sum of the counts before `row`, wide enough for any counts a file gives.
template <class GetRow>
int64_t CountBefore(int32_t row, GetRow get) {
  int64_t total = 0;
  for (int32_t i = 0; i < row; ++i) total += std::max(get(i)->GetCount(), 0);
  return total;
}

// The open run covers the text from where the rows before it end.
template <class Row, class GetRow>
void CloseRun(int32_t open, int32_t rowCount, int32_t length, GetRow get) {
  if (open < 0 || open >= rowCount || length <= 0) return;
  const int64_t before = CountBefore(open, get);
  if (before < length) get(open)->SetCount(static_cast<int32_t>(length - before));
}

}  // namespace

CKVCharacterRow* VisioCharRowAt(CKVText& text, int32_t index, KVVisioWarnings& warnings) {
  if (index < 0 || !WithinBound(index, kVisioMaxTextRows, "character row", warnings)) return nullptr;
  while (text.GetCharacterRowCount() <= index) {
    text.InsertCharacterRow(text.GetCharacterRowCount(), std::make_unique<CKVCharacterRow>(), nullptr);
  }
  return text.GetCharacterRow(index);
}

CKVParagraphRow* VisioParaRowAt(CKVText& text, int32_t index, KVVisioWarnings& warnings) {
  if (index < 0 || !WithinBound(index, kVisioMaxTextRows, "paragraph row", warnings)) return nullptr;
  while (text.GetParagraphRowCount() <= index) {
    text.InsertParagraphRow(text.GetParagraphRowCount(), std::make_unique<CKVParagraphRow>(), nullptr);
  }
  return text.GetParagraphRow(index);
}

CKVTabStop* VisioTabStopAt(CKVText& text, int32_t index, KVVisioWarnings& warnings) {
  if (index < 0 || !WithinBound(index, kVisioMaxTabStops, "tab stop", warnings)) return nullptr;
  CKVTextBlockFormat& format = text.GetFormat();
  CKVTabStop added;
  added.m_pos.SetValue(format.m_defTabStop.GetValue());
  while (format.GetTabStopCount() <= index) text.InsertTabStop(format.GetTabStopCount(), added, nullptr);
  return format.GetTabStop(index + 1);
}

void MarkVisioRowDeleted(std::vector<int32_t>& rows, int32_t index) {
  auto at = std::lower_bound(rows.begin(), rows.end(), index);
  if (at == rows.end() || *at != index) rows.insert(at, index);
}

void RemoveVisioDeletedCharRows(CKVText& text, std::vector<int32_t>& rows) {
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
  rows.clear();
}

void KVVisioTextRuns::MarkCharRun(CKVText& text, int32_t index, int32_t length,
                                  KVVisioWarnings& warnings) {
  const int32_t rows = text.GetCharacterRowCount();
  if (index < 0 || index >= rows) {
    warnings.AddWarning("A character run names row " + std::to_string(index) +
                        ", which the text does not have.");
    return;
  }
  CloseRun<CKVCharacterRow>(m_charRun, rows, length,
                            [&text](int32_t i) { return text.GetCharacterRow(i); });
  m_charRun = index;
}

void KVVisioTextRuns::MarkParaRun(CKVText& text, int32_t index, int32_t length,
                                  KVVisioWarnings& warnings) {
  const int32_t rows = text.GetParagraphRowCount();
  if (index < 0 || index >= rows) {
    warnings.AddWarning("A paragraph run names row " + std::to_string(index) +
                        ", which the text does not have.");
    return;
  }
  CloseRun<CKVParagraphRow>(m_paraRun, rows, length,
                            [&text](int32_t i) { return text.GetParagraphRow(i); });
  m_paraRun = index;
}

void KVVisioTextRuns::Finish(CKVText& text, std::u16string_view chars) {
  const int32_t length = static_cast<int32_t>(std::min<size_t>(chars.size(), INT32_MAX));
  CloseRun<CKVCharacterRow>(m_charRun, text.GetCharacterRowCount(), length,
                            [&text](int32_t i) { return text.GetCharacterRow(i); });
  CloseRun<CKVParagraphRow>(m_paraRun, text.GetParagraphRowCount(), length,
                            [&text](int32_t i) { return text.GetParagraphRow(i); });
  Reset();
  if (!text.GetTextCell().IsValueLocked()) text.SetTextDirect(chars.data(), length);
  text.RepairRowCounts();
}

void ApplyVisioFieldValues(CKVText& text, const CVisioShape& record) {
  const std::vector<std::u16string>& values = record.GetFieldValues();
  int64_t growth = 0;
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
    if (text.ReplaceText(edit, true)) growth += static_cast<int64_t>(value.size()) - (end - first);
  }
}
