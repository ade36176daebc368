// The operators of the script language on Variants: the operands are first balanced to a common
// type, then the operation of that type runs and the result replaces the left operand.
#include <cmath>
#include <cstring>
#include <cwchar>

#include "script/values/number_format.h"
#include "script/script_error.h"
#include "script/values/variant.h"

namespace {

// Relies on the numeric types, Boolean and Date included, being numbered without a gap from
// kVtByte to kVtDate.
bool IsNumericType(uint8_t t) { return t >= kVtByte && t <= kVtDate; }
bool IsTextType(uint8_t t) { return t == kVtString || t == kVtText; }

// Gives an Empty operand a type with a zero payload.
void TypeEmpty(Variant& v, uint8_t type) {
  v.Release();
  if (v.staticType != kVtEmpty) v.staticType = type;
  v.dynamicType = type;
}

enum class OperatorRule { kAdd, kArithmetic, kInteger, kComparison, kLogical };

void EmptyStep(Variant& left, Variant& right, OperatorRule rule) {
  const uint8_t a = left.GetEffectiveType();
  const uint8_t b = right.GetEffectiveType();
  for (int side = 0; side < 2; ++side) {
    Variant& v = side == 0 ? left : right;
    const uint8_t other = side == 0 ? b : a;
    if (v.GetEffectiveType() != kVtEmpty) continue;
    switch (rule) {
      case OperatorRule::kAdd:
        TypeEmpty(v, other == kVtEmpty ? kVtLong : other);
        break;
      case OperatorRule::kComparison:
        TypeEmpty(v, IsTextType(other) ? kVtString : kVtDouble);
        break;
      default:
        TypeEmpty(v, kVtLong);
        break;
    }
  }
}

void Both(Variant& left, Variant& right, uint8_t type) {
  left.ChangeType(type);
  right.ChangeType(type);
}

// Picks the common type by type number. Of two numbers the lower type rises to the higher, so an
// Integer added to a Date becomes a Date. For a number beside a text the content of the text
// decides: 3 and "5" both become Double and give 8, while 3 and "abc" are joined as text. Two
// objects are added as Long handles.
void BalanceAdd(Variant& left, Variant& right) {
  EmptyStep(left, right, OperatorRule::kAdd);
  const uint8_t a = left.GetEffectiveType();
  const uint8_t b = right.GetEffectiveType();
  if (a == b) return;
  Variant& h = a > b ? left : right;
  Variant& l = a > b ? right : left;
  const uint8_t ht = std::max(a, b);
  const uint8_t lt = std::min(a, b);
  if (ht < kVtString) {
    l.ChangeType(ht);
  } else if (lt >= kVtObject) {
    Both(left, right, kVtLong);
  } else if (IsTextType(lt)) {
    l.ChangeType(ht);
  } else if (h.IsNumeric()) {
    Both(left, right, kVtDouble);
  } else {
    l.ChangeType(ht);
  }
}

// Unlike BalanceAdd, this never leaves two texts as text: "7" and "2" both become Double. A String
// beside a number also gives Doubles, but a Text or an object mixed with another type sends both
// to Long, so a Double 2.5 beside it counts as 2.
void BalanceArithmetic(Variant& left, Variant& right) {
  EmptyStep(left, right, OperatorRule::kArithmetic);
  const uint8_t a = left.GetEffectiveType();
  const uint8_t b = right.GetEffectiveType();
  if (a == b) {
    if (IsTextType(a)) Both(left, right, kVtDouble);
    return;
  }
  const uint8_t high = std::max(a, b);
  if (high < kVtString) {
    (a < b ? left : right).ChangeType(high);
  } else if (high == kVtString) {
    Both(left, right, kVtDouble);
  } else {
    Both(left, right, kVtLong);
  }
}

void BalanceInteger(Variant& left, Variant& right) {
  EmptyStep(left, right, OperatorRule::kInteger);
  const uint8_t a = left.GetEffectiveType();
  const uint8_t b = right.GetEffectiveType();
  if (a >= kVtByte && a <= kVtLong && b >= kVtByte && b <= kVtLong) {
    if (a != b) (a < b ? left : right).ChangeType(std::max(a, b));
  } else {
    Both(left, right, kVtLong);
  }
}

// Leaves both operands as Double or both as String, the two forms Compare handles. A text beside a
// number is compared as a number if it reads as one: "10" is greater than 9 as Doubles, although
// it would sort before "9" as text. A Long fits a Double exactly, so nothing is lost for whole
// numbers.
void BalanceComparison(Variant& left, Variant& right) {
  EmptyStep(left, right, OperatorRule::kComparison);
  const uint8_t a = left.GetEffectiveType();
  const uint8_t b = right.GetEffectiveType();
  uint8_t common;
  if (a == b) {
    common = IsTextType(a) ? kVtString : kVtDouble;
  } else if (std::max(a, b) < kVtString) {
    common = kVtDouble;
  } else if (IsTextType(a) && IsNumericType(b)) {
    common = left.IsNumeric() ? kVtDouble : kVtString;
  } else if (IsTextType(b) && IsNumericType(a)) {
    common = right.IsNumeric() ? kVtDouble : kVtString;
  } else if (IsTextType(a) && IsTextType(b)) {
    common = kVtString;
  } else {
    // At least one side is an object here; the other side decides, and two objects of different
    // types are compared through their handles as Doubles.
    const uint8_t other = a >= kVtObject ? b : a;
    common = IsTextType(other) ? kVtString : kVtDouble;
  }
  Both(left, right, common);
}

// Answers whether the left and the right operand were Boolean before balancing.
void BalanceLogical(Variant& left, Variant& right, bool& leftBoolean, bool& rightBoolean) {
  EmptyStep(left, right, OperatorRule::kLogical);
  const uint8_t a = left.GetEffectiveType();
  const uint8_t b = right.GetEffectiveType();
  leftBoolean = a == kVtBoolean;
  rightBoolean = b == kVtBoolean;
  if (leftBoolean && rightBoolean) return;
  Both(left, right, kVtLong);
  // Two operands of types above Long are treated as truth values when the left one comes to 0. So
  // 0.0 Or 6.0 gives the Boolean 1, while 6.0 Or 0.0 stays with Longs and gives 6.
  if (a > kVtLong && b > kVtLong && left.Deref().payload.longValue == 0) Both(left, right, kVtBoolean);
}

double AsDouble(const Variant& v) {
  const Variant& d = v.Deref();
  switch (d.GetEffectiveType()) {
    case kVtByte: return d.payload.byteValue;
    case kVtBoolean:
    case kVtInteger: return d.payload.integerValue;
    case kVtLong: return d.payload.longValue;
    case kVtSingle: return d.payload.singleValue;
    case kVtDouble:
    case kVtDate: return d.payload.doubleValue;
    default: return 0.0;
  }
}

// Keeps a Long result as a Long while it fits and widens it otherwise: 2147483647 + 1 is stored as
// the Double 2147483648.
void StoreLongOrDouble(Variant& left, double result) {
  if (result >= -2147483648.0 && result <= 2147483647.0 && result == std::trunc(result)) {
    left.SetLong(static_cast<int32_t>(result));
  } else {
    left.SetDouble(result);
  }
}

// The whole part of a quotient; one no Long holds gives the smallest Long.
int32_t TruncatedLong(double q) {
  const double t = std::trunc(q);
  // The range is tested before the cast, which would be undefined outside it. -2147483648 divided
  // by -1 is 2147483648, does not fit and gives INT32_MIN; NaN fails the test too.
  return t >= -2147483648.0 && t < 2147483648.0 ? static_cast<int32_t>(t) : INT32_MIN;
}

void StoreIntegerOrLong(Variant& left, int32_t result) {
  if (result >= -32768 && result <= 32767) {
    left.SetInteger(static_cast<int16_t>(result));
  } else {
    left.SetLong(result);
  }
}

enum class Arith { kAdd, kSubtract, kMultiply };

// Works in double so that two Longs cannot overflow. Their sums and differences are exact; a
// product beyond 2^53 may be rounded.
double Apply(Arith op, double a, double b) {
  switch (op) {
    case Arith::kAdd: return a + b;
    case Arith::kSubtract: return a - b;
    default: return a * b;
  }
}

// Expects both operands balanced to one type, as only the type of the left is looked at. The
// result replaces the left operand and may have a wider type than the operands had.
void TypedArithmetic(Variant& left, Variant& right, Arith op) {
  Variant& l = left.Deref();
  Variant& r = right.Deref();
  const uint8_t type = l.GetEffectiveType();
  switch (type) {
    case kVtByte: {
      const int32_t a = l.payload.byteValue;
      const int32_t b = r.payload.byteValue;
      if (op == Arith::kMultiply) {
        // The product takes the smallest type that holds it: 15 * 16 = 240 stays a Byte, 20 * 20 =
        // 400 becomes an Integer, and 200 * 200 = 40000 becomes a Long.
        const int32_t p = a * b;
        if (p < 256) {
          l.SetByte(static_cast<uint8_t>(p));
        } else if (p < 32768) {
          l.SetInteger(static_cast<int16_t>(p));
        } else {
          l.SetLong(p);
        }
        return;
      }
      const int32_t s = op == Arith::kAdd ? a + b : a - b;
      // A sum over 255 or a negative difference leaves the Byte range: 200 + 100 gives Integer
      // 300, and 5 - 10 gives Integer -5.
      if (s >= 0 && s <= 255) {
        l.SetByte(static_cast<uint8_t>(s));
      } else {
        l.SetInteger(static_cast<int16_t>(s));
      }
      return;
    }
    case kVtBoolean: {
      const int32_t a = l.payload.integerValue;
      const int32_t b = r.payload.integerValue;
      // Truth values count as the numbers 0 and 1, so True + True is the Integer 2, not a Boolean.
      l.SetInteger(static_cast<int16_t>(static_cast<uint16_t>(op == Arith::kAdd ? a + b : op == Arith::kSubtract ? a - b : a * b)));
      return;
    }
    case kVtInteger: {
      const int32_t a = l.payload.integerValue;
      const int32_t b = r.payload.integerValue;
      // The sum or product is formed in 32 bits, where even -32768 * -32768 fits, and turns into a
      // Long when it passes 32767.
      StoreIntegerOrLong(l, op == Arith::kAdd ? a + b : op == Arith::kSubtract ? a - b : a * b);
      return;
    }
    case kVtLong:
      StoreLongOrDouble(l, Apply(op, l.payload.longValue, r.payload.longValue));
      return;
    case kVtSingle: {
      const float a = l.payload.singleValue;
      const float b = r.payload.singleValue;
      if (op == Arith::kMultiply) {
        l.SetSingle(static_cast<float>(static_cast<double>(a) * static_cast<double>(b)));
      } else {
        l.SetSingle(op == Arith::kAdd ? a + b : a - b);
        // A sum too large for a Single is worked out again as a Double: 3e38 + 3e38 becomes the
        // Double 6e38. A product is not widened, so its overflow is left to CheckOverflow.
        if (l.IsOverflowValue()) l.SetDouble(Apply(op, a, b));
      }
      l.CheckOverflow();
      return;
    }
    case kVtDouble:
      l.SetDouble(Apply(op, l.payload.doubleValue, r.payload.doubleValue));
      l.CheckOverflow();
      return;
    case kVtDate:
      l.SetDate(Apply(op, l.payload.doubleValue, r.payload.doubleValue));
      return;
    case kVtString:
      // Strings can only be added. A null right side adds nothing, and a null left side takes over
      // the right text through AssignString.
      if (op != Arith::kAdd || r.payload.string == nullptr) return;
      if (l.payload.string == nullptr) {
        l.AssignString(r);
      } else {
        AppendString(*l.payload.string, *r.payload.string);
      }
      l.flags |= kVariantValueSet;
      return;
    case kVtText:
      if (op != Arith::kAdd) return;
      {
        const std::u16string_view chars = r.TextView();
        if (!chars.empty()) l.AppendText(chars.data(), static_cast<uint32_t>(chars.size()));
      }
      l.flags |= kVariantValueSet;
      return;
    default:
      return;
  }
}

enum class Cmp { kLess, kLessEqual, kGreater, kGreaterEqual, kEqual, kNotEqual };

// Balancing converts both operands in place, and the answer then replaces the left one as a
// Boolean, so a caller that still needs the old values must pass copies.
void Compare(Variant& leftValue, Variant& rightValue, Cmp op) {
  BalanceComparison(leftValue, rightValue);
  Variant& l = leftValue.Deref();
  Variant& r = rightValue.Deref();
  bool result = false;
  if (l.GetEffectiveType() == kVtString) {
    const std::u16string* a = l.payload.string;
    const std::u16string* b = r.payload.string;
    if (op == Cmp::kEqual || op == Cmp::kNotEqual) {
      // A null String equals only another null one. In the ordering comparisons below, a null on
      // either side leaves the result false.
      const bool equal = (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && *a == *b);
      result = op == Cmp::kEqual ? equal : !equal;
    } else if (a != nullptr && b != nullptr) {
      // Compares UTF-16 code units without regard to language or case folding, so "B" (66) sorts
      // before "a" (97).
      const int c = a->compare(*b);
      result = op == Cmp::kLess ? c < 0 : op == Cmp::kLessEqual ? c <= 0 : op == Cmp::kGreater ? c > 0 : c >= 0;
    }
  } else {
    const double a = AsDouble(l);
    const double b = AsDouble(r);
    switch (op) {
      case Cmp::kLess: result = a < b; break;
      case Cmp::kLessEqual: result = a <= b; break;
      case Cmp::kGreater: result = a > b; break;
      case Cmp::kGreaterEqual: result = a >= b; break;
      case Cmp::kEqual: result = a == b; break;
      case Cmp::kNotEqual: result = a != b; break;
    }
  }
  l.SetBoolean(result ? 1 : 0);
}

enum class Logic { kAnd, kOr, kXor, kEqv, kImp };

// Works in one of three ways after balancing: truth tables if both sides are Boolean, a choice of
// bits if just one side was, and bitwise on Longs otherwise. The flags from BalanceLogical are
// needed because a former Boolean can no longer be told from a Long.
void Logical(Variant& leftValue, Variant& rightValue, Logic op) {
  bool leftBoolean = false;
  bool rightBoolean = false;
  BalanceLogical(leftValue, rightValue, leftBoolean, rightBoolean);
  Variant& l = leftValue.Deref();
  Variant& r = rightValue.Deref();
  if (l.GetEffectiveType() == kVtBoolean) {
    const bool a = l.payload.integerValue != 0;
    const bool b = r.payload.integerValue != 0;
    bool result = false;
    switch (op) {
      case Logic::kAnd: result = a && b; break;
      case Logic::kOr: result = a || b; break;
      case Logic::kXor: result = a != b; break;
      case Logic::kEqv: result = a == b; break;
      case Logic::kImp: result = !a || b; break;
    }
    l.SetBoolean(result ? 1 : 0);
    return;
  }
  const int32_t a = l.payload.longValue;
  const int32_t b = r.payload.longValue;
  int32_t result = 0;
  if (leftBoolean || rightBoolean) {
    // One side was a truth value (0 or 1): it selects the other side's bits.
    const int32_t truth = leftBoolean ? a : b;
    const int32_t x = leftBoolean ? b : a;
    switch (op) {
      case Logic::kAnd: result = truth == 1 ? x : 0; break;
      case Logic::kOr: result = x; break;
      case Logic::kXor: result = truth != 0 ? x : 0; break;
      case Logic::kEqv: result = truth != 0 ? x : ~x; break;
      case Logic::kImp:
        // Implication is not symmetric, so the side of the truth value matters. A false left side
        // gives -1, all bits set; a true right side gives -1 as well, and a false right side gives
        // the inverted bits of the left.
        if (leftBoolean) {
          result = truth != 0 ? x : -1;
        } else {
          result = truth != 0 ? -1 : ~x;
        }
        break;
    }
  } else {
    switch (op) {
      case Logic::kAnd: result = a & b; break;
      case Logic::kOr: result = a | b; break;
      case Logic::kXor: result = a ^ b; break;
      // Sets the bits in which both sides agree: 12 Eqv 10 is ~6, which is -7.
      case Logic::kEqv: result = ~(a ^ b); break;
      // With 12 and 10 this is -13 | 10, which is -5.
      case Logic::kImp: result = ~a | b; break;
    }
  }
  l.SetLong(result);
}

}  // namespace

