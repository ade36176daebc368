/*
 * Calls, creates, drops and lists stored procedures through ODBC. For a call, Run has GetOpenSQL
 * write an escape with one question mark per placeholder, raises m_bindPending and executes;
 * BeforeExecute finds the flag and binds the committed parameters in the order of those marks.
 * GetOpenSQL and BeforeExecute must therefore agree on which directions take a placeholder.
 * ReadQueryDefs fills a connection's list from the driver's catalog and then has each definition
 * load its own parameters.
 */
#include "database/db_querydef.h"

#include "database/db_column_set.h"
#include "database/db_connection.h"
#include "database/db_type_mapping.h"
#include "database/odbc/odbc_api.h"

namespace kvdb {

namespace {

constexpr uint32_t kQueryUsageProcedure = 2;
constexpr int16_t kQueryOdbcOutput = 4;

// A parameter's name goes into the declaration as it is (a procedure's parameter names cannot
// be quoted), so only a plain identifier is taken.
bool QueryParameterNameIsPlain(std::u16string_view name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    // A digit is taken only after the first character and "@" only as the first: "@id1" and "_x"
    // pass, "1id" and "a@b" do not.
    const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
                       (i > 0 && c >= u'0' && c <= u'9') || (i == 0 && c == u'@');
    if (!plain) return false;
  }
  // A lone "@" gets through the loop but names nothing.
  return name != u"@";
}

// A catalog's procedure name up to what is not a letter, digit, "_" or blank (a ";1" version
// suffix goes).
std::u16string QueryIdentifierPrefix(std::u16string_view name) {
  size_t end = 0;
  while (end < name.size()) {
    const char16_t c = name[end];
    // Characters above 0x7f are kept so that names in other scripts survive whole. "GetRows;1"
    // becomes "GetRows"; a name that starts with a refused character becomes empty.
    const bool kept = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                      c == u'_' || c == u' ' || c > 0x7f;
    if (!kept) break;
    ++end;
  }
  return std::u16string(name.substr(0, end));
}

// A default view has a null data pointer, which a view of an empty string need not have, so "not
// given" can be told from "empty". The result points into the argument, which has to outlive it.
std::u16string_view QueryNullIfEmpty(const std::u16string& text) {
  return text.empty() ? std::u16string_view() : std::u16string_view(text);
}

}  // namespace

// ---------------------------------------------------------------- parameters

CKVBParameter::CKVBParameter(CKVBQueryDef* queryDef, std::u16string_view name, int16_t direction, int16_t type,
                             int32_t size, int16_t scale)
    : CKVBBase(queryDef) {
  SetProperty(u"Name", CKVBValue(name));
  // The direction is kept in the Description property, where Direction() reads it back. Writing
  // another number there changes how the call text and the binding treat the parameter.
  SetProperty(u"Description", CKVBValue(direction));
  SetProperty(u"Type", CKVBValue(type));
  SetProperty(u"Size", CKVBValue(size, true));
  SetProperty(u"Scale", CKVBValue(scale));
}

CKVBParameter::~CKVBParameter() = default;

// Once Bind has given the driver a buffer inside m_value, a new value has to be converted into
// that buffer; plain assignment would take on the new value's own kind.
void CKVBParameter::SetValue(const CKVBValue& value) {
  if ((m_value.Options() & CKVBValue::kBound) != 0) {
    m_value.Assign(value);
  } else {
    m_value = value;
  }
}

