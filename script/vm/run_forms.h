// The forms in which the machine runs a compiled program's instructions: the short sequences it
// runs as one, and the commonest instructions it runs without their handlers. A program is
// prepared for its first run after compiling: each instruction gets its form, and what the loop
// would otherwise look up on every run goes into the instruction itself (a jump's landing past
// labels, a call's statement; a called procedure's entry moves past its labels too). The
// instructions mean the same as before.
#pragma once

#include <cstdint>

class CBCode;
class CBProgram;

// The sequences (kPushStore to kStoreOperatedElementDirectly) lie in one statement and in one
// block of the code (at consecutive addresses); each runs as one while its values are plain
// numbers (strings for kAppend) and otherwise instruction by instruction.
enum class RunForm : uint8_t {
  kHandler,          // through the machine's handler table
  kNothing,          // Entry and Label
  kPush,             // Push of a variable, constant or stack slot without subscripts, not by reference
  kPushElement,      // Push of an array element by one subscript
  kStore,            // Store into a variable or stack slot without subscripts
  kStoreElement,     // Store into an array element by one subscript
  kPushStore,        // x = y: Push Y, Store X
  kPushOperate,      // Push A, Push B, op (op + - * or a comparison)
  kPushCompareJump,  // Push A, Push B, comparison, JumpIfTrue or JumpIfFalse
  kUpdate,           // x = x op y (op + - *): Push X, Push Y, op, Store X
  kForStep,          // a For loop's step: Push I, Push STEP, Add, Store I, Push TO, Push I, Push STEP, ForTest
  kAppend,           // s = s & x: Push S, Push X, JoinText, Store S (or s = s + x on strings, with Add)
  kOperateStore,     // op (+ - * or a comparison), Store
  kUpdateByElement,  // x = x op a(i) (op + - *): Push X, Push I, Push A(1), op, Store X
  kStoreOperatedElement,  // a(i) = b op c: Push I, Push B, Push C, op (+ - * or a comparison), Store A(1)
  // The two above when none of their operands is a stack slot: they run without the stack.
  kUpdateByElementDirectly,
  kStoreOperatedElementDirectly,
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
  kUpdateForStep,  // kUpdate followed in its block by a kGoToForStep (x = x op y as a loop's last statement)
  // The two element forms without the stack followed in their block by a kGoToForStep.
  kUpdateByElementForStep,
  kStoreOperatedElementForStep,
  kForTest,
  kCallScript,  // Call of a Sub or Function of the program itself
  kProcReturn,
  kOperateStoreReturn,  // kOperateStore whose next instruction, past labels, is a kProcReturn
  // kPushCompareJump and kPushOperate whose second push is of a number constant (which never
  // changes: the run does not check it again).
  kPushConstantCompareJump,
  kPushConstantOperate,
  // kPushStore followed in its block by a label or a jump that leads straight to a kProcReturn
  // (a Function's result stored at the end of a branch): the return comes next.
  kPushStoreReturn,
  // kUpdateForStep as the only statement of its loop, on a Long or Double variable other than the
  // Long counter: the loop turns in one go while its values stay plain numbers (the value, step
  // and limit read once, the variables written back whenever the loop hands over).
  kUpdateLoop,
  // kStoreOperatedElementForStep and kUpdateByElementForStep as the only statement of their loop,
  // subscripted by the Long counter: the loop turns in one go while the elements it reaches and
  // its values stay plain Longs and Doubles.
  kElementStoreLoop,
  kElementUpdateLoop,
  // kPushConstantOperate followed in its block by a kCallScript (a call on an argument such as
  // n - 1): the call comes next.
  kPushConstantOperateCall,
  kEnd,  // the record after the last instruction: the run stops
};

// Prepares `code`, the program's instructions, for a run (see above); without inline forms every
// instruction goes to its handler. The inline forms' jumps and sequences land on instructions that
// exist (the end record after the last for a jump past it). Linear in the length of the code.
void PrepareRun(CBProgram& program, CBCode& code, bool inlineForms);
