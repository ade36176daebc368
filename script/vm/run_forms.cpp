#include "script/vm/run_forms.h"

#include "script/function_table.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/compiler/symbol_table.h"
#include "script/vm/vm_numbers.h"
#include "script/vm/vm_support.h"

using vm::LabelTarget;

namespace {

using Code = CBCode;

bool WithoutSubscripts(const CBOperand* operand) {
  return operand != nullptr && operand->count == 0 && operand->declaredType != kVtReference;
}

// The variable or constant of an operand that needs neither subscripts nor the stack.
Variant* DirectVariable(const CBOperand* operand) {
  if (!WithoutSubscripts(operand)) return nullptr;
  if (operand->kind == CBOperand::kSymbol && operand->Symbol() != nullptr) return &operand->Symbol()->variable;
  if (operand->kind == CBOperand::kConstant) return operand->Constant();
  return nullptr;
}

bool IsDirectPush(const CBInstruction& instruction) {
  return instruction.opcode == kOpPush && DirectVariable(instruction.operand.get()) != nullptr;
}

bool SameSymbol(const CBInstruction& a, const CBInstruction& b) {
  return a.operand != nullptr && b.operand != nullptr && a.operand->kind == CBOperand::kSymbol &&
         b.operand->kind == CBOperand::kSymbol && a.operand->Symbol() == b.operand->Symbol() && b.operand->count == 0;
}

bool IsPlainPush(const CBInstruction& instruction);
bool IsNumberOperation(int16_t opcode);

// The instructions from i on (count of them) exist, belong to one statement and lie in one block.
bool OneStatement(const Code& code, size_t i, size_t count) {
  if (i + count > static_cast<size_t>(code.Count())) return false;
  if (!CBCode::InOneBlock(static_cast<int32_t>(i), static_cast<int32_t>(count))) return false;
  for (size_t k = 1; k < count; ++k) {
    if (code[i + k].startsStatement) return false;
  }
  return true;
}

// A variable or frame slot with one subscript (an array element). A stack slot runs inline only
// with its place in its procedure's frame.
bool IsElement(const CBOperand* operand) {
  return operand != nullptr && operand->count == 1 && operand->declaredType != kVtReference &&
         ((operand->kind == CBOperand::kSymbol && operand->Symbol() != nullptr) || operand->HasFrameSlot());
}

// x = x op y (op + - *) on a variable: Push X, Push Y, op, Store X in one statement.
bool IsUpdate(const Code& code, size_t i) {
  const CBInstruction& push = code[i];
  if (i + 3 >= static_cast<size_t>(code.Count()) || !IsDirectPush(push) || push.operand->kind != CBOperand::kSymbol) return false;
  const int16_t op = code[i + 2].opcode;
  const CBInstruction& store = code[i + 3];
  return IsDirectPush(code[i + 1]) && (op == kOpAdd || op == kOpSubtract || op == kOpMultiply) &&
         store.opcode == kOpStore && SameSymbol(push, store) && OneStatement(code, i, 4);
}

// x = x op a(i) (op + - *): Push X, Push I, Push A(1), op, Store X in one statement.
bool IsUpdateByElement(const Code& code, size_t i) {
  if (!OneStatement(code, i, 5) || !IsDirectPush(code[i]) || code[i].operand->kind != CBOperand::kSymbol) return false;
  const int16_t op = code[i + 3].opcode;
  return IsPlainPush(code[i + 1]) && code[i + 2].opcode == kOpPush && IsElement(code[i + 2].operand.get()) &&
         (op == kOpAdd || op == kOpSubtract || op == kOpMultiply) && code[i + 4].opcode == kOpStore &&
         SameSymbol(code[i], code[i + 4]);
}

// a(i) = b op c: Push I, Push B, Push C, op, Store A(1) in one statement.
bool IsStoreOperatedElement(const Code& code, size_t i) {
  return OneStatement(code, i, 5) && IsPlainPush(code[i]) && IsPlainPush(code[i + 1]) && IsPlainPush(code[i + 2]) &&
         IsNumberOperation(code[i + 3].opcode) && code[i + 4].opcode == kOpStore && IsElement(code[i + 4].operand.get());
}

// The step of a For loop: Push I, Push STEP, Add, Store I, Push TO, Push I, Push STEP, ForTest.
bool IsForStep(const Code& code, size_t i) {
  if (i + 7 >= static_cast<size_t>(code.Count()) || !CBCode::InOneBlock(static_cast<int32_t>(i), 8) ||
      !IsUpdate(code, i) || code[i + 2].opcode != kOpAdd) {
    return false;
  }
  const CBInstruction& step = code[i + 1];
  const CBInstruction& stepAgain = code[i + 6];
  return IsDirectPush(code[i + 4]) && code[i + 5].opcode == kOpPush && SameSymbol(code[i], code[i + 5]) &&
         stepAgain.opcode == kOpPush && stepAgain.operand != nullptr &&
         stepAgain.operand->kind == step.operand->kind && stepAgain.operand->Symbol() == step.operand->Symbol() &&
         stepAgain.operand->Constant() == nullptr && code[i + 7].opcode == kOpForTest && LabelTarget(code[i + 7]) != 0;
}

// Whether s = s + x surely joins strings when both hold one (the run checks): x is a string
// constant or s a String variable. Anything else runs as an update of numbers first.
bool MayAddStrings(const CBOperand* target, const CBOperand* value) {
  if (const Variant* constant = value->Constant(); constant != nullptr) {
    const uint8_t type = constant->GetEffectiveType();
    if (type == kVtString || type == kVtText) return true;
  }
  return target->kind == CBOperand::kSymbol && target->Symbol() != nullptr &&
         target->Symbol()->variable.staticType == kVtString;
}

// s = s & x (or s = s + x as above): Push S, Push X, JoinText (Add), Store S in one statement, S
// a variable or a stack slot.
bool IsAppend(const Code& code, size_t i) {
  if (i + 3 >= static_cast<size_t>(code.Count())) return false;
  const CBInstruction& push = code[i];
  const CBOperand* target = push.operand.get();
  const CBInstruction& value = code[i + 1];
  const CBInstruction& join = code[i + 2];
  const CBInstruction& store = code[i + 3];
  if (!WithoutSubscripts(target)) return false;
  if (target->kind != CBOperand::kSymbol && target->kind != CBOperand::kStackSlot) return false;
  if (value.opcode != kOpPush || !WithoutSubscripts(value.operand.get()) ||
      (join.opcode != kOpJoinText && (join.opcode != kOpAdd || !MayAddStrings(target, value.operand.get()))) ||
      store.opcode != kOpStore || store.operand == nullptr || store.operand->count != 0 ||
      store.operand->kind != target->kind) {
    return false;
  }
  if (!OneStatement(code, i, 4)) return false;
  if (target->kind == CBOperand::kSymbol) return store.operand->Symbol() == target->Symbol() && target->Symbol() != nullptr;
  return store.operand->value == target->value;
}

// None of the instructions from i on (count of them) names a stack slot.
bool NamesNoStackSlot(const Code& code, size_t i, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    if (code[i + k].operand != nullptr && code[i + k].operand->kind == CBOperand::kStackSlot) return false;
  }
  return true;
}

