// The pieces both panel lists share: the shortened names, the cell under a point, the one
// selected row and the drop target that hands drags to the list.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QTest>

#include "panels/lists/ellipsize_text.h"
#include "panels/lists/list_drop_operations.h"
#include "panels/lists/list_drop_target.h"
#include "panels/lists/report_list.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// A size in pixels, not points, keeps the measured widths independent of the screen's resolution.
QFont ListFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  return font;
}

int Extent(const QFontMetrics& metrics, const std::u16string& text) {
  return metrics.horizontalAdvance(QString::fromStdU16String(text));
}

class EllipsizeTextTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureAppQtApplication(); }
  QFontMetrics m_metrics{ListFont()};
};

// A name needs its own extent plus two pixels of margin, and a width of exactly that much still
// counts as fitting.
TEST_F(EllipsizeTextTest, ANameThatFitsWithItsMarginStaysWhole) {
  const std::u16string name = u"Layer 1";
  const int width = Extent(m_metrics, name) + 2;
  EXPECT_EQ(EllipsizeText(m_metrics, name, width), name);
  // An empty name stays empty even where the margin does not fit; it never turns into dots.
  EXPECT_EQ(EllipsizeText(m_metrics, u"", 0), u"");
  // One pixel less and the margin no longer fits.
  EXPECT_NE(EllipsizeText(m_metrics, name, width - 1), name);
}

// The expected texts are not spelled out, as they depend on the font. Each result is checked by
// its properties: it ends in dots, begins like the name, fits, and would not fit with one
// character more.
TEST_F(EllipsizeTextTest, ALongNameKeepsTheLongestStartThatFitsBeforeTheDots) {
  struct Case {
    std::u16string name;
    int width;
  };
  const std::u16string longName(5000, u'W');
  const Case cases[] = {{u"Background drawings", 60}, {u"Background drawings", 30}, {longName, 68}, {longName, 400}};
  for (const Case& c : cases) {
    const std::u16string shown = EllipsizeText(m_metrics, c.name, c.width);
    // One character and three dots at least. The test must stop here on a shorter text, because
    // the subtraction below would wrap around and substr would throw.
    ASSERT_GE(shown.size(), 4u) << c.width;
    ASSERT_EQ(shown.substr(shown.size() - 3), u"...");
    const std::u16string start = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(c.name.compare(0, start.size(), start), 0);
    EXPECT_LE(Extent(m_metrics, shown) + 2, c.width) << c.width;
    // One more character would not have fitted.
    const std::u16string longer = c.name.substr(0, start.size() + 1) + u"...";
    EXPECT_GT(Extent(m_metrics, longer) + 2, c.width) << c.width;
  }
}

TEST_F(EllipsizeTextTest, WhenNothingFitsTheFirstCharacterAndTheDotsAreStillShown) {
  // The result is wider than the space given: a recognisable start matters more than fitting, down
  // to a width of 0.
  EXPECT_EQ(EllipsizeText(m_metrics, u"Construction", 3), u"C...");
  EXPECT_EQ(EllipsizeText(m_metrics, u"Construction", 0), u"C...");
  // A character outside the basic plane is never cut in half.
  const std::u16string wide = u"\U0001F600\U0001F600\U0001F600\U0001F600";
  // Each of these characters takes two UTF-16 units, so the result is five units long. Keeping one
  // unit before the dots would leave half a surrogate pair.
  EXPECT_EQ(EllipsizeText(m_metrics, wide, 1), std::u16string(u"\U0001F600") + u"...");
}

// A list of three columns 30, 20 and 40 pixels wide over a number of rows (headings short
// enough for those widths: a column is never narrower than its heading).
class ReportListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    m_list.InsertColumn(0, u"N", 30);
    m_list.InsertColumn(1, u"A", 20);
    m_list.InsertColumn(2, u"C", 40);
    // The columns end at x = 90, so a width of 160 leaves an empty strip on the right for the
    // points that hit nothing.
    m_list.resize(160, 120);
    // Row n holds 11 + n, so an item's data can be confused neither with its row number nor with
    // the 0 given for a missing row.
    for (uint32_t data : {11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u}) AppendCallbackRow(m_list, data);
    m_list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  }
  // Takes the height from the middle of the row's rectangle and leaves x as given, so a case
  // varies only the column.
  QPoint InRow(int row, int x) const { return {x, m_list.GetItemRect(row).center().y()}; }

  CKVReportList m_list;
};

TEST_F(ReportListTest, RowsKeepTheirItemDataInAppendOrder) {
  ASSERT_EQ(m_list.GetItemCount(), 10);
  EXPECT_EQ(m_list.GetItemData(0), 11u);
  EXPECT_EQ(m_list.GetItemData(9), 20u);
  EXPECT_EQ(m_list.GetItemData(10), 0u);
}

