#include "formula/formula_evaluator.h"

#include <cmath>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "formula/formula_engine_context.h"
#include "formula/formula_functions.h"
#include "formula/value_operators.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/property.h"

namespace {

// Nested evaluations (a formula reading a stale cell recalculates it on the spot) stop going
// deeper here: the stale cell is read as it is and recalculated afterwards from the outermost
// evaluation, so a long chain of stale cells costs heap, not machine stack.
constexpr int32_t kMaxNestedEvaluations = 128;
constexpr int32_t kMaxDeferredRounds = 1 << 20;

struct Jump {
  int32_t after;  // once the token at this position is done...
  int32_t to;     // ...continue here
};

}  // namespace

struct FormulaEvaluationState {
  int32_t depth = 0;
  // Stale cells read without recalculation because the nesting was too deep.
  std::vector<CKVProperty*> deferred;
  // One value stack per nesting level, kept between evaluations; a deque, so that a nested
  // evaluation adding a level leaves the outer levels where they are.
  std::deque<std::vector<KVFormulaValue>> stacks;
  std::deque<std::vector<Jump>> jumps;
};

void FormulaEvaluationStateDeleter::operator()(FormulaEvaluationState* state) const {
  delete state;
}

std::unique_ptr<FormulaEvaluationState, FormulaEvaluationStateDeleter>
MakeFormulaEvaluationState() {
  return std::unique_ptr<FormulaEvaluationState, FormulaEvaluationStateDeleter>(
      new FormulaEvaluationState);
}

namespace {

FormulaEvaluationState& Context() { return FormulaEngineContext().Evaluation(); }

void SetFunctionError(KVFormulaValue& result) {
  FormulaError() = kFormulaErrorFunction;
  result = KVFormulaValue();
}

int32_t LowBitsOfTruncation(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  if (t >= 9.2233720368547758e18 || t < -9.2233720368547758e18) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t)));
}

void IntegerDivide(KVFormulaValue& left, KVFormulaValue& right) {
  FormulaDivide(left, right);
  int16_t tag = left.GetTag();
  if (tag == kTagFloat || tag == kTagDouble) {
    double q = tag == kTagFloat ? left.GetFloatValue() : left.GetDoubleValue();
    left.SetInt(LowBitsOfTruncation(q));
  } else if (tag > kTagInt) {
    left.ConvertTo(kTagInt);
  }
}

// Numbers already of the double kind, or an int with a double: the value operators would bring
// both to double and compute the same; done here without the general balancing.
bool ApplyDoubles(int32_t opcode, KVFormulaValue& left, const KVFormulaValue& right) {
  int16_t lt = left.GetTag(), rt = right.GetTag();
  if (!((lt == kTagDouble && (rt == kTagDouble || rt == kTagInt)) ||
        (lt == kTagInt && rt == kTagDouble))) {
    return false;
  }
  double a = lt == kTagDouble ? left.GetDoubleValue() : left.GetIntValue();
  double b = rt == kTagDouble ? right.GetDoubleValue() : right.GetIntValue();
  switch (opcode) {
    case 14: left.SetDouble(a + b); return true;
    case 15: left.SetDouble(a - b); return true;
    case 16: left.SetDouble(a * b); return true;
    case 17:
      if (b == 0.0 || std::isnan(b)) return false;  // the error path
      left.SetDouble(a / b);
      return true;
    case 29: left.SetBool(a < b); return true;
    case 30: left.SetBool(a > b); return true;
    case 31: left.SetBool(a <= b); return true;
    case 32: left.SetBool(a >= b); return true;
    case 33: left.SetBool(a == b); return true;
    case 34: left.SetBool(a != b); return true;
    default: return false;
  }
}

void ApplyBinary(int32_t opcode, KVFormulaValue& left, KVFormulaValue& right) {
  if (ApplyDoubles(opcode, left, right)) return;
  switch (opcode) {
    case 14: FormulaAdd(left, right); break;
    case 15: FormulaSubtract(left, right); break;
    case 16: FormulaMultiply(left, right); break;
    case 17: FormulaDivide(left, right); break;
    case 18: IntegerDivide(left, right); break;
    case 19: FormulaPower(left, right); break;
    case 21: FormulaJoinText(left, right); break;
    case 22: FormulaAnd(left, right); break;
    case 23: FormulaEqv(left, right); break;
    case 24: FormulaImp(left, right); break;
    case 25: FormulaMod(left, right); break;
    case 27: FormulaOr(left, right); break;
    case 28: FormulaXor(left, right); break;
    case 29: FormulaLess(left, right); break;
    case 30: FormulaGreater(left, right); break;
    case 31: FormulaLessEqual(left, right); break;
    case 32: FormulaGreaterEqual(left, right); break;
    case 33: FormulaEqual(left, right); break;
    case 34: FormulaNotEqual(left, right); break;
    default: break;
  }
}

