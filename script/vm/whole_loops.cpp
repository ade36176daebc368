// The element loops run in one go (see whole_loops.h): a(i) = b op c and x = x op a(i), i the
// loop's counter. Each turn still checks the element it reaches (its subscript inside the array,
// its type), which any turn's element may fail; what does not change while the loop turns (the
// array, the operands, the step and the limit) is checked once.
#include "script/vm/whole_loops.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "script/values/script_array.h"
#include "script/vm/operand_access.h"
#include "script/vm/vm_numbers.h"

namespace vm {

namespace {

// The array of an element loop's statement and the elements a subscript reaches, as ElementOf
// finds them.
struct LoopArray {
  Variant* elements = nullptr;
  int64_t bound = 0;  // the subscripts below it reach an element

  bool Read(Variant& arrayVariable) {
    const Variant& v = arrayVariable.Deref();
    if (Held(v) != kVtArray || v.payload.array == nullptr || !v.payload.array->elements) return false;
    const CBArray& array = *v.payload.array;
    elements = array.elements.get();
    bound = std::min(array.sizes[0], array.count);
    return true;
  }
  // A value that does not lie among the elements, which the statement may change.
  bool Outside(const Variant* value) const {
    const auto at = reinterpret_cast<uintptr_t>(value);
    return at < reinterpret_cast<uintptr_t>(elements) || at >= reinterpret_cast<uintptr_t>(elements + bound);
  }
};

// An operand of a(i) = b op c: the counter's value on each turn, or a fixed number.
template <class Number>
struct LoopOperand {
  Number fixed{};
  bool byCounter = false;

