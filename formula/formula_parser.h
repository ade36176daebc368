// The formula parser: checks a formula text's syntax and, as it recognises each construct,
// drives the compiler's append operations, folding literal-only subexpressions on the way.
#pragma once

#include <cstdint>
#include <memory>

class CKVTableCompiler;
class FormulaScanner;
struct FormulaParseStacks;
struct FormulaParseStacksDeleter;

enum FormulaParseResult : int32_t {
  kFormulaParseAccepted = 0,
  kFormulaParseSyntaxError = 1,
  kFormulaParseStackOverflow = 2,  // nesting beyond kFormulaParseStackLimit
};

// The parser's stacks (operands, pending operators and open brackets together) never grow past
// this many entries; deeper nesting is refused with kFormulaParseStackOverflow.
inline constexpr int32_t kFormulaParseStackLimit = 10000;

// Parses the text last handed to the scanner, for the compiler handed with it. The parse stops at
// the first token the grammar cannot take; the actions run before that point keep their effect.
// A formula with a dependency list is accepted as soon as the list cannot continue.
int32_t FormulaParse();
int32_t FormulaParse(FormulaScanner& scanner, CKVTableCompiler& compiler);

// The parser's reusable stacks, kept in the formula engine context.
std::unique_ptr<FormulaParseStacks, FormulaParseStacksDeleter> MakeFormulaParseStacks();