// ODBC keeps the addresses it gets here and uses them at execution, so the parameter must stay
// alive and in place until then. An input is bound by the kind of value it holds now, the other
// directions by the declared type.
bool CKVBParameter::Bind(SqlHandle statement, uint16_t position) {
  const int16_t direction = Direction();
  // A result column has no placeholder in the call, so there is nothing to bind and that counts as
  // success.
  if (direction == kParamResultColumn) return true;
  if (direction == kParamUnknown) return false;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return false;
  const int16_t type = GetType();
  const int16_t sqlType = MapDataType(0x01, type, 15);
  const uint8_t mask = IsUnicode() ? 15 : 3;
  int16_t cType = 0;
  int16_t odbcDirection = direction;
  void* data = nullptr;
  if (direction == kParamInput) {
    cType = MapDataType(0x32, m_value.Kind(), mask);
    data = m_value.DataPointer(m_value.Kind());
  } else if (direction == kParamInputOutput || direction == kParamOutput || direction == kParamReturnValue) {
    cType = MapDataType(0x02, type, mask);
    // BindBuffer reshapes m_value to the declared type and size, so the value is saved first. An
    // input-output parameter gets it back, converted; an output starts without it.
    const CKVBValue copy = m_value;
    const int32_t size = ColumnBufferSize(cType, GetSize(), TypeTextExtra(sqlType));
    data = m_value.BindBuffer(MapDataType(0x03, type, 15), size);
    if (direction == kParamInputOutput) {
      m_value.Assign(copy);
    } else {
      // The driver is told "output" for a return value too: 5 is a kind of procedure column in the
      // catalog, not a direction for binding.
      odbcDirection = kQueryOdbcOutput;
    }
  } else {
    return false;
  }
  if (cType == 0 || data == nullptr) return false;
  const int32_t length = m_value.Length();
  // The indicator is a member because the driver reads it at execution and writes the length of an
  // output into it afterwards.
  m_indicator = length;
  // A text's length counts its bytes without the terminator.
  if (m_value.Kind() == kKindTextBuffer || m_value.Kind() == kKindString) {
    // "abc" counts 6 bytes as wide text and 3 when it is bound as 8-bit text, C type 1.
    m_indicator = static_cast<int64_t>(m_value.AsString().size() * sizeof(char16_t));
    if (cType == 1) m_indicator = static_cast<int64_t>(m_value.AsString().size());
  }
  const int16_t rc = api->BindParameter(statement, static_cast<uint16_t>(position + 1), odbcDirection, cType, sqlType,
                                        static_cast<uint64_t>(GetSize() > 0 ? GetSize() : 0), 0, data, length,
                                        &m_indicator);
  if (!SqlSucceeded(rc)) return false;
  SetFlags(Flags() | kFlagBound);
  return true;
}

// ---------------------------------------------------------------- query definitions

CKVBQueryDef::CKVBQueryDef(CKVBBaseConnect* connection, std::u16string_view name, std::u16string_view sql)
    : CKVBBaseDef(connection), m_parameters(this, kObjParameter, false) {
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"SQL", CKVBValue(sql));
}

CKVBQueryDef::~CKVBQueryDef() { ReleaseChildren(); }

void CKVBQueryDef::ReleaseChildren() { m_parameters.Clear(); }

void CKVBQueryDef::OnPropertyAppended(const CKVBProperty& property) {
  // Each parameter gets its own copy, since a property belongs to one collection. A copy the
  // collection refuses is still owned here and is deleted.
  for (CKVBBase* parameter : m_parameters.Committed()) {
    auto* copy = new CKVBProperty(property.GetName(), property.Value(), property.Inherit(), property.Writable());
    if (parameter->Properties().Add(copy, true) != kDbOk) delete copy;
  }
}

CKVBParameter* CKVBQueryDef::CreateParameter(std::u16string_view name, int16_t direction, int16_t type, int32_t size,
                                             int16_t scale) {
  auto* parameter = new CKVBParameter(this, name, direction, type, size, scale);
  // The false leaves the parameter uncommitted, where LoadParameters passes true. The call text,
  // the binding and CREATE PROC walk only the committed ones.
  const int32_t code = m_parameters.Add(parameter, false);
  if (code != kDbOk) {
    // The delete comes first because raising the error leaves the method.
    delete parameter;
    RaiseDbError(code);
  }
  return parameter;
}

std::u16string CKVBQueryDef::ProcedureName() {
  return QualifiedNameForUsage(GetName(), Catalog(), kQueryUsageProcedure, Schema(), kQueryUsageProcedure)
      .value_or(GetName());
}

