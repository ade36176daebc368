// The formula language's keywords: every spelling, matched without regard to letter case.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formula/formula_tokens.h"

struct FormulaKeywordMatch {
  int32_t token = 0;
  size_t length = 0;  // 0: no keyword starts here
  bool hasValue = false;  // TRUE, FALSE and the RESIZEDOT_ constants carry a value
  FormulaTokenValue value;
};

// The longest keyword that starts `text` (of `length` bytes).
FormulaKeywordMatch MatchFormulaKeyword(const char* text, size_t length);

// Every keyword spelling with its token, in table order; for table checks.
struct FormulaKeywordForm {
  const char* text;
  int32_t token;
};
size_t FormulaKeywordFormCount();
FormulaKeywordForm FormulaKeywordFormAt(size_t index);
