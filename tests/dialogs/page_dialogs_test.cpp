// The page dialogs as a user drives them: the properties dialog refuses a blank or taken name and
// offers only other background pages, the chooser starts at the current page, and the reorder
// list moves rows by its arrows and by dragging, then OK moves the pages as one undo step.
#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/pages/page_choose_dialog.h"
#include "dialogs/pages/page_props_dialog.h"
#include "dialogs/pages/page_reorder_dialog.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

struct PageSpec {
  const char16_t* name;
  bool background;
};

// A document of the pages in order (the new document's own page renamed to the first).
class PagesDocument {
 public:
  // The new document already has one page, which takes the first name; each later page is appended
  // by the -1. The reorder tests rely on this setup leaving nothing to undo.
  explicit PagesDocument(std::initializer_list<PageSpec> pages) {
    document.InitNewDocument();
    bool first = true;
    for (const PageSpec& spec : pages) {
      CKVPage* page = document.GetPageAt(0);
      if (!first) page = document.InsertPage(CKVPage::CreatePage(document.NewPageId(), &document), -1, false);
      first = false;
      page->SetName(spec.name);
      page->SetBackground(spec.background);
    }
  }
  // Names in document order, for comparing the order before and after OK and Undo.
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < document.GetPageCount(); ++i) names.push_back(document.GetPageAt(i)->GetName());
    return names;
  }
  // The dialogs get this document's address, so a PagesDocument has to outlive the dialogs made on
  // it.
  CKVDocument document;
};

// An id that is no combo box gives an empty vector, so a wrong id shows up as a failed comparison
// rather than a crash.
std::vector<std::u16string> ComboRows(const QWidget& dialog, int32_t id) {
  auto* combo = qobject_cast<QComboBox*>(ItemOf(dialog, id));
  std::vector<std::u16string> rows;
  for (int i = 0; combo != nullptr && i < combo->count(); ++i) rows.push_back(combo->itemText(i).toStdU16String());
  return rows;
}

class PageDialogsTest : public ::testing::Test {
 protected:
  // Texts of the messages told so far, in order. They pile up in the scope's message host, so a
  // test that checks several cases clears them between cases.
  std::vector<std::u16string> Messages() const {
    std::vector<std::u16string> texts;
    for (const ShownMessage& m : scope.messageHost.messages) texts.push_back(m.text);
    return texts;
  }
  DialogTestScope scope;
};

// The message is compared whole, including the page name quoted inside it.
struct RefusedNameCase {
  const char* what;
  const char16_t* typed;
  const char16_t* message;
};

TEST_F(PageDialogsTest, ABlankOrTakenNameIsRefusedWithTheFocusOnTheName) {
  const RefusedNameCase cases[] = {
      {"empty", u"", kPageNameEmptyMessage},
      {"only spaces", u"   ", kPageNameEmptyMessage},
      {"another page's name", u"Plan", u"A page named \"Plan\" already exists."},
  };
  PagesDocument pages({{u"Cover", false}, {u"Plan", false}});
  for (const RefusedNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the comparison below would also see the messages of the earlier cases.
    scope.messageHost.messages.clear();
    CDlgPageProps dialog(&pages.document, kAppStringPageProperties);
    // The caller fills these in before DoModal: the name shown at first and the index of the page
    // being edited.
    dialog.m_pageName = u"Cover";
    dialog.m_currentPageIndex = 0;
    // The function is queued before DoModal because DoModal doesn't return until the dialog
    // closes; it runs while the dialog is shown. As the refused OK leaves the dialog open, it has
    // to end with Cancel.
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kPageNameEdit, QString::fromStdU16String(c.typed));
      Click(shown, kIdOk);
      EXPECT_TRUE(shown.isVisible()) << "the dialog stays open";
      EXPECT_TRUE(ItemOf(shown, kPageNameEdit)->hasFocus());
      Click(shown, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // One message per case: Cancel adds none of its own.
    EXPECT_EQ(Messages(), std::vector<std::u16string>{c.message});
    // The typed name does not reach the member when the dialog is cancelled.
    EXPECT_EQ(dialog.m_pageName, u"Cover");
  }
}

