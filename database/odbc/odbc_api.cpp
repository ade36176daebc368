/*
 * Calls the ODBC driver manager through entry points looked up at run time. Bind loads the library
 * and fills a table of addresses, null for those not found, and has to succeed before the other
 * calls can reach a driver manager. Wrappers for functions with several forms try the W form, the
 * A form, the plain form and often the matching function of the other ODBC generation; they move
 * on when an entry is absent or raises, while a returned error code normally ends the search.
 * Report turns a diagnostic into an error for the host, which also supplies the current
 * environment and connection.
 */
#include "database/odbc/odbc_api.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/dynamic_library.h"
#include "platform/text_encoding.h"

namespace kvdb {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the wide forms take UTF-16 texts as they are");
// The wrappers hand int64_t and uint64_t pointers over as SQLLEN and SQLULEN ones by a plain cast.
// With another width the driver manager would write more or fewer bytes than the caller's
// variables have.
static_assert(std::is_same_v<SQLLEN, int64_t> || sizeof(SQLLEN) == sizeof(int64_t), "lengths are 64-bit");

namespace {

// Bind stores the address of name i at index i, and the wrappers index with the kEntry_ constants,
// so the order of this list has to match theirs.
constexpr const char* kOdbcEntryNames[] = {
#define KV_ODBC_ENTRY(name) #name,
#include "database/odbc/odbc_entries.inc"
#undef KV_ODBC_ENTRY
};
// Compares the counts, not the order: two swapped names would still compile and send calls to the
// wrong function.
static_assert(sizeof(kOdbcEntryNames) / sizeof(kOdbcEntryNames[0]) == kOdbcEntryCount);

// The W forms of the binding table, which decide whether the driver manager has wide support.
bool OdbcIsWideEntry(int32_t index) {
  // W names count only between these two entries, so the answer depends on the order of the entry
  // list. Moving a name out of the range changes whether Bind sees wide support.
  const std::string_view name = kOdbcEntryNames[index];
  return name.size() > 4 && name.ends_with('W') && index >= kEntry_SQLGetDiagRecA && index <= kEntry_SQLGetCursorNameW;
}

// An 8-bit copy of a wide input text for the A and plain forms; a null view stays null.
class OdbcNarrowText {
 public:
  // Null and empty stay apart: a view without data ends as a null pointer, which ODBC takes as an
  // argument not given, while an empty text gives a pointer to a lone terminator.
  explicit OdbcNarrowText(std::u16string_view text) : m_null(text.data() == nullptr) {
    if (!m_null) m_bytes = kvplatform::Utf16ToUtf8String(std::u16string(text));
  }
  // The pointer leads into this object's own string, so the object has to outlive the call; the
  // wrappers keep it as a local for that.
  SQLCHAR* Get() { return m_null ? nullptr : reinterpret_cast<SQLCHAR*>(m_bytes.data()); }

 private:
  bool m_null;
  std::string m_bytes;
};

// The ODBC prototypes take input texts through non-const pointers, hence the cast. Nothing is
// copied: the driver manager reads the caller's characters directly.
SQLWCHAR* OdbcWide(std::u16string_view text) {
  return text.data() == nullptr ? nullptr : reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data()));
}
// A view's length argument: NTS for a text, 0 for a null one. The views the objects pass end
// with a terminator (they come from whole strings).
SQLSMALLINT OdbcTextLength(std::u16string_view text) { return text.data() == nullptr ? 0 : SQL_NTS; }

// Widens in place an 8-bit text an A or plain form wrote into a wide buffer of `capacity`
// characters.
void OdbcWidenInPlace(char16_t* buffer, int32_t capacity) {
  if (buffer == nullptr || capacity <= 0) return;
  const char* bytes = reinterpret_cast<const char*>(buffer);
  const size_t limit = static_cast<size_t>(capacity) * sizeof(char16_t);
  // The search is bounded by the buffer's size in bytes, so a text that lacks its terminator is
  // not read past the end.
  const size_t length = std::find(bytes, bytes + limit, '\0') - bytes;
  // Converted into a separate string first, because two-byte characters written over the buffer
  // would destroy bytes not yet read. "42000" takes 6 bytes before and 12 bytes after, in the same
  // buffer.
  std::u16string wide = kvplatform::Utf8ToUtf16String(std::string(bytes, length));
  // Leaves one character for the terminator when the text would fill the whole buffer.
  if (wide.size() >= static_cast<size_t>(capacity)) wide.resize(static_cast<size_t>(capacity) - 1);
  std::copy(wide.begin(), wide.end(), buffer);
  buffer[wide.size()] = u'\0';
}

// Runs one attempt: false when the entry point is not bound or the call raised (not made).
template <class F, class... Args>
bool OdbcAttempt(void* entry, int16_t& rc, Args... args) {
  // True means that the call was made, whatever code it returned, and the chains of attempts in
  // the wrappers rest on that. On false rc is untouched, so the kSqlError a caller starts with
  // stands when no form answers. F has to match the C signature of the entry, since the cast
  // checks nothing; the arguments are converted to F's parameter types at the call.
  if (entry == nullptr) return false;
  try {
    rc = reinterpret_cast<F>(entry)(args...);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// The stored addresses lead into this library, so handles have to be freed through the wrappers
// before the object goes.
CKVBOdbcApi::~CKVBOdbcApi() {
  if (m_library != nullptr) kvplatform::FreeLibraryHandle(m_library);
}

// Returns 0 when the library is loaded, now or earlier, and 4 when there is no host or no library.
// An entry that is not found is no failure here: it stays null and the wrappers step over it.
int32_t CKVBOdbcApi::Bind() {
  if (IsLoaded()) return 0;
  if (m_host == nullptr) return 4;
  std::u16string name = m_host->DriverManagerName();
  // The default name is swapped for the system's library name before loading; another name is
  // passed as given, and an empty one loads nothing.
  if (name == kDefaultDriverManager) name = kSystemDriverManager;
  m_library = name.empty() ? nullptr : kvplatform::LoadLibraryByPath(name);
  if (m_library == nullptr) return 4;
  bool wide = false;
  for (int32_t i = 0; i < kOdbcEntryCount; ++i) {
    const std::string_view entryName = kOdbcEntryNames[i];
    m_entries[static_cast<size_t>(i)] =
        kvplatform::GetProcAddressByWideName(m_library, std::u16string(entryName.begin(), entryName.end()));
    if (m_entries[static_cast<size_t>(i)] != nullptr && OdbcIsWideEntry(i)) wide = true;
  }
  // Without a single W entry in the counted range the host's Unicode support is switched off. Bind
  // does not switch it on in the opposite case.
  if (!wide) m_host->SetUnicodeSupport(false);
  return 0;
}

// Meant for a call that was made. Full success adds nothing; another code adds an error only if a
// diagnostic can be read, so an end of rows without a record stays silent. The severity argument
// is translated by MakeError, and success with information replaces the result with 0.
void CKVBOdbcApi::Report(int16_t rc, int32_t severityArgument, SqlHandle statement) {
  if (rc == kSqlSuccess || m_host == nullptr) return;
  CKVBError* error = MakeError(severityArgument, statement);
  if (error == nullptr) return;
  if (rc == kSqlSuccessWithInfo) error->severity = 0;
  // The object allocated in MakeError passes to the host here and is not touched afterwards.
  m_host->AddError(error);
}

// Reads one diagnostic and returns null when none can be read, so the result has to be tested, as
// Report and Transact do. The error is allocated with new and belongs to the caller from then on.
CKVBError* CKVBOdbcApi::MakeError(int32_t severityArgument, SqlHandle statement) {
  char16_t state[16] = {};
  char16_t message[256] = {};
  int32_t native = 0;
  int16_t length = 0;
  const int16_t rc = GetError(statement, state, &native, message, 256, &length);
  if (!SqlSucceeded(rc)) return nullptr;
  auto* error = new CKVBError();
  // Negative, zero and positive arguments become 0, -1 and -2. A failed Tables passes -1 and gets
  // severity 0, a failed SetEnvAttr passes 0 and gets -1, a failed ExecDirect passes 1 and gets
  // -2; 2 has the same effect as 1.
  error->severity = severityArgument < 0 ? 0 : severityArgument == 0 ? -1 : -2;
  error->nativeError = native;
  // Both arrays are read as terminated strings below, so their last characters are forced to
  // terminators whatever the driver wrote.
  message[255] = u'\0';
  state[15] = u'\0';
  error->message = message;
  error->sqlState = state;
  return error;
}

// Fetches one diagnostic, trying the SQLError forms before the SQLGetDiagRec ones. It must not
// call Report, which gets here through MakeError and would run in a circle. state needs room for 6
// characters, message for capacity characters.
int16_t CKVBOdbcApi::GetError(SqlHandle statement, char16_t* state, int32_t* nativeError, char16_t* message,
                              int16_t capacity, int16_t* length) {
  const SqlHandle env = m_host ? m_host->CurrentEnvironment() : nullptr;
  const SqlHandle dbc = m_host ? m_host->CurrentConnection() : nullptr;
  if (statement == nullptr && dbc == nullptr && env == nullptr) return kSqlInvalidHandle;
  // The wide and narrow pointers share the caller's buffers. capacity counts characters for a W
  // form and bytes for a narrow one, so a narrow text fills at most half of the buffer and still
  // fits once OdbcWidenInPlace has spread it.
  auto* wideState = reinterpret_cast<SQLWCHAR*>(state);
  auto* wideMessage = reinterpret_cast<SQLWCHAR*>(message);
  auto* narrowState = reinterpret_cast<SQLCHAR*>(state);
  auto* narrowMessage = reinterpret_cast<SQLCHAR*>(message);
  auto* native = reinterpret_cast<SQLINTEGER*>(nativeError);
  using ErrorW = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLHSTMT, SQLWCHAR*, SQLINTEGER*, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*);
  using ErrorA = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLHSTMT, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*);
  using DiagW = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR*, SQLINTEGER*, SQLWCHAR*, SQLSMALLINT,
                              SQLSMALLINT*);
  using DiagA = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT,
                              SQLSMALLINT*);
  // Picks the most specific handle at hand: the statement, else the connection, else the
  // environment. The type and the handle repeat the same tests and have to change together, or the
  // driver manager would get a handle of another type.
  const SQLSMALLINT type = statement != nullptr ? SQL_HANDLE_STMT : dbc != nullptr ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
  const SqlHandle handle = statement != nullptr ? statement : dbc != nullptr ? dbc : env;
  int16_t rc = kSqlError;
  bool narrow = false;
  // A W form leaves UTF-16 in the buffers, so its code is returned at once, an error code
  // included.
  if (Wide() && OdbcAttempt<ErrorW>(m_entries[kEntry_SQLErrorW], rc, env, dbc, statement, wideState, native,
                                    wideMessage, capacity, length)) {
    return rc;
  }
  if ((Wide() && OdbcAttempt<ErrorA>(m_entries[kEntry_SQLErrorA], rc, env, dbc, statement, narrowState, native,
                                     narrowMessage, capacity, length)) ||
      OdbcAttempt<ErrorA>(m_entries[kEntry_SQLError], rc, env, dbc, statement, narrowState, native, narrowMessage,
                          capacity, length)) {
    narrow = true;
  } else if (Wide() && OdbcAttempt<DiagW>(m_entries[kEntry_SQLGetDiagRecW], rc, type, handle, 1, wideState, native,
                                          wideMessage, capacity, length)) {
    return rc;
  } else if ((Wide() && OdbcAttempt<DiagA>(m_entries[kEntry_SQLGetDiagRecA], rc, type, handle, 1, narrowState,
                                           native, narrowMessage, capacity, length)) ||
             OdbcAttempt<DiagA>(m_entries[kEntry_SQLGetDiagRec], rc, type, handle, 1, narrowState, native,
                                narrowMessage, capacity, length)) {
    narrow = true;
  } else {
    return kSqlError;
  }
  // After a failed call there is no text to convert. Six characters are the five of an SQLSTATE
  // and its terminator; the message is converted only when length says that something was written.
  if (narrow && SqlSucceeded(rc)) {
    OdbcWidenInPlace(state, 6);
    if (length != nullptr && *length > 0) OdbcWidenInPlace(message, capacity);
  }
  return rc;
}