TEST_F(ReportListTest, APointFindsItsRowAndColumn) {
  struct Case {
    int row, x;
    int wantRow, wantColumn;
  };
  // The columns end at 30, 50 and 90. At x = 50 the hit still goes to the column on the left, and
  // 51 is the first of the next one. At 90 the row is missed and the column is reported as 0.
  const Case cases[] = {
      {0, 0, 0, 0},  {0, 29, 0, 0},  {1, 31, 1, 1}, {2, 50, 2, 1},
      {2, 51, 2, 2}, {3, 89, 3, 2},  {3, 90, -1, 0},  // beyond the last column: no hit
  };
  for (const Case& c : cases) {
    // No case expects -7, so the comparison also proves that the column is written, on a miss as
    // well.
    int column = -7;
    EXPECT_EQ(HitTestListCell(m_list, InRow(c.row, c.x), column), c.wantRow) << c.row << "," << c.x;
    EXPECT_EQ(column, c.wantColumn) << c.row << "," << c.x;
  }
  int column = -7;
  EXPECT_EQ(HitTestListCell(m_list, QPoint(5, m_list.viewport()->height() + 40), column), -1);
}

TEST_F(ReportListTest, SelectingARowOnlyLeavesItTheOneSelectedAndFocused) {
  // Selection and focus start on two different rows, neither of them the target, so both old rows
  // have to be cleared.
  m_list.SetRowState(2, true, false);
  m_list.SetRowState(5, false, true);
  SelectListRowOnly(m_list, 4);
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    EXPECT_EQ(m_list.IsRowSelected(row), row == 4) << row;
    EXPECT_EQ(m_list.IsRowFocused(row), row == 4) << row;
  }
  EXPECT_EQ(m_list.GetNextSelectedRow(), 4);
}

// Records the drag operations it is asked and answers as told.
class RecordingList : public CKVReportList, public IKVListDropOperations {
 public:
  bool OnListDrop(const QMimeData&, Qt::DropAction, QPoint point) override {
    calls += "drop;";
    last = point;
    return true;
  }
  Qt::DropAction OnListDragEnter(const QMimeData&, Qt::KeyboardModifiers, QPoint) override {
    calls += "enter;";
    return answer;
  }
  Qt::DropAction OnListDragOver(const QMimeData&, Qt::KeyboardModifiers, QPoint) override {
    calls += "over;";
    return answer;
  }
  void OnListDragLeave() override { calls += "leave;"; }
  // Ignoring here does not end the drag: it means no scrolling took place, and the target goes on
  // to ask OnListDragOver.
  Qt::DropAction OnListDragScroll(QWidget&, Qt::KeyboardModifiers, QPoint) override {
    calls += "scroll;";
    return Qt::IgnoreAction;
  }

  std::string calls;
  QPoint last;
  // Given for both enter and over. The scroll and drop calls have fixed answers.
  Qt::DropAction answer = Qt::CopyAction;
};

// Plays a whole drag: enter, one move, then the drop, all at the same point. It stops with
// IgnoreAction at the first step the target refuses, and no leave event is sent.
Qt::DropAction DropOnto(QWidget& target, const QMimeData& data, QPoint at) {
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent returns only after the widget has handled the event, so the event can live on the
  // stack and its answer can be read at once.
  QCoreApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &move);
  if (!move.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // The drop carries the action the target settled on in the move, not the one proposed at first.
  drop.setDropAction(move.dropAction());
  QCoreApplication::sendEvent(&target, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST(ListDropTargetTest, DragsReachTheListsOperationsInTheirOrderAndItsAnswerStands) {
  EnsureAppQtApplication();
  struct Case {
    Qt::DropAction answer;
    Qt::DropAction result;
    std::string calls;
  };
  // A copy answer passes every step. An ignore answer refuses the enter event, so DropOnto returns
  // before the move and only "enter;" is recorded.
  const Case cases[] = {
      {Qt::CopyAction, Qt::CopyAction, "enter;scroll;over;drop;"},
      {Qt::IgnoreAction, Qt::IgnoreAction, "enter;"},
  };
  for (const Case& c : cases) {
    RecordingList list;
    CLayerDropTarget target;
    RegisterListDropTarget(list, target);
    list.answer = c.answer;
    QMimeData data;
    // The events go to the viewport, the widget that receives drags in a Qt scroll area. The point
    // must reach the list unchanged, in the viewport's coordinates.
    EXPECT_EQ(DropOnto(*list.viewport(), data, QPoint(7, 9)), c.result);
    EXPECT_EQ(list.calls, c.calls);
    // After a refused drag no drop was recorded, so there is no point to compare.
    if (c.result != Qt::IgnoreAction) EXPECT_EQ(list.last, QPoint(7, 9));
  }
}

TEST(ListDropTargetTest, AWindowThatIsNoDropListTakesNothing) {
  EnsureAppQtApplication();
  // Registering such a list is allowed; the refusal comes only when something is dragged onto it.
  CKVReportList plain;  // a list without the drag operations
  CPageNavDropTarget target;
  RegisterListDropTarget(plain, target);
  QMimeData data;
  EXPECT_EQ(DropOnto(*plain.viewport(), data, QPoint(3, 3)), Qt::IgnoreAction);
}

}  // namespace
