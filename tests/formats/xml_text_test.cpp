/*
 * Checks the two conversions that text and numbers go through on their way into XML. Each escape
 * case runs twice, once through the plain append function and once through the buffered output,
 * and both must give the same bytes and the same repair counts. Doubles are checked for their
 * exact text and for reading back bit for bit. The last test switches the process locale, so it
 * has to put it back for the tests that run after it.
 */
#include "formats/xml/xml_text.h"

#include "formats/xml/xml_output.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// One text with its escaped form and the repairs that must be reported. An escape that keeps the
// character's meaning, such as &amp;, counts as no repair; only characters replaced by U+FFFD or
// left out are counted.
struct XmlEscapeCase {
  const char* what;
  std::u16string text;
  bool attribute;
  std::string expected;
  int32_t replaced;
  int32_t dropped;
};

// A surrogate pair has to be joined before it is written: U+1F600 is held as D83D DE00, and 10000
// + (3D << 10) + 200 in hex gives 1F600, one reference and not two. A half without its partner
// cannot be joined and becomes U+FFFD.
TEST(XmlTextEscape, EveryTextTheModelCanHoldIsWrittenAsAsciiXml) {
  const XmlEscapeCase cases[] = {
      {"plain text passes", u"Tank 1", false, "Tank 1", 0, 0},
      {"markup characters become entities", u"a<b>&c", false, "a&lt;b&gt;&amp;c", 0, 0},
      {"e acute becomes an upper-case hex reference", u"caf\u00e9", false, "caf&#xE9;", 0, 0},
      {"CR becomes a reference", u"a\rb", false, "a&#13;b", 0, 0},
      {"TAB and LF stay in content", u"a\tb\nc", false, "a\tb\nc", 0, 0},
      {"TAB and LF become references in attributes", u"a\tb\nc", true, "a&#9;b&#10;c", 0, 0},
      {"apostrophe becomes its entity in attributes", u"it's", true, "it&apos;s", 0, 0},
      {"apostrophe stays in content", u"it's", false, "it's", 0, 0},
      {"quotes become entities in attributes", u"say \"hi\"", true, "say &quot;hi&quot;", 0, 0},
      {"a text longer than the output's buffer", std::u16string(70000, u'a'), false, std::string(70000, 'a'), 0, 0},
      {"a surrogate pair is one reference", u"\U0001F600", false, "&#x1F600;", 0, 0},
      {"an unpaired high surrogate becomes U+FFFD", std::u16string(u"a") + char16_t(0xD800) + u"b", false,
       "a&#xFFFD;b", 1, 0},
      {"an unpaired low surrogate becomes U+FFFD", std::u16string(1, char16_t(0xDC00)), true, "&#xFFFD;", 1, 0},
      {"U+FFFF becomes U+FFFD", std::u16string(1, char16_t(0xFFFF)), false, "&#xFFFD;", 1, 0},
      {"other controls are left out and counted", std::u16string(u"a") + char16_t(1) + u"b" + char16_t(0x1F),
       false, "ab", 0, 2},
  };
  for (const XmlEscapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    KVXmlTextRepairs repairs;
    ASSERT_TRUE(AppendXmlEscaped(out, c.text, c.attribute, repairs));
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(repairs.replacedCharacters, c.replaced);
    EXPECT_EQ(repairs.droppedControls, c.dropped);

    // The writer's output escapes in place, copying plain texts: the same bytes and counts.
    std::string written;
    CKVXmlOutput output([&written](std::string_view bytes) {
      written += bytes;
      return true;
    });
    KVXmlTextRepairs outputRepairs;
    // Puts a byte into the output first, so that the escaped text does not start at the beginning
    // of the buffer.
    output.Append("<");
    ASSERT_TRUE(output.AppendEscaped(c.text, c.attribute, outputRepairs));
    // The sink may not have received everything before the flush, so the comparison has to wait
    // for it.
    ASSERT_TRUE(output.Flush());
    EXPECT_EQ(written, "<" + c.expected);
    EXPECT_EQ(outputRepairs.replacedCharacters, c.replaced);
    EXPECT_EQ(outputRepairs.droppedControls, c.dropped);
  }
}

TEST(XmlTextDouble, DoublesAreTheShortestTextThatReadsBackExactly) {
  const std::pair<double, const char*> cases[] = {
      {1234.5678, "1234.5678"}, {12345678, "12345678"}, {0.1, "0.1"},   {-2.5, "-2.5"},
      {2100, "2100"},           {1e-7, "1e-07"},        {1e20, "1e+20"}, {1.0 / 3.0, "0.3333333333333333"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(FormatXmlDouble(value), expected);
  }
  const double awkward[] = {0.1 + 0.2, 123456789.123456789, 5e-324, std::numeric_limits<double>::max(),
                            -1234.5678e-200, 1.0 / 7.0};
  for (double value : awkward) {
    std::string text = FormatXmlDouble(value);
    double back = std::strtod(text.c_str(), nullptr);
    // Compares the bits, which is stricter than ==: even a last-digit difference or a changed sign
    // of zero would fail.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(XmlTextDouble, ADecimalCommaLocaleChangesNothing) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  std::string text = FormatXmlDouble(1234.5678);
  // Restored before the check, since the locale belongs to the whole process and strtod in other
  // tests depends on it.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "1234.5678");
}
