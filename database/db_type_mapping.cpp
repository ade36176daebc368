#include "database/db_type_mapping.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "database/db_connection.h"
#include "database/odbc/odbc_api.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

struct KVBTypeMapRow {
  int16_t columns[4];
  uint8_t flags;
};

// SQL type numbers.
constexpr int16_t kSqlChar = 1, kSqlNumeric = 2, kSqlDecimal = 3, kSqlInteger = 4, kSqlSmallInt = 5, kSqlFloat = 6,
                  kSqlReal = 7, kSqlDouble = 8, kSqlDate = 9, kSqlTime = 10, kSqlTimestamp = 11, kSqlVarChar = 12,
                  kSqlLongVarChar = -1, kSqlBinary = -2, kSqlVarBinary = -3, kSqlLongVarBinary = -4, kSqlBigInt = -5,
                  kSqlTinyInt = -6, kSqlBit = -7, kSqlWChar = -8, kSqlWVarChar = -9, kSqlWLongVarChar = -10,
                  kSqlGuid = -11;
// C type numbers.
constexpr int16_t kCChar = 1, kCFloat = 7, kCDouble = 8, kCBit = -7, kCBinary = -2, kCSTinyInt = -26,
                  kCUTinyInt = -28, kCSShort = -15, kCUShort = -17, kCSLong = -16, kCULong = -18, kCWChar = -8;

constexpr KVBTypeMapRow kTypeMapRows[] = {
    {{1, kSqlBit, kCBit, 1}, 3},
    {{2, kSqlTinyInt, kCSTinyInt, 2}, 3},
    {{2, kSqlTinyInt, kCUTinyInt, 2}, 2},
    {{3, kSqlSmallInt, kCSShort, 3}, 3},
    {{3, kSqlSmallInt, kCUShort, 3}, 2},
    {{3, kSqlInteger, kCSLong, 4}, 3},
    {{3, kSqlInteger, kCULong, 4}, 2},
    {{4, kSqlInteger, kCSLong, 5}, 3},
    {{4, kSqlInteger, kCULong, 5}, 2},
    {{6, kSqlReal, kCFloat, 6}, 3},
    {{21, kSqlFloat, kCDouble, 7}, 3},
    {{7, kSqlDouble, kCDouble, 7}, 3},
    {{20, kSqlDecimal, kCChar, 9}, 3},
    {{19, kSqlNumeric, kCChar, 9}, 3},
    {{16, kSqlBigInt, kCChar, 9}, 3},
    {{5, kSqlDecimal, kCChar, 9}, 7},
    {{5, kSqlDecimal, kCWChar, 9}, 15},
    {{18, kSqlWChar, kCChar, 9}, 3},
    {{18, kSqlWChar, kCWChar, 9}, 15},
    {{10, kSqlWVarChar, kCChar, 9}, 3},
    {{10, kSqlWVarChar, kCWChar, 9}, 15},
    {{10, kSqlWLongVarChar, kCChar, 9}, 3},
    {{10, kSqlWLongVarChar, kCWChar, 9}, 15},
    {{18, kSqlChar, kCChar, 9}, 3},
    {{18, kSqlChar, kCWChar, 9}, 15},
    {{10, kSqlVarChar, kCChar, 9}, 3},
    {{10, kSqlVarChar, kCWChar, 9}, 15},
    {{10, kSqlLongVarChar, kCChar, 9}, 3},
    {{10, kSqlLongVarChar, kCWChar, 9}, 15},
    {{9, kSqlBinary, kCChar, 9}, 3},
    {{9, kSqlBinary, kCWChar, 9}, 15},
    {{17, kSqlVarBinary, kCChar, 9}, 3},
    {{17, kSqlVarBinary, kCWChar, 9}, 15},
    {{11, kSqlLongVarBinary, kCChar, 9}, 3},
    {{11, kSqlLongVarBinary, kCWChar, 9}, 15},
    {{12, kSqlVarBinary, kCChar, 9}, 3},
    {{12, kSqlVarBinary, kCWChar, 9}, 15},
    {{8, kSqlDate, kCChar, 9}, 3},
    {{8, kSqlDate, kCWChar, 9}, 15},
    {{22, kSqlTime, kCChar, 9}, 3},
    {{22, kSqlTime, kCWChar, 9}, 15},
    {{23, kSqlTimestamp, kCChar, 9}, 3},
    {{23, kSqlTimestamp, kCWChar, 9}, 15},
    {{15, kSqlGuid, kCChar, 9}, 3},
    {{15, kSqlGuid, kCWChar, 9}, 15},
};
static_assert(sizeof(kTypeMapRows) / sizeof(kTypeMapRows[0]) == 45);

struct TypeFallbackRow {
  int16_t requested;
  std::initializer_list<int16_t> tried;
};

