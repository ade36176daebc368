// The parser of Kalvenstrom Basic. It pulls tokens from the scanner and compiles while it parses:
// every rule's action calls the emitters of the program being compiled (no syntax tree).
//
// Hand-written recursive descent over the language of the dialect's LALR(1) grammar. The
// lookahead token is read only when a decision needs it, so actions at the end of a line run
// before the next line is scanned (labels at line starts emit instructions while scanning, and
// named constants are folded by the scanner), exactly as a table-driven parser with default
// reductions behaves.
#pragma once

class CBProgram;

// 0 accepted; 1 after a syntax error or an error that aborts the parse; 2 after the nesting of
// constructs exceeded what the parser stack holds.
int ScriptParse();
void ResetParserState(CBProgram* program);
// After a failed parse: drops the scanner's input and the parser's lists and stacks.
void ReleaseParserState();