// Tries SQLAllocHandle, then the older function of the type. The parent comes from the host, so an
// environment has to be current before a connection is allocated, and a connection before a
// statement.
int16_t CKVBOdbcApi::AllocHandle(int16_t type, SqlHandle* out) {
  using Alloc = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
  const SqlHandle input = type == SQL_HANDLE_ENV   ? nullptr
                          : type == SQL_HANDLE_DBC ? m_host->CurrentEnvironment()
                                                   : m_host->CurrentConnection();
  int16_t rc = kSqlError;
  if (OdbcAttempt<Alloc>(m_entries[kEntry_SQLAllocHandle], rc, type, input, out)) {
    if (type == SQL_HANDLE_ENV && SqlSucceeded(rc) && out != nullptr) {
      // SetEnvAttr works on the host's current environment, so the new handle has to be stored
      // before it is called. The version is declared right here because ODBC refuses to allocate a
      // connection on an environment that has none.
      m_host->SetCurrentEnvironment(*out);
      SetEnvAttr(SQL_ATTR_ODBC_VERSION, SQL_OV_ODBC3, 4);
    }
    Report(rc, 2, nullptr);
    return rc;
  }
  if (type == SQL_HANDLE_ENV) {
    using AllocEnv = SQLRETURN (*)(SQLHENV*);
    OdbcAttempt<AllocEnv>(m_entries[kEntry_SQLAllocEnv], rc, out);  // no record: no handle to read it on
    return rc;
  }
  using AllocChild = SQLRETURN (*)(SQLHANDLE, SQLHANDLE*);
  const OdbcEntry fallback = type == SQL_HANDLE_DBC ? kEntry_SQLAllocConnect : kEntry_SQLAllocStmt;
  // Types other than these two have no older function. fallback names SQLAllocStmt for them, so
  // this test has to come before the entry is called.
  if (type != SQL_HANDLE_DBC && type != SQL_HANDLE_STMT) return kSqlError;
  if (!OdbcAttempt<AllocChild>(m_entries[fallback], rc, input, out)) return kSqlError;
  Report(rc, 2, nullptr);
  return rc;
}

// Frees through SQLFreeHandle or the older function of the type. The older environment and
// connection calls return their code without a report. The host's current handles are not changed,
// so a caller that frees one of them has to update the host.
int16_t CKVBOdbcApi::FreeHandle(int16_t type, SqlHandle handle) {
  using Free = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
  using FreeOne = SQLRETURN (*)(SQLHANDLE);
  using FreeStmtF = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT);
  int16_t rc = kSqlError;
  // A statement is the source of its own diagnostics; for the other types the null lets GetError
  // read on the host's current connection or environment.
  const SqlHandle diagnostics = type == SQL_HANDLE_STMT ? handle : nullptr;
  if (OdbcAttempt<Free>(m_entries[kEntry_SQLFreeHandle], rc, type, handle)) {
    Report(rc, -1, diagnostics);
    return rc;
  }
  if (type == SQL_HANDLE_ENV) {
    OdbcAttempt<FreeOne>(m_entries[kEntry_SQLFreeEnv], rc, handle);
    return rc;
  }
  if (type == SQL_HANDLE_DBC) {
    OdbcAttempt<FreeOne>(m_entries[kEntry_SQLFreeConnect], rc, handle);
    return rc;
  }
  if (type == SQL_HANDLE_STMT && OdbcAttempt<FreeStmtF>(m_entries[kEntry_SQLFreeStmt], rc, handle, SQL_DROP)) {
    Report(rc, -1, handle);
  }
  return rc;
}

// SQLTransact replaces SQLEndTran for an environment alone: it gets that handle with a null
// connection, which covers the connections of the environment. A connection handle without
// SQLEndTran ends as kSqlError, and nothing is reported.
int16_t CKVBOdbcApi::EndTran(int16_t type, SqlHandle handle, int16_t completion) {
  using End = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT);
  using Trans = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLUSMALLINT);
  int16_t rc = kSqlError;
  if (OdbcAttempt<End>(m_entries[kEntry_SQLEndTran], rc, type, handle, completion) ||
      (type == SQL_HANDLE_ENV && OdbcAttempt<Trans>(m_entries[kEntry_SQLTransact], rc, handle, nullptr, completion))) {
    Report(rc, -1, nullptr);
  }
  return rc;
}

// ODBC passes integer attributes in the pointer itself, hence the cast of value, which is not an
// address in that case. The call acts on the host's current environment, so one has to be stored
// there first.
int16_t CKVBOdbcApi::SetEnvAttr(int32_t attribute, intptr_t value, int32_t length) {
  using Set = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Set>(m_entries[kEntry_SQLSetEnvAttr], rc, m_host->CurrentEnvironment(), attribute,
                       reinterpret_cast<SQLPOINTER>(value), length)) {
    Report(rc, 0, nullptr);
  }
  return rc;
}

// Goes from the attribute forms to the older option forms, which are asked for attributes 101 to
// 112 alone. An option form has neither a buffer length nor an out length: outLength then stays as
// the caller left it, and value has to be large enough for the option.
int16_t CKVBOdbcApi::GetConnectAttr(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength) {
  using Get = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
  using GetOption = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLPOINTER);
  const SqlHandle dbc = m_host->CurrentConnection();
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<Get>(m_entries[kEntry_SQLGetConnectAttrW], rc, dbc, attribute, value, bufferLength,
                                   outLength) ||
                  OdbcAttempt<Get>(m_entries[kEntry_SQLGetConnectAttrA], rc, dbc, attribute, value, bufferLength,
                                   outLength))) ||
      OdbcAttempt<Get>(m_entries[kEntry_SQLGetConnectAttr], rc, dbc, attribute, value, bufferLength, outLength) ||
      (attribute >= 101 && attribute <= 112 &&
       ((Wide() && (OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetConnectOptionW], rc, dbc, attribute, value) ||
                    OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetConnectOptionA], rc, dbc, attribute, value))) ||
        OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetConnectOption], rc, dbc, attribute, value)));
  if (decided) Report(rc, 0, nullptr);
  return rc;
}

