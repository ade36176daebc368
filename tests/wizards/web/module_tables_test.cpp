#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "wizards/web/module_tables.h"

namespace kvwiz {
namespace {

TEST(WebKindNamesTest, KindsAndTheirMetAgainNames) {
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