// The arithmetic operators share one pattern: balance the operands, compute in the common type,
// store the result in the left operand and mark it as set. The right operand is passed by
// reference and may come back with another type.
void Variant::Add(Variant& right) {
  BalanceAdd(*this, right);
  TypedArithmetic(*this, right, Arith::kAdd);
  Deref().flags |= kVariantValueSet;
}

void Variant::Subtract(Variant& right) {
  BalanceArithmetic(*this, right);
  TypedArithmetic(*this, right, Arith::kSubtract);
  Deref().flags |= kVariantValueSet;
}

void Variant::Multiply(Variant& right) {
  BalanceArithmetic(*this, right);
  TypedArithmetic(*this, right, Arith::kMultiply);
  Deref().flags |= kVariantValueSet;
}

void Variant::Divide(Variant& right) {
  BalanceArithmetic(*this, right);
  Variant& l = Deref();
  Variant& r = right.Deref();
  for (Variant* v : {&l, &r}) {
    const uint8_t t = v->GetEffectiveType();
    // The small whole-number types divide as Singles, so 7 / 2 gives 3.5; Long, Date and the rest
    // divide as Doubles.
    if (t == kVtByte || t == kVtBoolean || t == kVtInteger) {
      v->ChangeType(kVtSingle);
    } else if (t != kVtSingle && t != kVtDouble) {
      v->ChangeType(kVtDouble);
    }
  }
  l.flags |= kVariantValueSet;
  if (l.GetEffectiveType() != r.GetEffectiveType()) {
    l.ChangeType(kVtDouble);
    r.ChangeType(kVtDouble);
  }
  if (l.GetEffectiveType() == kVtSingle) {
    // The divisor is tested after conversion, in the type that does the division. On error 11 the
    // left operand keeps its converted dividend.
    if (r.payload.singleValue == 0.0f) {
      RaiseScriptError(11);
      return;
    }
    l.SetSingle(l.payload.singleValue / r.payload.singleValue);
  } else {
    if (r.payload.doubleValue == 0.0) {
      RaiseScriptError(11);
      return;
    }
    l.SetDouble(l.payload.doubleValue / r.payload.doubleValue);
  }
  l.CheckOverflow();
}

