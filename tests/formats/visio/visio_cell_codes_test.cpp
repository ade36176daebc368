// Visio's small codes as the program numbers them: patterns, line ends, end sizes, property types
// and line jumps, damaged codes included.
#include "formats/visio/visio_cell_codes.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

// One row of the conversion table. The five converters share the signature int32_t(int32_t), so a
// plain function pointer lets one loop run them all.
struct CodeCase {
  const char* label;
  int32_t (*convert)(int32_t);
  int32_t visio;
  int32_t expected;
};

// What a code outside its range becomes depends on the converter. Line patterns, line ends and
// fill patterns past their tables (24, 46, 41) become 1, end sizes are clamped so that INT_MAX
// gives 4 and INT_MIN gives 0, and an unknown property type becomes 0.
TEST(VisioCellCodes, EachCodeBecomesTheProgramsOwn) {
  const std::vector<CodeCase> cases = {
      {"line pattern dashed", VisioLinePattern, 2, 11},
      {"line pattern first and last", VisioLinePattern, 0, 0},
      {"line pattern last", VisioLinePattern, 23, 10},
      {"line pattern past the table", VisioLinePattern, 24, 1},
      {"line pattern negative", VisioLinePattern, -1, 1},
      {"line end kept", VisioLineEnd, 9, 9},
      {"line end moved", VisioLineEnd, 13, 17},
      {"line end last", VisioLineEnd, 45, 42},
      {"line end past the table", VisioLineEnd, 46, 1},
      {"line end huge", VisioLineEnd, INT_MAX, 1},
      {"end size smallest", VisioLineEndSize, 1, 0},
      {"end size 2", VisioLineEndSize, 2, 1},
      {"end size 4", VisioLineEndSize, 4, 2},
      {"end size 5", VisioLineEndSize, 5, 3},
      {"end size largest", VisioLineEndSize, 6, 4},
      {"end size damaged high", VisioLineEndSize, INT_MAX, 4},
      {"end size damaged low", VisioLineEndSize, INT_MIN, 0},
      {"fill pattern none", VisioFillPattern, 0, 0},
      {"fill pattern solid", VisioFillPattern, 1, 1},
      {"fill pattern hatch", VisioFillPattern, 12, 38},
      {"fill pattern gradient", VisioFillPattern, 31, 56},
      {"fill pattern last", VisioFillPattern, 40, 65},
      {"fill pattern past the table", VisioFillPattern, 41, 1},
      {"property text", VisioCustomPropType, 0, 0},
      {"property fixed list", VisioCustomPropType, 1, 2},
      {"property number", VisioCustomPropType, 2, 1},
      {"property boolean", VisioCustomPropType, 3, 4},
      {"property variable list", VisioCustomPropType, 4, 3},
      {"property of an unknown type", VisioCustomPropType, 7, 0},
  };
  for (const CodeCase& test : cases) {
    // The rows share one EXPECT line, so a failure can be told apart only by this label.
    SCOPED_TRACE(test.label);
    EXPECT_EQ(test.convert(test.visio), test.expected);
  }
}

// One Visio jump code feeds two separate converters. An empty optional means that the converter
// has no answer, which differs from an answer of 0: jump 0 has the code 0 but no style.
struct JumpCase {
  int32_t visio;
  std::optional<int32_t> code;
  std::optional<int32_t> style;
};

// Codes exist only for jumps 0 to 2, while styles also cover later ones. Jump 3 has no code but
// style 1, and 7 and 9 share style 2 with jump 1. For 10 and -1 both converters give nothing.
TEST(VisioCellCodes, LineJumpsKnownToVisioOnly) {
  const std::vector<JumpCase> cases = {
      {0, 0, std::nullopt},
      {1, 2, 2},
      {2, 1, 5},
      {3, std::nullopt, 1},
      {4, std::nullopt, 3},
      {5, std::nullopt, 4},
      {7, std::nullopt, 2},
      {9, std::nullopt, 2},
      {10, std::nullopt, std::nullopt},
      {-1, std::nullopt, std::nullopt},
  };
  for (const JumpCase& test : cases) {
    SCOPED_TRACE(test.visio);
    EXPECT_EQ(VisioLineJumpCode(test.visio), test.code);
    EXPECT_EQ(VisioLineJumpStyle(test.visio), test.style);
  }
}

}  // namespace
