// Instructions on values: declarations, pushes, stores, operators and the string statements.
#include <cmath>

#include "platform/pointer_handles.h"
#include "script/class_registry.h"
#include "script/vm/run_time.h"
#include "script/values/script_array.h"
#include "script/compiler/symbol_table.h"
#include "script/vm/vm_handlers.h"
#include "script/vm/vm_numbers.h"
#include "script/vm/vm_support.h"

using namespace vm;

namespace {

// The class a New or ReType instruction of the running program names (null for none).
CClassItem* ClassOf(const CBInstruction& instruction) {
  const CBProgram* program = RunningProgram();
  return program == nullptr ? nullptr : program->Instructions().ClassOf(IndexOf(instruction));
}

// Stores a temporary into a target the way Assign does, but hands over what the temporary owns
// instead of copying it (the temporary is dropped afterwards).
void AssignTemporary(Variant& targetValue, Variant& value) {
  Variant& target = targetValue.staticType == kVtReference ? targetValue.Deref() : targetValue;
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
  Variant* variable = operand != nullptr && operand->kind == CBOperand::kSymbol ? UnsubscriptedVariable(operand)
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
bool PopSizes(CBInstruction& instruction, int32_t* sizes, int& dimensions, uint32_t& fixedLength) {
  CBOperand* operand = instruction.operand.get();
  fixedLength = 0;
  if (operand->declaredType == kVtText) {
    Variant value = PopValue();
    const int32_t length = ToInteger(value);
    fixedLength = length < 0 ? 0 : static_cast<uint32_t>(length);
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
  Variant* variable = operand->kind == CBOperand::kSymbol ? UnsubscriptedVariable(operand) : PushSlot(instruction);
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
  Variant* variable = UnsubscriptedVariable(operand);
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
  v.classItem = ClassOf(instruction);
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
  CClassItem* item = ClassOf(instruction);
  if (item == nullptr) item = v.classItem;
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

void OpPush(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  if (operand == nullptr) {
    if (Variant* slot = PushSlot(instruction)) slot->Clear();
    return;
  }
  Variant* variable = ResolveOperandVariant(operand);
  if (variable == nullptr) return Raise(instruction, 51);
  if (Error().errorFlag != 0) return PositionError(instruction);  // nothing is pushed
  if (operand->declaredType != kVtReference && PushNumber(Stack(), *variable, operand->declaredType)) return;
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

}  // namespace

bool AppendInPlace(CBInstruction* first, bool byAdd) {
  CBInstruction& push = first[0];
  CBInstruction& valuePush = first[1];
  // Neither push has subscripts (see PrepareRun).
  Variant* variable = UnsubscriptedVariable(push.operand.get());
  if (variable == nullptr) return false;
  Variant& target = variable->Deref();
  if (target.GetEffectiveType() != kVtString || target.payload.string == nullptr ||
      (target.staticType != kVtString && target.staticType != kVtEmpty)) {
    return false;
  }
  // The two pushes the sequence saves must have room, or they report the full stack.
  CBStack& stack = Stack();
  if (stack.GetSlotCount() - stack.GetDepth() <= 2) return false;
  const CBOperand& operand = *valuePush.operand;
  // A stack slot of the second push is counted with the first value pushed: 0 is that copy of s.
  Variant* source = operand.kind != CBOperand::kStackSlot ? UnsubscriptedVariable(valuePush.operand.get())
                    : operand.value == 0                 ? &target
                    : operand.value > 0 && operand.value - 1 < stack.GetDepth() ? &stack.Peek(operand.value - 1)
                                                                                : nullptr;
  if (source == nullptr) return false;
  const Variant& value = source->Deref();
  const uint8_t type = value.GetEffectiveType();
  const uint8_t declared = operand.declaredType;
  const bool pushedAsItStands =
      declared == kVtEmpty || declared == kVtString || declared == kVtText || declared == kVtNoResult;
  CBError& error = Error();
  if ((type == kVtString || type == kVtText) && pushedAsItStands && value.HasValue()) {
    // The characters are read where they lie; s & s reads the string it grows, which append allows.
    AppendString(*target.payload.string, value.TextView());
  } else if (byAdd || operand.kind == CBOperand::kStackSlot || value.IsReference()) {
    return false;  // + on anything but two strings adds, or is an error: the instructions decide
  } else {
    // Anything else & joins as its text: the push's own copy, converted.
    const int32_t depth = stack.GetDepth();
    OpPush(valuePush);
    if (error.errorFlag != 0 || stack.GetDepth() != depth + 1) return true;
    Variant copy = PopValue();
    copy.ChangeType(kVtString);
    if (copy.payload.string != nullptr) AppendString(*target.payload.string, *copy.payload.string);
  }
  if (error.errorFlag != 0) {  // past the longest String: the variable stays
    PositionError(push);
    return true;
  }
  target.flags |= kVariantValueSet;
  return true;
}

namespace {

void OpPop(CBInstruction& instruction) {
  Variant value = PopValue();
  if (instruction.operand == nullptr) return;
  if (Variant* variable = OperandVariable(instruction)) AssignTemporary(*variable, value);
}

void OpStore(CBInstruction& instruction) {
  CBOperand* operand = instruction.operand.get();
  if (operand != nullptr && operand->count == 0 && operand->kind == CBOperand::kSymbol && operand->Symbol() != nullptr &&
      Stack().GetDepth() > 0 && StoreNumber(Stack(), operand->Symbol()->variable)) {
    return;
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
  // A variable declared of a class takes objects of that class only, also before it first holds
  // one: member calls on it go straight to that class's handlers.
  const CClassItem* declared = target.classItem;
  if (declared == nullptr && operand != nullptr && operand->kind == CBOperand::kSymbol && operand->Symbol() != nullptr) {
    declared = operand->Symbol()->classItem;
  }
  Variant::CoerceForAssign(target, value);
  const Variant& source = value.Deref();
  if (target.GetEffectiveType() >= kVtObject && source.GetEffectiveType() >= kVtObject && declared != nullptr &&
      source.classItem != nullptr && declared != source.classItem && source.payload.object != nullptr) {
    return Raise(instruction, 13);
  }
  const bool hasValue = source.HasValue();
  AssignTemporary(target, value);
  if (hasValue) target.flags |= kVariantValueSet;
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

template <int16_t op, BinaryOperation operation>
void NumberOrBinary(CBInstruction& instruction) {
  if (NumberBinary<op>(Stack())) return;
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
  Variant minusOne = Variant::FromInteger(-1);
  top.Multiply(minusOne);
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
  if (Error().errorFlag != 0) return PositionError(instruction);  // a start or length that is no number
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  Variant& target = variable->Deref();
  if (IsStringType(target.GetEffectiveType())) {
    target.MidAssign(value, first, count);
    if (Error().errorFlag != 0) Raise(instruction, 5);
    return;
  }
  Variant::CoerceForAssign(target, value);
  target.Assign(value);
  PositionError(instruction);
}

}  // namespace

void InstallValueHandlers(InstructionHandler* table) {
  table[kOpDimString] = PlacingErrors<OpDimString>;
  table[kOpDimArray] = PlacingErrors<OpDimArray>;
  table[kOpReDim] = PlacingErrors<OpReDim>;
  table[kOpReDimPreserve] = PlacingErrors<OpReDimPreserve>;
  table[kOpReType] = PlacingErrors<OpReType>;
  table[kOpNew] = PlacingErrors<OpNew>;
  table[kOpClearVariable] = PlacingErrors<OpClearVariable>;
  table[kOpPush] = OpPush;
  table[kOpPop] = PlacingErrors<OpPop>;
  table[kOpStore] = OpStore;
  table[kOpAddressOf] = PlacingErrors<OpAddressOf>;
  table[kOpErase] = PlacingErrors<OpErase>;
  table[kOpAdd] = NumberOrBinary<kOpAdd, &Variant::Add>;
  table[kOpSubtract] = NumberOrBinary<kOpSubtract, &Variant::Subtract>;
  table[kOpMultiply] = NumberOrBinary<kOpMultiply, &Variant::Multiply>;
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
  table[kOpLess] = NumberOrBinary<kOpLess, &Variant::Less>;
  table[kOpGreater] = NumberOrBinary<kOpGreater, &Variant::Greater>;
  table[kOpLessEqual] = NumberOrBinary<kOpLessEqual, &Variant::LessEqual>;
  table[kOpGreaterEqual] = NumberOrBinary<kOpGreaterEqual, &Variant::GreaterEqual>;
  table[kOpEqual] = NumberOrBinary<kOpEqual, &Variant::Equal>;
  table[kOpNotEqual] = NumberOrBinary<kOpNotEqual, &Variant::NotEqual>;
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
  table[kOpMidAssign] = PlacingErrors<OpMidAssign>;
}
