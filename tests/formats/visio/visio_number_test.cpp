// Numbers read from the texts of Visio cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "formats/visio/visio_number.h"

namespace {

// Checks how the text of a cell becomes a number or a truth value. The Read functions give no
// value when a text does not begin with a usable number, and the Parse functions put the caller's
// fallback in its place. Units and other text after the number are ignored.
struct DoubleCase {
  std::u16string text;
  std::optional<double> expected;
};

TEST(VisioNumber, ReadsTheLeadingFiniteNumber) {
  // Size and range are told apart: 1 with 100000 zeros is past the range of a double and gives
  // nothing, while a 1 behind 100000 decimal zeros sinks to 0, which counts as a number.
  const std::vector<DoubleCase> cases = {
      {u"1.5", 1.5},
      {u"  -2.25in", -2.25},
      {u"1.5e2in", 150.0},
      {u"+3", 3.0},
      {u".5", 0.5},
      {u"12abc", 12.0},
      {u"0.1666667", 0.1666667},
      {u"1e-400", 0.0},  // an underflow is a number, 0
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u"abc", std::nullopt},
      {u"-", std::nullopt},
      {u".", std::nullopt},
      {u"#FF0000", std::nullopt},
      {u"1e999", std::nullopt},
      {u"-1e999", std::nullopt},
      {u"nan", std::nullopt},
      {u"NaN", std::nullopt},
      {u"inf", std::nullopt},
      {u"-INFINITY", std::nullopt},
      {u"1" + std::u16string(100000, u'0'), std::nullopt},
      {u"0." + std::u16string(100000, u'0') + u"1", 0.0},
      {std::u16string(1 << 20, u'x'), std::nullopt},
  };
  for (const DoubleCase& number : cases) {
    // Some texts run to a million characters, so the trace shows at most the first 20.
    const size_t shown = std::min<size_t>(number.text.size(), 20);
    SCOPED_TRACE(std::string(number.text.begin(),
                             number.text.begin() + static_cast<ptrdiff_t>(shown)));
    EXPECT_EQ(ReadVisioDouble(number.text), number.expected);
  }
  EXPECT_DOUBLE_EQ(ParseVisioDouble(u"abc", 7.0), 7.0);
  EXPECT_DOUBLE_EQ(ParseVisioDouble(u"1e999", 7.0), 7.0);
  EXPECT_DOUBLE_EQ(ParseVisioDouble(u"2.5", 7.0), 2.5);
}

struct IntCase {
  std::u16string text;
  std::optional<int32_t> expected;
};

TEST(VisioNumber, ReadsTheLeadingWholeNumber) {
  // Whole numbers stop at the range of int32_t where doubles give nothing. A decimal point ends
  // the number, so 1.9 gives 1, and .5 has no digit to begin with.
  const std::vector<IntCase> cases = {
      {u"12abc", 12},
      {u" +4", 4},
      {u"-7", -7},
      {u"1.9", 1},
      {u"99999999999", std::numeric_limits<int32_t>::max()},
      {u"-99999999999", std::numeric_limits<int32_t>::min()},
      {u"abc", std::nullopt},
      {u"", std::nullopt},
      {u".5", std::nullopt},
      {u"+", std::nullopt},
  };
  for (const IntCase& number : cases) {
    SCOPED_TRACE(std::string(number.text.begin(), number.text.end()));
    EXPECT_EQ(ReadVisioInt(number.text), number.expected);
  }
  EXPECT_EQ(ParseVisioInt(u"abc", -1), -1);
}

TEST(VisioNumber, ReadsBooleans) {
  // A number counts as true unless it is 0, a word counts when it is TRUE in either case shown,
  // and the rest is false.
  const std::vector<std::pair<std::u16string, bool>> cases = {
      {u"TRUE", true}, {u"true", true}, {u"1", true},    {u"-3", true},  {u"0", false},
      {u"FALSE", false}, {u"yes", false}, {u"", false},  {u"1e999", true},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    EXPECT_EQ(ParseVisioBool(text), expected);
  }
}

}  // namespace