void EvaluateWithStacks(const KVFormula& formula, int32_t root, KVFormulaValue& result);

// Brings a stale cell up to date before it is read.
void PullCell(CKVProperty* cell) {
  FormulaEvaluationState& context = Context();
  if (context.depth >= kMaxNestedEvaluations) {
    context.deferred.push_back(cell);
    return;
  }
  size_t deferredBefore = context.deferred.size();
  cell->Recalculate();
  // It read a cell that is still stale: its value is not final yet.
  if (context.deferred.size() != deferredBefore) cell->MarkStale();
}

void ReadReference(const KVFormulaValue& reference, KVFormulaValue& out) {
  CKVProperty* cell = reference.GetCell();
  if (cell == nullptr) {
    out = KVFormulaValue();
    return;
  }
  if (!cell->IsEvaluated()) PullCell(cell);
  switch (reference.GetTag()) {
    case kTagCellRef + kTagByte: out.SetByte(cell->GetByte()); break;
    case kTagCellRef + kTagBool: out.SetBool(cell->GetBool()); break;
    case kTagCellRef + kTagShort: out.SetShort(cell->GetShort()); break;
    case kTagCellRef + kTagInt: out.SetInt(cell->GetLong()); break;
    case kTagCellRef + kTagFloat: out.SetFloat(cell->GetFloat()); break;
    case kTagCellRef + kTagDouble: out.SetDouble(cell->GetDouble()); break;
    case kTagCellRef + kTagText: out.SetText(cell->GetText()); break;
    case kTagCellRef + kTagColor: out.SetColor(cell->GetColor()); break;
    default: out = KVFormulaValue(); break;  // an event cell has no value
  }
}

void Push(const KVToken& token, KVFormulaValue& out) {
  const KVFormulaValue* value = token.GetValue();
  if (value == nullptr) {
    out = KVFormulaValue();
    return;
  }
  int16_t tag = value->GetTag();
  if (tag == kTagDouble) {
    out.SetDouble(value->GetDoubleValue());
  } else if (tag == kTagInt) {
    out.SetInt(value->GetIntValue());
  } else if (tag <= kTagObject) {
    out = *value;
  } else if (KVFormulaValue::IsCellRefTag(tag)) {
    ReadReference(*value, out);
  } else {
    out = KVFormulaValue();  // a reference still in id form reads as nothing
  }
}

int32_t JumpTarget(const KVToken& token) {
  const KVFormulaValue* value = token.GetValue();
  return value != nullptr && value->GetTag() == kTagInt ? value->GetIntValue() : -1;
}

// The walk itself. Answers false when the tokens are damaged beyond evaluation.
bool Walk(const KVTokenList& tokens, int32_t root, std::vector<KVFormulaValue>& stack,
          std::vector<Jump>& jumps, const KVFormulaFunctionTable& functions) {
  auto pop = [&stack](KVFormulaValue& into) {
    if (stack.empty()) {
      into = KVFormulaValue();  // a missing operand is the empty value
    } else {
      into = std::move(stack.back());
      stack.pop_back();
    }
  };
  KVFormulaValue near, far;
  KVFormulaValue operands[kMaxFormulaOperands];
  for (int32_t i = 0; i <= root; ++i) {
    const KVToken& token = tokens[i];
    int32_t opcode = token.GetOpcode();
    if (opcode < 0 || opcode >= kvformula::kOpCount) return false;
    if (kvformula::IsBinaryOpcode(opcode)) {
      if (stack.size() >= 2) {
        // In place: the farther operand's slot receives the result.
        KVFormulaValue& farSlot = stack[stack.size() - 2];
        KVFormulaValue& nearSlot = stack.back();
        if (opcode <= 34) {
          ApplyBinary(opcode, farSlot, nearSlot);
        } else {
          ApplyBinary(kvformula::UnswappedOpcode(opcode), nearSlot, farSlot);
          std::swap(farSlot, nearSlot);
        }
        stack.pop_back();
      } else {
        pop(near);
        pop(far);
        if (opcode <= 34) {
          ApplyBinary(opcode, far, near);
          stack.push_back(std::move(far));
        } else {
          ApplyBinary(kvformula::UnswappedOpcode(opcode), near, far);
          stack.push_back(std::move(near));
        }
      }
    } else if (opcode == 1) {
      stack.emplace_back();
      Push(token, stack.back());
    } else if (opcode == 2 || opcode == 3) {
      // [condition]{3, E}{4, T}[then: up to T][else: up to E]{4, S}
      int32_t elseEnd = JumpTarget(token);
      if (i + 1 > root || tokens[i + 1].GetOpcode() != 4) return false;
      int32_t thenEnd = JumpTarget(tokens[i + 1]);
      if (thenEnd < i + 2 || elseEnd <= thenEnd || elseEnd > root) return false;
      pop(near);
      near.ConvertTo(kTagBool);
      bool takeThen = near.GetBoolValue() == (opcode == 3);
      if (takeThen) {
        jumps.push_back({thenEnd, elseEnd + 1});
        i = i + 1;  // the loop steps past the {4, T}
      } else {
        i = thenEnd;
      }
      continue;
    } else if (opcode == 20) {
      pop(near);
      KVFormulaValue minusOne;
      minusOne.SetShort(-1);
      FormulaMultiply(near, minusOne);
      stack.push_back(std::move(near));
    } else if (opcode == 26) {
      pop(near);
      FormulaNot(near);
      stack.push_back(std::move(near));
    } else if (opcode == 0) {
      stack.emplace_back();
    } else if (opcode >= 54) {
      const KVFormulaFunctionEntry& entry = functions[opcode];
      int32_t count = entry.operandCount;
      for (int32_t k = count - 1; k >= 0; --k) pop(operands[k]);
      KVFormulaValue result;
      if (entry.function == nullptr) {
        SetFunctionError(result);
      } else {
        entry.function(operands, result);
      }
      for (int32_t k = 0; k < count; ++k) operands[k] = KVFormulaValue();
      stack.push_back(std::move(result));
    }
    // Opcode 4 (the jump that closes _IF) and the transparent opcodes 5-13 carry no value.
    if (!jumps.empty() && jumps.back().after == i) {
      i = jumps.back().to - 1;
      jumps.pop_back();
    }
  }
  return true;
}

