// The document's list of fill patterns, which brushes index by pattern number.
#pragma once

#include <cstdint>
#include <vector>

struct CKVPattern {
  int32_t kind = 0;
  int32_t index = 0;
};

struct CKVPatternList {
  // Appends the built-in fill patterns after any entries already there.
  void InitBuiltIn();

  std::vector<CKVPattern> patterns;
};
