// What the parser makes of a file's groups: records, values, header variables.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "parser_calls.h"

namespace {

using dxfio_test::ParseWhole;

// Leaves the pair callbacks out, so the lists hold just records and shape-end calls.
std::vector<std::string> ParsedRecords(std::string_view text) { return ParseWhole(text, false).calls; }

// Matches the whole line, so a record with one group more or less than expected is not found.
bool HasCall(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The shape-end call for a new name comes before the record it closes: "endshape ENDSEC 0" stands
// ahead of the LINE record, which goes out only once ENDSEC has been read.
TEST(ParserRecords, RecordsGoOutWhenTheNextOneStartsWithTheirGroupsInFileOrder) {
  EXPECT_EQ(ParsedRecords("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nwalls\n 10\n1.5\n 62\n3\n  0\nENDSEC\n  0\nEOF\n"),
            (std::vector<std::string>{"endshape SECTION 0", "SECTION 2.0=[ENTITIES]", "endshape LINE 0",
                                      "LINE 8.0=[walls] 10.0=[1.5]r1.5 62.0=[3]i3", "endshape ENDSEC 0",
                                      "endshape EOF 0"}));
}

TEST(ParserRecords, RepeatedGroupsAreNumberedByOccurrence) {
  struct Found {
    int32_t code, occurrence;
    double real;
    bool present;
  };
  const std::string text = "  0\nLWPOLYLINE\n 90\n3\n 10\n1\n 20\n2\n 10\n3\n 20\n4\n 10\n5\n 20\n6\n 42\n0.5\n  0\nEOF\n";
  // The handler is a plain function pointer, so its lambda cannot capture, and results go through
  // a static. That outlives the test, hence the clear.
  static std::vector<Found> found;
  found.clear();
  TCallbackDxfParserHandlers table{};
  table.record[DXF_SLOT_LWPOLYLINE] = [](void*, const CVUniversal* record) {
    // Occurrences count from 0: (10, 2) is the third group 10, with value 5, while (10, 3) is one
    // past the last and gives a null pointer.
    for (const auto& [code, occurrence] : std::vector<std::pair<int32_t, int32_t>>{
             {10, 0}, {10, 2}, {20, 1}, {10, 3}, {42, 0}, {42, 1}, {11, 0}}) {
      const DxfGroupValue* value = DxfRecordFind(record, code, occurrence);
      found.push_back({code, occurrence, value ? value->real : -1.0, value != nullptr});
    }
    // Rows with occurrence -1 hold counts, not lookups, except the one for code 90, which holds
    // the integer value 3. Sharing one list lets a single table check them all.
    found.push_back({10, -1, static_cast<double>(DxfRecordCount(record, 10)), true});
    found.push_back({42, -1, static_cast<double>(DxfRecordCount(record, 42)), true});
    found.push_back({11, -1, static_cast<double>(DxfRecordCount(record, 11)), true});
    found.push_back({90, -1, static_cast<double>(DxfRecordInteger(record, 90, 0)), true});
  };
  ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
  // The parser writes into the buffer it is given, so it gets a copy that may change. The length
  // -1 stands for text that ends at its NUL.
  std::string buffer = text;
  DXF_ParseBuffer(buffer.data(), -1, 1);
  DXF_EndParse();
  const std::vector<std::tuple<int32_t, int32_t, double, bool>> expected = {
      {10, 0, 1.0, true}, {10, 2, 5.0, true}, {20, 1, 4.0, true}, {10, 3, -1.0, false}, {42, 0, 0.5, true},
      {42, 1, -1.0, false}, {11, 0, -1.0, false}, {10, -1, 3.0, true}, {42, -1, 1.0, true}, {11, -1, 0.0, true},
      {90, -1, 3.0, true}};
  // Stops here on a wrong size, since the loop below indexes both lists.
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::make_tuple(found[i].code, found[i].occurrence, found[i].real, found[i].present), expected[i])
        << "lookup " << i;
  }
}

