// The scanner of Kalvenstrom Basic: turns the current module's UTF-8 text into tokens, longest
// match first. It also defines the labels written at line starts, replaces named constants by
// literal tokens, resolves conditional compilation (#IF TARGET_WIN32 ...) and switches between
// included modules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/compiler/script_tokens.h"

struct ScriptSourceStream;

// A fresh start (initial state, beginning of a line) on a module's stream.
void ResetScanner(ScriptSourceStream* input);
// Continues on another stream (an include starts or ends), at the beginning of a line.
void RestartScanner(ScriptSourceStream* input);
// The next token code (0 at the end of input) and its value.
int ScriptLex(ScriptTokenValue& value);

// The value of a string literal's text between its enclosing quotes, rewritten in place: each
// pair of consecutive double quotes becomes one, everything else stays.
std::string& UnquoteStringLiteral(std::string& text);
// A run of CR, LF and '|': CR LF and LF CR count once, any other CR or LF once, '|' not at all.
int32_t CountLineEnds(std::string_view run);
// A label at the start of a line names the instruction emitted for it.
void DefineLineLabel(std::string_view text);
// Compile error 1 with the text, at the line (the current line when 0 or less), reported at once.
void ReportScannerError(std::string_view text, int32_t line);
void ReportParseError(std::string_view message, int32_t line);

// The words and signs of the keyword table, as a script writes them, for the help's reference.
struct ScriptKeywordFacts {
  std::string_view pattern;
  int token;
  bool literal;  // a named constant (TRUE, KVBHIDDEN, ...) rather than a word of a statement
};
std::vector<ScriptKeywordFacts> ScriptKeywordTable();
