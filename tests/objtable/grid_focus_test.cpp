// The cell focus: what a point hits, clicks on titles and cells, the arrow keys across grids, and
// the focus kept through a rebuild after rows went.
#include <QMouseEvent>

#include "toolkit/commands/command_ids.h"

#include "tests/objtable/table_fixture.h"

namespace {

// Drives a CGridView by hit tests, mouse clicks, key presses and rebuilds, and compares the focus
// as a triple of section, row and column. FirstCell and LastCell ask the grids for real cells, so
// few positions are fixed in the tests. Section indices belong to one build of the table, so tests
// that look for a certain grid find it by its kind. The last test instead records what the view's
// command updates do to menu items and buttons.
int32_t IndexOfKind(const CGridView& view, int32_t kind) {
  for (int32_t i = 0; i < view.GetSectionCount(); ++i) {
    // The lowest index wins when several grids have the same kind, as a shape with more than one
    // outline has.
    if (view.GetSection(i)->GetSectionBit() == kind) return i;
  }
  return -1;
}

// One focus position. A row and column of -1 mean that the grid itself has the focus and no cell
// in it. The defaulted comparison lets EXPECT_EQ check all three numbers at once.
struct KVCell {
  int32_t section;
  int32_t row;
  int32_t column;
  bool operator==(const KVCell&) const = default;
};

KVCell FocusOf(const CGridView& view) { return {view.GetFocusedSection(), view.GetFocusedRow(), view.GetFocusedColumn()}; }

// GoogleTest finds this operator through the type's namespace and prints a failed focus as (1, -1,
// -1) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const KVCell& cell) {
  return out << "(" << cell.section << ", " << cell.row << ", " << cell.column << ")";
}

// A selectable cell of the grid: not a caption.
KVCell FirstCell(const CGridView& view, int32_t section, bool rowOrder) {
  KVCell cell{section, 0, 0};
  // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a function
  // that returns one. A grid with no editable cell is reported as a failure and the test goes on.
  EXPECT_TRUE(view.GetSection(section)->FirstEditable(rowOrder, cell.row, cell.column));
  return cell;
}
// The order decides which cell is last: with rowOrder true it is the one where Right leaves the
// grid, with false the one where Down does.
KVCell LastCell(const CGridView& view, int32_t section, bool rowOrder) {
  KVCell cell{section, 0, 0};
  EXPECT_TRUE(view.GetSection(section)->LastEditable(rowOrder, cell.row, cell.column));
  return cell;
}

TEST_F(ObjectTableTest, APointHitsTitlesCaptionsAndCellsOfTheRightGrid) {
  auto view = MakeView({900, 700});
  // The cases rest on this: a title hit means collapse on the focused grid but only a title on
  // another one.
  ASSERT_EQ(view->GetFocusedSection(), 0);
  const KVCell cell = FirstCell(*view, 1, true);
  struct Case {
    const char* what;
    QPoint point;
    int32_t code;
    int32_t section;
  };
  // The gap point lies two pixels above the second grid, inside the five pixels between grids. The
  // margin point at x = 2 is left of the grids, which start at x = 5.
  const QRect second = view->GetSectionRect(1);
  const Case cases[] = {
      {"the focused grid's title", TitleOf(*view, 0), kTableHitCollapse, 0},
      {"another grid's title", TitleOf(*view, 1), kTableHitTitle, 1},
      {"a property cell", CellCentre(*view, 1, cell.row, cell.column), kTableHitProperty, 1},
      {"a row's number", CellCentre(*view, 1, cell.row, 0), kTableHitCaption, 1},
      {"the gap between grids", QPoint(20, second.top() - 2), kTableHitNone, -1},
      {"the margin", QPoint(2, 20), kTableHitNone, -1},
  };
  for (const Case& c : cases) {
    // HitTest reports "no section" as -1, so the variables start at -2 to show that it really
    // wrote the result.
    int32_t section = -2;
    int32_t row = -2;
    int32_t column = -2;
    EXPECT_EQ(view->HitTest(c.point, section, row, column), c.code) << c.what;
    EXPECT_EQ(section, c.section) << c.what;
  }
  view->GetSection(0)->SetCollapsed(true);
  view->RecalcLayout();
  int32_t section = 0;
  int32_t row = 0;
  int32_t column = 0;
  // The same title, still focused but now collapsed, gives the opposite action.
  EXPECT_EQ(view->HitTest(TitleOf(*view, 0), section, row, column), kTableHitExpand);
}

