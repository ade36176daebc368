// The formula text writer: rebuilds a compiled formula's text from its postfix tokens, in the form
// the scanner and parser read back to the same tokens.
//
// References must be in id form (the owner unbinds a formula before asking for its text).
// Constants are written with the fewest digits that read back to the same value, and a text
// constant doubles the quotes inside it.
#pragma once

#include <cstdint>
#include <string>

class KVFormula;

// The text of the expression whose root is the token at `root`, however long; empty when the
// tokens make no text or `root` is not a token.
std::u16string WriteFormulaText(const KVFormula& formula, int32_t root);

// A number as formula text: the shortest decimal that reads back to the same double, with ".0"
// on whole numbers so that it reads back as a real.
std::u16string FormatFormulaNumber(double value);