// Follows the chain of GetConnectAttr, with value seen in two ways: a pointer for the attribute
// forms, an unsigned integer for the option forms, which drop length. Attribute 102 can reach six
// forms; attribute 113 stops after the first three and ends as kSqlError when none is bound.
int16_t CKVBOdbcApi::SetConnectAttr(int32_t attribute, intptr_t value, int32_t length) {
  using Set = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  using SetOption = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLULEN);
  const SqlHandle dbc = m_host->CurrentConnection();
  auto* pointer = reinterpret_cast<SQLPOINTER>(value);
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<Set>(m_entries[kEntry_SQLSetConnectAttrW], rc, dbc, attribute, pointer, length) ||
                  OdbcAttempt<Set>(m_entries[kEntry_SQLSetConnectAttrA], rc, dbc, attribute, pointer, length))) ||
      OdbcAttempt<Set>(m_entries[kEntry_SQLSetConnectAttr], rc, dbc, attribute, pointer, length) ||
      (attribute >= 101 && attribute <= 112 &&
       ((Wide() && (OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetConnectOptionW], rc, dbc, attribute,
                                           static_cast<SQLULEN>(value)) ||
                    OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetConnectOptionA], rc, dbc, attribute,
                                           static_cast<SQLULEN>(value)))) ||
        OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetConnectOption], rc, dbc, attribute,
                               static_cast<SQLULEN>(value))));
  if (decided) Report(rc, 0, nullptr);
  return rc;
}

// Attributes 0 to 14 can fall back to SQLSetStmtOption, which has a plain entry only and takes no
// length. Attribute 15 without a bound attribute form ends as kSqlError. Diagnostics are read on
// the statement.
int16_t CKVBOdbcApi::SetStmtAttr(SqlHandle statement, int32_t attribute, intptr_t value, int32_t length) {
  using Set = SQLRETURN (*)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  using SetOption = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLULEN);
  auto* pointer = reinterpret_cast<SQLPOINTER>(value);
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<Set>(m_entries[kEntry_SQLSetStmtAttrW], rc, statement, attribute, pointer, length) ||
                  OdbcAttempt<Set>(m_entries[kEntry_SQLSetStmtAttrA], rc, statement, attribute, pointer, length))) ||
      OdbcAttempt<Set>(m_entries[kEntry_SQLSetStmtAttr], rc, statement, attribute, pointer, length) ||
      (attribute >= 0 && attribute <= 14 &&
       OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetStmtOption], rc, statement, attribute,
                              static_cast<SQLULEN>(value)));
  if (decided) Report(rc, 0, statement);
  return rc;
}

// Tries the older function first, the reverse of AllocHandle. The new handle goes to out alone;
// Connect and the other connection calls work on the host's current connection, so the caller has
// to store it there before using them.
int16_t CKVBOdbcApi::AllocConnect(SqlHandle* out) {
  using AllocC = SQLRETURN (*)(SQLHENV, SQLHDBC*);
  using Alloc = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
  const SqlHandle env = m_host->CurrentEnvironment();
  int16_t rc = kSqlError;
  if (OdbcAttempt<AllocC>(m_entries[kEntry_SQLAllocConnect], rc, env, out) ||
      OdbcAttempt<Alloc>(m_entries[kEntry_SQLAllocHandle], rc, SQL_HANDLE_DBC, env, out)) {
    Report(rc, 2, nullptr);
  }
  return rc;
}

// Frees the host's current connection and leaves the host pointing at it, because Report reads a
// failure through that handle. After a success the caller has to replace it.
int16_t CKVBOdbcApi::FreeConnect() {
  using FreeC = SQLRETURN (*)(SQLHDBC);
  using Free = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
  const SqlHandle dbc = m_host->CurrentConnection();
  int16_t rc = kSqlError;
  if (OdbcAttempt<FreeC>(m_entries[kEntry_SQLFreeConnect], rc, dbc) ||
      OdbcAttempt<Free>(m_entries[kEntry_SQLFreeHandle], rc, SQL_HANDLE_DBC, dbc)) {
    Report(rc, -1, nullptr);
  }
  return rc;
}

// The change from empty to null covers user and password alone; source goes on as given. The W
// form reads each text up to its terminator, not to the end of the view.
int16_t CKVBOdbcApi::Connect(std::u16string_view source, std::u16string_view user, std::u16string_view password) {
  // An empty user or password is none: passed as no text (unixODBC's wide form reads past an empty
  // one it converts).
  if (user.empty()) user = std::u16string_view();
  if (password.empty()) password = std::u16string_view();
  using ConnectW = SQLRETURN (*)(SQLHDBC, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT);
  using ConnectA = SQLRETURN (*)(SQLHDBC, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT);
  const SqlHandle dbc = m_host->CurrentConnection();
  // The 8-bit copies are taken after empty texts became null, so the narrow forms get null
  // pointers as well. As locals they last through all the attempts below.
  OdbcNarrowText s(source), u(user), p(password);
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<ConnectW>(m_entries[kEntry_SQLConnectW], rc, dbc, OdbcWide(source),
                                        OdbcTextLength(source), OdbcWide(user), OdbcTextLength(user),
                                        OdbcWide(password), OdbcTextLength(password)) ||
                  OdbcAttempt<ConnectA>(m_entries[kEntry_SQLConnectA], rc, dbc, s.Get(), OdbcTextLength(source),
                                        u.Get(), OdbcTextLength(user), p.Get(), OdbcTextLength(password)))) ||
      OdbcAttempt<ConnectA>(m_entries[kEntry_SQLConnect], rc, dbc, s.Get(), OdbcTextLength(source), u.Get(),
                            OdbcTextLength(user), p.Get(), OdbcTextLength(password));
  if (decided) Report(rc, 1, nullptr);
  return rc;
}

// Keeps track of which form answered, because the A and plain forms leave bytes in completed that
// have to be widened before the caller can read them as char16_t. A null completed is left alone
// by that conversion.
int16_t CKVBOdbcApi::DriverConnect(void* window, std::u16string_view text, char16_t* completed,
                                   int16_t completedCapacity, int16_t* completedLength, uint16_t mode) {
  using DriverW = SQLRETURN (*)(SQLHDBC, SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                SQLUSMALLINT);
  using DriverA = SQLRETURN (*)(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                SQLUSMALLINT);
  const SqlHandle dbc = m_host->CurrentConnection();
  OdbcNarrowText narrow(text);
  int16_t rc = kSqlError;
  bool narrowForm = false;
  bool decided = Wide() && OdbcAttempt<DriverW>(m_entries[kEntry_SQLDriverConnectW], rc, dbc, window, OdbcWide(text),
                                                OdbcTextLength(text), reinterpret_cast<SQLWCHAR*>(completed),
                                                completedCapacity, completedLength, mode);
  if (!decided) {
    narrowForm = true;
    decided = (Wide() && OdbcAttempt<DriverA>(m_entries[kEntry_SQLDriverConnectA], rc, dbc, window, narrow.Get(),
                                              OdbcTextLength(text), reinterpret_cast<SQLCHAR*>(completed),
                                              completedCapacity, completedLength, mode)) ||
              OdbcAttempt<DriverA>(m_entries[kEntry_SQLDriverConnect], rc, dbc, window, narrow.Get(),
                                   OdbcTextLength(text), reinterpret_cast<SQLCHAR*>(completed), completedCapacity,
                                   completedLength, mode);
  }
  if (!decided) return kSqlError;
  // The length test keeps a buffer the driver manager did not fill from being converted as if it
  // held a text.
  if (narrowForm && SqlSucceeded(rc) && completedLength != nullptr && *completedLength > 0) {
    OdbcWidenInPlace(completed, completedCapacity);
  }
  Report(rc, 1, nullptr);
  return rc;
}

// Ends the session of the host's current connection; the handle stays allocated until FreeConnect
// or FreeHandle.
int16_t CKVBOdbcApi::Disconnect() {
  using Disc = SQLRETURN (*)(SQLHDBC);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Disc>(m_entries[kEntry_SQLDisconnect], rc, m_host->CurrentConnection())) Report(rc, -1, nullptr);
  return rc;
}