TEST_F(ObjectTableTest, ClickingTheFocusedTitleCollapsesAndExpandsItsGrid) {
  auto view = MakeView({900, 700});
  view->show();
  const int fullHeight = view->GetSection(1)->GetHeight();
  // If the grid were no taller than its title row, collapsing it would change nothing and the
  // checks below would prove nothing.
  ASSERT_GT(fullHeight, kGridRowHeight);
  const int thirdTop = view->GetSectionRect(2).top();

  // The first click on another grid's title only focuses it.
  QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, TitleOf(*view, 1));
  EXPECT_EQ(FocusOf(*view), (KVCell{1, -1, -1}));
  EXPECT_FALSE(view->GetSection(1)->IsCollapsed());

  // The title has the focus from the first click, so the same click now collapses the grid.
  QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, TitleOf(*view, 1));
  EXPECT_TRUE(view->GetSection(1)->IsCollapsed());
  EXPECT_EQ(view->GetSectionRect(1).height(), kGridRowHeight);
  // The grids below move up by exactly the height given up, with the gap between them unchanged.
  EXPECT_EQ(view->GetSectionRect(2).top(), thirdTop - (fullHeight - kGridRowHeight));

  // The right button works alike.
  QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, TitleOf(*view, 1));
  EXPECT_FALSE(view->GetSection(1)->IsCollapsed());
  EXPECT_EQ(view->GetSectionRect(2).top(), thirdTop);
}

TEST_F(ObjectTableTest, ClickingACellFocusesItAndClickingItsRowNumberFocusesTheGrid) {
  auto view = MakeView({900, 700});
  view->show();
  const KVCell cell = FirstCell(*view, 1, true);
  QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(*view, 1, cell.row, cell.column));
  EXPECT_EQ(FocusOf(*view), cell);
  // The active mark has to leave the old grid as well as reach the new one.
  EXPECT_TRUE(view->GetSection(1)->IsActive());
  EXPECT_FALSE(view->GetSection(0)->IsActive());

  const int32_t other = 2;
  const KVCell numbered = FirstCell(*view, other, true);
  int32_t section = 0;
  int32_t row = 0;
  int32_t column = 0;
  // Makes sure the point is on a caption, so that the click below tests a row number and not a
  // property cell.
  ASSERT_EQ(view->HitTest(CellCentre(*view, other, numbered.row, 0), section, row, column), kTableHitCaption);
  QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(*view, other, numbered.row, 0));
  EXPECT_EQ(view->GetFocusedSection(), other);
  // The section changes but no cell is chosen, the same state that a click on a title leaves.
  EXPECT_FALSE(view->HasFocusedCell());
}

TEST_F(ObjectTableTest, ArrowsMoveThroughAGridAndOnIntoTheNextVisibleOne) {
  auto view = MakeView({900, 700});
  const int32_t count = view->GetSectionCount();
  // With four grids the last one is different from the grids 0, 1 and 2 used below.
  ASSERT_GE(count, 4);
  struct Case {
    const char* what;
    KVCell from;
    int key;
    KVCell to;
  };
  // Right enters the next grid at its first cell in column order, the same cell that Down reaches.
  // Going back differs: Up lands on the last cell in column order and Left on the last in row
  // order. At either end of the table the focus stays where it is and does not wrap.
  const Case cases[] = {
      {"Down past a grid's last cell", LastCell(*view, 0, false), Qt::Key_Down, FirstCell(*view, 1, false)},
      {"Right past a grid's last cell", LastCell(*view, 0, true), Qt::Key_Right, FirstCell(*view, 1, false)},
      {"Up past a grid's first cell", FirstCell(*view, 1, false), Qt::Key_Up, LastCell(*view, 0, false)},
      {"Left past a grid's first cell", FirstCell(*view, 1, true), Qt::Key_Left, LastCell(*view, 0, true)},
      {"Up at the first cell of all", FirstCell(*view, 0, false), Qt::Key_Up, FirstCell(*view, 0, false)},
      {"Down at the last cell of all", LastCell(*view, count - 1, false), Qt::Key_Down, LastCell(*view, count - 1, false)},
  };
  for (const Case& c : cases) {
    // Each row puts the focus on its own starting cell, so a wrong move in one row does not spoil
    // the next.
    view->SelectCell(c.from.section, c.from.row, c.from.column);
    view->HandleKey(c.key, Qt::NoModifier, {});
    EXPECT_EQ(FocusOf(*view), c.to) << c.what;
  }

  // A hidden grid offers no cell: Down goes over it.
  view->GetSection(1)->SetVisible(false);
  view->RecalcLayout();
  const KVCell last = LastCell(*view, 0, false);
  view->SelectCell(last.section, last.row, last.column);
  view->HandleKey(Qt::Key_Down, Qt::NoModifier, {});
  EXPECT_EQ(FocusOf(*view), FirstCell(*view, 2, false));
}

TEST_F(ObjectTableTest, AFocusedCellBelowTheViewIsScrolledIntoSight) {
  auto view = MakeView({300, 150});
  const int32_t last = view->GetSectionCount() - 1;
  const KVCell cell = LastCell(*view, last, true);
  view->SelectCell(cell.section, cell.row, cell.column);
  // Asked for only after SelectCell, since scrolling moves the cell within the view.
  const QPoint centre = CellCentre(*view, cell.section, cell.row, cell.column);
  EXPECT_TRUE(view->ClientRect().contains(centre)) << centre.x() << "," << centre.y();
}

