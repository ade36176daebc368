// Changes of a text block's characters and of its row and tab-stop lists, with undo.
#include <algorithm>
#include <limits>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/text/text_block.h"
#include "model/text/text_records.h"
#include "platform/code_pages.h"

namespace {

// The range test relies on the text command constants being consecutive, with kCmdTextRemovedRedo
// the lowest and kCmdTextReplaced the highest.
bool IsTextCommand(int32_t type) {
  return type >= CKVText::kCmdTextRemovedRedo && type <= CKVText::kCmdTextReplaced;
}

// The command type that undoes the edit.
int32_t UndoTypeOf(const KVTextEdit& edit) {
  // An edit whose kind is already a text command gets that command's counterpart, so undo and redo
  // alternate. For other kinds the range decides: [3, 5) with 2 new characters gives
  // kCmdTextReplaced, without new ones kCmdTextRemoved, and an empty range kCmdTextInserted.
  switch (edit.kind) {
    case CKVText::kCmdTextRemovedRedo: return CKVText::kCmdTextInserted;
    case CKVText::kCmdTextInserted: return CKVText::kCmdTextRemovedRedo;
    case CKVText::kCmdTextInsertedRedo: return CKVText::kCmdTextRemoved;
    case CKVText::kCmdTextRemoved: return CKVText::kCmdTextInsertedRedo;
    case CKVText::kCmdTextReplacedRedo: return CKVText::kCmdTextReplaced;
    case CKVText::kCmdTextReplaced: return CKVText::kCmdTextReplacedRedo;
    default: break;
  }
  bool removes = edit.end > edit.start;
  bool inserts = edit.insertedLength > 0;
  if (removes && inserts) return CKVText::kCmdTextReplaced;
  return removes ? CKVText::kCmdTextRemoved : CKVText::kCmdTextInserted;
}

}  // namespace

// ---- text ----

bool CKVText::ReplaceText(const KVTextEdit& request, bool precedingRun) {
  if (m_text.IsValueLocked()) return false;
  KVTextEdit edit = request;
  const int32_t length = GetTextLength();
  // A negative end stands for the end of the text.
  if (edit.end < 0) edit.end = length;
  // Positions outside the text would corrupt the rows: they are brought inside.
  edit.end = std::min(edit.end, length);
  // The end is settled first because it bounds the start. In a text of 10 characters [12, 20)
  // becomes [10, 10), so the new characters are appended.
  edit.start = std::clamp(edit.start, 0, edit.end);
  // A negative length, or a length without characters, counts as nothing inserted; the edit can
  // still delete.
  if (edit.insertedLength < 0 || (edit.inserted == nullptr && edit.insertedLength > 0)) {
    edit.insertedLength = 0;
  }
  if (edit.start == edit.end && edit.insertedLength == 0) return false;
  // While kReplacing is set, the count setters do not report each row; ApplyTextChange decides
  // about the notice for the whole edit.
  m_changeMark |= kReplacing;
  // The rows must be fitted while the text still has its old length, since positions are looked up
  // against the rows as they stand before the edit.
  FixRowsForEdit(edit, precedingRun);
  ApplyTextChange(edit);
  m_changeMark &= ~kReplacing;
  return true;
}

// A negative end selects the whole old text, so null characters or a zero length clear it. The
// text cell is reported even when nothing refers to it.
bool CKVText::SetText(const char16_t* chars, int32_t length, CKVCommandHistory* history) {
  KVTextEdit edit;
  edit.start = 0;
  edit.end = -1;
  edit.insertedLength = length;
  edit.inserted = chars;
  edit.noteChange = true;
  edit.history = history;
  return ReplaceText(edit, true);
}

void CKVText::FixRowsForEdit(const KVTextEdit& edit, bool precedingRun) {
  FixRows(m_charRows, edit, precedingRun);
  FixRows(m_paraRows, edit, precedingRun);
}

