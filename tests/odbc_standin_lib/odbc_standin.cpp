// The stand-in driver manager: every call is recorded as one line ("SQLExecDirectW CREATE TABLE
// ..."), answers come from what the test scripted through the StandIn* functions, and handles are
// small numbers that mean nothing.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Implements ODBC entry points over one process-wide script and recording state instead of a
// database. A test fills that state through the StandIn* functions, then runs code that calls
// ODBC. Statement calls log their text and go through StartResult, which makes the scripted rows
// current, and then through Answer, which picks the return code. SQLFetch walks those rows into
// bound buffers, and SQLGetData reads the row last fetched. Since handles are ignored, statements
// share rows, bindings and parameters, so a test has to reset the state before it needs a clean
// script.
struct StandInBinding {
  SQLSMALLINT cType;
  SQLPOINTER buffer;
  SQLLEN length;
  SQLLEN* indicator;
  SQLSMALLINT direction = SQL_PARAM_INPUT;
};

// Holds both what the test scripted and what the calls leave behind, so assigning a fresh value is
// a complete reset. The default member values are therefore the starting behaviour: functions
// succeed, one row is affected and autocommit is on.
struct StandInState {
  std::string log;
  std::map<int, std::string> info;            // SQLGetInfo answers, as the bytes to copy
  // Codes stay in force until they are overwritten or the state is reset; they are not used up by
  // a call. The key "unsupported" is no function name: its mere presence changes what
  // SQLGetFunctions reports.
  std::map<std::string, int> results;         // scripted result codes by function name
  std::map<std::string, bool> raises;         // functions that throw instead of answering
  std::vector<std::vector<std::string>> nextRows;  // the next result set; "~" is NULL
  std::vector<std::vector<std::vector<std::string>>> laterRows;  // the result sets after it
  std::vector<std::vector<std::string>> rows;
  std::map<int, std::vector<std::vector<std::string>>> typeRows;  // SQLGetTypeInfo's rows by type
  std::vector<int> columnTypes;  // SQL types of the result columns
  size_t row = 0;
  std::map<int, StandInBinding> bindings;
  std::map<int, StandInBinding> parameters;  // bound parameters by number
  std::vector<std::string> current;           // the row the last fetch reached
  // Keyed by the column number from 1. It belongs to the current row, so SQLFetch clears it.
  std::map<int, size_t> dataOffset;           // how much of a column SQLGetData gave so far
  SQLLEN rowCount = 1;
  SQLINTEGER outputValue = 0;  // what a statement writes into its integer output parameters
  std::string diagState = "HY000";
  std::string diagMessage = "stand-in failure";
  int diagNative = 0;
  // Raised by a scripted error or warning in Answer and by an unscripted SQLGetInfo type, and
  // lowered when ReadDiag hands the record out.
  bool diagPending = false;
  SQLULEN autocommit = 1;
  std::vector<std::string> sources;
  size_t source = 0;
  uintptr_t nextHandle = 0x100;
};

// The function-local static is built on first use, so no call depends on the initialisation order
// of other files.
StandInState& State() {
  static StandInState state;
  return state;
}

