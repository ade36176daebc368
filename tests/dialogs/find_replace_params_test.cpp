// The matcher the searches share: case, whole words judged on the first occurrence only, starts
// at or past the end, and copies that leave the lower-case copy behind.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/find/find_replace_params.h"

namespace {

TEST(FindReplaceParamsTest, MatchFindsTheFirstOccurrenceItsOptionsAllow) {
  struct Case {
    const char16_t* find;
    const char16_t* text;
    int32_t start;
    bool matchCase;
    bool wholeWord;
    int32_t expected;
  };
  const Case cases[] = {
      {u"cat", u"the cat", 0, false, true, 4},
      // Only the first occurrence is judged: the whole word later on is not looked for.
      {u"cat", u"cathedral cat", 0, false, true, -1},
      {u"cat", u"concat", 0, false, true, -1},
      {u"cat", u"cat5", 0, false, true, -1},
      {u"cat", u"(cat)", 0, false, true, 1},
      {u"Router", u"a router", 0, false, false, 2},
      {u"Router", u"a router", 0, true, false, -1},
      {u"Router", u"router Router", 0, true, false, 7},
      {u"ROUTER", u"Router", 0, false, false, 0},
      {u"ab", u"abab", 1, false, false, 2},
      {u"ab", u"abab", 4, false, false, -1},   // start at the end
      {u"ab", u"abab", 3, false, false, -1},   // fewer characters left than the find text has
      {u"ab", u"abab", 9, false, false, -1},
      {u"ab", u"abab", -1, false, false, -1},
      {u"", u"abab", 0, false, false, -1},
      {u"x", u"", 0, false, false, -1},
      {u"\u00C9t\u00E9", u"un \u00E9t\u00E9", 0, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " case " << c.matchCase << " word " << c.wholeWord
                                    << " expected " << c.expected);
    KVFindReplaceParams params;
    params.findText = c.find;
    params.matchCase = c.matchCase;
    params.wholeWord = c.wholeWord;
    EXPECT_EQ(params.Match(c.text, c.start), c.expected);
  }
}

TEST(FindReplaceParamsTest, ALowerCaseCopyFollowsANewFindText) {
  KVFindReplaceParams params;
  params.findText = u"cat";
  EXPECT_EQ(params.Match(u"CAT dog", 0), 0);
  params.findText = u"dog";
  EXPECT_EQ(params.Match(u"CAT DOG", 0), 4);
  // Same length, other text: no stale copy of the old text answers.
  params.findText = u"owl";
  EXPECT_EQ(params.Match(u"an OWL", 0), 3);
}

TEST(FindReplaceParamsTest, CopiesTakeEveryFieldButTheLowerCaseCopy) {
  KVFindReplaceParams params;
  params.findText = u"Router";
  params.replaceText = u"Switch";
  params.folder = u"/tmp";
  params.wholeWord = params.matchCase = params.allPages = params.backward = true;
  params.linked = params.inFolder = params.subFolders = true;
  params.action = kFindActionReplaceAll;
  params.RefreshLowerFind();
  const KVFindReplaceParams copy = params;
  EXPECT_EQ(copy.findText, u"Router");
  EXPECT_EQ(copy.replaceText, u"Switch");
  EXPECT_EQ(copy.folder, u"/tmp");
  EXPECT_TRUE(copy.wholeWord && copy.matchCase && copy.allPages && copy.backward && copy.linked &&
              copy.inFolder && copy.subFolders);
  EXPECT_EQ(copy.action, kFindActionReplaceAll);
  EXPECT_TRUE(copy.lowerFind.empty());
}

}  // namespace