// Keeps the sum of the row counts equal to the text length after the edit. With rows of 5, 4 and
// 6, replacing [3, 11) by 2 characters takes 2 from the first row, deletes the second, cuts the
// third to 4 and gives the first the new 2: rows of 5 and 4, which is 15 - 8 + 2.
template <class Row>
void CKVText::FixRows(std::vector<std::unique_ptr<Row>>& rows, const KVTextEdit& edit,
                      bool precedingRun) {
  constexpr bool kCharacters = std::is_same_v<Row, CKVCharacterRow>;
  if (rows.empty()) return;
  auto count = [&rows](int32_t i) { return rows[static_cast<size_t>(i)]->GetCount(); };
  auto setCount = [&](int32_t i, int32_t n) {
    if constexpr (kCharacters) {
      SetCharacterCount(rows[static_cast<size_t>(i)].get(), n, edit.history);
    } else {
      SetParagraphCount(rows[static_cast<size_t>(i)].get(), n, edit.history);
    }
  };
  auto remove = [&](int32_t i) {
    if constexpr (kCharacters) {
      DeleteCharacterRow(i, edit.history);
    } else {
      DeleteParagraphRow(i, edit.history);
    }
  };
  auto rowCount = [&rows] { return static_cast<int32_t>(rows.size()); };

  int32_t runningEnd = 0;
  int32_t d = kCharacters ? FindRowFromPosition(edit.start, 0, runningEnd)
                          : FindParagraphRowFromPosition(edit.start, 0, runningEnd);
  // The characters from the edit's start to the end of row d; the row can lose no more than these.
  const int32_t tail = runningEnd - edit.start;
  int32_t removedInRow = 0;
  if (edit.start != edit.end) {
    const int32_t removed = edit.end - edit.start;
    removedInRow = std::min(removed, tail);
    int32_t rest = removed - removedInRow;
    // What remains to be removed comes off the following rows. Each deletion moves the next row to
    // d + 1, so the index does not advance.
    while (rest > 0 && d + 1 < rowCount()) {
      const int32_t h = count(d + 1);
      if (rest < h) {
        setCount(d + 1, h - rest);
        break;
      }
      remove(d + 1);
      if (rest == h) break;
      rest -= h;
    }
  } else if constexpr (kCharacters) {
    // A tail as long as the row means the insertion falls on the border before row d. The new
    // characters then join the row before, but if either row has a hyperlink only when
    // precedingRun asks for it, so typing beside a link does not silently extend it.
    if (d > 0 && tail == count(d)) {
      const bool noLinks = rows[static_cast<size_t>(d - 1)]->m_hyperlink.GetValue() == 0 &&
                           rows[static_cast<size_t>(d)]->m_hyperlink.GetValue() == 0;
      if (precedingRun || noLinks) --d;
    }
  }
  setCount(d, edit.insertedLength + count(d) - removedInRow);
  // A row emptied by a pure deletion goes, but the last remaining row stays even at count 0, so
  // that later insertions have a row to grow.
  if (edit.insertedLength == 0 && rowCount() >= 2 && count(d) <= 0) remove(d);
}

void CKVText::ApplyTextChange(const KVTextEdit& edit) {
  // The formula is removed before the characters change, because typed text takes the place of its
  // result.
  if (m_text.HasFormula()) RemoveFormulaRecorded(edit.history, &m_text, kPropTheText);
  // The undo record copies the characters about to be removed, so it has to be made before the
  // text is replaced.
  if (edit.history != nullptr) RecordReplaceTextUndo(edit);
  const int32_t length = GetTextLength();
  const int32_t end = edit.end < 0 ? length : std::min(edit.end, length);
  const int32_t start = std::clamp(edit.start, 0, end);
  const int32_t inserted = edit.inserted != nullptr ? std::max(edit.insertedLength, 0) : 0;
  m_text.ReplaceText(start, edit.inserted, inserted, end - start);
  if (m_text.IsReferenced() || edit.noteChange) NoteCellChanging(&m_text);
}

