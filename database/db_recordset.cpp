/*
 * Runs a script's record set over one ODBC statement: Open settles cursor and locking, executes
 * the source and builds a field per result column, and each move fetches a row and reads its
 * columns into those fields. A field keeps two values, the one the script edits and the one last
 * read; the difference is what Update writes, and the value read is what finds the row again.
 * Moves and Close call Update first, so a pending edit is written before its row is left. Changes
 * go through the driver's positioned cursor where it has one, otherwise through a key search that
 * must match exactly one row. The statements for changes are prepared once per text and live until
 * Close.
 */
#include "database/db_recordset.h"

#include <cstring>

#include "database/db_connection.h"
#include "database/db_index.h"
#include "database/db_querydef.h"
#include "database/db_type_mapping.h"
#include "database/odbc/odbc_api.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

// Statement options and their values.
constexpr uint16_t kRsOptionMaxLength = 3;
constexpr uint16_t kRsOptionBindType = 5;
constexpr uint16_t kRsOptionCursorType = 6;
constexpr uint16_t kRsOptionConcurrency = 7;
constexpr uint16_t kRsOptionRowsetSize = 9;
constexpr uint32_t kRsConcurReadOnly = 1;
constexpr uint32_t kRsConcurLock = 2;
constexpr uint32_t kRsConcurRowVersion = 3;
constexpr uint32_t kRsConcurValues = 4;
// Functions asked with SQLGetFunctions.
constexpr uint16_t kRsFunctionExtendedFetch = 59;
constexpr uint16_t kRsFunctionMoreResults = 61;
constexpr uint16_t kRsFunctionGetCursorName = 17;
// Positioned statements the driver offers (SQL_POSITIONED_STATEMENTS).
constexpr uint32_t kRsPositionedDelete = 1;
constexpr uint32_t kRsPositionedUpdate = 2;
// Fetch directions.
constexpr uint16_t kRsFetchNext = 1;
constexpr uint16_t kRsFetchFirst = 2;
constexpr uint16_t kRsFetchLast = 3;
constexpr uint16_t kRsFetchPrior = 4;
constexpr uint16_t kRsFetchAbsolute = 5;
constexpr uint16_t kRsFetchRelative = 6;
// C and SQL types of the values read and bound.
constexpr int16_t kRsCChar = 1;
constexpr int16_t kRsCWideChar = -8;
constexpr int16_t kRsCLong = 4;
constexpr int16_t kRsCDouble = 8;
constexpr int16_t kRsSqlVarChar = 12;
constexpr int16_t kRsSqlWideVarChar = -9;
constexpr int16_t kRsSqlInteger = 4;
constexpr int16_t kRsSqlDouble = 8;
constexpr int64_t kRsNullData = -1;
constexpr int64_t kRsNoTotal = -4;
// Column attributes.
constexpr uint16_t kRsAttrUpdatable = 10;
constexpr uint16_t kRsAttrSearchable = 13;
constexpr uint16_t kRsAttrTableName = 15;
constexpr uint16_t kRsAttrSchemaName = 16;
constexpr uint16_t kRsAttrCatalogName = 17;
// A column's text is read in pieces up to this many characters; the rest of a longer one stays.
constexpr size_t kRsMaxColumnText = size_t{16} << 20;

// These are field type numbers as GetType() answers them, not the ODBC SQL types, which number
// their types differently. KeyTerms uses this to keep such columns for its last resort.
bool RsIsFloatType(int16_t type) { return type == 6 || type == 7 || type == 21; }

// The value a column's text stands for, of the value kind the field's type maps to (an SQL
// INTEGER column is a long whatever the field type's name says).
CKVBValue RsValueOfText(int16_t type, const std::u16string& text) {
  switch (MapDataType(0x03, type, 15)) {
    // A driver may give a boolean as a number or as a word, so both forms are taken; of the words,
    // only "true" and "TRUE" count.
    case kKindBool: return CKVBValue(ReadDbInteger(text) != 0 || text == u"true" || text == u"TRUE");
    case kKindByte: return CKVBValue(static_cast<uint8_t>(ReadDbInteger(text)));
    case kKindShort: return CKVBValue(static_cast<int16_t>(ReadDbInteger(text)));
    case kKindLong: return CKVBValue(static_cast<int32_t>(ReadDbInteger(text)), false);
    case kKindLong2: return CKVBValue(static_cast<int32_t>(ReadDbInteger(text)), true);
    case kKindFloat: return CKVBValue(static_cast<float>(ReadDbNumber(text)));
    case kKindDouble: return CKVBValue(ReadDbNumber(text));
    default: return CKVBValue(std::u16string_view(text));
  }
}

// A text attribute of a result column; empty when the driver has none. The answer is wide text
// when the form that answers is a wide one, as the back end tries them (the ODBC 2 function's
// wide, 8-bit and plain forms, then the ODBC 3 function's).
std::u16string RsColumnText(CKVBOdbcApi& api, SqlHandle statement, uint16_t column, uint16_t field, bool unicode) {
  // The choice has to agree with the entry point ColAttributes ends up using, because wideAnswer
  // alone decides whether the buffer is read as 16-bit or 8-bit characters.
  bool wideAnswer = false;
  if (unicode && api.IsBound(kEntry_SQLColAttributesW)) {
    wideAnswer = true;
  } else if (!(unicode && api.IsBound(kEntry_SQLColAttributesA)) && !api.IsBound(kEntry_SQLColAttributes)) {
    wideAnswer = unicode && api.IsBound(kEntry_SQLColAttributeW);
  }
  char16_t wide[257] = {};
  char narrow[514] = {};
  void* buffer = wideAnswer ? static_cast<void*>(wide) : static_cast<void*>(narrow);
  // The last character of either buffer stays a terminator whatever the driver writes.
  const int16_t capacity = wideAnswer ? static_cast<int16_t>(sizeof(wide) - sizeof(char16_t))
                                      : static_cast<int16_t>(sizeof(narrow) - 2);
  int16_t length = 0;
  int64_t number = 0;
  if (!SqlSucceeded(api.ColAttributes(statement, column, field, buffer, capacity, &length, &number))) return {};
  // The text is measured up to its terminator and not by the driver's length, which for a cut
  // answer tells the full length and would run past the buffer.
  if (wideAnswer) return std::u16string(wide, std::char_traits<char16_t>::length(wide));
  return kvplatform::Utf8ToUtf16String(std::string(narrow, std::strlen(narrow)));
}

