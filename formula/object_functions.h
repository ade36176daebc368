// The formula functions that read a model object (the object operand, last): coordinate
// conversion, the centre, the page number and the page count. Functions whose objects are still
// to come (text measurement, arc rows, glue, file names, scale texts) have no handler yet and
// answer error 1.
#pragma once

class KVFormulaValue;

void FormulaWorldX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaWorldY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaLocalX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaLocalY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaCenterX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaCenterY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaPageNumber(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaPagesCount(KVFormulaValue* operands, KVFormulaValue& result);
