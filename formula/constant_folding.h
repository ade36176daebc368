// Folding of literal-only subexpressions while a formula is parsed. Parser constants are token
// values (texts by literal-pool index); the arithmetic is that of the formula value operators.
#pragma once

#include <cstdint>

#include "formula/formula_tokens.h"

class FormulaLiteralPool;
class KVFormulaValue;

// The value a parser constant stands for; a text index outside the pool gives an empty text.
KVFormulaValue ConstantToFormulaValue(const FormulaTokenValue& constant,
                                      const FormulaLiteralPool& pool);

// left := left OP right for a binary operator token (FT_PLUS ... FT_NE). A text result is added
// to the pool. False, with left unchanged, when the result is no number a literal can give (NaN).
bool FoldBinaryConstant(int32_t operatorToken, FormulaTokenValue& left,
                        const FormulaTokenValue& right, FormulaLiteralPool& pool);
// operand := 0 - operand.
void FoldNegatedConstant(FormulaTokenValue& operand, FormulaLiteralPool& pool);
// operand := NOT operand.
void FoldNotConstant(FormulaTokenValue& operand, FormulaLiteralPool& pool);