// A parameter's storage while its statement runs.
struct RsBoundValue {
  int32_t longValue = 0;
  double doubleValue = 0;
  std::u16string wide;
  std::string narrow;
  // The byte length of the value, or kRsNullData for a null. The driver reads it at execution, as
  // it does the value itself.
  int64_t indicator = 0;
};

// Booleans and all integer kinds travel as a 32-bit integer, both float kinds as a double, and the
// rest as text that the database converts to the column's type. The driver stores addresses into
// the slot, so it must not move or change before the statement has run.
int16_t RsBindValue(CKVBOdbcApi& api, SqlHandle statement, uint16_t number, const CKVBValue& value, bool wideText,
                    RsBoundValue& slot) {
  constexpr int16_t kInput = 1;
  switch (value.Kind()) {
    case kKindBool:
    case kKindByte:
    case kKindShort:
    case kKindLong:
    case kKindLong2:
      slot.longValue = value.AsLong();
      slot.indicator = sizeof(int32_t);
      return api.BindParameter(statement, number, kInput, kRsCLong, kRsSqlInteger, 10, 0, &slot.longValue,
                               sizeof(int32_t), &slot.indicator);
    case kKindFloat:
    case kKindDouble:
      slot.doubleValue = value.AsDouble();
      slot.indicator = sizeof(double);
      return api.BindParameter(statement, number, kInput, kRsCDouble, kRsSqlDouble, 15, 0, &slot.doubleValue,
                               sizeof(double), &slot.indicator);
    default: break;
  }
  // An empty value stands for SQL null. It is bound as text with a null indicator, so the
  // parameter still has a type.
  const bool isNull = value.Kind() == kKindEmpty;
  if (wideText) {
    slot.wide = value.AsString();
    slot.indicator = isNull ? kRsNullData : static_cast<int64_t>(slot.wide.size() * sizeof(char16_t));
    // Drivers may refuse a character parameter of size 0, so an empty text or a null claims 1. The
    // indicator still tells the true length.
    const uint64_t size = slot.wide.empty() ? 1 : slot.wide.size();
    // For "ab" the size is 2 characters, the buffer 6 bytes with its terminator and the indicator
    // 4 bytes without it.
    return api.BindParameter(statement, number, kInput, kRsCWideChar, kRsSqlWideVarChar, size, 0, slot.wide.data(),
                             static_cast<int64_t>((slot.wide.size() + 1) * sizeof(char16_t)), &slot.indicator);
  }
  // The sizes below count UTF-8 bytes, so a text with non-ASCII characters claims more than its
  // number of characters.
  slot.narrow = kvplatform::Utf16ToUtf8String(value.AsString());
  slot.indicator = isNull ? kRsNullData : static_cast<int64_t>(slot.narrow.size());
  const uint64_t size = slot.narrow.empty() ? 1 : slot.narrow.size();
  return api.BindParameter(statement, number, kInput, kRsCChar, kRsSqlVarChar, size, 0, slot.narrow.data(),
                           static_cast<int64_t>(slot.narrow.size() + 1), &slot.indicator);
}

}  // namespace

// ---------------------------------------------------------------- fields of a record set

CKVBRecordsetField::CKVBRecordsetField(CKVBRecordset* recordset, int16_t column)
    : CKVBField(recordset, u"", 0, 0, 0), m_recordset(recordset), m_column(column) {
  // A stand-by type, like the empty name and the zeros given to the base class, until Describe has
  // asked the driver.
  m_sqlType = MapDataType(0x01, 0, 15);
}

// Each check raises, so a getter or setter goes on only with a connection and a current row, and a
// setter only on a writable field. BOF and EOF are both false after a successful move or after
// AddNew, which is when there is a row to work on.
void CKVBRecordsetField::CheckRow(bool writing) {
  if (!m_recordset->IsConnected(false)) RaiseDbError(kDbNotConnected);
  if (writing && IsReadOnlyObject()) RaiseDbError(kDbReadOnlyProperty);
  if (m_recordset->IsBOF() || m_recordset->IsEOF()) RaiseDbError(kDbEndOfRecordset);
}

// A setter touches only the current value; the fetched one stays as the database gave it, so
// Update can see the change and the key search can still find the row. The value takes the kind of
// the setter called, not the column's.
void CKVBRecordsetField::SetText(std::u16string_view text) {
  CheckRow(true);
  m_current = CKVBValue(text);
}
std::u16string CKVBRecordsetField::GetText() {
  CheckRow(false);
  return m_current.AsString();
}
void CKVBRecordsetField::SetLong(int32_t value) {
  CheckRow(true);
  m_current = CKVBValue(value, true);
}
int32_t CKVBRecordsetField::GetLong() {
  CheckRow(false);
  return m_current.AsLong();
}
void CKVBRecordsetField::SetDouble(double value) {
  CheckRow(true);
  m_current = CKVBValue(value);
}
double CKVBRecordsetField::GetDouble() {
  CheckRow(false);
  return m_current.AsDouble();
}
void CKVBRecordsetField::SetBool(bool value) {
  CheckRow(true);
  m_current = CKVBValue(value);
}
bool CKVBRecordsetField::GetBool() {
  CheckRow(false);
  return m_current.AsBool();
}
// Every column is read whole at each move, so there is never more to read.
bool CKVBRecordsetField::GetMoreData() { return false; }

