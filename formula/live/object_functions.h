// The formula functions that read a model object (the object operand, last): coordinate
// conversion, elliptical arc rows, the centre, the page number, the page count, glue and the
// scale. Functions whose objects are still to come (file names and unit texts) have no handler yet
// and answer error 1; measured values answer it where they would need the document's unit.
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
void FormulaTextWidth(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaTextHeight(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaValToTextMes(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaPageNumber(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaPagesCount(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaConnectBeginX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaConnectBeginY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaConnectEndX(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaConnectEndY(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaGlueToService(KVFormulaValue* operands, KVFormulaValue& result);
// The document's two scale texts joined by " : ".
void FormulaScale(KVFormulaValue* operands, KVFormulaValue& result);
