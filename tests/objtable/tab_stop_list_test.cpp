// The text sheet's list of tab stops: rows in their places with both texts, and one selected row.
#include <QTreeWidgetItem>

#include "objtable/tab_stop_list.h"
#include "tests/app/support/app_qt_application.h"

#include <gtest/gtest.h>

namespace {

// Joins both texts of each row with a bar, in display order, so one comparison checks texts,
// places and count together.
std::vector<std::u16string> Rows(const CTabStopListCtrl& list) {
  std::vector<std::u16string> rows;
  for (int32_t row = 0; row < list.GetRowCount(); ++row) rows.push_back(list.GetText(row, 0) + u"|" + list.GetText(row, 1));
  return rows;
}

TEST(TabStopList, RowsGoWhereAskedWithBothTexts) {
  EnsureAppQtApplication();
  CTabStopListCtrl list;
  struct Case {
    int32_t index;
    const char16_t* position;
    const char16_t* alignment;
    int32_t answer;
  };
  const Case cases[] = {
      {0, u"10 mm", u"Left", 0},
      {1, u"30 mm", u"Right", 1},
      {1, u"20 mm", u"Centre", 1},  // between the two
      {9, u"40 mm", u"Decimal", 3},  // past the end: appended
      {-1, u"bad", u"bad", -1},
  };
  // The cases build on each other, and the answer is the index where the row landed. Inserting at
  // 1 the second time pushes 30 mm down to 2; index 9 with three rows present gives 3; -1 is
  // refused and adds nothing.
  for (const Case& c : cases) EXPECT_EQ(list.InsertRow(c.index, c.position, c.alignment), c.answer) << c.index;
  EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"10 mm|Left", u"20 mm|Centre", u"30 mm|Right", u"40 mm|Decimal"}));

  list.SetSecondColumnText(2, u"Left");
  // Only rows 0 to 3 exist, so this text is dropped and no row is made for it.
  list.SetSecondColumnText(7, u"ignored");
  EXPECT_EQ(list.GetText(2, 1), u"Left");
  EXPECT_EQ(list.GetRowCount(), 4);
}

TEST(TabStopList, SelectingARowLeavesItTheOnlySelectedAndFocusedOne) {
  EnsureAppQtApplication();
  CTabStopListCtrl list;
  for (int32_t i = 0; i < 4; ++i) list.InsertRow(i, u"p", u"a");
  EXPECT_EQ(list.GetSelectedIndex(), -1);
  list.topLevelItem(0)->setSelected(true);
  list.topLevelItem(3)->setSelected(true);
  // With several rows selected, the lowest index is the answer.
  EXPECT_EQ(list.GetSelectedIndex(), 0);

  list.SelectRow(2);
  EXPECT_EQ(list.GetSelectedIndex(), 2);
  EXPECT_EQ(list.selectedItems().size(), 1);
  EXPECT_EQ(list.currentItem(), list.topLevelItem(2));

  // An index past the end clears the selection instead of keeping row 2.
  list.SelectRow(10);
  EXPECT_EQ(list.GetSelectedIndex(), -1);
}

TEST(TabStopList, TheColumnsShareTheWidthSixtyToForty) {
  EnsureAppQtApplication();
  CTabStopListCtrl list;
  list.resize(300, 200);
  list.show();
  const int width = list.viewport()->width();
  // The share is taken from the viewport, not from the widget's 300. Whole-number division rounds
  // down: a viewport of 298 gives 178 and 119, one pixel short of the full width.
  EXPECT_EQ(list.columnWidth(0), width * 60 / 100);
  EXPECT_EQ(list.columnWidth(1), width * 40 / 100);
}

}  // namespace
