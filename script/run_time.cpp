#include "script/run_time.h"

#include "script/program.h"
#include "script/script_machine.h"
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
