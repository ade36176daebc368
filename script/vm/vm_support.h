// Helpers shared by the instruction handlers: raising errors at an instruction, pushing with the
// stack-capacity check and taking values off the value stack.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/instruction.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/vm/script_machine.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace vm {

inline CBStack& Stack() { return GetScriptValueStack(); }
inline CBError& Error() { return GetScriptError(); }
inline ScriptMachine& Machine() { return GetScriptMachine(); }
// The program of the instruction whose handler runs (see ScriptMachine::handlerProgram).
inline CBProgram* RunningProgram() { return GetScriptMachine().handlerProgram; }
// The index of an instruction of the running program; 0 for one outside its code.
inline int32_t IndexOf(const CBInstruction& instruction) {
  const CBProgram* program = RunningProgram();
  const int32_t index = program == nullptr ? -1 : program->Instructions().PositionOf(instruction);
  return index < 0 ? 0 : index;
}

// Raises an error at the instruction (its program and index): the stack returns to the depth at
// which the failing statement began.
inline void Raise(CBInstruction& instruction, int32_t code, std::optional<std::string_view> text = std::nullopt) {
  Error().Raise(code, RunningProgram(), IndexOf(instruction), text);
}

// Records the position of an error that an operation raised without one.
inline void PositionError(CBInstruction& instruction) {
  if (Error().errorFlag != 0) Error().SetPosition(RunningProgram(), IndexOf(instruction));
}

// Records the position of an error that a conversion inside the instruction raised without one
// (an error raised at the instruction has its position already).
inline void PositionUnplacedError(CBInstruction& instruction) {
  if (Error().errorFlag != 0 && Error().Innermost().errorPosition == 0) {
    Error().SetPosition(RunningProgram(), IndexOf(instruction));
  }
}

// A handler whose conversions may raise errors without a position: the error is placed at the
// instruction afterwards, so that a resume-next handler finds the next statement.
template <void (*handler)(CBInstruction&)>
void PlacingErrors(CBInstruction& instruction) {
  handler(instruction);
  PositionUnplacedError(instruction);
}

// A new slot on top; null (error 28 raised, nothing pushed) when the stack is full.
inline Variant* PushSlot(CBInstruction& instruction) {
  CBStack& stack = Stack();
  if (stack.IsFull()) {
    Raise(instruction, 28);
    return nullptr;
  }
  return &stack.Push();
}

// Takes the top value off the stack (the slot is left empty).
inline Variant PopValue() { return std::move(Stack().Pop()); }

// The index a label operand names; 0 for an instruction without one.
inline int32_t LabelTarget(const CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  return operand != nullptr && operand->kind == CBOperand::kLabel ? operand->value : 0;
}

// The variable, constant or stack slot an operand names, its subscripts not taken (declarations
// count dimensions there); null for operands that designate none.
Variant* UnsubscriptedVariable(CBOperand* operand);

// The operand variable of a handler; raises 51 when the operand designates none.
Variant* OperandVariable(CBInstruction& instruction);

int32_t ToLong(Variant& value);
int16_t ToInteger(Variant& value);
bool ToBoolean(Variant& value);

}  // namespace vm
