// A Visio shape's text as the model's text block keeps it. The drawing names format rows by
// index and its Text element marks where each character and paragraph run starts (cp, pp) and
// where fields stand (fld); the block keeps rows whose counts cover the text in order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CKVCharacterRow;
class CKVParagraphRow;
class CKVTabStop;
class CKVText;
class CVisioShape;
class KVVisioWarnings;

// A drawing adds a row or a tab stop up to whatever index it names: past these it is damaged or
// hostile, and the row is left out.
inline constexpr int32_t kVisioMaxTextRows = 65536;
inline constexpr int32_t kVisioMaxTabStops = 1024;

// The row or tab stop at the index, appending default ones up to it (rows cover no character,
// tab stops stand left-aligned at the default tab step). Null for a negative index, and with a
// warning for one past the bound.
CKVCharacterRow* VisioCharRowAt(CKVText& text, int32_t index, KVVisioWarnings& warnings);
CKVParagraphRow* VisioParaRowAt(CKVText& text, int32_t index, KVVisioWarnings& warnings);
CKVTabStop* VisioTabStopAt(CKVText& text, int32_t index, KVVisioWarnings& warnings);

// Rows a drawing marks deleted: kept in order, each once, and removed together once the shape is
// read (its master's rows are there by then), highest first, while the block keeps more than
// one row. The counts are made to cover the text again.
void MarkVisioRowDeleted(std::vector<int32_t>& rows, int32_t index);
void RemoveVisioDeletedCharRows(CKVText& text, std::vector<int32_t>& rows);
void RemoveVisioDeletedParaRows(CKVText& text, std::vector<int32_t>& rows);

// The open character and paragraph runs of a Text element being read. A marker closes the open
// run at the length read so far: it covers what the rows before it do not.
class KVVisioTextRuns {
 public:
  void Reset() { m_charRun = m_paraRun = -1; }
  int32_t CharRun() const { return m_charRun; }
  int32_t ParaRun() const { return m_paraRun; }
  // A cp (pp) of that index: an index naming no row of the block leaves the open run open, with
  // a warning.
  void MarkCharRun(CKVText& text, int32_t index, int32_t length, KVVisioWarnings& warnings);
  void MarkParaRun(CKVText& text, int32_t index, int32_t length, KVVisioWarnings& warnings);
  // The end of Text: both runs closed, the text stored, the counts made to cover it.
  void Finish(CKVText& text, std::u16string_view chars);

 private:
  int32_t m_charRun = -1;
  int32_t m_paraRun = -1;
};

// The text an instance took over from its master shows the instance's own field values: each
// field run whose value the record holds replaces the characters of the master's field.
void ApplyVisioFieldValues(CKVText& text, const CVisioShape& record);
