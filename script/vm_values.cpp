// Instructions on values: declarations, pushes, stores, operators and the string statements.
#include <cmath>

#include "platform/pointer_handles.h"
#include "script/class_registry.h"
#include "script/run_time.h"
#include "script/script_array.h"
#include "script/symbol_table.h"
#include "script/vm_handlers.h"
#include "script/vm_support.h"

using namespace vm;

namespace {

// The variable of an operand without taking subscripts (declarations count dimensions there).
Variant* DeclaredVariable(CBOperand* operand) {
  if (operand == nullptr) return nullptr;
  switch (operand->kind) {
    case CBOperand::kStackSlot:
      if (operand->value < 0 || operand->value >= Stack().GetDepth()) return nullptr;
      return &Stack().Peek(operand->value);
    case CBOperand::kConstant: return operand->constant.get();
    case CBOperand::kSymbol: return operand->symbol == nullptr ? nullptr : &operand->symbol->variable;
    default: return nullptr;
  }
}

bool IsPlain(const Variant& v, uint8_t type) {
  return v.staticType == type || (v.staticType == kVtEmpty && v.dynamicType == type);
}

// Stores a temporary into a target the way Assign does, but hands over what the temporary owns
// instead of copying it (the temporary is dropped afterwards).
void AssignTemporary(Variant& target_value, Variant& value) {
  Variant& target = target_value.staticType == kVtReference ? target_value.Deref() : target_value;
  Variant& source = value.Deref();
  const uint8_t type = source.GetEffectiveType();
  if (&source == &value && type == kVtString && source.payload.string != nullptr &&
      target.GetEffectiveType() == kVtString && &target != &source) {
    std::swap(target.payload.string, source.payload.string);
    target.flags |= kVariantValueSet;
    return;
  }
  if (&source == &value && type == kVtArray && source.payload.array != nullptr && &target != &source) {
    target.Release();
    target.payload.array = source.payload.array;
    source.payload.raw = 0;
    source.dynamicType = kVtEmpty;
    source.staticType = kVtEmpty;
    if (target.staticType != kVtEmpty) target.staticType = kVtArray;
    target.dynamicType = kVtArray;
    target.classItem = source.classItem;
    target.flags = source.flags;
    return;
  }
  target.Assign(source);
}

// ---------------------------------------------------------------- declarations

void OpDimString(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  int32_t length = 0;
  if (operand != nullptr && operand->declaredType == kVtText) {
    Variant value = PopValue();
    length = ToInteger(value);
  }
  if (length < 0) length = 0;
  Variant* variable = operand != nullptr && operand->kind == CBOperand::kSymbol ? DeclaredVariable(operand)
                                                                                : PushSlot(instruction);
  if (variable == nullptr) return;
  Variant& v = variable->Deref();
  v.Clear();
  v.staticType = kVtText;
  v.dynamicType = kVtText;
  v.SetFixedString(nullptr, static_cast<uint32_t>(length));
}

// Pops the fixed text length (for Text elements) and the bounds (last on top) of a Dim or ReDim.
// False (error raised) when a size is below 1 or there are too many dimensions.
bool PopSizes(CBInstruction& instruction, int32_t* sizes, int& dimensions, uint32_t& fixed_length) {
  CBOperand* operand = instruction.operand.get();
  fixed_length = 0;
  if (operand->declaredType == kVtText) {
    Variant value = PopValue();
    const int32_t length = ToInteger(value);
    fixed_length = length < 0 ? 0 : static_cast<uint32_t>(length);
  }
  dimensions = operand->count;
  bool valid = dimensions <= CBArray::kMaxDimensions;
  for (int i = dimensions - 1; i >= 0; --i) {
    Variant value = PopValue();
    const int64_t size = static_cast<int64_t>(ToLong(value)) + 1;
    if (size < 1 || size > INT32_MAX) valid = false;
    if (i < CBArray::kMaxDimensions) sizes[i] = static_cast<int32_t>(size);
  }
  if (!valid) Raise(instruction, 9);
  return valid;
}

void OpDimArray(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  if (operand == nullptr) return Raise(instruction, 51);
  int32_t sizes[CBArray::kMaxDimensions] = {};
  int dimensions = 0;
  uint32_t fixed = 0;
  if (!PopSizes(instruction, sizes, dimensions, fixed)) return;
  auto array = std::make_unique<CBArray>(operand->declaredType, sizes, dimensions, fixed);
  if (Error().errorFlag != 0) return PositionError(instruction);
  Variant* variable = operand->kind == CBOperand::kSymbol ? DeclaredVariable(operand) : PushSlot(instruction);
  if (variable == nullptr) return;
  if (operand->kind != CBOperand::kSymbol) {
    variable->Clear();
    variable->staticType = kVtArray;
  }
  variable->SetArray(array.release());
}

void ReDimension(CBInstruction& instruction, bool preserve) {
  CBOperand* operand = instruction.operand.get();
  if (operand == nullptr) return Raise(instruction, 51);
  int32_t sizes[CBArray::kMaxDimensions] = {};
  int dimensions = 0;
  uint32_t fixed = 0;
  if (!PopSizes(instruction, sizes, dimensions, fixed)) return;
  Variant* variable = DeclaredVariable(operand);
  if (variable == nullptr) return Raise(instruction, 51);
  Variant& v = variable->Deref();
  CBArray* current = v.GetEffectiveType() == kVtArray ? v.payload.array : nullptr;
  if (current != nullptr && preserve) {
    current->Resize(sizes[dimensions - 1], fixed);
    if (current->elementType != operand->declaredType) current->SetElementType(operand->declaredType);
  } else if (current != nullptr && current->elementType == operand->declaredType) {
    current->Create(sizes, dimensions, fixed);
  } else {
    auto array = std::make_unique<CBArray>(operand->declaredType, sizes, dimensions, fixed);
    v.Clear();
    v.SetArray(array.release());
  }
  PositionError(instruction);
}

void OpReDim(CBInstruction& instruction) { ReDimension(instruction, false); }
void OpReDimPreserve(CBInstruction& instruction) { ReDimension(instruction, true); }

void OpReType(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  if (operand == nullptr) return Raise(instruction, 51);
  int32_t length = -1;
  if (operand->declaredType == kVtText) {
    Variant value = PopValue();
    length = std::max<int32_t>(0, ToInteger(value));
  }
  Variant* variable = ResolveOperandVariant(operand);
  if (variable == nullptr) return Raise(instruction, 51);
  Variant& v = variable->Deref();
  v.ChangeType(operand->declaredType);
  if (operand->declaredType != kVtEmpty) v.staticType = operand->declaredType;
  v.classItem = operand->classItem;
  if (length >= 0) {
    const std::u16string text(v.TextView());
    v.SetFixedString(nullptr, static_cast<uint32_t>(length));
    v.AppendText(text.data(), static_cast<uint32_t>(std::min<size_t>(text.size(), static_cast<size_t>(length))));
    v.textLength = static_cast<uint16_t>(length);
  }
  PositionError(instruction);
}

void OpNew(CBInstruction& instruction) {
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  Variant& v = variable->Deref();
  CClassItem* item = instruction.operand->classItem != nullptr ? instruction.operand->classItem : v.classItem;
  if (item == nullptr) return Raise(instruction, 51);
  if (v.GetEffectiveType() != kVtTypedObject) {
    v.Release();
    if (v.staticType != kVtEmpty) v.staticType = kVtTypedObject;
    v.dynamicType = kVtTypedObject;
  }
  if (!v.CreateObject(item)) return Raise(instruction, 26, item->GetKey());
  v.flags |= kVariantValueSet;
}

void OpClearVariable(CBInstruction& instruction) {
  if (Variant* variable = OperandVariable(instruction)) variable->Clear();
}

// ---------------------------------------------------------------- pushes and stores

// `s = s & x` on a String variable: appended in place (a loop of appends stays linear).
// Instruction i pushes the variable, i+1 pushes x, i+2 joins, i+3 stores into the same variable.
bool IsAppendInPlace(const CBInstruction& push) {
  const auto& code = push.program->Instructions();
  const size_t i = static_cast<size_t>(push.index);
  if (i + 3 >= code.size()) return false;
  const CBOperand* target = push.operand.get();
  const CBInstruction& value = *code[i + 1];
  const CBInstruction& join = *code[i + 2];
  const CBInstruction& store = *code[i + 3];
  if (target == nullptr || target->count != 0 || target->declaredType == kVtReference) return false;
  if (target->kind != CBOperand::kSymbol && target->kind != CBOperand::kStackSlot) return false;
  if (value.opcode != kOpPush || value.operand == nullptr || value.operand->count != 0 ||
      value.operand->declaredType == kVtReference || join.opcode != kOpJoinText || store.opcode != kOpStore ||
      store.operand == nullptr || store.operand->count != 0 || store.operand->kind != target->kind) {
    return false;
  }
  if (value.statement != push.statement || store.statement != push.statement) return false;
  if (target->kind == CBOperand::kSymbol) return store.operand->symbol == target->symbol && target->symbol != nullptr;
  return store.operand->value == target->value;
}

void OpPush(CBInstruction& instruction);

bool AppendInPlace(CBInstruction& instruction) {
  Variant* variable = ResolveOperandVariant(instruction.operand.get());
  if (variable == nullptr) return false;
  Variant& target = variable->Deref();
  if (target.GetEffectiveType() != kVtString || target.payload.string == nullptr ||
      (target.staticType != kVtString && target.staticType != kVtEmpty)) {
    return false;
  }
  const auto& code = instruction.program->Instructions();
  CBInstruction& value_push = *code[static_cast<size_t>(instruction.index + 1)];
  const int32_t depth = Stack().GetDepth();
  OpPush(value_push);
  if (Error().errorFlag != 0 || Stack().GetDepth() != depth + 1) return true;
  Variant value = PopValue();
  if (value.Deref().staticType == kVtReference) return false;
  value.ChangeType(kVtString);
  const Variant& text = value.Deref();
  if (text.payload.string != nullptr) target.payload.string->append(*text.payload.string);
  target.flags |= kVariantValueSet;
  Machine().programCounter = instruction.index + 4;
  return true;
}

enum : uint8_t { kNoteNone = 1, kNoteAppend = 2, kNoteForStep = 4, kNoteUpdate = 5 };

// Short sequences of numbers that run as one step when their values are plain Longs or Doubles
// (otherwise each instruction runs as usual). The results are the ones the single instructions
// give.

bool IsPlainSymbolPush(const CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  return instruction.opcode == kOpPush && operand != nullptr && operand->count == 0 &&
         operand->declaredType != kVtReference &&
         ((operand->kind == CBOperand::kSymbol && operand->symbol != nullptr) ||
          (operand->kind == CBOperand::kConstant && operand->constant != nullptr));
}

const Variant& PushedValue(const CBInstruction& instruction) {
  const CBOperand& operand = *instruction.operand;
  return operand.kind == CBOperand::kSymbol ? operand.symbol->variable.Deref() : operand.constant->Deref();
}

bool SameSymbol(const CBInstruction& a, const CBInstruction& b) {
  return a.operand != nullptr && b.operand != nullptr && a.operand->kind == CBOperand::kSymbol &&
         b.operand->kind == CBOperand::kSymbol && a.operand->symbol == b.operand->symbol && b.operand->count == 0;
}

// x = x op y (op + - *): Push X, Push Y, op, Store X.
bool IsUpdate(const CBInstruction& push) {
  const auto& code = push.program->Instructions();
  const size_t i = static_cast<size_t>(push.index);
  if (i + 3 >= code.size() || !IsPlainSymbolPush(push) || push.operand->kind != CBOperand::kSymbol) return false;
  const CBInstruction& value = *code[i + 1];
  const int16_t op = code[i + 2]->opcode;
  const CBInstruction& store = *code[i + 3];
  return IsPlainSymbolPush(value) && (op == kOpAdd || op == kOpSubtract || op == kOpMultiply) &&
         store.opcode == kOpStore && SameSymbol(push, store) && store.statement == push.statement;
}

// The step of a For loop: Push I, Push STEP, Add, Store I, Push TO, Push I, Push STEP, ForTest.
bool IsForStep(const CBInstruction& push) {
  const auto& code = push.program->Instructions();
  const size_t i = static_cast<size_t>(push.index);
  if (i + 7 >= code.size() || !IsUpdate(push) || code[i + 2]->opcode != kOpAdd) return false;
  return IsPlainSymbolPush(*code[i + 4]) && SameSymbol(push, *code[i + 5]) && code[i + 5]->opcode == kOpPush &&
         code[i + 6]->opcode == kOpPush && code[i + 6]->operand != nullptr &&
         code[i + 6]->operand->kind == code[i + 1]->operand->kind &&
         code[i + 6]->operand->symbol == code[i + 1]->operand->symbol &&
         code[i + 6]->operand->constant == nullptr && code[i + 7]->opcode == kOpForTest &&
         code[i + 7]->operand != nullptr && code[i + 7]->operand->kind == CBOperand::kLabel;
}

bool IsLongLike(const Variant& v) { return IsPlain(v, kVtLong) || IsPlain(v, kVtInteger); }
int64_t LongLike(const Variant& v) { return IsPlain(v, kVtLong) ? v.payload.longValue : v.payload.integerValue; }

bool RunForStep(CBInstruction& push) {
  const auto& code = push.program->Instructions();
  const size_t i = static_cast<size_t>(push.index);
  Variant& counter = push.operand->symbol->variable.Deref();
  const Variant& step = PushedValue(*code[i + 1]);
  const Variant& limit = PushedValue(*code[i + 4]);
  if (!IsPlain(counter, kVtLong) || !IsLongLike(step) || !IsPlain(limit, kVtLong) || !counter.HasValue() ||
      !step.HasValue() || !limit.HasValue()) {
    return false;
  }
  const int64_t next = counter.payload.longValue + LongLike(step);
  if (next < INT32_MIN || next > INT32_MAX) return false;
  counter.payload.longValue = static_cast<int32_t>(next);
  const int64_t s = LongLike(step);
  const int64_t l = limit.payload.longValue;
  Machine().programCounter = (s >= 0 ? l < next : next < l) ? code[i + 7]->operand->value : push.index + 8;
  return true;
}

bool RunUpdate(CBInstruction& push) {
  const auto& code = push.program->Instructions();
  const size_t i = static_cast<size_t>(push.index);
  Variant& target = push.operand->symbol->variable.Deref();
  const Variant& value = PushedValue(*code[i + 1]);
  const int16_t op = code[i + 2]->opcode;
  if (!target.HasValue() || !value.HasValue()) return false;
  if (IsPlain(target, kVtLong) && IsLongLike(value)) {
    const int64_t a = target.payload.longValue;
    const int64_t b = LongLike(value);
    const int64_t r = op == kOpAdd ? a + b : op == kOpSubtract ? a - b : a * b;
    if (r < INT32_MIN || r > INT32_MAX) return false;
    target.payload.longValue = static_cast<int32_t>(r);
  } else if (IsPlain(target, kVtDouble) && (IsPlain(value, kVtDouble) || IsLongLike(value))) {
    const double a = target.payload.doubleValue;
    const double b = IsPlain(value, kVtDouble) ? value.payload.doubleValue : static_cast<double>(LongLike(value));
    const double r = op == kOpAdd ? a + b : op == kOpSubtract ? a - b : a * b;
    if (!std::isfinite(r)) return false;
    target.payload.doubleValue = r;
  } else {
    return false;
  }
  Machine().programCounter = push.index + 4;
  return true;
}

}  // namespace

