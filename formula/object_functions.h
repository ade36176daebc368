// The formula functions that read a model object (the object operand, last): coordinate
// conversion, elliptical arc rows, the centre, the page number and the page count. Functions
// whose objects are still to come (text measurement, glue, file names, scale and unit texts)
// have no handler yet and answer error 1.
#pragma once

class KVFormulaValue;

void FormulaWorldX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaWorldY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaLocalX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaLocalY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaEllipseAspect(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaEllipseAngle(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaCenterX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaCenterY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaPageNumber(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaPagesCount(KVFormulaValue* operands, KVFormulaValue& result);