void EvaluateWithStacks(const KVFormula& formula, int32_t root, KVFormulaValue& result) {
  KVFormulaEngineContext& engineContext = FormulaEngineContext();
  FormulaEvaluationState& context = engineContext.Evaluation();
  const KVTokenList& tokens = formula.Tokens();
  if (root < 0 || static_cast<size_t>(root) >= tokens.size()) {
    result = KVFormulaValue();
    return;
  }
  size_t level = static_cast<size_t>(context.depth);
  if (context.stacks.size() <= level) {
    context.stacks.resize(level + 1);
    context.jumps.resize(level + 1);
  }
  ++context.depth;
  std::vector<KVFormulaValue>& stack = context.stacks[level];
  std::vector<Jump>& jumps = context.jumps[level];
  stack.clear();
  jumps.clear();
  bool intact = Walk(tokens, root, stack, jumps, engineContext.Functions());
  if (!intact) {
    SetFunctionError(result);
  } else if (stack.empty()) {
    result = KVFormulaValue();
  } else {
    result = std::move(stack.back());
  }
  stack.clear();
  --context.depth;
}

}  // namespace

void EvaluateFormula(const KVFormula& formula, int32_t root, KVFormulaValue& result) {
  FormulaEvaluationState& context = Context();
  if (context.depth > 0) {
    EvaluateWithStacks(formula, root, result);
    return;
  }
  // The outermost evaluation also finishes what deeper ones left stale: the deepest deferred
  // cell first, each recalculated from here, then the formula again with current inputs.
  EvaluateWithStacks(formula, root, result);
  for (int32_t round = 0; !context.deferred.empty() && round < kMaxDeferredRounds; ++round) {
    while (!context.deferred.empty()) {
      CKVProperty* cell = context.deferred.back();
      if (cell->IsEvaluated()) {
        context.deferred.pop_back();
        continue;
      }
      size_t before = context.deferred.size();
      ++context.depth;
      cell->Recalculate();
      --context.depth;
      if (context.deferred.size() != before) {
        cell->MarkStale();  // its own inputs come first; it stays below them
      } else {
        context.deferred.pop_back();
      }
    }
    EvaluateWithStacks(formula, root, result);
  }
  context.deferred.clear();
}

const KVFormulaFunctionEntry& GetFormulaFunction(int32_t opcode) {
  static const KVFormulaFunctionEntry kNone;
  if (opcode < 0 || opcode >= kvformula::kOpCount) return kNone;
  return FormulaEngineContext().Functions()[opcode];
}

void SetFormulaFunction(int32_t opcode, KVFormulaFunction function) {
  if (opcode < 54 || opcode >= kvformula::kOpCount) return;
  FormulaEngineContext().Functions()[opcode].function = function;
}

void RegisterFormulaFunction(int32_t opcode, int32_t operandCount, KVFormulaFunction function) {
  if (opcode < 54 || opcode >= kvformula::kOpCount || operandCount < 0 ||
      operandCount > kMaxFormulaOperands) {
    return;
  }
  FormulaEngineContext().Functions()[opcode] = {operandCount, function};
}