std::string Narrow(const SQLWCHAR* text, SQLINTEGER length) {
  if (text == nullptr) return "(null)";
  std::string out;
  // SQL_NTS means the text ends at its zero unit; with any other length exactly that many units
  // are read, zeros included.
  for (SQLINTEGER i = 0; length == SQL_NTS ? text[i] != 0 : i < length; ++i) {
    const SQLWCHAR c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // Each unit is turned into UTF-8 on its own so that the log stays a byte string. Here 0xE9
      // becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Units from 0x800 up take three bytes: 0x20AC becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string Narrow(const SQLCHAR* text, SQLINTEGER length) {
  if (text == nullptr) return "(null)";
  const char* chars = reinterpret_cast<const char*>(text);
  return length == SQL_NTS ? std::string(chars) : std::string(chars, static_cast<size_t>(length));
}

void Log(const std::string& line) { State().log += line + "\n"; }

// The scripted answer of a function (success unless set), after raising when asked to.
SQLRETURN Answer(const char* function) {
  // Callers log and change the state before they come here, so a function scripted to fail or
  // throw still leaves its log line and, for statements, has already moved on to the next result
  // set.
  StandInState& state = State();
  if (state.raises[function]) throw std::runtime_error("the stand-in raised");
  const auto at = state.results.find(function);
  const SQLRETURN rc = at == state.results.end() ? SQL_SUCCESS : static_cast<SQLRETURN>(at->second);
  // Only these two codes leave a diagnostic to read. Other scripted codes, such as SQL_NO_DATA,
  // leave the flag as it was.
  if (rc == SQL_ERROR || rc == SQL_SUCCESS_WITH_INFO) state.diagPending = true;
  return rc;
}

// Begins a new result: fills the output parameters, makes the next scripted rows current and moves
// the queue up by one. With A set by StandInSetRows and B queued, the first call makes A current
// and B next, and the second makes B current and nothing next.
void StartResult() {
  StandInState& state = State();
  for (auto& [number, binding] : state.parameters) {
    // Only integer parameters bound as something other than pure input are written. The write goes
    // through the caller's pointer, so that buffer must still be alive when the statement runs.
    if (binding.direction != SQL_PARAM_INPUT && (binding.cType == SQL_C_LONG || binding.cType == SQL_C_SLONG)) {
      *static_cast<SQLINTEGER*>(binding.buffer) = state.outputValue;
    }
  }
  state.rows = state.nextRows;
  state.nextRows.clear();
  // Without a queued set, nextRows stays empty, and that is how SQLMoreResults knows that the
  // batch has ended.
  if (!state.laterRows.empty()) {
    state.nextRows = state.laterRows.front();
    state.laterRows.erase(state.laterRows.begin());
  }
  state.row = 0;
}

template <class Char>
SQLRETURN ReadDiag(Char* state, SQLINTEGER* native, Char* message, SQLSMALLINT capacity, SQLSMALLINT* length) {
  // One body serves the narrow and the wide function; Char is the only difference. The record
  // number the caller passes is not used.
  StandInState& s = State();
  if (!s.diagPending) return SQL_NO_DATA;
  // Reading uses the record up, so a caller that loops until SQL_NO_DATA gets one record and then
  // stops.
  s.diagPending = false;
  // An SQLSTATE is five characters and a terminator, so the caller's buffer must hold six units. A
  // shorter scripted state is padded with zeros.
  for (size_t i = 0; i < 6; ++i) state[i] = i < s.diagState.size() ? static_cast<Char>(s.diagState[i]) : 0;
  size_t count = 0;
  for (; count < s.diagMessage.size() && static_cast<SQLSMALLINT>(count + 1) < capacity; ++count) {
    // The cast through unsigned char keeps bytes above 0x7F from being sign-extended when Char is
    // wide.
    message[count] = static_cast<Char>(static_cast<unsigned char>(s.diagMessage[count]));
  }
  if (capacity > 0) message[count] = 0;
  if (native != nullptr) *native = s.diagNative;
  if (length != nullptr) *length = static_cast<SQLSMALLINT>(s.diagMessage.size());
  return s.diagMessage.size() + 1 > static_cast<size_t>(capacity) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// SQLDescribeCol's answer: every result column reads as VARCHAR(128) unless the test typed it.
template <class Char>
SQLRETURN StandInDescribe(SQLUSMALLINT column, Char* name, SQLSMALLINT capacity, SQLSMALLINT* length,
                                 SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits, SQLSMALLINT* nullable) {
  // Names are made up from the column number, counted from 1: "C1", "C2" and so on. They do not
  // come from the script.
  const std::string label = "C" + std::to_string(column);
  for (size_t i = 0; name != nullptr && i < label.size() && static_cast<SQLSMALLINT>(i + 1) < capacity; ++i) {
    name[i] = static_cast<Char>(label[i]);
    // The terminator is rewritten after each character, so the name is closed wherever the
    // capacity stops the loop: "C12" in a capacity of 3 becomes "C1".
    name[i + 1] = 0;
  }
  if (length != nullptr) *length = static_cast<SQLSMALLINT>(label.size());
  const auto& types = State().columnTypes;
  // The unsigned subtraction turns column 0 into a huge index, which falls to the VARCHAR default
  // instead of reading before the vector.
  if (type != nullptr) *type = column - 1u < types.size() ? static_cast<SQLSMALLINT>(types[column - 1]) : SQL_VARCHAR;
  if (size != nullptr) *size = 128;
  if (digits != nullptr) *digits = 0;
  if (nullable != nullptr) *nullable = SQL_NULLABLE;
  return Answer("SQLDescribeCol");
}

}  // namespace

extern "C" {

// ---- the test's script

void StandInReset() { State() = StandInState(); }
// The pointer leads into the live log string. A later logged call, StandInClearLog or StandInReset
// can invalidate it, so copy the text if it has to last.
const char* StandInLog() { return State().log.c_str(); }
void StandInClearLog() { State().log.clear(); }
void StandInSetResult(const char* function, int rc) { State().results[function] = rc; }
void StandInSetRaises(const char* function) { State().raises[function] = true; }
// The added zero byte is stored as part of the answer, so SQLGetInfo copies a terminated string.
void StandInSetInfoText(int type, const char* text) { State().info[type] = std::string(text) + '\0'; }
// The width is the size in bytes of the integer the caller of SQLGetInfo expects, for example 2
// for an SQLUSMALLINT. It must not exceed 4, the size of the value copied from.
void StandInSetInfoNumber(int type, uint32_t value, int width) {
  std::string bytes(static_cast<size_t>(width), '\0');
  std::memcpy(bytes.data(), &value, static_cast<size_t>(width));
  State().info[type] = bytes;
}
// Sets only the content of the diagnostic. It becomes readable once a call fails or warns.
void StandInSetDiag(const char* state, const char* message, int native) {
  State().diagState = state;
  State().diagMessage = message;
  State().diagNative = native;
}
// Turns "1|a\n2|~" into two rows of two columns. Empty text gives no rows and a final newline adds
// none, but an empty line before another newline counts as a row with one empty column. The "~" is
// kept as it is and is read as NULL later, at fetch time.
static std::vector<std::vector<std::string>> StandInParseRows(const char* text) {
  std::vector<std::vector<std::string>> rows;
  std::string all = text;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::vector<std::string> columns;
    const std::string line = all.substr(start, end - start);
    size_t from = 0;
    while (true) {
      const size_t bar = line.find('|', from);
      // The piece after the last bar is taken too, so "a||b" gives three columns with an empty one
      // in the middle. An empty column is an empty text, not NULL.
      columns.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    rows.push_back(columns);
    start = end + 1;
  }
  return rows;
}
// Rows separated by "\n", columns by "|"; "~" is NULL.
void StandInSetRows(const char* text) { State().nextRows = StandInParseRows(text); }
// A result set for after the next one (each call queues one more).
void StandInQueueRows(const char* text) { State().laterRows.push_back(StandInParseRows(text)); }
// These rows are looked up on each SQLGetTypeInfo call and not used up, unlike the rows for
// statements.
void StandInSetTypeRows(int type, const char* text) { State().typeRows[type] = StandInParseRows(text); }
// Comma-separated SQL types of the next results' columns.
void StandInSetColumnTypes(const char* text) {
  // The new list replaces the old one, and it then applies to all later results, because
  // StartResult leaves it alone.
  State().columnTypes.clear();
  std::string types = text;
  size_t from = 0;
  while (from < types.size()) {
    size_t comma = types.find(',', from);
    if (comma == std::string::npos) comma = types.size();
    // std::stoi throws on a piece that is not a number, so the list has to hold numeric type codes
    // and not their names.
    State().columnTypes.push_back(std::stoi(types.substr(from, comma - from)));
    from = comma + 1;
  }
}
void StandInAddSource(const char* name) { State().sources.push_back(name); }
// What SQLRowCount answers (1 unless set).
void StandInSetRowCount(int count) { State().rowCount = count; }
// What statements write into integer output parameters.
void StandInSetOutputValue(int value) { State().outputValue = value; }

// ---- the ODBC functions

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* out) {
  Log("SQLAllocHandle " + std::to_string(type));
  (void)input;
  const SQLRETURN rc = Answer("SQLAllocHandle");
  // Handles count up from 0x100, so they are distinct and not null. When the scripted code is a
  // failure the output is left untouched.
  if (SQL_SUCCEEDED(rc) && out != nullptr) *out = reinterpret_cast<SQLHANDLE>(State().nextHandle++);
  return rc;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE) {
  Log("SQLFreeHandle " + std::to_string(type));
  return Answer("SQLFreeHandle");
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
  // ODBC passes integer attributes inside the pointer argument, so the value is logged as a number
  // and never dereferenced. Asking for ODBC 3 behaviour logs "SQLSetEnvAttr 200 3".
  Log("SQLSetEnvAttr " + std::to_string(attribute) + " " + std::to_string(reinterpret_cast<intptr_t>(value)));
  return Answer("SQLSetEnvAttr");
}

// The name serves as both log text and script key, so a test can tell the narrow and wide calls
// apart and make just one of them fail.
static SQLRETURN StandInGetConnectAttr(const char* name, SQLINTEGER attribute, SQLPOINTER value) {
  Log(std::string(name) + " " + std::to_string(attribute));
  const SQLRETURN rc = Answer(name);
  // Autocommit is the one attribute with an answer; for others the caller's buffer stays as it
  // was.
  if (attribute == SQL_ATTR_AUTOCOMMIT && value != nullptr) *static_cast<SQLUINTEGER*>(value) = static_cast<SQLUINTEGER>(State().autocommit);
  return rc;
}
static SQLRETURN StandInSetConnectAttr(const char* name, SQLINTEGER attribute, SQLPOINTER value) {
  Log(std::string(name) + " " + std::to_string(attribute) + " " + std::to_string(reinterpret_cast<intptr_t>(value)));
  const SQLRETURN rc = Answer(name);
  // The setting is kept only when the scripted code is a success, so after a failed change
  // SQLGetConnectAttr still reports the old mode.
  if (attribute == SQL_ATTR_AUTOCOMMIT && SQL_SUCCEEDED(rc)) State().autocommit = reinterpret_cast<SQLULEN>(value);
  return rc;
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC, SQLINTEGER a, SQLPOINTER v, SQLINTEGER, SQLINTEGER*) {
  return StandInGetConnectAttr("SQLGetConnectAttr", a, v);
}
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER a, SQLPOINTER v, SQLINTEGER) {
  return StandInSetConnectAttr("SQLSetConnectAttr", a, v);
}
#ifndef KV_STANDIN_NARROW_ONLY
// The wide entry points drop out when KV_STANDIN_NARROW_ONLY is defined, which leaves a library
// that exports only the narrow names for these calls.
SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC, SQLINTEGER a, SQLPOINTER v, SQLINTEGER, SQLINTEGER*) {
  return StandInGetConnectAttr("SQLGetConnectAttrW", a, v);
}
SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC, SQLINTEGER a, SQLPOINTER v, SQLINTEGER) {
  return StandInSetConnectAttr("SQLSetConnectAttrW", a, v);
}
#endif

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
  Log("SQLSetStmtAttr " + std::to_string(attribute) + " " + std::to_string(reinterpret_cast<intptr_t>(value)));
  return Answer("SQLSetStmtAttr");
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE, SQLSMALLINT completion) {
  Log("SQLEndTran " + std::to_string(type) + " " + std::to_string(completion));
  return Answer("SQLEndTran");
}