const TypeFallbackRow kTypeFallbacks[] = {
    {kSqlChar, {kSqlChar, kSqlVarChar, kSqlLongVarChar, kSqlWChar, kSqlWVarChar, kSqlWLongVarChar}},
    {kSqlVarChar, {kSqlVarChar, kSqlChar, kSqlLongVarChar, kSqlWVarChar, kSqlWChar, kSqlWLongVarChar}},
    {kSqlLongVarChar, {kSqlLongVarChar, kSqlWLongVarChar}},
    {kSqlWChar, {kSqlWChar, kSqlWVarChar, kSqlWLongVarChar, kSqlChar, kSqlVarChar, kSqlLongVarChar}},
    {kSqlWVarChar, {kSqlWVarChar, kSqlWChar, kSqlWLongVarChar, kSqlVarChar, kSqlChar, kSqlLongVarChar}},
    {kSqlWLongVarChar, {kSqlWLongVarChar, kSqlLongVarChar}},
    {kSqlNumeric, {kSqlNumeric, kSqlDecimal, kSqlFloat, kSqlDouble, kSqlReal, kSqlBigInt, kSqlInteger, kSqlSmallInt,
                   kSqlTinyInt}},
    {kSqlDecimal, {kSqlDecimal, kSqlNumeric, kSqlFloat, kSqlDouble, kSqlReal, kSqlBigInt, kSqlInteger, kSqlSmallInt,
                   kSqlTinyInt}},
    {kSqlInteger, {kSqlInteger, kSqlBigInt, kSqlDecimal, kSqlNumeric, kSqlFloat, kSqlReal, kSqlDouble}},
    {kSqlSmallInt, {kSqlSmallInt, kSqlInteger, kSqlBigInt, kSqlDecimal, kSqlNumeric, kSqlFloat, kSqlReal, kSqlDouble}},
    {kSqlTinyInt, {kSqlTinyInt, kSqlSmallInt, kSqlInteger, kSqlBigInt, kSqlDecimal, kSqlNumeric, kSqlFloat, kSqlReal,
                   kSqlDouble}},
    {kSqlBigInt, {kSqlBigInt, kSqlDecimal, kSqlNumeric, kSqlFloat, kSqlReal, kSqlDouble}},
    {kSqlFloat, {kSqlFloat, kSqlDouble}},
    {kSqlReal, {kSqlReal, kSqlFloat, kSqlDouble}},
    {kSqlDouble, {kSqlDouble, kSqlFloat}},
    {kSqlDate, {kSqlDate, kSqlTimestamp}},
    {kSqlTime, {kSqlTime, kSqlTimestamp}},
    {kSqlTimestamp, {kSqlTimestamp}},
    {kSqlBit, {kSqlBit, kSqlBinary, kSqlVarBinary, kSqlLongVarBinary}},
    {kSqlBinary, {kSqlBinary, kSqlVarBinary, kSqlLongVarBinary}},
    {kSqlVarBinary, {kSqlVarBinary, kSqlBinary, kSqlLongVarBinary}},
    {kSqlLongVarBinary, {kSqlLongVarBinary}},
    {kSqlGuid, {kSqlGuid}},
};

std::u16string TypeMapWide(const char* text) { return kvplatform::Utf8ToUtf16String(std::string(text)); }

