// The texts a record set reads from its source and writes back with: the table a SELECT reads
// from, and the INSERT, UPDATE, DELETE and row-count statements whose values go as parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvdb {

// The one table a source reads: the name after the keyword FROM (a whole word, any case, outside
// string literals) up to a blank, ";" or the end; nothing when a "," follows it (several tables)
// or the name is empty. A source without FROM is a table's name itself. A name written in the
// quote character is given without it (doubled quotes undone), so that quoting it again names
// the same table.
std::optional<std::u16string> RecordsetTableName(std::u16string_view source, char16_t quote);

// One term of a search condition: a quoted column and whether its value is NULL (IS NULL, no
// parameter) or a parameter.
struct RecordsetKeyTerm {
  std::u16string column;
  bool isNull = false;
};

// " AND "-joined terms: "column = ?" or "column IS NULL".
std::u16string RecordsetCondition(const std::vector<RecordsetKeyTerm>& terms);
// "INSERT INTO table (a, b) VALUES (?, ?)".
std::u16string RecordsetInsertText(std::u16string_view table, const std::vector<std::u16string>& columns);
// "UPDATE table SET a = ?, b = ? WHERE condition".
std::u16string RecordsetUpdateText(std::u16string_view table, const std::vector<std::u16string>& columns,
                                   std::u16string_view condition);
// "DELETE FROM table WHERE condition".
std::u16string RecordsetDeleteText(std::u16string_view table, std::u16string_view condition);
// "SELECT COUNT(*) FROM table WHERE condition": how many rows a change would reach.
std::u16string RecordsetCountText(std::u16string_view table, std::u16string_view condition);

}  // namespace kvdb