SQLRETURN SQL_API SQLConnect(SQLHDBC, SQLCHAR* source, SQLSMALLINT sl, SQLCHAR* user, SQLSMALLINT ul, SQLCHAR*,
                             SQLSMALLINT) {
  // The password parameters are unnamed and do not reach the log; only the source and the user do.
  Log("SQLConnect " + Narrow(source, sl) + " " + Narrow(user, ul));
  return Answer("SQLConnect");
}
#ifndef KV_STANDIN_NARROW_ONLY
SQLRETURN SQL_API SQLConnectW(SQLHDBC, SQLWCHAR* source, SQLSMALLINT sl, SQLWCHAR* user, SQLSMALLINT ul, SQLWCHAR*,
                              SQLSMALLINT) {
  Log("SQLConnectW " + Narrow(source, sl) + " " + Narrow(user, ul));
  return Answer("SQLConnectW");
}
#endif

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR* text, SQLSMALLINT length, SQLCHAR* out,
                                   SQLSMALLINT capacity, SQLSMALLINT* outLength, SQLUSMALLINT mode) {
  Log("SQLDriverConnect " + Narrow(text, length) + " " + std::to_string(mode));
  const SQLRETURN rc = Answer("SQLDriverConnect");
  // The completed connection string is always reported as empty, so a caller cannot take one from
  // here.
  if (out != nullptr && capacity > 0) out[0] = 0;
  if (outLength != nullptr) *outLength = 0;
  return rc;
}
#ifndef KV_STANDIN_NARROW_ONLY
SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC, SQLHWND, SQLWCHAR* text, SQLSMALLINT length, SQLWCHAR* out,
                                    SQLSMALLINT capacity, SQLSMALLINT* outLength, SQLUSMALLINT mode) {
  Log("SQLDriverConnectW " + Narrow(text, length) + " " + std::to_string(mode));
  const SQLRETURN rc = Answer("SQLDriverConnectW");
  if (out != nullptr && capacity > 0) out[0] = 0;
  if (outLength != nullptr) *outLength = 0;
  return rc;
}
#endif

