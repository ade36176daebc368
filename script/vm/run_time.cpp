/*
 * Fills the machine's handler table and message pump, binds the built-in functions, and can return
 * the shared engine state to its start. The reset ends by installing again, after the machine's
 * own reset has emptied the handler table and the pump.
 */
#include "script/vm/run_time.h"

#include "script/program.h"
#include "script/script_context.h"
#include "script/vm/vm_handlers.h"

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
  error.SetCallback(nullptr);
  CBStack& stack = GetScriptValueStack();
  // Drops every value and sets the depth to 0 first, so Resize then builds the default count from
  // empty slots.
  stack.ClearAll();
  stack.Resize(CBStack::kDefaultSlots);
  GetClassTable().DeleteAll();
  GetScriptLocale() = ScriptLocale();
  GetScriptMachine().Reset();
  GetScriptObjectReferences().Clear();
  CloseAllScriptFiles();
  ScriptContext().directorySearch = ScriptDirectorySearch();
  ScriptContext().random = ScriptRandom();
  InstallScriptRunTime();
}
