// Cable chains measured from their ends, in the units an installer orders.
#include "wizards/cables/cable_lengths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvwiz {
namespace {

// Feeds CalculateCableLengths parallel lists, one entry per shape and each ended by a semicolon,
// and compares the "id;length;" text it returns. Only the ends of chains are reported: a shape
// that is another's parent is left out, and so is one with a given mark. An end's length is the
// sum along its chain. With units 2 it is divided by 10000 and rounded up to a tenth: 100 + 200 +
// 300 = 600 gives 0.06, so 0.1. With units 1, 3048 makes 1.0.
TEST(CableLengthsTest, ChainEndsInEachUnit) {
  const struct {
    const char *ids, *parents, *marks, *lengths;
    int32_t units;
    const char* expected;
  } cases[] = {
      {"1;2;3;", "-1;1;2;", "-1;-1;-1;", "100;200;300;", 2, "3;0.100000;"},
      {"1;2;3;", "-1;1;2;", "-1;-1;-1;", "100;200;300;", 1, "3;0.250000;"},
      {"1;2;3;", "-1;1;2;", "-1;-1;-1;", "100;200;300;", 0, "3;0.200000;"},
      {"7;", "1;", "-1;", "3048;", 1, "7;1.000000;"},                        // no rounding of 0
      {"1;2;", "-1;9;", "-1;-1;", "100;500;", 2, "2;0.100000;"},            // absent parent
      {"1;2;3;", "-1;1;1;", "-1;5;-1;", "10;20;30;", 2, "3;0.100000;"},     // a given mark
      {"1;2;", "2;1;", "-1;-1;", "100;100;", 2, ""},                        // a loop: each marks the other
      {"1;2;3;", "3;1;2;", "-1;-1;-1;", "1;1;1;", 2, ""},
      {"5;6;", "5;6;", "-1;-1;", "10;10;", 2, ""},                          // each its own parent
      {"1;2;x;4;", "-1;1;2;3;", "-1;-1;-1;-1;", "1;1;1;1;", 2, "2;0.100000;"},  // parsing stops at x
      {"1;2;", "-1;1;", "-1;-1;", "100;", 2, ""},                           // the lengths end first
      {"", "", "", "", 2, ""},
  };
  for (const auto& c : cases) {
    // One "0;" for each id, so this list never ends before the ids do and cuts the reading short.
    std::string zeros;
    for (char ch : std::string(c.ids))
      if (ch == ';') zeros += "0;";
    EXPECT_EQ(CalculateCableLengths(c.ids, zeros, c.parents, c.marks, c.lengths, c.units), c.expected)
        << c.ids << " / " << c.parents << " / " << c.units;
  }
}

TEST(CableLengthsTest, LaterRecordsReplaceEarlierOnesAndLongResultsGrow) {
  // Shape 2 comes twice, and the second record counts: 20000 / 10000 = 2.0. Adding the first one's
  // 100 would give 2.01, rounded up to 2.1.
  EXPECT_EQ(CalculateCableLengths("1;2;2;", "0;0;0;", "-1;1;1;", "-1;-1;-1;", "0;100;20000;", 2),
            "2;2.000000;");
  std::string ids, values, parents, marks, lengths;
  for (int i = 0; i < 2000; ++i) {
    ids += std::to_string(i) + ";";
    values += "0;";
    // Every odd shape hangs on the even one before it, which makes 1000 chains of two shapes.
    parents += (i % 2 == 0 ? "-1;" : std::to_string(i - 1) + ";");
    marks += "-1;";
    lengths += "123456;";
  }
  const std::string result = CalculateCableLengths(ids, values, parents, marks, lengths, 2);
  // Both lengths of the chain count: 2 * 123456 = 246912 gives 24.6912, rounded up to 24.7.
  EXPECT_EQ(result.substr(0, 13), "1;24.700000;3");
  // 1000 ends with two semicolons each; a result cut short would have fewer.
  EXPECT_EQ(std::count(result.begin(), result.end(), ';'), 2000);
}

}  // namespace
}  // namespace kvwiz