// Works in the balanced type. Whole numbers are cut toward zero, so -7 divided by 2 gives -3, and
// two numeric texts meet as Doubles: "9" by "2" is 4.5, stored as Long 4.
void Variant::IntDivide(Variant& right) {
  BalanceArithmetic(*this, right);
  Variant& l = Deref();
  Variant& r = right.Deref();
  l.flags |= kVariantValueSet;
  const uint8_t type = l.GetEffectiveType();
  switch (type) {
    case kVtByte:
      if (r.payload.byteValue == 0) return RaiseScriptError(11);
      l.SetByte(static_cast<uint8_t>(l.payload.byteValue / r.payload.byteValue));
      return;
    case kVtBoolean:
      if (r.payload.integerValue == 0) return RaiseScriptError(11);
      l.SetInteger(static_cast<int16_t>(static_cast<int32_t>(l.payload.integerValue) / r.payload.integerValue));
      return;
    case kVtInteger:
      if (r.payload.integerValue == 0) return RaiseScriptError(11);
      // -32768 divided by -1 is 32768, which no Integer holds, so it is stored as a Long.
      StoreIntegerOrLong(l, static_cast<int32_t>(l.payload.integerValue) / r.payload.integerValue);
      return;
    case kVtLong:
      if (r.payload.longValue == 0) return RaiseScriptError(11);
      // The division runs in double because -2147483648 / -1 overflows in int32 arithmetic.
      l.SetLong(TruncatedLong(static_cast<double>(l.payload.longValue) / r.payload.longValue));
      return;
    case kVtSingle:
      if (r.payload.singleValue == 0.0f) return RaiseScriptError(11);
      l.SetSingle(l.payload.singleValue / r.payload.singleValue);
      l.CheckOverflow();
      return;
    case kVtDouble: {
      if (r.payload.doubleValue == 0.0) return RaiseScriptError(11);
      const double q = l.payload.doubleValue / r.payload.doubleValue;
      l.SetDouble(q);
      // Overflow has to be checked on the Double quotient, since TruncatedLong would turn an
      // infinite one into an ordinary-looking Long.
      l.CheckOverflow();
      l.SetLong(TruncatedLong(q));
      return;
    }
    case kVtDate:
      if (r.payload.doubleValue == 0.0) return RaiseScriptError(11);
      l.SetDate(l.payload.doubleValue / r.payload.doubleValue);
      return;
    default:
      return;
  }
}

