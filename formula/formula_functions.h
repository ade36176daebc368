// The core's functions of the evaluator's table of function opcodes (54-166): operand counts and
// handlers of the arithmetic, text, colour and plane-geometry functions. The functions of objects
// are registered by the library that serves the objects.
#pragma once

#include <array>

#include "formula/formula_evaluator.h"
#include "model/cells/formulas/formula.h"

using KVFormulaFunctionTable = std::array<KVFormulaFunctionEntry, kvformula::kOpCount>;

// A table holding the core's functions only; the formula engine context starts from it.
KVFormulaFunctionTable CoreFormulaFunctions();

// _RAND's draw from the process-wide generator the script's RND shares (0 to 32767); the formula
// engine itself never seeds it.
int32_t FormulaRandom();
void SeedFormulaRandom(uint32_t seed);
