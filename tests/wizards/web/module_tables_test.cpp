/*
 * Checks three small helpers of the web wizards: the names of link kinds, a parser shared by
 * counted uses, and a keeper that holds objects until a run ends. The parser's count belongs to
 * the whole process, so both parser tests give back every use they take and finish at zero. The
 * first of them also expects to start from zero.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "wizards/web/module_tables.h"

namespace kvwiz {
namespace {

TEST(WebKindNamesTest, KindsAndTheirMetAgainNames) {
  // The last three cases lie outside the named kinds and give an empty name, not a failure.
  const struct {
    int32_t kind;
    bool met;
    const char16_t* name;
  } cases[] = {
      {1, false, u"Home page"},   {2, false, u"Web page"},       {15, true, u"Met Graphic"},
      {19, false, u"OutHost"},    {20, true, u"Met ErrorHTTP"},  {14, false, u"JavaScript"},
      {0, false, u""},            {21, true, u""},               {-5, false, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(WebKindName(c.kind, c.met), c.name) << c.kind;
}

TEST(SharedXmlParserTest, LastReleaseDeletesAndAStrayReleaseChangesNothing) {
  ASSERT_EQ(SharedXmlParserUses(), 0);
  ReleaseXmlParser();  // without an acquire
  EXPECT_EQ(SharedXmlParserUses(), 0);
  EXPECT_EQ(SharedXmlParser(), nullptr);
  CXMLParserInterface* first = AcquireXmlParser();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Loaded());
  // A second acquire returns the same object and raises the count to two, so the first release
  // below leaves it alive and the second deletes it.
  EXPECT_EQ(AcquireXmlParser(), first);
  ReleaseXmlParser();
  EXPECT_EQ(SharedXmlParser(), first);
  ReleaseXmlParser();
  EXPECT_EQ(SharedXmlParser(), nullptr);
  EXPECT_EQ(SharedXmlParserUses(), 0);
}

TEST(SharedXmlParserTest, UsesFromManyThreadsBalance) {
  std::vector<std::thread> users;
  for (int i = 0; i < 8; ++i)
    users.emplace_back([] {
      for (int j = 0; j < 200; ++j) {
        // The use ends with each pass of the loop, so 8 threads make 1600 acquire and release
        // pairs. The parser may be created and deleted many times meanwhile.
        XmlParserUse use;
        EXPECT_TRUE(use.Loaded());
      }
    });
  for (std::thread& user : users) user.join();
  EXPECT_EQ(SharedXmlParserUses(), 0);
  EXPECT_EQ(SharedXmlParser(), nullptr);
}

}  // namespace
}  // namespace kvwiz

#include "wizards/web/garbage_killer.h"

namespace kvwiz {
namespace {

class GarbageOrderProbe {
 public:
  GarbageOrderProbe(std::vector<int>& deleted, int number) : m_deleted(deleted), m_number(number) {}
  ~GarbageOrderProbe() { m_deleted.push_back(m_number); }

 private:
  std::vector<int>& m_deleted;
  int m_number;
};

TEST(GarbageKillerTest, KeptObjectsLiveToTheRunsEndAndGoInTheOrderKept) {
  std::vector<int> deleted;
  {
    // The inner block ends the run while deleted is still alive, since the probes write to it from
    // their destructors. Keep returns a plain pointer that is good only as long as run is.
    GarbageKiller run;
    for (int i = 1; i <= 3; ++i) run.Keep(std::make_unique<GarbageOrderProbe>(deleted, i));
    std::u16string* text = run.Keep(std::make_unique<std::u16string>(u"ftp://host/"));
    EXPECT_EQ(*text, u"ftp://host/");
    EXPECT_EQ(run.Count(), 4u);
    EXPECT_TRUE(deleted.empty());
  }
  EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace kvwiz
