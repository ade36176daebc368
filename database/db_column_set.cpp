#include "database/db_column_set.h"

#include <algorithm>
#include <cstring>

#include "database/db_base.h"
#include "database/db_type_mapping.h"
#include "database/db_value.h"
#include "database/odbc/odbc_api.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

constexpr int16_t kColumnSetCChar = 1;
constexpr int16_t kColumnSetCWChar = -8;
constexpr uint16_t kColumnSetLengthAttribute = 3;  // SQL_COLUMN_LENGTH

template <class T>
T ColumnSetRead(const std::vector<uint8_t>& buffer) {
  T value{};
  std::memcpy(&value, buffer.data(), std::min(sizeof value, buffer.size()));
  return value;
}

}  // namespace

bool KVBColumnSet::Bind(CKVBBase& owner, SqlHandle statement, std::span<const uint16_t> columns) {
  m_columns.clear();
  CKVBOdbcApi* api = owner.GetOdbcApi();
  if (api == nullptr) return false;
  owner.GetEngine();
  int16_t width = 0;
  if (!SqlSucceeded(api->NumResultCols(statement, &width)) || width <= 0) return false;
  const size_t count = columns.empty() ? static_cast<size_t>(width) : columns.size();
  // The indicators the driver writes into must stay where they are: no growing after binding.
  m_columns.resize(count);
  const uint8_t mask = owner.IsUnicode() ? 15 : 3;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t number = columns.empty() ? static_cast<uint16_t>(i + 1) : columns[i];
    char16_t name[257] = {};
    int16_t nameLength = 0;
    int16_t sqlType = 0;
    uint64_t size = 0;
    int16_t digits = 0;
    int16_t nullable = 0;
    owner.GetEngine();
    if (!SqlSucceeded(api->DescribeCol(statement, number, name, 256, &nameLength, &sqlType, &size, &digits, &nullable))) {
      continue;
    }
    int64_t length = 0;
    if (SqlSucceeded(api->ColAttribute(statement, number, kColumnSetLengthAttribute, nullptr, 0, nullptr, &length)) &&
        length >= 0 && static_cast<uint64_t>(length) < size) {
      size = static_cast<uint64_t>(length);
    }
    Column& column = m_columns[i];
    column.cType = MapDataType(0x12, sqlType, mask);
    const int32_t bytes =
        ColumnBufferSize(column.cType, static_cast<int64_t>(std::min<uint64_t>(size, INT32_MAX)), TypeTextExtra(sqlType));
    column.buffer.assign(static_cast<size_t>(std::max(bytes, 2)), 0);
    if (!SqlSucceeded(api->BindCol(statement, number, column.cType, column.buffer.data(),
                                   static_cast<int64_t>(column.buffer.size()), &column.indicator))) {
      column = Column();
    }
  }
  return true;
}

void KVBColumnSet::ClearBuffers() {
  for (Column& column : m_columns) std::fill(column.buffer.begin(), column.buffer.end(), 0);
}

bool KVBColumnSet::IsNull(size_t index) const {
  return index >= m_columns.size() || m_columns[index].buffer.empty() || m_columns[index].indicator == -1;
}

std::optional<std::u16string> KVBColumnSet::Text(size_t index) const {
  if (index >= m_columns.size()) return std::nullopt;
  const Column& column = m_columns[index];
  if (column.cType != kColumnSetCChar && column.cType != kColumnSetCWChar) return std::nullopt;
  if (IsNull(index)) return std::u16string();
  // The buffers keep their last character zero: a driver that fills them ends its text there.
  if (column.cType == kColumnSetCChar) {
    const char* bytes = reinterpret_cast<const char*>(column.buffer.data());
    const size_t length = std::find(bytes, bytes + column.buffer.size(), '\0') - bytes;
    return kvplatform::Utf8ToUtf16String(std::string(bytes, length));
  }
  const size_t characters = column.buffer.size() / sizeof(char16_t);
  std::u16string text(characters, u'\0');
  std::memcpy(text.data(), column.buffer.data(), characters * sizeof(char16_t));
  text.resize(std::min(text.find(u'\0'), characters));
  return text;
}

int64_t KVBColumnSet::Number(size_t index) const {
  if (IsNull(index)) return 0;
  const Column& column = m_columns[index];
  switch (column.cType) {
    case -16: return ColumnSetRead<int32_t>(column.buffer);   // SLONG
    case -18: return ColumnSetRead<uint32_t>(column.buffer);  // ULONG
    case -15: return ColumnSetRead<int16_t>(column.buffer);   // SSHORT
    case -17: return ColumnSetRead<uint16_t>(column.buffer);  // USHORT
    case -26: return ColumnSetRead<int8_t>(column.buffer);    // STINYINT
    case -28:                                                 // UTINYINT
    case -7: return ColumnSetRead<uint8_t>(column.buffer);    // BIT
    case 7: return CKVBValue(ColumnSetRead<float>(column.buffer)).AsLong();
    case 8: return CKVBValue(ColumnSetRead<double>(column.buffer)).AsLong();
    default: {
      const std::optional<std::u16string> text = Text(index);
      return text ? ReadDbInteger(*text) : 0;
    }
  }
}

}  // namespace kvdb