TEST_F(PageDialogsTest, ThePagesOwnNameAndANewOneAreTaken) {
  PagesDocument pages({{u"Cover", false}, {u"Plan", false}});
  // Plan is the name of the edited page itself, at index 1, so it doesn't count as taken; Site
  // belongs to no page. Either one passes on the first OK.
  for (const char16_t* typed : {u"Plan", u"Site"}) {
    CDlgPageProps dialog(&pages.document, kAppStringPageProperties);
    dialog.m_pageName = u"Plan";
    dialog.m_currentPageIndex = 1;
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      EXPECT_EQ(shown.windowTitle(), QStringLiteral("Page Properties"));
      TypeInto(shown, kPageNameEdit, QString::fromStdU16String(typed));
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_pageName, typed);
  }
  // Messages are not cleared between the two names, so this covers both.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PageDialogsTest, TheBackgroundListOffersOtherBackgroundPagesUntilThePageBecomesOne) {
  PagesDocument pages({{u"Frame", true}, {u"Plan", false}, {u"Grid", true}, {u"Site", false}});
  CDlgPageProps dialog(&pages.document, kAppStringPageProperties);
  // Grid is edited as a background page, but m_makeBackground is left at its default, so the check
  // box starts off.
  dialog.m_pageName = u"Grid";
  dialog.m_currentPageIndex = 2;
  // The background is given as a page id, not an index. Frame's id selects row 1 of the combo, as
  // row 0 is None.
  dialog.m_backgroundPageId = pages.document.GetPageAt(0)->GetId();
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    // Never the page itself, never a normal page; the page's background chosen.
    EXPECT_EQ(ComboRows(shown, kPageBackgroundList), (std::vector<std::u16string>{u"None", u"Frame"}));
    auto* list = qobject_cast<QComboBox*>(ItemOf(shown, kPageBackgroundList));
    EXPECT_EQ(list->currentIndex(), 1);
    // The check box is clicked three times in all. The first click turns it on, leaving None alone
    // in a disabled list; the second turns it off and brings Frame back; the third, just before
    // OK, leaves it on.
    Click(shown, kPageMakeBackgroundCheck);
    EXPECT_EQ(ComboRows(shown, kPageBackgroundList), std::vector<std::u16string>{u"None"});
    EXPECT_FALSE(list->isEnabled());
    Click(shown, kPageMakeBackgroundCheck);
    EXPECT_EQ(ComboRows(shown, kPageBackgroundList), (std::vector<std::u16string>{u"None", u"Frame"}));
    EXPECT_TRUE(list->isEnabled());
    Click(shown, kPageMakeBackgroundCheck);
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(dialog.m_makeBackground);
  // Page id 0 stands for None: becoming a background page drops the background Frame that was set
  // above.
  EXPECT_EQ(dialog.m_backgroundPageId, 0);
}

TEST_F(PageDialogsTest, TheChooserStartsAtTheCurrentPageAndAnswersThePicked) {
  PagesDocument pages({{u"Cover", false}, {u"Plan", false}, {u"Site", false}});
  CDlgPageOther dialog(&pages.document, kAppStringGoToPage);
  // The same member carries the index in and out: 1 going in selects Plan, and the Down key moves
  // on to Site, so 2 comes back.
  dialog.m_selectedIndex = 1;
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Go to Page"));
    EXPECT_EQ(ComboRows(shown, kPageChooseList), (std::vector<std::u16string>{u"Cover", u"Plan", u"Site"}));
    auto* list = qobject_cast<QComboBox*>(ItemOf(shown, kPageChooseList));
    EXPECT_EQ(list->currentIndex(), 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.m_selectedIndex, 2);
}

// The reorder dialog's arrows, up first.
QToolButton* Arrow(const QWidget& shown, bool up) {
  // The arrows have no ids of their own, so they are found as tool buttons inside their item and
  // told apart by direction.
  const QList<QToolButton*> arrows = ItemOf(shown, kPageReorderArrows)->findChildren<QToolButton*>();
  for (QToolButton* arrow : arrows) {
    if (arrow->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow)) return arrow;
  }
  return nullptr;
}

