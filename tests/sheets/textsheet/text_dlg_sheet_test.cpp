// The text sheet as its owners drive it: the mask chooses the pages in the sheet's order, help
// follows the page's place, Apply Now hands the whole sheet to the view inside the bracket while
// the changes are still flagged and clears them after, and OK leaves applying to the owner.
#include <QTabBar>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/styles/color_combo_box.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/tab_stops_page.h"
#include "sheets/textsheet/text_block_page.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/sheets/textsheet/text_sheet_fixture.h"

namespace {

// Most tests here queue a callback on the runner, then call DoModal, which shows the sheet and
// lets the callback click its buttons until one ends it. What reached the drawing view is then
// read from the recording view, and the pages' flags from the sheet, which outlives its modal run.
// Flags survive OK and Cancel and are cleared only once Apply Now has handed the sheet to a view.
// TabsOf gives an empty list when the sheet has no tab bar.
std::vector<std::u16string> TabsOf(const CKVPropertySheet& sheet) {
  std::vector<std::u16string> texts;
  if (const auto* tabs = sheet.findChild<QTabBar*>()) {
    for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i).toStdU16String());
  }
  return texts;
}

struct MaskCase {
  const char* what;
  int32_t mask;
  std::vector<std::u16string> tabs;
  bool allPages;
};

// The mask has one bit a page: 1 font, 2 paragraph, 4 text block, 8 tabs. So 0x9 gives Font and
// Tabs, and 0xF0 gives a sheet with no pages.
TEST_F(TextSheetTest, TheMaskChoosesThePagesInTheSheetsOrder) {
  const MaskCase cases[] = {
      {"every page", kTextSheetAllPages, {u"Font", u"Paragraph", u"Text Block", u"Tabs"}, true},
      {"a style's three text parts", 0x7, {u"Font", u"Paragraph", u"Text Block"}, false},
      {"only the paragraph", 0x2, {u"Paragraph"}, false},
      {"font and tabs", 0x9, {u"Font", u"Tabs"}, false},
      {"bits past the four pages choose nothing", 0xF0, {}, false},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, c.mask);
    EXPECT_EQ(TabsOf(sheet), c.tabs);
    EXPECT_EQ(sheet.HasAllPages(), c.allPages);
    // A page left out by the mask has a null getter, so callers must test the pointer before using
    // it.
    EXPECT_EQ(sheet.GetFontPage() != nullptr, (c.mask & kTextSheetFontPage) != 0);
    EXPECT_EQ(sheet.GetParagraphPage() != nullptr, (c.mask & kTextSheetParagraphPage) != 0);
    EXPECT_EQ(sheet.GetTextBlockPage() != nullptr, (c.mask & kTextSheetTextBlockPage) != 0);
    EXPECT_EQ(sheet.GetTabPage() != nullptr, (c.mask & kTextSheetTabsPage) != 0);
  }
}

struct HelpCase {
  const char* what;
  int32_t mask;
  int32_t startPage;
  int32_t helpId;
};

// The id depends on the active index alone. With mask 0x5 the text block page stands at index 1
// and gets 18901, although in the full sheet it gets 18902. Place 3 breaks the run with 505.
TEST_F(TextSheetTest, HelpFollowsThePagesPlaceNotItsKind) {
  const HelpCase cases[] = {
      {"font", kTextSheetAllPages, 0, 18900},
      {"paragraph", kTextSheetAllPages, 1, 18901},
      {"text block", kTextSheetAllPages, 2, 18902},
      {"tabs", kTextSheetAllPages, 3, 505},
      {"the paragraph page alone is at place 0", 0x2, 0, 18900},
      {"the text block page second", 0x5, 1, 18901},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVTextDlgSheet sheet(u"Text Properties", nullptr, c.startPage, c.mask);
    // No case expects -1, so a callback that never ran cannot pass.
    int32_t helpId = -1;
    // Queued before DoModal, which runs it while the sheet is shown. The callback must end the
    // sheet itself, here with Cancel.
    runner.Queue([&](CKVDialogWindow& shown) {
      helpId = dynamic_cast<CKVTextDlgSheet&>(shown).GetHelpId();
      ClickSheetButton(dynamic_cast<CKVPropertySheet&>(shown), kIdCancel);
    });
    EXPECT_EQ(sheet.DoModal(), kIdCancel);
    EXPECT_EQ(helpId, c.helpId);
  }
}

