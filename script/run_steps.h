// The form in which the machine runs a compiled program: one step per instruction holding what the
// dispatch loop needs looked up once (the operand's variable or constant, the jump target), with
// the short sequences it runs as one step recognised. A program makes its steps on its first run
// after compiling; the instructions themselves are unchanged.
#pragma once

#include <cstdint>
#include <vector>

class CBProgram;
class CMethodItem;
class Variant;

enum class RunForm : uint8_t {
  kHandler,          // through the machine's handler table
  kNothing,          // Entry and Label (they go on past the labels that follow)
  kPush,             // Push of a variable, constant or stack slot without subscripts, not by reference
  kPushElement,      // Push of an array element by one subscript
  kStore,            // Store into a variable or stack slot without subscripts
  kStoreElement,     // Store into an array element by one subscript
  kPushStore,        // x = y: Push Y, Store X
  kPushOperate,      // Push A, Push B, op (op + - * or a comparison)
  kPushCompareJump,  // Push A, Push B, comparison, JumpIfTrue or JumpIfFalse
  kUpdate,           // x = x op y (op + - *): Push X, Push Y, op, Store X
  kForStep,          // a For loop's step: Push I, Push STEP, Add, Store I, Push TO, Push I, Push STEP, ForTest
  kAppend,           // s = s & x: Push S, Push X, JoinText, Store S
  kOperateStore,     // op (+ - * or a comparison), Store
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
  kGoToForStep,  // a jump back to a For loop's step (kForStep), which runs at once
  kForTest,
  kCallScript,  // Call of a Sub or Function of the program itself
  kProcReturn,
  kEnd,  // the step after the last instruction: the run stops
};

// What a call of the program's own Sub or Function needs beyond its step: the statement's first
// instruction, and the values the statement's instructions before the call leave on the stack (the
// call's error frame keeps them).
struct RunCall {
  CMethodItem* procedure = nullptr;
  int32_t statementStart = 0;
  int32_t statementGrowth = 0;
};

// The sequences (kPushStore to kOperateStore) lie in one statement; each runs as one step while its
// values are plain numbers (strings for kAppend) and otherwise instruction by instruction. Step i
// belongs to instruction i; the step keeps only what the loop reads on its fast paths, so that a
// program of millions of instructions adds little to them.
struct RunStep {
  union {
    Variant* variable = nullptr;  // the operand's variable or constant (null for a stack slot)
    CMethodItem* procedure;       // kProcReturn
    const RunCall* call;          // kCallScript
  };
  // The jump target (past the labels there, which do nothing), or the stack slot's offset from
  // the top.
  int32_t operand = 0;
  int16_t opcode = 0;
  uint8_t declaredType = 0;  // the operand's
  RunForm form = RunForm::kHandler;
};

// The steps of the code (step i is instruction i) and the end step after them; without inline
// forms every instruction's step goes to its handler. The inline forms' jumps and sequences land
// on steps that exist (the end step for a jump outside the code). The steps of calls point into
// `calls`, which the function fills.
std::vector<RunStep> PrepareRunSteps(CBProgram& program, bool inline_forms, std::vector<RunCall>& calls);
