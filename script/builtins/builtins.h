// The built-in functions of Kalvenstrom Basic: procedure items of kind 0 in the root program's
// function table, with their result types and parameter prototypes. The run time supplies the
// handlers, by name, before the root program is created or reset.
#pragma once

#include <string_view>

#include "script/class_registry.h"

// Binds a built-in's name (upper case, as registered) to its handler; unknown names are ignored.
void SetBuiltinHandler(std::string_view name, ScriptHandler handler);
ScriptHandler GetBuiltinHandler(std::string_view name);
// The number of built-ins registered in a root program.
int BuiltinCount();
