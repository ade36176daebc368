// The machine loop's reads of an operand whose kind the program's preparation has settled: the
// variable or constant, the symbol's variable, the called procedure, without testing the kind.
#pragma once

#include "script/compiler/symbol_table.h"
#include "script/instruction.h"

[[gnu::always_inline]] inline Variant* SymbolOrConstant(const CBOperand& operand) {
  if (operand.kind == CBOperand::kSymbol) [[likely]] return &operand.m_ref.symbol->variable;
  return operand.m_ref.constant;
}

[[gnu::always_inline]] inline Variant* SymbolVariable(const CBOperand& operand) {
  return &operand.m_ref.symbol->variable;
}

[[gnu::always_inline]] inline Variant* FrameSlotOf(const CBOperand& operand, Variant* frame) {
  return reinterpret_cast<Variant*>(reinterpret_cast<char*>(frame) + operand.m_ref.frame.offset);
}

[[gnu::always_inline]] inline CMethodItem* CalledProcedure(const CBOperand& operand) { return operand.m_ref.procedure; }

// The variable or constant of an instruction whose form takes one (a symbol's or a constant).
[[gnu::always_inline]] inline Variant* Direct(const CBInstruction& instruction) {
  return SymbolOrConstant(*instruction.operand);
}

// The variable of an instruction whose operand the program's preparation found to be a symbol's
// (the form's first push and its store, an element form's array): without the kind's test.
[[gnu::always_inline]] inline Variant* SymbolVariable(const CBInstruction& instruction) {
  return SymbolVariable(*instruction.operand);
}