SQLRETURN SQL_API SQLDisconnect(SQLHDBC) {
  Log("SQLDisconnect");
  return Answer("SQLDisconnect");
}

SQLRETURN SQL_API SQLGetFunctions(SQLHDBC, SQLUSMALLINT function, SQLUSMALLINT* supported) {
  Log("SQLGetFunctions " + std::to_string(function));
  // Only the presence of the key counts, not its code: StandInSetResult("unsupported", 0) already
  // makes each function read as not supported.
  if (supported != nullptr) *supported = State().results.count("unsupported") ? 0 : 1;
  return Answer("SQLGetFunctions");
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length) {
  // This call is not logged and does not ask Answer. A type that the test did not script fails
  // with a diagnostic, so a test must supply the types its code depends on.
  const auto at = State().info.find(type);
  if (at == State().info.end()) {
    State().diagPending = true;
    return SQL_ERROR;
  }
  const std::string& bytes = at->second;
  // ODBC reports text lengths without the terminator: "ab" is stored as three bytes, copied as
  // three if they fit, and reported as 2.
  const size_t text = bytes.back() == '\0' ? bytes.size() - 1 : bytes.size();
  if (value != nullptr) std::memcpy(value, bytes.data(), std::min<size_t>(bytes.size(), static_cast<size_t>(capacity)));
  if (length != nullptr) *length = static_cast<SQLSMALLINT>(text);
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT, SQLUSMALLINT option) {
  Log("SQLFreeStmt " + std::to_string(option));
  // Bindings and parameters outlast a statement and go only with these options or a reset.
  // SQL_CLOSE is just logged and leaves the current rows in place.
  if (option == SQL_UNBIND) State().bindings.clear();
  if (option == SQL_RESET_PARAMS) State().parameters.clear();
  return Answer("SQLFreeStmt");
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR* state, SQLINTEGER* native,
                                SQLCHAR* message, SQLSMALLINT capacity, SQLSMALLINT* length) {
  return ReadDiag(state, native, message, capacity, length);
}
#ifndef KV_STANDIN_NARROW_ONLY
SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR* state, SQLINTEGER* native,
                                 SQLWCHAR* message, SQLSMALLINT capacity, SQLSMALLINT* length) {
  return ReadDiag(state, native, message, capacity, length);
}
#endif

