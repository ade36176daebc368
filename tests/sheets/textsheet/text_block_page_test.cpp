// The text block page: alignment and margins shown and read in the display unit, each change
// under its own flag, and the background as the owner applies it: the chosen colour, with the
// no-colour bit following "Transparent".
#include <functional>
#include <memory>

#include "dialogs/styles/color_combo_box.h"
#include "model/base/app_strings.h"
#include "model/text/text_block_format.h"
#include "sheets/textsheet/text_block_page.h"
#include "tests/sheets/textsheet/text_page_fixture.h"

namespace {

// The tests load a format with known values into the page, act on its controls and then read the
// result through the page's getters and change flags. Typed or clicked changes raise flags at
// once, while the values are checked after OnKillActive, which reads the edits and refuses to
// leave when one holds no length. AfterApply clears the flags. Margins are typed in millimetres
// and held in tenths, so "7" becomes 70.
constexpr int32_t kBlockTop = 8028;
constexpr int32_t kBlockMiddle = 8029;
constexpr int32_t kBlockBottom = 8030;
constexpr int32_t kLeftMargin = 8036;
constexpr int32_t kRightMargin = 8035;
constexpr int32_t kTopMargin = 8034;
constexpr int32_t kBottomMargin = 8005;
constexpr int32_t kBlockTransparent = 8038;
// Serves both as the entry's position in the colour list and as the background word expected from
// the page.
constexpr uint32_t kPaletteRed = 2;

class TextBlockPageTest : public TextPageTest {
 protected:
  // The base's SetUp comes first, since it prepares the application, the message host and the
  // document. The four margins all differ, so an edit wired to the wrong margin shows up.
  void SetUp() override {
    TextPageTest::SetUp();
    m_format.m_verticalAlign.SetValue(2);
    m_format.m_leftMargin.SetValue(10.0f);
    m_format.m_rightMargin.SetValue(20.0f);
    m_format.m_topMargin.SetValue(30.0f);
    m_format.m_bottomMargin.SetValue(40.0f);
  }
  CKVTextBlockPage* Open() {
    auto page = std::make_unique<CKVTextBlockPage>();
    page->Load(m_format, &m_document);
    return ShowPage(std::move(page));
  }
  CKVTextBlockFormat m_format;
};

TEST_F(TextBlockPageTest, ShowsTheFormatAndReadsItBackUnchanged) {
  CKVTextBlockPage* page = Open();
  EXPECT_TRUE(Checked(*page, kBlockBottom));
  EXPECT_FALSE(Checked(*page, kBlockTop) || Checked(*page, kBlockMiddle));
  EXPECT_EQ(Text(*page, kTopMargin), Formatted(30.0, kUnitMillimeters));
  EXPECT_TRUE(Checked(*page, kBlockTransparent));  // a new format has no background
  ASSERT_TRUE(page->OnKillActive());
  // 2 is the bottom alignment, matching the button checked above.
  EXPECT_EQ(page->GetVerticalAlign(), 2);
  EXPECT_NEAR(page->GetLeftMargin(), 10.0, 1e-6);
  EXPECT_NEAR(page->GetBottomMargin(), 40.0, 1e-6);
  EXPECT_EQ(page->GetChangeFlags(), 0u);
}

TEST_F(TextBlockPageTest, EditingOnlyTheTopMarginChangesOnlyIt) {
  CKVTextBlockPage* page = Open();
  Type(*page, kTopMargin, "7");
  ASSERT_TRUE(page->OnKillActive());
  EXPECT_EQ(page->GetChangeFlags(), kTextBlockTopMarginChanged);
  EXPECT_DOUBLE_EQ(page->GetTopMargin(), 70.0);
  EXPECT_TRUE(page->IsModified());
}

TEST_F(TextBlockPageTest, EachMarginAndAlignmentHasItsFlag) {
  struct Case {
    const char* what;
    // Run on a newly opened page, so flags from one case cannot reach the next.
    std::function<void(CKVTextBlockPage&)> act;
    uint32_t flags;
  };
  const Case cases[] = {
      {"middle", [](CKVTextBlockPage& p) { Click(p, kBlockMiddle); }, kTextBlockAlignChanged},
      {"left margin", [](CKVTextBlockPage& p) { Type(p, kLeftMargin, "1"); }, kTextBlockLeftMarginChanged},
      {"right margin", [](CKVTextBlockPage& p) { Type(p, kRightMargin, "1"); }, kTextBlockRightMarginChanged},
      {"bottom margin", [](CKVTextBlockPage& p) { Type(p, kBottomMargin, "1"); }, kTextBlockBottomMarginChanged},
      {"transparent", [](CKVTextBlockPage& p) { Click(p, kBlockTransparent); }, kTextBlockTransparencyChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKVTextBlockPage* page = Open();
    c.act(*page);
    // Compared whole, not by a mask, so an action that raises a second flag fails too. The
    // "transparent" case clears the box, which starts checked because the format has no
    // background.
    EXPECT_EQ(page->GetChangeFlags(), c.flags);
    page->AfterApply();
    EXPECT_EQ(page->GetChangeFlags(), 0u);
    EXPECT_FALSE(page->IsModified());
  }
}

TEST_F(TextBlockPageTest, AMarginThatIsNoLengthIsRefusedAndEveryValueKept) {
  for (int32_t field : {kLeftMargin, kRightMargin, kTopMargin, kBottomMargin}) {
    SCOPED_TRACE(field);
    m_messages.messages.clear();
    CKVTextBlockPage* page = Open();
    // A valid change is made next to the bad margin. The alignment must still read 2 below, so a
    // failed read may not store the values that were fine.
    Click(*page, kBlockTop);
    Type(*page, field, "wide");
    EXPECT_FALSE(page->OnKillActive());
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0], kvplatform::Utf16ToUtf8String(GetAppString(kAppStringNumberNotValid)));
    EXPECT_EQ(page->GetVerticalAlign(), 2);
    EXPECT_NEAR(page->GetTopMargin(), 30.0, 1e-6);
  }
}

