// The groups of instruction handlers; each fills its entries of the machine's handler table.
#pragma once

#include "script/vm/script_machine.h"

void InstallFlowHandlers(InstructionHandler* table);
void InstallValueHandlers(InstructionHandler* table);
void InstallSystemHandlers(InstructionHandler* table);
void InstallFileHandlers(InstructionHandler* table);
// `s = s & x` on a String variable, starting at the push of s (instruction `index` of the
// program): x is appended in place (a loop of appends stays linear) and the counter moves past the
// store. False when s holds no String (the instructions then run one by one).
bool AppendInPlace(CBProgram& program, int32_t index);
// Binds the built-in functions' handlers by name.
void BindStringBuiltins();
void BindNumberBuiltins();
void BindDateBuiltins();
void BindFileBuiltins();
void BindSystemBuiltins();