bool RunLoopStep(CBInstruction& push) { return push.runNote == kNoteForStep && RunForStep(push); }

namespace {

void OpPush(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  if (operand == nullptr) {
    if (Variant* slot = PushSlot(instruction)) slot->Clear();
    return;
  }
  if (instruction.runNote != kNoteNone) {
    if (instruction.runNote == 0) {
      instruction.runNote = IsForStep(instruction)        ? kNoteForStep
                            : IsUpdate(instruction)       ? kNoteUpdate
                            : IsAppendInPlace(instruction) ? kNoteAppend
                                                           : kNoteNone;
    }
    switch (instruction.runNote) {
      case kNoteForStep:
        if (RunForStep(instruction)) return;
        break;
      case kNoteUpdate:
        if (RunUpdate(instruction)) return;
        break;
      case kNoteAppend:
        if (AppendInPlace(instruction)) return;
        break;
      default:
        break;
    }
  }
  Variant* variable = ResolveOperandVariant(operand);
  if (variable == nullptr) return Raise(instruction, 51);
  if (Error().errorFlag != 0) return PositionError(instruction);  // nothing is pushed
  Variant* slot = PushSlot(instruction);
  if (slot == nullptr) return;
  if (operand->declaredType == kVtReference) {
    Variant& target = variable->Deref();
    slot->Clear();
    slot->staticType = kVtReference;
    slot->payload.reference = &target;
    target.flags |= kVariantValueSet;
    return;
  }
  const Variant& source = variable->Deref();
  if (source.GetEffectiveType() <= kVtDate && operand->declaredType == source.staticType) {
    // A number of the declared type: copied as it stands.
    if (slot->staticType != kVtEmpty || slot->dynamicType != kVtEmpty) slot->Clear();
    slot->payload = source.payload;
    slot->staticType = source.staticType;
    slot->dynamicType = source.dynamicType;
    slot->classItem = source.classItem;
    slot->flags = source.flags;
    return;
  }
  slot->Clear();
  const uint8_t declared =
      operand->declaredType >= kVtByRefFirst && operand->declaredType <= kVtByRefLast
          ? static_cast<uint8_t>(operand->declaredType - kVtByRefOffset)
          : operand->declaredType;
  if (declared != kVtNoResult) {
    slot->staticType = declared;
    slot->dynamicType = declared;
  }
  slot->Assign(source);
}

void OpPop(CBInstruction& instruction) {
  Variant value = PopValue();
  if (instruction.operand == nullptr) return;
  if (Variant* variable = OperandVariable(instruction)) AssignTemporary(*variable, value);
}

void OpStore(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  if (operand != nullptr && operand->count == 0 && operand->kind == CBOperand::kSymbol && Stack().GetDepth() > 0) {
    Variant& top = Stack().Peek(0);
    Variant& target = operand->symbol->variable.Deref();
    if ((IsPlain(target, kVtLong) && IsPlain(top, kVtLong)) ||
        (IsPlain(target, kVtDouble) && IsPlain(top, kVtDouble) && std::isfinite(top.payload.doubleValue))) {
      target.payload.raw = top.payload.raw;
      target.flags = top.flags;
      Stack().Pop();
      top.staticType = kVtEmpty;
      top.dynamicType = kVtEmpty;
      top.flags = 0;
      top.payload.raw = 0;
      return;
    }
  }
  Variant value = PopValue();
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  Variant& target = variable->Deref();
  if ((IsPlain(target, kVtLong) && IsPlain(value, kVtLong)) || (IsPlain(target, kVtDouble) && IsPlain(value, kVtDouble))) {
    target.payload.raw = value.payload.raw;
    target.flags = value.flags;
    if (target.dynamicType == kVtDouble && !std::isfinite(target.payload.doubleValue)) {
      target.CheckOverflow();
      PositionError(instruction);
    }
    return;
  }
  Variant::CoerceForAssign(target, value);
  const Variant& source = value.Deref();
  if (target.GetEffectiveType() >= kVtObject && source.GetEffectiveType() >= kVtObject &&
      target.classItem != nullptr && source.classItem != nullptr && target.classItem != source.classItem) {
    return Raise(instruction, 13);
  }
  const bool has_value = source.HasValue();
  AssignTemporary(target, value);
  if (has_value) target.flags |= kVariantValueSet;
  const uint8_t type = target.GetEffectiveType();
  if (type == kVtSingle || type == kVtDouble) target.CheckOverflow();
  PositionError(instruction);
}

void OpAddressOf(CBInstruction& instruction) {
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  const int32_t handle = kvplatform::GetPointerHandles().HandleFor(variable->DataPointer());
  if (Variant* slot = PushSlot(instruction)) {
    slot->Clear();
    slot->SetLong(handle);
  }
}

void OpErase(CBInstruction& instruction) {
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  Variant& v = variable->Deref();
  if (v.GetEffectiveType() == kVtArray && v.payload.array != nullptr) v.payload.array->ClearAll();
}

// ---------------------------------------------------------------- operators

using BinaryOperation = void (Variant::*)(Variant&);

template <BinaryOperation operation>
void Binary(CBInstruction& instruction) {
  Variant right = PopValue();
  (Stack().Peek(0).*operation)(right);
  PositionError(instruction);
}

template <BinaryOperation operation>
void Swapped(CBInstruction& instruction) {
  Variant top = PopValue();
  Variant& second = Stack().Peek(0);
  (top.*operation)(second);
  second = std::move(top);
  PositionError(instruction);
}

void SetBooleanResult(Variant& left, bool value) {
  if (left.staticType != kVtEmpty) left.staticType = kVtBoolean;
  left.dynamicType = kVtBoolean;
  left.payload.raw = 0;
  left.payload.integerValue = value ? 1 : 0;
  left.flags |= kVariantValueSet;
}

void StoreLongResult(Variant& left, int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX) {
    left.payload.raw = 0;
    left.payload.longValue = static_cast<int32_t>(value);
    left.flags |= kVariantValueSet;
  } else {
    left.SetDouble(static_cast<double>(value));
  }
}

