// The formula evaluator: computes a compiled formula's value from its postfix tokens.
//
// The tokens are walked once from the first to the root with an explicit value stack, so neither
// a deeply nested formula nor a damaged token vector can exhaust the machine stack; _IF branches
// are jumps, and only the chosen branch is evaluated. A referenced cell that is not up to date is
// recalculated when it is read (pull), so no ordering of a recalculation pass is needed.
#pragma once

#include <cstdint>
#include <memory>

class KVFormula;
class KVFormulaValue;
struct FormulaEvaluationState;
struct FormulaEvaluationStateDeleter;

// Evaluates the expression whose root is the token at `root` into `result`. Errors are reported
// only through FormulaError(); the result is always a complete value.
void EvaluateFormula(const KVFormula& formula, int32_t root, KVFormulaValue& result);

// The evaluator's nesting depth and reusable stacks, kept in the formula engine context.
std::unique_ptr<FormulaEvaluationState, FormulaEvaluationStateDeleter>
MakeFormulaEvaluationState();

// A function opcode's handler: its operands in source order (an object operand last) and the
// result to write.
using KVFormulaFunction = void (*)(KVFormulaValue* operands, KVFormulaValue& result);

// The most operands a function takes (the object operand included).
inline constexpr int32_t kMaxFormulaOperands = 7;

struct KVFormulaFunctionEntry {
  int32_t operandCount = 0;
  KVFormulaFunction function = nullptr;  // null: the function cannot compute here (error 1)
};

// The handler of a function opcode (54-166), from the formula engine context's table. The
// functions of objects are registered by the library that serves the objects.
const KVFormulaFunctionEntry& GetFormulaFunction(int32_t opcode);
// Replaces the handler and keeps the operand count.
void SetFormulaFunction(int32_t opcode, KVFormulaFunction function);
// Enters a function with its operand count (up to kMaxFormulaOperands; a null handler answers
// error 1 after taking its operands). Opcodes outside 54-166 and larger counts are refused.
void RegisterFormulaFunction(int32_t opcode, int32_t operandCount, KVFormulaFunction function);