void CKVText::RecordReplaceTextUndo(const KVTextEdit& edit) {
  const int32_t type = UndoTypeOf(edit);
  CKVCommandHistory* history = edit.history;
  const std::u16string& text = GetText();
  const int32_t insertedEnd = edit.start + edit.insertedLength;
  if (edit.merge && history->IsRecording() && type != kCmdTextReplaced &&
      type != kCmdTextReplacedRedo) {
    // Only the newest text command of this block may take the edit: merging across another
    // text change would replay the two out of order.
    const CKVCommandHistory::Group& group = *history->GetRecordingGroup();
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      CKVCommand& command = **it;
      if (command.GetTarget() != this || !IsTextCommand(command.GetType())) continue;
      if (command.GetType() != type) break;
      // Continued typing widens the earlier record: one for [4, 5) followed by a character
      // inserted at 5 becomes [4, 6). The record keeps the caret of its first edit.
      if (type == kCmdTextInserted) {
        KVTextInsertedRecord* record = command.GetRecord<KVTextInsertedRecord>();
        if (record != nullptr && record->end == edit.start) {
          record->end += edit.insertedLength;
          return;
        }
      } else if (type == kCmdTextRemovedRedo && edit.end - edit.start == 1) {
        KVTextRemovedRecord* record = command.GetRecord<KVTextRemovedRecord>();
        if (record != nullptr && edit.end == record->start) {
          record->start = edit.start;
          record->removed.insert(record->removed.begin(), text[static_cast<size_t>(edit.start)]);
          return;
        }
      }
      break;
    }
  }
  std::u16string removed = text.substr(static_cast<size_t>(edit.start),
                                       static_cast<size_t>(edit.end - edit.start));
  switch (type) {
    case kCmdTextRemovedRedo:
    case kCmdTextRemoved:
      history->AddCommand(MakeRecordCommand(
          type, this, KVTextRemovedRecord{edit.start, std::move(removed), edit.caret}));
      break;
    case kCmdTextReplacedRedo:
    case kCmdTextReplaced:
      history->AddCommand(MakeRecordCommand(
          type, this,
          KVTextReplacedRecord{edit.start, insertedEnd, std::move(removed), edit.caret}));
      break;
    default:
      // An insertion is undone by deleting its range, so no characters are stored.
      history->AddCommand(MakeRecordCommand(
          type, this, KVTextInsertedRecord{edit.start, insertedEnd, edit.caret}));
      break;
  }
}

// Brings both row lists level with the text when its length has changed without FixRows, as
// SetTextDirect does.
void CKVText::RepairRowCounts() {
  const int32_t length = GetTextLength();
  auto sum = [](const auto& rows) {
    // The sum is taken in 64 bits and limited afterwards, so large counts cannot overflow it.
    int64_t total = 0;
    for (const auto& row : rows) total += row->GetCount();
    return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
  };
  CKVCommandHistory* history = nullptr;
  if (CKVDocumentServices* document = GetDocument()) {
    if (document->GetHistory().IsRecording()) history = &document->GetHistory();
  }
  auto repair = [&](int32_t covered, auto& rows) {
    if (covered == length || rows.empty()) return false;
    if (length > covered) {
      // New characters take the format of the last run. (Looking the end up as an insertion
      // would read the already longer text as the rows' end and give them to the run before.)
      auto* last = rows.back().get();
      const int32_t count = last->GetCount() + (length - covered);
      if constexpr (std::is_same_v<std::decay_t<decltype(*last)>, CKVCharacterRow>) {
        SetCharacterCount(last, count, history);
      } else {
        SetParagraphCount(last, count, history);
      }
      return true;
    }
    // Surplus counts are taken off as a deletion past the text's end: 6 characters under rows
    // covering 9 give the range [6, 9).
    KVTextEdit edit;
    edit.noteChange = true;
    edit.history = history;
    edit.start = length;
    edit.end = covered;
    FixRows(rows, edit, true);
    return true;
  };
  // Each list is measured on its own, as one may match the text while the other does not.
  if (repair(sum(m_charRows), m_charRows)) {
    repair(sum(m_paraRows), m_paraRows);
    return;
  }
  repair(sum(m_paraRows), m_paraRows);
}