enum class Fast { kAdd, kSubtract, kMultiply, kLess, kGreater, kLessEqual, kGreaterEqual, kEqual, kNotEqual };

// Two Longs or two Doubles without references: the typed operation done directly, with the
// results the general operators give.
template <Fast op>
bool FastBinary() {
  CBStack& stack = Stack();
  Variant& right = stack.Peek(0);
  Variant& left = stack.Peek(1);
  const bool left_long = IsPlain(left, kVtLong);
  const bool right_long = IsPlain(right, kVtLong);
  // Two Longs, or a Long with an Integer (the Integer is taken as a Long, as balancing does).
  if ((left_long && (right_long || IsPlain(right, kVtInteger))) || (right_long && IsPlain(left, kVtInteger))) {
    const int64_t a = left_long ? left.payload.longValue : left.payload.integerValue;
    const int64_t b = right_long ? right.payload.longValue : right.payload.integerValue;
    if (!left_long) {
      if (left.staticType != kVtEmpty) left.staticType = kVtLong;
      left.dynamicType = kVtLong;
    }
    switch (op) {
      case Fast::kAdd: StoreLongResult(left, a + b); break;
      case Fast::kSubtract: StoreLongResult(left, a - b); break;
      case Fast::kMultiply: {
        const int64_t p = a * b;
        if (p >= INT32_MIN && p <= INT32_MAX) {
          StoreLongResult(left, p);
        } else {
          left.SetDouble(static_cast<double>(a) * static_cast<double>(b));
        }
        break;
      }
      case Fast::kLess: SetBooleanResult(left, a < b); break;
      case Fast::kGreater: SetBooleanResult(left, a > b); break;
      case Fast::kLessEqual: SetBooleanResult(left, a <= b); break;
      case Fast::kGreaterEqual: SetBooleanResult(left, a >= b); break;
      case Fast::kEqual: SetBooleanResult(left, a == b); break;
      case Fast::kNotEqual: SetBooleanResult(left, a != b); break;
    }
  } else if ((IsPlain(left, kVtDouble) || IsPlain(left, kVtLong)) &&
             (IsPlain(right, kVtDouble) || IsPlain(right, kVtLong))) {
    // Doubles, or a Long with a Double: the Long is taken as a Double.
    const double a = IsPlain(left, kVtLong) ? left.payload.longValue : left.payload.doubleValue;
    const double b = IsPlain(right, kVtLong) ? right.payload.longValue : right.payload.doubleValue;
    if (left.staticType != kVtEmpty) left.staticType = kVtDouble;
    left.dynamicType = kVtDouble;
    switch (op) {
      case Fast::kAdd: left.payload.doubleValue = a + b; break;
      case Fast::kSubtract: left.payload.doubleValue = a - b; break;
      case Fast::kMultiply: left.payload.doubleValue = a * b; break;
      case Fast::kLess: SetBooleanResult(left, a < b); break;
      case Fast::kGreater: SetBooleanResult(left, a > b); break;
      case Fast::kLessEqual: SetBooleanResult(left, a <= b); break;
      case Fast::kGreaterEqual: SetBooleanResult(left, a >= b); break;
      case Fast::kEqual: SetBooleanResult(left, a == b); break;
      case Fast::kNotEqual: SetBooleanResult(left, a != b); break;
    }
    if (op == Fast::kAdd || op == Fast::kSubtract || op == Fast::kMultiply) {
      left.flags |= kVariantValueSet;
      if (std::isinf(left.payload.doubleValue) || std::isnan(left.payload.doubleValue)) {
        left.CheckOverflow();
        return false;
      }
    }
  } else {
    return false;
  }
  stack.Pop();  // a number owns nothing: the slot needs no clearing beyond its payload
  right.payload.raw = 0;
  right.staticType = kVtEmpty;
  right.dynamicType = kVtEmpty;
  right.flags = 0;
  return true;
}