TEST_F(TextSheetTest, ApplyNowHandsTheFlaggedSheetToTheViewOnceThenOkFindsNothingChanged) {
  CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, kTextSheetAllPages);
  LoadSans(*sheet.GetFontPage());
  // Both flags start at the opposite of what is expected, so the test fails if the callback does
  // not run.
  bool applyEnabledAfterChange = false;
  bool applyEnabledAfterApply = true;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVTextDlgSheet&>(shown);
    // The loaded row is bold and underlined but not italic, so this click turns italic on.
    Click(*paged.GetFontPage(), kFontPageItalicButton);
    applyEnabledAfterChange = paged.GetApplyButton()->isEnabled();
    ClickSheetButton(paged, kIdApplyNow);
    applyEnabledAfterApply = paged.GetApplyButton()->isEnabled();
    ClickSheetButton(paged, kIdOk);
  });
  ASSERT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_TRUE(applyEnabledAfterChange);
  EXPECT_FALSE(applyEnabledAfterApply);
  // The record has to sit between the begin and end commands. This is an ASSERT because the next
  // line reads the second entry.
  ASSERT_EQ(view->Ids(), (std::vector<uint32_t>{kCommandBeginDialogAction, kTextSheetRecordId, kCommandEndDialogAction}));
  const auto* handed = view->sent[1].record->Get<CKVTextDlgSheet*>();
  ASSERT_NE(handed, nullptr);
  // The record carries a pointer to the sheet, not a copy, so the view reads the pages' live state
  // and flags.
  EXPECT_EQ(*handed, &sheet);
  // The view read the change while it had the record; afterwards it is gone, so the owner's
  // apply after OK finds nothing to do and makes no second undo step.
  EXPECT_EQ(view->fontFlagsSeen, (std::vector<uint32_t>{kFontPageItalic}));
  EXPECT_EQ(sheet.GetFontPage()->GetChangeFlags(), 0u);
  // Only the flag is cleared by Apply Now. The italic state itself stays on the page.
  EXPECT_EQ(sheet.GetFontPage()->GetStyleState(kFontPageItalic), kFontStateOn);
}

TEST_F(TextSheetTest, ApplyNowClearsTheChangesOfEveryPageTheViewWasHanded) {
  constexpr int32_t kRightAlignButton = 8040;
  CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, kTextSheetAllPages);
  LoadSans(*sheet.GetFontPage());
  CKVParagraphRow paragraph;
  sheet.GetParagraphPage()->Load(paragraph, 0, &document);
  bool pagesModifiedAfter = true;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVTextDlgSheet&>(shown);
    Click(*paged.GetFontPage(), kFontPageBoldButton);
    // The paragraph page must be the active one before its button can be clicked. Apply Now is
    // then pressed from there, so the font page's change has to be handed over and cleared while
    // that page is hidden.
    ASSERT_TRUE(paged.SetActivePage(1));
    Click(*paged.GetParagraphPage(), kRightAlignButton);
    ClickSheetButton(paged, kIdApplyNow);
    pagesModifiedAfter = paged.GetFontPage()->IsModified() || paged.GetParagraphPage()->IsModified();
    ClickSheetButton(paged, kIdCancel);
  });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  // One entry for each page shows that both changes travelled in a single record.
  EXPECT_EQ(view->fontFlagsSeen, (std::vector<uint32_t>{kFontPageBold}));
  EXPECT_EQ(view->paragraphFlagsSeen, (std::vector<uint32_t>{kParagraphAlignChanged}));
  EXPECT_EQ(sheet.GetFontPage()->GetChangeFlags(), 0u);
  EXPECT_EQ(sheet.GetParagraphPage()->GetChangeFlags(), 0u);
  EXPECT_FALSE(pagesModifiedAfter);
}

