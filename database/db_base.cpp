#include "database/db_base.h"

#include "database/db_connection.h"
#include "database/db_engine.h"
#include "database/odbc/odbc_api.h"

namespace kvdb {

bool DbNamesEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

CKVBBase::CKVBBase(CKVBBase* parent, std::u16string_view name) : m_parent(parent) {
  m_properties.SetOwner(this);
  if (!name.empty()) SetName(name);
}

CKVBBase::~CKVBBase() = default;

void CKVBBase::CloseForScript() {
  ReleaseChildren();
  m_parent = nullptr;
  m_holder = nullptr;
  MarkClosedForScript();
}

CKVBEngine* CKVBBase::GetEngine() { return m_parent != nullptr ? m_parent->GetEngine() : nullptr; }
CKVBWorkspace* CKVBBase::GetWorkspace() { return m_parent != nullptr ? m_parent->GetWorkspace() : nullptr; }
CKVBBaseConnect* CKVBBase::GetConnection() { return m_parent != nullptr ? m_parent->GetConnection() : nullptr; }

CKVBOdbcApi* CKVBBase::GetOdbcApi() {
  CKVBEngine* engine = GetEngine();
  return engine != nullptr ? engine->GetOdbcApi() : nullptr;
}

int32_t CKVBBase::GetDriverType() { return m_parent != nullptr ? m_parent->GetDriverType() : -1; }
int32_t CKVBBase::GetDriverKind() { return m_parent != nullptr ? m_parent->GetDriverKind() : 0; }

bool CKVBBase::IsUnicode() {
  CKVBEngine* engine = GetEngine();
  return engine != nullptr && engine->IsUnicode();
}

std::u16string CKVBBase::GetUserName() { return m_parent != nullptr ? m_parent->GetUserName() : std::u16string(); }
SqlHandle CKVBBase::GetEnvironmentHandle() { return m_parent != nullptr ? m_parent->GetEnvironmentHandle() : nullptr; }
SqlHandle CKVBBase::GetConnectionHandle() { return m_parent != nullptr ? m_parent->GetConnectionHandle() : nullptr; }

void CKVBBase::AddError(CKVBError* error) {
  if (m_parent != nullptr) {
    m_parent->AddError(error);
  } else {
    delete error;
  }
}

int32_t CKVBBase::ErrorCount() { return m_parent != nullptr ? m_parent->ErrorCount() : -1; }
CKVBError* CKVBBase::ErrorAt(int32_t index) { return m_parent != nullptr ? m_parent->ErrorAt(index) : nullptr; }

bool CKVBBase::IsConnected(bool viaHolder) {
  CKVBBase* parent = GetParent(viaHolder);
  return parent != nullptr && parent->IsConnected(viaHolder);
}

CKVBBase* CKVBBase::GetParent(bool viaHolder) const {
  if (!viaHolder) return m_parent;
  return m_holder != nullptr ? m_holder->GetOwner() : nullptr;
}

namespace {

// Runs a name routine of the connection with the object's name options added for the call.
template <class F>
std::optional<std::u16string> DbWithNameOptions(CKVBBaseConnect& connection, int32_t options, F routine) {
  int32_t& connectionOptions = connection.NameOptions();
  const int32_t saved = connectionOptions;
  connectionOptions |= options;
  std::optional<std::u16string> text = routine();
  connectionOptions = saved;
  return text;
}

}  // namespace

std::optional<std::u16string> CKVBBase::QuoteIdentifier(std::u16string_view name) {
  CKVBBaseConnect* connection = GetConnection();
  if (connection == nullptr || connection == this) return std::u16string(name);
  return DbWithNameOptions(*connection, m_flags & (kFlagNamesUnquoted | kFlagNamesKeepCase),
                           [&] { return connection->QuoteIdentifier(name); });
}

std::optional<std::u16string> CKVBBase::QualifiedNameForUsage(std::u16string_view name, std::u16string_view catalog,
                                                              uint32_t catalogUsage, std::u16string_view schema,
                                                              uint32_t schemaUsage) {
  CKVBBaseConnect* connection = GetConnection();
  if (connection == nullptr || connection == this) return std::u16string(name);
  return DbWithNameOptions(*connection, m_flags & 0xF00, [&] {
    return connection->QualifiedNameForUsage(name, catalog, catalogUsage, schema, schemaUsage);
  });
}

std::optional<std::u16string> CKVBBase::QualifiedName(std::u16string_view name, std::u16string_view catalog,
                                                      std::u16string_view schema) {
  CKVBBaseConnect* connection = GetConnection();
  if (connection == nullptr || connection == this) return std::u16string(name);
  return DbWithNameOptions(*connection, m_flags & 0xF00,
                           [&] { return connection->QualifiedName(name, catalog, schema); });
}

std::optional<std::u16string> CKVBBase::TypeDeclaration(int16_t sqlType, int32_t size, int16_t scale) {
  CKVBBaseConnect* connection = GetConnection();
  if (connection == nullptr || connection == this) return std::nullopt;
  return connection->TypeDeclaration(sqlType, size, scale);
}

int32_t CKVBBase::SetProperty(std::u16string_view name, const CKVBValue& value, bool readOnly) {
  if (CKVBProperty* property = FindProperty(name)) {
    property->Value() = value;
    return kDbOk;
  }
  auto* property = new CKVBProperty(name, value, false, !readOnly);
  const int32_t code = m_properties.Add(property, true);
  if (code != kDbOk) delete property;
  return code;
}

CKVBProperty* CKVBBase::FindProperty(std::u16string_view name) const { return m_properties.FindByName(name); }

CKVBValue CKVBBase::PropertyValue(std::u16string_view name) const {
  const CKVBProperty* property = FindProperty(name);
  return property != nullptr ? property->Value() : CKVBValue();
}

void CKVBBase::SetName(std::u16string_view name) { SetProperty(u"Name", CKVBValue(name)); }

std::u16string CKVBBase::GetName() const { return PropertyValue(u"Name").AsString(); }

CKVBProperty* CKVBBase::CreateProperty(std::u16string_view name, std::u16string_view value, bool inherit,
                                       int32_t* code) {
  auto* property = new CKVBProperty(name, CKVBValue(value), inherit, true);
  *code = m_properties.Add(property, false);
  if (*code != kDbOk) {
    delete property;
    return nullptr;
  }
  return property;
}

SqlHandle CKVBBase::AllocStatement() {
  if (!IsConnected(true)) return nullptr;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return nullptr;
  SqlHandle statement = nullptr;
  if (!SqlSucceeded(api->AllocStmt(&statement))) return nullptr;
  CKVBWorkspace* workspace = GetWorkspace();
  const int32_t timeout = workspace != nullptr ? workspace->GetQueryTimeout() : 0;
  if (timeout != 0) api->SetStmtAttr(statement, 0 /* SQL_QUERY_TIMEOUT */, timeout, 0);
  return statement;
}

void CKVBBase::FreeStatement(SqlHandle statement, bool drop) {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr || statement == nullptr) return;
  api->FreeStmt(statement, 3);  // reset parameters
  api->FreeStmt(statement, 2);  // unbind
  api->FreeStmt(statement, 0);  // close
  if (drop) api->FreeStmt(statement, 1);
}

