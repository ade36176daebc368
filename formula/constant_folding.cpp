#include "formula/constant_folding.h"

#include <cmath>

#include "formula/formula_scanner.h"
#include "formula/value_operators.h"
#include "model/cells/formulas/formula_value.h"

namespace {

void StoreConstant(FormulaTokenValue& constant, KVFormulaValue& value, FormulaLiteralPool& pool) {
  switch (value.GetTag()) {
    case kTagByte: constant.byteValue = value.GetByteValue(); break;
    case kTagBool: constant.byteValue = value.GetBoolValue() ? 1 : 0; break;
    case kTagShort: constant.shortValue = value.GetShortValue(); break;
    case kTagInt: constant.intValue = value.GetIntValue(); break;
    case kTagFloat: constant.floatValue = value.GetFloatValue(); break;
    case kTagDouble: constant.doubleValue = value.GetDoubleValue(); break;
    case kTagText: {
      const std::u16string* text = value.GetText();
      constant.intValue = pool.Append(text != nullptr ? *text : std::u16string());
      break;
    }
    default:
      // Literals never fold into a colour or a reference; keep a number all the same.
      value.ConvertTo(kTagInt);
      constant.intValue = value.GetIntValue();
      constant.tag = kTagInt;
      return;
  }
  constant.tag = value.GetTag();
}

}  // namespace

KVFormulaValue ConstantToFormulaValue(const FormulaTokenValue& constant,
                                      const FormulaLiteralPool& pool) {
  KVFormulaValue value;
  switch (constant.tag) {
    case kTagByte: value.SetByte(constant.byteValue); break;
    case kTagBool: value.SetBool(constant.byteValue != 0); break;
    case kTagShort: value.SetShort(constant.shortValue); break;
    case kTagInt: value.SetInt(constant.intValue); break;
    case kTagFloat: value.SetFloat(constant.floatValue); break;
    case kTagDouble: value.SetDouble(constant.doubleValue); break;
    case kTagText: {
      const std::u16string* text = pool.Find(constant.intValue);
      value.SetText(text != nullptr ? *text : std::u16string());
      break;
    }
    default: break;
  }
  return value;
}

bool FoldBinaryConstant(int32_t operatorToken, FormulaTokenValue& left,
                        const FormulaTokenValue& right, FormulaLiteralPool& pool) {
  KVFormulaValue a = ConstantToFormulaValue(left, pool);
  KVFormulaValue b = ConstantToFormulaValue(right, pool);
  switch (operatorToken) {
    case FT_PLUS: FormulaAdd(a, b); break;
    case FT_MINUS: FormulaSubtract(a, b); break;
    case FT_TIMES: FormulaMultiply(a, b); break;
    case FT_DIVIDE: FormulaDivide(a, b); break;
    case FT_MOD: FormulaMod(a, b); break;
    case FT_INTDIV: {
      // The quotient (or, after a division by zero, the dividend) cut toward zero.
      FormulaDivide(a, b);
      double quotient = a.GetTag() == kTagFloat ? a.GetFloatValue() : a.GetDoubleValue();
      a.SetDouble(std::trunc(quotient));
      a.ConvertTo(kTagInt);
      break;
    }
    case FT_POWER: FormulaPower(a, b); break;
    case FT_JOIN: FormulaJoinText(a, b); break;
    case FT_AND: FormulaAnd(a, b); break;
    case FT_OR: FormulaOr(a, b); break;
    case FT_XOR: FormulaXor(a, b); break;
    case FT_EQV: FormulaEqv(a, b); break;
    case FT_IMP:
      FormulaImp(a, b);
      a.ConvertTo(kTagInt);
      break;
    case FT_LT: FormulaLess(a, b); break;
    case FT_GT: FormulaGreater(a, b); break;
    case FT_LE: FormulaLessEqual(a, b); break;
    case FT_GE: FormulaGreaterEqual(a, b); break;
    case FT_EQ: FormulaEqual(a, b); break;
    case FT_NE: FormulaNotEqual(a, b); break;
    default: break;
  }
  // No literal reads back as NaN: such an operation stays in the formula as written.
  if ((a.GetTag() == kTagDouble && std::isnan(a.GetDoubleValue())) ||
      (a.GetTag() == kTagFloat && std::isnan(a.GetFloatValue()))) {
    return false;
  }
  StoreConstant(left, a, pool);
  return true;
}

void FoldNegatedConstant(FormulaTokenValue& operand, FormulaLiteralPool& pool) {
  KVFormulaValue zero;
  zero.SetByte(0);
  KVFormulaValue value = ConstantToFormulaValue(operand, pool);
  FormulaSubtract(zero, value);
  // 0 - 0.0 is +0.0; the negation of a zero written "-0.0" keeps its sign.
  if (zero.GetTag() == kTagDouble && zero.GetDoubleValue() == 0) {
    value.ConvertTo(kTagDouble);
    zero.SetDouble(-value.GetDoubleValue());
  } else if (zero.GetTag() == kTagFloat && zero.GetFloatValue() == 0) {
    value.ConvertTo(kTagFloat);
    zero.SetFloat(-value.GetFloatValue());
  }
  StoreConstant(operand, zero, pool);
}

void FoldNotConstant(FormulaTokenValue& operand, FormulaLiteralPool& pool) {
  KVFormulaValue value = ConstantToFormulaValue(operand, pool);
  FormulaNot(value);
  StoreConstant(operand, value, pool);
}
