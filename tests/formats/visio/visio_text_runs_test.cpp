// A Visio shape's text as the text block keeps it: run markers into row counts, rows marked
// deleted, field values of an instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_text_runs.h"
#include "model/text/text_rows.h"
#include "visio_text_fixture.h"

namespace {

// Reads a Text element written as "[c0]Hello [c1]World": [cN] is a cp of IX N, [pN] a pp.
void ReadMarkedText(CKVText& text, std::u16string_view marked, KVVisioWarnings& warnings) {
  // -1 means that no run is open yet; the marking calls and FinishVisioText carry this state from
  // one to the next.
  int32_t charRun = -1;
  int32_t paraRun = -1;
  // Gathers the text without its markers, so its length at a marker is a position in the text the
  // block will get.
  std::u16string chars;
  for (size_t at = 0; at < marked.size();) {
    if (marked[at] == u'[') {
      // A bracket always starts a marker here, so a case cannot have one in its text and must
      // close each one it opens.
      const size_t close = marked.find(u']', at);
      // Skips the bracket and the letter; stoi accepts a sign, so [c-1] gives -1.
      const int32_t index = std::stoi(std::string(marked.begin() + static_cast<ptrdiff_t>(at) + 2,
                                                  marked.begin() + static_cast<ptrdiff_t>(close)));
      // Where the open run ends and the new one starts. In "[c0]Hello [c1]World" the second marker
      // comes at 6, so row 0 gets 6 characters.
      const int32_t length = static_cast<int32_t>(chars.size());
      if (marked[at + 1] == u'c') MarkVisioCharRun(text, charRun, index, length, warnings);
      if (marked[at + 1] == u'p') MarkVisioParaRun(text, paraRun, index, length, warnings);
      at = close + 1;
    } else {
      chars += marked[at++];
    }
  }
  // Closes the runs still open with what is left of the text: 11 - 6 = 5 for row 1 in the same
  // example.
  FinishVisioText(text, charRun, paraRun, chars);
  EXPECT_EQ(charRun, -1);
  EXPECT_EQ(paraRun, -1);
}

// One text with the rows it meets and the rows it should leave. In each case the expected counts
// of either kind add up to the length of the text without markers.
struct RunCase {
  const char* name;
  int32_t charRows;
  int32_t paraRows;
  std::vector<int32_t> oldCounts;  // character counts the rows held before (a master's)
  std::u16string marked;
  std::vector<int32_t> charCounts;
  std::vector<int32_t> paraCounts;
  size_t warnings;
};

TEST_F(VisioTextTest, RunMarkersBecomeRowCounts) {
  // A row that no run reached stays with a count of 0, as in {11, 0}. A row whose old count lies
  // past the new text goes: {6, 5} with "Hi" leaves {2}. With an empty text one row still remains,
  // holding 0.
  const std::vector<RunCase> cases = {
      {"two character runs", 2, 1, {}, u"[c0]Hello [c1]World", {6, 5}, {11}, 0},
      {"two paragraphs", 1, 2, {}, u"[p0]Line one\n[p1]two", {12}, {9, 3}, 0},
      {"no markers: one row covers the text", 1, 1, {}, u"Hello", {5}, {5}, 0},
      {"a marker past the rows leaves the open run", 2, 1, {}, u"[c0]Hello [c5]World",
       {11, 0}, {11}, 1},
      {"a negative marker leaves the open run", 2, 1, {}, u"[c0]Hello [c-1]World",
       {11, 0}, {11}, 1},
      // The model keeps runs in the rows' order: what is over goes with the rows at the end.
      {"runs out of order", 2, 1, {}, u"[c1]Hello [c0]World", {11}, {11}, 0},
      {"a master's counts give way to a shorter text", 2, 1, {6, 5}, u"[c0]Hi", {2}, {2}, 0},
      {"an empty text", 2, 1, {6, 5}, u"[c0]", {0}, {0}, 0},
  };
  for (const RunCase& run : cases) {
    SCOPED_TRACE(run.name);
    NewText();
    // The fixture lives through all the cases, so without this a warning from one case would be
    // counted in the next.
    warnings.lines.clear();
    AddRows(run.charRows, run.paraRows);
    // Set before the text is read, so that the new runs meet counts that do not fit them.
    for (size_t i = 0; i < run.oldCounts.size(); ++i) {
      Text().GetCharacterRow(static_cast<int32_t>(i))->SetCount(run.oldCounts[i]);
    }
    ReadMarkedText(Text(), run.marked, warnings);
    EXPECT_EQ(CharCounts(), run.charCounts);
    EXPECT_EQ(ParaCounts(), run.paraCounts);
    EXPECT_EQ(warnings.lines.size(), run.warnings);
  }
}

TEST_F(VisioTextTest, RowsMarkedDeletedGoWhileOneStays) {
  struct Case {
    const char* name;
    int32_t rows;
    std::vector<int32_t> marked;
    std::vector<int32_t> counts;
  };
  // The characters of a removed row pass to a row that stays: {6, 5} without row 1 is {11}. With
  // all three rows marked, the first is kept and takes the whole text.
  const std::vector<Case> cases = {
      {"the second of two", 2, {1}, {11}},
      {"the only row stays", 1, {0}, {11}},
      {"every row: the first stays", 3, {2, 0, 1, 2}, {11}},
      {"the middle of three", 3, {1}, {6, 5}},
      {"a row the text does not have", 2, {7}, {6, 5}},
  };
  for (const Case& deleted : cases) {
    SCOPED_TRACE(deleted.name);
    NewText();
    AddRows(deleted.rows, 1);
    // With three rows the markers c1 and c2 meet, so the middle row is empty and the counts start
    // as {6, 0, 5}; removing it leaves {6, 5}.
    ReadMarkedText(Text(), deleted.rows == 3 ? u"[c0]Hello [c1][c2]World" : u"[c0]Hello [c1]World",
                   warnings);
    std::vector<int32_t> marked;
    for (int32_t index : deleted.marked) MarkVisioRowDeleted(marked, index);
    // Copied first, because removing the character rows empties the list it is given.
    std::vector<int32_t> paraMarked = marked;
    RemoveVisioDeletedCharRows(Text(), marked);
    EXPECT_EQ(CharCounts(), deleted.counts);
    EXPECT_TRUE(marked.empty());
    // The block has a single paragraph row, so whatever is marked, that row must stay with all 11
    // characters.
    RemoveVisioDeletedParaRows(Text(), paraMarked);
    EXPECT_EQ(ParaCounts(), std::vector<int32_t>{11});
  }
}

TEST(VisioTextRows, MarkedRowsStaySortedAndSingle) {
  std::vector<int32_t> rows;
  // The second 3 and the second 1 change nothing, and 2 goes in between the two.
  for (int32_t index : {3, 1, 3, 2, 1}) MarkVisioRowDeleted(rows, index);
  EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(VisioTextTest, AnInstanceShowsItsOwnFieldValues) {
  struct Case {
    const char* name;
    std::u16string masterText;
    // Field index, first character and the one past the last: {0, 6, 8} is the "12" in "Total 12
    // units".
    std::vector<VisioFieldRun> runs;
    std::vector<std::u16string> values;
    std::u16string expected;
  };
  // In the second case "12" becomes "1300", two characters longer, so the field recorded at 6 to 8
  // now lies at 8 to 10 and must be replaced there.
  const std::vector<Case> cases = {
      {"one field", u"Total 12 units", {{0, 6, 8}}, {u"13"}, u"Total 13 units"},
      {"a longer value moves the next field", u"12 of 34", {{0, 0, 2}, {1, 6, 8}},
       {u"1300", u"5"}, u"1300 of 5"},
      {"a field without a value keeps its text", u"12 of 34", {{0, 0, 2}, {3, 6, 8}}, {u"7"},
       u"7 of 34"},
      {"a run past the text is left", u"12", {{0, 0, 9}}, {u"7"}, u"12"},
  };
  for (const Case& field : cases) {
    SCOPED_TRACE(field.name);
    NewText();
    // Row 0 counts as open from the start, so FinishVisioText gives it the whole text without any
    // marker.
    int32_t charRun = 0;
    int32_t paraRun = 0;
    FinishVisioText(Text(), charRun, paraRun, field.masterText);
    CVisioShape record;
    // The record gets values of its own, so that "old" in the result would show that the
    // instance's values were not used.
    for (size_t i = 0; i < field.values.size(); ++i) {
      record.SetFieldValue(static_cast<int32_t>(i), u"old");
    }
    for (const VisioFieldRun& run : field.runs) {
      record.AddFieldRun(run.fieldIndex, run.first, run.end);
    }
    CVisioShape instance;
    // The instance is given no runs directly; it has them only through this call, and its own
    // values are set after it.
    instance.Assign(record);
    for (size_t i = 0; i < field.values.size(); ++i) {
      instance.SetFieldValue(static_cast<int32_t>(i), field.values[i]);
    }
    ApplyVisioFieldValues(Text(), instance);
    EXPECT_EQ(Text().GetText(), field.expected);
    // The row's count has to follow the text as values get longer or shorter.
    EXPECT_EQ(CharCounts(), std::vector<int32_t>{static_cast<int32_t>(field.expected.size())});
  }
}

}  // namespace
