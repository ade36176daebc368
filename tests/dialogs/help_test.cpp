// Context help: F1 or the help button opens the page of the dialog's template id, the first row
// of the help table when an id occurs twice, nothing for ids without a page.
#include <QAbstractButton>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/help_table.h"
#include "dialogs/base/property_sheet.h"

namespace {

// Drives dialogs and sheets with simulated keys and clicks and checks which pages a recording help
// viewer was asked for, after testing the id lookup and the path building on their own. A dialog
// test builds its template with HelpTemplate, queues a step on scope.runner and then calls
// DoModal, which runs the step while the window is up, so the queueing has to come first. What was
// opened is read afterwards from scope.helpViewer.pages. DialogHelpTest gives each test its own
// scope, so these records do not carry over between tests.
TEST(HelpTableTest, IdsFindTheirPages) {
  struct HelpPageCase {
    int32_t id;
    const char16_t* page;  // null: no row
  };
  // An empty page and a null page are different answers: 6000 has a row whose page is empty, so an
  // entry must come back, while 256, 495 and -1 have no row and must give null.
  const HelpPageCase cases[] = {
      {504, u"DlgMPalette.htm"},     {492, u"DlgMSnapGlueSet.htm"}, {496, u"DlgMLibItem.htm"},
      {489, u"DlgMDefStyles.htm"},   {6000, u""},                   {129, u"DlgMTmplGallery.htm"},
      {18908, u"DlgMPref.htm"},      {493, u"DlgMObjProp.htm"},     {505, u"DlgMTextProp.htm"},
      {523, u"DlgMDocProp.htm"},     {427, u"DlgMFindRepl.htm"},    {557, u"DlgMHTMLProp.htm"},
      {256, nullptr},                {495, nullptr},                {-1, nullptr},
  };
  for (const HelpPageCase& help : cases) {
    const KVHelpEntry* entry = FindHelpEntry(help.id);
    if (help.page == nullptr) {
      EXPECT_EQ(entry, nullptr) << help.id;
    } else {
      // Must stop the test on failure, because the next line dereferences the entry.
      ASSERT_NE(entry, nullptr) << help.id;
      EXPECT_EQ(entry->page, help.page) << help.id;
    }
  }
}

TEST(HelpTableTest, RepeatedIdsResolveToTheirFirstRow) {
  const auto table = GetDialogHelpTable();
  for (int32_t id : {504, 492, 496, 489}) {
    const KVHelpEntry* first = nullptr;
    int rows = 0;
    for (const KVHelpEntry& entry : table) {
      if (entry.id != id) continue;
      if (first == nullptr) first = &entry;
      ++rows;
      EXPECT_EQ(entry.page, first->page);
    }
    EXPECT_EQ(rows, 2) << id;
    // Compares addresses, not contents: the lookup has to return the row inside the table's own
    // storage, and the earlier of the two.
    EXPECT_EQ(FindHelpEntry(id), first) << id;
  }
}

TEST(HelpTableTest, PagesLieInTheHelpsOwnFolder) {
  EXPECT_EQ(HelpPagePath(u"/usr/share/kalvenstrom/help", u"DlgMColor.htm"),
            u"/usr/share/kalvenstrom/help/Kalvenstrom Wirelattice Help/HelpHtml/DlgMColor.htm");
  // A trailing slash on the root is not doubled, and an empty page name falls back to index.html.
  // A name that climbs out of the folder gets the same fallback in the next check.
  EXPECT_EQ(HelpPagePath(u"/opt/help/", u""), u"/opt/help/Kalvenstrom Wirelattice Help/index.html");
  EXPECT_EQ(HelpPagePath(u"/opt/help", u"../../etc/passwd"), u"/opt/help/Kalvenstrom Wirelattice Help/index.html");
}

KVDialogTemplate HelpTemplate(int32_t id, bool withHelpButton) {
  KVDialogTemplate help;
  help.id = id;
  help.cx = 120;
  help.cy = 60;
  // Item 1000 is the edit that the tests send F1 to. The last four numbers are position and size:
  // OK spans 60 to 110 across, and the optional help button 5 to 22, so the two do not overlap.
  help.items = {{KVItemKind::kEdit, 1000, u"", 5, 5, 100, 12}, {KVItemKind::kDefPushButton, kIdOk, u"OK", 60, 40, 50, 14}};
  if (withHelpButton) help.items.push_back({KVItemKind::kHelpButton, kIdHelpButton, u"", 5, 40, 17, 14});
  return help;
}

class DialogHelpTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
};