SQLRETURN SQL_API SQLGetTypeInfo(SQLHSTMT, SQLSMALLINT type) {
  Log("SQLGetTypeInfo " + std::to_string(type));
  StartResult();
  // StartResult rewinds the row position and moves the queue up, and then its rows are replaced by
  // those scripted for this type. The order matters, since StartResult would overwrite them. A
  // type without a script gives an empty result.
  State().rows = State().typeRows[type];
  return Answer("SQLGetTypeInfo");
}

SQLRETURN SQL_API SQLTables(SQLHSTMT, SQLCHAR* c, SQLSMALLINT cl, SQLCHAR* s, SQLSMALLINT sl, SQLCHAR* t,
                            SQLSMALLINT tl, SQLCHAR* y, SQLSMALLINT yl) {
  // A null argument is logged as "(null)" and an empty one as nothing, so a test can tell "no
  // filter" from an empty pattern.
  Log("SQLTables " + Narrow(c, cl) + " " + Narrow(s, sl) + " " + Narrow(t, tl) + " " + Narrow(y, yl));
  StartResult();
  return Answer("SQLTables");
}
SQLRETURN SQL_API SQLColumns(SQLHSTMT, SQLCHAR* c, SQLSMALLINT cl, SQLCHAR* s, SQLSMALLINT sl, SQLCHAR* t,
                             SQLSMALLINT tl, SQLCHAR* n, SQLSMALLINT nl) {
  Log("SQLColumns " + Narrow(c, cl) + " " + Narrow(s, sl) + " " + Narrow(t, tl) + " " + Narrow(n, nl));
  StartResult();
  return Answer("SQLColumns");
}