// Directions 5, 1, 3, 4 on procedure p give "{?=CALL p(?, ?)}": the return value goes in front,
// the result column is skipped. Without parameters the text is "{CALL p}". An unknown direction or
// a second return value gives an empty text, which Run answers with kDbEmptySql.
std::u16string CKVBQueryDef::GetOpenSQL() {
  bool returns = false;
  std::u16string marks;
  for (CKVBBase* element : m_parameters.Committed()) {
    const int16_t direction = static_cast<CKVBParameter*>(element)->Direction();
    if (direction == kParamUnknown) return std::u16string();
    if (direction == kParamResultColumn) continue;
    if (direction == kParamReturnValue) {
      if (returns) return std::u16string();
      returns = true;
      continue;
    }
    if (!marks.empty()) marks += u", ";
    marks += u"?";
  }
  std::u16string text = returns ? u"{?=CALL " : u"{CALL ";
  text += ProcedureName();
  if (!marks.empty()) text += u"(" + marks + u")";
  return text + u"}";
}

int32_t CKVBQueryDef::Run(SqlHandle statement) {
  const std::u16string text = GetOpenSQL();
  if (text.empty()) return kDbEmptySql;
  // CREATE PROC and DROP PROC also go through ExecuteSQL but have no placeholders, so only Run
  // raises the flag.
  m_bindPending = true;
  return ExecuteSQL(statement, text, nullptr);
}

int32_t CKVBQueryDef::BeforeExecute(SqlHandle statement) {
  if (!m_bindPending) return kDbOk;
  // Lowered before anything can fail, so that a failed binding does not carry over to the next
  // statement.
  m_bindPending = false;
  if (!IsConnected(false)) return kDbNotConnected;
  // A return value is the call's first placeholder, whatever its place in the list.
  uint16_t position = 0;
  // With the list input a, return r, output b, this pass gives r position 0 and the next one gives
  // a 1 and b 2, which is the order of the marks in the call text.
  for (CKVBBase* element : m_parameters.Committed()) {
    auto* parameter = static_cast<CKVBParameter*>(element);
    if (parameter->Direction() != kParamReturnValue) continue;
    if (!parameter->Bind(statement, position)) return kDbOdbc;
    ++position;
  }
  for (CKVBBase* element : m_parameters.Committed()) {
    auto* parameter = static_cast<CKVBParameter*>(element);
    const int16_t direction = parameter->Direction();
    if (direction == kParamReturnValue || direction == kParamResultColumn) continue;
    if (!parameter->Bind(statement, position)) return kDbOdbc;
    ++position;
  }
  return kDbOk;
}

int32_t CKVBQueryDef::CreateInDatabase() {
  if (!IsConnected(false)) return kDbNotConnected;
  std::u16string text = u"CREATE PROC " + ProcedureName();
  std::u16string list;
  for (CKVBBase* element : m_parameters.Committed()) {
    auto* parameter = static_cast<CKVBParameter*>(element);
    const std::optional<std::u16string> declaration =
        TypeDeclaration(MapDataType(0x01, parameter->GetType(), 15), parameter->GetSize(), 0);
    if (!declaration || declaration->empty()) {
      std::string message = GetDbMessage(kDbTypeNotSupported);
      // The message for this code has to contain "%d": with no match, replace would get npos as
      // its position and throw.
      message.replace(message.find("%d"), 2, std::to_string(parameter->GetType()));
      RaiseDbErrorText(message);
    }
    if (!list.empty()) list += u", ";
    const std::u16string name = parameter->GetName();
    if (!QueryParameterNameIsPlain(name)) return kDbCantCreate;
    // "id" and "@id" are both declared as "@id".
    if (name.empty() || name.front() != u'@') list += u"@";
    list += name + u" " + *declaration;
    const int16_t direction = parameter->Direction();
    if (direction == kParamInputOutput || direction == kParamOutput) list += u" OUTPUT";
  }
  if (!list.empty()) text += u" (" + list + u")";
  text += u" AS " + PropertyValue(u"SQL").AsString();
  return ExecuteSQL(nullptr, text, nullptr);
}

