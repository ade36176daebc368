// The groups of instruction handlers; each fills its entries of the machine's handler table.
#pragma once

#include "script/script_machine.h"

void InstallFlowHandlers(InstructionHandler* table);
void InstallValueHandlers(InstructionHandler* table);
void InstallSystemHandlers(InstructionHandler* table);
void InstallFileHandlers(InstructionHandler* table);
// Runs the step of a counting loop that starts at the instruction, as one step; false when the
// instruction starts none or its values are not plain numbers.
bool RunLoopStep(CBInstruction& push);
// Binds the built-in functions' handlers by name.
void BindStringBuiltins();
void BindNumberBuiltins();
void BindDateBuiltins();
void BindFileBuiltins();
void BindSystemBuiltins();