// Ends the transaction through SQLTransact, or else through SQLEndTran on the connection. The
// environment is tried in two cases: there is no current connection, or the connection's call fell
// short of full success and left no diagnostic.
int16_t CKVBOdbcApi::Transact(int16_t completion) {
  using Trans = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLUSMALLINT);
  using End = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT);
  const SqlHandle env = m_host->CurrentEnvironment();
  const SqlHandle dbc = m_host->CurrentConnection();
  int16_t rc = kSqlError;
  // SQLTransact takes both handles in one call, so its code is final and the environment is not
  // tried after it.
  if (OdbcAttempt<Trans>(m_entries[kEntry_SQLTransact], rc, env, dbc, completion)) {
    Report(rc, -1, nullptr);
    return rc;
  }
  bool environmentToo = dbc == nullptr;
  if (dbc != nullptr && OdbcAttempt<End>(m_entries[kEntry_SQLEndTran], rc, SQL_HANDLE_DBC, dbc, completion)) {
    if (rc == kSqlSuccess) return rc;
    // MakeError is called directly instead of Report, because its null result decides the next
    // step: with a record the method ends here, without one it goes on to the environment.
    CKVBError* error = MakeError(-1, nullptr);
    if (error == nullptr) {
      environmentToo = true;
    } else {
      if (rc == kSqlSuccessWithInfo) error->severity = 0;
      m_host->AddError(error);
      return rc;
    }
  }
  // This call overwrites rc, so the caller sees the environment's code. Without a current
  // environment the code of the connection stands.
  if (environmentToo && env != nullptr &&
      OdbcAttempt<End>(m_entries[kEntry_SQLEndTran], rc, SQL_HANDLE_ENV, env, completion)) {
    Report(rc, -1, nullptr);
  }
  return rc;
}

// For a single function supported receives one flag, but for the codes that ask about all
// functions ODBC fills a whole array, so the caller has to size it by the code.
int16_t CKVBOdbcApi::GetFunctions(uint16_t function, uint16_t* supported) {
  using Get = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLUSMALLINT*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Get>(m_entries[kEntry_SQLGetFunctions], rc, m_host->CurrentConnection(), function, supported)) {
    Report(rc, 0, nullptr);
  }
  return rc;
}

// There is one entry to try. When it is absent, value and outLength stay unwritten, so the
// returned code has to be checked before either is read.
int16_t CKVBOdbcApi::GetInfo(uint16_t infoType, void* value, int16_t bufferLength, int16_t* outLength) {
  using Get = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Get>(m_entries[kEntry_SQLGetInfo], rc, m_host->CurrentConnection(), infoType, value, bufferLength,
                       outLength)) {
    Report(rc, 0, nullptr);
  }
  return rc;
}

// Allocates under the host's current connection, older function first. No statement exists yet to
// hold a diagnostic, so Report gets null and the record is read on the connection.
int16_t CKVBOdbcApi::AllocStmt(SqlHandle* out) {
  using AllocS = SQLRETURN (*)(SQLHDBC, SQLHSTMT*);
  using Alloc = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
  const SqlHandle dbc = m_host->CurrentConnection();
  int16_t rc = kSqlError;
  if (OdbcAttempt<AllocS>(m_entries[kEntry_SQLAllocStmt], rc, dbc, out) ||
      OdbcAttempt<Alloc>(m_entries[kEntry_SQLAllocHandle], rc, SQL_HANDLE_STMT, dbc, out)) {
    Report(rc, 2, nullptr);
  }
  return rc;
}

// SQLFreeHandle can only destroy a statement, so it replaces SQLFreeStmt for SQL_DROP alone.
// Closing a cursor or releasing bindings without SQLFreeStmt gives kSqlError and no report.
int16_t CKVBOdbcApi::FreeStmt(SqlHandle statement, uint16_t option) {
  using FreeS = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT);
  using Free = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
  int16_t rc = kSqlError;
  if (OdbcAttempt<FreeS>(m_entries[kEntry_SQLFreeStmt], rc, statement, option) ||
      (option == SQL_DROP && OdbcAttempt<Free>(m_entries[kEntry_SQLFreeHandle], rc, SQL_HANDLE_STMT, statement))) {
    // A dropped statement has nothing left to read a diagnostic on.
    Report(rc, -1, option == SQL_DROP ? nullptr : statement);
  }
  return rc;
}

// No text goes in, so one signature serves the three forms. The answer is a result set on the
// statement, read afterwards with bound columns and Fetch, or with GetData.
int16_t CKVBOdbcApi::GetTypeInfo(SqlHandle statement, int16_t sqlType) {
  using Get = SQLRETURN (*)(SQLHSTMT, SQLSMALLINT);
  int16_t rc = kSqlError;
  const bool decided = (Wide() && (OdbcAttempt<Get>(m_entries[kEntry_SQLGetTypeInfoW], rc, statement, sqlType) ||
                                   OdbcAttempt<Get>(m_entries[kEntry_SQLGetTypeInfoA], rc, statement, sqlType))) ||
                       OdbcAttempt<Get>(m_entries[kEntry_SQLGetTypeInfo], rc, statement, sqlType);
  if (decided) Report(rc, 0, statement);
  return rc;
}

namespace {

// The catalog functions share one shape: a statement and four texts with their lengths.
template <OdbcEntry kWide, OdbcEntry kNarrow, OdbcEntry kPlain>
int16_t OdbcCatalogCall(const std::array<void*, kOdbcEntryCount>& entries, bool wide, SqlHandle statement,
                        std::u16string_view a, std::u16string_view b, std::u16string_view c, std::u16string_view d,
                        bool& decided) {
  using CallW = SQLRETURN (*)(SQLHSTMT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT,
                              SQLWCHAR*, SQLSMALLINT);
  using CallA = SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                              SQLCHAR*, SQLSMALLINT);
  // The copies are made whether or not a narrow form is reached. Null views stay null, which
  // matters here: null leaves an argument out of the search, while an empty text is a value to
  // match.
  OdbcNarrowText na(a), nb(b), nc(c), nd(d);
  int16_t rc = kSqlError;
  // decided tells the caller that some form ran. This free function has no host to report to, and
  // rc alone cannot tell a missing entry from a call that returned kSqlError.
  decided = (wide && (OdbcAttempt<CallW>(entries[kWide], rc, statement, OdbcWide(a), OdbcTextLength(a), OdbcWide(b),
                                         OdbcTextLength(b), OdbcWide(c), OdbcTextLength(c), OdbcWide(d),
                                         OdbcTextLength(d)) ||
                      OdbcAttempt<CallA>(entries[kNarrow], rc, statement, na.Get(), OdbcTextLength(a), nb.Get(),
                                         OdbcTextLength(b), nc.Get(), OdbcTextLength(c), nd.Get(),
                                         OdbcTextLength(d)))) ||
            OdbcAttempt<CallA>(entries[kPlain], rc, statement, na.Get(), OdbcTextLength(a), nb.Get(),
                               OdbcTextLength(b), nc.Get(), OdbcTextLength(c), nd.Get(), OdbcTextLength(d));
  return rc;
}

}  // namespace

// On success the statement holds a result set of tables to be fetched. A failure is reported with
// argument -1, which makes it severity 0, milder than the -2 of a failed ExecDirect.
int16_t CKVBOdbcApi::Tables(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                            std::u16string_view table, std::u16string_view types) {
  bool decided = false;
  const int16_t rc = OdbcCatalogCall<kEntry_SQLTablesW, kEntry_SQLTablesA, kEntry_SQLTables>(
      m_entries, Wide(), statement, catalog, schema, table, types, decided);
  if (decided) Report(rc, -1, statement);
  return rc;
}

// Takes the path of Tables with a column name in the fourth place instead of the list of table
// types.
int16_t CKVBOdbcApi::Columns(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                             std::u16string_view table, std::u16string_view column) {
  bool decided = false;
  const int16_t rc = OdbcCatalogCall<kEntry_SQLColumnsW, kEntry_SQLColumnsA, kEntry_SQLColumns>(
      m_entries, Wide(), statement, catalog, schema, table, column, decided);
  if (decided) Report(rc, -1, statement);
  return rc;
}

namespace {

// Serves the functions that take one SQL text. The length is SQL_NTS, so the W form reads up to
// the terminator and ignores the size of the view: a view cut out of a longer string would be sent
// with the rest of that string. The narrow copy is built from the view and stops at its end.
template <OdbcEntry kWide, OdbcEntry kNarrow, OdbcEntry kPlain>
int16_t OdbcTextStatementCall(const std::array<void*, kOdbcEntryCount>& entries, bool wide, SqlHandle statement,
                              std::u16string_view text, bool& decided) {
  using CallW = SQLRETURN (*)(SQLHSTMT, SQLWCHAR*, SQLINTEGER);
  using CallA = SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLINTEGER);
  OdbcNarrowText narrow(text);
  int16_t rc = kSqlError;
  decided = (wide && (OdbcAttempt<CallW>(entries[kWide], rc, statement, OdbcWide(text), SQL_NTS) ||
                      OdbcAttempt<CallA>(entries[kNarrow], rc, statement, narrow.Get(), SQL_NTS))) ||
            OdbcAttempt<CallA>(entries[kPlain], rc, statement, narrow.Get(), SQL_NTS);
  return rc;
}

}  // namespace