bool CKVBRecordsetField::Describe(SqlHandle statement) {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return false;
  CKVBBaseConnect* connection = GetConnection();
  const int16_t capacity = connection != nullptr ? connection->Facts().maxColumnNameLength : 256;
  // The length limit plus one for the terminator: a limit of 30 gives 31 characters, and a limit
  // of 0 or less falls back to 256. The zero fill lets the name's end be found below.
  std::u16string name(static_cast<size_t>(capacity > 0 ? capacity : 256) + 1, u'\0');
  int16_t nameLength = 0;
  int16_t sqlType = 0;
  uint64_t columnSize = 0;
  int16_t digits = 0;
  int16_t nullable = 1;
  const auto column = static_cast<uint16_t>(m_column + 1);
  const int16_t rc = api->DescribeCol(statement, column, name.data(),
                                      static_cast<int16_t>(name.size()), &nameLength, &sqlType, &columnSize,
                                      &digits, &nullable);
  if (!SqlSucceeded(rc)) return false;
  // Without a terminator find answers npos, and the minimum then keeps the whole buffer.
  name.resize(std::min(name.find(u'\0'), name.size()));
  SetName(name);
  m_sqlType = sqlType;
  SetProperty(u"Type", CKVBValue(MapDataType(0x10, sqlType, 3)));
  // The driver's size is 64 bits wide and can be huge for long text columns, so it is capped to
  // what the property's 32-bit long holds.
  SetProperty(u"Size", CKVBValue(static_cast<int32_t>(std::min<uint64_t>(columnSize, INT32_MAX)), true));
  SetProperty(u"Scale", CKVBValue(digits));
  // ODBC answers 0 for "no nulls", 1 for "nullable" and 2 for "unknown"; an unknown column is not
  // marked as required.
  SetProperty(u"Required", CKVBValue(nullable == 0));
  // Where the column comes from: its table qualified as the connection writes names.
  const std::u16string catalog = RsColumnText(*api, statement, column, kRsAttrCatalogName, IsUnicode());
  const std::u16string schema = RsColumnText(*api, statement, column, kRsAttrSchemaName, IsUnicode());
  const std::u16string table = RsColumnText(*api, statement, column, kRsAttrTableName, IsUnicode());
  const std::u16string sourceTable =
      table.empty() ? std::u16string() : QualifiedName(table, catalog, schema).value_or(std::u16string());
  SetProperty(u"SourceTable", CKVBValue(std::u16string_view(sourceTable)), true);
  // A column taken from a table gets the qualified table, a dot and its quoted name. A computed
  // column has no table and gets the quoted name alone.
  std::u16string sourceField = sourceTable;
  if (!sourceField.empty()) sourceField += u".";
  sourceField += QuoteIdentifier(name).value_or(name);
  SetProperty(u"SourceField", CKVBValue(std::u16string_view(sourceField)), true);
  int64_t number = 0;
  // A column counts as searchable unless the driver says otherwise, so one that cannot answer does
  // not lose its columns. KeyTerms builds conditions only from searchable fields.
  int32_t flags = Flags() | kFlagSearchable;
  if (SqlSucceeded(api->ColAttribute(statement, static_cast<uint16_t>(m_column + 1), kRsAttrSearchable, nullptr, 0,
                                     nullptr, &number)) &&
      number == 0) {
    flags &= ~kFlagSearchable;
  }
  // Preset to 1 so that the field stays writable if the driver reports success without filling in
  // a number. Only an answer of 0 makes it read-only.
  number = 1;
  if (SqlSucceeded(api->ColAttribute(statement, static_cast<uint16_t>(m_column + 1), kRsAttrUpdatable, nullptr, 0,
                                     nullptr, &number)) &&
      number == 0) {
    flags |= kFlagReadOnly;
  }
  SetFlags(flags);
  return true;
}

bool CKVBRecordsetField::FetchColumn(SqlHandle statement) {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr || statement == nullptr) return false;
  const bool wide = IsUnicode();
  const auto column = static_cast<uint16_t>(m_column + 1);
  std::u16string text;
  std::string narrow;
  bool isNull = false;
  // A text longer than the buffer comes in pieces, each answered with information.
  for (;;) {
    char16_t wideBuffer[512];
    char narrowBuffer[1024];
    int64_t indicator = 0;
    const size_t bytes = wide ? sizeof(wideBuffer) : sizeof(narrowBuffer);
    void* buffer = wide ? static_cast<void*>(wideBuffer) : static_cast<void*>(narrowBuffer);
    const int16_t rc =
        api->GetData(statement, column, wide ? kRsCWideChar : kRsCChar, buffer, static_cast<int64_t>(bytes), &indicator);
    if (rc == kSqlNoData) break;
    if (!SqlSucceeded(rc)) return false;
    if (indicator == kRsNullData) {
      isNull = true;
      break;
    }
    const size_t unit = wide ? sizeof(char16_t) : 1;
    const size_t room = bytes - unit;  // the terminator
    // The indicator tells the bytes left before this call. A wide text of 1200 characters is 2400
    // bytes against a room of 1022: the calls see 2400, 1378 and 356, and append 511, 511 and 178
    // characters. The third answers plain success and ends the loop.
    const bool whole = rc == kSqlSuccess || (indicator != kRsNoTotal && indicator >= 0 &&
                                             static_cast<uint64_t>(indicator) <= room);
    // When the driver gives no total, or more is left than fits, the buffer is full up to its
    // terminator.
    size_t got = indicator == kRsNoTotal || indicator < 0 || static_cast<uint64_t>(indicator) > room
                     ? room
                     : static_cast<size_t>(indicator);
    if (wide) {
      text.append(wideBuffer, got / unit);
    } else {
      narrow.append(narrowBuffer, got);
    }
    // One of the two strings is always empty, so the sum is the length read so far. It is checked
    // after appending, so the text can pass the limit by up to one piece.
    if (whole || text.size() + narrow.size() > kRsMaxColumnText) break;
  }
  // Converted only once all pieces are joined, because a piece may end in the middle of a UTF-8
  // sequence.
  if (!wide) text = kvplatform::Utf8ToUtf16String(narrow);
  m_current = isNull ? CKVBValue() : RsValueOfText(GetType(), text);
  // Equal values mean an unchanged field, so a row just read gives Update nothing to write.
  m_fetched = m_current;
  return true;
}

// ---------------------------------------------------------------- the record set

CKVBRecordset::CKVBRecordset(CKVBBaseConnect* owner, std::u16string_view name, std::u16string_view source,
                             int32_t cursorType)
    : CKVBBase(owner), m_source(source), m_cursorType(cursorType), m_fields(this, kObjField, false) {
  SetProperty(u"Name", CKVBValue(name));
  // BOF and EOF both true mean there is no row at all; the fields refuse access until a move
  // succeeds.
  SetProperty(u"BOF", CKVBValue(true), true);
  SetProperty(u"EOF", CKVBValue(true), true);
}

