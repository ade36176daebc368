// The order Next Window and Previous Window move in, over the windows of all documents: the next
// one wraps from the last to the first, a held Ctrl+Tab goes back to where the cycle started,
// and the previous one of the first window is the last one.
#include <gtest/gtest.h>

#include "app/appcmds/window_cycle.h"

namespace {

// Windows A1 A2 of the first document, B1 of the second, C1 C2 of the third.
int gA1, gA2, gB1, gC1, gC2, gStranger;
const std::vector<int*> kCycleWalk{&gA1, &gA2, &gB1, &gC1, &gC2};

TEST(WindowCycleTest, NextWindowMovesOnOrBackToTheCycleStart) {
  struct Case {
    const char* what;
    int* current;
    int* cycleStart;
    int* expected;
  };
  const Case cases[] = {
      {"no cycle: the next window of the same document", &gA1, nullptr, &gA2},
      {"no cycle: the first window of the next document", &gA2, nullptr, &gB1},
      {"no cycle: from the last window of the last document to the first", &gC2, nullptr, &gA1},
      {"a cycle start before the current window is gone back to", &gC1, &gA2, &gA2},
      {"a cycle start after the current window: the current one decides", &gA1, &gC1, &gA2},
      {"a cycle start that is the current window counts for nothing", &gB1, &gB1, &gC1},
      {"a current window outside the walk: nothing", &gStranger, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NextWindowInCycle(kCycleWalk, c.current, c.cycleStart), c.expected);
  }
  EXPECT_EQ(NextWindowInCycle(std::vector<int*>{&gA1}, &gA1, static_cast<int*>(nullptr)), &gA1)
      << "a single window stays";
}

TEST(WindowCycleTest, PreviousWindowWrapsFromTheFirstToTheLast) {
  struct Case {
    const char* what;
    int* current;
    int* expected;
  };
  const Case cases[] = {
      {"the window before in the same document", &gA2, &gA1},
      {"the last window of the document before", &gB1, &gA2},
      {"the first window of the first document: the last of the last", &gA1, &gC2},
      {"a current window outside the walk: nothing", &gStranger, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PreviousWindowInCycle(kCycleWalk, c.current), c.expected);
  }
  EXPECT_EQ(PreviousWindowInCycle(std::vector<int*>{}, &gA1), nullptr);
}

}  // namespace