TEST_F(ObjectTableTest, RebuildKeepsTheFocusedRowOrMovesUpWhenTheLastRowWent) {
  for (int i = 0; i < 3; ++i) m_shape->AddVariableRow(nullptr, i);
  auto view = MakeView({900, 700});
  const int32_t section = IndexOfKind(*view, kSectionVariables);
  ASSERT_GE(section, 0);
  // Row 0 comes on top of the three variables, so variable i stands in row i + 1. Deleting
  // variable 1 below therefore removes row 2, the focused one.
  ASSERT_EQ(view->GetSection(section)->RowCount(), 4);
  const KVCell middle = FirstCell(*view, section, true);
  view->SelectCell(section, 2, middle.column);

  // The focused row goes: the row below takes its place and keeps the focus.
  ASSERT_TRUE(m_shape->DeleteVariableRow(nullptr, 1));
  view->Rebuild();
  EXPECT_EQ(FocusOf(*view), (KVCell{section, 2, middle.column}));

  // Now the focused row is the last one; when it goes, the focus moves to the row above.
  ASSERT_TRUE(m_shape->DeleteVariableRow(nullptr, 1));
  // Rows 0 and 1 are left, so the old focus row 2 no longer exists. The column is kept while the
  // row drops to 1.
  view->Rebuild();
  EXPECT_EQ(FocusOf(*view), (KVCell{section, 1, middle.column}));
}

TEST_F(ObjectTableTest, RebuildGivesCollapsedAndHiddenGridsTheirStateBack) {
  auto view = MakeView({900, 700});
  view->GetSection(1)->SetCollapsed(true);
  view->GetSection(2)->SetVisible(false);
  // The kinds are noted before the rebuild, because afterwards the grids are found by kind and not
  // by their old index.
  const int32_t kindOne = view->GetSection(1)->GetSectionBit();
  const int32_t kindTwo = view->GetSection(2)->GetSectionBit();
  view->SelectCell(FirstCell(*view, 0, true).section, FirstCell(*view, 0, true).row, FirstCell(*view, 0, true).column);
  const KVCell before = FocusOf(*view);
  view->Rebuild();
  EXPECT_TRUE(view->GetSection(IndexOfKind(*view, kindOne))->IsCollapsed());
  EXPECT_FALSE(view->GetSection(IndexOfKind(*view, kindTwo))->IsVisible());
  EXPECT_EQ(FocusOf(*view), before);
  // The focus numbers alone are not enough: the rebuilt grid also has to be marked active.
  EXPECT_TRUE(view->GetSection(before.section)->IsActive());
}

TEST_F(ObjectTableTest, ChangingTheDisplayModeReachesEveryGridAndTheNextTable) {
  auto view = MakeView({400, 300});
  view->OnViewValues();
  for (const auto& grid : view->GetSections()) EXPECT_FALSE(grid->IsFormulaMode());
  // A view made afterwards starts in the mode last chosen, so the choice is kept outside the
  // single view.
  EXPECT_FALSE(MakeView({100, 100})->IsFormulaMode());
  view->OnViewFormulas();
  for (const auto& grid : view->GetSections()) EXPECT_TRUE(grid->IsFormulaMode());
  EXPECT_TRUE(MakeView({100, 100})->IsFormulaMode());
}

}  // namespace

namespace {

// The state an update gives a menu item or button.
class KVRecordedCmdUI : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int state) override { checked = state; }
  // Starts at false, so a true value can only come from an Enable call.
  bool enabled = false;
  // Stays at -1 until SetCheck is called, which tells "no check set" from "unchecked", 0.
  int checked = -1;
};

TEST_F(ObjectTableTest, TheBarsButtonsAndEditBoxStayEnabledAndTheModeItemsShowTheMode) {
  auto view = MakeView({400, 300});
  // Set explicitly, because the mode carries over from one view to the next and an earlier test
  // could have left the other one.
  view->OnViewFormulas();
  struct Case {
    uint32_t id;
    int checked;
  };
  const Case cases[] = {
      {kCommandTableCancel, -1},   {kCommandTableAccept, -1},  {kCommandTableEditBox, -1},
      {kCommandTableEditChanged, -1}, {kCommandTableValues, 0}, {kCommandTableFormulas, 1},
  };
  for (const Case& c : cases) {
    KVRecordedCmdUI ui(c.id);
    // The return value says that the view took the command; an item may be enabled only if the
    // view answered for it.
    EXPECT_TRUE(view->OnUpdateCommand(ui)) << c.id;
    EXPECT_TRUE(ui.enabled) << c.id;
    EXPECT_EQ(ui.checked, c.checked) << c.id;
  }
}

}  // namespace