// The remainder takes the sign of the left operand, so -7 Mod 3 is -1. BalanceInteger leaves just
// whole-number types, which is why the default case may read longValue.
void Variant::Mod(Variant& right) {
  BalanceInteger(*this, right);
  Variant& l = Deref();
  Variant& r = right.Deref();
  l.flags |= kVariantValueSet;
  switch (l.GetEffectiveType()) {
    case kVtByte:
      if (r.payload.byteValue == 0) return RaiseScriptError(11);
      l.SetByte(static_cast<uint8_t>(l.payload.byteValue % r.payload.byteValue));
      return;
    case kVtBoolean: {
      const auto b = static_cast<uint16_t>(r.payload.integerValue);
      if (b == 0) return RaiseScriptError(11);
      l.SetInteger(static_cast<int16_t>(static_cast<uint16_t>(l.payload.integerValue) % b));
      return;
    }
    case kVtInteger:
      if (r.payload.integerValue == 0) return RaiseScriptError(11);
      l.SetInteger(static_cast<int16_t>(static_cast<int32_t>(l.payload.integerValue) % r.payload.integerValue));
      return;
    default: {
      const int32_t b = r.payload.longValue;
      if (b == 0) return RaiseScriptError(11);
      const int32_t a = l.payload.longValue;
      // The remainder by -1 is 0 for every number; it is answered directly because INT32_MIN % -1
      // is undefined.
      l.SetLong(b == -1 ? 0 : a % b);
      return;
    }
  }
}