// A push of a variable, constant or stack slot without subscripts.
bool IsPlainPush(const CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  return instruction.opcode == kOpPush &&
         (DirectVariable(operand) != nullptr || (WithoutSubscripts(operand) && operand->HasFrameSlot()));
}

bool IsPlainStore(const CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  return instruction.opcode == kOpStore && operand != nullptr && operand->count == 0 &&
         ((operand->kind == CBOperand::kSymbol && operand->Symbol() != nullptr) || operand->HasFrameSlot());
}


bool IsComparison(int16_t opcode) { return opcode >= kOpLess && opcode <= kOpNotEqual; }

bool IsNumberOperation(int16_t opcode) {
  return opcode == kOpAdd || opcode == kOpSubtract || opcode == kOpMultiply || IsComparison(opcode);
}

RunForm PushForm(const Code& code, size_t i) {
  if (IsForStep(code, i)) return RunForm::kForStep;
  if (IsAppend(code, i)) return RunForm::kAppend;
  if (IsUpdate(code, i)) return RunForm::kUpdate;
  if (IsUpdateByElement(code, i)) {
    return NamesNoStackSlot(code, i, 5) ? RunForm::kUpdateByElementDirectly : RunForm::kUpdateByElement;
  }
  if (IsStoreOperatedElement(code, i)) {
    return NamesNoStackSlot(code, i, 5) ? RunForm::kStoreOperatedElementDirectly : RunForm::kStoreOperatedElement;
  }
  if (IsElement(code[i].operand.get())) return RunForm::kPushElement;
  if (!IsPlainPush(code[i])) return RunForm::kHandler;
  if (OneStatement(code, i, 4) && IsPlainPush(code[i + 1]) && IsComparison(code[i + 2].opcode) &&
      (code[i + 3].opcode == kOpJumpIfTrue || code[i + 3].opcode == kOpJumpIfFalse) && LabelTarget(code[i + 3]) != 0) {
    return RunForm::kPushCompareJump;
  }
  if (OneStatement(code, i, 3) && IsPlainPush(code[i + 1]) && IsNumberOperation(code[i + 2].opcode)) {
    return RunForm::kPushOperate;
  }
  if (OneStatement(code, i, 2) && IsPlainStore(code[i + 1])) return RunForm::kPushStore;
  return RunForm::kPush;
}

