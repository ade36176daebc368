// The paragraph page: the row's values shown in the document's display unit, each typed edit or
// click marked under its own flag, and the values read back as the user left them, line spacing
// as a percentage or a length.
#include <QLineEdit>
#include <functional>
#include <memory>
#include <vector>

#include "model/base/app_strings.h"
#include "model/text/text_rows.h"
#include "sheets/textsheet/paragraph_page.h"
#include "tests/sheets/textsheet/text_page_fixture.h"

namespace {

// Control ids, as the fixture's helpers take them to find, click, type into or read a control.
constexpr int32_t kLeft = 8018;
constexpr int32_t kCentered = 8020;
constexpr int32_t kRight = 8040;
constexpr int32_t kFromLeft = 8024;
constexpr int32_t kFromRight = 8003;
constexpr int32_t kFirstLine = 8004;
constexpr int32_t kBefore = 1169;
constexpr int32_t kAfter = 1195;
constexpr int32_t kAbsoluteEdit = 1196;
constexpr int32_t kPercentEdit = 1199;
// The two line-spacing modes. Each enables its own edit and disables the other's.
constexpr int32_t kPercentage = 1001;
constexpr int32_t kAbsolute = 1002;

// Opens a new page on m_row for every call to Open. A test that needs another row value or
// document unit must set it before that call.
class ParagraphPageTest : public TextPageTest {
 protected:
  void SetUp() override {
    TextPageTest::SetUp();
    // Alignment is stored as 0 for left and 1 for centred.
    m_row.m_hAlign.SetValue(1);
    m_row.m_firstIndent.SetValue(50.0f);
    m_row.m_leftIndent.SetValue(100.0f);
    // Lengths are in tenths of a millimetre, so this is 2.54 mm or a tenth of an inch.
    m_row.m_rightIndent.SetValue(25.4f);
    m_row.m_spaceBefore.SetValue(35.28f);
    m_row.m_spaceAfter.SetValue(0.0f);
    // The sign tells the two kinds of line spacing apart: -120 is 120 percent, while zero or more
    // is a length in model units.
    m_row.m_lineSpacing.SetValue(-120.0f);
  }
  CKVParagraphPage* Open() {
    auto page = std::make_unique<CKVParagraphPage>();
    page->Load(m_row, 0, &m_document);
    // Ownership goes to the fixture with the move; tests get a plain pointer and must not delete
    // it.
    return ShowPage(std::move(page));
  }
  CKVParagraphRow m_row;
};

TEST_F(ParagraphPageTest, IndentsShowInMillimetresForMetricDocumentsAndInchesOtherwise) {
  struct Case {
    int documentUnit;
    int shownUnit;
  };
  // Every metric unit shows as millimetres, even metres and kilometres, and the rest show as
  // decimal inches, even points.
  const Case cases[] = {
      {kUnitCentimeters, kUnitMillimeters}, {kUnitMeters, kUnitMillimeters},   {kUnitKilometers, kUnitMillimeters},
      {kUnitFeetDecimal, kUnitInchesDecimal}, {kUnitPoints, kUnitInchesDecimal}, {kUnitMiles, kUnitInchesDecimal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.documentUnit);
    // Must come before Open, since the page takes its display unit from the document it is loaded
    // with.
    m_document.GetDocProps().SetUnit(c.documentUnit);
    CKVParagraphPage* page = Open();
    EXPECT_EQ(Text(*page, kFirstLine), Formatted(50.0, c.shownUnit));
    EXPECT_EQ(Text(*page, kFromLeft), Formatted(100.0, c.shownUnit));
    EXPECT_EQ(Text(*page, kFromRight), Formatted(25.4, c.shownUnit));
    // Spacing around the paragraph is in points whatever the document's unit.
    EXPECT_EQ(Text(*page, kBefore), Formatted(35.28f, kUnitPoints));
    EXPECT_TRUE(Checked(*page, kCentered));
    EXPECT_EQ(page->GetChangeFlags(), 0u);
    EXPECT_FALSE(page->IsModified());
    // What is shown reads back as the row's values, to the last digit shown (a ten-thousandth
    // of an inch is 0.0254 model units).
    ASSERT_TRUE(page->OnKillActive());
    // The tolerance is just over half of 0.0254, the most that rounding to four decimals of an
    // inch can shift a value. For example, 50 units are 0.19685 inches, shown as 0.1969, which
    // reads back as 50.0126.
    EXPECT_NEAR(page->GetFirstIndent(), 50.0, 0.0128);
    EXPECT_NEAR(page->GetRightIndent(), 25.4, 0.0128);
    EXPECT_NEAR(page->GetSpaceBefore(), 35.28, 0.0128);
    // A percentage has no unit to convert, so it comes back exactly.
    EXPECT_DOUBLE_EQ(page->GetLineSpacing(), -120.0);
    EXPECT_TRUE(m_messages.messages.empty());
  }
}

TEST_F(ParagraphPageTest, EachEditOrClickMarksOnlyItsOwnFlag) {
  struct Case {
    const char* what;
    std::function<void(CKVParagraphPage&)> act;
    uint32_t flags;
  };
  // Each action differs from what the row shows; the row is centred, for instance, so a click on
  // right is a real change. Typing a percentage and switching the mode share one flag, because
  // both end up in the same line-spacing value.
  const Case cases[] = {
      {"right alignment", [](CKVParagraphPage& p) { Click(p, kRight); }, kParagraphAlignChanged},
      {"first line", [](CKVParagraphPage& p) { Type(p, kFirstLine, "3"); }, kParagraphFirstIndentChanged},
      {"from left", [](CKVParagraphPage& p) { Type(p, kFromLeft, "3"); }, kParagraphLeftIndentChanged},
      {"from right", [](CKVParagraphPage& p) { Type(p, kFromRight, "3"); }, kParagraphRightIndentChanged},
      {"before", [](CKVParagraphPage& p) { Type(p, kBefore, "3"); }, kParagraphBeforeChanged},
      {"after", [](CKVParagraphPage& p) { Type(p, kAfter, "3"); }, kParagraphAfterChanged},
      {"percentage", [](CKVParagraphPage& p) { Type(p, kPercentEdit, "150"); }, kParagraphLineSpacingChanged},
      {"absolute mode", [](CKVParagraphPage& p) { Click(p, kAbsolute); }, kParagraphLineSpacingChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKVParagraphPage* page = Open();
    c.act(*page);
    // Compares the whole flag word, so an extra flag set by a neighbouring control fails as well.
    EXPECT_EQ(page->GetChangeFlags(), c.flags);
    EXPECT_TRUE(page->IsModified());
    // After an apply the page counts as unchanged again, so later edits are marked afresh.
    page->AfterApply();
    EXPECT_EQ(page->GetChangeFlags(), 0u);
    EXPECT_FALSE(page->IsModified());
  }
}

TEST_F(ParagraphPageTest, ValuesAreReadBackAsTyped) {
  CKVParagraphPage* page = Open();
  Click(*page, kLeft);
  // A bare number is read in the shown unit: 2.5 mm is 25 model units.
  Type(*page, kFirstLine, "2.5");
  // A unit typed by the user overrides the shown one: 1 cm is 100 model units.
  Type(*page, kFromRight, "1 cm");
  Type(*page, kAfter, "6");
  Type(*page, kPercentEdit, "150");
  ASSERT_TRUE(page->OnKillActive());
  EXPECT_EQ(page->GetAlignment(), 0);
  EXPECT_DOUBLE_EQ(page->GetFirstIndent(), 25.0);
  EXPECT_DOUBLE_EQ(page->GetRightIndent(), 100.0);
  EXPECT_DOUBLE_EQ(page->GetSpaceAfter(), 6.0);  // the points row
  // The user types a positive 150, and the page stores it negated to mark it as a percentage.
  EXPECT_DOUBLE_EQ(page->GetLineSpacing(), -150.0);
  // Untouched values come back as they were shown.
  EXPECT_NEAR(page->GetLeftIndent(), 100.0, 1e-6);
}

TEST_F(ParagraphPageTest, PercentageSpacingSwitchedToAbsoluteBecomesTheZeroLength) {
  CKVParagraphPage* page = Open();
  EXPECT_TRUE(Checked(*page, kPercentage));
  EXPECT_FALSE(Checked(*page, kAbsolute));
  EXPECT_EQ(Text(*page, kPercentEdit), u"120");
  EXPECT_TRUE(Edit(*page, kPercentEdit)->isEnabled());
  // A disabled edit cannot be typed into, so the mode button has to be clicked before the other
  // kind of spacing is entered.
  EXPECT_FALSE(Edit(*page, kAbsoluteEdit)->isEnabled());

  Click(*page, kAbsolute);
  EXPECT_TRUE(Edit(*page, kAbsoluteEdit)->isEnabled());
  EXPECT_FALSE(Edit(*page, kPercentEdit)->isEnabled());
  EXPECT_EQ(Text(*page, kPercentEdit), u"120");  // the switch leaves the texts
  ASSERT_TRUE(page->OnKillActive());
  // The 120 percent is not converted into a length. The mode alone decides which edit is read, and
  // the absolute one gives 0, which counts as a length because it is not negative.
  EXPECT_EQ(page->GetLineSpacing(), 0.0);
  EXPECT_NE(page->GetChangeFlags() & kParagraphLineSpacingChanged, 0u);
}

// Every case first makes a valid change, the click on right, so it can show that one bad field
// holds back the good ones too. The page must therefore read all fields before it stores any.
TEST_F(ParagraphPageTest, TextThatIsNoNumberIsRefusedAndEveryValueKept) {
  struct Case {
    const char* what;
    int32_t field;
    const char* typed;
    int32_t modeButton;  // the line-spacing mode chosen first, 0 for none
  };
  const Case cases[] = {
      {"first line", kFirstLine, "abc", 0},
      {"from right", kFromRight, "3 parsecs", 0},
      {"before", kBefore, "", 0},
      {"percentage", kPercentEdit, "lots", 0},
      // A percentage of 0 would silently become an absolute spacing of 0.
      {"zero percent", kPercentEdit, "0", 0},
      {"absolute", kAbsoluteEdit, "1..2", kAbsolute},
      {"negative absolute", kAbsoluteEdit, "-2", kAbsolute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_messages.messages.clear();
    CKVParagraphPage* page = Open();
    Click(*page, kRight);
    // The row opens in percentage mode, where the absolute edit is disabled and would not take the
    // typing.
    if (c.modeButton != 0) Click(*page, c.modeButton);
    Type(*page, c.field, c.typed);
    EXPECT_FALSE(page->OnKillActive());
    // Stops the test here if there is no message, since the next line reads the first one.
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0], kvplatform::Utf16ToUtf8String(GetAppString(kAppStringNumberNotValid)));
    // The refused text is left in place and selected, so the user's next keystroke replaces it.
    EXPECT_EQ(Edit(*page, c.field)->selectedText(), QString::fromUtf8(c.typed));
    // Nothing was taken, not even the fields that did read.
    EXPECT_EQ(page->GetAlignment(), 1);
    // Holds even where the mode was switched to absolute: the mode is not taken either.
    EXPECT_DOUBLE_EQ(page->GetLineSpacing(), -120.0);
    EXPECT_NEAR(page->GetFirstIndent(), 50.0, 1e-6);
  }
}

TEST_F(ParagraphPageTest, AbsoluteSpacingShowsTheLengthAndKeepsPercentageAtAHundred) {
  // A positive value is a length, here 5 mm, so the page opens in absolute mode.
  m_row.m_lineSpacing.SetValue(50.0f);
  CKVParagraphPage* page = Open();
  EXPECT_TRUE(Checked(*page, kAbsolute));
  EXPECT_EQ(Text(*page, kAbsoluteEdit), Formatted(50.0, kUnitMillimeters));
  // With no percentage in the row the other edit falls back to 100, not to a figure worked out
  // from the length.
  EXPECT_EQ(Text(*page, kPercentEdit), u"100");
  ASSERT_TRUE(page->OnKillActive());
  // The value has gone out to text and back: 5 mm reads as 50 units again.
  EXPECT_NEAR(page->GetLineSpacing(), 50.0, 1e-6);
}

}  // namespace