CKVBRecordset::~CKVBRecordset() { ReleaseChildren(); }

void CKVBRecordset::ReleaseChildren() {
  // Close has to come before the fields go, since it writes a pending edit out of them.
  Close();
  m_fields.Clear();
}

void CKVBRecordset::OnPropertyAppended(const CKVBProperty& property) {
  // Every field gets a copy of its own, deleted here if the field's collection refuses it. Fields
  // built later are not reached by this.
  for (CKVBBase* field : m_fields.Committed()) {
    auto* copy = new CKVBProperty(property.GetName(), property.Value(), property.Inherit(), property.Writable());
    if (field->Properties().Add(copy, true) != kDbOk) delete copy;
  }
}

void CKVBRecordset::SetBofEof(bool bof, bool eof) {
  SetProperty(u"BOF", CKVBValue(bof), true);
  SetProperty(u"EOF", CKVBValue(eof), true);
}

int32_t CKVBRecordset::Open() {
  if (IsOpen()) return kDbRecordsetOpen;
  m_fields.Clear();
  if (GetDriverType() != 0) return kDbCantOpenRecordset;
  if (!IsConnected(false)) return kDbNotConnected;
  CKVBOdbcApi* api = GetOdbcApi();
  CKVBBaseConnect* connection = GetConnection();
  SqlHandle statement = AllocStatement();
  if (statement == nullptr || api == nullptr || connection == nullptr) return kDbOdbc;
  // Stored before the steps that can fail, so that Close can free it on the error path below.
  m_statement = statement;

  // The asked cursor, or the next weaker one the driver has.
  const uint32_t cursors = static_cast<uint32_t>(connection->PropertyValue(u"CursorTypes").AsLong());
  struct CursorStep {
    int32_t type;
    uint32_t bit;
  };
  // Ordered from the cursor asked for to weaker ones, each with its bit in CursorTypes. Asking for
  // type 1 with a mask of 17 skips type 1, whose bit 2 is missing, and tries type 3, whose bit 16
  // is there. If the driver refuses that, type 0 follows and is kept whatever the answer.
  constexpr CursorStep kSteps[] = {{2, 4}, {1, 2}, {3, 16}, {0, 1}};
  if (m_cursorType >= 0 && m_cursorType <= 3) {
    size_t first = 0;
    while (kSteps[first].type != m_cursorType) ++first;
    int32_t chosen = 0;
    for (size_t i = first; i < 4; ++i) {
      if ((cursors & kSteps[i].bit) == 0) continue;
      const int16_t rc =
          api->SetStmtOption(statement, kRsOptionCursorType, static_cast<uint32_t>(kSteps[i].type));
      chosen = kSteps[i].type;
      if (SqlSucceeded(rc) || kSteps[i].type == 0) break;
      chosen = 0;
    }
    // The cursor really obtained replaces the one asked for, because CanMove judges by it. A type
    // outside 0 to 3 is left alone and no option is set for it.
    m_cursorType = chosen;
  }

  // Locking: the weakest kind that still lets the rows change, unless the source is read-only.
  bool readOnly = connection->IsReadOnlyObject();
  if (readOnly) {
    api->SetStmtOption(statement, kRsOptionConcurrency, kRsConcurReadOnly);
  } else {
    uint32_t locking = connection->Facts().scrollLockOptions;
    // A driver that names no locking kind is treated as offering read-only alone, which makes the
    // record set read-only.
    if (locking == 0) locking = 1;
    bool set = false;
    // The row version and value kinds hold no lock and are tried first. With kFlagOption set they
    // are passed over and real locking is the first choice.
    if ((connection->Flags() & CKVBBaseConnect::kFlagOption) == 0) {
      if ((locking & 4) != 0) set = SqlSucceeded(api->SetStmtOption(statement, kRsOptionConcurrency, kRsConcurRowVersion));
      if (!set && (locking & 8) != 0) {
        set = SqlSucceeded(api->SetStmtOption(statement, kRsOptionConcurrency, kRsConcurValues));
      }
    }
    if (!set && (locking & 2) != 0) set = SqlSucceeded(api->SetStmtOption(statement, kRsOptionConcurrency, kRsConcurLock));
    if (!set && (locking & 1) != 0) {
      api->SetStmtOption(statement, kRsOptionConcurrency, kRsConcurReadOnly);
      readOnly = true;
    }
  }
  // This has to be set before BindColumns, which hands it on to every field.
  if (readOnly) SetFlags(Flags() | kFlagReadOnly);
  api->SetStmtOption(statement, kRsOptionBindType, 0);
  // One row per fetch, because ExtendedFetch writes a status for each row and m_rowStatus has room
  // for one.
  api->SetStmtOption(statement, kRsOptionRowsetSize, 1);
  (void)kRsOptionMaxLength;  // columns are read in pieces, so no length limit is set

  if (Execute() != kDbOk || BindColumns() != kDbOk) {
    Close();
    return kDbOdbc;
  }
  // MoveNext gives up at once when EOF is set, so EOF is lowered before the first row is fetched.
  // With no rows, that move raises EOF again while BOF is still set, and the record set reads as
  // empty.
  SetBofEof(true, false);
  int32_t ignored = kDbOk;
  // A statement that returns no columns has no rows to move over.
  if (m_fields.Count() == 0) {
    SetBofEof(true, true);
  } else {
    MoveNext(&ignored);
  }
  return kDbOk;
}

