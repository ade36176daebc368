// The formula parser: checks a formula text's syntax and, as it recognises each construct,
// drives the compile environment's operations, folding literal-only subexpressions on the way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class FormulaScanner;
class KVFormulaCompileEnv;
struct FormulaParseStacks;
struct FormulaParseStacksDeleter;

enum FormulaParseResult : int32_t {
  kFormulaParseAccepted = 0,
  kFormulaParseSyntaxError = 1,
  kFormulaParseStackOverflow = 2,  // nesting beyond kFormulaParseStackLimit
  kFormulaParseAborted = -2,       // an exception (out of memory, say) stopped the parse
};

// The parser's stacks (operands, pending operators and open brackets together) never grow past
// this many entries; deeper nesting is refused with kFormulaParseStackOverflow.
inline constexpr int32_t kFormulaParseStackLimit = 10000;

// Parses the text last handed to the scanner, for the compile environment handed with it. The parse stops at
// the first token the grammar cannot take; the actions run before that point keep their effect.
// A formula with a dependency list is accepted as soon as the list cannot continue.
int32_t FormulaParse();
int32_t FormulaParse(FormulaScanner& scanner, KVFormulaCompileEnv& env);

// Scans and parses a formula's text (null reads as empty, any length) with the context's scanner
// for the environment; kFormulaParseAborted when an exception stopped it.
int32_t ParseFormulaText(const std::u16string* text, KVFormulaCompileEnv& env);

// The parser's reusable stacks, kept in the formula engine context.
std::unique_ptr<FormulaParseStacks, FormulaParseStacksDeleter> MakeFormulaParseStacks();
