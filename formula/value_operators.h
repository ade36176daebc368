// The operators of the formula language on formula values. Each two-operand operation brings both
// operands to one kind first (balancing), then computes in place: the result replaces the left
// operand, and the right operand may have been converted on the way. Errors are reported only
// through FormulaError (2: division by zero or zero to a negative power; 3: negative base with a
// non-integer exponent); the left operand is then left as balancing made it.
#pragma once

class KVFormulaValue;

void BalanceForAdd(KVFormulaValue& left, KVFormulaValue& right);
void BalanceForArithmetic(KVFormulaValue& left, KVFormulaValue& right);
void BalanceForMod(KVFormulaValue& left, KVFormulaValue& right);
void BalanceForLogic(KVFormulaValue& left, KVFormulaValue& right);
void BalanceForCompare(KVFormulaValue& left, KVFormulaValue& right);

// Integer results that leave their range widen (byte to short, short to int, int to double).
void FormulaAdd(KVFormulaValue& left, KVFormulaValue& right);  // texts join, colours mix
void FormulaSubtract(KVFormulaValue& left, KVFormulaValue& right);
void FormulaMultiply(KVFormulaValue& left, KVFormulaValue& right);
void FormulaDivide(KVFormulaValue& left, KVFormulaValue& right);  // always float or double
void FormulaPower(KVFormulaValue& left, KVFormulaValue& right);   // always double
void FormulaJoinText(KVFormulaValue& left, KVFormulaValue& right);
void FormulaMod(KVFormulaValue& left, KVFormulaValue& right);

// Booleans combine as truth values, integers bitwise; a boolean meeting an integer counts as -1
// (TRUE) or 0. AND, OR and XOR first read a text operand as a truth value.
void FormulaAnd(KVFormulaValue& left, KVFormulaValue& right);
void FormulaOr(KVFormulaValue& left, KVFormulaValue& right);
void FormulaXor(KVFormulaValue& left, KVFormulaValue& right);
void FormulaEqv(KVFormulaValue& left, KVFormulaValue& right);
void FormulaImp(KVFormulaValue& left, KVFormulaValue& right);
void FormulaNot(KVFormulaValue& operand);

// Boolean results. Texts compare by UTF-16 code unit, colours by their words, anything else as
// doubles. A NaN compares unequal to everything (only <> is TRUE); a missing text or colour makes
// every comparison FALSE.
void FormulaLess(KVFormulaValue& left, KVFormulaValue& right);
void FormulaLessEqual(KVFormulaValue& left, KVFormulaValue& right);
void FormulaGreater(KVFormulaValue& left, KVFormulaValue& right);
void FormulaGreaterEqual(KVFormulaValue& left, KVFormulaValue& right);
void FormulaEqual(KVFormulaValue& left, KVFormulaValue& right);
void FormulaNotEqual(KVFormulaValue& left, KVFormulaValue& right);
