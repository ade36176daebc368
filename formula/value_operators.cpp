/*
 * Carries out the formula operators on pairs of values, plus NOT on one. The result replaces the
 * left operand, and the right one may be converted on the way, so neither keeps its input.
 * Arithmetic, logic and comparison first balance the operands to a common kind, after which the
 * left tag alone selects how both are read. Divide, power and mod report a bad operand through
 * FormulaError() and then store no result, so the left operand holds only its converted input.
 */
#include "formula/value_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"

namespace {

// Gives an empty operand a zero of the wanted kind. The balancing functions call it before they
// compare tags, so that an empty value takes part as an ordinary number.
void ReplaceEmpty(KVFormulaValue& value, int16_t defaultTag) {
  if (value.GetTag() == kTagEmpty) {
    if (defaultTag == kTagDouble) {
      value.SetDouble(0.0);
    } else {
      value.SetInt(0);
    }
  }
}

bool FitsShort(int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }
bool FitsInt(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// A 32-bit (or smaller) integer result: short when it fits, int when it fits, else double.
void SetWidenedShort(KVFormulaValue& value, int64_t result) {
  if (FitsShort(result)) {
    value.SetShort(static_cast<int16_t>(result));
  } else {
    value.SetInt(static_cast<int32_t>(result));
  }
}

// Goes to double past the int range: 2000000000 + 2000000000 is stored as the double 4000000000.
void SetWidenedInt(KVFormulaValue& value, int64_t result) {
  if (FitsInt(result)) {
    value.SetInt(static_cast<int32_t>(result));
  } else {
    value.SetDouble(static_cast<double>(result));
  }
}

// A byte result above the byte range becomes a short, and beyond that an int.
void SetWidenedByte(KVFormulaValue& value, int64_t result) {
  // Negative results leave the byte kind too: 10 - 20 becomes the short -10, and 200 + 100 the
  // short 300.
  if (result >= 0 && result <= 255) {
    value.SetByte(static_cast<uint8_t>(result));
  } else {
    SetWidenedShort(value, result);
  }
}

// In arithmetic TRUE counts as 1, whereas the bitwise operators below take it as -1.
int64_t Truth(const KVFormulaValue& value) { return value.GetBoolValue() ? 1 : 0; }

enum class Arithmetic { kAdd, kSubtract, kMultiply };

// Working in 64 bits keeps the exact result of two 32-bit operands, whose product is at most 2^62,
// so the caller can test the range afterwards.
int64_t Combine(Arithmetic op, int64_t a, int64_t b) {
  switch (op) {
    case Arithmetic::kAdd: return a + b;
    case Arithmetic::kSubtract: return a - b;
    default: return a * b;
  }
}

double Combine(Arithmetic op, double a, double b) {
  switch (op) {
    case Arithmetic::kAdd: return a + b;
    case Arithmetic::kSubtract: return a - b;
    default: return a * b;
  }
}

// The numeric kinds of +, - and * after balancing; answers false for text and colour.
bool CombineNumbers(Arithmetic op, KVFormulaValue& left, const KVFormulaValue& right) {
  // Requires balanced operands, since `right` is read by the tag of `left`. A result never
  // narrows: int 5 - 3 stays an int.
  switch (left.GetTag()) {
    case kTagByte:
      SetWidenedByte(left, Combine(op, int64_t{left.GetByteValue()}, int64_t{right.GetByteValue()}));
      return true;
    case kTagBool:
      // A sum of truth values is a number, not a truth value: TRUE + TRUE is 2 and FALSE - TRUE is
      // -1, so a short holds it.
      left.SetShort(static_cast<int16_t>(Combine(op, Truth(left), Truth(right))));
      return true;
    case kTagShort:
      SetWidenedShort(left, Combine(op, int64_t{left.GetShortValue()}, int64_t{right.GetShortValue()}));
      return true;
    case kTagInt:
      SetWidenedInt(left, Combine(op, int64_t{left.GetIntValue()}, int64_t{right.GetIntValue()}));
      return true;
    case kTagFloat:
      // Two floats are combined in double and the result stays a double.
      left.SetDouble(Combine(op, double{left.GetFloatValue()}, double{right.GetFloatValue()}));
      return true;
    case kTagDouble:
      left.SetDouble(Combine(op, left.GetDoubleValue(), right.GetDoubleValue()));
      return true;
    default:
      return false;
  }
}

enum class Logic { kAnd, kOr, kXor, kEqv, kImp };

bool CombineTruth(Logic op, bool a, bool b) {
  switch (op) {
    case Logic::kAnd: return a && b;
    case Logic::kOr: return a || b;
    case Logic::kXor: return a != b;
    case Logic::kEqv: return a == b;
    // Implication is false only for a true left and a false right operand.
    default: return !a || b;
  }
}

// Applies the operator to each bit, unsigned until the final cast. With 5 and 3, EQV gives ~6 = -7
// and IMP gives ~5 | 3 = -5.
int32_t CombineBits(Logic op, uint32_t a, uint32_t b) {
  uint32_t r;
  switch (op) {
    case Logic::kAnd: r = a & b; break;
    case Logic::kOr: r = a | b; break;
    case Logic::kXor: r = a ^ b; break;
    case Logic::kEqv: r = ~(a ^ b); break;
    default: r = ~a | b; break;
  }
  return static_cast<int32_t>(r);
}

void ApplyLogic(Logic op, KVFormulaValue& left, KVFormulaValue& right) {
  // The original kinds must be noted before balancing, which turns a lone truth value into an int
  // and so hides where it came from.
  bool leftWasBool = left.GetTag() == kTagBool;
  bool rightWasBool = right.GetTag() == kTagBool;
  BalanceForLogic(left, right);
  if (left.GetTag() == kTagBool) {
    left.SetBool(CombineTruth(op, left.GetBoolValue(), right.GetBoolValue()));
    return;
  }
  // A truth value meeting an integer takes all bits: TRUE is -1.
  auto bits = [](const KVFormulaValue& v, bool wasBool) -> uint32_t {
    int32_t n = v.GetIntValue();
    // With all bits set, TRUE AND 6 gives 6; as a plain 1 it would give 0.
    if (wasBool) n = n != 0 ? -1 : 0;
    return static_cast<uint32_t>(n);
  };
  left.SetInt(CombineBits(op, bits(left, leftWasBool && !rightWasBool),
                          bits(right, rightWasBool && !leftWasBool)));
}

// AND, OR and XOR read a text operand as a truth value; EQV and IMP do not.
void ApplyTruthLogic(Logic op, KVFormulaValue& left, KVFormulaValue& right) {
  // Converting here, before ApplyLogic notes the kinds, makes a text count as a truth value there:
  // a true text AND 6 also gives 6.
  if (left.GetTag() == kTagText) left.ConvertTo(kTagBool);
  if (right.GetTag() == kTagText) right.ConvertTo(kTagBool);
  ApplyLogic(op, left, right);
}

enum class Compare { kLess, kLessEqual, kGreater, kGreaterEqual, kEqual, kNotEqual };

template <class T>
bool Ordered(Compare op, const T& a, const T& b) {
  switch (op) {
    case Compare::kLess: return a < b;
    case Compare::kLessEqual: return a <= b;
    case Compare::kGreater: return a > b;
    case Compare::kGreaterEqual: return a >= b;
    case Compare::kEqual: return a == b;
    default: return a != b;
  }
}

void ApplyCompare(Compare op, KVFormulaValue& left, KVFormulaValue& right) {
  // Afterwards both operands are texts, both colours or both doubles, which is what the switch
  // relies on.
  BalanceForCompare(left, right);
  bool result = false;
  switch (left.GetTag()) {
    case kTagText: {
      const std::u16string* a = left.GetText();
      const std::u16string* b = right.GetText();
      // The order is by UTF-16 code unit, so case matters and "B" sorts before "a". If either text
      // is missing the result stays false, for <> as well as for =.
      if (a != nullptr && b != nullptr) result = Ordered(op, a->compare(*b), 0);
      break;
    }
    case kTagColor: {
      const KV_COLOR* a = left.GetColor();
      const KV_COLOR* b = right.GetColor();
      // Colours are ordered by their GetWord() values; a missing colour makes each comparison
      // false, as with texts.
      if (a != nullptr && b != nullptr) result = Ordered(op, a->GetWord(), b->GetWord());
      break;
    }
    default: {
      // IEEE comparisons: a NaN is unequal to everything, so only <> holds.
      result = Ordered(op, left.GetDoubleValue(), right.GetDoubleValue());
      break;
    }
  }
  // Stored last, because the pointers above refer to contents of the operand that this overwrites.
  left.SetBool(result);
}

// Both operands to the wider of their kinds, or both to double past the plain kinds; a text meets
// the other operand as text when `textsJoin`, else as a double.
void BalanceToWider(KVFormulaValue& left, KVFormulaValue& right, bool textsJoin) {
  ReplaceEmpty(left, kTagInt);
  ReplaceEmpty(right, kTagInt);
  int16_t a = left.GetTag(), b = right.GetTag();
  if (a == b) return;
  // Taking the larger tag as the wider kind relies on the numeric order of the tag constants.
  int16_t h = std::max(a, b);
  // Only the operand with the smaller tag is converted here. A short with an int becomes an int; a
  // number with a text becomes a text for +, but for the other arithmetic both become doubles.
  if (h < kTagText || h == kTagColor || (textsJoin && h == kTagText)) {
    (a < b ? left : right).ConvertTo(h);
  } else {
    left.ConvertTo(kTagDouble);
    right.ConvertTo(kTagDouble);
  }
}

// The right operand's text after the left's; a missing right text leaves the left as it is.
void AppendText(KVFormulaValue& left, const KVFormulaValue& right) {
  const std::u16string* r = right.GetText();
  if (r == nullptr) return;
  if (std::u16string* l = left.GetText()) {
    l->append(*r);
  } else {
    left.SetText(*r);
  }
}

}  // namespace

void BalanceForAdd(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceToWider(left, right, true);
}

void BalanceForArithmetic(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceToWider(left, right, false);
}

void BalanceForMod(KVFormulaValue& left, KVFormulaValue& right) {
  ReplaceEmpty(left, kTagInt);
  ReplaceEmpty(right, kTagInt);
  // Kinds up to int keep the wider of the two; anything beyond, such as a double or a text, is
  // brought down to int, so a fraction is gone before the remainder is taken.
  int16_t h = std::max(left.GetTag(), right.GetTag());
  if (h <= kTagInt) {
    left.ConvertTo(h);
    right.ConvertTo(h);
  } else {
    left.ConvertTo(kTagInt);
    right.ConvertTo(kTagInt);
  }
}

void BalanceForLogic(KVFormulaValue& left, KVFormulaValue& right) {
  ReplaceEmpty(left, kTagInt);
  ReplaceEmpty(right, kTagInt);
  int16_t a = left.GetTag(), b = right.GetTag();
  // Two truth values stay as they are, which lets ApplyLogic answer with a truth value instead of
  // an int.
  if (a == kTagBool && b == kTagBool) return;
  left.ConvertTo(kTagInt);
  right.ConvertTo(kTagInt);
  // When both operands came from kinds beyond int and the left one converts to 0, the pair goes on
  // as truth values, and the operator then yields a truth value.
  if (a > kTagInt && b > kTagInt && left.GetIntValue() == 0) {
    left.ConvertTo(kTagBool);
    right.ConvertTo(kTagBool);
  }
}

void BalanceForCompare(KVFormulaValue& left, KVFormulaValue& right) {
  ReplaceEmpty(left, kTagDouble);
  ReplaceEmpty(right, kTagDouble);
  // A colour on either side pulls the other operand to colour. Otherwise a mixed pair meets as
  // doubles, so a text compared with a number is compared by numeric value.
  int16_t a = left.GetTag(), b = right.GetTag();
  if (a == b && (a == kTagText || a == kTagColor)) return;
  int16_t target = std::max(a, b) == kTagColor ? kTagColor : kTagDouble;
  left.ConvertTo(target);
  right.ConvertTo(target);
}

void FormulaAdd(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForAdd(left, right);
  if (CombineNumbers(Arithmetic::kAdd, left, right)) return;
  if (left.GetTag() == kTagText) {
    AppendText(left, right);
  } else if (left.GetTag() == kTagColor) {
    const KV_COLOR* r = right.GetColor();
    // A missing right colour leaves the left as it is; a missing left colour takes a copy of the
    // right, as AppendText does for texts.
    if (r == nullptr) return;
    if (KV_COLOR* l = left.GetColor()) {
      l->Add(*r);
    } else {
      left.SetColor(*r);
    }
  }
}

void FormulaSubtract(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForArithmetic(left, right);
  if (CombineNumbers(Arithmetic::kSubtract, left, right)) return;
  if (left.GetTag() == kTagColor) {
    const KV_COLOR* r = right.GetColor();
    if (r == nullptr) return;
    // Subtraction cannot just copy the right colour, so a missing left one starts as a default
    // KV_COLOR.
    if (left.GetColor() == nullptr) left.SetColor(KV_COLOR());
    left.GetColor()->Subtract(*r);
  }
  // Two texts have no difference: the left text stays.
}

void FormulaMultiply(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForArithmetic(left, right);
  // The answer can be ignored: when it is false, `left` already holds the value that stays.
  CombineNumbers(Arithmetic::kMultiply, left, right);
  // A colour times anything stays the left colour; two texts stay the left text.
}

void FormulaDivide(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForArithmetic(left, right);
  int16_t kind = left.GetTag();
  // Bytes, truth values and shorts fit a float exactly, but a large int may not, so ints go
  // through double. The quotient is a double either way: short 1 / short 2 gives 0.5, not 0.
  if (kind == kTagByte || kind == kTagBool || kind == kTagShort) {
    left.ConvertTo(kTagFloat);
    right.ConvertTo(kTagFloat);
  } else if (kind != kTagFloat && kind != kTagDouble) {
    left.ConvertTo(kTagDouble);
    right.ConvertTo(kTagDouble);
  }
  double divisor = left.GetTag() == kTagFloat ? right.GetFloatValue() : right.GetDoubleValue();
  if (divisor == 0.0 || std::isnan(divisor)) {  // a NaN divisor counts as zero
    FormulaError() = kFormulaErrorDivide;
    return;
  }
  double dividend = left.GetTag() == kTagFloat ? left.GetFloatValue() : left.GetDoubleValue();
  left.SetDouble(dividend / divisor);
}

// Works in double whatever the operand kinds. Zero to a negative power counts as a division by
// zero, while 0 ^ 0 passes both tests and gives 1.
void FormulaPower(KVFormulaValue& left, KVFormulaValue& right) {
  left.ConvertTo(kTagDouble);
  right.ConvertTo(kTagDouble);
  double base = left.GetDoubleValue();
  double exponent = right.GetDoubleValue();
  if (base == 0.0 && exponent < 0.0) {
    FormulaError() = kFormulaErrorDivide;
    return;
  }
  // A negative base needs a whole exponent: (-2) ^ 3 gives -8, but (-8) ^ 0.5 has no real result
  // and sets the power error.
  if (base < 0.0 && std::ceil(exponent) != exponent) {
    FormulaError() = kFormulaErrorPower;
    return;
  }
  left.SetDouble(std::pow(base, exponent));
}

// Converts both operands to text without balancing, so two numbers are joined here where + would
// add them.
void FormulaJoinText(KVFormulaValue& left, KVFormulaValue& right) {
  left.ConvertTo(kTagText);
  right.ConvertTo(kTagText);
  AppendText(left, right);
}

// The remainder takes the sign of the dividend: -7 mod 3 is -1. A zero divisor breaks out of the
// switch to the divide error at the end.
void FormulaMod(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForMod(left, right);
  switch (left.GetTag()) {
    case kTagByte: {
      uint8_t r = right.GetByteValue();
      if (r == 0) break;
      left.SetByte(static_cast<uint8_t>(left.GetByteValue() % r));
      return;
    }
    case kTagBool: {
      int64_t r = Truth(right);
      if (r == 0) break;
      // The divisor can only be 1 here, so the result is the short 0.
      left.SetShort(static_cast<int16_t>(Truth(left) % r));
      return;
    }
    case kTagShort: {
      int32_t r = right.GetShortValue();
      if (r == 0) break;
      left.SetShort(static_cast<int16_t>(int32_t{left.GetShortValue()} % r));
      return;
    }
    default: {
      // In 64 bits the lowest int mod -1 is simply 0; in 32 bits that division would overflow.
      int64_t r = right.GetIntValue();
      if (r == 0) break;
      left.SetInt(static_cast<int32_t>(int64_t{left.GetIntValue()} % r));
      return;
    }
  }
  FormulaError() = kFormulaErrorDivide;
}

void FormulaAnd(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyTruthLogic(Logic::kAnd, left, right);
}
void FormulaOr(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyTruthLogic(Logic::kOr, left, right);
}
void FormulaXor(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyTruthLogic(Logic::kXor, left, right);
}
void FormulaEqv(KVFormulaValue& left, KVFormulaValue& right) { ApplyLogic(Logic::kEqv, left, right); }
void FormulaImp(KVFormulaValue& left, KVFormulaValue& right) { ApplyLogic(Logic::kImp, left, right); }

void FormulaNot(KVFormulaValue& operand) {
  // A text is negated as a truth value. Other kinds except a truth value become an int with its
  // bits flipped, so NOT 5 is -6 and NOT 0 is -1.
  if (operand.GetTag() == kTagText) operand.ConvertTo(kTagBool);
  if (operand.GetTag() == kTagBool) {
    operand.SetBool(!operand.GetBoolValue());
    return;
  }
  operand.ConvertTo(kTagInt);
  operand.SetInt(static_cast<int32_t>(~static_cast<uint32_t>(operand.GetIntValue())));
}

void FormulaLess(KVFormulaValue& left, KVFormulaValue& right) { ApplyCompare(Compare::kLess, left, right); }
void FormulaLessEqual(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyCompare(Compare::kLessEqual, left, right);
}
void FormulaGreater(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyCompare(Compare::kGreater, left, right);
}
void FormulaGreaterEqual(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyCompare(Compare::kGreaterEqual, left, right);
}
void FormulaEqual(KVFormulaValue& left, KVFormulaValue& right) { ApplyCompare(Compare::kEqual, left, right); }
void FormulaNotEqual(KVFormulaValue& left, KVFormulaValue& right) {
  ApplyCompare(Compare::kNotEqual, left, right);
}
