// Registering a script class from a table of member rows: each row gives a property or method
// with its type, the class of an object result, its argument types and its handlers, so the
// table reads like the class's description.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "script/class_registry.h"

struct KVScriptMemberRow {
  const char* name;
  bool property;
  uint8_t type;             // the property's type, or the method's result type (50 for none)
  const char* resultClass;  // the class of a typed-object result; null otherwise
  // Argument types in order; 0 ends the list (no argument has type 0).
  std::array<uint8_t, 4> arguments;
  ScriptHandler handler;  // the method, or the property's getter
  ScriptHandler setter;   // null for a read-only property
};

inline constexpr bool kScriptProperty = true;
inline constexpr bool kScriptMethod = false;

// The class of that name, added (without factory) when the table does not hold it yet, then
// given the rows' members. A member the class already holds keeps its first registration.
CClassItem& AddScriptClassRows(std::string_view className, std::span<const KVScriptMemberRow> rows);
