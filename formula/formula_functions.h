// The evaluator's table of function opcodes (54-166): operand counts and handlers.
#pragma once

#include <array>

#include "formula/formula_evaluator.h"
#include "model/formula.h"

std::array<KVFormulaFunctionEntry, kvformula::kOpCount>& FormulaFunctionTable();

// The pseudo-random generator behind _RAND: 0 to 32767, the same sequence as the C library's
// rand of the original platform for the same seed.
int32_t FormulaRandom();
void SeedFormulaRandom(uint32_t seed);