int32_t CKVBQueryDef::LoadParameters() {
  if (!IsConnected(false)) return kDbNotConnected;
  CKVBOdbcApi* api = GetOdbcApi();
  SqlHandle statement = AllocStatement();
  if (api == nullptr || statement == nullptr) return kDbOdbc;
  // The old parameters go only once a statement is at hand, so the failures above leave them as
  // they were.
  m_parameters.ClearCommitted();
  const std::u16string catalog = CatalogUsage() != 0 ? Catalog() : std::u16string();
  const std::u16string schema = SchemaUsage() != 0 ? Schema() : std::u16string();
  if (!SqlSucceeded(api->ProcedureColumns(statement, QueryNullIfEmpty(catalog), QueryNullIfEmpty(schema), GetName(),
                                          std::u16string_view()))) {
    FreeStatement(statement, true);
    return kDbOdbc;
  }
  // COLUMN_NAME, COLUMN_TYPE, DATA_TYPE, COLUMN_SIZE, DECIMAL_DIGITS.
  constexpr uint16_t kProcedureColumns[] = {4, 5, 6, 8, 10};
  KVBColumnSet set;
  int32_t code = kDbOk;
  if (set.Bind(*this, statement, kProcedureColumns) && set.Count() == 5) {
    for (;;) {
      // The same buffers serve every row, so they are emptied first, lest a value of the previous
      // row be taken for this one's.
      set.ClearBuffers();
      if (!SqlSucceeded(api->Fetch(statement))) break;
      const std::optional<std::u16string> name = set.Text(0);
      if (!name) continue;
      auto* parameter = new CKVBParameter(this, *name, static_cast<int16_t>(set.Number(1)),
                                          MapDataType(0x10, static_cast<int16_t>(set.Number(2)), 15),
                                          static_cast<int32_t>(set.Number(3)), static_cast<int16_t>(set.Number(4)));
      code = m_parameters.Add(parameter, true);
      if (code != kDbOk) {
        delete parameter;
        // One refused parameter voids the whole list: a partial one would produce a call with too
        // few marks.
        m_parameters.ClearCommitted();
        break;
      }
    }
  }
  FreeStatement(statement, true);
  return code;
}

int32_t ReadQueryDefs(CKVBBaseConnect& connection) {
  CKVBCollection& queries = connection.QueryDefs();
  queries.ClearCommitted();
  CKVBOdbcApi* api = connection.GetOdbcApi();
  SqlHandle statement = connection.AllocStatement();
  if (api == nullptr || statement == nullptr) return kDbOdbc;
  if (!SqlSucceeded(api->Procedures(statement, std::u16string_view(), std::u16string_view(), std::u16string_view()))) {
    connection.FreeStatement(statement, true);
    return kDbOdbc;
  }
  // PROCEDURE_CAT, PROCEDURE_SCHEM, PROCEDURE_NAME.
  constexpr uint16_t kProcedureNameColumns[] = {1, 2, 3};
  KVBColumnSet set;
  if (!set.Bind(connection, statement, kProcedureNameColumns) || set.Count() != 3) {
    connection.FreeStatement(statement, true);
    return kDbOdbc;
  }
  int32_t code = kDbOk;
  for (;;) {
    set.ClearBuffers();
    const int16_t rc = api->Fetch(statement);
    // The end of the list is kept apart from a driver error. After an error the definitions read
    // so far stay, but their parameters are not loaded.
    if (rc == kSqlNoData) break;
    if (!SqlSucceeded(rc)) {
      code = kDbOdbc;
      break;
    }
    const std::optional<std::u16string> name = set.Text(2);
    if (!name) {
      code = kDbCantCreate;
      break;
    }
    auto* query = new CKVBQueryDef(&connection, QueryIdentifierPrefix(*name), u"");
    query->SetCatalog(set.Text(0).value_or(std::u16string()));
    query->SetSchema(set.Text(1).value_or(std::u16string()));
    if (queries.Add(query, true) != kDbOk) delete query;
  }
  connection.FreeStatement(statement, true);
  if (code != kDbOk) return code;
  // Loading waits until the list's statement is freed, as each definition allocates its own. A
  // definition whose parameters cannot be read stays in the list, since the result is not looked
  // at.
  for (CKVBBase* query : queries.Committed()) static_cast<CKVBQueryDef*>(query)->LoadParameters();
  return kDbOk;
}

void CKVBQueryDef::DropFromDatabase() {
  if (!IsConnected(false)) RaiseDbError(kDbNotConnected);
  ExecuteSQL(nullptr, u"DROP PROC " + ProcedureName(), nullptr);
}

}  // namespace kvdb
