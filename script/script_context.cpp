/*
 * Keeps the engine's shared state in one function-local static and hands out references to its
 * parts.
 */
#include "script/script_context.h"

ScriptEngineContext& ScriptContext() {
  // Built on the first call. The parts' constructors must not call an accessor, as re-entering
  // this initialisation is undefined behaviour.
  static ScriptEngineContext context;
  return context;
}

CBError& GetScriptError() { return ScriptContext().error; }
CBStack& GetScriptValueStack() { return ScriptContext().valueStack; }
ScriptMachine& GetScriptMachine() { return ScriptContext().machine; }
ScriptCompileContext& GetScriptCompileContext() { return ScriptContext().compile; }
CClassTable& GetClassTable() { return ScriptContext().classes; }
ScriptObjectReferences& GetScriptObjectReferences() { return ScriptContext().objectReferences; }
ScriptFileTable& GetScriptFileTable() { return ScriptContext().files; }
ScriptLocale& GetScriptLocale() { return ScriptContext().locale; }
ScriptRandom& GetScriptRandom() { return ScriptContext().random; }
