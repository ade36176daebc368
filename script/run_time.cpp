/*
 * Fills the machine's handler table, binds the built-in functions, and can put the engine's shared
 * objects back to a fresh state. Both functions work on the process-wide objects behind the
 * accessors, so a reset affects every user of the engine.
 */
#include "script/run_time.h"

#include "script/class_registry.h"
#include "script/compile_context.h"
#include "script/date_record.h"
#include "script/object_references.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/script_files.h"
#include "script/script_machine.h"
#include "script/value_stack.h"
#include "script/vm_handlers.h"

void InstallScriptRunTime() {
  ScriptMachine& machine = GetScriptMachine();
  InstallFlowHandlers(machine.handlers);
  InstallValueHandlers(machine.handlers);
  InstallSystemHandlers(machine.handlers);
  InstallFileHandlers(machine.handlers);
  machine.pumpMessages = [](CBProgram& program) { program.PumpMessages(); };
  BindStringBuiltins();
  BindNumberBuiltins();
  BindDateBuiltins();
  BindFileBuiltins();
  BindSystemBuiltins();
}

void ResetScriptEngine() {
  GetScriptCompileContext().Reset();
  CBError& error = GetScriptError();
  error.ClearErrorList();
  error.ClearCurrent();
  error.ResetFrames();
  // The callback goes too, so a host that wants error reports must set it again after a reset.
  error.SetCallback(nullptr);
  CBStack& stack = GetScriptValueStack();
  stack.ClearAll();
  stack.Resize(CBStack::kDefaultSlots);
  GetClassTable().DeleteAll();
  GetScriptLocale() = ScriptLocale();
  GetScriptMachine().Reset();
  GetScriptObjectReferences().Clear();
  CloseAllScriptFiles();
  // Comes last, so that none of the resets above can undo what it installs.
  InstallScriptRunTime();
}
