/*
 * Opens, describes and closes one ODBC link and builds the names that SQL text on it uses. Connect
 * checks the library and workspace, ConnectOdbc allocates handles and logs in by the connect text,
 * and ReadDriverInfo then fills the properties and m_facts from the driver's answers. Transactions
 * and name quoting rest on those answers, so before a login they work with defaults. Back-end
 * calls such as GetInfo act on the engine's current connection, which GetEngine selects as a side
 * effect. Disconnect serves failed logins, closing and destruction alike.
 */
#include "database/db_connection.h"

#include <cstring>

#include "database/db_choosers.h"
#include "database/db_engine.h"
#include "database/db_index.h"
#include "database/db_querydef.h"
#include "database/db_type_mapping.h"
#include "database/odbc/odbc_api.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

CKVBBaseConnect::DataSourceChooser gDbDataSourceChooser = &ChooseDataSourceThroughHost;

// SQLGetInfo codes and connection attributes the connection reads and sets.
constexpr uint16_t kInfoDriverName = 6;
constexpr uint16_t kInfoFetchDirection = 8;
constexpr uint16_t kInfoApiConformance = 9;
constexpr uint16_t kInfoSqlConformance = 15;
constexpr uint16_t kInfoCursorCommit = 23;
constexpr uint16_t kInfoCursorRollback = 24;
constexpr uint16_t kInfoReadOnly = 25;
constexpr uint16_t kInfoDefaultIsolation = 26;
constexpr uint16_t kInfoQuoteChar = 29;
constexpr uint16_t kInfoMaxColumnName = 30;
constexpr uint16_t kInfoMaxCursorName = 31;
constexpr uint16_t kInfoMaxSchemaName = 32;
constexpr uint16_t kInfoMaxCatalogName = 34;
constexpr uint16_t kInfoMaxTableName = 35;
constexpr uint16_t kInfoCatalogSeparator = 41;
constexpr uint16_t kInfoScrollLocking = 43;
constexpr uint16_t kInfoScrollOptions = 44;
constexpr uint16_t kInfoTxnCapable = 46;
constexpr uint16_t kInfoUserName = 47;
constexpr uint16_t kInfoIsolationOptions = 72;
constexpr uint16_t kInfoDriverOdbcVersion = 77;
constexpr uint16_t kInfoPosOperations = 79;
constexpr uint16_t kInfoPositionedStatements = 80;
constexpr uint16_t kInfoSchemaUsage = 91;
constexpr uint16_t kInfoCatalogUsage = 92;
constexpr uint16_t kInfoQuotedIdentifierCase = 93;
constexpr uint16_t kInfoIdentifierCase = 28;
constexpr uint16_t kInfoCatalogLocation = 114;
constexpr uint16_t kInfoMaxIdentifier = 10005;
constexpr int32_t kAttrAccessMode = 101;
constexpr int32_t kAttrAutoCommit = 102;
constexpr int32_t kAttrLoginTimeout = 103;
constexpr int32_t kAttrTxnIsolation = 108;

std::u16string DbConnectAscii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Folds a to z and nothing else, so a letter such as é keeps its case whatever rule the driver
// reports.
char16_t DbToUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
char16_t DbToLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The value of a key in a connect text, refused (nothing) above its length.
bool DbConnectValue(std::u16string_view text, std::u16string_view key, size_t limit, std::optional<std::u16string>& out) {
  // An absent key passes and leaves out empty; only a value over the limit gives false. With a
  // limit of 31, a name of 31 characters passes and one of 32 does not.
  out = FindConnectKey(text, key);
  return !out || out->size() <= limit;
}

}  // namespace

