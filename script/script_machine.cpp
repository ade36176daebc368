#include "script/script_machine.h"

#include "script/program.h"
#include "script/script_error.h"
#include "script/script_files.h"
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
}


void CBProgram::Execute() {
  ScriptMachine& machine = GetScriptMachine();
  CBError& error = GetScriptError();
  machine.PushProgramFrame(this);
  int32_t until_pump = ScriptMachine::kPumpInterval;
  const auto& code = Instructions();
  while (machine.programCounter > 0 && machine.programCounter < static_cast<int32_t>(code.size()) &&
         (parent_ == nullptr ? running_ : IsRunning())) {
    CBInstruction& instruction = *code[static_cast<size_t>(machine.programCounter++)];
    if (InstructionHandler handler = machine.handlers[instruction.opcode]) handler(instruction);
    if (error.errorFlag == 0) {
      if (--until_pump == 0) {
        until_pump = ScriptMachine::kPumpInterval;
        if (machine.pumpMessages != nullptr) machine.pumpMessages(*this);
      }
      continue;
    }
    // An error: find the frame that handles it, giving up the procedure calls that cannot.
    error.UnwindToHandler();
    error.errorFlag = 0;
    CBErrorHandler* frame = &error.Innermost();
    while ((frame->resumeNext == 0 && frame->handlerTarget == 0) || frame->inHandler != 0) {
      if (!frame->outer) {
        frame = nullptr;
        break;
      }
      error.PopHandler();
      frame = &error.Innermost();
    }
    int32_t next = 0;
    if (frame != nullptr) {
      if (frame->resumeNext != 0) {
        next = frame->NextStatementIndex();
      } else {
        next = frame->handlerTarget;
        frame->inHandler = 1;
      }
    }
    if (next == 0) {
      error.ReportRuntimeError();
      SetRunning(false);
      CloseAllScriptFiles();
      machine.programCounter = 0;
      break;
    }
    machine.programCounter = next;
  }
  machine.PopProgramFrame();
}
