// The ODBC back end: the driver manager loaded by name and bound by name (the program links no
// database library), one operation per ODBC call. Each operation tries the wide, 8-bit and plain
// forms and the ODBC 3 and ODBC 2 functions for its job in a fixed order, the first bound form
// that returns deciding; a failed call leaves its first diagnostic record with the engine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/odbc/odbc_error.h"
#include "database/odbc/odbc_host.h"
#include "database/odbc/odbc_types.h"

namespace kvdb {

// ODBC result codes.
inline constexpr int16_t kSqlSuccess = 0;
inline constexpr int16_t kSqlSuccessWithInfo = 1;
inline constexpr int16_t kSqlNoData = 100;
inline constexpr int16_t kSqlError = -1;
inline constexpr int16_t kSqlInvalidHandle = -2;
inline bool SqlSucceeded(int16_t rc) { return rc == kSqlSuccess || rc == kSqlSuccessWithInfo; }

// The exported names the back end binds, in binding order.
enum OdbcEntry : int32_t {
#define KV_ODBC_ENTRY(name) kEntry_##name,
#include "database/odbc/odbc_entries.inc"
#undef KV_ODBC_ENTRY
  kOdbcEntryCount
};

// The name the text "odbc32.dll" stands for: the system's driver manager.
inline constexpr char16_t kDefaultDriverManager[] = u"odbc32.dll";
inline constexpr char16_t kSystemDriverManager[] = u"libodbc.so.2";

class CKVBOdbcApi {
 public:
  explicit CKVBOdbcApi(OdbcApiHost* host) : m_host(host) {}
  virtual ~CKVBOdbcApi();
  CKVBOdbcApi(const CKVBOdbcApi&) = delete;
  CKVBOdbcApi& operator=(const CKVBOdbcApi&) = delete;

  // Loads the library the host names and binds its entry points; 0 or 4.
  int32_t Bind();
  bool IsLoaded() const { return m_library != nullptr; }
  bool IsBound(OdbcEntry entry) const { return m_entries[static_cast<size_t>(entry)] != nullptr; }

