/*
 * Keeps the stack of running programs. A push saves the program counter and value-stack depth, and
 * the matching pop restores both, so the outer program resumes where it was.
 */
#include "script/script_machine.h"

#include "script/value_stack.h"

void ScriptMachine::PushProgramFrame(CBProgram* program) {
  frames.push_back({program, programCounter, GetScriptValueStack().GetDepth()});
}

void ScriptMachine::PopProgramFrame() {
  if (frames.empty()) return;
  const ProgramFrame frame = frames.back();
  frames.pop_back();
  programCounter = frame.savedCounter;
  GetScriptValueStack().PopTo(frame.savedDepth);
}

// Scans all frames, so a program waiting beneath a nested one is found too.
bool ScriptMachine::IsProgramActive(const CBProgram* program) const {
  for (const ProgramFrame& frame : frames) {
    if (frame.program == program) return true;
  }
  return false;
}

void ScriptMachine::Reset() {
  programCounter = 0;
  frames.clear();
  gosubStack.clear();
  for (auto& handler : handlers) handler = nullptr;
  pumpMessages = nullptr;
  callBase = nullptr;
}

