/*
 * Tests the text layer of the flow format by itself, with strings and plain records and no
 * document. A small set of records is written and compared byte for byte, then written with
 * several character sets and read back. Hand-written lines pin down which records are accepted,
 * which line an error names, how fields and bytes are decoded, and how a flow file is told from an
 * outline.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/text/flow_data_text.h"

namespace {

// Covers full and empty values: one shape has a text and no description, the other the reverse,
// and the second link has no ends. The description breaks over two lines to exercise the header's
// continuation line.
KVFlowData TwoShapesAndALink() {
  KVFlowData data;
  data.header.title = u"Plant";
  data.header.description = u"first\nsecond";
  data.header.createdDate = "05 Mar 2026";
  data.header.createdTime = "09:07:03";
  data.shapes.push_back({u"Pump", u"Pump", u"caf\u00e9", u"10 mm", u"20 mm", u"30 mm", u"10 mm", u""});
  data.shapes.push_back({u"Shape7", u"Shape7", u"", u"50 mm", u"20 mm", u"30 mm", u"10 mm", u"a note"});
  data.links.push_back({u"Pipe", u"Pipe", u"", u"Pump", u"Shape7", u""});
  data.links.push_back({u"Loose", u"Loose", u"", u"", u"", u""});
  return data;
}

// Pins the exact layout: empty header values print as "(not specified)", a second description line
// is indented behind its own comment character, and a shape's description follows its record as a
// comment after a tab. The text is UTF-8, so the accented letter takes two bytes.
TEST(FlowDataTextTest, WritesTheFileByteForByte) {
  const std::string expected =
      ";------------------------------------------------------------\n"
      ";\t\tKalvenstrom flow format document\n"
      ";v----------------------------------------------------------v\n"
      ";  \t      Title:\tPlant\n"
      ";\t    Subject:\t(not specified)\n"
      ";\t     Author:\t(not specified)\n"
      ";\t    Company:\t(not specified)\n"
      ";\tDescription:\tfirst\n"
      ";                              second\n"
      ";\t    Created:\t05 Mar 2026\t09:07:03\n"
      ";^----------------------------------------------------------^\n"
      "\n"
      "Template,'Blank Drawing.kvt'\n"
      "Shape,'Pump','Pump','caf\xc3\xa9','10 mm','20 mm','30 mm','10 mm',,,\n"
      "Shape,'Shape7','Shape7',,'50 mm','20 mm','30 mm','10 mm',,,\t;a note\n"
      "Link,'Pipe','Pipe',,'Pump','Shape7',\n"
      "Link,'Loose','Loose',,,,\n";
  EXPECT_EQ(WriteFlowDataText(TwoShapesAndALink(), {u'\'', u',', u';'}), expected);
}

TEST(FlowDataTextTest, ReadsBackWhatItWrites) {
  // Values holding the delimiter, the separator, the comment character and line breaks.
  KVFlowData data = TwoShapesAndALink();
  data.shapes[0].name = u"it's; \"a\", b";
  data.shapes[0].text = u"two\nlines\r\nand ''";
  // The note is written as a comment but holds both delimiters and a line break. The two links
  // after it must still be read, so nothing in it may open a value or end the comment early.
  data.shapes[1].description = u"note with ' and \"\nover two lines";
  // Changed along with the shape's name, as a link refers to its shape by name.
  data.links[0].from = data.shapes[0].name;
  // The last set uses the semicolon both as separator and as comment character, so the reader has
  // to tell the two apart by position.
  const KVFlowCharacters variants[] = {{u'\'', u',', u';'}, {u'"', u';', u'/'}, {u'"', u'\t', u'#'}, {u'\'', u';', u';'}};
  for (const KVFlowCharacters& chars : variants) {
    SCOPED_TRACE(std::string(1, static_cast<char>(chars.delimiter)) + static_cast<char>(chars.separator));
    KVFlowData read;
    int32_t errorLine = -1;
    ASSERT_TRUE(ReadFlowDataText(WriteFlowDataText(data, chars), chars, read, errorLine)) << errorLine;
    ASSERT_EQ(read.shapes.size(), 2u);
    EXPECT_EQ(read.shapes[0].name, data.shapes[0].name);
    // Line breaks inside a value come back as a single line feed: the CR LF that went in has lost
    // its carriage return.
    EXPECT_EQ(read.shapes[0].text, u"two\nlines\nand ''");
    EXPECT_EQ(read.shapes[0].width, u"30 mm");
    EXPECT_EQ(read.shapes[1].text, u"");
    ASSERT_EQ(read.links.size(), 2u);
    EXPECT_EQ(read.links[0].from, data.shapes[0].name);
    EXPECT_EQ(read.links[0].to, u"Shape7");
    EXPECT_EQ(read.links[1].from, u"");
  }
}

// A shape record needs more separators than a link: the accepted shapes here have ten and eight is
// too few, while a link passes with five and fails with four.
TEST(FlowDataTextTest, ReadsRecordsAsTheFormatSays) {
  const KVFlowCharacters chars;  // " , ;
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    // Counted from 1 with blank lines included, so a bad link after one empty line reports 2. A
    // complete read reports 0.
    int32_t errorLine;
    // What the data holds afterwards, also after a failure: records read before the malformed line
    // stay, and those after it are not read.
    size_t shapes, links, masters, properties;
  } cases[] = {
      {"comment, template and unknown lines are skipped",
       ";Shape,\"x\"\nTemplate,\"a\"\nNothing,\"b\"\n\n", true, 0, 0, 0, 0, 0},
      {"a keyword may stand in delimiters", "\"Link\",\"l\",\"m\",\"\",\"\",\"\"\n", true, 0, 0, 1, 0, 0},
      {"a keyword is a prefix", "Shapes,\"a\",\"m\",,,,,,,,\nLinker,\"l\",\"m\",,,\n", true, 0, 1, 1, 0, 0},
      {"Master and Property lines", "Master,\"Box\",\"lib.kvl\"\nProperty,\"p\",\"v\",,,,,,,\n", true, 0, 0, 0, 1, 1},
      {"too few separators", "Shape,\"a\",\"m\",,,,,,\n", false, 1, 0, 0, 0, 0},
      {"a link with too few separators", "\nLink,\"l\",\"m\",,\n", false, 2, 0, 0, 0, 0},
      {"no separator at all", "Shape\n", false, 1, 0, 0, 0, 0},
      {"an empty master field", "Shape,\"a\",\"\",,,,,,,,\n", false, 1, 0, 0, 0, 0},
      {"an unquoted name reads as empty", "Shape,a,\"m\",,,,,,,,\n", false, 1, 0, 0, 0, 0},
      {"a value left open at the end", "Link,\"l\",\"m\",\"open,,,\n", false, 1, 0, 0, 0, 0},
      {"a value open over lines ends later", "Link,\"l\",\"m\",\"two\nlines\",,,\nLink,\"k\",\"m\",,,,\n", true, 0, 0, 2, 0, 0},
      {"carriage returns before line feeds", "Link,\"l\",\"m\",,,,\r\n", true, 0, 0, 1, 0, 0},
      {"the first malformed line stops the read", "Link,\"l\",\"m\",,,,\nLink,\"l\"\nLink,\"l\",\"m\",,,,\n", false, 2, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVFlowData data;
    // Starts at a value no case expects, so the reader must set it on success too.
    int32_t errorLine = -1;
    EXPECT_EQ(ReadFlowDataText(c.bytes, chars, data, errorLine), c.ok);
    EXPECT_EQ(errorLine, c.errorLine);
    EXPECT_EQ(data.shapes.size(), c.shapes);
    EXPECT_EQ(data.links.size(), c.links);
    EXPECT_EQ(data.masters.size(), c.masters);
    EXPECT_EQ(data.properties.size(), c.properties);
  }
}

// Text outside the delimiters is dropped: x"t"y gives t, and a bare 12 mm gives an empty value.
// Inside them a doubled quote stands for one and a comma is plain text, so "1,5 cm" stays whole.
TEST(FlowDataTextTest, KeepsOnlyQuotedTextOfAField) {
  KVFlowData data;
  int32_t errorLine = 0;
  ASSERT_TRUE(ReadFlowDataText("Shape, \"a\"\"b\" ,\"m\",x\"t\"y,12 mm,\"1,5 cm\",,,,,\n", {}, data, errorLine));
  ASSERT_EQ(data.shapes.size(), 1u);
  EXPECT_EQ(data.shapes[0].name, u"a\"b");
  EXPECT_EQ(data.shapes[0].text, u"t");
  EXPECT_EQ(data.shapes[0].x, u"");
  EXPECT_EQ(data.shapes[0].y, u"1,5 cm");
}

TEST(FlowDataTextTest, DecodesEachLineAsUtf8OrWindows1252) {
  EXPECT_EQ(DecodeFlowTextLine("caf\xc3\xa9"), u"caf\u00e9");
  // A lone E9 byte is not valid UTF-8, so the line is read as Windows-1252, where 80 is the euro
  // sign.
  EXPECT_EQ(DecodeFlowTextLine("caf\xe9 \x80"), u"caf\u00e9 \u20ac");
  EXPECT_EQ(DecodeFlowTextLine("\xed\xa0\x80"), u"\u00ed\u00a0\u20ac");  // an encoded surrogate is no UTF-8
  KVFlowData data;
  int32_t errorLine = 0;
  // The same name stands once in each encoding. One choice for the whole file would spoil one of
  // the two, so the decision has to be made line by line.
  ASSERT_TRUE(ReadFlowDataText("Link,\"\xe9t\xe9\",\"m\",,,,\nLink,\"\xc3\xa9t\xc3\xa9\",\"m\",,,,\n", {}, data, errorLine));
  ASSERT_EQ(data.links.size(), 2u);
  EXPECT_EQ(data.links[0].name, u"\u00e9t\u00e9");
  EXPECT_EQ(data.links[1].name, u"\u00e9t\u00e9");
}

// A keyword at the start is not enough, as an outline item may begin with "Shape" or "Links"; a
// separator and then a delimited value must follow. Comment lines alone do not count either.
TEST(FlowDataTextTest, TellsFlowDataFromAnOutlineByItsFirstRecord) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<KVFlowCharacters> found;
  };
  // The characters are worked out from the file itself. Without a comment line to learn from, the
  // comment character is given as a semicolon.
  const Case cases[] = {
      {"the export's own file", WriteFlowDataText(TwoShapesAndALink(), {u'\'', u'\t', u'#'}), KVFlowCharacters{u'\'', u'\t', u'#'}},
      {"a bare record line", "Shape,\"a\",\"Box\",,,,,,,,\n", KVFlowCharacters{u'"', u',', u';'}},
      {"a record after blank and CR LF lines", "\r\n\r\nLink;'x';'x';;'a';'b'\r\n", KVFlowCharacters{u'\'', u';', u';'}},
      {"an outline", "Shape library\n\tCircle\n", std::nullopt},
      {"an outline item that names a keyword", "Links, routers\n\tA\n", std::nullopt},
      {"a keyword and separator without a delimiter", "Shape, round\n", std::nullopt},
      {"only comments", ";one\n#two\n", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<KVFlowCharacters> found = DetectFlowDataText(c.bytes);
    ASSERT_EQ(found.has_value(), c.found.has_value());
    // For an outline the right answer is no characters at all, so there is nothing more to
    // compare.
    if (!found) continue;
    EXPECT_EQ(found->delimiter, c.found->delimiter);
    EXPECT_EQ(found->separator, c.found->separator);
    EXPECT_EQ(found->comment, c.found->comment);
  }
}

}  // namespace
