// _SETF: a formula that gives another cell a new formula, at once (with undo when the document
// records) or, for a cell under recalculation, queued for the change tracker's loop.
#pragma once

class KVFormulaValue;

void FormulaSetF(KVFormulaValue* operands, KVFormulaValue& result);
