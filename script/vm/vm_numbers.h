// The number forms of the commonest instructions: pushes, stores, array elements and operators on
// plain Longs and Doubles, done directly with the results the general operations give. The
// instruction handlers try them first and the dispatch loop runs them inline; each either
// completes its work or leaves everything untouched (false), and then the general operation runs.
// A `Stack` is the value stack or the loop's cursor on it (Peek, Push, Pop, IsFull, GetDepth).
// All are forced inline: inside the large loop function the compiler would otherwise call them.
#pragma once

#include <cmath>
#include <cstdint>

#include "script/instruction.h"
#include "script/values/script_array.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace vm {

// The type a value holds directly: its effective type, which is kVtReference for a reference.
[[gnu::always_inline]] inline uint8_t Held(const Variant& v) { return v.staticType != kVtEmpty ? v.staticType : v.dynamicType; }

// Held directly (not through a reference) with the given type, which is not Empty. A value bound
// to the type is the commonest case, tested first.
[[gnu::always_inline]] inline bool IsPlain(const Variant& v, uint8_t type) {
  return v.staticType == type || (v.staticType == kVtEmpty && v.dynamicType == type);
}

// The value of a Long or an Integer held directly; false for other values.
[[gnu::always_inline]] inline bool LongLikeValue(const Variant& v, int64_t& value) {
  const uint8_t type = Held(v);
  value = type == kVtLong ? v.payload.longValue : v.payload.integerValue;
  return type == kVtLong || type == kVtInteger;
}

// The value of a Long that holds one.
[[gnu::always_inline]] inline bool PlainLongValue(const Variant& v, int64_t& value) {
  if (!IsPlain(v, kVtLong) || !v.HasValue()) return false;
  value = v.payload.longValue;
  return true;
}

// A slot that held a number: numbers own nothing, so resetting the fields is its clearing.
[[gnu::always_inline]] inline void ForgetNumber(Variant& slot) {
  slot.payload.raw = 0;
  slot.staticType = kVtEmpty;
  slot.dynamicType = kVtEmpty;
  slot.classItem = nullptr;
  slot.flags = 0;
}

// A push copies a number of the operand's declared type as it stands.
[[gnu::always_inline]] inline bool IsPushedAsItStands(const Variant& source, uint8_t declaredType) {
  return Held(source) <= kVtDate && declaredType == source.staticType;
}

// The value a push of `variable` copies as it stands (see above), through its references; null
// for any other. A variable bound to the operand's own number type is that value itself (neither
// a reference nor anything but a number): the commonest case, tested first.
[[gnu::always_inline]] inline const Variant* PushedAsItStands(const Variant& variable, uint8_t declaredType) {
  if (variable.staticType == declaredType && static_cast<uint8_t>(declaredType - kVtByte) <= kVtDate - kVtByte) [[likely]] {
    return &variable;
  }
  const Variant& source = variable.Deref();
  return IsPushedAsItStands(source, declaredType) ? &source : nullptr;
}

[[gnu::always_inline]] inline void CopyNumber(Variant& slot, const Variant& source) {
  if (slot.staticType != kVtEmpty || slot.dynamicType != kVtEmpty) slot.Clear();
  slot.payload = source.payload;
  slot.staticType = source.staticType;
  slot.dynamicType = source.dynamicType;
  slot.classItem = source.classItem;
  slot.flags = source.flags;
}

// Push of a variable or constant holding a number of the operand's declared type. False when the
// stack is full or the value is of another kind.
template <class Stack>
[[gnu::always_inline]] inline bool PushNumber(Stack& stack, const Variant& variable, uint8_t declaredType) {
  const Variant* source = PushedAsItStands(variable, declaredType);
  if (source == nullptr || stack.IsFull()) return false;
  CopyNumber(stack.Push(), *source);
  return true;
}

