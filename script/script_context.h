// The script engine's process-wide state in one object: the virtual machine, the value stack,
// the error state, the compile context, the class table, the object references, the open script
// files, the date locale, RND's last number, the directory search of Dir and the libraries of
// Declare'd procedures. Each part keeps its accessor (GetScriptMachine, GetScriptValueStack, ...),
// which reads it from ScriptContext(); ResetScriptEngine puts the parts back for tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "script/class_registry.h"
#include "script/compiler/compile_context.h"
#include "script/values/date_record.h"
#include "script/vm/object_references.h"
#include "script/vm/run_time_state.h"
#include "script/script_error.h"
#include "script/builtins/script_files.h"
#include "script/vm/script_machine.h"
#include "script/vm/value_stack.h"

class CBDllModule;

// Where Dir stands in the folder it lists.
struct ScriptDirectorySearch {
  std::filesystem::path folder;
  std::string pattern;
  int32_t attributes = 0;
  std::unique_ptr<std::filesystem::directory_iterator> iterator;
  int dots = 0;  // "." and ".." still to offer
};

// Declared in the order the parts depend on each other: the later ones are destroyed first and
// may still reach the machine, the stack and the error state.
struct ScriptEngineContext {
  CBError error;
  CBStack valueStack{CBStack::kDefaultSlots};
  ScriptMachine machine;
  ScriptCompileContext compile;
  CClassTable classes;
  ScriptObjectReferences objectReferences;
  ScriptFileTable files;
  ScriptLocale locale;
  ScriptRandom random;
  ScriptDirectorySearch directorySearch;
  // Loaded libraries, each counted by the procedures that use it.
  std::vector<CBDllModule*> libraries;
};

ScriptEngineContext& ScriptContext();
