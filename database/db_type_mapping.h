// The one table that ties script field types, SQL types, C types and value kinds together, the
// buffer sizes of bound columns, and the DDL text of a column type asked from the driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvdb {

class CKVBBaseConnect;
class CKVBCollection;
class CKVBDatabase;

// Columns of the map: the selector's high four bits name the one searched, the low four the one
// returned.
enum TypeMapColumn : uint8_t {
  kMapFieldType = 0,
  kMapSqlType = 1,
  kMapCType = 2,
  kMapValueKind = 3,
};

// The first row whose searched column equals the value and whose flags meet the mask; 0 when none.
int16_t MapDataType(uint8_t selector, int16_t value, uint8_t mask);
int32_t TypeTextExtra(int16_t sqlType);
int32_t CTypeSize(int16_t cType, int32_t fallback);
// Never above kMaxColumnBuffer bytes.
int32_t ColumnBufferSize(int16_t cType, int64_t columnSize, int32_t extra);
inline constexpr int32_t kMaxColumnBuffer = 10240;

// The declaration of a column type ("varchar(50)") from the driver's type list, trying the
// type's stand-ins in order; nothing when none fits or the driver gives no list.
std::optional<std::u16string> ReadTypeDeclaration(CKVBBaseConnect& connection, int16_t sqlType, int32_t size,
                                                  int16_t scale);

// Builds a declaration from one type row; exposed for the tests.
std::u16string FormatTypeDeclaration(std::u16string_view typeName, bool takesParameters, bool takesScale, int32_t size,
                                     int32_t scale);

// The tables of the database's catalog as committed table definitions (after emptying the list).
int32_t ReadTableDefs(CKVBDatabase& database, CKVBCollection& tableDefs);

}  // namespace kvdb