SQLRETURN SQL_API SQLProcedures(SQLHSTMT, SQLCHAR* c, SQLSMALLINT cl, SQLCHAR* s, SQLSMALLINT sl, SQLCHAR* p,
                                SQLSMALLINT pl) {
  Log("SQLProcedures " + Narrow(c, cl) + " " + Narrow(s, sl) + " " + Narrow(p, pl));
  StartResult();
  return Answer("SQLProcedures");
}
SQLRETURN SQL_API SQLProcedureColumns(SQLHSTMT, SQLCHAR* c, SQLSMALLINT cl, SQLCHAR* s, SQLSMALLINT sl, SQLCHAR* p,
                                      SQLSMALLINT pl, SQLCHAR* n, SQLSMALLINT nl) {
  Log("SQLProcedureColumns " + Narrow(c, cl) + " " + Narrow(s, sl) + " " + Narrow(p, pl) + " " + Narrow(n, nl));
  StartResult();
  return Answer("SQLProcedureColumns");
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT, SQLCHAR* text, SQLINTEGER length) {
  Log("SQLExecDirect " + Narrow(text, length));
  StartResult();
  return Answer("SQLExecDirect");
}
SQLRETURN SQL_API SQLExecDirectA(SQLHSTMT, SQLCHAR* text, SQLINTEGER length) {
  Log("SQLExecDirectA " + Narrow(text, length));
  StartResult();
  return Answer("SQLExecDirectA");
}
#ifndef KV_STANDIN_NARROW_ONLY
SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT, SQLWCHAR* text, SQLINTEGER length) {
  Log("SQLExecDirectW " + Narrow(text, length));
  StartResult();
  return Answer("SQLExecDirectW");
}
#endif

SQLRETURN SQL_API SQLBindCol(SQLHSTMT, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN length,
                             SQLLEN* indicator) {
  // Only the pointers are kept; SQLFetch writes through them, so the buffers must outlive the
  // fetches. Binding a column again replaces the earlier binding.
  State().bindings[column] = {cType, buffer, length, indicator};
  return Answer("SQLBindCol");
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT) {
  StandInState& state = State();
  // Neither end of this function asks Answer, so a code scripted for SQLFetch has no effect; the
  // number of rows alone decides.
  if (state.row >= state.rows.size()) return SQL_NO_DATA;
  const std::vector<std::string>& row = state.rows[state.row++];
  state.current = row;
  state.dataOffset.clear();
  for (auto& [column, binding] : state.bindings) {
    // Bound columns count from 1. A column past the end of a short row reads as NULL.
    const std::string value = column - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(column - 1)] : "~";
    if (value == "~") {
      if (binding.indicator != nullptr) *binding.indicator = SQL_NULL_DATA;
      // For NULL only the indicator is set; the buffer keeps what the previous row left in it.
      continue;
    }
    if (binding.indicator != nullptr) *binding.indicator = static_cast<SQLLEN>(value.size());
    if (binding.cType == SQL_C_CHAR) {
      // One byte is reserved for the terminator. "abcdef" in a buffer of 4 becomes "abc", while
      // the indicator still says 6, which is how the caller can notice the cut.
      const size_t count = std::min(value.size(), static_cast<size_t>(binding.length > 0 ? binding.length - 1 : 0));
      std::memcpy(binding.buffer, value.data(), count);
      static_cast<char*>(binding.buffer)[count] = '\0';
    } else if (binding.cType == SQL_C_SLONG) {
      *static_cast<SQLINTEGER*>(binding.buffer) = std::stoi(value);
    } else if (binding.cType == SQL_C_SSHORT) {
      *static_cast<SQLSMALLINT*>(binding.buffer) = static_cast<SQLSMALLINT>(std::stoi(value));
    }
  }
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT, SQLSMALLINT* count) {
  size_t width = State().columnTypes.size();
  // Rows may differ in width, so the widest one counts, or the typed columns if there are more of
  // them. Two types and a row of three columns give 3; no types and no rows give 0, the sign of a
  // statement without a result set.
  for (const auto& row : State().rows) width = std::max(width, row.size());
  if (count != nullptr) *count = static_cast<SQLSMALLINT>(width);
  return Answer("SQLNumResultCols");
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT capacity, SQLSMALLINT* length,
                                 SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits, SQLSMALLINT* nullable) {
  return StandInDescribe(column, name, capacity, length, type, size, digits, nullable);
}
#ifndef KV_STANDIN_NARROW_ONLY
SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT, SQLUSMALLINT column, SQLWCHAR* name, SQLSMALLINT capacity,
                                  SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits,
                                  SQLSMALLINT* nullable) {
  return StandInDescribe(column, name, capacity, length, type, size, digits, nullable);
}
#endif