// Runs the text in one step, without Prepare. The code can be neither success nor error, as when
// an update matches no row; Report then adds an error only if a record can be read.
int16_t CKVBOdbcApi::ExecDirect(SqlHandle statement, std::u16string_view text) {
  bool decided = false;
  const int16_t rc = OdbcTextStatementCall<kEntry_SQLExecDirectW, kEntry_SQLExecDirectA, kEntry_SQLExecDirect>(
      m_entries, Wide(), statement, text, decided);
  if (decided) Report(rc, 1, statement);
  return rc;
}

// Shares the path and the severity of ExecDirect. The values of bound parameters are not read here
// but by the later Execute.
int16_t CKVBOdbcApi::Prepare(SqlHandle statement, std::u16string_view text) {
  bool decided = false;
  const int16_t rc = OdbcTextStatementCall<kEntry_SQLPrepareW, kEntry_SQLPrepareA, kEntry_SQLPrepare>(
      m_entries, Wide(), statement, text, decided);
  if (decided) Report(rc, 1, statement);
  return rc;
}

// Needs a statement that Prepare has accepted. The driver reads the bound parameter buffers and
// their indicators during this call, so they have to be filled and still in place.
int16_t CKVBOdbcApi::Execute(SqlHandle statement) {
  using Exec = SQLRETURN (*)(SQLHSTMT);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Exec>(m_entries[kEntry_SQLExecute], rc, statement)) Report(rc, 1, statement);
  return rc;
}

// Columns count from 1. The numeric results do not depend on the form that answered; the name does
// and may need widening. nameCapacity counts bytes for a narrow form, so the widened name cannot
// outgrow the caller's buffer.
int16_t CKVBOdbcApi::DescribeCol(SqlHandle statement, uint16_t column, char16_t* name, int16_t nameCapacity,
                                 int16_t* nameLength, int16_t* sqlType, uint64_t* columnSize, int16_t* digits,
                                 int16_t* nullable) {
  using DescW = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                              SQLSMALLINT*, SQLSMALLINT*);
  using DescA = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                              SQLSMALLINT*, SQLSMALLINT*);
  auto* size = reinterpret_cast<SQLULEN*>(columnSize);
  int16_t rc = kSqlError;
  bool narrowForm = false;
  bool decided = Wide() && OdbcAttempt<DescW>(m_entries[kEntry_SQLDescribeColW], rc, statement, column,
                                              reinterpret_cast<SQLWCHAR*>(name), nameCapacity, nameLength, sqlType,
                                              size, digits, nullable);
  if (!decided) {
    narrowForm = true;
    auto* narrowName = reinterpret_cast<SQLCHAR*>(name);
    decided = (Wide() && OdbcAttempt<DescA>(m_entries[kEntry_SQLDescribeColA], rc, statement, column, narrowName,
                                            nameCapacity, nameLength, sqlType, size, digits, nullable)) ||
              OdbcAttempt<DescA>(m_entries[kEntry_SQLDescribeCol], rc, statement, column, narrowName, nameCapacity,
                                 nameLength, sqlType, size, digits, nullable);
  }
  if (!decided) return kSqlError;
  // Widens only when nameLength is given and above zero, so a column without a name leaves the
  // buffer alone.
  if (narrowForm && SqlSucceeded(rc) && name != nullptr && nameLength != nullptr && *nameLength > 0) {
    OdbcWidenInPlace(name, nameCapacity);
  }
  Report(rc, -1, statement);
  return rc;
}

// The addresses of buffer and indicator are kept and written on later fetches, so both have to
// stay allocated and in place until the column is unbound or bound again. bufferLength counts
// bytes, not characters.
int16_t CKVBOdbcApi::BindCol(SqlHandle statement, uint16_t column, int16_t cType, void* buffer, int64_t bufferLength,
                             int64_t* indicator) {
  using Bind = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Bind>(m_entries[kEntry_SQLBindCol], rc, statement, column, cType, buffer, bufferLength,
                        reinterpret_cast<SQLLEN*>(indicator))) {
    Report(rc, -1, statement);
  }
  return rc;
}

// The ten-argument function comes first because SQLBindParam has no place for direction and
// bufferLength; on that fallback both are dropped. value and indicator are read when the statement
// executes, so they have to live until then.
int16_t CKVBOdbcApi::BindParameter(SqlHandle statement, uint16_t number, int16_t direction, int16_t cType,
                                   int16_t sqlType, uint64_t columnSize, int16_t digits, void* value,
                                   int64_t bufferLength, int64_t* indicator) {
  using Bind10 = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT,
                               SQLPOINTER, SQLLEN, SQLLEN*);
  using Bind8 = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER,
                              SQLLEN*);
  auto* ind = reinterpret_cast<SQLLEN*>(indicator);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Bind10>(m_entries[kEntry_SQLBindParameter], rc, statement, number, direction, cType, sqlType,
                          columnSize, digits, value, bufferLength, ind) ||
      OdbcAttempt<Bind8>(m_entries[kEntry_SQLBindParam], rc, statement, number, cType, sqlType, columnSize, digits,
                         value, ind)) {
    Report(rc, -1, statement);
  }
  return rc;
}

// Reads one column of the current row. A value longer than the buffer comes in parts, each but the
// last with success and information, and Report makes a severity 0 error of such a diagnostic.
// indicator is what tells a null column from an empty one.
int16_t CKVBOdbcApi::GetData(SqlHandle statement, uint16_t column, int16_t cType, void* buffer, int64_t bufferLength,
                             int64_t* indicator) {
  using Get = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Get>(m_entries[kEntry_SQLGetData], rc, statement, column, cType, buffer, bufferLength,
                       reinterpret_cast<SQLLEN*>(indicator))) {
    Report(rc, -1, statement);
  }
  return rc;
}

// A count of 0 means that the statement produced no result set, so there is nothing to bind or
// fetch.
int16_t CKVBOdbcApi::NumResultCols(SqlHandle statement, int16_t* count) {
  using Num = SQLRETURN (*)(SQLHSTMT, SQLSMALLINT*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Num>(m_entries[kEntry_SQLNumResultCols], rc, statement, count)) Report(rc, -1, statement);
  return rc;
}

// The count can be -1 when the driver does not know the number of rows, which is common after a
// select, so it has to be tested before it is used as a size.
int16_t CKVBOdbcApi::RowCount(SqlHandle statement, int64_t* count) {
  using Rows = SQLRETURN (*)(SQLHSTMT, SQLLEN*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Rows>(m_entries[kEntry_SQLRowCount], rc, statement, reinterpret_cast<SQLLEN*>(count))) {
    Report(rc, 0, statement);
  }
  return rc;
}

// Moves forward through whichever of the three functions is bound. The extended form gets null for
// the row count and row status, which this signature cannot return. The end of the rows is a code
// other than kSqlSuccess, so it passes through Report too, which stays silent when there is no
// diagnostic.
int16_t CKVBOdbcApi::Fetch(SqlHandle statement) {
  using FetchF = SQLRETURN (*)(SQLHSTMT);
  using Extended = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*);
  using Scroll = SQLRETURN (*)(SQLHSTMT, SQLSMALLINT, SQLLEN);
  int16_t rc = kSqlError;
  if (OdbcAttempt<FetchF>(m_entries[kEntry_SQLFetch], rc, statement) ||
      OdbcAttempt<Extended>(m_entries[kEntry_SQLExtendedFetch], rc, statement, SQL_FETCH_NEXT, 1, nullptr, nullptr) ||
      OdbcAttempt<Scroll>(m_entries[kEntry_SQLFetchScroll], rc, statement, SQL_FETCH_NEXT, 1)) {
    Report(rc, 1, statement);
  }
  return rc;
}

// Tries the older function first, so the host's state after a success depends on the path taken: a
// handle from SQLAllocHandle is stored at once, one from SQLAllocEnv is not. A caller that stores
// out itself is right in both cases.
int16_t CKVBOdbcApi::AllocEnv(SqlHandle* out) {
  using AllocE = SQLRETURN (*)(SQLHENV*);
  using Alloc = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
  int16_t rc = kSqlError;
  // The ODBC 2 function leaves storing the handle to the caller.
  if (OdbcAttempt<AllocE>(m_entries[kEntry_SQLAllocEnv], rc, out)) {
    Report(rc, 2, nullptr);
    return rc;
  }
  if (!OdbcAttempt<Alloc>(m_entries[kEntry_SQLAllocHandle], rc, SQL_HANDLE_ENV, nullptr, out)) return kSqlError;
  if (SqlSucceeded(rc) && out != nullptr) {
    // Same order as in AllocHandle: the handle has to be current before SetEnvAttr runs, and the
    // version has to be set before a connection is allocated on it.
    m_host->SetCurrentEnvironment(*out);
    SetEnvAttr(SQL_ATTR_ODBC_VERSION, SQL_OV_ODBC3, 4);
  }
  Report(rc, 2, nullptr);
  return rc;
}

