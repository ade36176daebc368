// The database objects' numbered failures: every internal operation answers 0 or one of these
// codes, and only a script member's handler raises one, as script error 90 with its message.
#pragma once

#include <cstdint>
#include <string>

namespace kvdb {

enum DbCode : int32_t {
  kDbOk = 0,
  kDbUnknown = 1,
  kDbFrontBase = 2,
  kDbOdbc = 3,
  kDbNoDriverLibrary = 4,
  kDbCantCreate = 5,
  kDbClosed = 6,
  kDbItemNotFound = 7,
  kDbIndexOutOfRange = 8,
  kDbWrongKind = 9,
  kDbNotApplicable = 10,
  kDbNotSupported = 11,
  kDbTypeNotSupported = 12,
  kDbCantConnect = 13,
  kDbNotConnected = 14,
  kDbAlreadyConnected = 15,
  kDbEmptySql = 16,
  kDbCantOpenRecordset = 17,
  kDbRecordsetNotOpen = 18,
  kDbRecordsetOpen = 19,
  kDbEndOfRecordset = 20,
  kDbCantOpenQuery = 21,
  kDbQueryNotOpen = 22,
  kDbQueryOpen = 23,
  kDbNoFields = 24,
  kDbFieldMissing = 25,
  kDbReadOnlyObject = 26,
  kDbReadOnlyProperty = 27,
  kDbBadPropertyName = 28,
  kDbCantBeginTransaction = 29,
  kDbCantCommit = 30,
  kDbCantRollback = 31,
  // Not raised as such: the user cancelled the data-source dialog (the script gets Nothing).
  kDbCancelled = 33,
  // An element already in its collection; it has no message of its own.
  kDbAlreadyInCollection = 36,
};

// The script error number every database failure is raised with.
inline constexpr int32_t kDbScriptError = 90;

// The message of codes 1 to 31 (UTF-8, "%s" and "%d" left for the callers); null for any other.
const char* GetDbMessage(int32_t code);
// Throws the script error 90 with the code's message, "Unknown error" for a code without one.
[[noreturn]] void RaiseDbError(int32_t code);
[[noreturn]] void RaiseDbErrorText(const std::string& text);

}  // namespace kvdb
