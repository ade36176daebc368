#include <gtest/gtest.h>

#include <string>

#include "formats/export/wide_text_search.h"

namespace {

struct ReverseFindCase {
  char16_t c;
  std::u16string text;
  int32_t limit;
  int32_t expected;
};

TEST(WideTextSearchTest, ReverseFindCharFindsTheLastOccurrenceUpToTheLimit) {
  const ReverseFindCase cases[] = {
      {u'.', u"name.tar.gz", -1, 8},
      {u'.', u"name.tar.gz", 7, 4},   // nothing past the limit
      {u'.', u"name.tar.gz", 8, 8},   // the limit itself is examined
      {u'n', u"name.tar.gz", 0, 0},   // limit 0 looks at index 0 alone
      {u'.', u"name.tar.gz", 0, -1},
      {u'/', u"name.tar.gz", -1, -1},
      {u'\0', u"abc", -1, 3},         // the terminator is found
      {u'.', u"", -1, -1},
      {u'.', std::u16string(u"ab\0c.d", 6), -1, -1},  // an inner terminator ends the text
      {u'.', u"a.b", 100, 1},         // a limit past the end stops at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReverseFindChar(c.c, c.text, c.limit), c.expected)
        << std::string(c.text.begin(), c.text.end()) << " limit " << c.limit;
  }
}

TEST(WideTextSearchTest, SeparatorsAreEverythingButLettersAndDigits) {
  EXPECT_EQ(IsWordSeparator(u'a'), 0);
  EXPECT_EQ(IsWordSeparator(u'7'), 0);
  EXPECT_EQ(IsWordSeparator(u' '), 1);
  EXPECT_EQ(IsWordSeparator(u'.'), 1);
  EXPECT_EQ(IsWordSeparator(u'_'), 1);
}

struct WordBoundaryCase {
  int32_t position;
  int32_t wordEnd;
  int32_t startBefore;
};

TEST(WideTextSearchTest, WordBoundariesSkipSeparatorsThenTheWord) {
  const std::u16string text = u"ab xy  ef";
  const int32_t length = int32_t(text.size());
  const WordBoundaryCase cases[] = {
      {0, 2, -1}, {1, 2, -1}, {2, 5, -1}, {3, 5, -1}, {4, 5, 2},
      {5, 9, 2},  {6, 9, 2},  {7, 9, 2},  {8, 9, 6},  {9, 9, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindWordEnd(text, length, c.position), c.wordEnd) << "from " << c.position;
    EXPECT_EQ(FindWordStartBefore(text, length, c.position), c.startBefore) << "before " << c.position;
  }
}

TEST(WideTextSearchTest, WordBoundariesRefuseOutOfRangeArguments) {
  const std::u16string text = u"ab  ";
  EXPECT_EQ(FindWordEnd(text, 4, -1), -1);
  EXPECT_EQ(FindWordEnd(text, 0, 0), -1);
  EXPECT_EQ(FindWordEnd(text, 4, 7), 4);
  EXPECT_EQ(FindWordEnd(text, 4, 2), 4);  // only separators follow
  EXPECT_EQ(FindWordStartBefore(text, 4, 5), -1);
  EXPECT_EQ(FindWordStartBefore(text, 4, -1), -1);
  EXPECT_EQ(FindWordStartBefore(text, 0, 0), -1);
  // A length past the text reads no further than the text.
  EXPECT_EQ(FindWordEnd(u"ab", 50, 0), 50);
  EXPECT_EQ(FindWordStartBefore(u"ab cd", 50, 40), 2);
}

}  // namespace