// The environment's connections have to be freed before it. As in FreeConnect, the host keeps the
// old handle, and the caller has to replace it after a success.
int16_t CKVBOdbcApi::FreeEnv() {
  using FreeE = SQLRETURN (*)(SQLHENV);
  using Free = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
  const SqlHandle env = m_host->CurrentEnvironment();
  int16_t rc = kSqlError;
  if (OdbcAttempt<FreeE>(m_entries[kEntry_SQLFreeEnv], rc, env) ||
      OdbcAttempt<Free>(m_entries[kEntry_SQLFreeHandle], rc, SQL_HANDLE_ENV, env)) {
    Report(rc, -1, nullptr);
  }
  return rc;
}

// The mirror of GetConnectAttr, with the option forms first. No range test guards the second half,
// since the attribute functions take an option number as it is. They get length 0 and no out
// length because this signature has neither to pass on.
int16_t CKVBOdbcApi::GetConnectOption(uint16_t option, void* value) {
  using GetOption = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLPOINTER);
  using Get = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
  const SqlHandle dbc = m_host->CurrentConnection();
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetConnectOptionW], rc, dbc, option, value) ||
                  OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetConnectOptionA], rc, dbc, option, value))) ||
      OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetConnectOption], rc, dbc, option, value) ||
      (Wide() && (OdbcAttempt<Get>(m_entries[kEntry_SQLGetConnectAttrW], rc, dbc, option, value, 0, nullptr) ||
                  OdbcAttempt<Get>(m_entries[kEntry_SQLGetConnectAttrA], rc, dbc, option, value, 0, nullptr))) ||
      OdbcAttempt<Get>(m_entries[kEntry_SQLGetConnectAttr], rc, dbc, option, value, 0, nullptr);
  if (decided) Report(rc, 0, nullptr);
  return rc;
}

// The mirror of SetConnectAttr: the option forms first, then the attribute forms with length 0,
// six attempts at most.
int16_t CKVBOdbcApi::SetConnectOption(uint16_t option, uint32_t value) {
  using SetOption = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLULEN);
  using Set = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  const SqlHandle dbc = m_host->CurrentConnection();
  // Widened to pointer size as unsigned, so 0xFFFFFFFF arrives as 4294967295 and not as -1.
  auto* pointer = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(value));
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetConnectOptionW], rc, dbc, option, value) ||
                  OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetConnectOptionA], rc, dbc, option, value))) ||
      OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetConnectOption], rc, dbc, option, value) ||
      (Wide() && (OdbcAttempt<Set>(m_entries[kEntry_SQLSetConnectAttrW], rc, dbc, option, pointer, 0) ||
                  OdbcAttempt<Set>(m_entries[kEntry_SQLSetConnectAttrA], rc, dbc, option, pointer, 0))) ||
      OdbcAttempt<Set>(m_entries[kEntry_SQLSetConnectAttr], rc, dbc, option, pointer, 0);
  if (decided) Report(rc, 0, nullptr);
  return rc;
}

// SQLGetStmtOption has a plain entry only, so it is tried before the wide test; the W and A forms
// belong to the attribute function behind it. No buffer size is passed, so value has to be large
// enough for what the option writes.
int16_t CKVBOdbcApi::GetStmtOption(SqlHandle statement, uint16_t option, void* value) {
  using GetOption = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLPOINTER);
  using Get = SQLRETURN (*)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
  int16_t rc = kSqlError;
  const bool decided =
      OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetStmtOption], rc, statement, option, value) ||
      (Wide() && (OdbcAttempt<Get>(m_entries[kEntry_SQLGetStmtAttrW], rc, statement, option, value, 0, nullptr) ||
                  OdbcAttempt<Get>(m_entries[kEntry_SQLGetStmtAttrA], rc, statement, option, value, 0, nullptr))) ||
      OdbcAttempt<Get>(m_entries[kEntry_SQLGetStmtAttr], rc, statement, option, value, 0, nullptr);
  if (decided) Report(rc, 0, statement);
  return rc;
}

// Tries the functions in the order of GetStmtOption. The option form takes the number itself and
// the attribute forms take it inside a pointer, so the same value arrives on either path.
int16_t CKVBOdbcApi::SetStmtOption(SqlHandle statement, uint16_t option, uint32_t value) {
  using SetOption = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLULEN);
  using Set = SQLRETURN (*)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  auto* pointer = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(value));
  int16_t rc = kSqlError;
  const bool decided =
      OdbcAttempt<SetOption>(m_entries[kEntry_SQLSetStmtOption], rc, statement, option, value) ||
      (Wide() && (OdbcAttempt<Set>(m_entries[kEntry_SQLSetStmtAttrW], rc, statement, option, pointer, 0) ||
                  OdbcAttempt<Set>(m_entries[kEntry_SQLSetStmtAttrA], rc, statement, option, pointer, 0))) ||
      OdbcAttempt<Set>(m_entries[kEntry_SQLSetStmtAttr], rc, statement, option, pointer, 0);
  if (decided) Report(rc, 0, statement);
  return rc;
}

// Takes the arguments of BindParameter and tries the two functions in the opposite order. When
// SQLBindParam answers, direction and bufferLength have no effect; they count only on the
// fallback. The buffers have to stay in place until the statement has executed.
int16_t CKVBOdbcApi::BindParam(SqlHandle statement, uint16_t number, int16_t direction, int16_t cType,
                               int16_t sqlType, uint64_t columnSize, int16_t digits, void* value,
                               int64_t bufferLength, int64_t* indicator) {
  using Bind10 = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT,
                               SQLPOINTER, SQLLEN, SQLLEN*);
  using Bind8 = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER,
                              SQLLEN*);
  auto* ind = reinterpret_cast<SQLLEN*>(indicator);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Bind8>(m_entries[kEntry_SQLBindParam], rc, statement, number, cType, sqlType, columnSize, digits,
                         value, ind) ||
      OdbcAttempt<Bind10>(m_entries[kEntry_SQLBindParameter], rc, statement, number, direction, cType, sqlType,
                          columnSize, digits, value, bufferLength, ind)) {
    Report(rc, -1, statement);
  }
  return rc;
}

// Reads from the host's current environment. No older function can answer, so without the entry
// the result is kSqlError and value stays unwritten.
int16_t CKVBOdbcApi::GetEnvAttr(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength) {
  using Get = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Get>(m_entries[kEntry_SQLGetEnvAttr], rc, m_host->CurrentEnvironment(), attribute, value,
                       bufferLength, outLength)) {
    Report(rc, 0, nullptr);
  }
  return rc;
}

// Attributes 0 to 14 can also be answered by SQLGetStmtOption. It takes no lengths, so outLength
// then keeps whatever the caller had put there.
int16_t CKVBOdbcApi::GetStmtAttr(SqlHandle statement, int32_t attribute, void* value, int32_t bufferLength,
                                 int32_t* outLength) {
  using Get = SQLRETURN (*)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
  using GetOption = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLPOINTER);
  int16_t rc = kSqlError;
  const bool decided =
      (Wide() && (OdbcAttempt<Get>(m_entries[kEntry_SQLGetStmtAttrW], rc, statement, attribute, value, bufferLength,
                                   outLength) ||
                  OdbcAttempt<Get>(m_entries[kEntry_SQLGetStmtAttrA], rc, statement, attribute, value, bufferLength,
                                   outLength))) ||
      OdbcAttempt<Get>(m_entries[kEntry_SQLGetStmtAttr], rc, statement, attribute, value, bufferLength, outLength) ||
      (attribute >= 0 && attribute <= 14 &&
       OdbcAttempt<GetOption>(m_entries[kEntry_SQLGetStmtOption], rc, statement, attribute, value));
  if (decided) Report(rc, 0, statement);
  return rc;
}