// The source is looked up first as a stored procedure, then as a table if the parent is a
// database, and is otherwise sent as SQL. A procedure therefore hides a table of the same name.
int32_t CKVBRecordset::Execute() {
  std::u16string text = m_source;
  if (CKVBBaseConnect* connection = GetConnection()) {
    if (CKVBBase* query = connection->QueryDefs().FindByName(m_source)) {
      const int32_t code = static_cast<CKVBQueryDef*>(query)->Run(m_statement);
      if (code != kDbOk) return code;
      m_rowsAffected = GetRows();
      return kDbOk;
    }
  }
  if (GetParent(false) != nullptr && GetParent(false)->Kind() == kObjDatabase) {
    // Passing false keeps this from reading the table list just to open a record set; a table not
    // read yet goes on as plain text.
    if (CKVBTableDef* table = FindTableDef(m_source, false)) {
      text = table->GetOpenSQL();
      if (text.empty()) return kDbEmptySql;
    }
  }
  const int32_t code = ExecuteSQL(m_statement, text, nullptr);
  if (code != kDbOk) return code;
  m_rowsAffected = GetRows();
  return kDbOk;
}

int32_t CKVBRecordset::BindColumns() {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  int16_t count = 0;
  if (!SqlSucceeded(api->NumResultCols(m_statement, &count))) return kDbOdbc;
  m_fields.Clear();
  // Decided here once per result, because Fetch and the backward moves depend on it.
  m_extendedFetch = SupportsFunction(kRsFunctionExtendedFetch);
  for (int16_t i = 0; i < count; ++i) {
    auto* field = new CKVBRecordsetField(this, i);
    if (!field->Describe(m_statement)) {
      // The field is not in the collection yet, so nothing else would free it.
      delete field;
      return kDbOdbc;
    }
    if (IsReadOnlyObject()) field->SetFlags(field->Flags() | kFlagReadOnly);
    if (m_fields.Add(field, true) != kDbOk) {
      delete field;
      return kDbOdbc;
    }
  }
  return kDbOk;
}

void CKVBRecordset::Close() {
  if (!IsOpen()) return;
  int32_t ignored = kDbOk;
  // This must run while the statement is open: a positioned update names its cursor. It does
  // nothing when there is no change to write.
  Update(&ignored);
  for (auto& [text, statement] : m_prepared) FreeStatement(statement, true);
  m_prepared.clear();
  FreeStatement(m_statement, true);
  m_statement = nullptr;
  SetBofEof(true, true);
  m_rowStatus = 0;
  m_rowCount = -1;
  m_rowsAffected = -1;
  m_adding = false;
  m_fields.Clear();
}

// Only a record set whose parent is a database can find a definition; any other gets nullptr, and
// AddNew then refuses. With load false, only tables already in the list are found.
CKVBTableDef* CKVBRecordset::FindTableDef(std::u16string_view name, bool load) {
  CKVBBase* parent = GetParent(false);
  if (parent == nullptr || parent->Kind() != kObjDatabase || name.empty()) return nullptr;
  CKVBCollection& tables = static_cast<CKVBDatabase*>(parent)->TableDefs();
  if (load && tables.EnsureLoaded() != kDbOk) return nullptr;
  return static_cast<CKVBTableDef*>(tables.FindByName(name));
}

std::optional<std::u16string> CKVBRecordset::TableName() {
  CKVBBaseConnect* connection = GetConnection();
  const char16_t quote = connection != nullptr ? connection->Facts().quoteChar : 0;
  return RecordsetTableName(m_source, quote == 0 ? u'"' : quote);
}

// ---------------------------------------------------------------- moves

bool CKVBRecordset::CanMove(int32_t kind) {
  // Each kind of move is one bit: 1 next, 2 first, 4 last, 8 previous, 16 absolute, 32 relative.
  // Next works with any cursor, the others not with type 0. With directions 7, kind 8 leaves 8 &
  // ~7 = 8 and is refused.
  if (kind == 1) return true;
  if (kind > 1 && m_cursorType == 0) return false;
  CKVBBaseConnect* connection = GetConnection();
  const uint32_t directions = connection != nullptr ? connection->Facts().fetchDirections : 0;
  return (static_cast<uint32_t>(kind) & ~directions) == 0;
}

bool CKVBRecordset::Fetch(uint16_t orientation, int64_t offset) {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return false;
  int16_t rc = kSqlError;
  // ODBC does not let the plain and the extended fetch be mixed on one cursor, so m_extendedFetch
  // decides for the whole result. That is why the other moves refuse to run without it.
  if (orientation == kRsFetchNext && !(m_extendedFetch && CanMove(1))) {
    rc = api->Fetch(m_statement);
  } else {
    rc = api->ExtendedFetch(m_statement, orientation, offset, nullptr, &m_rowStatus);
  }
  // Kept so that the moves can tell the end of the data, which sets BOF or EOF, from an error,
  // which leaves both alone.
  m_lastFetch = rc;
  if (!SqlSucceeded(rc)) return false;
  RefreshFields();
  return true;
}

void CKVBRecordset::RefreshFields() {
  // The fields were added in column order and are read in it, which many drivers require of
  // SQLGetData.
  for (CKVBBase* field : m_fields.Committed()) static_cast<CKVBRecordsetField*>(field)->FetchColumn(m_statement);
}

// The code carries the result of the pending update and the return value that of the move; the
// move goes on even if the update failed. The other moves work the same way.
bool CKVBRecordset::MoveNext(int32_t* code) {
  if (!IsOpen()) return false;
  Update(code);
  if (IsEOF()) return false;
  if (Fetch(kRsFetchNext, 1)) {
    SetProperty(u"BOF", CKVBValue(false), true);
    return true;
  }
  if (m_lastFetch == kSqlNoData) SetProperty(u"EOF", CKVBValue(true), true);
  return false;
}

bool CKVBRecordset::MovePrevious(int32_t* code) {
  if (!IsOpen()) return false;
  Update(code);
  // BOF is tested after Update, and the extended fetch is needed because a plain one can only go
  // forward. From EOF this reaches the last row and lowers EOF.
  if (IsBOF() || !CanMove(8) || !m_extendedFetch) return false;
  if (Fetch(kRsFetchPrior, 1)) {
    SetProperty(u"EOF", CKVBValue(false), true);
    return true;
  }
  if (m_lastFetch == kSqlNoData) SetProperty(u"BOF", CKVBValue(true), true);
  return false;
}

