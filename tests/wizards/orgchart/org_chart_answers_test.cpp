// The organisation-chart wizard's answers: the header of a tab-separated file, the automatic
// column choice, the checks of Next, the custom list and the SELECT text.
#include "wizards/orgchart/org_chart_answers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/text_encoding.h"

namespace {

// Checks, through tables of inputs and expected results, the free functions that turn a source and
// the user's choices into answers, with no dialog or database. The cases follow the wizard's own
// order: header line to field names, field names to roles, roles to a validity check, the custom
// list's edits, and at last the SELECT text. A role without a column is an empty string
// throughout, and failure shows as an empty result or false. The expected order of every list
// counts, since whole vectors and strings are compared.
std::vector<std::u16string> OrgAnswersWords(std::initializer_list<const char16_t*> words) {
  return std::vector<std::u16string>(words.begin(), words.end());
}

// Lines holding just tabs or line ends are passed over, and empty columns between tabs are
// dropped. In the last row 1020 letters and the tab use 1021 of the 1023 bytes, so two letters,
// "bc", are left for the second column. The literals are split before "e" because a hex escape
// would otherwise swallow it as a further digit.
TEST(OrgChartAnswersTest, HeaderIsTheFirstLineWithText) {
  const struct {
    std::string text;
    std::vector<std::u16string> columns;
  } cases[] = {
      {"Name\tTitle\tBoss\nAnn\tChief\t\n", OrgAnswersWords({u"Name", u"Title", u"Boss"})},
      {"\n\t\t\r\n\r\n\tName\t\tTitle\t\r\nx\n", OrgAnswersWords({u"Name", u"Title"})},
      {"Name\rTitle\tBoss\n", OrgAnswersWords({u"Name"})},  // cut at the first CR
      {"Stra\xc3\x9f" "e\tOrt\n", OrgAnswersWords({u"Stra\u00dfe", u"Ort"})},
      {"Stra\xdf" "e\tOrt\n", OrgAnswersWords({u"Stra\u00dfe", u"Ort"})},  // not UTF-8: Latin-1
      {"\n\n\t\n", {}},
      {"", {}},
      // Only the first 1023 bytes of a line count.
      {std::string(1020, 'a') + "\tbcdef\n", OrgAnswersWords({std::u16string(1020, u'a').c_str(), u"bc"})},
  };
  for (const auto& c : cases) {
    std::istringstream file(c.text);
    EXPECT_EQ(OrgChartHeaderColumns(file), c.columns) << c.text.substr(0, 40);
  }
}

// "Boss" holds no role word, so it becomes the manager column only when the stored choice names
// it. "NameTitle" fits two roles but takes the name alone, which leaves the title to "JobTitle".
// With no fields, stored names are not carried over.
TEST(OrgChartAnswersTest, ColumnsAreChosenByRoleWordOrStoredName) {
  const struct {
    std::vector<std::u16string> fields;
    KVOrgChartColumns stored;
    KVOrgChartColumns chosen;
  } cases[] = {
      {OrgAnswersWords({u"Name", u"Title", u"Boss"}), {}, {u"Name", u"Title", u"", u""}},
      {OrgAnswersWords({u"Name", u"Title", u"Boss"}), {u"", u"", u"Boss", u""}, {u"Name", u"Title", u"Boss", u""}},
      // A second "Name" field goes on to the next roles it fits; the words match with case.
      {OrgAnswersWords({u"FirstName", u"LastName", u"ReportsTo", u"EMail", u"mail"}), {},
       {u"FirstName", u"", u"ReportsTo", u"EMail"}},
      {OrgAnswersWords({u"NameTitle", u"JobTitle"}), {}, {u"NameTitle", u"JobTitle", u"", u""}},
      {OrgAnswersWords({u"name", u"title"}), {}, {u"", u"", u"", u""}},
      {{}, {u"Name", u"Title", u"Boss", u"Mail"}, {}},
  };
  for (const auto& c : cases) {
    const KVOrgChartColumns chosen = ChooseOrgChartColumns(c.fields, c.stored);
    EXPECT_EQ(chosen.name, c.chosen.name);
    EXPECT_EQ(chosen.title, c.chosen.title);
    EXPECT_EQ(chosen.reportsTo, c.chosen.reportsTo);
    EXPECT_EQ(chosen.mail, c.chosen.mail);
  }
}

// Empty roles do not count as duplicates: the first row leaves both title and mail empty and
// passes. The third fails for want of a manager, the last two because one column serves two roles.
TEST(OrgChartAnswersTest, NextNeedsTheManagerAndDistinctColumns) {
  const std::pair<KVOrgChartColumns, bool> cases[] = {
      {{u"Name", u"", u"Boss", u""}, true},
      {{u"Name", u"Title", u"Boss", u"Mail"}, true},
      {{u"Name", u"", u"", u""}, false},
      {{u"Name", u"", u"Boss", u"Name"}, false},
      {{u"", u"Boss", u"Boss", u""}, false},
  };
  for (const auto& [columns, valid] : cases) EXPECT_EQ(OrgChartColumnsValid(columns), valid);
}

TEST(OrgChartAnswersTest, CustomListMovesStopAtItsEnds) {
  std::vector<std::u16string> list;
  EXPECT_TRUE(AddOrgChartCustom(list, u"Dept"));
  EXPECT_TRUE(AddOrgChartCustom(list, u"Room"));
  EXPECT_FALSE(AddOrgChartCustom(list, u"Dept"));
  EXPECT_FALSE(MoveOrgChartCustom(list, 1, 1));   // Down on the last
  EXPECT_FALSE(MoveOrgChartCustom(list, 0, -1));  // Up on the first
  EXPECT_FALSE(MoveOrgChartCustom(list, -1, 1));  // nothing selected
  // The list is Dept, Room here, since the refused calls left it alone; moving index 1 up gives
  // Room, Dept.
  EXPECT_TRUE(MoveOrgChartCustom(list, 1, -1));
  EXPECT_EQ(JoinOrgChartCustom(list), u"Room, Dept");
  // The separator is a comma with a blank, so "X,Y" stays one name, and the empty piece between
  // two separators is dropped.
  EXPECT_EQ(SplitOrgChartCustom(u"Room, Dept, , X,Y"), OrgAnswersWords({u"Room", u"Dept", u"X,Y"}));
}

// Columns come out as manager, name, title, mail and then the custom ones, without a custom name
// that already fills a role. The table goes in as it was given. A missing manager, name or table
// gives an empty query.
TEST(OrgChartAnswersTest, QueryQuotesEveryColumnAndLeavesOutCustomRoles) {
  const KVOrgChartQuote brackets = [](std::u16string_view name) -> std::optional<std::u16string> {
    return u"[" + std::u16string(name) + u"]";
  };
  const struct {
    KVOrgChartColumns columns;
    const char16_t* custom;
    const char16_t* table;
    const char16_t* query;
  } cases[] = {
      {{u"Name", u"", u"Boss", u""}, u"", u"T", u"SELECT [Boss], [Name] FROM T"},
      {{u"Name", u"Title", u"Boss", u"Mail"}, u"Dept, Name", u"dbo.T",
       u"SELECT [Boss], [Name], [Title], [Mail], [Dept] FROM dbo.T"},
      {{u"Name", u"", u"", u""}, u"", u"T", u""},
      {{u"", u"", u"Boss", u""}, u"", u"T", u""},
      {{u"Name", u"", u"Boss", u""}, u"", u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(OrgChartQuery(c.columns, c.custom, c.table, brackets), c.query);
  // A name the database cannot quote gives no query rather than an unquoted one.
  const KVOrgChartQuote refusing = [](std::u16string_view name) -> std::optional<std::u16string> {
    // Just the custom column is refused here; the two roles could be quoted, and still the whole
    // query must be empty.
    if (name == u"Bad") return std::nullopt;
    return std::u16string(name);
  };
  EXPECT_EQ(OrgChartQuery({u"Name", u"", u"Boss", u""}, u"Bad", u"T", refusing), u"");
}

}  // namespace
