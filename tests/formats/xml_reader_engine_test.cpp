// The reading engine: hostile and damaged files end with a clear error naming its place, the
// tag table and children checks decide what is read, and formulas reach the slots with the
// model's separators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_reader_engine.h"
#include "model/document/document.h"
#include "tests/support/largest_allocation.h"
#include "tests/support/temp_folder.h"

namespace {

// Drives CKVXmlReaderEngine with a table of three tags instead of the full format, so that a test
// sees the engine's own rules and no document model. Install puts the tags in, a parse runs their
// callbacks, and the end callbacks copy slot contents into the fixture's two vectors. The tests
// then compare those vectors, the parser's error text and the warnings with what the input should
// give. The table has to be installed before the parse, and the fixture has to outlive it.
constexpr int32_t kReaderRootTag = 0;
constexpr int32_t kReaderShapeTag = 4;
constexpr int32_t kReaderTextTag = 54;

// A root that takes shapes and texts; every end records what its slot held.
struct ReaderFixtureTable {
  std::vector<std::string> formulas;
  std::vector<std::string> values;

  // The end callbacks hold a pointer to this fixture, so it must neither move nor go away while
  // the engine parses.
  void Install(CKVXmlReaderEngine& engine) {
    engine.ResetXmlReader();
    engine.GetTagTable().AddAction(
        "KalvenstromDocument", kReaderRootTag,
        [](CKVXmlReaderEngine& e, const char**) {
          // Only the root names allowed children. Shape and Text have no start callback, so a
          // Shape inside a Shape is misplaced and skipped.
          e.SetAllowedChildren({kReaderShapeTag, kReaderTextTag});
        },
        {});
    auto recordSlot = [this](CKVXmlReaderEngine& e) {
      const KVXmlValueSlot* slot = e.GetSlots().GetSlot(e.GetCurrentAction()->id);
      formulas.push_back(slot->formula.value_or("<none>"));
      values.push_back(slot->value.value_or("<none>"));
    };
    engine.GetTagTable().AddAction("Shape", kReaderShapeTag, {}, recordSlot);
    engine.GetTagTable().AddAction("Text", kReaderTextTag, {}, recordSlot);
  }
};

struct HostileXmlCase {
  const char* label;
  std::string bytes;
  const char* errorPart;  // what the error text must contain
};

// The inner Shapes are misplaced and thus skipped, yet they still count as levels: depth 3 makes
// four levels with the root.
std::string NestedElements(int32_t depth) {
  std::string text = "<KalvenstromDocument>";
  for (int32_t i = 0; i < depth; ++i) text += "<Shape>";
  for (int32_t i = 0; i < depth; ++i) text += "</Shape>";
  return text + "</KalvenstromDocument>";
}

// Entity lol1 is ten times "lol" and each later one ten times the one before, so lol9 would expand
// to a billion copies, about 3 GB, from a text of under a thousand bytes.
std::string BillionLaughs() {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  for (int32_t i = 1; i < 10; ++i) {
    text += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int32_t j = 0; j < 10; ++j) text += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    text += "\">\n";
  }
  return text + "]>\n<KalvenstromDocument><Shape>&lol9;</Shape></KalvenstromDocument>";
}