bool CKVBRecordset::MoveFirst(int32_t* code) {
  if (!IsOpen()) return false;
  Update(code);
  if (!CanMove(2) || !m_extendedFetch) return false;
  if (Fetch(kRsFetchFirst, 1)) {
    SetBofEof(false, false);
    return true;
  }
  // No data on a move to the first row means the result is empty.
  if (m_lastFetch == kSqlNoData) SetProperty(u"BOF", CKVBValue(true), true);
  return false;
}

bool CKVBRecordset::MoveLast(int32_t* code) {
  if (!IsOpen()) return false;
  Update(code);
  if (!CanMove(4) || !m_extendedFetch) return false;
  if (Fetch(kRsFetchLast, 1)) {
    SetBofEof(false, false);
    return true;
  }
  if (m_lastFetch == kSqlNoData) SetProperty(u"EOF", CKVBValue(true), true);
  return false;
}

bool CKVBRecordset::Move(int32_t rows, int32_t start, int32_t* code) {
  // Zero rows or one row from the current position is a plain step forward, so it also works with
  // a forward-only cursor.
  if (start == 0 && (rows == 0 || rows == 1)) return MoveNext(code);
  if (!IsOpen()) return false;
  Update(code);
  if (!m_extendedFetch) return false;
  // A start of 1 or more is a row number: start 5 and rows 3 fetch row 8. A start of 0 means the
  // current row, so rows -2 goes two back. A negative start, or a target below 1 counted from a
  // row number, is refused without a fetch.
  const int64_t target = static_cast<int64_t>(rows) + start;
  bool moved = false;
  if (start >= 1 && target >= 1) {
    if (!CanMove(16)) return false;
    moved = Fetch(kRsFetchAbsolute, target);
  } else if (start == 0) {
    if (!CanMove(32)) return false;
    moved = Fetch(kRsFetchRelative, rows);
  } else {
    return false;
  }
  if (moved) {
    SetBofEof(false, false);
    return true;
  }
  if (m_lastFetch == kSqlNoData) {
    // The sign of the target tells which end was passed.
    if (target < 0) SetProperty(u"BOF", CKVBValue(true), true);
    if (target > 0) SetProperty(u"EOF", CKVBValue(true), true);
  }
  return false;
}

bool CKVBRecordset::MoreResults(int32_t* code) {
  if (!IsOpen() || !SupportsFunction(kRsFunctionMoreResults)) return false;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr || !SqlSucceeded(api->MoreResults(m_statement))) return false;
  // The source is cut to the next statement so that TableName names the right table: "select *
  // from a; select * from b" becomes "select * from b". Without a semicolon it stays as it is.
  const size_t semicolon = m_source.find(u';');
  if (semicolon != std::u16string::npos) {
    size_t start = semicolon + 1;
    while (start < m_source.size() && m_source[start] == u' ') ++start;
    m_source = m_source.substr(start);
  }
  // -1 makes GetRows ask the driver again instead of answering for the previous result.
  m_rowCount = -1;
  GetRows();
  // The new result may have other columns, so the fields are built anew and the first row is
  // fetched as in Open.
  if (BindColumns() != kDbOk) return false;
  SetBofEof(true, false);
  return MoveNext(code);
}

int32_t CKVBRecordset::GetRows() {
  // -1 stands for "not known", so a driver that cannot tell is asked again on the next call.
  if (m_rowCount == -1 && m_statement != nullptr) {
    CKVBOdbcApi* api = GetOdbcApi();
    int64_t rows = -1;
    if (api == nullptr || !SqlSucceeded(api->RowCount(m_statement, &rows))) rows = -1;
    m_rowCount = static_cast<int32_t>(rows);
  }
  return m_rowCount;
}

// ---------------------------------------------------------------- changes

bool CKVBRecordset::CanChange() {
  // Moves and Close call Update every time, so a closed or read-only record set has to answer
  // false quietly here and not raise.
  return IsOpen() && IsConnected(false) && !IsReadOnlyObject() && GetDriverType() == 0;
}

bool CKVBRecordset::AddNew() {
  if (!IsConnected(false) || IsReadOnlyObject() || !IsOpen()) return false;
  const std::optional<std::u16string> table = TableName();
  if (!table || FindTableDef(*table) == nullptr) return false;
  int32_t code = kDbOk;
  // An edit of the row being left is written first. If that fails the error is raised before the
  // fields are emptied, so the edit is still there.
  Update(&code);
  if (code != kDbOk) RaiseDbError(code);
  for (CKVBBase* element : m_fields.Committed()) {
    auto* field = static_cast<CKVBRecordsetField*>(element);
    // Both values are emptied, so whatever is not empty at the insert was set by the script for
    // the new row.
    field->Current() = CKVBValue();
    field->Fetched() = CKVBValue();
  }
  m_adding = true;
  // There is no fetched row, but the fields accept values only while BOF and EOF are false.
  SetBofEof(false, false);
  return true;
}

int32_t CKVBRecordset::RunWithValues(const std::u16string& text, const std::vector<const CKVBValue*>& values,
                                     int64_t* rows, bool counting) {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  SqlHandle statement = nullptr;
  // The texts hold question marks and not values, so a change to the same columns finds its
  // statement again with other values.
  if (auto at = m_prepared.find(text); at != m_prepared.end()) {
    statement = at->second;
  } else {
    statement = AllocStatement();
    if (statement == nullptr) return kDbOdbc;
    if (!SqlSucceeded(api->Prepare(statement, text))) {
      FreeStatement(statement, true);
      return kDbOdbc;
    }
    m_prepared.emplace(text, statement);
  }
  // Closes a cursor left from the last run and, with 3, drops the bound parameters, whose
  // addresses pointed into slots that are gone by now.
  api->FreeStmt(statement, 0);
  api->FreeStmt(statement, 3);
  const bool wide = IsUnicode();
  // Sized at once and never grown, since the driver holds pointers into the slots until Execute
  // returns.
  std::vector<RsBoundValue> slots(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (!SqlSucceeded(RsBindValue(*api, statement, static_cast<uint16_t>(i + 1), *values[i], wide, slots[i]))) {
      return kDbOdbc;
    }
  }
  if (!SqlSucceeded(api->Execute(statement))) return kDbOdbc;
  int64_t answer = -1;
  // A count is read from the first column of the first row. If that fails the answer stays -1,
  // which callers requiring exactly 1 take as no match.
  if (counting) {
    int32_t count = -1;
    int64_t indicator = 0;
    if (SqlSucceeded(api->Fetch(statement)) &&
        SqlSucceeded(api->GetData(statement, 1, kRsCLong, &count, sizeof(count), &indicator))) {
      answer = count;
    }
    // Closing the cursor leaves the prepared statement ready for its next use.
    api->FreeStmt(statement, 0);
  } else if (!SqlSucceeded(api->RowCount(statement, &answer))) {
    answer = -1;
  }
  if (rows != nullptr) *rows = answer;
  return kDbOk;
}

