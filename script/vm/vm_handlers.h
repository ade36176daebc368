// The groups of instruction handlers; each fills its entries of the machine's handler table.
#pragma once

#include "script/vm/script_machine.h"

void InstallFlowHandlers(InstructionHandler* table);
void InstallValueHandlers(InstructionHandler* table);
void InstallSystemHandlers(InstructionHandler* table);
void InstallFileHandlers(InstructionHandler* table);
// `s = s & x` (or `s = s + x`, `byAdd`) on a String variable, its four instructions from
// `first` on: x is appended in place (a loop of appends stays linear). True when the sequence has
// run (or raised its error); false when s holds no String, or for + when x holds none (the
// instructions then run one by one).
bool AppendInPlace(CBInstruction* first, bool byAdd);
// Binds the built-in functions' handlers by name.
void BindStringBuiltins();
void BindNumberBuiltins();
void BindDateBuiltins();
void BindFileBuiltins();
void BindSystemBuiltins();
