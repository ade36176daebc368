// For loops that turn in one go: a loop whose only statement is one of a few simple forms on plain
// numbers runs its turns on locals, with the checks the statement and the step would make on
// every turn made once as it is entered. Only the statement and the step run meanwhile, so the
// loop's values are written back whenever it hands over, as the forms one by one would have left
// them at that point.
#pragma once

#include <cmath>
#include <cstdint>

#include "script/instruction.h"
#include "script/values/variant.h"
#include "script/vm/operand_access.h"
#include "script/vm/vm_numbers.h"

namespace vm {

// How a loop run in one go handed over.
enum class LoopHandOver : uint8_t {
  kNotHere,      // its values are not all plain numbers: nothing ran
  kLeft,         // the loop ended
  kPump,         // the pump is due at the loop's statement
  kPumpLeaving,  // the pump is due as the loop ends
  kStepFails,    // the counter's step would leave 32 bits: the step's instructions raise that
  kUpdateFails,  // this turn's statement cannot run here (it would leave 32 bits, give no finite
                 // Double, or meet another value): its forms run it and raise what is due
};

template <int16_t op, class Number>
[[gnu::always_inline]] inline Number LoopOperation(Number a, Number b) {
  return op == kOpAdd ? a + b : op == kOpSubtract ? a - b : a * b;
}

// Whether a turn's result stays what its variable holds: a finite Double, or a Long in 32 bits.
template <bool onDouble, class Number>
[[gnu::always_inline]] inline bool LoopResultFits(Number r) {
  if constexpr (onDouble) {
    return std::isfinite(r);
  } else {
    return r >= INT32_MIN && r <= INT32_MAX;
  }
}

// A For loop's counter, step and limit as the loop is entered (`stepFirst` is the first of the
// step's eight instructions), when all are plain whole numbers: the counter and the limit Longs.
struct LoopStep {
  Variant* counter = nullptr;
  const Variant* stepValue = nullptr;
  const Variant* limitValue = nullptr;
  int64_t from = 0;
  int64_t by = 0;
  int64_t limit = 0;

  // False when the values are of other kinds, or the counter is the step's or the limit's value.
  [[gnu::always_inline]] bool Read(const CBInstruction* stepFirst) {
    counter = &SymbolVariable(stepFirst[0])->Deref();
    stepValue = &Direct(stepFirst[1])->Deref();
    limitValue = &Direct(stepFirst[4])->Deref();
    return PlainLongValue(*counter, from) && stepValue->HasValue() && LongLikeValue(*stepValue, by) &&
           PlainLongValue(*limitValue, limit) && counter != stepValue && counter != limitValue;
  }
  // One turn's step and test after the statement: false, with `end` set, when the loop hands over
  // (`c` then stays where a failing step found it). The pump counts down once a turn, as the loop's
  // jump back does.
  [[gnu::always_inline]] bool TurnOn(int64_t& c, int32_t& untilPump, LoopHandOver& end) const {
    const int64_t next = c + by;
    if (next < INT32_MIN || next > INT32_MAX) {
      end = LoopHandOver::kStepFails;
      return false;
    }
    c = next;
    const bool leave = by >= 0 ? limit < c : c < limit;
    if (--untilPump == 0) {
      end = leave ? LoopHandOver::kPumpLeaving : LoopHandOver::kPump;
      return false;
    }
    if (leave) {
      end = LoopHandOver::kLeft;
      return false;
    }
    return true;
  }
};

// a(i) = b op c (op + - *) as its loop's only statement, i the loop's counter, b and c the counter
// or other numbers; `first` is the statement's first instruction, `stepFirst` the step's.
LoopHandOver RunElementStoreLoop(const CBInstruction* first, const CBInstruction* stepFirst, int32_t& untilPump);
// x = x op a(i) (op + - *) as its loop's only statement, i the loop's counter, x a Long or Double.
LoopHandOver RunElementUpdateLoop(const CBInstruction* first, const CBInstruction* stepFirst, int32_t& untilPump);

}  // namespace vm