// Picks the columns that find the current row again: a complete unique key if there is one, else
// the table's columns, else the record set's own. The terms point at values inside the fields, so
// they hold only while the fields live. False means no column can be searched.
bool CKVBRecordset::KeyTerms(std::vector<RecordsetKeyTermValue>& terms) {
  terms.clear();
  auto fieldNamed = [this](const std::u16string& name) -> CKVBRecordsetField* {
    auto* field = static_cast<CKVBRecordsetField*>(m_fields.FindByName(name));
    return field != nullptr && (field->Flags() & kFlagSearchable) != 0 ? field : nullptr;
  };
  auto addTerm = [this, &terms](CKVBRecordsetField& field) {
    // The fetched value is used because the database still holds it; after an edit of a key column
    // the current value would find nothing.
    terms.push_back({QuoteIdentifier(field.GetName()).value_or(field.GetName()), &field.Fetched()});
  };
  const std::optional<std::u16string> table = TableName();
  std::vector<std::u16string> names;
  if (CKVBTableDef* definition = table ? FindTableDef(*table) : nullptr) {
    // The first unique key the record set has every column of names a row alone; the indexes
    // are read once for the table.
    CKVBCollection& indexes = definition->Indexes();
    indexes.EnsureLoaded();
    for (CKVBBase* index : indexes.Committed()) {
      CKVBCollection* keyFields = IndexFieldsOf(*index);
      if (!index->PropertyValue(u"Unique").AsBool() || keyFields->Count() == 0) continue;
      bool complete = true;
      // A unique index on a and b is of no use to a record set that has only a, since several rows
      // may share that value; the next index is tried.
      for (CKVBBase* keyField : keyFields->Committed()) complete = complete && fieldNamed(keyField->GetName()) != nullptr;
      if (!complete) continue;
      for (CKVBBase* keyField : keyFields->Committed()) addTerm(*fieldNamed(keyField->GetName()));
      return true;
    }
    if (definition->Fields().EnsureLoaded() == kDbOk) {
      for (CKVBBase* field : definition->Fields().Committed()) names.push_back(field->GetName());
    }
  }
  if (names.empty()) {
    for (CKVBBase* field : m_fields.Committed()) names.push_back(field->GetName());
  }
  // Floating-point values may not come back exactly as they were written: they name the row
  // only when nothing else does.
  for (int pass = 0; pass < 2 && terms.empty(); ++pass) {
    for (const std::u16string& name : names) {
      CKVBRecordsetField* field = fieldNamed(name);
      if (field == nullptr || (pass == 0 && RsIsFloatType(field->GetType()))) continue;
      addTerm(*field);
    }
  }
  return !terms.empty();
}

int32_t CKVBRecordset::InsertNewRow(bool* written) {
  *written = false;
  const std::optional<std::u16string> table = TableName();
  if (!table) return kDbOk;
  std::vector<std::u16string> columns;
  std::vector<const CKVBValue*> values;
  for (CKVBBase* element : m_fields.Committed()) {
    auto* field = static_cast<CKVBRecordsetField*>(element);
    // A column the script did not set is left out of the statement, so the database gives it its
    // default.
    if (field->IsReadOnlyObject() || field->Current().Kind() == kKindEmpty) continue;
    columns.push_back(QuoteIdentifier(field->GetName()).value_or(field->GetName()));
    values.push_back(&field->Current());
  }
  // Cleared before the statement runs, so a failed insert is not tried again by the next move or
  // by Close.
  m_adding = false;
  if (columns.empty()) return kDbOk;
  const std::u16string quoted = QuoteIdentifier(*table).value_or(*table);
  int64_t rows = 0;
  const int32_t code = RunWithValues(RecordsetInsertText(quoted, columns), values, &rows, false);
  if (code != kDbOk) return code;
  for (CKVBBase* element : m_fields.Committed()) {
    auto* field = static_cast<CKVBRecordsetField*>(element);
    // From here on the row counts as unchanged, and its values can serve as keys for a later
    // change.
    field->Fetched() = field->Current();
  }
  m_rowsAffected = static_cast<int32_t>(rows);
  if (m_rowCount >= 0) ++m_rowCount;
  *written = true;
  return kDbOk;
}