// Replaces the value without fitting the rows or adding an undo command here; RepairRowCounts can
// level the counts afterwards. Null characters or a negative length store an empty text, and the
// answer is the length used.
int32_t CKVText::SetTextDirect(const char16_t* chars, int32_t length) {
  if (chars == nullptr || length < 0) length = 0;
  m_text.SetValue(CQuickString(std::u16string_view(chars ? chars : u"", static_cast<size_t>(length))));
  return length;
}

int32_t CKVText::GetTextAsMultiByte(char* buffer, int32_t size) const {
  if (buffer == nullptr || size <= 0) return 0;
  const std::u16string& text = GetText();
  int32_t written = 0;
  size_t position = 0;
  size_t i = 0;
  while (i < m_charRows.size() && written < size && position < text.size()) {
    const uint8_t language = m_charRows[i]->m_language.GetValue();
    size_t groupLength = 0;
    // Neighbouring rows of the same language are converted in one piece: rows of 3 and 2 in one
    // language and 4 in another make pieces of 5 and 4.
    while (i < m_charRows.size() && m_charRows[i]->m_language.GetValue() == language) {
      groupLength += static_cast<size_t>(std::max(m_charRows[i]->GetCount(), 0));
      ++i;
    }
    groupLength = std::min(groupLength, text.size() - position);
    const int codePage = kvplatform::CharsetToCodePage(language);
    if (codePage >= 0) {
      auto bytes = kvplatform::Utf16ToCodePage(
          std::u16string_view(text).substr(position, groupLength), codePage);
      if (bytes) {
        const int32_t room = size - written;
        const int32_t n = std::min(room, static_cast<int32_t>(bytes->size()));
        std::copy_n(bytes->data(), n, buffer + written);
        written += n;
      }
    }
    // The position advances even when a piece has no code page or fails to convert; otherwise the
    // next piece would start at the wrong characters.
    position += groupLength;
  }
  // The terminator is written only if room is left and is not counted, so a caller that gets back
  // the full size has to go by the count.
  if (written < size) buffer[written] = '\0';
  return written;
}

// ---- rows and tab stops ----

void CKVText::NoteRowChange(uint32_t flags) {
  if (CKVChangeTracker* tracker = GetChangeTracker()) {
    if (tracker->IsScopeOpen()) tracker->AddChangedOwner(this);
  }
  // Changed character rows can alter character widths, so the advances are dropped; for other
  // changes only the line list is.
  if ((flags & kCharRowsChanged) != 0) {
    InvalidateCharAdvances();
  } else {
    InvalidateLineList();
  }
  m_changeMark |= 1u | flags | kCellChanged;
  NoteCellChanging(&m_charPropEvent);
}

void CKVText::InsertCharacterRow(int32_t index, std::unique_ptr<CKVCharacterRow> row,
                                 CKVCommandHistory* history) {
  if (!row) return;
  // The index is limited before it is recorded, so the undo command names the place where the row
  // really goes.
  index = std::clamp(index, 0, GetCharacterRowCount());
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdCharRowInserted, this, index));
  m_charRows.insert(m_charRows.begin() + index, std::move(row));
  NoteRowChange(kCharRowsChanged);
}

void CKVText::InsertParagraphRow(int32_t index, std::unique_ptr<CKVParagraphRow> row,
                                 CKVCommandHistory* history) {
  if (!row) return;
  index = std::clamp(index, 0, GetParagraphRowCount());
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdParaRowInserted, this, index));
  m_paraRows.insert(m_paraRows.begin() + index, std::move(row));
  NoteRowChange(kLinesChanged);
}

template <class Row>
void CKVText::DeleteRow(std::vector<std::unique_ptr<Row>>& rows, int32_t index,
                        int32_t commandType, uint32_t changeFlags, CKVCommandHistory* history) {
  if (index < 0 || index >= static_cast<int32_t>(rows.size())) return;
  auto& slot = rows[static_cast<size_t>(index)];
  // The cells are unregistered while the row still exists, and what that adds to the history
  // stands before the deletion command.
  slot->ForEachCell([&](CKVProperty& cell) { UnregisterCell(&cell, history); });
  std::unique_ptr<Row> row = std::move(slot);
  rows.erase(rows.begin() + index);
  if (history) {
    // The record takes over the row itself, not a copy, so count records that point at this row
    // stay valid while the command lives. Without a history the row is destroyed on return.
    history->AddCommand(
        MakeRecordCommand(commandType, this, KVDeletedRowRecord<Row>{std::move(row), index}));
  }
  NoteRowChange(changeFlags);
}

