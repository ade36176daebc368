// The list splitter of the XML drawings' list formulas.
#include "formats/xml/sax/xml_attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct XmlSplitCase {
  std::u16string text;
  char16_t separator;
  std::vector<std::u16string> pieces;
};

// A text with n separators gives n + 1 pieces, so the empty text still gives one empty piece and
// "," gives two. Whitespace goes from both ends of a piece but stays inside it, and a comma is
// ordinary text when the separator is ';'.
TEST(XmlAttributes, SplitsATextAtItsSeparator) {
  const std::vector<XmlSplitCase> cases = {
      {u"1, 2 ,3", u',', {u"1", u"2", u"3"}},
      {u"a,,b", u',', {u"a", u"", u"b"}},
      {u"  one piece\t", u',', {u"one piece"}},
      {u"", u',', {u""}},
      {u",", u',', {u"", u""}},
      {u"x;y, z", u';', {u"x", u"y, z"}},
      {u" \r\n ", u',', {u""}},
  };
  for (const XmlSplitCase& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const CAttributes list(c.text, c.separator);
    std::vector<std::u16string> pieces;
    for (int32_t i = 0; i < list.GetCount(); ++i) pieces.push_back(list.GetAt(i));
    EXPECT_EQ(pieces, c.pieces);
  }
}

TEST(XmlAttributes, AHugeListTakesOneStringPerPiece) {
  std::u16string text;
  // Each round ends in a separator, so 100000 rounds give 100001 pieces, the last of them empty.
  for (int32_t i = 0; i < 100000; ++i) text += u" 1.5,";
  const CAttributes list(text, u',');
  ASSERT_EQ(list.GetCount(), 100001);
  EXPECT_EQ(list.GetAt(0), u"1.5");
  EXPECT_EQ(list.GetAt(100000), u"");
}

}  // namespace