std::u16string TypeMapNumber(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

int16_t MapDataType(uint8_t selector, int16_t value, uint8_t mask) {
  const size_t searched = (selector >> 4) & 0xF;
  const size_t wanted = selector & 0xF;
  if (searched > 3 || wanted > 3) return 0;
  if (searched == kMapValueKind && value == 8) value = 9;
  for (const KVBTypeMapRow& row : kTypeMapRows) {
    if (row.columns[searched] == value && (row.flags & mask) != 0) return row.columns[wanted];
  }
  return 0;
}

int32_t TypeTextExtra(int16_t sqlType) {
  switch (sqlType) {
    case kSqlTinyInt:
    case kSqlBigInt:
    case kSqlInteger:
    case kSqlSmallInt:
      return 2;
    case kSqlNumeric:
    case kSqlDecimal:
      return 3;
    case kSqlFloat:
    case kSqlReal:
    case kSqlDouble:
    case kSqlDate:
    case kSqlTime:
    case kSqlTimestamp:
    case 0:
      return 11;
    default:
      return sqlType < -10 || sqlType > 12 ? 11 : 1;
  }
}

int32_t CTypeSize(int16_t cType, int32_t fallback) {
  switch (cType) {
    case kCChar:
    case kCBit:
    case kCBinary:
    case kCSTinyInt:
    case kCUTinyInt:
      return 1;
    case kCSShort:
    case kCUShort:
    case kCWChar:
      return 2;
    case kCFloat:
    case kCSLong:
    case kCULong:
      return 4;
    case kCDouble:
      return 8;
    default:
      return fallback;
  }
}

int32_t ColumnBufferSize(int16_t cType, int64_t columnSize, int32_t extra) {
  int64_t size = 0;
  if (cType == kCChar || cType == kCWChar || cType == kCBinary) {
    const int64_t characters = std::clamp<int64_t>(columnSize, 0, kMaxColumnBuffer) + extra;
    size = CTypeSize(cType, 0) * characters;
  } else {
    size = int64_t{CTypeSize(cType, 0)} + 1;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(size, 0, kMaxColumnBuffer));
}

std::u16string FormatTypeDeclaration(std::u16string_view typeName, bool takesParameters, bool takesScale, int32_t size,
                                     int32_t scale) {
  if (!takesParameters) return std::u16string(typeName);
  const size_t open = typeName.find(u'(');
  const std::u16string_view head = typeName.substr(0, open);
  std::u16string_view tail;
  if (open != std::u16string_view::npos) {
    const size_t close = typeName.find(u')', open);
    if (close != std::u16string_view::npos) tail = typeName.substr(close + 1);
  }
  std::u16string text(head);
  text += u"(" + TypeMapNumber(size);
  if (takesScale) text += u"," + TypeMapNumber(scale);
  text += u")";
  text += tail;
  return text;
}

std::optional<std::u16string> ReadTypeDeclaration(CKVBBaseConnect& connection, int16_t sqlType, int32_t size,
                                                  int16_t scale) {
  if (!connection.IsConnected(false) || !connection.SupportsFunction(47)) return std::nullopt;
  CKVBOdbcApi* api = connection.GetOdbcApi();
  if (api == nullptr) return std::nullopt;
  const TypeFallbackRow* fallbacks = nullptr;
  for (const TypeFallbackRow& row : kTypeFallbacks) {
    if (row.requested == sqlType) fallbacks = &row;
  }
  if (fallbacks == nullptr) return std::nullopt;
  const bool scales = connection.PropertyValue(u"DriverVersion").AsDouble() >= 2.0;
  const size_t nameCapacity = static_cast<size_t>(std::max<int16_t>(connection.Facts().maxColumnNameLength, 1)) + 1;
  for (int16_t candidate : fallbacks->tried) {
    SqlHandle statement = connection.AllocStatement();
    if (statement == nullptr) continue;
    std::string typeName(nameCapacity, '\0');
    std::string parameters(nameCapacity, '\0');
    int32_t columnSize = 0;
    int16_t minimumScale = 0;
    int16_t maximumScale = 0;
    int64_t nameIndicator = 0, sizeIndicator = 0, parametersIndicator = 0, minimumIndicator = 0, maximumIndicator = 0;
    std::optional<std::u16string> declaration;
    connection.GetEngine();
    bool bound = SqlSucceeded(api->GetTypeInfo(statement, candidate)) &&
                 SqlSucceeded(api->BindCol(statement, 1, kCChar, typeName.data(),
                                           static_cast<int64_t>(nameCapacity), &nameIndicator)) &&
                 SqlSucceeded(api->BindCol(statement, 3, kCSLong, &columnSize, 4, &sizeIndicator)) &&
                 SqlSucceeded(api->BindCol(statement, 6, kCChar, parameters.data(),
                                           static_cast<int64_t>(nameCapacity), &parametersIndicator));
    if (bound && scales) {
      bound = SqlSucceeded(api->BindCol(statement, 14, kCSShort, &minimumScale, 2, &minimumIndicator)) &&
              SqlSucceeded(api->BindCol(statement, 15, kCSShort, &maximumScale, 2, &maximumIndicator));
    }
    while (bound && !declaration) {
      std::fill(typeName.begin(), typeName.end(), '\0');
      std::fill(parameters.begin(), parameters.end(), '\0');
      if (!SqlSucceeded(api->Fetch(statement))) break;
      if (nameIndicator == -1) continue;
      const bool takesParameters = parametersIndicator != -1;
      const bool takesScale = takesParameters && std::strchr(parameters.c_str(), ',') != nullptr;
      const int32_t available = sizeIndicator == -1 ? size : columnSize;
      const int16_t low = !scales || minimumIndicator == -1 ? scale : minimumScale;
      const int16_t high = !scales || maximumIndicator == -1 ? scale : maximumScale;
      if (takesParameters && available < size) continue;
      if (takesScale && high < scale) continue;
      declaration = FormatTypeDeclaration(TypeMapWide(typeName.c_str()), takesParameters, takesScale, size,
                                          std::max(scale, low));
    }
    connection.FreeStatement(statement, true);
    if (declaration) return declaration;
  }
  return std::nullopt;
}

}  // namespace kvdb
