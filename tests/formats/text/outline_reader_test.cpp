/*
 * Checks how ReadOutlineItems turns the bytes of an indented text into items with a level, an
 * indentation, a link and a description. Each case pairs raw bytes with the full list of items
 * expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/text/outline_reader.h"

namespace {

// Link and description default to empty, so a case names them only when a marker line sets them.
struct OutlineReadExpect {
  std::u16string text{};
  int32_t level;
  int32_t indentation;
  std::u16string link{};
  std::u16string description{};
};

struct OutlineReadCase {
  const char* name;
  std::string bytes;
  std::vector<OutlineReadExpect> items;
};

// A tab adds 8 columns wherever it stands, so two spaces and a tab make 10, not 8. A level comes
// from comparing indentations with earlier items, not from dividing by 8: B at 16 columns directly
// under A is level 1. A marker line needs at least eight bytes. A link drops the first seven and
// is then trimmed, which leaves "ge" of ">>Linkage"; a note drops eight and keeps any further
// spaces.
TEST(OutlineReaderTest, ReadsItemsLevelsAndMarkers) {
  const OutlineReadCase cases[] = {
      {"levels by indentation", "A\n\tB\n\t\tC\n\tD\n", {{u"A", 0, 0}, {u"B", 1, 8}, {u"C", 2, 16}, {u"D", 1, 8}}},
      {"spaces and tabs mix", "A\n  \tB\n", {{u"A", 0, 0}, {u"B", 1, 10}}},
      {"CR, LF and CR LF all end lines", "A\r\tB\r\n\tC\n", {{u"A", 0, 0}, {u"B", 1, 8}, {u"C", 1, 8}}},
      {"shallower than the line before", "A\n\t\tB\n\tC\n", {{u"A", 0, 0}, {u"B", 1, 16}, {u"C", 1, 8}}},
      {"every earlier item deeper gives level 1", "\t\tA\n\tB\n", {{u"A", 0, 16}, {u"B", 1, 8}}},
      {"indented root then its equal is level 0", "\tA\n\tB\n", {{u"A", 0, 8}, {u"B", 0, 8}}},
      {"link trimmed, note from after the space", "A\n>>Link:   http://x/\n>>Note:  two\n",
       {{u"A", 0, 0, u"http://x/", u" two"}}},
      {"the byte after the word is not examined", "A\n>>Linkage\n", {{u"A", 0, 0, u"ge"}}},
      {"seven bytes is an ordinary line", "A\n>>Link:\n", {{u"A\n>>Link:", 0, 0}}},
      {"a marker before the first item is its text", ">>Note: x\n", {{u">>Note: x", 0, 0}}},
      {"unindented and blank lines continue", "A\nmore\n  \n\tB\n", {{u"A\nmore\n  ", 0, 0}, {u"B", 1, 8}}},
      {"the first empty line ends the outline", "A\n\tB\n\n\tC\n", {{u"A", 0, 0}, {u"B", 1, 8}}},
      {"an empty first line gives nothing", "\nA\n", {}},
      {"UTF-8 line", "Caf\xC3\xA9\n", {{u"Caf\u00E9", 0, 0}}},
      {"a line not valid UTF-8 reads as 1252", "Caf\xE9 \x80\n", {{u"Caf\u00E9 \u20AC", 0, 0}}},
  };
  for (const OutlineReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<OutlineItem> items = ReadOutlineItems(c.bytes);
    // Stops here on a wrong count, since the loop indexes both lists together.
    ASSERT_EQ(items.size(), c.items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].text, c.items[i].text) << i;
      EXPECT_EQ(items[i].level, c.items[i].level) << i;
      EXPECT_EQ(items[i].indentation, c.items[i].indentation) << i;
      EXPECT_EQ(items[i].link, c.items[i].link) << i;
      EXPECT_EQ(items[i].description, c.items[i].description) << i;
    }
  }
}

}  // namespace