// Reads one numbered record for a caller that walks the records itself, counting from 1 and
// stopping at the first code that is no success. Nothing goes to Report, since reading a
// diagnostic must not add an error of its own.
int16_t CKVBOdbcApi::GetDiagRec(int16_t type, SqlHandle handle, int16_t record, char16_t* state,
                                int32_t* nativeError, char16_t* message, int16_t capacity, int16_t* length) {
  using DiagW = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR*, SQLINTEGER*, SQLWCHAR*, SQLSMALLINT,
                              SQLSMALLINT*);
  using DiagA = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT,
                              SQLSMALLINT*);
  using ErrorW = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLHSTMT, SQLWCHAR*, SQLINTEGER*, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*);
  using ErrorA = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLHSTMT, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*);
  auto* native = reinterpret_cast<SQLINTEGER*>(nativeError);
  auto* wideState = reinterpret_cast<SQLWCHAR*>(state);
  auto* wideMessage = reinterpret_cast<SQLWCHAR*>(message);
  auto* narrowState = reinterpret_cast<SQLCHAR*>(state);
  auto* narrowMessage = reinterpret_cast<SQLCHAR*>(message);
  // The ODBC 2 functions take the handles by their place.
  const SqlHandle env = type == SQL_HANDLE_ENV ? handle : m_host->CurrentEnvironment();
  // SQLError reads on the most specific handle it is given. For an environment the connection and
  // statement are therefore null, and for a connection the statement is; a handle left in by
  // mistake would yield another object's records.
  const SqlHandle dbc = type == SQL_HANDLE_DBC ? handle : type == SQL_HANDLE_STMT ? m_host->CurrentConnection() : nullptr;
  const SqlHandle stmt = type == SQL_HANDLE_STMT ? handle : nullptr;
  int16_t rc = kSqlError;
  if (Wide() && OdbcAttempt<DiagW>(m_entries[kEntry_SQLGetDiagRecW], rc, type, handle, record, wideState, native,
                                   wideMessage, capacity, length)) {
    return rc;
  }
  bool narrow = (Wide() && OdbcAttempt<DiagA>(m_entries[kEntry_SQLGetDiagRecA], rc, type, handle, record, narrowState,
                                              native, narrowMessage, capacity, length)) ||
                OdbcAttempt<DiagA>(m_entries[kEntry_SQLGetDiagRec], rc, type, handle, record, narrowState, native,
                                   narrowMessage, capacity, length);
  // The SQLError forms come last because they take no record number: on this path record has no
  // effect on what is read.
  if (!narrow) {
    if (Wide() && OdbcAttempt<ErrorW>(m_entries[kEntry_SQLErrorW], rc, env, dbc, stmt, wideState, native, wideMessage,
                                      capacity, length)) {
      return rc;
    }
    narrow = (Wide() && OdbcAttempt<ErrorA>(m_entries[kEntry_SQLErrorA], rc, env, dbc, stmt, narrowState, native,
                                            narrowMessage, capacity, length)) ||
             OdbcAttempt<ErrorA>(m_entries[kEntry_SQLError], rc, env, dbc, stmt, narrowState, native, narrowMessage,
                                 capacity, length);
  }
  if (!narrow) return kSqlError;
  if (SqlSucceeded(rc)) {
    // The state is widened as 6 characters without a size from the caller, so its buffer has to
    // hold at least that many.
    OdbcWidenInPlace(state, 6);
    if (length != nullptr && *length > 0) OdbcWidenInPlace(message, capacity);
  }
  return rc;
}

namespace {

// SQLColAttribute and SQLColAttributes share their arguments; `first` and `second` name the two
// functions' W, A and plain entries in the order they are tried.
using OdbcColAttributeEntries = std::array<OdbcEntry, 3>;

// Tries the three forms of one function and returns true once one of them ran. text and number are
// both handed over, because field decides which of the two gets the answer.
bool OdbcColAttributeCall(const std::array<void*, kOdbcEntryCount>& entries, bool wide,
                          const OdbcColAttributeEntries& forms, int16_t& rc, SqlHandle statement, uint16_t column,
                          uint16_t field, void* text, int16_t capacity, int16_t* length, int64_t* number) {
  using Call = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*, SQLLEN*);
  auto* value = reinterpret_cast<SQLLEN*>(number);
  return (wide && (OdbcAttempt<Call>(entries[forms[0]], rc, statement, column, field, text, capacity, length, value) ||
                   OdbcAttempt<Call>(entries[forms[1]], rc, statement, column, field, text, capacity, length, value))) ||
         OdbcAttempt<Call>(entries[forms[2]], rc, statement, column, field, text, capacity, length, value);
}

// The order inside the array is W, A, plain; OdbcColAttributeCall picks the entries by position.
constexpr OdbcColAttributeEntries kOdbcColAttribute3 = {kEntry_SQLColAttributeW, kEntry_SQLColAttributeA,
                                                        kEntry_SQLColAttribute};
constexpr OdbcColAttributeEntries kOdbcColAttributes2 = {kEntry_SQLColAttributesW, kEntry_SQLColAttributesA,
                                                         kEntry_SQLColAttributes};

}  // namespace

// The ODBC 3 function goes first and the ODBC 2 one after it, with field passed unchanged to
// either. The search ends at the first function that ran, even when it rejected the field.
int16_t CKVBOdbcApi::ColAttribute(SqlHandle statement, uint16_t column, uint16_t field, void* text, int16_t capacity,
                                  int16_t* length, int64_t* number) {
  int16_t rc = kSqlError;
  if (OdbcColAttributeCall(m_entries, Wide(), kOdbcColAttribute3, rc, statement, column, field, text, capacity, length,
                           number) ||
      OdbcColAttributeCall(m_entries, Wide(), kOdbcColAttributes2, rc, statement, column, field, text, capacity,
                           length, number)) {
    Report(rc, 0, statement);
  }
  return rc;
}

// Swaps the two functions of ColAttribute, so the SQLColAttributes forms answer when both are
// bound.
int16_t CKVBOdbcApi::ColAttributes(SqlHandle statement, uint16_t column, uint16_t field, void* text,
                                   int16_t capacity, int16_t* length, int64_t* number) {
  int16_t rc = kSqlError;
  if (OdbcColAttributeCall(m_entries, Wide(), kOdbcColAttributes2, rc, statement, column, field, text, capacity,
                           length, number) ||
      OdbcColAttributeCall(m_entries, Wide(), kOdbcColAttribute3, rc, statement, column, field, text, capacity, length,
                           number)) {
    Report(rc, 0, statement);
  }
  return rc;
}

// offset matters for orientations that name a position or a distance. SQLFetch can only step
// forward, so it serves SQL_FETCH_NEXT alone; another orientation without the two scrolling
// functions ends as kSqlError.
int16_t CKVBOdbcApi::FetchScroll(SqlHandle statement, int16_t orientation, int64_t offset) {
  using Scroll = SQLRETURN (*)(SQLHSTMT, SQLSMALLINT, SQLLEN);
  using Extended = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*);
  using FetchF = SQLRETURN (*)(SQLHSTMT);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Scroll>(m_entries[kEntry_SQLFetchScroll], rc, statement, orientation, offset) ||
      OdbcAttempt<Extended>(m_entries[kEntry_SQLExtendedFetch], rc, statement, orientation, offset, nullptr, nullptr) ||
      (orientation == SQL_FETCH_NEXT && OdbcAttempt<FetchF>(m_entries[kEntry_SQLFetch], rc, statement))) {
    Report(rc, 1, statement);
  }
  return rc;
}

// Only the first form fills rowCount and rowStatus; the two others have no such arguments and
// leave them as they were. rowStatus needs an element for each row of the rowset, as the driver
// writes that many.
int16_t CKVBOdbcApi::ExtendedFetch(SqlHandle statement, uint16_t orientation, int64_t offset, uint64_t* rowCount,
                                   uint16_t* rowStatus) {
  using Extended = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*);
  using Scroll = SQLRETURN (*)(SQLHSTMT, SQLSMALLINT, SQLLEN);
  using FetchF = SQLRETURN (*)(SQLHSTMT);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Extended>(m_entries[kEntry_SQLExtendedFetch], rc, statement, orientation, offset,
                            reinterpret_cast<SQLULEN*>(rowCount), rowStatus) ||
      OdbcAttempt<Scroll>(m_entries[kEntry_SQLFetchScroll], rc, statement, orientation, offset) ||
      (orientation == SQL_FETCH_NEXT && OdbcAttempt<FetchF>(m_entries[kEntry_SQLFetch], rc, statement))) {
    Report(rc, 1, statement);
  }
  return rc;
}

// row counts from 1 within the rowset of the last fetch, and 0 means the whole rowset. No other
// function does this, so without the entry the result is kSqlError.
int16_t CKVBOdbcApi::SetPos(SqlHandle statement, uint64_t row, uint16_t operation, uint16_t lockType) {
  using Set = SQLRETURN (*)(SQLHSTMT, SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT);
  int16_t rc = kSqlError;
  if (OdbcAttempt<Set>(m_entries[kEntry_SQLSetPos], rc, statement, row, operation, lockType)) {
    Report(rc, -1, statement);
  }
  return rc;
}

// Moves the statement to its next result and gives up unread rows of the current one. The code for
// no further result passes through Report as well, which adds nothing when no diagnostic can be
// read.
int16_t CKVBOdbcApi::MoreResults(SqlHandle statement) {
  using More = SQLRETURN (*)(SQLHSTMT);
  int16_t rc = kSqlError;
  if (OdbcAttempt<More>(m_entries[kEntry_SQLMoreResults], rc, statement)) Report(rc, -1, statement);
  return rc;
}