SQLRETURN SQL_API SQLRowCount(SQLHSTMT, SQLLEN* count) {
  if (count != nullptr) *count = State().rowCount;
  return Answer("SQLRowCount");
}

SQLRETURN SQL_API SQLDataSources(SQLHENV, SQLUSMALLINT direction, SQLCHAR* name, SQLSMALLINT capacity, SQLSMALLINT*,
                                 SQLCHAR* description, SQLSMALLINT descriptionCapacity, SQLSMALLINT*) {
  StandInState& state = State();
  // Any other direction goes on from the last position, so a listing has to start with
  // SQL_FETCH_FIRST to begin at the first source again.
  if (direction == SQL_FETCH_FIRST) state.source = 0;
  if (state.source >= state.sources.size()) return SQL_NO_DATA;
  const std::string& source = state.sources[state.source++];
  std::strncpy(reinterpret_cast<char*>(name), source.c_str(), static_cast<size_t>(capacity));
  // strncpy adds no terminator when the name fills the buffer, so the last place is closed by
  // hand. The capacity must be at least 1.
  name[capacity - 1] = 0;
  if (descriptionCapacity > 0) description[0] = 0;
  return SQL_SUCCESS;
}

// ---- prepared statements, parameters and column data

static SQLRETURN StandInPrepare(const char* name, const std::string& text) {
  // The text is logged but not kept, and no result is started, so the scripted rows wait for
  // SQLExecute.
  Log(std::string(name) + " " + text);
  return Answer(name);
}
SQLRETURN SQL_API SQLPrepare(SQLHSTMT, SQLCHAR* text, SQLINTEGER length) {
  return StandInPrepare("SQLPrepare", Narrow(text, length));
}
SQLRETURN SQL_API SQLPrepareA(SQLHSTMT, SQLCHAR* text, SQLINTEGER length) {
  return StandInPrepare("SQLPrepareA", Narrow(text, length));
}
#ifndef KV_STANDIN_NARROW_ONLY
SQLRETURN SQL_API SQLPrepareW(SQLHSTMT, SQLWCHAR* text, SQLINTEGER length) {
  return StandInPrepare("SQLPrepareW", Narrow(text, length));
}
#endif

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT, SQLUSMALLINT number, SQLSMALLINT direction, SQLSMALLINT cType,
                                   SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER value, SQLLEN length,
                                   SQLLEN* indicator) {
  // The value is not read here but at SQLExecute, so a caller may bind once and change the buffer
  // between runs.
  State().parameters[number] = {cType, value, length, indicator, direction};
  return Answer("SQLBindParameter");
}