template <Fast op, BinaryOperation operation>
void FastOrBinary(CBInstruction& instruction) {
  if (FastBinary<op>()) return;
  if (Error().errorFlag != 0) {
    Stack().Pop().Clear();
    return PositionError(instruction);
  }
  Binary<operation>(instruction);
}

void OpNegate(CBInstruction& instruction) {
  Variant& top = Stack().Peek(0);
  if (IsPlain(top, kVtLong) && top.payload.longValue != INT32_MIN) {
    top.payload.longValue = -top.payload.longValue;
    return;
  }
  if (IsPlain(top, kVtDouble)) {
    top.payload.doubleValue = -top.payload.doubleValue;
    return;
  }
  Variant minus_one = Variant::FromInteger(-1);
  top.Multiply(minus_one);
  PositionError(instruction);
}

void OpNot(CBInstruction& instruction) {
  Stack().Peek(0).Not();
  PositionError(instruction);
}

// ---------------------------------------------------------------- string statements

bool IsStringType(uint8_t type) { return type == kVtString || type == kVtText; }

template <void (Variant::*operation)(Variant&)>
void SetStatement(CBInstruction& instruction) {
  Variant value = PopValue();
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  Variant& target = variable->Deref();
  const uint8_t type = target.GetEffectiveType();
  if (!IsStringType(type)) return Raise(instruction, 13);
  if (!IsStringType(value.GetEffectiveType())) value.ChangeType(type);
  (target.*operation)(value);
  PositionError(instruction);
}