RunForm StoreForm(const CBInstruction& store) {
  if (IsPlainStore(store)) return RunForm::kStore;
  if (IsElement(store.operand.get())) return RunForm::kStoreElement;
  return RunForm::kHandler;
}

// A call of a compiled Sub or Function of the calling program (the function tables do not change
// without a compile, which makes new instructions).
bool IsOwnScriptProcedure(CBProgram& program, const CBInstruction& call) {
  const CBOperand* operand = call.operand.get();
  if (operand == nullptr || operand->Procedure() == nullptr || operand->Procedure()->GetKind() != CFunctionItem::kScript) {
    return false;
  }
  const auto* procedure = static_cast<const CFunctionItem*>(operand->Procedure());
  return procedure->GetEntryIndex() > 0 && program.FindProgramOfProcedure(procedure) == &program;
}

RunForm OperatorForm(int16_t opcode) {
  switch (opcode) {
    case kOpAdd: return RunForm::kAdd;
    case kOpSubtract: return RunForm::kSubtract;
    case kOpMultiply: return RunForm::kMultiply;
    case kOpLess: return RunForm::kLess;
    case kOpGreater: return RunForm::kGreater;
    case kOpLessEqual: return RunForm::kLessEqual;
    case kOpGreaterEqual: return RunForm::kGreaterEqual;
    case kOpEqual: return RunForm::kEqual;
    default: return RunForm::kNotEqual;
  }
}

RunForm FormOf(CBProgram& program, const Code& code, size_t i) {
  const CBInstruction& instruction = code[i];
  switch (instruction.opcode) {
    case kOpEntry:
    case kOpLabel: return RunForm::kNothing;
    case kOpPush: return instruction.operand == nullptr ? RunForm::kHandler : PushForm(code, i);
    case kOpStore: return StoreForm(instruction);
    case kOpAdd:
    case kOpSubtract:
    case kOpMultiply:
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual:
    case kOpEqual:
    case kOpNotEqual:
      if (OneStatement(code, i, 2) && IsPlainStore(code[i + 1])) return RunForm::kOperateStore;
      return OperatorForm(instruction.opcode);
    // A jump to 0 ends the run: its handler does that.
    case kOpJumpIfTrue: return LabelTarget(instruction) != 0 ? RunForm::kJumpIfTrue : RunForm::kHandler;
    case kOpJumpIfFalse: return LabelTarget(instruction) != 0 ? RunForm::kJumpIfFalse : RunForm::kHandler;
    case kOpGoTo: return LabelTarget(instruction) != 0 ? RunForm::kGoTo : RunForm::kHandler;
    case kOpForTest: return LabelTarget(instruction) != 0 ? RunForm::kForTest : RunForm::kHandler;
    case kOpCall: return IsOwnScriptProcedure(program, instruction) ? RunForm::kCallScript : RunForm::kHandler;
    case kOpProcReturn:
      return instruction.operand != nullptr && instruction.operand->Procedure() != nullptr ? RunForm::kProcReturn
                                                                                         : RunForm::kHandler;
    default: return RunForm::kHandler;
  }
}