// Assignment to a Long from a Long, or to a Double from a finite Double.
[[gnu::always_inline]] inline bool AssignNumber(Variant& variable, const Variant& value) {
  Variant& target = variable.Deref();
  if ((IsPlain(target, kVtLong) && IsPlain(value, kVtLong)) ||
      (IsPlain(target, kVtDouble) && IsPlain(value, kVtDouble) && std::isfinite(value.payload.doubleValue))) {
    target.payload.raw = value.payload.raw;
    target.flags = value.flags;
    return true;
  }
  return false;
}

// Store of the top value into the variable; the top is popped.
template <class Stack>
[[gnu::always_inline]] inline bool StoreNumber(Stack& stack, Variant& variable) {
  if (!AssignNumber(variable, stack.Peek(0))) return false;
  ForgetNumber(stack.Pop());
  return true;
}

// The For test on plain Longs (step on top, then the counter, then the limit): the three are
// popped and `leave` says whether the loop ends. False, with nothing popped, for other values.
template <class Stack>
[[gnu::always_inline]] inline bool ForTestOnLongs(Stack& stack, bool& leave) {
  int64_t s = 0;
  int64_t c = 0;
  int64_t l = 0;
  if (stack.GetDepth() < 3 || !PlainLongValue(stack.Peek(0), s) || !PlainLongValue(stack.Peek(1), c) ||
      !PlainLongValue(stack.Peek(2), l)) {
    return false;
  }
  for (int i = 0; i < 3; ++i) ForgetNumber(stack.Pop());
  leave = s >= 0 ? l < c : c < l;
  return true;
}

// The element of a one-subscript access to an array variable when the subscript is a plain Long
// inside the first dimension (the check every dimension gets); null otherwise, and the general
// resolution raises what is due.
[[gnu::always_inline]] inline Variant* ElementOf(Variant& arrayVariable, const Variant& subscript) {
  const Variant& v = arrayVariable.Deref();
  if (Held(v) != kVtArray || v.payload.array == nullptr || !IsPlain(subscript, kVtLong)) return nullptr;
  CBArray& array = *v.payload.array;
  const int32_t index = subscript.payload.longValue;
  if (index < 0 || index >= array.sizes[0] || index >= array.count || !array.elements) return nullptr;
  return &array.elements[index];
}

[[gnu::always_inline]] inline void SetBooleanResult(Variant& left, bool value) {
  if (left.staticType != kVtEmpty) left.staticType = kVtBoolean;
  left.dynamicType = kVtBoolean;
  left.payload.raw = 0;
  left.payload.integerValue = value ? 1 : 0;
  left.flags |= kVariantValueSet;
}

template <int16_t op>
[[gnu::always_inline]] inline bool Compared(auto a, auto b) {
  switch (op) {
    case kOpLess: return a < b;
    case kOpGreater: return a > b;
    case kOpLessEqual: return a <= b;
    case kOpGreaterEqual: return a >= b;
    case kOpEqual: return a == b;
    default: return a != b;
  }
}

// How the inline forms take two plain numbers: as Longs (two Longs, or a Long with an Integer,
// the Integer taken as a Long), as Doubles (two Doubles, or a Long with a Double, the Long taken as
// a Double), or not at all; both as balancing does.
struct PlainPair {
  enum Kind : uint8_t { kNone, kLongs, kDoubles } kind;
  bool left_long;
  bool right_long;

  [[gnu::always_inline]] static PlainPair Of(const Variant& left, const Variant& right) {
    const uint8_t leftType = Held(left);
    const uint8_t rightType = Held(right);
    const bool leftLong = leftType == kVtLong;
    const bool rightLong = rightType == kVtLong;
    if ((leftLong && (rightLong || rightType == kVtInteger)) || (rightLong && leftType == kVtInteger)) {
      return {kLongs, leftLong, rightLong};
    }
    if ((leftType == kVtDouble || leftLong) && (rightType == kVtDouble || rightLong)) {
      return {kDoubles, leftLong, rightLong};
    }
    return {kNone, leftLong, rightLong};
  }
  [[gnu::always_inline]] static int64_t AsLong(const Variant& v, bool isLong) {
    return isLong ? v.payload.longValue : v.payload.integerValue;
  }
  [[gnu::always_inline]] static double AsDouble(const Variant& v, bool isLong) {
    return isLong ? v.payload.longValue : v.payload.doubleValue;
  }
};