TEST_F(TextBlockPageTest, PickingAColourGivesTheTextThatBackground) {
  CKVTextBlockPage* page = Open();
  ASSERT_NE(page->GetColorList(), nullptr);
  ChooseEntry(*page->GetColorList(), static_cast<int>(kPaletteRed));
  // Choosing a colour unchecks Transparent by itself, yet only the colour flag is raised. The
  // transparency flag is kept for a click on the box.
  EXPECT_FALSE(Checked(*page, kBlockTransparent));
  EXPECT_EQ(page->GetChangeFlags(), kTextBlockColorChanged);
  ASSERT_TRUE(page->OnKillActive());
  EXPECT_EQ(page->GetBackgroundWord(), kPaletteRed);
}

TEST_F(TextBlockPageTest, TransparentAfterAColourKeepsTheColourWithTheNoColourBit) {
  CKVTextBlockPage* page = Open();
  ChooseEntry(*page->GetColorList(), static_cast<int>(kPaletteRed));
  Click(*page, kBlockTransparent);
  // While the text is transparent the list cannot be used, though the page still remembers the
  // entry chosen.
  EXPECT_FALSE(page->GetColorList()->isEnabled());
  EXPECT_EQ(page->GetChangeFlags(), kTextBlockColorChanged | kTextBlockTransparencyChanged);
  ASSERT_TRUE(page->OnKillActive());
  // The no-colour bit is added to the palette entry and does not replace it, so the red survives.
  EXPECT_EQ(page->GetBackgroundWord(), kPaletteRed | KV_COLOR::kNone);
}

TEST_F(TextBlockPageTest, AnOpaqueBackgroundOpensWithTransparentClear) {
  m_format.m_background.SetValue(KV_COLOR(kPaletteRed));
  CKVTextBlockPage* page = Open();
  EXPECT_FALSE(Checked(*page, kBlockTransparent));
  // The stored palette entry 2 is also row 2 of the list.
  EXPECT_EQ(page->GetColorList()->currentIndex(), static_cast<int>(kPaletteRed));
  ASSERT_TRUE(page->OnKillActive());
  EXPECT_EQ(page->GetBackgroundWord(), kPaletteRed);
}

}  // namespace
