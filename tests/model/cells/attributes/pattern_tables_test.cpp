/*
 * Checks the fixed tables for dashes, fill patterns and gradients, the mapping of Windows styles
 * and 8x8 cells to pattern numbers, and the pattern list built from such entries. Pattern numbers
 * start at 1 while BuiltInFillBits counts from 0, so pattern n has its bits at n - 1. The last
 * tests cover the default preferences and the shared font names of face entries.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/base/draw/drawing_tables.h"
#include "model/cells/index_decoder.h"
#include "model/base/color/pattern_list.h"
#include "model/base/preferences.h"

namespace {

// Copies a row into a vector so that it compares by value. A pattern without a row gives an empty
// vector, not a read through null.
std::vector<int32_t> DashRowOf(int32_t pattern) {
  const int32_t* row = GetLineDashPattern(pattern);
  return row == nullptr ? std::vector<int32_t>{} : std::vector<int32_t>(row, row + kDashSteps);
}

TEST(LineDashTable, RowsForPatternsTwoToSixteenOnly) {
  // Each row has twelve lengths, and a shorter sequence is repeated to fill it: two numbers six
  // times here, six numbers twice for pattern 13, four numbers three times for pattern 16.
  EXPECT_EQ(DashRowOf(2), (std::vector<int32_t>{80, 30, 80, 30, 80, 30, 80, 30, 80, 30, 80, 30}));
  EXPECT_EQ(DashRowOf(13), (std::vector<int32_t>{50, 10, 5, 10, 5, 10, 50, 10, 5, 10, 5, 10}));
  EXPECT_EQ(DashRowOf(16), (std::vector<int32_t>{100, 20, 5, 20, 100, 20, 5, 20, 100, 20, 5, 20}));
  for (int32_t pattern : {-1, 0, 1, 17}) EXPECT_EQ(GetLineDashPattern(pattern), nullptr);
}

TEST(FillPatternTable, CellsClearTheBitsThatShowTheForeground) {
  EXPECT_EQ(BuiltInFillBits(1)[3], 0x00);  // pattern 2: one horizontal line
  // 0xEF is 1110 1111: the one clear bit is the line, at the same place in each row.
  EXPECT_EQ(BuiltInFillBits(2)[0], 0xEF);  // pattern 3: one vertical line
  EXPECT_EQ(BuiltInFillBits(37), (std::array<uint8_t, 8>{0xDF, 0xFF, 0xFD, 0xFF, 0xDF, 0xFF,
                                                          0xFD, 0xFF}));
}

TEST(WindowsStyles, PenAndHatchStylesMapToPatterns) {
  // Only the low bits choose the pen style: 0x2001 maps like 1 and 0x10005 like 5, the null pen,
  // which gives pattern 0.
  const std::pair<uint32_t, int32_t> pens[] = {{0, 1},     {1, 2},     {2, 5}, {3, 3},
                                               {4, 4},     {5, 0},     {6, 1}, {0x2001, 2},
                                               {0x10005, 0}};
  for (const auto& [style, pattern] : pens) EXPECT_EQ(PenStyleToLinePattern(style), pattern);
  // Hatch styles 0 to 5 map to the number plus two; the others tried here give 0.
  const std::pair<uint32_t, int32_t> hatches[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5},
                                                  {4, 6}, {5, 7}, {6, 0}, {15, 0}};
  for (const auto& [style, pattern] : hatches) EXPECT_EQ(HatchStyleToPattern(style), pattern);
}

TEST(WindowsStyles, EightByEightCellsMatchTheNearestPatternOrItsInverse) {
  auto cell = [](std::array<uint8_t, 8> rows) { return rows; };
  auto inverse = [](std::array<uint8_t, 8> rows) {
    // The operator ~ works on int, so the result has to be cut back to eight bits.
    for (uint8_t& row : rows) row = static_cast<uint8_t>(~row);
    return rows;
  };
  const std::array<uint8_t, 8> checker = BuiltInFillBits(10);  // pattern 11
  std::array<uint8_t, 8> nearlyTwo = BuiltInFillBits(1);
  nearlyTwo[0] = 0xFE;  // one bit off pattern 2
  struct MatchCase {
    const char* name;
    std::array<uint8_t, 8> rows;
    int32_t pattern;
  };
  // The match is the pattern with the fewest differing bits, and the inverse of a pattern counts
  // as that pattern. The two plain cells have answers of their own: 1 for all ones and -1 for all
  // zeros.
  const MatchCase cases[] = {
      {"all ones", cell({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 1},
      {"all zeros", cell({0, 0, 0, 0, 0, 0, 0, 0}), -1},
      {"exact pattern 11", checker, 11},
      {"inverse of pattern 11", inverse(checker), 11},
      {"one bit off pattern 2", nearlyTwo, 2},
      {"one bit off the inverse of pattern 2", inverse(nearlyTwo), 2},
      {"exact last pattern", BuiltInFillBits(37), 38},
      // 15 bits from pattern 29 and 15 from the inverse of pattern 32: the inverse wins.
      {"tie with an inverse", cell({0x22, 0x14, 0x88, 0x79, 0x2A, 0x07, 0x28, 0x4E}), 32},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(MatchFillPattern(c.rows.data()), c.pattern) << c.name;
}

TEST(GradientPresets, AnglesComeFromTheProgramsPi) {
  // The comparison is exact, so the table must use pi with just these ten decimals; a more precise
  // constant would fail. The quarter turn below is half of the same value.
  EXPECT_EQ(BuiltInGradient(8).angle, 3.1415926535 * 1.5);
  EXPECT_EQ(BuiltInGradient(8).kind, 2);
  EXPECT_EQ(BuiltInGradient(17).angle, 1.57079632675);
  EXPECT_EQ(BuiltInGradient(16).angle, 3.1415926535);
  for (int32_t i = 0; i < kBuiltInGradientCount; ++i) {
    const bool tenth = BuiltInGradient(i).centerWidth == 0.1 && BuiltInGradient(i).centerHeight == 0.1;
    // Entry 15 is the only one whose centre is 0.1 in both directions.
    EXPECT_EQ(tenth, i == 15) << i;
  }
}

TEST(PatternList, BuiltInEntriesAreAppendedWithTheirKinds) {
  CKVPatternList fresh;
  fresh.InitBuiltIn();
  ASSERT_EQ(fresh.patterns.size(), 69u);
  // The capacity equals the size, so the list reserves its exact length before it is filled.
  EXPECT_EQ(fresh.patterns.capacity(), 69u);
  // Each row is position, kind and index. The index counts within a group and not over the list:
  // it is 0 again at positions 45 and 49, and position 68 has 68 - 49 = 19.
  const std::array<std::array<int32_t, 3>, 5> entries = {{
      {0, 3, 0}, {38, 3, 38}, {45, 3, 0}, {49, 5, 0}, {68, 5, 19}}};
  for (const auto& [at, kind, index] : entries) {
    EXPECT_EQ(fresh.patterns[static_cast<size_t>(at)].kind, kind) << at;
    EXPECT_EQ(fresh.patterns[static_cast<size_t>(at)].index, index) << at;
  }
  CKVPatternList held;
  held.patterns.push_back({2, 7});
  // Existing entries are kept in front, so the built-in ones move up by one here and the size is 1
  // + 69.
  held.InitBuiltIn();
  ASSERT_EQ(held.patterns.size(), 70u);
  EXPECT_EQ(held.patterns[0].index, 7);
  EXPECT_EQ(held.patterns[1].kind, 3);
}

TEST(Preferences, ANewRecordHoldsTheDefaults) {
  CKVPreferences preferences;
  EXPECT_EQ(preferences.m_scriptFont, u"Courier New");
  EXPECT_EQ(preferences.m_scriptFontSize, 10);
  EXPECT_EQ(preferences.m_autoBackup, 1);
  EXPECT_EQ(preferences.m_backupDelay, 5);
  EXPECT_EQ(preferences.m_predefinedPageSize, CKVPreferences::kPageSizeA4);
  EXPECT_EQ(std::u16string(GetPredefinedPageSize(preferences.m_predefinedPageSize)->name), u"A4");
  EXPECT_EQ(preferences.m_templateFile, u"Blank Drawing.kvt");
  EXPECT_EQ(preferences.m_documentsFolder, u"Samples");
  EXPECT_EQ(preferences.m_measureUnit, 8);
  EXPECT_EQ(preferences.m_angleUnit, 13);
  // A result of 0 from rfind with position 0 means that the text starts with these digits; what
  // follows them is left open.
  EXPECT_EQ(preferences.m_customPageWidth.rfind(u"210", 0), 0u);
  EXPECT_EQ(preferences.m_customPageHeight.rfind(u"297", 0), 0u);
  EXPECT_EQ(preferences.m_gridColor, 0xC0C0C0u);
  EXPECT_EQ(preferences.m_smartToolSwitching, 0);
  // A number without a page size gives null, so a caller must check before it reads the name.
  EXPECT_EQ(GetPredefinedPageSize(10), nullptr);
}

TEST(FaceEntries, ClearingLeavesNoFlagAndNoPointers) {
  KVFaceEntry entry{1, nullptr, nullptr};
  SetInternedFaceName(entry, u"Arial");
  ASSERT_NE(entry.face, nullptr);
  EXPECT_EQ(*entry.face, u"Arial");
  KVFaceEntry again;
  SetInternedFaceName(again, u"Arial");
  // The pointers are compared, not the letters: both entries share one string, so clearing one
  // entry must only drop its pointer.
  EXPECT_EQ(again.face, entry.face);  // one pooled copy per name
  ClearIndexEntry(entry);
  EXPECT_EQ(entry.used, 0);
  EXPECT_EQ(entry.face, nullptr);
  EXPECT_EQ(entry.installed, nullptr);
}

}  // namespace