// Each code fills at most one number, and the other stays 0. Codes 5, 330, 1000 and 100 are text,
// so "12" under 1000 gives neither. Reading stops at the first character that does not fit: "1.9"
// under 70 gives 1, "3,5" under 40 gives 3. Integers out of range are clamped to the 32-bit
// limits, too large reals become infinite, too small ones 0, and text without a number gives 0.
TEST(ParserRecords, ValuesAreReadByTheClassOfTheirCode) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int32_t code;
    const char* text;
    double real;
    int32_t integer;
  } cases[] = {
      {5, "1A", 0, 0},          {330, "2F", 0, 0},          {1000, "12", 0, 0},     {100, "AcDbLine", 0, 0},
      {62, "256", 0, 256},      {70, "  -3", 0, -3},        {70, "+7", 0, 7},       {70, "1.9", 0, 1},
      {90, "99999999999", 0, 2147483647},                   {90, "-99999999999", 0, -2147483648},
      {70, "x", 0, 0},          {10, " 1.5", 1.5, 0},       {1010, "2.5e2", 250, 0}, {40, "+.25", 0.25, 0},
      {40, "3,5", 3, 0},        {40, "1e999", inf, 0},      {40, "-1e999", -inf, 0}, {40, "1e-999", 0, 0},
      {40, "abc", 0, 0},        {40, "+-1", 0, 0},          {40, "", 0, 0},
  };
  for (const Case& c : cases) {
    static DxfGroupValue seen;
    static std::string seen_text;  // the value's text lives only as long as the call
    static bool called;
    // Reset for each case, because the static would otherwise still be true from the case before
    // and hide a handler that was not called.
    called = false;
    TCallbackDxfParserHandlers table{};
    table.record[DXF_SLOT_POINT] = [](void*, const CVUniversal* record) {
      // Guards the read of pairs[0]; a record with another number of groups leaves called false
      // and fails the assertion after the parse.
      called = record->pair_count == 1;
      if (called) {
        seen = record->pairs[0].value;
        seen_text = seen.text;
      }
    };
    ASSERT_EQ(DXF_InitParserHandlers(&table), 1);
    std::string buffer = "0\nPOINT\n" + std::to_string(c.code) + "\n" + c.text + "\n0\nEOF\n";
    DXF_ParseBuffer(buffer.data(), -1, 1);
    DXF_EndParse();
    ASSERT_TRUE(called) << c.code << " " << c.text;
    EXPECT_EQ(seen.real, c.real) << c.code << " " << c.text;
    EXPECT_EQ(seen.integer, c.integer) << c.code << " " << c.text;
    EXPECT_EQ(seen_text, c.text) << c.code;
  }
}

// A decimal-comma locale changes nothing: "1.5" is one and a half.
TEST(ParserRecords, NumbersIgnoreTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  const auto calls = ParsedRecords("0\nLINE\n10\n1.5\n40\n2.25e1\n0\nEOF\n");
  // Restored before the check, so that neither its outcome nor the tests that follow depend on the
  // German locale.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_TRUE(HasCall(calls, "LINE 10.0=[1.5]r1.5 40.0=[2.25e1]r22.5"));
}

// Blanks and tabs survive at both ends of a value, and an empty line in value position still makes
// a group, here 3.0=[].
TEST(ParserRecords, TextsAreKeptAsTheyStand) {
  const auto calls = ParsedRecords("  0\nTEXT\n  1\n  two blanks before, one after \n  7\n\tStandard\n  3\n\n  0\nEOF\n");
  EXPECT_TRUE(HasCall(calls, "TEXT 1.0=[  two blanks before, one after ] 7.0=[\tStandard] 3.0=[]"));
}

// A refused line is dropped alone, not together with the line after it. In "-1, 8, walls" the 8
// becomes the code and walls its value; dropping two lines would leave walls to be tried as a
// code.
TEST(ParserRecords, CodeLinesThatAreNoCodeAreSkipped) {
  struct Case {
    const char* lines;
    const char* record;
  } cases[] = {
      // a sign, a trailing blank, text: the next line is tried as the code
      {"-1\n8\nwalls\n", "LINE 8.0=[walls]"},
      {"8 \n8\nwalls\n", "LINE 8.0=[walls]"},
      {"x8\n8\nwalls\n", "LINE 8.0=[walls]"},
      {"99999999999\n8\nwalls\n", "LINE 8.0=[walls]"},
      // leading blanks are no part of the code
      {" \t 8\nwalls\n", "LINE 8.0=[walls]"},
  };
  for (const Case& c : cases) {
    const auto calls = ParsedRecords(std::string("0\nLINE\n") + c.lines + "0\nEOF\n");
    EXPECT_TRUE(HasCall(calls, c.record)) << c.lines;
  }
  // An empty line in code position is group 0.
  EXPECT_TRUE(HasCall(ParsedRecords("0\nLINE\n8\nwalls\n\nCIRCLE\n40\n2\n0\nEOF\n"), "CIRCLE 40.0=[2]r2"));
}

// The lower-case name matches no slot, so its record is not reported, and its group 8 must not
// leak into the next one: LINE carries b alone.
TEST(ParserRecords, RecordNamesAreExactButBlanksAroundThemDoNotCount) {
  const auto calls = ParsedRecords("0\nline\n8\na\n0\n  LINE \n8\nb\n0\nEOF\n");
  EXPECT_FALSE(HasCall(calls, "line 8.0=[a]"));
  EXPECT_TRUE(HasCall(calls, "LINE 8.0=[b]"));
}

// The text has no EOF on purpose: CIRCLE goes out because ENDSEC starts a new group 0, and ENDSEC
// itself shows up only as a shape end.
TEST(ParserRecords, TheShapeEndCallComesAtEveryGroupZeroWithTheNewNameAndNoGroups) {
  const auto calls = ParsedRecords("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n40\n1\n0\nENDSEC\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"endshape SECTION 0", "SECTION 2.0=[ENTITIES]", "endshape CIRCLE 0",
                                             "CIRCLE 40.0=[1]r1", "endshape ENDSEC 0"}));
}

