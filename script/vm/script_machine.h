// The state of the script virtual machine that exists once per process: the program counter,
// the stack of active programs and the handler table indexed by opcode. The run time installs the
// instruction handlers; CBProgram::Execute runs them.
#pragma once

#include <cstdint>
#include <vector>

#include "script/instruction.h"

class CBErrorHandler;
class CBProgram;

using InstructionHandler = void (*)(CBInstruction& instruction);

struct ProgramFrame {
  CBProgram* program;
  int32_t savedCounter;
  int32_t savedDepth;
  // The handler frame of the call into another program that this run serves (null for other
  // runs): see ScriptMachine::callBase.
  CBErrorHandler* callBase;
};

class ScriptMachine {
 public:
  void PushProgramFrame(CBProgram* program);
  // The start and end of CBProgram::Execute: the frame, the application's idle processing as a
  // run begins, and what an outermost run leaves behind (GoSub return indexes of runs that ended
  // inside a GoSub, handler frames of runs that ended inside procedures) dropped.
  void BeginRun(CBProgram* program);
  void EndRun();
  // Restores the counter and pops the value stack down to the frame's depth.
  void PopProgramFrame();
  CBProgram* CurrentProgram() const { return frames.empty() ? nullptr : frames.back().program; }
  bool IsProgramActive(const CBProgram* program) const;
  void Reset();

  int32_t programCounter = 0;
  // The program whose instruction's handler runs: the one whose Execute runs (or whose procedure
  // CBProgram::CallProcedure calls from outside a run). Instructions keep no pointer to it.
  CBProgram* handlerProgram = nullptr;
  std::vector<ProgramFrame> frames;
  // Return indexes of GoSub, shared by every program and procedure. A GoSub beyond the limit
  // fails with "Out of stack space" instead of taking memory without end.
  std::vector<int32_t> gosubStack;
  static constexpr size_t kMaxGoSubDepth = size_t{1} << 20;
  InstructionHandler handlers[kOpcodeCount] = {};
  // Called between instructions when no error is pending (the host's message pump); once every
  // kPumpInterval jumps, calls, returns and instructions that run through their handlers, which
  // keeps the cost of a pump off the instructions themselves. Every loop and every recursion
  // passes a jump or a call; a straight run of instructions ends.
  void (*pumpMessages)(CBProgram& program) = nullptr;
  static constexpr int32_t kPumpInterval = 64;
  // Set by a call into another program's procedure for the Execute it starts (the next pushed
  // frame takes it): the handler frame of that call. An error that no frame from the innermost out
  // to it handles leaves the call and goes back to the caller's loop, whose handlers refer to the
  // caller's instructions.
  CBErrorHandler* callBase = nullptr;
};

// The process-wide machine (in ScriptContext()).
ScriptMachine& GetScriptMachine();