TEST(XmlReaderEngine, HostileAndDamagedFilesEndWithAClearError) {
  const std::vector<HostileXmlCase> cases = {
      {"nested entity expansion", BillionLaughs(),
       "Line 2, column 16: document type declarations are not accepted"},
      {"outside entity naming a local file",
       "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
       "<KalvenstromDocument><Shape>&x;</Shape></KalvenstromDocument>",
       "document type declarations are not accepted"},
      {"entity never declared", "<KalvenstromDocument><Shape>&x;</Shape></KalvenstromDocument>",
       "Line 1, column 32: Entity 'x' not defined"},
      {"depth bomb", NestedElements(100000), "Line 1, column "},
      {"empty file", "", "Line 1, column 1: Document is empty"},
      {"unclosed root", "<KalvenstromDocument>\n<Shape/>\n",
       "Line 2, column 9: the document ends inside the element KalvenstromDocument"},
      {"not XML", "hello", "Line 1, column 1: Document is empty"},
  };
  for (const HostileXmlCase& hostile : cases) {
    SCOPED_TRACE(hostile.label);
    CKVXmlReaderEngine engine;
    ReaderFixtureTable table;
    table.Install(engine);
    EXPECT_FALSE(engine.ParseNativeXmlBytes(hostile.bytes));
    EXPECT_NE(engine.GetParserError().find(hostile.errorPart), std::string::npos)
        << engine.GetParserError();
    // Slots recorded before the error must hold neither lines of the named local file nor expanded
    // entities.
    for (const std::string& value : table.values) {
      EXPECT_EQ(value.find("root:"), std::string::npos);
      EXPECT_EQ(value.find("lollol"), std::string::npos);
    }
  }
}

TEST(XmlReaderEngine, BoundsOnDepthSizeAndTextNameTheirPlace) {
  struct BoundCase {
    const char* label;
    KVXmlReaderLimits limits;
    std::string bytes;
    const char* errorPart;
  };
  // The limits stand in the order document bytes, levels, text bytes, and each case exceeds one of
  // them. Three nested Shapes reach level four at column 21 + 3 * 7 = 42. A hundred make 1543
  // bytes but only 101 levels, under the 128 allowed. The text has 12 bytes, since its line end
  // counts too.
  const std::vector<BoundCase> cases = {
      {"depth", {size_t{1} << 20, 3, 1000}, NestedElements(3),
       "Line 1, column 42: elements nest deeper than 3 levels"},
      {"document size", {1000, 128, 1000}, NestedElements(100),
       "the document is larger than 1000 bytes"},
      {"element text", {size_t{1} << 20, 128, 10},
       "<KalvenstromDocument><Shape>\n0123456789A</Shape></KalvenstromDocument>",
       "Line 2, column 12: an element text is longer than 10 bytes"},
  };
  for (const BoundCase& bound : cases) {
    SCOPED_TRACE(bound.label);
    CKVXmlReaderEngine engine(bound.limits);
    ReaderFixtureTable table;
    table.Install(engine);
    EXPECT_FALSE(engine.ParseNativeXmlBytes(bound.bytes));
    EXPECT_NE(engine.GetParserError().find(bound.errorPart), std::string::npos)
        << engine.GetParserError();
  }
}

TEST(XmlReaderEngine, AnElementTextGrowsNoFurtherThanItsLimit) {
  constexpr size_t kLimit = size_t{4} << 20;
  struct LongTextCase {
    const char* label;
    size_t textBytes;
    bool read;
  };
  const std::vector<LongTextCase> cases = {
      {"a text of the limit's size", kLimit, true},
      {"a text one byte past the limit", kLimit + 1, false},
      {"a text twice the limit", 2 * kLimit, false},
  };
  for (const LongTextCase& longText : cases) {
    SCOPED_TRACE(longText.label);
    const std::string bytes =
        "<KalvenstromDocument><Text>" + std::string(longText.textBytes, 'x') + "</Text></KalvenstromDocument>";
    CKVXmlReaderEngine engine({size_t{1} << 30, 128, kLimit});
    ReaderFixtureTable table;
    table.Install(engine);
    // Started after the input is built: the input string alone, over 8 MiB in the last case, would
    // break the bound below. That bound is 4 MiB plus an eighth, 4718592 bytes, where a buffer
    // grown by doubling could ask for 8 MiB.
    LargestAllocation largest;
    EXPECT_EQ(engine.ParseNativeXmlBytes(bytes), longText.read) << engine.GetParserError();
    // The parser keeps the raw run of text in its input once (a few per cent over it); the text
    // gathered from it must not ask for a block twice its size on the way.
    if (largest.available()) { EXPECT_LE(largest.bytes(), kLimit + kLimit / 8); }
    if (!longText.read) {
      EXPECT_NE(engine.GetParserError().find(
                    "an element text is longer than 4 MiB (4194304 bytes), the limit of one element's text"),
                std::string::npos)
          << engine.GetParserError();
    }
  }
}