// A wide name is ready as it comes and is reported at once. A narrow one is widened first, and for
// that length has to be given, since it tells that a name was written.
int16_t CKVBOdbcApi::GetCursorName(SqlHandle statement, char16_t* name, int16_t capacity, int16_t* length) {
  using GetW = SQLRETURN (*)(SQLHSTMT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*);
  using GetA = SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*);
  int16_t rc = kSqlError;
  if (Wide() && OdbcAttempt<GetW>(m_entries[kEntry_SQLGetCursorNameW], rc, statement,
                                  reinterpret_cast<SQLWCHAR*>(name), capacity, length)) {
    Report(rc, 0, statement);
    return rc;
  }
  auto* narrowName = reinterpret_cast<SQLCHAR*>(name);
  // Both attempts are negated, so the early return is taken only when neither narrow form ran; it
  // skips Report because there is no code to report.
  if (!(Wide() && OdbcAttempt<GetA>(m_entries[kEntry_SQLGetCursorNameA], rc, statement, narrowName, capacity, length)) &&
      !OdbcAttempt<GetA>(m_entries[kEntry_SQLGetCursorName], rc, statement, narrowName, capacity, length)) {
    return kSqlError;
  }
  if (SqlSucceeded(rc) && length != nullptr && *length > 0) OdbcWidenInPlace(name, capacity);
  Report(rc, 0, statement);
  return rc;
}

namespace {

// The catalog functions of three texts (SQLProcedures, SQLPrimaryKeys) and, with two flags after
// them, SQLStatistics.
template <class... Flags>
bool OdbcThreeTextCall(void* wideEntry, void* narrowEntry, void* plainEntry, bool wide, int16_t& rc,
                       SqlHandle statement, std::u16string_view a, std::u16string_view b, std::u16string_view c,
                       Flags... flags) {
  using CallW = SQLRETURN (*)(SQLHSTMT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, Flags...);
  using CallA = SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, Flags...);
  // The flag types become part of the function type, so they have to be those of the C prototype:
  // an int where SQLUSMALLINT belongs would call the entry through a wrong signature. Without
  // flags the type is that of the three-text functions.
  OdbcNarrowText na(a), nb(b), nc(c);
  return (wide && (OdbcAttempt<CallW>(wideEntry, rc, statement, OdbcWide(a), OdbcTextLength(a), OdbcWide(b),
                                      OdbcTextLength(b), OdbcWide(c), OdbcTextLength(c), flags...) ||
                   OdbcAttempt<CallA>(narrowEntry, rc, statement, na.Get(), OdbcTextLength(a), nb.Get(),
                                      OdbcTextLength(b), nc.Get(), OdbcTextLength(c), flags...))) ||
         OdbcAttempt<CallA>(plainEntry, rc, statement, na.Get(), OdbcTextLength(a), nb.Get(), OdbcTextLength(b),
                            nc.Get(), OdbcTextLength(c), flags...);
}

}  // namespace

// Looks the three addresses up here and passes no flags. A false result means that no form ran,
// and then there is no code to report.
int16_t CKVBOdbcApi::Procedures(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                                std::u16string_view procedure) {
  int16_t rc = kSqlError;
  if (OdbcThreeTextCall(m_entries[kEntry_SQLProceduresW], m_entries[kEntry_SQLProceduresA],
                        m_entries[kEntry_SQLProcedures], Wide(), rc, statement, catalog, schema, procedure)) {
    Report(rc, -1, statement);
  }
  return rc;
}

// Takes the path of Procedures with a table in the third place. ODBC reads that table as a plain
// name, not as a search pattern, so wildcards do not select several tables.
int16_t CKVBOdbcApi::PrimaryKeys(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                                 std::u16string_view table) {
  int16_t rc = kSqlError;
  if (OdbcThreeTextCall(m_entries[kEntry_SQLPrimaryKeysW], m_entries[kEntry_SQLPrimaryKeysA],
                        m_entries[kEntry_SQLPrimaryKeys], Wide(), rc, statement, catalog, schema, table)) {
    Report(rc, -1, statement);
  }
  return rc;
}

// The casts pin the flag types that the template builds into the signature. unique chooses between
// unique indexes and all indexes, and reserved how exact the page and row counts have to be.
int16_t CKVBOdbcApi::Statistics(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                                std::u16string_view table, uint16_t unique, uint16_t reserved) {
  int16_t rc = kSqlError;
  if (OdbcThreeTextCall(m_entries[kEntry_SQLStatisticsW], m_entries[kEntry_SQLStatisticsA],
                        m_entries[kEntry_SQLStatistics], Wide(), rc, statement, catalog, schema, table,
                        static_cast<SQLUSMALLINT>(unique), static_cast<SQLUSMALLINT>(reserved))) {
    Report(rc, -1, statement);
  }
  return rc;
}

// Has four texts, so it takes the path of Tables and Columns instead of the three-text one of
// Procedures.
int16_t CKVBOdbcApi::ProcedureColumns(SqlHandle statement, std::u16string_view catalog, std::u16string_view schema,
                                      std::u16string_view procedure, std::u16string_view column) {
  bool decided = false;
  const int16_t rc =
      OdbcCatalogCall<kEntry_SQLProcedureColumnsW, kEntry_SQLProcedureColumnsA, kEntry_SQLProcedureColumns>(
          m_entries, Wide(), statement, catalog, schema, procedure, column, decided);
  if (decided) Report(rc, -1, statement);
  return rc;
}

// Six texts fit neither of the shared helpers, so the call is written out. The primary table alone
// asks for the keys that refer to it, the foreign table alone for the keys it holds, and both
// together for the keys that link them; the side left out is given as null views.
int16_t CKVBOdbcApi::ForeignKeys(SqlHandle statement, std::u16string_view pkCatalog, std::u16string_view pkSchema,
                                 std::u16string_view pkTable, std::u16string_view fkCatalog,
                                 std::u16string_view fkSchema, std::u16string_view fkTable) {
  using CallW = SQLRETURN (*)(SQLHSTMT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT,
                              SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT);
  using CallA = SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*,
                              SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT);
  OdbcNarrowText a(pkCatalog), b(pkSchema), c(pkTable), d(fkCatalog), e(fkSchema), f(fkTable);
  int16_t rc = kSqlError;
  // Serves the A and plain entries, which share a signature. rc is captured by reference, so the
  // code of the form that ran reaches the return below.
  auto narrowCall = [&](void* entry) {
    return OdbcAttempt<CallA>(entry, rc, statement, a.Get(), OdbcTextLength(pkCatalog), b.Get(),
                              OdbcTextLength(pkSchema), c.Get(), OdbcTextLength(pkTable), d.Get(),
                              OdbcTextLength(fkCatalog), e.Get(), OdbcTextLength(fkSchema), f.Get(),
                              OdbcTextLength(fkTable));
  };
  const bool decided =
      (Wide() && (OdbcAttempt<CallW>(m_entries[kEntry_SQLForeignKeysW], rc, statement, OdbcWide(pkCatalog),
                                     OdbcTextLength(pkCatalog), OdbcWide(pkSchema), OdbcTextLength(pkSchema),
                                     OdbcWide(pkTable), OdbcTextLength(pkTable), OdbcWide(fkCatalog),
                                     OdbcTextLength(fkCatalog), OdbcWide(fkSchema), OdbcTextLength(fkSchema),
                                     OdbcWide(fkTable), OdbcTextLength(fkTable)) ||
                  narrowCall(m_entries[kEntry_SQLForeignKeysA]))) ||
      narrowCall(m_entries[kEntry_SQLForeignKeys]);
  if (decided) Report(rc, -1, statement);
  return rc;
}

// Gives one data source per call: direction starts the list or moves on, and the driver manager
// keeps the position with the environment. Nothing is reported, so the end of the list and an
// error differ only in the returned code. The two lengths are not passed back; the caller finds
// the ends of the texts by their terminators.
int16_t CKVBOdbcApi::DataSources(uint16_t direction, char16_t* name, int16_t nameCapacity, char16_t* description,
                                 int16_t descriptionCapacity) {
  using SourcesW = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLWCHAR*, SQLSMALLINT,
                                 SQLSMALLINT*);
  using SourcesA = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLCHAR*, SQLSMALLINT,
                                 SQLSMALLINT*);
  const SqlHandle env = m_host->CurrentEnvironment();
  int16_t nameLength = 0;
  int16_t descriptionLength = 0;
  int16_t rc = kSqlError;
  if (Wide() && OdbcAttempt<SourcesW>(m_entries[kEntry_SQLDataSourcesW], rc, env, direction,
                                      reinterpret_cast<SQLWCHAR*>(name), nameCapacity, &nameLength,
                                      reinterpret_cast<SQLWCHAR*>(description), descriptionCapacity,
                                      &descriptionLength)) {
    return rc;
  }
  if (!OdbcAttempt<SourcesA>(m_entries[kEntry_SQLDataSources], rc, env, direction, reinterpret_cast<SQLCHAR*>(name),
                             nameCapacity, &nameLength, reinterpret_cast<SQLCHAR*>(description), descriptionCapacity,
                             &descriptionLength)) {
    return kSqlError;
  }
  if (SqlSucceeded(rc)) {
    // Both texts are widened without a look at the lengths; each conversion stops at the
    // terminator or at the end of its buffer.
    OdbcWidenInPlace(name, nameCapacity);
    OdbcWidenInPlace(description, descriptionCapacity);
  }
  return rc;
}

}  // namespace kvdb
