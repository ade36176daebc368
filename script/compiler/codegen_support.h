// Helpers shared by the code generator's source files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/compiler/compile_context.h"
#include "script/script_error.h"

class CBInstruction;
class CBOperand;
class CSymbolItem;

namespace codegen {

inline ScriptCompileContext& Context() { return GetScriptCompileContext(); }

// Raises a compile error at the current line of the current module.
inline void Raise(int32_t code, std::optional<std::string_view> text, bool reportNow = true) {
  ScriptCompileContext& context = Context();
  GetScriptError().RaiseCompileError(code, context.currentLine, context.currentModule, text, reportNow);
}

// The upper-cased, cut name.
std::string Key(std::string_view name);
// A generated name such as "4for1_step": used exactly as formatted.
std::string Generated(const char* format, int32_t number);
// The last instruction of the code being compiled (the open procedure's body or the top level).
CBInstruction* LastInstruction();
// A prologue instruction of a procedure changes the values below the running statement by `n`.
void NotePrologueEffect(int32_t n);
// Operand from a symbol: stack slot, variable, constant or label by the symbol's kind.
void FillSymbolOperand(CBOperand& operand, CSymbolItem* symbol);
// The variable a symbol stands for (the storage behind a Static alias).
CSymbolItem* Storage(CSymbolItem* symbol);
bool IsArray(CSymbolItem* symbol);

}  // namespace codegen