TEST_F(TextSheetTest, ApplyNowWithAnInvalidSizeShowsTheMessageSendsNothingAndStaysOnTheFontPage) {
  CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, kTextSheetAllPages);
  LoadSans(*sheet.GetFontPage());
  int32_t activeAfter = -1;
  bool stillOpen = false;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVTextDlgSheet&>(shown);
    TypeSize(*List(*paged.GetFontPage(), kFontPageSizeList), "0");
    ClickSheetButton(paged, kIdApplyNow);
    // OK meets the same invalid size and is refused as well, which explains the two messages
    // expected below. Only Cancel ends the sheet.
    ClickSheetButton(paged, kIdOk);
    activeAfter = paged.GetActiveIndex();
    stillOpen = !paged.IsEnded();
    ClickSheetButton(paged, kIdCancel);
  });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  EXPECT_TRUE(view->sent.empty());
  EXPECT_EQ(messages.messages, (std::vector<std::string>{"The number is not valid!", "The number is not valid!"}));
  EXPECT_EQ(activeAfter, 0);
  EXPECT_TRUE(stillOpen);
}

TEST_F(TextSheetTest, OkAndCancelSendNothing) {
  for (int32_t button : {kIdOk, kIdCancel}) {
    SCOPED_TRACE(button);
    CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, kTextSheetAllPages);
    LoadSans(*sheet.GetFontPage());
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& paged = dynamic_cast<CKVTextDlgSheet&>(shown);
      Click(*paged.GetFontPage(), kFontPageBoldButton);
      ClickSheetButton(paged, button);
    });
    // DoModal returns the id of the button that ended the sheet. The flags look the same after OK
    // and Cancel, so the owner has to go by this result.
    EXPECT_EQ(sheet.DoModal(), button);
    EXPECT_TRUE(view->sent.empty());
    // OK leaves the change for the owner to apply.
    EXPECT_EQ(sheet.GetFontPage()->GetChangeFlags(), kFontPageBold);
  }
}

TEST_F(TextSheetTest, WithoutADrawingViewApplyNowSendsNothingAndKeepsTheChange) {
  // The view belongs to the frame in the window closed here, so this test does not touch the view
  // pointer afterwards.
  CloseDocumentWindow();
  CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, kTextSheetAllPages);
  LoadSans(*sheet.GetFontPage());
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVTextDlgSheet&>(shown);
    Click(*paged.GetFontPage(), kFontPageBoldButton);
    ClickSheetButton(paged, kIdApplyNow);
    ClickSheetButton(paged, kIdCancel);
  });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  // With no view to take the record, Apply Now must leave the flag up, or the change would be lost
  // to the owner.
  EXPECT_EQ(sheet.GetFontPage()->GetChangeFlags(), kFontPageBold);
}

TEST_F(TextSheetTest, AStyleOwnersSheetHasNoApplyNowAndSendsNothing) {
  CKVTextDlgSheet sheet(u"Define Styles", nullptr, 0, 0x2);
  // Called before DoModal, so the sheet is already in this mode when it is shown.
  sheet.KeepValuesForOwner();
  bool applyVisible = true;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVTextDlgSheet&>(shown);
    // A sheet with no Apply button and one with a hidden button both count as not visible.
    applyVisible = paged.GetApplyButton() != nullptr && paged.GetApplyButton()->isVisible();
    ClickSheetButton(paged, kIdOk);
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_FALSE(applyVisible);
  // Called directly, past the missing button, it must still refuse and send nothing.
  EXPECT_FALSE(sheet.ApplyPages());
  EXPECT_TRUE(view->sent.empty());
}

}  // namespace