  [[gnu::always_inline]] Number At(int64_t c) const { return byCounter ? static_cast<Number>(c) : fixed; }
};

// The element of turn c when it holds a number of `type` (the elements of a typed array), else null.
[[gnu::always_inline]] inline Variant* TypedElement(const LoopArray& array, int64_t c, uint8_t type) {
  if (c < 0 || c >= array.bound) return nullptr;
  Variant* element = array.elements + c;
  return element->staticType == type ? element : nullptr;
}

template <int16_t op, bool onDouble>
[[gnu::noinline]] LoopHandOver TurnElementStores(const LoopArray& array, const LoopStep& loopStep,
                                                 LoopOperand<std::conditional_t<onDouble, double, int64_t>> left,
                                                 LoopOperand<std::conditional_t<onDouble, double, int64_t>> right,
                                                 uint16_t flags, int32_t& untilPump) {
  constexpr uint8_t type = onDouble ? kVtDouble : kVtLong;
  const LoopStep turns = loopStep;  // in locals, as TurnUpdateLoop's
  int64_t c = turns.from;
  LoopHandOver end;
  for (;;) {
    Variant* element = TypedElement(array, c, type);
    if (element == nullptr) {
      end = LoopHandOver::kUpdateFails;
      break;
    }
    const auto r = LoopOperation<op>(left.At(c), right.At(c));
    if constexpr (onDouble) {
      if (!std::isfinite(r)) {
        end = LoopHandOver::kUpdateFails;
        break;
      }
      element->payload.doubleValue = r;
    } else {
      if (r < INT32_MIN || r > INT32_MAX) {
        end = LoopHandOver::kUpdateFails;
        break;
      }
      element->payload.raw = 0;
      element->payload.longValue = static_cast<int32_t>(r);
    }
    element->flags = flags;
    if (!turns.TurnOn(c, untilPump, end)) break;
  }
  loopStep.counter->payload.longValue = static_cast<int32_t>(c);
  return end;
}

template <bool onDouble>
LoopHandOver TurnElementStoresBy(int16_t op, const LoopArray& array, const LoopStep& loopStep,
                                 LoopOperand<std::conditional_t<onDouble, double, int64_t>> left,
                                 LoopOperand<std::conditional_t<onDouble, double, int64_t>> right, uint16_t flags,
                                 int32_t& untilPump) {
  if (op == kOpAdd) return TurnElementStores<kOpAdd, onDouble>(array, loopStep, left, right, flags, untilPump);
  if (op == kOpSubtract) return TurnElementStores<kOpSubtract, onDouble>(array, loopStep, left, right, flags, untilPump);
  return TurnElementStores<kOpMultiply, onDouble>(array, loopStep, left, right, flags, untilPump);
}

// x = x op a(i) on locals: `declared` is the element push's declared type (the array's, or the
// element's own, which the element must then hold).
template <int16_t op, bool onDouble>
[[gnu::noinline]] LoopHandOver TurnElementUpdates(const LoopArray& array, const LoopStep& loopStep, Variant& target,
                                                  uint8_t declared, int32_t& untilPump) {
  using Number = std::conditional_t<onDouble, double, int64_t>;
  Number x{};
  if constexpr (onDouble) {
    x = target.payload.doubleValue;
  } else {
    x = target.payload.longValue;
  }
  const LoopStep turns = loopStep;  // in locals, as TurnUpdateLoop's
  int64_t c = turns.from;
  LoopHandOver end;
  bool turned = false;
  for (;;) {
    if (c < 0 || c >= array.bound) {
      end = LoopHandOver::kUpdateFails;
      break;
    }
    const Variant& element = array.elements[c];
    const uint8_t held = element.staticType;
    if (declared != kVtArray && held != declared) {
      end = LoopHandOver::kUpdateFails;
      break;
    }
    Number value{};
    if (held == kVtLong) {
      value = static_cast<Number>(element.payload.longValue);
    } else if (onDouble && held == kVtDouble) {
      value = static_cast<Number>(element.payload.doubleValue);
    } else {
      end = LoopHandOver::kUpdateFails;
      break;
    }
    const Number r = LoopOperation<op>(x, value);
    if (!LoopResultFits<onDouble>(r)) {
      end = LoopHandOver::kUpdateFails;
      break;
    }
    x = r;
    turned = true;
    if (!turns.TurnOn(c, untilPump, end)) break;
  }
  if (turned) {
    if constexpr (onDouble) {
      target.payload.doubleValue = x;
    } else {
      target.payload.raw = 0;
      target.payload.longValue = static_cast<int32_t>(x);
    }
    target.flags |= kVariantValueSet;
  }
  loopStep.counter->payload.longValue = static_cast<int32_t>(c);
  return end;
}

template <bool onDouble>
LoopHandOver TurnElementUpdatesBy(int16_t op, const LoopArray& array, const LoopStep& loopStep, Variant& target,
                                  uint8_t declared, int32_t& untilPump) {
  if (op == kOpAdd) return TurnElementUpdates<kOpAdd, onDouble>(array, loopStep, target, declared, untilPump);
  if (op == kOpSubtract) return TurnElementUpdates<kOpSubtract, onDouble>(array, loopStep, target, declared, untilPump);
  return TurnElementUpdates<kOpMultiply, onDouble>(array, loopStep, target, declared, untilPump);
}

bool IsLoopArithmetic(int16_t op) { return op == kOpAdd || op == kOpSubtract || op == kOpMultiply; }

// A push's value as it would push it, when that is a Long or a Double.
const Variant* LoopNumber(const CBInstruction& push) {
  const Variant* value = PushedAsItStands(*Direct(push), push.operand->declaredType);
  if (value == nullptr) return nullptr;
  const uint8_t type = Held(*value);
  return type == kVtLong || type == kVtDouble ? value : nullptr;
}

}  // namespace

LoopHandOver RunElementStoreLoop(const CBInstruction* first, const CBInstruction* stepFirst, int32_t& untilPump) {
  LoopStep loopStep;
  LoopArray array;
  const int16_t op = first[3].opcode;
  if (!IsLoopArithmetic(op) || !loopStep.Read(stepFirst) || !array.Read(*SymbolVariable(first[4]))) {
    return LoopHandOver::kNotHere;
  }
  const Variant* subscript = PushedAsItStands(*Direct(first[0]), first[0].operand->declaredType);
  const Variant* left = LoopNumber(first[1]);
  const Variant* right = LoopNumber(first[2]);
  // The operands are read once: none may lie among the elements the statement changes.
  if (subscript != loopStep.counter || left == nullptr || right == nullptr || !array.Outside(left) ||
      !array.Outside(right) || !array.Outside(loopStep.counter) || !array.Outside(loopStep.stepValue) ||
      !array.Outside(loopStep.limitValue)) {
    return LoopHandOver::kNotHere;
  }
  // The element takes the first operand's flags with its value set, as the result does.
  const auto flags = static_cast<uint16_t>(left->flags | kVariantValueSet);
  if (Held(*left) == kVtLong && Held(*right) == kVtLong) {
    const LoopOperand<int64_t> a{left->payload.longValue, left == loopStep.counter};
    const LoopOperand<int64_t> b{right->payload.longValue, right == loopStep.counter};
    return TurnElementStoresBy<false>(op, array, loopStep, a, b, flags, untilPump);
  }
  const auto asDouble = [](const Variant& v) {
    return Held(v) == kVtLong ? static_cast<double>(v.payload.longValue) : v.payload.doubleValue;
  };
  const LoopOperand<double> a{asDouble(*left), left == loopStep.counter};
  const LoopOperand<double> b{asDouble(*right), right == loopStep.counter};
  return TurnElementStoresBy<true>(op, array, loopStep, a, b, flags, untilPump);
}

LoopHandOver RunElementUpdateLoop(const CBInstruction* first, const CBInstruction* stepFirst, int32_t& untilPump) {
  LoopStep loopStep;
  LoopArray array;
  const int16_t op = first[3].opcode;
  if (!IsLoopArithmetic(op) || !loopStep.Read(stepFirst) || !array.Read(*SymbolVariable(first[2]))) {
    return LoopHandOver::kNotHere;
  }
  Variant& target = SymbolVariable(first[4])->Deref();
  const Variant* pushed = LoopNumber(first[0]);
  const Variant* subscript = PushedAsItStands(*Direct(first[1]), first[1].operand->declaredType);
  const uint8_t type = target.staticType;
  if (pushed != &target || (type != kVtLong && type != kVtDouble) || subscript != loopStep.counter ||
      &target == loopStep.counter || &target == loopStep.stepValue || &target == loopStep.limitValue ||
      !array.Outside(&target)) {
    return LoopHandOver::kNotHere;
  }
  const uint8_t declared = first[2].operand->declaredType;
  return type == kVtDouble ? TurnElementUpdatesBy<true>(op, array, loopStep, target, declared, untilPump)
                           : TurnElementUpdatesBy<false>(op, array, loopStep, target, declared, untilPump);
}

}  // namespace vm
