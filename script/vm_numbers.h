// The number forms of the commonest instructions: pushes, stores and operators on plain Longs and
// Doubles, done directly with the results the general operations give. The instruction handlers
// try them first and the dispatch loop runs them inline; each either completes the instruction or
// leaves everything untouched (false), and then the general operation runs.
#pragma once

#include <cmath>
#include <cstdint>

#include "script/value_stack.h"
#include "script/variant.h"

namespace vm {

// Held directly (not through a reference) with the given effective type.
inline bool IsPlain(const Variant& v, uint8_t type) {
  return v.staticType == type || (v.staticType == kVtEmpty && v.dynamicType == type);
}

inline bool IsLongLike(const Variant& v) { return IsPlain(v, kVtLong) || IsPlain(v, kVtInteger); }
inline int64_t LongLike(const Variant& v) { return IsPlain(v, kVtLong) ? v.payload.longValue : v.payload.integerValue; }

// A slot that held a number: numbers own nothing, so resetting the fields is its clearing.
inline void ForgetNumber(Variant& slot) {
  slot.payload.raw = 0;
  slot.staticType = kVtEmpty;
  slot.dynamicType = kVtEmpty;
  slot.flags = 0;
}

// Push of a variable or constant holding a number of the operand's declared type: copied as it
// stands. False when the stack is full or the value is of another kind.
inline bool PushNumber(CBStack& stack, const Variant& variable, uint8_t declared_type) {
  const Variant& source = variable.Deref();
  if (source.GetEffectiveType() > kVtDate || declared_type != source.staticType || stack.IsFull()) return false;
  Variant& slot = stack.Push();
  if (slot.staticType != kVtEmpty || slot.dynamicType != kVtEmpty) slot.Clear();
  slot.payload = source.payload;
  slot.staticType = source.staticType;
  slot.dynamicType = source.dynamicType;
  slot.classItem = source.classItem;
  slot.flags = source.flags;
  return true;
}

// Store of the top value into a Long from a Long, or into a Double from a finite Double; the
// top is popped.
inline bool StoreNumber(CBStack& stack, Variant& variable) {
  Variant& top = stack.Peek(0);
  Variant& target = variable.Deref();
  if ((IsPlain(target, kVtLong) && IsPlain(top, kVtLong)) ||
      (IsPlain(target, kVtDouble) && IsPlain(top, kVtDouble) && std::isfinite(top.payload.doubleValue))) {
    target.payload.raw = top.payload.raw;
    target.flags = top.flags;
    ForgetNumber(stack.Pop());
    return true;
  }
  return false;
}

enum class NumberOp { kAdd, kSubtract, kMultiply, kLess, kGreater, kLessEqual, kGreaterEqual, kEqual, kNotEqual };

inline void SetBooleanResult(Variant& left, bool value) {
  if (left.staticType != kVtEmpty) left.staticType = kVtBoolean;
  left.dynamicType = kVtBoolean;
  left.payload.raw = 0;
  left.payload.integerValue = value ? 1 : 0;
  left.flags |= kVariantValueSet;
}

template <NumberOp op>
bool Compared(auto a, auto b) {
  switch (op) {
    case NumberOp::kLess: return a < b;
    case NumberOp::kGreater: return a > b;
    case NumberOp::kLessEqual: return a <= b;
    case NumberOp::kGreaterEqual: return a >= b;
    case NumberOp::kEqual: return a == b;
    default: return a != b;
  }
}

// The binary operator on the two top values (right on top) when both are Longs or Doubles, or a
// Long with an Integer. A Double result that is not finite leaves the general operator to raise
// its error.
template <NumberOp op>
inline bool NumberBinary(CBStack& stack) {
  constexpr bool arithmetic = op == NumberOp::kAdd || op == NumberOp::kSubtract || op == NumberOp::kMultiply;
  Variant& right = stack.Peek(0);
  Variant& left = stack.Peek(1);
  const bool left_long = IsPlain(left, kVtLong);
  const bool right_long = IsPlain(right, kVtLong);
  if ((left_long && (right_long || IsPlain(right, kVtInteger))) || (right_long && IsPlain(left, kVtInteger))) {
    // The Integer is taken as a Long, as balancing does.
    const int64_t a = left_long ? left.payload.longValue : left.payload.integerValue;
    const int64_t b = right_long ? right.payload.longValue : right.payload.integerValue;
    if (!left_long) {
      if (left.staticType != kVtEmpty) left.staticType = kVtLong;
      left.dynamicType = kVtLong;
    }
    if constexpr (arithmetic) {
      const int64_t r = op == NumberOp::kAdd ? a + b : op == NumberOp::kSubtract ? a - b : a * b;
      if (r >= INT32_MIN && r <= INT32_MAX) {
        left.payload.raw = 0;
        left.payload.longValue = static_cast<int32_t>(r);
        left.flags |= kVariantValueSet;
      } else {
        left.SetDouble(op == NumberOp::kMultiply ? static_cast<double>(a) * static_cast<double>(b)
                                                 : static_cast<double>(r));
      }
    } else {
      SetBooleanResult(left, Compared<op>(a, b));
    }
  } else if ((IsPlain(left, kVtDouble) || left_long) && (IsPlain(right, kVtDouble) || right_long)) {
    // Doubles, or a Long with a Double: the Long is taken as a Double.
    const double a = left_long ? left.payload.longValue : left.payload.doubleValue;
    const double b = right_long ? right.payload.longValue : right.payload.doubleValue;
    if constexpr (arithmetic) {
      const double r = op == NumberOp::kAdd ? a + b : op == NumberOp::kSubtract ? a - b : a * b;
      if (!std::isfinite(r)) return false;
      if (left.staticType != kVtEmpty) left.staticType = kVtDouble;
      left.dynamicType = kVtDouble;
      left.payload.doubleValue = r;
      left.flags |= kVariantValueSet;
    } else {
      SetBooleanResult(left, Compared<op>(a, b));
    }
  } else {
    return false;
  }
  ForgetNumber(stack.Pop());
  return true;
}

}  // namespace vm