// The order the dialog is working on; the document keeps its own order until OK.
std::vector<std::u16string> RowNames(CPageListCtrl& list) {
  std::vector<std::u16string> names;
  for (int32_t row = 0; row < list.GetRowCount(); ++row) names.push_back(list.GetRowName(row));
  return names;
}

QPoint RowCentre(QTreeWidget& list, int row) { return list.visualItemRect(list.topLevelItem(row)).center(); }

// The press picks up the row and the release drops it. Both ends are viewport coordinates, as
// RowCentre gives them.
void DragRow(QTreeWidget& list, int from, QPoint to) {
  QWidget* viewport = list.viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(list, from));
  QTest::mouseMove(viewport, to);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

TEST_F(PageDialogsTest, TheArrowsAndADragMoveTheSelectedRowsAndOkMovesThePagesAsOneStep) {
  PagesDocument pages({{u"A", false}, {u"B", false}, {u"C", false}, {u"D", false}});
  CDlgPageReorder dialog(&pages.document);
  // Set before DoModal, so that row 1, page B, has the focus when the dialog opens.
  dialog.SetCurrentPage(1);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CPageListCtrl& rows = dialog.GetPageList();
    QTreeWidget& list = *rows.List();
    EXPECT_EQ(rows.GetFocusedRow(), 1);
    // B to the top; at the top the up arrow does nothing.
    Arrow(shown, true)->click();
    // The first click took B from row 1 to row 0; this one finds it already at the top.
    Arrow(shown, true)->click();
    EXPECT_EQ(RowNames(rows), (std::vector<std::u16string>{u"B", u"A", u"C", u"D"}));
    // B and C together go down a row; once C is at the bottom neither moves further.
    list.topLevelItem(2)->setSelected(true);
    // B at row 0 and C at row 2 are both selected. The first click gives A, B, D, C with C at the
    // bottom. In the other two clicks B could still move, but it stays, so the selected rows keep
    // their distance.
    for (int i = 0; i < 3; ++i) Arrow(shown, false)->click();
    EXPECT_EQ(RowNames(rows), (std::vector<std::u16string>{u"A", u"B", u"D", u"C"}));
    // Dragging D onto A's row puts it first; a drop below every row changes nothing.
    DragRow(list, 2, RowCentre(list, 0));
    // Only D moves, although B and C were selected before the drag.
    EXPECT_EQ(RowNames(rows), (std::vector<std::u16string>{u"D", u"A", u"B", u"C"}));
    DragRow(list, 0, QPoint(5, list.viewport()->height() - 2));
    EXPECT_EQ(RowNames(rows), (std::vector<std::u16string>{u"D", u"A", u"B", u"C"}));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(pages.Names(), (std::vector<std::u16string>{u"D", u"A", u"B", u"C"}));
  // One Undo restores the whole order and a second finds nothing, so all the page moves were
  // recorded as a single step.
  ASSERT_TRUE(pages.document.Undo());
  EXPECT_EQ(pages.Names(), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
  EXPECT_FALSE(pages.document.Undo());
}

TEST_F(PageDialogsTest, ReorderingWithoutAChangeRecordsNothing) {
  for (const bool singlePage : {true, false}) {
    SCOPED_TRACE(singlePage);
    // Whichever operand is chosen is built directly in pages, without a copy, so the document
    // address its pages were created with stays right.
    PagesDocument pages = singlePage ? PagesDocument({{u"Only", false}}) : PagesDocument({{u"A", false}, {u"B", false}});
    CDlgPageReorder dialog(&pages.document);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      // Down and back up again: the order the document has.
      Arrow(shown, false)->click();
      // A single page has nowhere to go in either direction; with two pages this click takes back
      // the one before. Either way OK finds the document's own order and leaves nothing to undo.
      Arrow(shown, true)->click();
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_FALSE(pages.document.Undo());
  }
}

}  // namespace