// Needs no balancing, as both operands become Double whatever they were. An Empty operand counts
// as 0.
void Variant::Power(Variant& right) {
  ChangeType(kVtDouble);
  right.ChangeType(kVtDouble);
  Variant& l = Deref();
  const double a = l.payload.doubleValue;
  const double b = right.Deref().payload.doubleValue;
  l.flags |= kVariantValueSet;
  // Zero to a negative power would be 1 divided by 0, so it raises the same error 11 as a division
  // by zero.
  if (a == 0.0 && b < 0.0) {
    RaiseScriptError(11);
    return;
  }
  l.SetDouble(std::pow(a, b));
  l.CheckOverflow();
}

// Joins the texts of both operands and never adds them as numbers, unlike Add. A left String stays
// a String; any other left side turns both into Text, so a right String longer than 32766
// characters is cut by that conversion.
void Variant::Join(Variant& rightValue) {
  Variant& l = Deref();
  Variant& r = rightValue.Deref();
  if (l.GetEffectiveType() == kVtString) {
    r.ChangeType(kVtString);
    if (r.payload.string != nullptr) {
      if (l.payload.string == nullptr) {
        l.payload.string = new std::u16string(*r.payload.string);
      } else {
        AppendString(*l.payload.string, *r.payload.string);
      }
    }
  } else {
    l.ChangeType(kVtText);
    r.ChangeType(kVtText);
    const std::u16string_view chars = r.TextView();
    if (!chars.empty()) {
      l.AppendText(chars.data(), static_cast<uint32_t>(chars.size()));
    } else if (l.payload.text == nullptr) {
      // With nothing to append and no buffer yet, the left side is still given a text of length
      // zero.
      l.SetFixedString(nullptr, 0);
    }
  }
  l.flags |= kVariantValueSet;
}

