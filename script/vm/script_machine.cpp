/*
 * Keeps the stack of running programs: a run pushes a frame with the counter and value stack depth
 * to return to, and its end restores both. BeginRun and EndRun must pair up, since an empty frame
 * list marks the outermost run.
 */
#include "script/vm/script_machine.h"

#include "platform/ui_host.h"
#include "script/script_error.h"
#include "script/vm/value_stack.h"

void ScriptMachine::PushProgramFrame(CBProgram* program) {
  frames.push_back({program, programCounter, GetScriptValueStack().GetDepth(), callBase});
  // The frame holds it now; left set, a run nested inside would take it too.
  callBase = nullptr;
}

void ScriptMachine::PopProgramFrame() {
  if (frames.empty()) return;
  const ProgramFrame frame = frames.back();
  frames.pop_back();
  programCounter = frame.savedCounter;
  GetScriptValueStack().PopTo(frame.savedDepth);
}

void ScriptMachine::BeginRun(CBProgram* program) {
  // A nested run must keep the list: its callers may still be inside a GoSub.
  if (frames.empty()) gosubStack.clear();
  PushProgramFrame(program);
  kvplatform::GetUiHost().RunIdle();
}

void ScriptMachine::EndRun() {
  PopProgramFrame();
  if (frames.empty()) GetScriptError().PopFramesTo(1);
}

bool ScriptMachine::IsProgramActive(const CBProgram* program) const {
  for (const ProgramFrame& frame : frames) {
    if (frame.program == program) return true;
  }
  return false;
}

void ScriptMachine::Reset() {
  programCounter = 0;
  handlerProgram = nullptr;
  frames.clear();
  gosubStack.clear();
  for (auto& handler : handlers) handler = nullptr;
  pumpMessages = nullptr;
  callBase = nullptr;
}