int32_t CKVBBase::ExecuteSQL(SqlHandle statement, std::u16string_view text, int64_t* rowsOut) {
  if (!IsConnected(true)) return kDbNotConnected;
  if (GetDriverType() != 0) return kDbOk;
  if (text.empty()) return kDbEmptySql;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  const bool own = statement == nullptr;
  if (own) statement = AllocStatement();
  if (statement == nullptr) return kDbOdbc;
  const int32_t before = BeforeExecute(statement);
  if (before != kDbOk) {
    if (own) FreeStatement(statement, true);
    return before;
  }
  const std::u16string terminated(text);
  const int16_t rc = api->ExecDirect(statement, terminated);
  AfterExecute(statement, rc);
  if (!SqlSucceeded(rc)) {
    if (own) FreeStatement(statement, true);
    return kDbOdbc;
  }
  if (rowsOut != nullptr) {
    int64_t rows = 0;
    *rowsOut = SqlSucceeded(api->RowCount(statement, &rows)) ? rows : -1;
  }
  if (own) FreeStatement(statement, true);
  return kDbOk;
}

bool CKVBBase::SupportsFunction(uint16_t id) {
  if (!IsConnected(true) || GetDriverType() != 0) return false;
  CKVBOdbcApi* api = GetOdbcApi();
  uint16_t supported = 0;
  return api != nullptr && SqlSucceeded(api->GetFunctions(id, &supported)) && supported != 0;
}

int32_t CKVBCollection::Add(CKVBBase* element, bool committed) {
  if (element == nullptr) return kDbItemNotFound;
  if (!Accepts(element)) return kDbWrongKind;
  const int32_t code = CKVBBaseCollection<CKVBBase>::Add(element, committed);
  if (code == kDbOk) element->SetHolder(this);
  return code;
}

bool CKVBCollection::IsReadOnly() const {
  if (m_neverReadOnly) return false;
  const CKVBBase* owner = GetOwner();
  return owner != nullptr && owner->IsReadOnlyObject();
}

int32_t CKVBCollection::Refresh() {
  CKVBBase* owner = GetOwner();
  if (owner == nullptr) return kDbNoDriverLibrary;
  m_loaded = true;
  return owner->FillCollection(Kind());
}

void AppendToCollection(CKVBCollection& list, CKVBBase& element) {
  if (list.IsReadOnly()) RaiseDbError(kDbReadOnlyObject);
  if (element.GetName().empty()) RaiseDbError(kDbCantCreate);
  int32_t code = list.EnsureLoaded();
  if (code == kDbOk) code = list.Add(&element, true);
  if (code != kDbOk) RaiseDbError(code);
  int32_t created = kDbOk;
  try {
    created = element.CreateInDatabase();
  } catch (...) {
    // A definition the source refuses leaves the element as the script made it.
    list.Remove(&element, false);
    list.Add(&element, false);
    throw;
  }
  if (created == kDbOk) return;
  list.Remove(&element, false);
  list.Add(&element, false);
  // A table without columns is refused, not kept as if it had been made.
  if (created == kDbNoFields) RaiseDbError(created);
}

void DeleteFromCollection(CKVBCollection& list, int32_t index) {
  const int32_t loaded = list.EnsureLoaded();
  if (loaded != kDbOk) RaiseDbError(loaded);
  CKVBBase* element = list.GetAt(index);
  if (element == nullptr) return;
  if (list.IsReadOnly()) RaiseDbError(kDbReadOnlyObject);
  list.RemoveAt(index, false);
  // The element goes whatever its drop answers; a script that still holds it finds it closed.
  struct DisposeAfterDrop {
    CKVBBase* element;
    ~DisposeAfterDrop() { DisposeDbObject(element); }
  } dispose{element};
  element->DropFromDatabase();
}

}  // namespace kvdb