// Nothing means the key does not occur; a key with no text after it gives an empty string, which
// ConnectOdbc treats differently. In "DSN= Sales;UID=ann" the key "DSN=" is found at 0, start
// moves from 4 to 5 past the blank, the ";" is at 10, and the result is the 5 characters "Sales".
std::optional<std::u16string> FindConnectKey(std::u16string_view text, std::u16string_view key) {
  if (text.data() == nullptr || key.empty()) return std::nullopt;
  const size_t at = text.find(key);
  if (at == std::u16string_view::npos) return std::nullopt;
  size_t start = at + key.size();
  while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
  const size_t end = text.find(u';', start);
  return std::u16string(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

void CKVBBaseConnect::SetDataSourceChooser(DataSourceChooser chooser) {
  gDbDataSourceChooser = chooser != nullptr ? chooser : &ChooseDataSourceThroughHost;
}

CKVBBaseConnect::CKVBBaseConnect(CKVBWorkspace* workspace, std::u16string_view name, bool option, bool readOnly,
                                 std::u16string_view connect)
    : CKVBBase(workspace, name),
      m_connect(connect),
      m_queryDefs(this, kObjQueryDef, false),
      m_recordsets(this, kObjRecordset, true) {
  // Starting values, some of which ReadDriverInfo replaces. Transactions at 0 makes BeginTrans and
  // EndTransaction return false until the driver reports transaction support.
  SetProperty(u"Transactions", CKVBValue(int16_t{0}), true);
  SetProperty(u"CommitBehavior", CKVBValue(int16_t{0}), true);
  SetProperty(u"RollbackBehavior", CKVBValue(int16_t{0}), true);
  SetProperty(u"IsolationLevels", CKVBValue(int32_t{0}, true), true);
  SetProperty(u"ConformanceLevel", CKVBValue(int32_t{0}, true), true);
  SetProperty(u"CursorTypes", CKVBValue(int32_t{1}, true), true);
  SetProperty(u"DriverVersion", CKVBValue(0.0), true);
  int32_t flags = Flags();
  if (readOnly) flags |= kFlagReadOnly;
  if (option) flags |= kFlagOption;
  SetFlags(flags);
}

// A virtual call in a destructor reaches the version of the class being destroyed, here this
// class's own Disconnect. For a CKVBDatabase the derived destructor has already closed the link,
// and this pass finds m_dbc null.
CKVBBaseConnect::~CKVBBaseConnect() { ReleaseChildren(); }

void CKVBBaseConnect::ReleaseChildren() { Disconnect(); }

// Also makes this connection the engine's current one. GetInfo, SetConnectAttr and their like take
// no handle, so several methods call this for that effect alone and drop the result.
CKVBEngine* CKVBBaseConnect::GetEngine() {
  CKVBEngine* engine = CKVBBase::GetEngine();
  if (engine != nullptr) engine->SetCurrentConnection(m_dbc);
  return engine;
}

std::u16string CKVBBaseConnect::GetUserName() {
  return !m_driverUser.empty() ? m_driverUser : CKVBBase::GetUserName();
}

// True as soon as the handle is allocated, which is before the login has succeeded.
bool CKVBBaseConnect::IsConnected(bool) { return GetDriverType() == 0 && m_dbc != nullptr; }

// Tells drivers apart by the exact, case-sensitive file name they report. 0 means no link or no
// answer, 3 a driver with any other name.
int32_t CKVBBaseConnect::GetDriverKind() {
  CKVBOdbcApi* api = IsConnected(false) ? GetOdbcApi() : nullptr;
  if (api == nullptr) return 0;
  char name[256] = {};
  int16_t length = 0;
  if (!SqlSucceeded(api->GetInfo(kInfoDriverName, name, sizeof name, &length))) return 0;
  name[sizeof name - 1] = '\0';
  if (std::strcmp(name, "SQLSRV32.DLL") == 0) return 1;
  if (std::strcmp(name, "IBINT13.DLL") == 0) return 2;
  return 3;
}

std::vector<std::u16string> CKVBBaseConnect::ListDataSources() {
  std::vector<std::u16string> sources;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return sources;
  char16_t name[64];
  char16_t description[256];
  // A driver manager's list is short; the bound keeps a faulty one from running on.
  for (uint16_t direction = 2; sources.size() < 1000; direction = 1) {
    std::memset(name, 0, sizeof name);
    std::memset(description, 0, sizeof description);
    // Direction 2 asks for the first entry, 1 for the next. Any answer but success ends the list,
    // and the names read so far are returned.
    if (!SqlSucceeded(api->DataSources(direction, name, 64, description, 256))) break;
    name[63] = u'\0';
    sources.emplace_back(name);
  }
  return sources;
}

int32_t CKVBBaseConnect::Connect() {
  CKVBEngine* engine = GetEngine();
  if (engine == nullptr || engine->InitDriverLibrary() != kDbOk) return kDbNoDriverLibrary;
  CKVBWorkspace* workspace = GetWorkspace();
  if (workspace == nullptr) return kDbNoDriverLibrary;
  if (IsConnected(false)) return kDbAlreadyConnected;
  if (GetDriverType() != 0) return kDbNoDriverLibrary;
  return ConnectOdbc(*engine, *workspace);
}

int32_t CKVBBaseConnect::ConnectOdbc(CKVBEngine& engine, CKVBWorkspace& workspace) {
  CKVBOdbcApi* api = engine.GetOdbcApi();
  if (api == nullptr) return kDbNoDriverLibrary;
  // The environment belongs to the workspace: its first connection makes it and later ones share
  // it. ODBC allocates a connection handle (type 2) only within an environment (type 1), so this
  // comes first.
  if (workspace.EnvironmentHandle() == nullptr) {
    engine.SetCurrentEnvironment(nullptr);
    SqlHandle environment = nullptr;
    const int16_t rc = api->AllocHandle(1, &environment);
    if (rc == kSqlError || rc == kSqlInvalidHandle || environment == nullptr) return kDbOdbc;
    workspace.EnvironmentHandle() = environment;
  }
  engine.SetCurrentEnvironment(workspace.EnvironmentHandle());
  SqlHandle dbc = nullptr;
  const int16_t allocated = api->AllocHandle(2, &dbc);
  if (!SqlSucceeded(allocated) || dbc == nullptr) return kDbOdbc;
  // From here on m_dbc owns the handle, so every failing exit below goes through Disconnect, which
  // also empties m_connect.
  m_dbc = dbc;
  engine.SetCurrentConnection(m_dbc);

  if (m_connect.empty()) {
    // The driver manager has no prompt of its own: the program's dialog offers its data sources.
    const std::vector<std::u16string> sources = ListDataSources();
    std::optional<std::u16string> chosen = gDbDataSourceChooser(sources);
    if (!chosen) {
      Disconnect();
      return kDbCancelled;
    }
    m_connect = *chosen;
  }
  // DSN= wins when both keys occur: "DRIVER={X};SERVER=db1" goes whole to the driver, while
  // "DRIVER={X};DSN=Sales" takes the path below and connects to "Sales".
  const bool driverOnly = m_connect.find(u"DRIVER=") != std::u16string::npos &&
                          m_connect.find(u"DSN=") == std::u16string::npos;
  if (driverOnly) {
    // The whole text goes to the driver, which reads its own keys; nobody is asked.
    const std::u16string text = m_connect;
    std::u16string completed(1024, u'\0');
    int16_t completedLength = 0;
    // The closing 0 is ODBC's no-prompt mode, so a text that lacks something the driver needs
    // fails here. The completed text lands in a scratch buffer and is not kept.
    const int16_t rc = api->DriverConnect(nullptr, text, completed.data(), 1024, &completedLength, 0);
    if (!SqlSucceeded(rc)) {
      Disconnect();
      return kDbCantConnect;
    }
    m_connect = text;
    ReadDriverInfo();
    return kDbOk;
  }
  std::optional<std::u16string> source, user, password, timeoutText;
  const bool fits = DbConnectValue(m_connect, u"DSN=", kMaxDataSourceNameLength, source) &&
                    DbConnectValue(m_connect, u"UID=", kMaxConnectValueLength, user) &&
                    DbConnectValue(m_connect, u"PWD=", kMaxConnectValueLength, password) &&
                    DbConnectValue(m_connect, u"LOGINTIMEOUT=", kMaxConnectValueLength, timeoutText);
  if (!fits || !source) {
    Disconnect();
    return kDbCantConnect;
  }
  // The workspace fills in only for absent keys. "DSN=Sales;UID=" has the key with an empty value,
  // so an empty user name is sent, while the password comes from the workspace.
  if (!user) user = workspace.GetUserName();
  if (!password) password = workspace.GetPassword();
  const int32_t timeout = timeoutText ? static_cast<int32_t>(ReadDbInteger(*timeoutText)) : workspace.GetLoginTimeout();
  engine.SetCurrentConnection(m_dbc);
  // Set before Connect because the attribute limits the login itself; 0 leaves it untouched.
  if (timeout != 0) api->SetConnectAttr(kAttrLoginTimeout, timeout, 0);
  const int16_t rc = api->Connect(*source, *user, *password);
  if (!SqlSucceeded(rc)) {
    Disconnect();
    return kDbCantConnect;
  }
  ReadDriverInfo();
  return kDbOk;
}

// May run more than once: without m_dbc it stops after emptying the collections and the connect
// text. An object connected again afterwards has no text left, so ConnectOdbc asks the chooser.
void CKVBBaseConnect::Disconnect() {
  m_recordsets.Clear();
  m_queryDefs.Clear();
  m_connect.clear();
  if (m_dbc == nullptr) return;
  CKVBEngine* engine = GetEngine();
  CKVBOdbcApi* api = engine != nullptr ? engine->GetOdbcApi() : nullptr;
  if (api != nullptr) {
    // Work a script left open is not kept: it ends as a failed run's would.
    if (InTransaction()) RollbackTrans();
    // ODBC refuses to disconnect while a transaction is open and to free a handle that is still
    // connected, so rollback, disconnect and free keep this order. After a failed first login
    // Transactions is still 0 and no rollback is tried.
    engine->SetCurrentConnection(m_dbc);
    api->Disconnect();
    api->FreeHandle(2, m_dbc);
  }
  m_dbc = nullptr;
  m_driverUser.clear();
  if (engine != nullptr) engine->SetCurrentConnection(nullptr);
}

void CKVBBaseConnect::ReadDriverInfo() {
  if (!IsConnected(false)) return;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return;
  GetEngine();  // makes this connection the current one
  // A failed call and a value of 0 both leave out as it was; info16 below does the same. For name
  // lengths this matters: ODBC drivers answer 0 for no limit or an unknown one, and the default of
  // 256 stays.
  auto info32 = [&](uint16_t type, uint32_t& out) {
    uint32_t value = 0;
    if (SqlSucceeded(api->GetInfo(type, &value, 4, nullptr)) && value != 0) out = value;
  };
  auto info16 = [&](uint16_t type, int16_t& out) {
    int16_t value = 0;
    if (SqlSucceeded(api->GetInfo(type, &value, 2, nullptr)) && value != 0) out = value;
  };
  // size counts the terminating zero, so 2 fetches a single character. The text is cut at the
  // first zero byte, not at the length the driver reports.
  auto infoText = [&](uint16_t type, size_t size) -> std::optional<std::string> {
    std::string buffer(size, '\0');
    int16_t length = 0;
    if (!SqlSucceeded(api->GetInfo(type, buffer.data(), static_cast<int16_t>(size), &length))) return std::nullopt;
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
  };
  if (std::optional<std::string> user = infoText(kInfoUserName, 256); user && !user->empty()) {
    m_driverUser = kvplatform::Utf8ToUtf16String(*user);
  }
  info32(kInfoScrollLocking, m_facts.scrollLockOptions);
  uint32_t cursorTypes = 0;
  info32(kInfoScrollOptions, cursorTypes);
  if (cursorTypes != 0) SetProperty(u"CursorTypes", CKVBValue(static_cast<int32_t>(cursorTypes), true), true);
  info32(kInfoFetchDirection, m_facts.fetchDirections);
  info32(kInfoPosOperations, m_facts.positionedOperations);
  info32(kInfoPositionedStatements, m_facts.positionedStatements);
  int16_t transactions = 0;
  info16(kInfoTxnCapable, transactions);
  if (transactions != 0) SetProperty(u"Transactions", CKVBValue(transactions), true);
  uint32_t isolation = 0;
  info32(kInfoIsolationOptions, isolation);
  if (isolation != 0) SetProperty(u"IsolationLevels", CKVBValue(static_cast<int32_t>(isolation), true), true);
  info16(kInfoCursorCommit, m_facts.cursorCommitBehavior);
  info16(kInfoCursorRollback, m_facts.cursorRollbackBehavior);
  int32_t flags = Flags();
  // An object opened read-only tells the driver so and keeps its flag. Otherwise the data source
  // decides: 'Y' sets the flag, another one-character answer clears it, and no usable answer
  // counts as read-only.
  if ((flags & kFlagReadOnly) != 0) {
    api->SetConnectAttr(kAttrAccessMode, 1, 0);
  } else {
    char answer[2] = {};
    int16_t length = 0;
    const bool read = SqlSucceeded(api->GetInfo(kInfoReadOnly, answer, 2, &length));
    if (read && length == 1) {
      flags = answer[0] == 'Y' ? (flags | kFlagReadOnly) : (flags & ~kFlagReadOnly);
    } else {
      flags |= kFlagReadOnly;
    }
    SetFlags(flags);
  }
  if (std::optional<std::string> version = infoText(kInfoDriverOdbcVersion, 6); version && !version->empty()) {
    SetProperty(u"DriverVersion", CKVBValue(ReadDbNumber(DbConnectAscii(*version))), true);
  }
  int16_t level = 0;
  // An unknown API level counts as 2, so that the SQL level decides. The property takes the lower
  // of the two: API 1 with SQL 2 gives 1, and a failed API question with SQL 1 also gives 1.
  if (!SqlSucceeded(api->GetInfo(kInfoApiConformance, &level, 2, nullptr))) level = 2;
  int16_t sqlLevel = 0;
  if (SqlSucceeded(api->GetInfo(kInfoSqlConformance, &sqlLevel, 2, nullptr))) {
    SetProperty(u"ConformanceLevel", CKVBValue(static_cast<int32_t>(std::min(level, sqlLevel)), true), true);
  }
  // ODBC drivers answer a blank when they cannot quote identifiers; quoteChar then stays 0 and
  // QuoteIdentifier leaves names bare.
  if (std::optional<std::string> quote = infoText(kInfoQuoteChar, 2); quote && !quote->empty() && (*quote)[0] != ' ') {
    m_facts.quoteChar = static_cast<unsigned char>((*quote)[0]);
  }
  if (std::optional<std::string> separator = infoText(kInfoCatalogSeparator, 2); separator && !separator->empty()) {
    m_facts.catalogSeparator = static_cast<unsigned char>((*separator)[0]);
  }
  info16(kInfoCatalogLocation, m_facts.catalogLocation);
  info32(kInfoCatalogUsage, m_facts.catalogUsage);
  info32(kInfoSchemaUsage, m_facts.schemaUsage);
  info16(kInfoIdentifierCase, m_facts.identifierCase);
  info16(kInfoQuotedIdentifierCase, m_facts.quotedIdentifierCase);
  info16(kInfoMaxIdentifier, m_facts.maxIdentifierLength);
  info16(kInfoMaxCatalogName, m_facts.maxCatalogNameLength);
  info16(kInfoMaxSchemaName, m_facts.maxSchemaNameLength);
  info16(kInfoMaxTableName, m_facts.maxTableNameLength);
  info16(kInfoMaxColumnName, m_facts.maxColumnNameLength);
  info16(kInfoMaxCursorName, m_facts.maxCursorNameLength);
}

// The result is a bit mask. When the property is 0, the driver's default level stands in; it is
// not stored, so the next call asks again.
int32_t CKVBBaseConnect::GetIsolationLevels() {
  int32_t levels = PropertyValue(u"IsolationLevels").AsLong();
  if (levels == 0 && IsConnected(false)) {
    if (CKVBOdbcApi* api = GetOdbcApi()) {
      GetEngine();
      uint32_t value = 0;
      if (SqlSucceeded(api->GetInfo(kInfoDefaultIsolation, &value, 4, nullptr))) levels = static_cast<int32_t>(value);
    }
  }
  return levels;
}

// Answers true when the mode cannot be read, because value starts at 1 and the call's result is
// not looked at. InTransaction then reports nothing open.
bool CKVBBaseConnect::AutoCommitOn() {
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return true;
  GetEngine();
  uint32_t value = 1;
  api->GetConnectAttr(kAttrAutoCommit, &value, 4, nullptr);
  return value != 0;
}

// No member records an open transaction; auto-commit being off is the record. It therefore holds
// from BeginTrans on, even before a statement has run.
bool CKVBBaseConnect::InTransaction() {
  return IsConnected(false) && PropertyValue(u"Transactions").AsLong() != 0 && !AutoCommitOn();
}

bool CKVBBaseConnect::BeginTrans(int32_t isolation) {
  if (!IsConnected(false) || PropertyValue(u"Transactions").AsLong() == 0) return false;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return false;
  if (isolation > 0) {
    // The level must be among the supported bits: with levels 3, a request for 2 gives 2 & 3 = 2
    // and goes on, while 4 gives 0 and fails. An isolation of 0 or less keeps the level in force.
    if ((isolation & GetIsolationLevels()) == 0) return false;
    GetEngine();
    // This comes before auto-commit goes off, since ODBC does not let the level change inside an
    // open transaction.
    if (!SqlSucceeded(api->SetConnectAttr(kAttrTxnIsolation, isolation, 0))) return false;
  }
  GetEngine();
  return SqlSucceeded(api->SetConnectAttr(kAttrAutoCommit, 0, 0));
}

bool CKVBBaseConnect::EndTransaction(int16_t completion) {
  if (!IsConnected(false) || PropertyValue(u"Transactions").AsLong() == 0) return false;
  if (AutoCommitOn()) return true;
  CKVBOdbcApi* api = GetOdbcApi();
  if (api == nullptr) return false;
  GetEngine();
  // Handle type 2 limits the call to this connection, leaving others in the same environment
  // alone. On failure auto-commit stays off, InTransaction still says yes, and the caller can
  // still roll back.
  if (!SqlSucceeded(api->EndTran(2, m_dbc, completion))) return false;
  api->SetConnectAttr(kAttrAutoCommit, 1, 0);
  return true;
}

// Case folding comes after quoting and follows the rule for the form chosen: 1 gives upper case, 2
// lower case, other values change nothing. With the quote character " and quotedIdentifierCase 1,
// the name a"b becomes "A""B". A bare name follows identifierCase instead.
std::optional<std::u16string> CKVBBaseConnect::QuoteIdentifier(std::u16string_view name) {
  if (name.data() == nullptr || name.empty()) return std::nullopt;
  std::u16string text;
  int16_t letterCase = m_facts.identifierCase;
  if (m_facts.quoteChar == 0 || (m_nameOptions & kFlagNamesUnquoted) != 0) {
    text.assign(name);
  } else {
    // A quote character inside the name is doubled, so the name cannot end the quoted text.
    text.push_back(m_facts.quoteChar);
    for (char16_t c : name) {
      text.push_back(c);
      if (c == m_facts.quoteChar) text.push_back(c);
    }
    text.push_back(m_facts.quoteChar);
    letterCase = m_facts.quotedIdentifierCase;
  }
  if ((m_nameOptions & kFlagNamesKeepCase) != 0) return text;
  if (letterCase == 1) {
    for (char16_t& c : text) c = DbToUpper(c);
  } else if (letterCase == 2) {
    for (char16_t& c : text) c = DbToLower(c);
  }
  return text;
}

// Parts are quoted one by one, so separators stay outside the quotes, and a part left out takes
// its separator with it. For catalog c, schema s and table t without quoting, location 1 with
// separator . gives c.s.t, and another location with separator @ gives s.t@c.
std::optional<std::u16string> CKVBBaseConnect::QualifiedName(std::u16string_view table, std::u16string_view catalog,
                                                             std::u16string_view schema) {
  if (table.data() == nullptr || table.empty()) return std::nullopt;
  const std::u16string tablePart = QuoteIdentifier(table).value_or(std::u16string());
  std::u16string catalogPart;
  if (!catalog.empty() && m_facts.catalogSeparator != 0 && (m_nameOptions & kFlagNamesNoCatalog) == 0) {
    const std::u16string quoted = QuoteIdentifier(catalog).value_or(std::u16string());
    catalogPart = m_facts.catalogLocation == 1 ? quoted + m_facts.catalogSeparator : m_facts.catalogSeparator + quoted;
  }
  std::u16string schemaPart;
  if (!schema.empty() && (m_nameOptions & kFlagNamesNoSchema) == 0) {
    schemaPart = QuoteIdentifier(schema).value_or(std::u16string()) + u".";
  }
  if (m_facts.catalogLocation == 1) return catalogPart + schemaPart + tablePart;
  return schemaPart + tablePart + catalogPart;
}

// A part is kept when its bits and the driver's usage mask share at least one: bits 4 against mask
// 5 give 4 and keep it, against mask 3 they give 0 and drop it. Until the driver has answered,
// both masks are 0 and the bare table name results.
std::optional<std::u16string> CKVBBaseConnect::QualifiedNameForUsage(std::u16string_view table,
                                                                     std::u16string_view catalog, uint32_t catalogBits,
                                                                     std::u16string_view schema, uint32_t schemaBits) {
  const std::u16string_view keptCatalog = (catalogBits & m_facts.catalogUsage) != 0 ? catalog : std::u16string_view();
  const std::u16string_view keptSchema = (schemaBits & m_facts.schemaUsage) != 0 ? schema : std::u16string_view();
  return QualifiedName(table, keptCatalog, keptSchema);
}

std::optional<std::u16string> CKVBBaseConnect::TypeDeclaration(int16_t sqlType, int32_t size, int16_t scale) {
  return ReadTypeDeclaration(*this, sqlType, size, scale);
}

// kind is the element's object kind plus 1. Recordsets have nothing to read from the catalog, so
// theirs succeeds at once.
int32_t CKVBBaseConnect::FillCollection(int32_t kind) {
  if (!IsConnected(false)) return kDbNotConnected;
  if (kind == kObjQueryDef + 1) return ReadQueryDefs(*this);
  if (kind == kObjRecordset + 1) return kDbOk;
  return kDbWrongKind;
}

void AppendPropertyToObject(CKVBBase& object, const CKVBProperty& property);

void CKVBBaseConnect::OnPropertyAppended(const CKVBProperty& property) {
  for (CKVBBase* element : m_queryDefs.Committed()) AppendPropertyToObject(*element, property);
  for (CKVBBase* element : m_recordsets.Committed()) AppendPropertyToObject(*element, property);
}

CKVBDatabase::CKVBDatabase(CKVBWorkspace* workspace, std::u16string_view name, bool option, bool readOnly,
                           std::u16string_view connect)
    : CKVBBaseConnect(workspace, name, option, readOnly, connect),
      m_tableDefs(this, kObjTableDef, false),
      m_relations(this, kObjRelation, false) {}

// This cannot be left to the base destructor: by then m_tableDefs and m_relations are destroyed,
// and its virtual call no longer reaches this class.
CKVBDatabase::~CKVBDatabase() { ReleaseChildren(); }

void CKVBDatabase::ReleaseChildren() { Disconnect(); }

void CKVBDatabase::Disconnect() {
  m_tableDefs.Clear();
  m_relations.Clear();
  CKVBBaseConnect::Disconnect();
}

int32_t CKVBDatabase::FillCollection(int32_t kind) {
  if (!IsConnected(false)) return kDbNotConnected;
  // The base runs for every kind, but only its answer for query definitions is used. For table
  // definitions and relations it returns kDbWrongKind without doing anything, so that answer must
  // not be passed on.
  const int32_t shared = CKVBBaseConnect::FillCollection(kind);
  if (kind == kObjTableDef + 1) return ReadTableDefs(*this, m_tableDefs);
  if (kind == kObjQueryDef + 1) return shared;
  if (kind == kObjRelation + 1) return ReadRelations(*this);
  if (kind == kObjRecordset + 1) return kDbOk;
  return kDbWrongKind;
}

void CKVBDatabase::OnPropertyAppended(const CKVBProperty& property) {
  for (CKVBBase* element : m_tableDefs.Committed()) AppendPropertyToObject(*element, property);
  for (CKVBBase* element : m_relations.Committed()) AppendPropertyToObject(*element, property);
  CKVBBaseConnect::OnPropertyAppended(property);
}

}  // namespace kvdb
