/*
 * Maps the numbered database failures to their message texts and throws them as the one script
 * error number. GetDbMessage does the lookup, and RaiseDbError builds on it. RaiseDbErrorText
 * throws a text the caller has already completed.
 */
#include "database/db_errors.h"

#include "script/class_registry.h"

namespace kvdb {

namespace {

// A text's position is its code minus one: kDbFieldMissing is 25 and reads entry 24. The order
// must follow DbCode, since an entry inserted in the middle shifts the message of each later code.
constexpr const char* kDbMessageTexts[] = {
    "Unknown error",
    "FrontBase error",
    "ODBC error",
    "Can't initialize driver library",
    "Can't create new object",
    "The object has already been closed",
    "The item \"%s\" is not found in the collection",
    "The index is out of range",
    "Object type doesn't match to collection type",
    "The method or property\tcan't be applied to the object",
    "The functionality does not supported by driver",
    "The type %d does not supported by data source",
    "Can't establish connection to database",
    "An attempt to use unestablished connection",
    "The connection is already established",
    "The SQL statement is empty",
    "Can't open record set",
    "An attempt to use unopened record set",
    "The record set is already open",
    "The end of record set has been reached",
    "Can't open query",
    "An attempt to use unopened query",
    "The query is already opened",
    "The object contains no fields",
    "The TableDef object doesn't contain a \"%s\" field",
    "The object is read only",
    "The property is read only",
    "Invalid property name",
    "Can't start transaction",
    "Can't commit transaction",
    "Can't rollback transaction",
};

}  // namespace

const char* GetDbMessage(int32_t code) {
  constexpr int32_t count = static_cast<int32_t>(sizeof(kDbMessageTexts) / sizeof(kDbMessageTexts[0]));
  if (code < 1 || code > count) return nullptr;
  return kDbMessageTexts[code - 1];
}

// Placeholders go out as they stand, so a caller that has a name to show fills in GetDbMessage's
// text itself and uses RaiseDbErrorText.
void RaiseDbError(int32_t code) {
  const char* text = GetDbMessage(code);
  if (text == nullptr || *text == '\0') text = GetDbMessage(kDbUnknown);
  throw CBException(kDbScriptError, text);
}

void RaiseDbErrorText(const std::string& text) { throw CBException(kDbScriptError, text); }

}  // namespace kvdb
