// The shape property sheet as the view's owner drives it: the mask chooses the pages (in the
// sheet's own order), F1 asks for the help of the page's place, applying sends the bracket with
// only what changed since the last send, and without a drawing view to take the changes OK and
// Apply cannot be pressed.
#include <QTabBar>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "sheets/objsheet/behaviour_page.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/sheets/objsheet/sheet_fixture.h"

namespace {

// Item id of a check box on the behaviour page. Its sense is inverted: clicking it makes the sheet
// send printable as 0.
constexpr int32_t kDontPrintBox = 2574;

// Reads the pages in index order, so comparing the result checks both which pages exist and how
// they are ordered.
std::vector<int32_t> TemplatesOf(const CKVPropertySheet& sheet) {
  std::vector<int32_t> templates;
  for (int32_t i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplateId());
  return templates;
}

struct MaskCase {
  const char* what;
  int32_t mask;
  std::vector<int32_t> templates;  // in the sheet's order
};

// A set bit leaves a page out: 0x8 the line page (486), 0x80 the fill page (490), 0x800 and 0x8000
// together 487 and 488, and 0x80000 the double-click page (493). 0x11 sets none of these, so all
// five pages stay. A mask of 0 also gives all five.
TEST_F(ObjectSheetTest, TheMaskChoosesThePagesWhichKeepTheSheetsOrder) {
  const MaskCase cases[] = {
      {"0: every page", 0, {486, 490, 487, 488, 493}},
      {"every page with all groups", kSheetAllPages, {486, 490, 487, 488, 493}},
      {"line pen and fill only: the other pages' exclusion bits are clear", 0x11, {486, 490, 487, 488, 493}},
      {"no line, no fill", 0x88, {487, 488, 493}},
      {"only the double-click page", 0x88 | 0x800 | 0x8000, {493}},
      {"no line, no double-click", 0x8 | 0x80000, {490, 487, 488}},
      {"no page at all", 0x88888, {}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The sheet is never run: its pages are there as soon as it is constructed.
    CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, 0, c.mask);
    EXPECT_EQ(TemplatesOf(sheet), c.templates);
    // The getter returns null for a page the mask left out, so callers must know their mask before
    // using the result.
    EXPECT_EQ(sheet.GetBehaviourPage() != nullptr, (c.mask & kSheetNoBehaviourPage) == 0);
    EXPECT_EQ(sheet.GetDblClickPage() != nullptr, (c.mask & kSheetNoDblClickPage) == 0);
  }
  // The tabs read as the user sees them.
  CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, 0, 0);
  const auto* tabs = sheet.findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  std::vector<std::u16string> texts;
  for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i).toStdU16String());
  // In a Qt tab text "&&" stands for one visible ampersand; a single one would mark a shortcut
  // key.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Line", u"Fill && Shadow", u"Behavior && Protection", u"Information",
                                                u"Double-Click"}));
}

struct HelpCase {
  const char* what;
  int32_t mask;
  int32_t firstPage;
  int32_t activeTemplate;
  int32_t helpId;
};

// The help id belongs to the position in the sheet. With mask 0x88 the behaviour page (487) comes
// first and gets 486, the id for the first place, and the double-click page (493) comes third and
// gets 487.
TEST_F(ObjectSheetTest, HelpFollowsThePagesPlaceNotItsKind) {
  const HelpCase cases[] = {
      {"line page", 0, 0, 486, 486},
      {"fill page", 0, 1, 490, 490},
      {"behaviour page", kSheetAllPages, 2, 487, 487},
      {"information page", kSheetAllPages, 3, 488, 488},
      {"double-click page", kSheetAllPages, 4, 493, 493},
      {"behaviour page first when line and fill are left out", 0x88, 0, 487, 486},
      {"double-click page third", 0x88, 2, 493, 487},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.what);
    // firstPage counts among the pages present, so 0 opens the behaviour page once line and fill
    // are left out.
    CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, c.firstPage, c.mask);
    int32_t shownTemplate = -1;
    int32_t helpId = -1;
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& paged = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
      shownTemplate = paged.GetActivePage()->GetTemplateId();
      helpId = paged.GetHelpId();
      // Ends the modal loop; the ids must be read before this, while the page is still active.
      ClickSheetButton(paged, kIdCancel);
    });
    EXPECT_EQ(sheet.DoModal(), kIdCancel);
    EXPECT_EQ(shownTemplate, c.activeTemplate);
    EXPECT_EQ(helpId, c.helpId);
  }
}