bool CKVBRecordset::Update(int32_t* code) {
  *code = kDbOk;
  // False with a code of kDbOk means that nothing was written and nothing went wrong, which is the
  // usual case when a move calls this.
  if (!CanChange()) return false;
  if (m_adding) {
    bool written = false;
    *code = InsertNewRow(&written);
    return written;
  }
  std::vector<std::u16string> columns;
  std::vector<const CKVBValue*> values;
  for (CKVBBase* element : m_fields.Committed()) {
    auto* field = static_cast<CKVBRecordsetField*>(element);
    if (field->IsReadOnlyObject() || !field->IsChanged()) continue;
    columns.push_back(QuoteIdentifier(field->GetName()).value_or(field->GetName()));
    values.push_back(&field->Current());
  }
  if (columns.empty()) return false;
  const std::optional<std::u16string> table = TableName();
  if (!table) return false;
  const std::u16string quoted = QuoteIdentifier(*table).value_or(*table);
  // The driver's own cursor names the row exactly, where it offers that.
  if (const std::optional<std::u16string> cursor = PositionedCursor(kRsPositionedUpdate)) {
    std::u16string text = u"UPDATE " + quoted + u" SET ";
    for (size_t i = 0; i < columns.size(); ++i) text += (i > 0 ? u", " : u"") + columns[i] + u" = ?";
    int64_t rows = 0;
    // A row count of -1, where the driver cannot tell, counts as done. An error or zero rows is
    // not reported: the key search below tries instead.
    if (RunWithValues(text + u" WHERE CURRENT OF " + *cursor, values, &rows, false) == kDbOk && rows != 0) {
      for (CKVBBase* element : m_fields.Committed()) {
        auto* field = static_cast<CKVBRecordsetField*>(element);
        field->Fetched() = field->Current();
      }
      m_rowsAffected = static_cast<int32_t>(rows);
      return true;
    }
  }
  std::vector<RecordsetKeyTermValue> keys;
  if (!KeyTerms(keys)) return false;
  std::vector<RecordsetKeyTerm> terms;
  std::vector<const CKVBValue*> keyValues;
  for (const RecordsetKeyTermValue& key : keys) {
    const bool isNull = key.value->Kind() == kKindEmpty;
    terms.push_back({key.column, isNull});
    // In SQL a comparison with null matches nothing, so a null key goes into the condition as a
    // flag and has no value to bind.
    if (!isNull) keyValues.push_back(key.value);
  }
  const std::u16string condition = RecordsetCondition(terms);
  // Only a row the key names alone is changed.
  int64_t matching = 0;
  *code = RunWithValues(RecordsetCountText(quoted, condition), keyValues, &matching, true);
  // Zero means the row is gone or was changed meanwhile, and two or more that the update would hit
  // other rows as well. Both give false with the code still kDbOk.
  if (*code != kDbOk || matching != 1) return false;
  // The marks of the SET list come before those of the condition, so the key values go last.
  values.insert(values.end(), keyValues.begin(), keyValues.end());
  int64_t rows = 0;
  *code = RunWithValues(RecordsetUpdateText(quoted, columns, condition), values, &rows, false);
  if (*code != kDbOk || rows == 0) return false;
  for (CKVBBase* element : m_fields.Committed()) {
    auto* field = static_cast<CKVBRecordsetField*>(element);
    field->Fetched() = field->Current();
  }
  m_rowsAffected = static_cast<int32_t>(rows);
  return true;
}

bool CKVBRecordset::Delete(int32_t* code) {
  *code = kDbOk;
  if (!CanChange()) return false;
  const std::optional<std::u16string> table = TableName();
  if (!table) return false;
  if (m_adding) {
    // A row not yet inserted is only given up.
    m_adding = false;
    return true;
  }
  if (IsBOF() || IsEOF()) return false;
  // The row as it was read names itself, whatever the script set since.
  for (CKVBBase* element : m_fields.Committed()) {
    auto* field = static_cast<CKVBRecordsetField*>(element);
    // Taking back the edits also matters for the move below: it calls Update, which would
    // otherwise try to write them to the deleted row.
    field->Current() = field->Fetched();
  }
  const std::u16string quoted = QuoteIdentifier(*table).value_or(*table);
  int64_t rows = 0;
  const std::optional<std::u16string> cursor = PositionedCursor(kRsPositionedDelete);
  if (!cursor ||
      RunWithValues(u"DELETE FROM " + quoted + u" WHERE CURRENT OF " + *cursor, {}, &rows, false) != kDbOk ||
      rows == 0) {
    *code = DeleteBySearch(quoted, &rows);
    if (*code != kDbOk || rows == 0) return false;
  }
  m_rowsAffected = static_cast<int32_t>(rows);
  int32_t ignored = kDbOk;
  // The row after the deleted one becomes current, or the one before it if the deleted row was the
  // last.
  if (!MoveNext(&ignored) && IsEOF()) MovePrevious(&ignored);
  if (m_rowCount > 0) {
    --m_rowCount;
    // The driver may still step over the deleted row, so the count decides when nothing is left.
    // An unknown count of -1 is not touched.
    if (m_rowCount == 0) SetBofEof(true, true);
  }
  return true;
}

// An empty answer tells the caller to find the row by key instead, so any doubt about the driver
// or the name ends that way and not in an error.
std::optional<std::u16string> CKVBRecordset::PositionedCursor(uint32_t statementBit) {
  CKVBBaseConnect* connection = GetConnection();
  CKVBOdbcApi* api = GetOdbcApi();
  if (connection == nullptr || api == nullptr || (connection->Facts().positionedStatements & statementBit) == 0 ||
      !SupportsFunction(kRsFunctionGetCursorName)) {
    return std::nullopt;
  }
  // At least 18 characters and a terminator, so a driver that reports no limit still gets a buffer
  // of 19.
  std::u16string name(static_cast<size_t>(std::max<int16_t>(connection->Facts().maxCursorNameLength, 18)) + 1, u'\0');
  int16_t length = 0;
  if (!SqlSucceeded(api->GetCursorName(m_statement, name.data(), static_cast<int16_t>(name.size()), &length))) {
    return std::nullopt;
  }
  name.resize(std::min(name.find(u'\0'), name.size()));
  // The name goes into the statement as it is: only a plain identifier is taken.
  if (name.empty()) return std::nullopt;
  for (char16_t c : name) {
    const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    if (!plain) return std::nullopt;
  }
  return name;
}

int32_t CKVBRecordset::DeleteBySearch(const std::u16string& quoted, int64_t* rows) {
  *rows = 0;
  std::vector<RecordsetKeyTermValue> keys;
  if (!KeyTerms(keys)) return kDbOk;
  std::vector<RecordsetKeyTerm> terms;
  std::vector<const CKVBValue*> keyValues;
  for (const RecordsetKeyTermValue& key : keys) {
    const bool isNull = key.value->Kind() == kKindEmpty;
    terms.push_back({key.column, isNull});
    if (!isNull) keyValues.push_back(key.value);
  }
  const std::u16string condition = RecordsetCondition(terms);
  int64_t matching = 0;
  const int32_t code = RunWithValues(RecordsetCountText(quoted, condition), keyValues, &matching, true);
  // With no key, or any number of matches other than one, rows stays 0 and Delete takes that as
  // nothing deleted, even though the code may be kDbOk.
  if (code != kDbOk || matching != 1) return code;
  return RunWithValues(RecordsetDeleteText(quoted, condition), keyValues, rows, false);
}

}  // namespace kvdb
