// The form in which the machine runs a compiled program: one step per instruction holding what the
// dispatch loop needs looked up once (the operand's variable or constant, the jump target), with
// the short sequences it runs as one step recognised. A program makes its steps on its first run
// after compiling; the instructions themselves are unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CBInstruction;
class Variant;

enum class RunForm : uint8_t {
  kHandler,        // through the machine's handler table
  kNothing,        // Entry and Label
  kPushVariable,   // Push of a variable or constant without subscripts, not by reference
  kPushSlot,       // Push of a stack slot (a local or an argument) without subscripts, not by reference
  kUpdate,         // x = x op y (op + - *): Push X, Push Y, op, Store X
  kForStep,        // a For loop's step: Push I, Push STEP, Add, Store I, Push TO, Push I, Push STEP, ForTest
  kAppend,         // s = s & x: Push S, Push X, JoinText, Store S
  kStoreVariable,  // Store into a variable without subscripts
  kStoreSlot,      // Store into a stack slot without subscripts
  kAdd,
  kSubtract,
  kMultiply,
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual,
  kEqual,
  kNotEqual,
  kJumpIfTrue,
  kJumpIfFalse,
  kGoTo,
  kForTest,
};

struct RunStep {
  CBInstruction* instruction = nullptr;
  Variant* variable = nullptr;  // the operand's variable or constant (kPushVariable, kStoreVariable, the sequences)
  int32_t operand = 0;          // the jump target, or the stack slot's offset from the top
  RunForm form = RunForm::kHandler;
};

std::vector<RunStep> PrepareRunSteps(const std::vector<std::unique_ptr<CBInstruction>>& code);