// The value of a bound parameter as the log shows it: NULL, a number or 'text'.
static std::string StandInParameterText(const StandInBinding& binding) {
  // NULL is checked first because a NULL parameter need not have a usable buffer.
  if (binding.indicator != nullptr && *binding.indicator == SQL_NULL_DATA) return "NULL";
  switch (binding.cType) {
    case SQL_C_LONG:
    case SQL_C_SLONG: return std::to_string(*static_cast<SQLINTEGER*>(binding.buffer));
    // std::to_string prints six decimals, so 1.5 appears in the log as 1.500000.
    case SQL_C_DOUBLE: return std::to_string(*static_cast<double*>(binding.buffer));
    case SQL_C_CHAR:
      // The indicator supplies the length in bytes, so a text parameter must be bound with one
      // that holds a real count.
      return "'" + std::string(static_cast<const char*>(binding.buffer), static_cast<size_t>(*binding.indicator)) + "'";
    case SQL_C_WCHAR:
      // The indicator counts bytes while Narrow counts units: with a two-byte SQLWCHAR, 6 bytes
      // are 3 units.
      return "'" + Narrow(static_cast<const SQLWCHAR*>(binding.buffer),
                          static_cast<SQLINTEGER>(*binding.indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)))) +
             "'";
    default: return "?";
  }
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT) {
  StandInState& state = State();
  std::string line = "SQLExecute";
  // The map is ordered by number, so values appear in parameter order however they were bound.
  for (const auto& [number, binding] : state.parameters) line += " " + StandInParameterText(binding);
  // Logged before StartResult, which overwrites integer output parameters; the line therefore
  // shows what the caller passed in.
  Log(line);
  StartResult();
  return Answer("SQLExecute");
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN length,
                             SQLLEN* indicator) {
  StandInState& state = State();
  // The row is the one SQLFetch copied, so a fetch has to come first. Column 0 wraps to a huge
  // index and reads as NULL, like a column past the end.
  const std::string value = column - 1u < state.current.size() ? state.current[column - 1u] : "~";
  if (value == "~") {
    *indicator = SQL_NULL_DATA;
    return Answer("SQLGetData");
  }
  if (cType == SQL_C_LONG || cType == SQL_C_SLONG) {
    *static_cast<SQLINTEGER*>(buffer) = std::stoi(value);
    *indicator = sizeof(SQLINTEGER);
    return Answer("SQLGetData");
  }
  // Texts in pieces: what does not fit comes with the next call.
  size_t& offset = state.dataOffset[column];
  // The test for a positive offset lets an empty text be delivered as a success instead of as
  // SQL_NO_DATA.
  if (offset > 0 && offset >= value.size()) return SQL_NO_DATA;
  const size_t unit = cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 1;
  // The length is in bytes, so it is divided by the unit size and one unit is kept for the
  // terminator. The buffer must hold at least that one.
  const size_t room = static_cast<size_t>(length) / unit - 1;
  const size_t count = std::min(room, value.size() - offset);
  for (size_t i = 0; i < count; ++i) {
    if (unit == 1) {
      static_cast<char*>(buffer)[i] = value[offset + i];
    } else {
      // Each scripted byte becomes one wide unit of the same value; UTF-8 sequences are not
      // decoded.
      static_cast<SQLWCHAR*>(buffer)[i] = static_cast<unsigned char>(value[offset + i]);
    }
  }
  if (unit == 1) {
    static_cast<char*>(buffer)[count] = 0;
  } else {
    static_cast<SQLWCHAR*>(buffer)[count] = 0;
  }
  *indicator = static_cast<SQLLEN>((value.size() - offset) * unit);
  // "abcdef" read as SQL_C_CHAR with a length of 4 gives "abc" with indicator 6 and
  // SQL_SUCCESS_WITH_INFO, then "def" with indicator 3 and the scripted code, then SQL_NO_DATA.
  // The indicator tells what was left before the piece.
  offset += count;
  if (offset < value.size()) return SQL_SUCCESS_WITH_INFO;
  return Answer("SQLGetData");
}

// The next result of a batch is the result set queued after the current one.
SQLRETURN SQL_API SQLMoreResults(SQLHSTMT) {
  Log("SQLMoreResults");
  // An empty next set means the end of the batch, so a queued set without rows also ends it.
  if (State().nextRows.empty()) return SQL_NO_DATA;
  StartResult();
  return Answer("SQLMoreResults");
}

SQLRETURN SQL_API SQLGetCursorName(SQLHSTMT, SQLCHAR* name, SQLSMALLINT capacity, SQLSMALLINT* length) {
  // The name is fixed and the same for all statements.
  const std::string cursor = "SQL_CUR1";
  std::strncpy(reinterpret_cast<char*>(name), cursor.c_str(), static_cast<size_t>(capacity));
  if (length != nullptr) *length = static_cast<SQLSMALLINT>(cursor.size());
  return Answer("SQLGetCursorName");
}

SQLRETURN SQL_API SQLSetStmtOption(SQLHSTMT, SQLUSMALLINT option, SQLULEN value) {
  Log("SQLSetStmtOption " + std::to_string(option) + " " + std::to_string(value));
  return Answer("SQLSetStmtOption");
}

}  // extern "C"

