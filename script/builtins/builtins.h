// The built-in functions of Kalvenstrom Basic: procedure items of kind 0 in the root program's
// function table, with their result types and parameter prototypes. The run time supplies the
// handlers, by name, before the root program is created or reset.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "script/class_registry.h"

// Binds a built-in's name (upper case, as registered) to its handler; unknown names are ignored.
void SetBuiltinHandler(std::string_view name, ScriptHandler handler);
ScriptHandler GetBuiltinHandler(std::string_view name);
// The number of built-ins registered in a root program.
int BuiltinCount();

// A built-in as the help's reference lists it: its name, result type and parameter types (Variant
// type codes; 50 is no result) and how many of the parameters have a default.
struct BuiltinFacts {
  std::string_view name;
  uint8_t result;
  std::vector<uint8_t> parameters;
  int optionalCount;
};
std::vector<BuiltinFacts> BuiltinTable();