// The constant a push copies as it stands (a number of the operand's declared type); null for any
// other instruction. Constants never change, so the run need not check it again.
const Variant* PushedNumberConstant(const CBInstruction& push) {
  const CBOperand* operand = push.operand.get();
  if (push.opcode != kOpPush || !WithoutSubscripts(operand) || operand->Constant() == nullptr) return nullptr;
  const Variant& value = *operand->Constant();
  // The same test the run makes on a pushed value, so the form may skip it.
  return vm::IsPushedAsItStands(value, operand->declaredType) ? &value : nullptr;
}

// A label, which does nothing. It has no operand: preparing the code keeps the label's landing in
// the value of its operand.
bool IsLabel(const CBInstruction& instruction) { return instruction.opcode == kOpLabel && !instruction.operand; }

// Whether the kUpdateForStep at `index` is its loop's only statement (the step's test falls
// through to it) on a variable declared Long or Double, the counter declared Long, and neither
// the counter nor the value is the updated variable (the run checks their references again).
bool IsWholeUpdateLoop(const Code& code, int32_t index) {
  const int32_t stepAt = code[index + 4].operand->value;
  if (stepAt + 8 != index) return false;
  const CSymbolItem* target = code[index].operand->Symbol();
  const CSymbolItem* loopCounter = code[stepAt].operand->Symbol();
  const CBOperand& value = *code[index + 1].operand;
  const uint8_t type = target->variable.staticType;
  return (type == kVtLong || type == kVtDouble) && loopCounter != nullptr && loopCounter != target &&
         loopCounter->variable.staticType == kVtLong &&
         (value.kind != CBOperand::kSymbol || value.Symbol() != target);
}

// Whether the element form at `index` (without the stack, followed by the jump to its loop's
// step) is its loop's only statement, with the counter declared Long (the run checks the rest).
bool IsWholeElementLoop(const Code& code, int32_t index) {
  const int32_t stepAt = code[index + 5].operand->value;
  if (stepAt + 8 != index) return false;
  const CSymbolItem* loopCounter = code[stepAt].operand->Symbol();
  return loopCounter != nullptr && loopCounter->variable.staticType == kVtLong;
}

// The landing of a jump to `index`: the first instruction from there on that is not a label, the
// end record when there is none or the index lies outside the code.
int32_t Landing(const Code& code, int32_t index) {
  const int32_t end = code.Count();
  if (index <= 0 || index >= end) return end;
  const CBInstruction& target = code[index];
  return IsLabel(target) ? target.operand->value : index;
}

}  // namespace

#if defined(__clang__)
constexpr bool kRunsArgumentCallsAsOne = true;
#else
constexpr bool kRunsArgumentCallsAsOne = false;
#endif

