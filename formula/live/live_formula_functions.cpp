/*
 * Ties the opcodes of the object functions to an operand count and a handler, and enters them row
 * by row in the core's function table. The table compiler switches on the same numbers when it
 * records dependencies, so an opcode changed here must change there too.
 */
#include "formula/live/live_formula_context.h"

#include <cstdint>

#include "formula/formula_evaluator.h"
#include "formula/live/formula_script_calls.h"
#include "formula/live/formula_set_function.h"
#include "formula/live/object_functions.h"

namespace {

struct LiveFunctionEntry {
  int32_t opcode;
  // The handlers index their operands by this layout: opcode 79 has 3, so its object is a[2];
  // opcode 119 has 4, so its object is a[3].
  int32_t operands;  // the object operand included
  KVFormulaFunction function;
};

// Those without a handler need objects the model does not have yet; they answer error 1.
const LiveFunctionEntry kLiveFunctionEntries[] = {
    {79, 3, FormulaWorldX},        {80, 3, FormulaWorldY},
    {81, 3, FormulaLocalX},        {82, 3, FormulaLocalY},
    {85, 5, FormulaEllipseAspect}, {86, 5, FormulaEllipseAngle},
    {87, 2, FormulaTextWidth},     {88, 3, FormulaTextHeight},
    {89, 3, FormulaSetF},          {90, 1, FormulaCenterX},
    {91, 1, FormulaCenterY},       {96, 2, FormulaValToTextMes},
    {104, 1, nullptr},             {107, 1, FormulaPageNumber},
    {108, 1, FormulaPagesCount},   {109, 1, nullptr},
    {110, 1, FormulaScale},        {113, 1, nullptr},
    {119, 4, FormulaConnectBeginX}, {120, 4, FormulaConnectBeginY},
    {121, 4, FormulaConnectEndX},  {122, 4, FormulaConnectEndY},
    {123, 3, FormulaGlueToService}, {124, 2, FormulaCallThis},
    {125, 3, FormulaCallThis1Arg}, {126, 4, FormulaCallThis2Args},
};

}  // namespace

void RegisterLiveFormulaFunctions() {
  for (const LiveFunctionEntry& e : kLiveFunctionEntries) {
    RegisterFormulaFunction(e.opcode, e.operands, e.function);
  }
}
