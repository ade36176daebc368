// Tag tables and parameter cells: parents are added once and only when registered first, defaults
// stand in for what an occurrence leaves out, and a cell answers only what its flags keep.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/formats/xml_sax_support.h"

namespace {

// A table that registers nothing itself, so that a test's table holds just the tags it adds.
struct EmptyTags : CTagTable {
  bool RegisterTags() override { return true; }
  bool IsValid() const override { return true; }
};

TEST(XmlTagTable, ParentsAreAddedOnceAndOnlyWhenAlreadyRegistered) {
  EmptyTags tags;
  // A is not registered yet. The call still succeeds and B is entered, but without a parent.
  // Adding B again after A is what makes the link, and the third call must not make it twice.
  EXPECT_TRUE(tags.AddTag("B", "A"));
  EXPECT_TRUE(tags.AddTag("A", "NULL"));
  ASSERT_NE(tags.Find("B"), nullptr);
  EXPECT_TRUE(tags.Find("B")->GetParents().empty());
  EXPECT_TRUE(tags.AddTag("B", "A"));
  EXPECT_TRUE(tags.AddTag("B", "A"));
  EXPECT_EQ(tags.Find("B")->GetParents(), (std::vector<const CTagItem*>{tags.Find("A")}));
  // 63 characters is the longest name accepted. The 64-character one is refused although its
  // parent is known.
  EXPECT_FALSE(tags.AddTag(std::string(64, 'n'), "A"));
  EXPECT_TRUE(tags.AddTag(std::string(63, 'n'), "A"));
  // Narrow lookups are case-sensitive. The wide lookup below must return the very same entry, not
  // an equal one.
  EXPECT_EQ(tags.Find("b"), nullptr);
  EXPECT_EQ(tags.FindW(u"A"), tags.Find("A"));
}

TEST(XmlTagTable, WideNamesFindTheEntryOfTheirUtf8Name) {
  EmptyTags tags;
  const std::string longest(63, 'n');
  ASSERT_TRUE(tags.AddTag(longest, "NULL"));
  // The literal is split before the final e because a hex escape takes every hex digit that
  // follows; unsplit, the e would be read as part of \x9F.
  ASSERT_TRUE(tags.AddTag("Gr\xC3\xB6\xC3\x9F" "e", "NULL"));
  ASSERT_TRUE(tags.AddTag("X", "NULL"));
  struct WideCase {
    const char* label;
    std::u16string wide;
    const char* narrow;  // null: not found
  };
  const std::vector<WideCase> cases = {
      {"a name of the longest length", std::u16string(63, u'n'), longest.c_str()},
      {"a name past the longest length", std::u16string(64, u'n'), nullptr},
      {"a name beyond ASCII", u"Gr\u00F6\u00DFe", "Gr\xC3\xB6\xC3\x9F" "e"},
      {"a name differing in case", u"x", nullptr},
      {"an empty name", u"", nullptr},
  };
  for (const WideCase& wide : cases) {
    SCOPED_TRACE(wide.label);
    CTagItem* expected = wide.narrow != nullptr ? tags.Find(wide.narrow) : nullptr;
    // Without this check, a narrow lookup that failed would make the comparison below pass with
    // null on both sides.
    if (wide.narrow != nullptr) EXPECT_NE(expected, nullptr);
    EXPECT_EQ(tags.FindW(wide.wide), expected);
  }
}

// Turns a missing attribute into nullopt, so that a test compares absence and values alike instead
// of comparing pointers.
std::optional<std::u16string> AttributeOf(const CNewParamCell& cell, std::u16string_view name) {
  const std::u16string* value = cell.GetAttribute(name);
  return value != nullptr ? std::optional<std::u16string>(*value) : std::nullopt;
}

// The counterpart of AttributeOf for the expected side: null in a case table means that the
// attribute must be absent, which differs from an empty value.
std::optional<std::u16string> Expected(const char16_t* value) {
  return value != nullptr ? std::optional<std::u16string>(value) : std::nullopt;
}

// Each case parses one Width element against a tag whose defaults are the text 9 and Unit BOOL.
// With flags 3, Unit='MM' wins over BOOL, and a missing Unit is answered with BOOL. With flags 2,
// neither the default Unit nor the element's own N is kept.
TEST(XmlTagTable, DefaultsStandInForWhatAnOccurrenceLeavesOut) {
  struct DefaultCase {
    const char* label;
    int32_t flags;
    std::string element;
    const char16_t* unit;  // null: no Unit attribute
    const char16_t* name;
  };
  const std::vector<DefaultCase> cases = {
      {"the file's unit replaces the default", 3, "<Width Unit='MM' N='w'/>", u"MM", u"w"},
      {"the default fills in an absent unit", 3, "<Width N='w'/>", u"BOOL", u"w"},
      {"a template without flag 1 drops the occurrence's attributes", 2, "<Width N='w'>5</Width>",
       nullptr, nullptr},
  };
  for (const DefaultCase& defaults : cases) {
    SCOPED_TRACE(defaults.label);
    EmptyTags tags;
    // The default text matters for the case with flags 2: it is what leaves the tag a template
    // once the default attribute is dropped. The next test shows the same flags without it.
    ASSERT_TRUE(tags.AddTag("Width", "NULL", {}, defaults.flags, u"9", {{u"Unit", u"BOOL"}}));
    RecordingSink sink;
    CNewSaxInterface sax(sink);
    sax.SetTagTable(&tags);
    ASSERT_TRUE(sax.ParseBytes(defaults.element));
    const CNewParamCell* cell = tags.GetCell("Width");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(AttributeOf(*cell, u"Unit"), Expected(defaults.unit));
    EXPECT_EQ(AttributeOf(*cell, u"N"), Expected(defaults.name));
  }
}

// With flags 2 the default Unit is dropped, and there is no default text, so nothing remains to
// build a template from. The cell is then not bound by the tag's flags: it keeps Unit='MM' as well
// as the text 3, whereas a template with flags 2 would have dropped the attribute.
TEST(XmlTagTable, DefaultsThatTheFlagsDropMakeNoTemplate) {
  EmptyTags tags;
  ASSERT_TRUE(tags.AddTag("Width", "NULL", {}, 2, {}, {{u"Unit", u"BOOL"}}));
  EXPECT_EQ(tags.Find("Width")->GetTemplate(), nullptr);
  RecordingSink sink;
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  ASSERT_TRUE(sax.ParseBytes("<Width Unit='MM'>3</Width>"));
  ASSERT_NE(tags.GetCell("Width")->GetAttribute(u"Unit"), nullptr);
  EXPECT_EQ(*tags.GetCell("Width")->GetAttribute(u"Unit"), u"MM");
  EXPECT_EQ(tags.GetCell("Width")->GetText(), u"3");
}

TEST(XmlTagTable, TheCurrentCellHoldsTheLatestOccurrenceOnly) {
  RecordingSink sink;
  RecordingTags tags;
  ASSERT_TRUE(tags.RegisterTags());
  // Registering a tag makes no cell; there is none until an element of that name has been parsed.
  EXPECT_EQ(tags.GetCell("Width"), nullptr);
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  ASSERT_TRUE(sax.ParseBytes(
      "<VisioDocument><Pages><Page><Shapes>"
      "<Shape><XForm><Width U='IN'>1</Width></XForm></Shape>"
      "<Shape><XForm><Width>2</Width></XForm></Shape>"
      "</Shapes></Page></Pages></VisioDocument>"));
  const CNewParamCell* width = tags.GetCell("Width");
  ASSERT_NE(width, nullptr);
  // The second Width replaced the first as a whole. Its text is 2, and the U of the first must not
  // show through on an occurrence that has none.
  EXPECT_EQ(width->GetText(), u"2");
  EXPECT_EQ(width->GetAttribute(u"U"), nullptr);
  // The input has no Text element, so there is no cell to answer with.
  EXPECT_EQ(tags.GetCell("Text"), nullptr);
}

// A refused attribute is reported by the return value of SetAttribute, while a refused text is
// dropped silently and reads back as empty.
TEST(XmlParamCell, AnswersOnlyWhatItsFlagsKeep) {
  CNewParamCell textOnly(CNewParamCell::kKeepText);
  EXPECT_FALSE(textOnly.SetAttribute(u"N", u"v"));
  EXPECT_EQ(textOnly.GetAttribute(u"N"), nullptr);
  textOnly.SetText(u"t");
  EXPECT_EQ(textOnly.GetText(), u"t");

  CNewParamCell attributesOnly(CNewParamCell::kKeepAttributes);
  attributesOnly.SetText(u"t");
  EXPECT_TRUE(attributesOnly.GetText().empty());
}

// Setting A, B and then A again leaves two attributes, with A still first and now holding 3. The
// position is checked as well as the value, because removing and appending would also give a count
// of two.
TEST(XmlParamCell, SettingANameAgainReplacesItsValueInPlace) {
  CNewParamCell cell;
  cell.SetAttribute(u"A", u"1");
  cell.SetAttribute(u"B", u"2");
  cell.SetAttribute(u"A", u"3");
  ASSERT_EQ(cell.GetAttributeCount(), size_t{2});
  EXPECT_EQ(cell.GetAttributes()[0].first, u"A");
  EXPECT_EQ(cell.GetAttributes()[0].second, u"3");
}

// In the attribute named exactly F, commas become semicolons, except inside quoted strings:
// CONCAT("a,b",C) is stored as CONCAT("a,b";C). The names f and FX show that neither another
// letter case nor a longer name counts as F.
TEST(XmlParamCell, OnlyTheFormulaAttributeGetsTheModelsSeparators) {
  struct SeparatorCase {
    const char16_t* name;
    const char16_t* value;
    const char16_t* stored;
  };
  const std::vector<SeparatorCase> cases = {
      {u"F", u"IF(A,B,C)", u"IF(A;B;C)"},
      {u"F", u"CONCAT(\"a,b\",C)", u"CONCAT(\"a,b\";C)"},
      {u"f", u"IF(A,B,C)", u"IF(A,B,C)"},
      {u"FX", u"IF(A,B,C)", u"IF(A,B,C)"},
  };
  for (const SeparatorCase& separator : cases) {
    CNewParamCell cell;
    cell.SetAttribute(separator.name, separator.value);
    ASSERT_NE(cell.GetAttribute(separator.name), nullptr);
    EXPECT_EQ(*cell.GetAttribute(separator.name), separator.stored);
  }
}

}  // namespace