// Mid statement: start on top, then the replacement, then the length.
void OpMidAssign(CBInstruction& instruction) {
  Variant start = PopValue();
  Variant value = PopValue();
  Variant length = PopValue();
  const int32_t first = ToLong(start);
  if (value.GetEffectiveType() != kVtText) value.ChangeType(kVtText);
  const int32_t count = ToLong(length);
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  Variant& target = variable->Deref();
  if (IsStringType(target.GetEffectiveType())) {
    target.MidAssign(value, first, count);
    if (Error().errorFlag != 0) Error().Raise(5, instruction.program, instruction.index, std::nullopt);
    return;
  }
  Variant::CoerceForAssign(target, value);
  target.Assign(value);
  PositionError(instruction);
}

}  // namespace

void InstallValueHandlers(InstructionHandler* table) {
  table[kOpDimString] = OpDimString;
  table[kOpDimArray] = OpDimArray;
  table[kOpReDim] = OpReDim;
  table[kOpReDimPreserve] = OpReDimPreserve;
  table[kOpReType] = OpReType;
  table[kOpNew] = OpNew;
  table[kOpClearVariable] = OpClearVariable;
  table[kOpPush] = OpPush;
  table[kOpPop] = OpPop;
  table[kOpStore] = OpStore;
  table[kOpAddressOf] = OpAddressOf;
  table[kOpErase] = OpErase;
  table[kOpAdd] = FastOrBinary<Fast::kAdd, &Variant::Add>;
  table[kOpSubtract] = FastOrBinary<Fast::kSubtract, &Variant::Subtract>;
  table[kOpMultiply] = FastOrBinary<Fast::kMultiply, &Variant::Multiply>;
  table[kOpDivide] = Binary<&Variant::Divide>;
  table[kOpIntDivide] = Binary<&Variant::IntDivide>;
  table[kOpPower] = Binary<&Variant::Power>;
  table[kOpNegate] = OpNegate;
  table[kOpJoinText] = Binary<&Variant::Join>;
  table[kOpAnd] = Binary<&Variant::And>;
  table[kOpEqv] = Binary<&Variant::Eqv>;
  table[kOpImp] = Binary<&Variant::Imp>;
  table[kOpMod] = Binary<&Variant::Mod>;
  table[kOpNot] = OpNot;
  table[kOpOr] = Binary<&Variant::Or>;
  table[kOpXor] = Binary<&Variant::Xor>;
  table[kOpIs] = Binary<&Variant::Is>;
  table[kOpLike] = Binary<&Variant::Like>;
  table[kOpLess] = FastOrBinary<Fast::kLess, &Variant::Less>;
  table[kOpGreater] = FastOrBinary<Fast::kGreater, &Variant::Greater>;
  table[kOpLessEqual] = FastOrBinary<Fast::kLessEqual, &Variant::LessEqual>;
  table[kOpGreaterEqual] = FastOrBinary<Fast::kGreaterEqual, &Variant::GreaterEqual>;
  table[kOpEqual] = FastOrBinary<Fast::kEqual, &Variant::Equal>;
  table[kOpNotEqual] = FastOrBinary<Fast::kNotEqual, &Variant::NotEqual>;
  table[55] = Swapped<&Variant::Add>;
  table[56] = Swapped<&Variant::Subtract>;
  table[57] = Binary<&Variant::Multiply>;  // multiplication does not depend on the order
  table[58] = Swapped<&Variant::Divide>;
  table[59] = Swapped<&Variant::IntDivide>;
  table[60] = Swapped<&Variant::Power>;
  table[61] = Swapped<&Variant::Join>;
  table[62] = Swapped<&Variant::And>;
  table[63] = Swapped<&Variant::Eqv>;
  table[64] = Swapped<&Variant::Imp>;
  table[65] = Swapped<&Variant::Mod>;
  table[66] = Swapped<&Variant::Or>;
  table[67] = Swapped<&Variant::Xor>;
  table[68] = Swapped<&Variant::Is>;
  table[69] = Swapped<&Variant::Like>;
  table[70] = Swapped<&Variant::Less>;
  table[71] = Swapped<&Variant::Greater>;
  table[72] = Swapped<&Variant::LessEqual>;
  table[73] = Swapped<&Variant::GreaterEqual>;
  table[74] = Swapped<&Variant::Equal>;
  table[75] = Swapped<&Variant::NotEqual>;
  table[kOpLSet] = SetStatement<&Variant::LSet>;
  table[kOpRSet] = SetStatement<&Variant::RSet>;
  table[kOpMidAssign] = OpMidAssign;
}
