#include "formula/value_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/formula_engine.h"
#include "model/formula_value.h"

namespace {

constexpr int16_t kByte = kTagByte, kBool = kTagBool, kShort = kTagShort, kInt = kTagInt,
                  kFloat = kTagFloat, kDouble = kTagDouble, kText = kTagText, kColor = kTagColor;

void ReplaceEmpty(KVFormulaValue& value, int16_t defaultTag) {
  if (value.GetTag() == kTagEmpty) {
    if (defaultTag == kDouble) {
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

void SetWidenedInt(KVFormulaValue& value, int64_t result) {
  if (FitsInt(result)) {
    value.SetInt(static_cast<int32_t>(result));
  } else {
    value.SetDouble(static_cast<double>(result));
  }
}

// A byte result above the byte range becomes a short, and beyond that an int.
void SetWidenedByte(KVFormulaValue& value, int64_t result) {
  if (result >= 0 && result <= 255) {
    value.SetByte(static_cast<uint8_t>(result));
  } else {
    SetWidenedShort(value, result);
  }
}

int64_t Truth(const KVFormulaValue& value) { return value.GetBoolValue() ? 1 : 0; }

enum class Arithmetic { kAdd, kSubtract, kMultiply };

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
  switch (left.GetTag()) {
    case kByte:
      SetWidenedByte(left, Combine(op, int64_t{left.GetByteValue()}, int64_t{right.GetByteValue()}));
      return true;
    case kBool:
      left.SetShort(static_cast<int16_t>(Combine(op, Truth(left), Truth(right))));
      return true;
    case kShort:
      SetWidenedShort(left, Combine(op, int64_t{left.GetShortValue()}, int64_t{right.GetShortValue()}));
      return true;
    case kInt:
      SetWidenedInt(left, Combine(op, int64_t{left.GetIntValue()}, int64_t{right.GetIntValue()}));
      return true;
    case kFloat:
      left.SetDouble(Combine(op, double{left.GetFloatValue()}, double{right.GetFloatValue()}));
      return true;
    case kDouble:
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
    default: return !a || b;
  }
}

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
  bool leftWasBool = left.GetTag() == kBool;
  bool rightWasBool = right.GetTag() == kBool;
  BalanceForLogic(left, right);
  if (left.GetTag() == kBool) {
    left.SetBool(CombineTruth(op, left.GetBoolValue(), right.GetBoolValue()));
    return;
  }
  // A truth value meeting an integer takes all bits: TRUE is -1.
  auto bits = [](const KVFormulaValue& v, bool wasBool) -> uint32_t {
    int32_t n = v.GetIntValue();
    if (wasBool) n = n != 0 ? -1 : 0;
    return static_cast<uint32_t>(n);
  };
  left.SetInt(CombineBits(op, bits(left, leftWasBool && !rightWasBool),
                          bits(right, rightWasBool && !leftWasBool)));
}

// AND, OR and XOR read a text operand as a truth value; EQV and IMP do not.
void ApplyTruthLogic(Logic op, KVFormulaValue& left, KVFormulaValue& right) {
  if (left.GetTag() == kText) left.ConvertTo(kBool);
  if (right.GetTag() == kText) right.ConvertTo(kBool);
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
  BalanceForCompare(left, right);
  bool result = false;
  switch (left.GetTag()) {
    case kText: {
      const std::u16string* a = left.GetText();
      const std::u16string* b = right.GetText();
      if (a != nullptr && b != nullptr) result = Ordered(op, a->compare(*b), 0);
      break;
    }
    case kColor: {
      const KV_COLOR* a = left.GetColor();
      const KV_COLOR* b = right.GetColor();
      if (a != nullptr && b != nullptr) result = Ordered(op, a->GetWord(), b->GetWord());
      break;
    }
    default: {
      // IEEE comparisons: a NaN is unequal to everything, so only <> holds.
      result = Ordered(op, left.GetDoubleValue(), right.GetDoubleValue());
      break;
    }
  }
  left.SetBool(result);
}

// Both operands to the wider of their kinds, or both to double past the plain kinds; a text meets
// the other operand as text when `textsJoin`, else as a double.
void BalanceToWider(KVFormulaValue& left, KVFormulaValue& right, bool textsJoin) {
  ReplaceEmpty(left, kInt);
  ReplaceEmpty(right, kInt);
  int16_t a = left.GetTag(), b = right.GetTag();
  if (a == b) return;
  int16_t h = std::max(a, b);
  if (h < kText || h == kColor || (textsJoin && h == kText)) {
    (a < b ? left : right).ConvertTo(h);
  } else {
    left.ConvertTo(kDouble);
    right.ConvertTo(kDouble);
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
  ReplaceEmpty(left, kInt);
  ReplaceEmpty(right, kInt);
  int16_t h = std::max(left.GetTag(), right.GetTag());
  if (h <= kInt) {
    left.ConvertTo(h);
    right.ConvertTo(h);
  } else {
    left.ConvertTo(kInt);
    right.ConvertTo(kInt);
  }
}

void BalanceForLogic(KVFormulaValue& left, KVFormulaValue& right) {
  ReplaceEmpty(left, kInt);
  ReplaceEmpty(right, kInt);
  int16_t a = left.GetTag(), b = right.GetTag();
  if (a == kBool && b == kBool) return;
  left.ConvertTo(kInt);
  right.ConvertTo(kInt);
  if (a > kInt && b > kInt && left.GetIntValue() == 0) {
    left.ConvertTo(kBool);
    right.ConvertTo(kBool);
  }
}

void BalanceForCompare(KVFormulaValue& left, KVFormulaValue& right) {
  ReplaceEmpty(left, kDouble);
  ReplaceEmpty(right, kDouble);
  int16_t a = left.GetTag(), b = right.GetTag();
  if (a == b && (a == kText || a == kColor)) return;
  int16_t target = std::max(a, b) == kColor ? kColor : kDouble;
  left.ConvertTo(target);
  right.ConvertTo(target);
}

void FormulaAdd(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForAdd(left, right);
  if (CombineNumbers(Arithmetic::kAdd, left, right)) return;
  if (left.GetTag() == kText) {
    AppendText(left, right);
  } else if (left.GetTag() == kColor) {
    const KV_COLOR* r = right.GetColor();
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
  if (left.GetTag() == kColor) {
    const KV_COLOR* r = right.GetColor();
    if (r == nullptr) return;
    if (left.GetColor() == nullptr) left.SetColor(KV_COLOR());
    left.GetColor()->Subtract(*r);
  }
  // Two texts have no difference: the left text stays.
}

void FormulaMultiply(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForArithmetic(left, right);
  CombineNumbers(Arithmetic::kMultiply, left, right);
  // A colour times anything stays the left colour; two texts stay the left text.
}

void FormulaDivide(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForArithmetic(left, right);
  int16_t kind = left.GetTag();
  if (kind == kByte || kind == kBool || kind == kShort) {
    left.ConvertTo(kFloat);
    right.ConvertTo(kFloat);
  } else if (kind != kFloat && kind != kDouble) {
    left.ConvertTo(kDouble);
    right.ConvertTo(kDouble);
  }
  double divisor = left.GetTag() == kFloat ? right.GetFloatValue() : right.GetDoubleValue();
  if (divisor == 0.0 || std::isnan(divisor)) {  // a NaN divisor counts as zero
    FormulaError() = kFormulaErrorDivide;
    return;
  }
  double dividend = left.GetTag() == kFloat ? left.GetFloatValue() : left.GetDoubleValue();
  left.SetDouble(dividend / divisor);
}

void FormulaPower(KVFormulaValue& left, KVFormulaValue& right) {
  left.ConvertTo(kDouble);
  right.ConvertTo(kDouble);
  double base = left.GetDoubleValue();
  double exponent = right.GetDoubleValue();
  if (base == 0.0 && exponent < 0.0) {
    FormulaError() = kFormulaErrorDivide;
    return;
  }
  if (base < 0.0 && std::ceil(exponent) != exponent) {
    FormulaError() = kFormulaErrorPower;
    return;
  }
  left.SetDouble(std::pow(base, exponent));
}

void FormulaJoinText(KVFormulaValue& left, KVFormulaValue& right) {
  left.ConvertTo(kText);
  right.ConvertTo(kText);
  AppendText(left, right);
}

void FormulaMod(KVFormulaValue& left, KVFormulaValue& right) {
  BalanceForMod(left, right);
  switch (left.GetTag()) {
    case kByte: {
      uint8_t r = right.GetByteValue();
      if (r == 0) break;
      left.SetByte(static_cast<uint8_t>(left.GetByteValue() % r));
      return;
    }
    case kBool: {
      int64_t r = Truth(right);
      if (r == 0) break;
      left.SetShort(static_cast<int16_t>(Truth(left) % r));
      return;
    }
    case kShort: {
      int32_t r = right.GetShortValue();
      if (r == 0) break;
      left.SetShort(static_cast<int16_t>(int32_t{left.GetShortValue()} % r));
      return;
    }
    default: {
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
  if (operand.GetTag() == kText) operand.ConvertTo(kBool);
  if (operand.GetTag() == kBool) {
    operand.SetBool(!operand.GetBoolValue());
    return;
  }
  operand.ConvertTo(kInt);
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