  CKVBError* MakeError(int32_t severityArgument, SqlHandle statement);
  int16_t AllocHandle(int16_t type, SqlHandle* out);
  int16_t FreeHandle(int16_t type, SqlHandle handle);
  int16_t EndTran(int16_t type, SqlHandle handle, int16_t completion);
  int16_t SetEnvAttr(int32_t attribute, intptr_t value, int32_t length);
  int16_t GetConnectAttr(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength);
  int16_t SetConnectAttr(int32_t attribute, intptr_t value, int32_t length);
  int16_t SetStmtAttr(SqlHandle statement, int32_t attribute, intptr_t value, int32_t length);
  int16_t AllocConnect(SqlHandle* out);
  int16_t FreeConnect();
  int16_t Connect(std::u16string_view source, std::u16string_view user, std::u16string_view password);
  // completed: a buffer of completedCapacity characters, or null.
  int16_t DriverConnect(void* window, std::u16string_view text, char16_t* completed, int16_t completedCapacity,
                        int16_t* completedLength, uint16_t mode);
  int16_t Disconnect();
  int16_t Transact(int16_t completion);
  int16_t GetFunctions(uint16_t function, uint16_t* supported);
  // Always the plain form: text answers come back as 8-bit text.
  int16_t GetInfo(uint16_t infoType, void* value, int16_t bufferLength, int16_t* outLength);
  int16_t AllocStmt(SqlHandle* out);
  int16_t FreeStmt(SqlHandle statement, uint16_t option);
  int16_t GetError(SqlHandle statement, char16_t* state, int32_t* nativeError, char16_t* message,
                   int16_t messageCapacity, int16_t* messageLength);
  int16_t GetTypeInfo(SqlHandle statement, int16_t sqlType);
  // Catalog calls: a null view (data() == nullptr) passes as a null text.
  int16_t Tables(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                 std::u16string_view table, std::u16string_view types);
  int16_t Columns(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                  std::u16string_view table, std::u16string_view column);
  int16_t ExecDirect(SqlHandle statement, std::u16string_view text);
  int16_t Execute(SqlHandle statement);
  int16_t Prepare(SqlHandle statement, std::u16string_view text);
  int16_t DescribeCol(SqlHandle statement, uint16_t column, char16_t* name, int16_t nameCapacity,
                      int16_t* nameLength, int16_t* sqlType, uint64_t* columnSize, int16_t* digits,
                      int16_t* nullable);
  int16_t BindCol(SqlHandle statement, uint16_t column, int16_t cType, void* buffer, int64_t bufferLength,
                  int64_t* indicator);
  int16_t BindParameter(SqlHandle statement, uint16_t number, int16_t direction, int16_t cType, int16_t sqlType,
                        uint64_t columnSize, int16_t digits, void* value, int64_t bufferLength, int64_t* indicator);
  int16_t GetData(SqlHandle statement, uint16_t column, int16_t cType, void* buffer, int64_t bufferLength,
                  int64_t* indicator);
  int16_t NumResultCols(SqlHandle statement, int16_t* count);
  int16_t RowCount(SqlHandle statement, int64_t* count);
  int16_t Fetch(SqlHandle statement);
  int16_t AllocEnv(SqlHandle* out);
  int16_t FreeEnv();
  int16_t GetConnectOption(uint16_t option, void* value);
  int16_t SetConnectOption(uint16_t option, uint32_t value);
  int16_t GetStmtOption(SqlHandle statement, uint16_t option, void* value);
  int16_t SetStmtOption(SqlHandle statement, uint16_t option, uint32_t value);
  // SQLBindParam first, then SQLBindParameter (BindParameter tries them the other way round).
  int16_t BindParam(SqlHandle statement, uint16_t number, int16_t direction, int16_t cType, int16_t sqlType,
                    uint64_t columnSize, int16_t digits, void* value, int64_t bufferLength, int64_t* indicator);
  int16_t GetEnvAttr(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength);
  int16_t GetStmtAttr(SqlHandle statement, int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength);
  int16_t GetDiagRec(int16_t type, SqlHandle handle, int16_t record, char16_t* state, int32_t* nativeError,
                     char16_t* message, int16_t messageCapacity, int16_t* messageLength);
  // The ODBC 3 function first (ColAttribute) or the ODBC 2 one (ColAttributes); the field
  // identifier passes unchanged to both. Text answers stay as the deciding form wrote them.
  int16_t ColAttribute(SqlHandle statement, uint16_t column, uint16_t field, void* text, int16_t textCapacity,
                       int16_t* textLength, int64_t* number);
  int16_t ColAttributes(SqlHandle statement, uint16_t column, uint16_t field, void* text, int16_t textCapacity,
                        int16_t* textLength, int64_t* number);
  int16_t FetchScroll(SqlHandle statement, int16_t orientation, int64_t offset);
  int16_t ExtendedFetch(SqlHandle statement, uint16_t orientation, int64_t offset, uint64_t* rowCount,
                        uint16_t* rowStatus);
  int16_t SetPos(SqlHandle statement, uint64_t row, uint16_t operation, uint16_t lockType);
  int16_t MoreResults(SqlHandle statement);
  int16_t GetCursorName(SqlHandle statement, char16_t* name, int16_t capacity, int16_t* length);
  int16_t Procedures(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                     std::u16string_view procedure);
  int16_t ProcedureColumns(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                           std::u16string_view procedure, std::u16string_view column);
  int16_t PrimaryKeys(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                      std::u16string_view table);
  int16_t ForeignKeys(SqlHandle statement, std::u16string_view pkCatalog, std::u16string_view pkSchema,
                      std::u16string_view pkTable, std::u16string_view fkCatalog, std::u16string_view fkSchema,
                      std::u16string_view fkTable);
  int16_t Statistics(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                     std::u16string_view table, uint16_t unique, uint16_t reserved);
  // The next data source of the driver manager's list (direction 2 first, 1 next).
  int16_t DataSources(uint16_t direction, char16_t* name, int16_t nameCapacity, char16_t* description,
                      int16_t descriptionCapacity);

 private:
  template <class F>
  F Entry(OdbcEntry entry) const {
    return reinterpret_cast<F>(m_entries[static_cast<size_t>(entry)]);
  }
  // Hands the first diagnostic of a failed call to the host.
  void Report(int16_t rc, int32_t severityArgument, SqlHandle statement);
  bool Wide() const { return m_host != nullptr && m_host->UnicodeSupport(); }

  OdbcApiHost* m_host;
  void* m_library = nullptr;
  std::array<void*, kOdbcEntryCount> m_entries{};
};

}  // namespace kvdb
