// A Visio shape's text as the model's text block keeps it. The drawing names format rows by
// index and its Text element marks where each character and paragraph run starts (cp, pp) and
// where fields stand (fld); the block keeps rows whose counts cover the text in order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CKVText;
class CVisioShape;
class KVVisioWarnings;

// Rows a drawing marks deleted: kept in order, each once, and removed together once the shape is
// read (its master's rows are there by then), highest first, while the block keeps more than
// one row. The counts are made to cover the text again.
void MarkVisioRowDeleted(std::vector<int32_t>& rows, int32_t index);
void RemoveVisioDeletedCharRows(CKVText& text, std::vector<int32_t>& rows);
void RemoveVisioDeletedParaRows(CKVText& text, std::vector<int32_t>& rows);

// The runs of a Text element being read: `open` is the row whose run is open, -1 for none. A
// marker closes the open run at the length read so far (it covers what the rows before it do
// not) and opens the row it names; an index naming no row of the block leaves the open run open,
// with a warning.
void MarkVisioCharRun(CKVText& text, int32_t& open, int32_t index, int32_t length,
                      KVVisioWarnings& warnings);
void MarkVisioParaRun(CKVText& text, int32_t& open, int32_t index, int32_t length,
                      KVVisioWarnings& warnings);
// The end of Text: both runs closed, the text stored, the counts made to cover it.
void FinishVisioText(CKVText& text, int32_t& charOpen, int32_t& paraOpen,
                     std::u16string_view chars);

// The text an instance took over from its master shows the instance's own field values: each
// field run whose value the record holds replaces the characters of the master's field.
void ApplyVisioFieldValues(CKVText& text, const CVisioShape& record);