TEST_F(DialogHelpTest, F1AndTheHelpButtonOpenTheDialogsPage) {
  CKVDialog dialog(HelpTemplate(499, true), nullptr);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto& withHelp = dynamic_cast<CKVDialog&>(shown);
    // A failed ASSERT here leaves only the queued step; the checks after DoModal still run.
    ASSERT_NE(withHelp.GetHelpButton(), nullptr);
    EXPECT_FALSE(withHelp.GetHelpButton()->icon().isNull());
    // The key goes to the edit, not to the dialog, so F1 has to work while a child item has the
    // keyboard.
    QTest::keyClick(ItemOf(shown, 1000), Qt::Key_F1);
    Click(shown, kIdHelpButton);
    Click(shown, kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(scope.helpViewer.pages, (std::vector<std::u16string>{u"DlgMColor.htm", u"DlgMColor.htm"}));
}

TEST_F(DialogHelpTest, ATemplateWithoutHelpButtonStillAnswersF1) {
  CKVDialog dialog(HelpTemplate(500, false), nullptr);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_EQ(dynamic_cast<CKVDialog&>(shown).GetHelpButton(), nullptr);
    QTest::keyClick(ItemOf(shown, 1000), Qt::Key_F1);
    Click(shown, kIdOk);
  });
  dialog.DoModal();
  EXPECT_EQ(scope.helpViewer.pages, (std::vector<std::u16string>{u"DlgMBasicGotoLine.htm"}));
}

TEST_F(DialogHelpTest, DialogsWithoutARowOrWithoutIdOpenNothing) {
  CKVDialog noRow(HelpTemplate(495, true), nullptr);
  // This step does not close the dialog itself; DoModal still returns once the step is over.
  scope.runner.Queue([](CKVDialogWindow& shown) {
    QTest::keyClick(ItemOf(shown, 1000), Qt::Key_F1);
    Click(shown, kIdHelpButton);
  });
  noRow.DoModal();
  // Never created, so it has no template id and reports -1. Asking it for help must do nothing,
  // without even a message.
  CKVDialog modeless;
  EXPECT_EQ(modeless.GetHelpId(), -1);
  modeless.ShowContextHelp();
  EXPECT_TRUE(scope.helpViewer.pages.empty());
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(DialogHelpTest, DestroyingTheWindowTwiceTakesTheHelpButtonOnce) {
  CKVDialog dialog;
  dialog.Create(HelpTemplate(499, true), nullptr);
  ASSERT_NE(dialog.GetHelpButton(), nullptr);
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.GetHelpButton(), nullptr);
  // The second call finds no window and reports false; the help button pointer was already cleared
  // by the first.
  EXPECT_FALSE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.GetDlgItem(kIdHelpButton), nullptr);
}

class HelpPage : public CKVPropertyPage {
 public:
  // The page has no items; its template id and its title are all the sheet gets from it.
  explicit HelpPage(int32_t id) : CKVPropertyPage(KVDialogTemplate{id, u"Page", 100, 50, {}}) {}
};

// Answers the help of the active page by its position, as the program's sheets do.
class PagedHelpSheet : public CKVPropertySheet {
 public:
  PagedHelpSheet() : CKVPropertySheet(u"Text", nullptr) {}
  int32_t GetHelpId() const override {
    switch (GetActiveIndex()) {
      case 0: return 18900;
      case 1: return 505;
      default: return m_helpId;
    }
  }
};

TEST_F(DialogHelpTest, SheetsHaveTheHelpButtonAndAnswerByTheirActivePage) {
  PagedHelpSheet sheet;
  // The order of adding fixes the positions 0 and 1 that GetHelpId switches on, so the pages
  // cannot be swapped without changing it.
  sheet.AddPage(std::make_unique<HelpPage>(18900));
  sheet.AddPage(std::make_unique<HelpPage>(505));
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<PagedHelpSheet&>(shown);
    ASSERT_NE(paged.GetHelpButton(), nullptr);
    QTest::mouseClick(paged.GetHelpButton(), Qt::LeftButton);
    paged.SetActivePage(1);
    QTest::keyClick(&paged, Qt::Key_F1);
    paged.OnOK();
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  // One entry comes from the button on page 0 (id 18900), the other from F1 on page 1 (id 505);
  // both ids lead to the same page.
  EXPECT_EQ(scope.helpViewer.pages, (std::vector<std::u16string>{u"DlgMTextProp.htm", u"DlgMTextProp.htm"}));

  // A sheet that does not answer by page has no help, though it shows the button.
  CKVPropertySheet plain(u"Plain", nullptr);
  plain.AddPage(std::make_unique<HelpPage>(112));
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto& plainSheet = dynamic_cast<CKVPropertySheet&>(shown);
    ASSERT_NE(plainSheet.GetHelpButton(), nullptr);
    EXPECT_TRUE(plainSheet.GetHelpButton()->isVisible());
    QTest::mouseClick(plainSheet.GetHelpButton(), Qt::LeftButton);
    plainSheet.OnOK();
  });
  plain.DoModal();
  // Still the two pages from the first sheet, so the click on the plain sheet's button added none.
  EXPECT_EQ(scope.helpViewer.pages.size(), 2u);
}

}  // namespace
