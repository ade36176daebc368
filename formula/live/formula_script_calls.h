// The _CALLTHIS family: formulas that call a Sub or Function of the calling paint's script and
// take the Function's result. A procedure is called only while its program runs, and a program
// runs only when its caller let it (a script that came inside a document may be refused).
#pragma once

#include <cstdint>
#include <string>

class CBProgram;
class CFunctionItem;
class CKVSIOwner;
class KVFormulaValue;

// Finds the procedure of the object's running program; pushes the object as the procedure's
// first argument when it takes one. `remaining` is the count of parameters still to push.
bool ResolveFormulaScriptCall(CKVSIOwner* object, const std::u16string* name, CBProgram*& program,
                              CFunctionItem*& procedure, int32_t& remaining);
// Calls the procedure (the unsupplied parameters as empty slots) and stores a Function's result.
// False when there is nothing to call or the procedure returns nothing (after it ran).
bool CallScriptFromFormula(CBProgram* program, CFunctionItem* procedure, int32_t remaining,
                           KVFormulaValue& result);
// Pushes the value as a script value of the type (0 or above 9 push a long).
void PushFormulaArgument(KVFormulaValue& value, uint8_t type);

void FormulaCallThis(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaCallThis1Arg(KVFormulaValue* operands, KVFormulaValue& result);
void FormulaCallThis2Args(KVFormulaValue* operands, KVFormulaValue& result);
