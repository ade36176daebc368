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

// Puts every part of the script engine context (script/script_context.h) back to its state at
// start-up: compile context, error state and handler frames, value stack, class table, locale,
// machine, object references, open script files, Dir's search and RND's last number; then
// installs the run time again. Loaded libraries stay: programs still count on them.
void ResetScriptEngine();

// The Variant an operand designates, after popping its subscripts (array elements included); null
// for operands that designate no variable.
Variant* ResolveOperandVariant(CBOperand* operand);

// Runs the call instruction (opcode 27) on the machine's stacks.
void ExecuteCallInstruction(CBInstruction& instruction);
