// The bound result columns of one catalog query: each column bound by the type the driver
// describes it with, read back as text or as a number row by row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/odbc/odbc_types.h"

namespace kvdb {

class CKVBBase;

class KVBColumnSet {
 public:
  // Binds the statement's result columns: the numbers listed (1 up to the result's width when
  // none are), each described by the driver (a column it cannot describe or bind stays without a
  // buffer). False when the statement has no result columns.
  bool Bind(CKVBBase& owner, SqlHandle statement, std::span<const uint16_t> columns);
  // Zeroes every buffer, before the next fetch.
  void ClearBuffers();
  size_t Count() const { return m_columns.size(); }
  bool IsNull(size_t index) const;
  // The text of a column bound as 8-bit or wide text (empty for NULL); nothing for a column bound
  // as anything else, which ends a reader's loop.
  std::optional<std::u16string> Text(size_t index) const;
  // The value of a column bound as a number or as text; 0 for NULL.
  int64_t Number(size_t index) const;

 private:
  struct Column {
    int16_t cType = 0;
    std::vector<uint8_t> buffer;
    int64_t indicator = -1;
  };
  std::vector<Column> m_columns;
};

}  // namespace kvdb
