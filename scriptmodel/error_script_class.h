// The script error object CBERROR: a script creates one with New and has it report its error the
// way the run time reports its own.
#pragma once

class CClassItem;

// Gives the class its factory, destroy callback and members.
void BuildErrorScriptClass(CClassItem& item);
