// The Kalvenstrom Basic run time: installs the instruction handlers of the virtual machine and
// binds the built-in functions to their handlers. Call once before programs are created (a root
// program takes the built-in handlers it finds bound when its tables are made).
#pragma once

#include <cstdint>

class CBInstruction;
class CBOperand;
class CBProgram;
class CFunctionItem;
class Variant;

void InstallScriptRunTime();

// Puts every process-wide part of the script engine back to its state at start-up: compile
// context, error state and handler frames, value stack, class table, locale, machine, object
// references and open script files; then installs the run time again.
void ResetScriptEngine();

// The Variant an operand designates, after popping its subscripts (array elements included); null
// for operands that designate no variable.
Variant* ResolveOperandVariant(CBOperand* operand);

// Runs the call instruction (opcode 27) on the machine's stacks.
void ExecuteCallInstruction(CBInstruction& instruction);