void CKVText::DeleteCharacterRow(int32_t index, CKVCommandHistory* history) {
  DeleteRow(m_charRows, index, kCmdCharRowDeleted, kCharRowsChanged, history);
}

void CKVText::DeleteParagraphRow(int32_t index, CKVCommandHistory* history) {
  DeleteRow(m_paraRows, index, kCmdParaRowDeleted, kLinesChanged, history);
}

void CKVText::InsertTabStop(int32_t index, const CKVTabStop& cells, CKVCommandHistory* history) {
  auto& tabs = m_format.m_tabs;
  index = std::clamp(index, 0, static_cast<int32_t>(tabs.size()));
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdTabInserted, this, index));
  auto tab = std::make_unique<CKVTabStop>();
  tab->Assign(cells);
  tabs.insert(tabs.begin() + index, std::move(tab));
  NoteRowChange(kLinesChanged);
}

void CKVText::RemoveTabStop(int32_t index, CKVCommandHistory* history) {
  auto& tabs = m_format.m_tabs;
  if (index < 0 || index >= static_cast<int32_t>(tabs.size())) return;
  CKVTabStop& tab = *tabs[static_cast<size_t>(index)];
  UnregisterCell(&tab.m_align, history);
  UnregisterCell(&tab.m_pos, history);
  if (history) {
    // The stop has to be copied, because the loop below overwrites its object with the next stop's
    // values.
    auto copy = std::make_unique<CKVTabStop>();
    copy->Assign(tab);
    history->AddCommand(
        MakeRecordCommand(kCmdTabRemoved, this, KVRemovedTabRecord{std::move(copy), index}));
  }
  // The stops after it move down by assignment, so cells that formulas name stay in place.
  for (size_t i = static_cast<size_t>(index); i + 1 < tabs.size(); ++i) {
    tabs[i]->Assign(*tabs[i + 1]);
  }
  // Of stops A, B and C, removing A leaves B and C in the first two objects, and the third object
  // is the one destroyed.
  tabs.pop_back();
  NoteRowChange(kLinesChanged);
}

void CKVText::SetCharacterCount(CKVCharacterRow* row, int32_t count, CKVCommandHistory* history) {
  if (row == nullptr || row->GetCount() == count) return;
  // The old count is recorded before it is overwritten; an unchanged count adds no command.
  if (history) {
    history->AddCommand(MakeRecordCommand(kCmdRowCount, this,
                                          KVCellValueRecord<int32_t>{row, row->GetCount()}));
  }
  row->SetCount(count);
  if ((m_changeMark & kReplacing) == 0) NoteCellChanging(row);
}

void CKVText::SetParagraphCount(CKVParagraphRow* row, int32_t count, CKVCommandHistory* history) {
  if (row == nullptr || row->GetCount() == count) return;
  if (history) {
    history->AddCommand(MakeRecordCommand(kCmdRowCount, this,
                                          KVCellValueRecord<int32_t>{row, row->GetCount()}));
  }
  row->SetCount(count);
  if ((m_changeMark & kReplacing) == 0) NoteCellChanging(row);
}