void Variant::Less(Variant& right) { Compare(*this, right, Cmp::kLess); }
void Variant::LessEqual(Variant& right) { Compare(*this, right, Cmp::kLessEqual); }
void Variant::Greater(Variant& right) { Compare(*this, right, Cmp::kGreater); }
void Variant::GreaterEqual(Variant& right) { Compare(*this, right, Cmp::kGreaterEqual); }
void Variant::Equal(Variant& right) { Compare(*this, right, Cmp::kEqual); }
void Variant::NotEqual(Variant& right) { Compare(*this, right, Cmp::kNotEqual); }
void Variant::And(Variant& right) { Logical(*this, right, Logic::kAnd); }
void Variant::Or(Variant& right) { Logical(*this, right, Logic::kOr); }
void Variant::Xor(Variant& right) { Logical(*this, right, Logic::kXor); }
void Variant::Eqv(Variant& right) { Logical(*this, right, Logic::kEqv); }
void Variant::Imp(Variant& right) { Logical(*this, right, Logic::kImp); }

// Objects of type TypedObject answer whether they are null, and a Boolean is flipped. Everything
// else is inverted bit by bit as a Long, so Not 5 is -6 and Not 0 is -1.
void Variant::Not() {
  Variant& v = Deref();
  const uint8_t type = v.GetEffectiveType();
  if (type == kVtTypedObject) {
    v.SetBoolean(v.payload.object == nullptr ? 1 : 0);
  } else if (type == kVtBoolean) {
    v.SetBoolean(v.payload.integerValue == 0 ? 1 : 0);
  } else {
    v.ChangeType(kVtLong);
    v.SetLong(~v.payload.longValue);
  }
}

