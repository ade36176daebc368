/*
 * Runs the formula operators over tables of operand pairs and compares the result's type, value
 * and error code with what each row expects. Small builders make operands of an exact type, and
 * Check feeds a pair to the operator, which writes its result over the left operand. DescribeValue
 * turns that result into text such as "short 300", so a right number of the wrong type fails too.
 * The error code lives in the shared FormulaError(), which Check clears around each case.
 * FormulaNot takes a single operand and therefore has its own table and loop.
 */
#include "formula/value_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "recording_compiler.h"

namespace {

using Operator = void (*)(KVFormulaValue&, KVFormulaValue&);

// The setter used here fixes the operand's type, and the expected result type depends on it: 200 +
// 100 as bytes must come out as a short.
KVFormulaValue Byte(uint8_t v) { KVFormulaValue x; x.SetByte(v); return x; }
KVFormulaValue Bool(bool v) { KVFormulaValue x; x.SetBool(v); return x; }
KVFormulaValue Short(int16_t v) { KVFormulaValue x; x.SetShort(v); return x; }
KVFormulaValue Int(int32_t v) { KVFormulaValue x; x.SetInt(v); return x; }
KVFormulaValue Float(float v) { KVFormulaValue x; x.SetFloat(v); return x; }
KVFormulaValue Double(double v) { KVFormulaValue x; x.SetDouble(v); return x; }
KVFormulaValue Text(const char16_t* v) { KVFormulaValue x; x.SetText(v); return x; }
// A null text is not the same as an empty value: KVFormulaValue() equals 0, while a null text does
// not even equal itself.
KVFormulaValue NullText() { KVFormulaValue x; x.SetNullText(); return x; }
KVFormulaValue Color(uint32_t word) { KVFormulaValue x; x.SetColor(KV_COLOR(word)); return x; }

// One row of a table. In these tables error is 0 for success, 2 for a zero or NaN divisor, a zero
// MOD operand or 0 ^ -1, and 3 for a negative base with a fractional exponent.
struct OperatorCase {
  const char* name;
  KVFormulaValue left;
  Operator op;
  KVFormulaValue right;
  std::string expected;
  int32_t error;
};

void Check(const OperatorCase& c) {
  FormulaError() = 0;
  // The case is const and the operator overwrites its left operand, so it works on copies.
  KVFormulaValue left = c.left;
  KVFormulaValue right = c.right;
  c.op(left, right);
  EXPECT_EQ(DescribeValue(left, nullptr), c.expected) << c.name;
  EXPECT_EQ(FormulaError(), c.error) << c.name;
  FormulaError() = 0;
}

TEST(FormulaValueOperators, ArithmeticWidensInsteadOfOverflowing) {
  // Results take the next wider type when needed: 20 * 20 fits a short, 255 * 255 = 65025 needs an
  // int, and int max + 1 becomes a double. A byte next to a truth value counts as one, so 200 +
  // TRUE is 1 + 1 = 2. MOD rounds first (7.6 becomes 8, and 8 MOD 3 is 2) and keeps the left sign.
  // On an error the left number remains, though 7 / 0 turns it into a double.
  OperatorCase cases[] = {
      {"1 + '2'", Int(1), FormulaAdd, Text(u"2"), "text '12'", 0},
      {"'5' - 1", Text(u"5"), FormulaSubtract, Int(1), "double 4", 0},
      {"'6' / '3'", Text(u"6"), FormulaDivide, Text(u"3"), "double 2", 0},
      {"byte 200 + 100", Byte(200), FormulaAdd, Byte(100), "short 300", 0},
      {"byte 3 - 5", Byte(3), FormulaSubtract, Byte(5), "short -2", 0},
      {"byte 20 * 20", Byte(20), FormulaMultiply, Byte(20), "short 400", 0},
      {"byte 255 * 255", Byte(255), FormulaMultiply, Byte(255), "int 65025", 0},
      {"byte 200 + TRUE", Byte(200), FormulaAdd, Bool(true), "short 2", 0},
      {"TRUE + TRUE", Bool(true), FormulaAdd, Bool(true), "short 2", 0},
      {"TRUE - TRUE", Bool(true), FormulaSubtract, Bool(true), "short 0", 0},
      {"int max + 1", Int(2147483647), FormulaAdd, Int(1), "double 2147483648", 0},
      {"65536 * 65536", Int(65536), FormulaMultiply, Int(65536), "double 4294967296", 0},
      {"100000 * 3", Int(100000), FormulaMultiply, Int(3), "int 300000", 0},
      {"short 32767 + 1", Short(32767), FormulaAdd, Short(1), "int 32768", 0},
      {"float 0.5 + 0.25", Float(0.5f), FormulaAdd, Float(0.25f), "double 0.75", 0},
      {"empty + 2", KVFormulaValue(), FormulaAdd, Int(2), "int 2", 0},
      {"short 7 / 2", Short(7), FormulaDivide, Short(2), "double 3.5", 0},
      {"int 7 / 2", Int(7), FormulaDivide, Int(2), "double 3.5", 0},
      {"7 / 0", Int(7), FormulaDivide, Int(0), "double 7", 2},
      {"float 7 / 0", Float(7.0f), FormulaDivide, Float(0.0f), "float 7", 2},
      {"7 / NaN", Double(7), FormulaDivide, Double(std::nan("")), "double 7", 2},
      {"-8 ^ (1/3)", Int(-8), FormulaPower, Double(1.0 / 3.0), "double -8", 3},
      {"-8 ^ 3", Int(-8), FormulaPower, Int(3), "double -512", 0},
      {"0 ^ -1", Int(0), FormulaPower, Int(-1), "double 0", 2},
      {"0 ^ 0", Int(0), FormulaPower, Int(0), "double 1", 0},
      {"-7 MOD 3", Int(-7), FormulaMod, Int(3), "int -1", 0},
      {"7 MOD -3", Int(7), FormulaMod, Int(-3), "int 1", 0},
      {"7 MOD 0", Int(7), FormulaMod, Int(0), "int 7", 2},
      {"7.6 MOD 3", Double(7.6), FormulaMod, Int(3), "int 2", 0},
      {"int min MOD -1", Int(-2147483647 - 1), FormulaMod, Int(-1), "int 0", 0},
      {"'ab' & 1.5", Text(u"ab"), FormulaJoinText, Double(1.5), "text 'ab1.5'", 0},
      {"null & 'x'", NullText(), FormulaJoinText, Text(u"x"), "text 'x'", 0},
      {"'ab' - 'c'", Text(u"ab"), FormulaSubtract, Text(u"c"), "text 'ab'", 0},
  };
  for (const OperatorCase& c : cases) Check(c);
}

TEST(FormulaValueOperators, LogicMixesTruthValuesAndBits) {
  // TRUE acts as -1, all bits set, once it meets a number: TRUE XOR 12 flips every bit of 12 and
  // gives -13. Two truth values give a truth value again.
  OperatorCase cases[] = {
      {"TRUE AND 12", Bool(true), FormulaAnd, Int(12), "int 12", 0},
      {"FALSE AND 12", Bool(false), FormulaAnd, Int(12), "int 0", 0},
      {"TRUE OR 12", Bool(true), FormulaOr, Int(12), "int -1", 0},
      {"FALSE XOR 12", Bool(false), FormulaXor, Int(12), "int 12", 0},
      {"TRUE XOR 12", Bool(true), FormulaXor, Int(12), "int -13", 0},
      {"12 AND 10", Int(12), FormulaAnd, Int(10), "int 8", 0},
      {"12 EQV TRUE", Int(12), FormulaEqv, Bool(true), "int 12", 0},
      {"FALSE IMP 5", Bool(false), FormulaImp, Int(5), "int -1", 0},
      {"TRUE IMP FALSE", Bool(true), FormulaImp, Bool(false), "bool 0", 0},
      {"0.0 AND 5.0", Double(0.0), FormulaAnd, Double(5.0), "bool 0", 0},
      {"1.0 AND 5.0", Double(1.0), FormulaAnd, Double(5.0), "int 1", 0},
  };
  for (const OperatorCase& c : cases) Check(c);

  struct NotCase {
    KVFormulaValue operand;
    std::string expected;
  } nots[] = {
      {Int(0), "int -1"},
      {Bool(true), "bool 0"},
      {Text(u""), "bool 1"},
      {Text(u"x"), "bool 0"},
      {Double(2.5), "int -4"},
      {KVFormulaValue(), "int -1"},
  };
  // FormulaNot replaces its operand, hence the non-const reference. A double is rounded before its
  // bits are flipped: 2.5 becomes 3, and NOT 3 is -4.
  for (NotCase& n : nots) {
    FormulaNot(n.operand);
    EXPECT_EQ(DescribeValue(n.operand, nullptr), n.expected);
  }
}

TEST(FormulaValueOperators, Comparisons) {
  double nan = std::nan("");
  // Text against a number compares as numbers, so '10' < 9 is false, but two texts compare by
  // character, so '10' < '9' is true. A null text makes both = and <> false, whereas NaN makes <>
  // true. Against a number only the low part of a colour counts (0x12C is 300); between two
  // colours the high part counts as well.
  OperatorCase cases[] = {
      {"'abc' < 'abd'", Text(u"abc"), FormulaLess, Text(u"abd"), "bool 1", 0},
      {"'10' < 9", Text(u"10"), FormulaLess, Int(9), "bool 0", 0},
      {"'10' < '9'", Text(u"10"), FormulaLess, Text(u"9"), "bool 1", 0},
      {"null = null", NullText(), FormulaEqual, NullText(), "bool 0", 0},
      {"null <> 'a'", NullText(), FormulaNotEqual, Text(u"a"), "bool 0", 0},
      {"2 >= 2.0", Int(2), FormulaGreaterEqual, Double(2.0), "bool 1", 0},
      {"colour = 300", Color(0x1000012C), FormulaEqual, Int(300), "bool 1", 0},
      {"colour > index", Color(0x10000001), FormulaGreater, Color(5), "bool 1", 0},
      {"NaN = NaN", Double(nan), FormulaEqual, Double(nan), "bool 0", 0},
      {"NaN < 1", Double(nan), FormulaLess, Int(1), "bool 0", 0},
      {"NaN <= 1", Double(nan), FormulaLessEqual, Int(1), "bool 0", 0},
      {"NaN > 1", Double(nan), FormulaGreater, Int(1), "bool 0", 0},
      {"NaN <> 1", Double(nan), FormulaNotEqual, Int(1), "bool 1", 0},
      {"empty = 0", KVFormulaValue(), FormulaEqual, Int(0), "bool 1", 0},
  };
  for (const OperatorCase& c : cases) Check(c);
}

}  // namespace