namespace {

// Makes [start, end) a whole number of rows; answers the first row, `last` the last.
template <class Row, class Copy, class SetCount, class Insert>
int32_t SplitRows(const std::vector<std::unique_ptr<Row>>& rows, int32_t textLength,
                  int32_t start, int32_t end, int32_t& last, Copy copy, SetCount setCount,
                  Insert insert) {
  last = -1;
  if (rows.empty()) return 0;
  auto count = [&rows](int32_t i) { return rows[static_cast<size_t>(i)]->GetCount(); };
  auto rowCount = [&rows] { return static_cast<int32_t>(rows.size()); };
  int32_t i = 0;
  int64_t s = 0;
  int64_t e = textLength;
  // A single row is taken to cover the whole text, whatever its count says. With several rows, [s,
  // e) is the span of row i, and a start on a border belongs to the row after it.
  if (rowCount() > 1) {
    e = count(0);
    while (e <= start && i + 1 < rowCount()) e += count(++i);
    s = e - count(i);
  }
  int32_t created = -1;
  // Rows of 5, 4 and 6 split for [3, 11) become 3, 2, 4, 2 and 4; the answer is 1 and `last` is 3.
  // An empty range yields a row of count 0 at that place.
  if (start > s) {
    auto remainder = copy(*rows[static_cast<size_t>(i)]);
    setCount(rows[static_cast<size_t>(i)].get(), static_cast<int32_t>(start - s), true);
    remainder->SetCount(static_cast<int32_t>(e - start));
    insert(i + 1, std::move(remainder));
    created = ++i;
    s = start;
  }
  int32_t j = i;
  while (e < end && j + 1 < rowCount()) {
    s = e;
    e += count(++j);
  }
  if (e > end) {
    auto remainder = copy(*rows[static_cast<size_t>(j)]);
    remainder->SetCount(static_cast<int32_t>(e - end));
    // A row created above needs no count record, since undoing its insertion removes it whole. In
    // one row of 10, [3, 6) first gives 3 and 7, then 3, 3 and 4, and only the first change of
    // count is recorded.
    setCount(rows[static_cast<size_t>(j)].get(), static_cast<int32_t>(end - s), j != created);
    insert(j + 1, std::move(remainder));
  }
  last = j;
  return i;
}

}  // namespace

int32_t CKVText::SplitCharacterRows(int32_t start, int32_t end, int32_t& last,
                                    CKVCommandHistory* history) {
  start = std::clamp(start, 0, GetTextLength());
  end = std::max(end, start);
  return SplitRows(
      m_charRows, GetTextLength(), start, end, last,
      [](const CKVCharacterRow& source) {
        auto row = std::make_unique<CKVCharacterRow>();
        CopyFormatCells(*row, source);
        return row;
      },
      [&](CKVCharacterRow* row, int32_t n, bool recorded) {
        if (recorded) {
          SetCharacterCount(row, n, history);
        } else {
          row->SetCount(n);
        }
      },
      [&](int32_t index, std::unique_ptr<CKVCharacterRow> row) {
        InsertCharacterRow(index, std::move(row), history);
      });
}

void CKVText::ExpandToParagraphs(int32_t& start, int32_t& end) const {
  const std::u16string& text = GetText();
  const int32_t length = GetTextLength();
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  while (start > 0 && text[static_cast<size_t>(start - 1)] != u'\n') --start;
  // Stepping back onto the range's last character keeps an end just after a line break from
  // drawing in the next paragraph: in "ab\ncd\nef", [4, 6) becomes [3, 6), not [3, 8).
  if (end > 0) --end;
  while (end < length && text[static_cast<size_t>(end)] != u'\n') ++end;
  if (end < length) ++end;
}

int32_t CKVText::SplitParagraphRows(int32_t start, int32_t end, int32_t& last,
                                    CKVCommandHistory* history) {
  // Widening first makes the paragraph rows split at line breaks only, never inside a paragraph.
  // The caller's own start and end stay as they were.
  ExpandToParagraphs(start, end);
  return SplitRows(
      m_paraRows, GetTextLength(), start, end, last,
      [](const CKVParagraphRow& source) {
        auto row = std::make_unique<CKVParagraphRow>();
        row->Assign(source);
        return row;
      },
      [&](CKVParagraphRow* row, int32_t n, bool recorded) {
        if (recorded) {
          SetParagraphCount(row, n, history);
        } else {
          row->SetCount(n);
        }
      },
      [&](int32_t index, std::unique_ptr<CKVParagraphRow> row) {
        InsertParagraphRow(index, std::move(row), history);
      });
}