TEST(XmlReaderEngine, FormulaSeparatorsChangeOnlyOutsideQuotedTexts) {
  CKVXmlReaderEngine engine;
  ReaderFixtureTable table;
  table.Install(engine);
  ASSERT_TRUE(engine.ParseNativeXmlBytes(
      "<KalvenstromDocument>"
      "<Shape F='IF(a,b,c)'/>"
      "<Shape F='CONCAT(&quot;a,b&quot;,x)'>  \n 12</Shape>"
      "<Shape F='CONCAT(&quot;say &quot;&quot;hi, you&quot;&quot;&quot;,y)'/>"
      "<Text>  kept as is</Text>"
      "</KalvenstromDocument>"))
      << engine.GetParserError();
  // In the third formula the doubled quotes stand for a quote inside the text, so the comma after
  // "hi" is still quoted and stays, while the one before y becomes a semicolon.
  EXPECT_EQ(table.formulas, (std::vector<std::string>{"IF(a;b;c)", "CONCAT(\"a,b\";x)",
                                                      "CONCAT(\"say \"\"hi, you\"\"\";y)",
                                                      "<none>"}));
  EXPECT_EQ(table.values, (std::vector<std::string>{"<none>", "12", "<none>", "  kept as is"}));
}

TEST(XmlReaderEngine, UnknownAndMisplacedTagsWarnOnceAndSkipTheirSubtree) {
  CKVXmlReaderEngine engine;
  ReaderFixtureTable table;
  table.Install(engine);
  ASSERT_TRUE(engine.ParseNativeXmlBytes("<KalvenstromDocument>\n"
                                         "<Bogus><Shape F='1'/><KalvenstromDocument/></Bogus>\n"
                                         "<Shape><Shape F='2'/></Shape>\n"
                                         "<KalvenstromDocument/>\n"
                                         "</KalvenstromDocument>"));
  ASSERT_EQ(engine.GetWarnings().size(), 3u);
  EXPECT_EQ(engine.GetWarnings()[0].text, "Unrecognized tag Bogus");
  EXPECT_EQ(engine.GetWarnings()[0].line, 2);
  EXPECT_EQ(engine.GetWarnings()[1].text, "Misplaced tag Shape was found. It will be skipped.");
  EXPECT_EQ(engine.GetWarnings()[1].line, 3);
  EXPECT_EQ(engine.GetWarnings()[2].text,
            "Misplaced tag KalvenstromDocument was found. It will be skipped.");
  EXPECT_EQ(table.formulas, (std::vector<std::string>{"<none>"}));
}

}  // namespace

namespace {

// The writer's own files must pass the hardened parser: no declaration it refuses, nothing left
// open. Without callbacks below the root, every child is reported and skipped.
TEST(XmlReaderEngine, ReadsTheWritersOwnFileToItsEnd) {
  CKVDocument document;
  document.InitNewDocument();
  std::string bytes;
  CKVXmlArch archive;
  ASSERT_TRUE(archive.WriteTo(&document, [&bytes](std::string_view chunk) {
    bytes.append(chunk);
    return true;
  }));
  TempFolder folder;
  std::filesystem::path file = folder.path() / "written.kvx";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the engine opens the file. Binary mode keeps the line ends as written.
  std::ofstream(file, std::ios::binary) << bytes;

  CKVXmlReaderEngine engine;
  ReaderFixtureTable table;
  table.Install(engine);
  EXPECT_TRUE(engine.ParseNativeXmlFile(file)) << engine.GetParserError();
  EXPECT_EQ(engine.GetParserError(), "");
  EXPECT_FALSE(engine.GetWarnings().empty());
  EXPECT_FALSE(engine.ParseNativeXmlFile(folder.path() / "missing.kvx"));
}

}  // namespace