void PrepareRun(CBProgram& program, CBCode& code, bool inlineForms) {
  const int32_t end = code.Count();
  code.EndRecord();
  // First each label's landing, from the end, so that a run of consecutive labels costs no more
  // than its length: a label goes on past the labels that follow it. A label has no operand: the
  // operand's value keeps the landing.
  int32_t landing = end;
  for (int32_t index = end - 1; index > 0; --index) {
    CBInstruction& instruction = code[index];
    if (IsLabel(instruction)) {
      instruction.operand->value = landing;
    } else {
      landing = index;
    }
  }
  // Then the jumps land there (a landing of a landing is itself: preparing again changes nothing).
  for (int32_t index = 1; index < end; ++index) {
    CBInstruction& instruction = code[index];
    CBOperand* operand = instruction.operand.get();
    if (operand != nullptr && operand->kind == CBOperand::kLabel && operand->value != 0) {
      operand->value = Landing(code, operand->value);
    }
  }
  for (int32_t index = 0; index < end; ++index) {
    CBInstruction& instruction = code[index];
    const RunForm form = inlineForms ? FormOf(program, code, static_cast<size_t>(index)) : RunForm::kHandler;
    if (form == RunForm::kCallScript) {
      // The call keeps its statement; the procedure is entered past the labels at its entry.
      const int32_t start = program.StatementStart(index);
      instruction.operand->value = start;
      const int32_t growth = instruction.depth - code[start].depth;
      instruction.lineStep = growth >= 0 && growth < CBInstruction::kCallGrowthUnnoted
                                 ? static_cast<uint8_t>(growth)
                                 : CBInstruction::kCallGrowthUnnoted;
      auto* procedure = static_cast<CFunctionItem*>(instruction.operand->Procedure());
      procedure->SetEntryIndex(Landing(code, procedure->GetEntryIndex()));
      const Variant* resultStart = PushedNumberConstant(code[procedure->GetEntryIndex()]);
      procedure->SetResultStart(resultStart);
      procedure->SetBodyStep(resultStart != nullptr ? &code[procedure->GetEntryIndex() + 1] : nullptr);
    }
    instruction.runForm = form;
  }
  for (int32_t index = 1; index < end; ++index) {
    CBInstruction& instruction = code[index];
    if (instruction.runForm == RunForm::kGoTo && code[instruction.operand->value].runForm == RunForm::kForStep) {
      instruction.runForm = RunForm::kGoToForStep;
    }
  }
  for (int32_t index = 1; index + 4 < end; ++index) {
    CBInstruction& instruction = code[index];
    if (instruction.runForm == RunForm::kUpdate && CBCode::InOneBlock(index, 5) &&
        code[index + 4].runForm == RunForm::kGoToForStep) {
      instruction.runForm = IsWholeUpdateLoop(code, index) ? RunForm::kUpdateLoop : RunForm::kUpdateForStep;
    }
  }
  for (int32_t index = 1; index + 5 < end; ++index) {
    CBInstruction& instruction = code[index];
    const RunForm form = instruction.runForm;
    if ((form != RunForm::kUpdateByElementDirectly && form != RunForm::kStoreOperatedElementDirectly) ||
        !CBCode::InOneBlock(index, 6) || code[index + 5].runForm != RunForm::kGoToForStep) {
      continue;
    }
    const bool whole = IsWholeElementLoop(code, index);
    instruction.runForm = form == RunForm::kUpdateByElementDirectly
                              ? (whole ? RunForm::kElementUpdateLoop : RunForm::kUpdateByElementForStep)
                              : (whole ? RunForm::kElementStoreLoop : RunForm::kStoreOperatedElementForStep);
  }
  for (int32_t index = 1; index + 1 < end; ++index) {
    CBInstruction& instruction = code[index];
    // The operator has no operand: its value keeps where the return lies.
    if (instruction.runForm != RunForm::kOperateStore || instruction.operand) continue;
    if (const int32_t next = Landing(code, index + 2); next < end && code[next].runForm == RunForm::kProcReturn) {
      instruction.runForm = RunForm::kOperateStoreReturn;
      instruction.operand->value = next;
    }
  }
  for (int32_t index = 1; index + 2 < end; ++index) {
    CBInstruction& instruction = code[index];
    if (instruction.runForm != RunForm::kPushStore || !CBCode::InOneBlock(index, 3)) continue;
    // A label's operand value and a jump's are their landings (see above).
    const CBInstruction& after = code[index + 2];
    if ((IsLabel(after) || (after.opcode == kOpGoTo && after.runForm == RunForm::kGoTo)) &&
        after.operand->value < end && code[after.operand->value].runForm == RunForm::kProcReturn) {
      instruction.runForm = RunForm::kPushStoreReturn;
    }
  }
  for (int32_t index = 1; index + 1 < end; ++index) {
    CBInstruction& instruction = code[index];
    const RunForm form = instruction.runForm;
    if ((form != RunForm::kPushCompareJump && form != RunForm::kPushOperate) ||
        PushedNumberConstant(code[index + 1]) == nullptr) {
      continue;
    }
    instruction.runForm =
        form == RunForm::kPushCompareJump ? RunForm::kPushConstantCompareJump : RunForm::kPushConstantOperate;
  }
  // Only with clang: there the call's own copy of its code after the argument saves the table's
  // jump (Fibonacci -6 % instructions), while gcc allocates the whole loop worse around a second
  // way into a call (+2 %), so its loop has no such form.
  for (int32_t index = 1; kRunsArgumentCallsAsOne && index + 3 < end; ++index) {
    CBInstruction& instruction = code[index];
    if (instruction.runForm == RunForm::kPushConstantOperate && CBCode::InOneBlock(index, 4) &&
        code[index + 3].runForm == RunForm::kCallScript) {
      instruction.runForm = RunForm::kPushConstantOperateCall;
    }
  }
}
