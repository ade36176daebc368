/*
 * Checks the outline text that WriteOutlineText makes from a list of objects and the connectors
 * between them. The writer starts at one object and follows connectors from either end, depth
 * first, giving each object a line indented by its depth, with optional number, link and note. An
 * object met twice or an unknown start makes it return false with an error text. Two tests pass
 * the output back through ReadOutlineItems to compare items instead of bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/text/outline_reader.h"
#include "formats/text/outline_writer.h"

namespace {

// A root (1) with children 2 and 3 joined in either direction, 3 with a child 4; 5 stands apart.
OutlineSource OutlineWriterSample() {
  OutlineSource source;
  source.objects = {{1, u"Router", u"", u"core"},
                    {2, u"Switch A", u"", u""},
                    {3, u"Switch \u00C9", u"http://b/", u""},
                    {4, u"", u"", u""},
                    {5, u"Loose", u"", u""}};
  source.joins = {{10, 1, 2}, {11, 3, 1}, {12, 4, 3}};
  return source;
}

struct OutlineGoldenCase {
  const char* name;
  OutlineExportOptions options;
  std::string expected;
};

// Numbers grow by one part per level, so the first child of 1.2. is 1.2.1. An object without text
// still gets its line, holding just the indentation and number. Link and note lines are not
// indented, and with spaces each level takes eight.
TEST(OutlineWriterTest, WritesTheTreeByteForByte) {
  OutlineExportOptions numbered;
  numbered.useEnums = true;
  OutlineExportOptions spacesOnly;
  spacesOnly.useSpaces = true;
  spacesOnly.includeLinks = false;
  spacesOnly.includeNotes = false;
  const OutlineGoldenCase cases[] = {
      {"numbered with tabs", numbered,
       "1.Router\n>>Note: core\n\t1.1.Switch A\n\t1.2.Switch \xC3\x89\n>>Link: http://b/\n\t\t1.2.1.\n"},
      {"spaces, no links or notes", spacesOnly, "Router\n        Switch A\n        Switch \xC3\x89\n                \n"},
  };
  for (const OutlineGoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    std::u16string error;
    ASSERT_TRUE(WriteOutlineText(OutlineWriterSample(), 1, c.options, out, error));
    EXPECT_EQ(out, c.expected);
    EXPECT_TRUE(error.empty());
  }
}

// Object 5 has no connector, so it is written alone and none of the others appear.
TEST(OutlineWriterTest, StartsAtTheChosenObject) {
  std::string out;
  std::u16string error;
  OutlineExportOptions numbered;
  numbered.useEnums = true;
  ASSERT_TRUE(WriteOutlineText(OutlineWriterSample(), 5, numbered, out, error));
  EXPECT_EQ(out, "1.Loose\n");
  out.clear();
  // From a leaf the tree runs back up through its connector.
  ASSERT_TRUE(WriteOutlineText(OutlineWriterSample(), 4, {}, out, error));
  EXPECT_EQ(out, "\n\tSwitch \xC3\x89\n>>Link: http://b/\n\t\tRouter\n>>Note: core\n\t\t\tSwitch A\n");
}

struct OutlineRepeatCase {
  const char* name;
  std::vector<OutlineSourceJoin> joins;
  std::string writtenBeforeFailing;
};

// Text written before the failure stays in the output, so a caller must go by the return value. In
// the shared child case the walk goes A, B, D and then C through connector 13; C's other connector
// leads back to A, which is the repeat. With two connectors between A and B the repeat is found
// before B's line is written.
TEST(OutlineWriterTest, FailsOnAnObjectMetTwiceBeforeWritingIt) {
  const OutlineRepeatCase cases[] = {
      {"a connector glued to one object at both ends", {{10, 1, 1}}, "A\n"},
      {"two connectors between the same objects", {{10, 1, 2}, {11, 2, 1}}, "A\n"},
      {"a cycle", {{10, 1, 2}, {11, 2, 3}, {12, 3, 1}}, "A\n\tB\n\t\tC\n"},
      {"a child shared by two parents", {{10, 1, 2}, {11, 1, 3}, {12, 2, 4}, {13, 3, 4}}, "A\n\tB\n\t\tD\n\t\t\tC\n"},
  };
  for (const OutlineRepeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    OutlineSource source;
    source.objects = {{1, u"A"}, {2, u"B"}, {3, u"C"}, {4, u"D"}};
    source.joins = c.joins;
    std::string out;
    std::u16string error;
    EXPECT_FALSE(WriteOutlineText(source, 1, {}, out, error));
    EXPECT_EQ(error, kOutlineRepeatedObjectText);
    EXPECT_EQ(out, c.writtenBeforeFailing);
  }
}

TEST(OutlineWriterTest, SkipsEndsThatAreNotObjectsAndRefusesAMissingStart) {
  OutlineSource source;
  source.objects = {{1, u"A"}, {2, u"B"}};
  // No object has the number 0 or 99, so the first two connectors are passed over and B is still
  // reached through the third.
  source.joins = {{10, 1, 0}, {11, 1, 99}, {12, 1, 2}};
  std::string out;
  std::u16string error;
  ASSERT_TRUE(WriteOutlineText(source, 1, {}, out, error));
  EXPECT_EQ(out, "A\n\tB\n");
  // Emptied so that the last check sees only what the refused call wrote.
  out.clear();
  EXPECT_FALSE(WriteOutlineText(source, 7, {}, out, error));
  EXPECT_EQ(error, kOutlineUnknownStartText);
  EXPECT_TRUE(out.empty());
}

TEST(OutlineWriterTest, WritesAVeryLongChain) {
  OutlineSource source;
  // Each line is indented one tab more than the last, so the text grows with the square of the
  // count: 2000 objects already give 1999000 tabs.
  const int32_t count = 2000;
  for (int32_t id = 1; id <= count; ++id) {
    source.objects.push_back({id, u"n"});
    // Connector numbers start above the object numbers, so no two entries share one.
    if (id > 1) source.joins.push_back({count + id, id - 1, id});
  }
  std::string out;
  std::u16string error;
  OutlineExportOptions options;
  options.includeLinks = false;
  ASSERT_TRUE(WriteOutlineText(source, 1, options, out, error));
  const std::vector<OutlineItem> items = ReadOutlineItems(out);
  ASSERT_EQ(items.size(), static_cast<size_t>(count));
  EXPECT_EQ(items.back().level, count - 1);
}

TEST(OutlineWriterTest, ReadsBackWhatItWrote) {
  OutlineSource source = OutlineWriterSample();
  // Without a text, object 4 would be written as a line of tabs alone, which the reader adds to
  // the item before instead of making a new one.
  source.objects[3].text = u"Printer";
  source.objects[1].description = u"floor 2; \u00FCber";
  std::string out;
  std::u16string error;
  ASSERT_TRUE(WriteOutlineText(source, 1, {}, out, error));
  const std::vector<OutlineItem> items = ReadOutlineItems(out);
  struct Expect {
    std::u16string text;
    int32_t level;
    std::u16string link;
    std::u16string description;
  };
  const std::vector<Expect> expected = {{u"Router", 0, u"", u"core"},
                                        {u"Switch A", 1, u"", u"floor 2; \u00FCber"},
                                        {u"Switch \u00C9", 1, u"http://b/", u""},
                                        {u"Printer", 2, u"", u""}};
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].text, expected[i].text) << i;
    EXPECT_EQ(items[i].level, expected[i].level) << i;
    EXPECT_EQ(items[i].link, expected[i].link) << i;
    EXPECT_EQ(items[i].description, expected[i].description) << i;
  }
}

}  // namespace
