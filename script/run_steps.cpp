/*
 * Sorts the instructions of a compiled program into forms and looks up their operands once, so
 * that running a step needs no further lookup. PrepareRunSteps walks the code and asks FormOf for
 * the form of each instruction; a Push goes on to PushForm, which tries the sequence recognisers.
 * These read ahead from the Push and change nothing. Only the first instruction of a sequence gets
 * the sequence's form, while the ones after it are classified on their own as well. The steps hold
 * raw pointers into the code and its symbols, which must outlive them.
 */
#include "script/run_steps.h"

#include "script/instruction.h"
#include "script/symbol_table.h"

namespace {

using Code = std::vector<std::unique_ptr<CBInstruction>>;

// Operands declared kVtReference are turned down too, so a by-reference push ends up with the
// handler.
bool WithoutSubscripts(const CBOperand* operand) {
  return operand != nullptr && operand->count == 0 && operand->declaredType != kVtReference;
}

// The variable or constant of an operand that needs neither subscripts nor the stack.
Variant* DirectVariable(const CBOperand* operand) {
  if (!WithoutSubscripts(operand)) return nullptr;
  if (operand->kind == CBOperand::kSymbol && operand->symbol != nullptr) return &operand->symbol->variable;
  if (operand->kind == CBOperand::kConstant) return operand->constant.get();
  return nullptr;
}

bool IsDirectPush(const CBInstruction& instruction) {
  return instruction.opcode == kOpPush && DirectVariable(instruction.operand.get()) != nullptr;
}

// Looks at the subscripts of b only: the callers have passed a through IsDirectPush, which also
// rules out two null symbols comparing equal.
bool SameSymbol(const CBInstruction& a, const CBInstruction& b) {
  return a.operand != nullptr && b.operand != nullptr && a.operand->kind == CBOperand::kSymbol &&
         b.operand->kind == CBOperand::kSymbol && a.operand->symbol == b.operand->symbol && b.operand->count == 0;
}

// 0 means no jump target, so a label operand whose value is 0 counts as none too.
int32_t LabelTarget(const CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  return operand != nullptr && operand->kind == CBOperand::kLabel ? operand->value : 0;
}

// x = x op y (op + - *) on a variable: Push X, Push Y, op, Store X in one statement.
bool IsUpdate(const Code& code, size_t i) {
  const CBInstruction& push = *code[i];
  // The target must be the left operand: x = x - 5 matches, x = 5 - x does not, because its first
  // push is a constant. With 10 instructions, i = 6 is the last start within the bound (6 + 3 =
  // 9).
  if (i + 3 >= code.size() || !IsDirectPush(push) || push.operand->kind != CBOperand::kSymbol) return false;
  const int16_t op = code[i + 2]->opcode;
  const CBInstruction& store = *code[i + 3];
  return IsDirectPush(*code[i + 1]) && (op == kOpAdd || op == kOpSubtract || op == kOpMultiply) &&
         store.opcode == kOpStore && SameSymbol(push, store) && store.statement == push.statement;
}

// The step of a For loop: Push I, Push STEP, Add, Store I, Push TO, Push I, Push STEP, ForTest.
bool IsForStep(const Code& code, size_t i) {
  // The first four instructions are themselves an update, so whatever passes here passes IsUpdate
  // as well.
  if (i + 7 >= code.size() || !IsUpdate(code, i) || code[i + 2]->opcode != kOpAdd) return false;
  const CBInstruction& step = *code[i + 1];
  const CBInstruction& step_again = *code[i + 6];
  return IsDirectPush(*code[i + 4]) && code[i + 5]->opcode == kOpPush && SameSymbol(*code[i], *code[i + 5]) &&
         step_again.opcode == kOpPush && step_again.operand != nullptr &&
         step_again.operand->kind == step.operand->kind && step_again.operand->symbol == step.operand->symbol &&
         step_again.operand->constant == nullptr && code[i + 7]->opcode == kOpForTest && LabelTarget(*code[i + 7]) != 0;
}

// s = s & x: Push S, Push X, JoinText, Store S in one statement, S a variable or a stack slot.
bool IsAppend(const Code& code, size_t i) {
  if (i + 3 >= code.size()) return false;
  const CBInstruction& push = *code[i];
  const CBOperand* target = push.operand.get();
  const CBInstruction& value = *code[i + 1];
  const CBInstruction& join = *code[i + 2];
  const CBInstruction& store = *code[i + 3];
  if (!WithoutSubscripts(target)) return false;
  if (target->kind != CBOperand::kSymbol && target->kind != CBOperand::kStackSlot) return false;
  // Unlike the second operand of an update, the joined value may be a stack slot, since only its
  // subscripts and declared type are tested.
  if (value.opcode != kOpPush || !WithoutSubscripts(value.operand.get()) || join.opcode != kOpJoinText ||
      store.opcode != kOpStore || store.operand == nullptr || store.operand->count != 0 ||
      store.operand->kind != target->kind) {
    return false;
  }
  if (value.statement != push.statement || store.statement != push.statement) return false;
  // Two operands without a symbol would compare equal, hence the null test.
  if (target->kind == CBOperand::kSymbol) return store.operand->symbol == target->symbol && target->symbol != nullptr;
  return store.operand->value == target->value;
}

RunForm PushForm(const Code& code, size_t i) {
  const CBOperand* operand = code[i]->operand.get();
  // The For step has to be tried before the update it begins with; the other way round it would
  // never be found.
  if (IsForStep(code, i)) return RunForm::kForStep;
  if (IsUpdate(code, i)) return RunForm::kUpdate;
  if (IsAppend(code, i)) return RunForm::kAppend;
  if (DirectVariable(operand) != nullptr) return RunForm::kPushVariable;
  if (WithoutSubscripts(operand) && operand->kind == CBOperand::kStackSlot) return RunForm::kPushSlot;
  return RunForm::kHandler;
}

// Stores with subscripts, or to anything but a resolved symbol or a stack slot, are left to the
// handler.
RunForm StoreForm(const CBOperand* operand) {
  if (operand == nullptr || operand->count != 0) return RunForm::kHandler;
  if (operand->kind == CBOperand::kSymbol && operand->symbol != nullptr) return RunForm::kStoreVariable;
  if (operand->kind == CBOperand::kStackSlot) return RunForm::kStoreSlot;
  return RunForm::kHandler;
}

RunForm FormOf(const Code& code, size_t i) {
  const CBInstruction& instruction = *code[i];
  switch (instruction.opcode) {
    case kOpEntry:
    case kOpLabel: return RunForm::kNothing;
    case kOpPush: return instruction.operand == nullptr ? RunForm::kHandler : PushForm(code, i);
    case kOpStore: return StoreForm(instruction.operand.get());
    case kOpAdd: return RunForm::kAdd;
    case kOpSubtract: return RunForm::kSubtract;
    case kOpMultiply: return RunForm::kMultiply;
    case kOpLess: return RunForm::kLess;
    case kOpGreater: return RunForm::kGreater;
    case kOpLessEqual: return RunForm::kLessEqual;
    case kOpGreaterEqual: return RunForm::kGreaterEqual;
    case kOpEqual: return RunForm::kEqual;
    case kOpNotEqual: return RunForm::kNotEqual;
    case kOpJumpIfTrue: return RunForm::kJumpIfTrue;
    case kOpJumpIfFalse: return RunForm::kJumpIfFalse;
    case kOpGoTo: return RunForm::kGoTo;
    // A test without a jump target stays with the handler.
    case kOpForTest: return LabelTarget(instruction) != 0 ? RunForm::kForTest : RunForm::kHandler;
    default: return RunForm::kHandler;
  }
}

}  // namespace

std::vector<RunStep> PrepareRunSteps(const Code& code) {
  std::vector<RunStep> steps(code.size());
  for (size_t i = 0; i < code.size(); ++i) {
    CBInstruction& instruction = *code[i];
    RunStep& step = steps[i];
    // The code's unique_ptr owns the instruction, so this address survives a reallocation of the
    // vector but not the removal of the instruction.
    step.instruction = &instruction;
    step.form = FormOf(code, i);
    const CBOperand* operand = instruction.operand.get();
    if (operand == nullptr) continue;
    // Labels and stack slots are plain numbers, whatever their count; an operand of another kind
    // that has subscripts gets neither number nor variable and keeps the step's defaults.
    if (operand->kind == CBOperand::kLabel) {
      step.operand = operand->value;
    } else if (operand->kind == CBOperand::kStackSlot) {
      step.operand = operand->value;
    } else if (operand->count == 0) {
      // By-reference operands get their variable here as well, although their pushes run as
      // kHandler.
      step.variable = operand->kind == CBOperand::kSymbol && operand->symbol != nullptr ? &operand->symbol->variable
                      : operand->kind == CBOperand::kConstant                           ? operand->constant.get()
                                                                                        : nullptr;
    }
  }
  return steps;
}