// No group 0 follows the open record here, so it is the end-of-file flag of the last buffer that
// sends it out.
TEST(ParserRecords, TheLastRecordOfAFileCutShortStillGoesOut) {
  EXPECT_TRUE(HasCall(ParsedRecords("0\nLINE\n8\nwalls\n10\n1\n"), "LINE 8.0=[walls] 10.0=[1]r1"));
  // A code whose value never came is dropped.
  EXPECT_TRUE(HasCall(ParsedRecords("0\nLINE\n8\nwalls\n10\n"), "LINE 8.0=[walls]"));
  // Without a line end behind it the last value is whole all the same.
  EXPECT_TRUE(HasCall(ParsedRecords("0\nLINE\n8\nwalls"), "LINE 8.0=[walls]"));
}

// Holds copies of one header variable, so that comparing needs no pointer into the parser's header
// once the run has ended.
struct CollectedHeaderValues {
  int32_t kind = 0;
  std::vector<std::string> texts;
  std::vector<double> reals;
  std::vector<int32_t> integers;
};

CollectedHeaderValues HeaderVariableAfterParse(std::string_view text, int slot) {
  // No handler is set: header variables are gathered by the parser itself, whatever the table
  // holds.
  const TCallbackDxfParserHandlers table{};
  EXPECT_EQ(DXF_InitParserHandlers(&table), 1);
  std::string buffer(text);
  DXF_ParseBuffer(buffer.data(), -1, 1);
  const DxfHeaderVariable& variable = DXF_GetDxfHeader()->variables[slot];
  CollectedHeaderValues values;
  values.kind = variable.kind;
  // A point takes three reals for each count, so one $EXTMIN gives three entries. Its missing
  // third coordinate reads as 0: 1.5, -2, 0.
  const int32_t reals = variable.kind == DXF_KIND_POINT ? 3 * variable.count : variable.count;
  for (int32_t i = 0; i < variable.count; ++i) {
    // An array may be null when the variable's kind does not use it, so each one is tested before
    // it is read.
    if (variable.texts) values.texts.push_back(variable.texts[i]);
    if (variable.integers) values.integers.push_back(variable.integers[i]);
  }
  for (int32_t i = 0; variable.reals && i < reals; ++i) values.reals.push_back(variable.reals[i]);
  DXF_EndParse();
  return values;
}

// $UNKNOWN stands between known variables to show that its value 3 does not end up in a neighbour.
// $EXTMAX is left out, so its slot must keep its kind but hold no values.
constexpr std::string_view kParserHeaderSection =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n9\n$EXTMIN\n10\n1.5\n20\n-2\n9\n$CLAYER\n8\n walls\n"
    "9\n$CELTSCALE\n40\n0.5\n9\n$UNKNOWN\n70\n3\n9\n$CECOLOR\n62\n5\n9\n$LUNITS\n70\n4\n0\nENDSEC\n0\nEOF\n";

TEST(ParserRecords, HeaderVariablesAreCollectedUpToTheLastOneBeforeEndsec) {
  struct Case {
    int slot;
    int32_t kind;
    std::vector<std::string> texts;
    std::vector<double> reals;
    std::vector<int32_t> integers;
  } cases[] = {
      {DXF_VAR_ACADVER, DXF_KIND_TEXT, {"AC1021"}, {}, {}},
      {DXF_VAR_EXTMIN, DXF_KIND_POINT, {}, {1.5, -2, 0}, {}},
      {DXF_VAR_CLAYER, DXF_KIND_LAYER, {" walls"}, {}, {}},
      {DXF_VAR_CELTSCALE, DXF_KIND_REAL, {}, {0.5}, {}},
      {DXF_VAR_CECOLOR, DXF_KIND_COLOR, {}, {}, {5}},
      // the last variable before ENDSEC
      {DXF_VAR_LUNITS, DXF_KIND_INTEGER, {}, {}, {4}},
      {DXF_VAR_EXTMAX, DXF_KIND_POINT, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const CollectedHeaderValues values = HeaderVariableAfterParse(kParserHeaderSection, c.slot);
    EXPECT_EQ(values.kind, c.kind) << c.slot;
    EXPECT_EQ(values.texts, c.texts) << c.slot;
    EXPECT_EQ(values.reals, c.reals) << c.slot;
    EXPECT_EQ(values.integers, c.integers) << c.slot;
  }
}

TEST(ParserRecords, HeaderVariablesAreNoRecordsAndTheHeaderSectionIsOne) {
  const auto calls = ParsedRecords(kParserHeaderSection);
  EXPECT_TRUE(HasCall(calls, "SECTION 2.0=[HEADER]"));
  for (const std::string& call : calls) EXPECT_EQ(call.find("$"), std::string::npos) << call;
}

// The middle $LUNITS has no group of its own and still counts, as 0. That keeps the values in step
// with the repetitions: 4, 0, 2.
TEST(ParserRecords, EveryRepetitionOfAVariableAddsAValue) {
  EXPECT_EQ(HeaderVariableAfterParse("9\n$LUNITS\n70\n4\n9\n$LUNITS\n9\n$LUNITS\n70\n2\n0\nEOF\n", DXF_VAR_LUNITS).integers,
            (std::vector<int32_t>{4, 0, 2}));
}

}  // namespace