TEST_F(ObjectSheetTest, OkWithoutChangesSendsTheBracketAndNothingBetween) {
  KVSheetObject object;
  CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, kSheetBehaviourIndex, kSheetAllPages);
  // The page needs its source before the sheet runs, as it fills its controls from it and compares
  // changes with it.
  sheet.GetBehaviourPage()->SetSource(&object.paint);
  runner.Queue([&](CKVDialogWindow& shown) { ClickSheetButton(dynamic_cast<CKVPropertySheet&>(shown), kIdOk); });
  ASSERT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_TRUE(view->sent.empty());  // OK itself sends nothing: the owner applies
  // Applying succeeds with nothing changed and still sends the begin and end commands, so the
  // receiver gets a complete bracket.
  EXPECT_TRUE(sheet.ApplyPages());
  EXPECT_EQ(view->Ids(), kBracketOnly);
}

// Apply sends the change and then forgets it, which disables the button again. The list checked
// after DoModal holds one bracket, so the OK that followed sent nothing.
TEST_F(ObjectSheetTest, ApplyThenOkSendsTheChangeOnceAndThenOnlyTheBracket) {
  KVSheetObject object;
  CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, kSheetBehaviourIndex, kSheetAllPages);
  sheet.GetBehaviourPage()->SetSource(&object.paint);
  bool applyEnabledAfterChange = false;
  // Starts at the opposite of the expected value, so the test fails if the queued answer never
  // runs.
  bool applyEnabledAfterApply = true;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
    Click(*paged.GetActivePage(), kDontPrintBox);
    applyEnabledAfterChange = paged.GetApplyButton()->isEnabled();
    ClickSheetButton(paged, kIdApplyNow);
    applyEnabledAfterApply = paged.GetApplyButton()->isEnabled();
    ClickSheetButton(paged, kIdOk);
  });
  ASSERT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_TRUE(applyEnabledAfterChange);
  EXPECT_FALSE(applyEnabledAfterApply);
  ASSERT_EQ(view->Ids(), (std::vector<uint32_t>{kCommandBeginDialogAction, kBehaviorValuesRecordId, kCommandEndDialogAction}));
  // The record sits at index 1, between the two bracket commands; the comparison just above makes
  // sure it is there.
  const KVBehaviorValues* sent = view->sent[1].record->Get<KVBehaviorValues>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->changeMask, kBehaviorPrintable);
  EXPECT_EQ(sent->printable, 0);

  // Emptied so that the next check sees the second send by itself.
  view->sent.clear();
  EXPECT_TRUE(sheet.ApplyPages());
  EXPECT_EQ(view->Ids(), kBracketOnly);
}

TEST_F(ObjectSheetTest, WithoutADrawingViewOkAndApplyCannotBePressedAndNothingIsLost) {
  KVSheetObject object;
  // Closed before the sheet is built, so the sheet finds no view from the start.
  CloseDocumentWindow();
  CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, kSheetBehaviourIndex, kSheetAllPages);
  sheet.GetBehaviourPage()->SetSource(&object.paint);
  bool okEnabled = true;
  bool applyEnabled = true;
  bool endedByOk = true;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
    Click(*paged.GetActivePage(), kDontPrintBox);
    okEnabled = paged.GetDlgItem(kIdOk)->isEnabled();
    applyEnabled = paged.GetApplyButton()->isEnabled();
    // Calling OnOK goes past the disabled button, so the sheet has to refuse by itself. If it
    // ended here, the owner would apply without a view and the user's change would go nowhere.
    paged.OnOK();  // Enter, or a caller that does not look at the button
    endedByOk = paged.IsEnded();
    ClickSheetButton(paged, kIdCancel);
  });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  EXPECT_FALSE(okEnabled);
  EXPECT_FALSE(applyEnabled);
  EXPECT_FALSE(endedByOk);
  // With no view to send to, this reports false and leaves the change mask as it was instead of
  // clearing it.
  EXPECT_FALSE(sheet.ApplyPages());
  // The change is still there for a sheet that finds a view.
  EXPECT_EQ(sheet.GetBehaviourPage()->GetChangeMask(), kBehaviorPrintable);
}

TEST_F(ObjectSheetTest, ASheetWhoseOwnerKeepsTheValuesNeedsNoViewAndSendsNothing) {
  CloseDocumentWindow();
  CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, 0, 0x11);
  // Must come before the sheet runs. It lifts the need for a view, so OK can be pressed, and it
  // hides Apply because the owner takes the values after OK.
  sheet.KeepValuesForOwner();
  bool okEnabled = false;
  bool applyVisible = true;
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
    okEnabled = paged.GetDlgItem(kIdOk)->isEnabled();
    applyVisible = paged.GetApplyButton()->isVisible();
    ClickSheetButton(paged, kIdOk);
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_TRUE(okEnabled);
  EXPECT_FALSE(applyVisible);
  // Here false does not mean a lost change: the sheet ended with OK, but its values are for the
  // owner to read, not for a view.
  EXPECT_FALSE(sheet.ApplyPages());
}

}  // namespace