// left op right for a comparison of two plain numbers (see PlainPair); false for other values.
// Both plain Longs, the commonest pair: tested before the pair's kinds are worked out.
[[gnu::always_inline]] inline bool BothLongs(const Variant& left, const Variant& right) {
  return IsPlain(left, kVtLong) && IsPlain(right, kVtLong);
}

template <int16_t op>
bool CompareMixed(const Variant& left, const Variant& right, bool& result);

template <int16_t op>
[[gnu::always_inline]] inline bool CompareValues(const Variant& left, const Variant& right, bool& result) {
  if (BothLongs(left, right)) [[likely]] {
    result = Compared<op>(left.payload.longValue, right.payload.longValue);
    return true;
  }
  return CompareMixed<op>(left, right, result);
}

// The pairs other than two Longs, out of line: inlined into every form that compares or operates,
// the rarer cases made the machine's loop several times the size of the code that runs (see
// CompareBy).
template <int16_t op>
[[gnu::noinline]] bool CompareMixed(const Variant& left, const Variant& right, bool& result) {
  const PlainPair pair = PlainPair::Of(left, right);
  if (pair.kind == PlainPair::kLongs) {
    result = Compared<op>(PlainPair::AsLong(left, pair.left_long), PlainPair::AsLong(right, pair.right_long));
    return true;
  }
  if (pair.kind == PlainPair::kDoubles) {
    result = Compared<op>(PlainPair::AsDouble(left, pair.left_long), PlainPair::AsDouble(right, pair.right_long));
    return true;
  }
  return false;
}

// CompareBy's comparisons other than less-than.
[[gnu::noinline]] inline bool CompareOtherwise(int16_t opcode, const Variant& left, const Variant& right, bool& result) {
  switch (opcode) {
    case kOpGreater: return CompareValues<kOpGreater>(left, right, result);
    case kOpLessEqual: return CompareValues<kOpLessEqual>(left, right, result);
    case kOpGreaterEqual: return CompareValues<kOpGreaterEqual>(left, right, result);
    case kOpEqual: return CompareValues<kOpEqual>(left, right, result);
    case kOpNotEqual: return CompareValues<kOpNotEqual>(left, right, result);
    default: return false;
  }
}

// CompareValues for a comparison opcode known only at run time; false for other opcodes. Only
// the commonest comparison is inline: the loop inlines this into several forms, and the others
// there would make it too large to stay in the processor's first-level instruction cache.
[[gnu::always_inline]] inline bool CompareBy(int16_t opcode, const Variant& left, const Variant& right, bool& result) {
  if (opcode == kOpLess) return CompareValues<kOpLess>(left, right, result);
  return CompareOtherwise(opcode, left, right, result);
}

// left := a op b (op + - *) for Longs a and b: a Long, or a Double past 32 bits.
template <int16_t op>
[[gnu::always_inline]] inline bool SetLongResult(Variant& left, int64_t a, int64_t b) {
  const int64_t r = op == kOpAdd ? a + b : op == kOpSubtract ? a - b : a * b;
  if (r >= INT32_MIN && r <= INT32_MAX) {
    left.payload.raw = 0;
    left.payload.longValue = static_cast<int32_t>(r);
    left.flags |= kVariantValueSet;
  } else {
    left.SetDouble(op == kOpMultiply ? static_cast<double>(a) * static_cast<double>(b) : static_cast<double>(r));
  }
  return true;
}