void Variant::Is(Variant& rightValue) {
  Variant& l = Deref();
  const Variant& r = rightValue.Deref();
  const uint8_t a = l.GetEffectiveType();
  const uint8_t b = r.GetEffectiveType();
  // Object and TypedObject may be compared with each other; other types from Object upward, such
  // as arrays, only with their own type. Values below Object are never the same, while two null
  // objects of matching types are.
  const bool objects = a >= kVtObject && b >= kVtObject &&
                       (a == b || ((a == kVtObject || a == kVtTypedObject) && (b == kVtObject || b == kVtTypedObject)));
  const bool same = objects && l.payload.object == r.payload.object;
  // The pointers were compared first because Release gives up the left one. classItem is cleared
  // since the slot now holds a Boolean.
  l.Release();
  l.classItem = nullptr;
  l.SetBoolean(same ? 1 : 0);
}

namespace {

// One pattern element at `p` against the character `c`; `next` gets the index after the element.
bool MatchElement(std::u16string_view pattern, size_t p, char16_t c, size_t& next) {
  const char16_t e = pattern[p];
  next = p + 1;
  if (e == u'?') return true;
  if (e == u'#') return c >= u'0' && c <= u'9';
  if (e != u'[') return c == e;
  const size_t close = pattern.find(u']', p + 1);
  // A bracket that is never closed stands for itself and uses up just one pattern character.
  if (close == std::u16string_view::npos) return c == u'[';
  next = close + 1;
  size_t i = p + 1;
  bool negate = false;
  if (i < close && pattern[i] == u'!') {
    negate = true;
    ++i;
  }
  if (i == close) return false;  // "[]" (and "[!]") match no character
  bool found = false;
  while (i < close) {
    const char16_t x = pattern[i];
    // A dash makes a range only with a character after it inside the brackets: in "[a-]" both "a"
    // and "-" are plain members.
    if (i + 2 < close && pattern[i + 1] == u'-') {
      const char16_t y = pattern[i + 2];
      // Both ends must lie in 48 to 122, otherwise the three characters count singly: "[+-9]"
      // matches "+", "-" or "9" and nothing between. Ends in reverse order are swapped, so "[z-a]"
      // equals "[a-z]".
      if (x >= 48 && x <= 122 && y >= 48 && y <= 122) {
        const char16_t lo = std::min(x, y);
        const char16_t hi = std::max(x, y);
        if (c >= lo && c <= hi) found = true;
        i += 3;
        continue;
      }
    }
    if (c == x) found = true;
    ++i;
  }
  return negate ? !found : found;
}

// Matches without recursion by remembering the last star. For "abab" against "*ab" the star first
// takes nothing, "ab" matches, and the pattern ends too early; the star then takes one and finally
// two characters, and the last "ab" fits.
bool MatchLike(std::u16string_view text, std::u16string_view pattern) {
  size_t t = 0;
  size_t p = 0;
  size_t starP = std::u16string_view::npos;
  size_t starT = 0;
  while (t < text.size()) {
    size_t next = 0;
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = ++p;
      starT = t;
    } else if (p < pattern.size() && MatchElement(pattern, p, text[t], next)) {
      p = next;
      ++t;
    } else if (starP != std::u16string_view::npos) {
      // Goes back to just after the last star and lets it take one more character. Earlier stars
      // need no second try, because a later star can absorb whatever they would have.
      p = starP;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // All the text is used up here, so what remains of the pattern may only be stars. An empty text
  // therefore matches "" and "*".
  return p == pattern.size();
}

}  // namespace

void Variant::Like(Variant& rightValue) {
  Variant& l = Deref();
  Variant& r = rightValue.Deref();
  // One String operand is enough to compare as Strings, which avoids the cut that the change to
  // Text makes in long strings.
  const uint8_t type =
      (l.GetEffectiveType() == kVtString || r.GetEffectiveType() == kVtString) ? kVtString : kVtText;
  l.ChangeType(type);
  r.ChangeType(type);
  // Both views point into the operands' own texts, so the match has to finish before SetBoolean
  // overwrites the left one.
  const bool result = MatchLike(l.TextView(), r.TextView());
  l.SetBoolean(result ? 1 : 0);
}

// Measures texts only: a number gives 0, not the length of its printed form.
int32_t Variant::TextLength() const {
  const Variant& v = Deref();
  const uint8_t type = v.GetEffectiveType();
  if (type == kVtString) return v.payload.string == nullptr ? 0 : static_cast<int32_t>(v.payload.string->size());
  if (type == kVtText) return static_cast<int32_t>(v.TextView().size());
  return 0;
}

// Stores the value left-aligned without changing the target's length: "abc" into five characters
// gives "abc" and two spaces, and a longer text loses its end. A null String has length 0 and
// becomes an empty one.
void Variant::LSet(Variant& valueIn) {
  Variant& target = Deref();
  Variant& value = valueIn.Deref();
  if (target.GetEffectiveType() == kVtString) {
    value.ChangeType(kVtString);
    if (target.payload.string == nullptr) target.payload.string = new std::u16string();
    const size_t n = target.payload.string->size();
    std::u16string text(value.TextView());
    text.resize(n, u' ');
    *target.payload.string = text;
  } else {
    value.ChangeType(kVtText);
    if (target.payload.text == nullptr) return;
    const std::u16string_view chars = value.TextView();
    // A fixed-length string is as long as it was declared, also before anything was stored in it.
    const size_t n = target.textLength;
    for (size_t i = 0; i < n; ++i) target.payload.text[i] = i < chars.size() ? chars[i] : u' ';
    // The terminator goes behind the declared characters, so the buffer must have room for
    // textLength + 1 of them.
    target.payload.text[n] = u'\0';
  }
  target.flags |= kVariantValueSet;
}

void Variant::RSet(Variant& valueIn) {
  Variant& target = Deref();
  Variant& value = valueIn.Deref();
  if (target.GetEffectiveType() == kVtString) {
    value.ChangeType(kVtString);
    if (target.payload.string == nullptr) target.payload.string = new std::u16string();
    const size_t n = target.payload.string->size();
    std::u16string text(value.TextView());
    // Pads on the left up to the target's length. A longer text stays as it is here, and the next
    // step keeps its last n characters: "abcdef" into four gives "cdef".
    if (text.size() < n) text.insert(0, n - text.size(), u' ');
    *target.payload.string = text.substr(text.size() - n);
  } else {
    value.ChangeType(kVtText);
    if (target.payload.text == nullptr) return;
    const std::u16string_view chars = value.TextView();
    const size_t n = target.textLength;
    // The number of leading spaces: "ab" in a field of five gives 3, so positions 3 and 4 take the
    // characters.
    const size_t d = n > chars.size() ? n - chars.size() : 0;
    for (size_t i = 0; i < n; ++i) target.payload.text[i] = i < d ? u' ' : chars[i - d];
    target.payload.text[n] = u'\0';
  }
  target.flags |= kVariantValueSet;
}

// Overwrites part of the target and never changes its length. `start` counts from 1, and a
// `length` of 0 or less means up to the end. The count is the smallest of the room left, `length`
// and the value's size: "XY" into "abcdef" at 3 gives "abXYef".
void Variant::MidAssign(Variant& valueIn, int32_t start, int32_t length) {
  Variant& target = Deref();
  Variant& value = valueIn.Deref();
  if (target.GetEffectiveType() == kVtString) {
    value.ChangeType(kVtString);
    std::u16string* text = target.payload.string;
    // A String target raises error 5 when `start` lies outside it, whereas a Text target is left
    // unchanged without an error.
    if (text == nullptr || start < 1 || static_cast<size_t>(start) > text->size()) {
      RaiseScriptError(5);
      return;
    }
    const size_t from = static_cast<size_t>(start - 1);
    size_t n = text->size() - from;
    if (length > 0 && static_cast<size_t>(length) < n) n = static_cast<size_t>(length);
    n = std::min(n, value.TextView().size());
    text->replace(from, n, value.TextView().substr(0, n));
  } else {
    value.ChangeType(kVtText);
    if (target.payload.text == nullptr || start < 1) return;
    // The size runs to the first terminator, not to textLength, so characters behind it are not
    // reached.
    const size_t size = std::char_traits<char16_t>::length(target.payload.text);
    const size_t from = static_cast<size_t>(start - 1);
    if (from >= size) return;
    size_t n = size - from;
    if (length > 0 && static_cast<size_t>(length) < n) n = static_cast<size_t>(length);
    const std::u16string_view chars = value.TextView();
    n = std::min(n, chars.size());
    for (size_t i = 0; i < n; ++i) target.payload.text[from + i] = chars[i];
  }
  target.flags |= kVariantValueSet;
}

// The shared way to lengthen a String, for Add and Join. The size is tested before anything is
// appended, so on error 7 the left string is unchanged.
void AppendString(std::u16string& left, std::u16string_view right) {
  if (left.size() + right.size() > kMaxStringLength) {
    RaiseScriptError(7);
    return;
  }
  left.append(right);
}
