// The evaluator's table of function opcodes (54-166): operand counts and handlers.
#pragma once

#include <array>

#include "formula/formula_evaluator.h"
#include "model/cells/formula.h"

std::array<KVFormulaFunctionEntry, kvformula::kOpCount>& FormulaFunctionTable();

// _RAND's draw from the process-wide generator the script's RND shares (0 to 32767); the formula
// engine itself never seeds it.
int32_t FormulaRandom();
void SeedFormulaRandom(uint32_t seed);