// left := a op b (op + - *) for Doubles a and b; false, nothing changed, when the result is not
// finite (the general operator raises that).
template <int16_t op>
[[gnu::always_inline]] inline bool SetDoubleResult(Variant& left, double a, double b) {
  const double r = op == kOpAdd ? a + b : op == kOpSubtract ? a - b : a * b;
  if (!std::isfinite(r)) return false;
  if (left.staticType != kVtEmpty) left.staticType = kVtDouble;
  left.dynamicType = kVtDouble;
  left.payload.doubleValue = r;
  left.flags |= kVariantValueSet;
  return true;
}

template <int16_t op>
bool OperateMixed(Variant& left, const Variant& right);

// left := left op right (op + - * or a comparison) for two plain numbers (see PlainPair). A
// Double result that is not finite leaves the general operator to raise its error.
template <int16_t op>
[[gnu::always_inline]] inline bool Operate(Variant& left, const Variant& right) {
  constexpr bool arithmetic = op == kOpAdd || op == kOpSubtract || op == kOpMultiply;
  if constexpr (!arithmetic) {
    bool result = false;
    if (!CompareValues<op>(left, right, result)) return false;
    SetBooleanResult(left, result);
    return true;
  }
  if (BothLongs(left, right)) [[likely]] return SetLongResult<op>(left, left.payload.longValue, right.payload.longValue);
  if (IsPlain(left, kVtDouble) && IsPlain(right, kVtDouble)) {
    return SetDoubleResult<op>(left, left.payload.doubleValue, right.payload.doubleValue);
  }
  return OperateMixed<op>(left, right);
}

// Operate on the pairs other than two Longs or two Doubles, out of line (see CompareMixed).
template <int16_t op>
[[gnu::noinline]] bool OperateMixed(Variant& left, const Variant& right) {
  const PlainPair pair = PlainPair::Of(left, right);
  if (pair.kind == PlainPair::kLongs) {
    const int64_t a = PlainPair::AsLong(left, pair.left_long);
    const int64_t b = PlainPair::AsLong(right, pair.right_long);
    if (!pair.left_long) {
      if (left.staticType != kVtEmpty) left.staticType = kVtLong;
      left.dynamicType = kVtLong;
    }
    return SetLongResult<op>(left, a, b);
  }
  if (pair.kind == PlainPair::kDoubles) {
    const double a = PlainPair::AsDouble(left, pair.left_long);
    const double b = PlainPair::AsDouble(right, pair.right_long);
    return SetDoubleResult<op>(left, a, b);
  }
  return false;
}

// OperateBy's operators other than + and -.
[[gnu::noinline]] inline bool OperateOtherwise(int16_t opcode, Variant& left, const Variant& right) {
  switch (opcode) {
    case kOpMultiply: return Operate<kOpMultiply>(left, right);
    case kOpLess: return Operate<kOpLess>(left, right);
    case kOpGreater: return Operate<kOpGreater>(left, right);
    case kOpLessEqual: return Operate<kOpLessEqual>(left, right);
    case kOpGreaterEqual: return Operate<kOpGreaterEqual>(left, right);
    case kOpEqual: return Operate<kOpEqual>(left, right);
    case kOpNotEqual: return Operate<kOpNotEqual>(left, right);
    default: return false;
  }
}

// Operate for an opcode known only at run time; false for other opcodes. Only the commonest
// operators are inline, as in CompareBy.
[[gnu::always_inline]] inline bool OperateBy(int16_t opcode, Variant& left, const Variant& right) {
  if (opcode == kOpAdd) return Operate<kOpAdd>(left, right);
  if (opcode == kOpSubtract) return Operate<kOpSubtract>(left, right);
  return OperateOtherwise(opcode, left, right);
}

// The binary operator on the two top values (right on top); the right one is popped.
template <int16_t op, class Stack>
[[gnu::always_inline]] inline bool NumberBinary(Stack& stack) {
  if (!Operate<op>(stack.Peek(1), stack.Peek(0))) return false;
  ForgetNumber(stack.Pop());
  return true;
}

}  // namespace vm
