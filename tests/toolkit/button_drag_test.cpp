// Dragging buttons between bars while customising: move, Ctrl-copy, drop off every bar, Escape,
// and data that is not a button.
#include <vector>

#include <QDrag>
#include <QImage>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include "toolkit/bars/button_drag.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit_test_environment.h"

namespace {

// What a button drag offers, as the bar starts it.
constexpr Qt::DropActions kButtonDragActions = Qt::MoveAction | Qt::CopyAction;

// Customise mode and the drag runner are static state shared by the bars, so TearDown resets both
// before the base class cleans up. Bars are created with m_frame as parent; the tests that loop
// over cases delete theirs, so the next case starts with fresh ones.
class ButtonDragTest : public ToolkitTest {
 protected:
  // Lays out a bar holding the given commands. The 40 extra pixels leave an empty stretch behind
  // the last button for drops past the end, and PlaceButtons runs once the geometry is set because
  // the tests aim by the item rectangles.
  CKVSToolBar* MakeDragBar(std::vector<uint32_t> commands, int top) {
    auto* bar = new CKVSToolBar(&m_frame);
    bar->CreateEx(kCbrsAlignTop);
    bar->SetButtons(commands.data(), static_cast<int>(commands.size()), true);
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, top, size.cx + 40, size.cy);
    bar->PlaceButtons();
    return bar;
  }
  // Command ids in bar order; a separator reads as 0.
  static std::vector<uint32_t> Ids(const CKVSToolBar* bar) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < bar->GetCount(); ++i) ids.push_back(bar->GetItemID(i));
    return ids;
  }
  static QPoint Middle(const CKVSToolBar* bar, int index) {
    const RECT r = bar->GetItemRect(index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Stands in for the platform's drag loop: the drag enters `target` (none: it ends off every
  // bar) at `at` and drops there with the modifiers.
  static void DropOn(CKVSToolBar* target, QPoint at, Qt::KeyboardModifiers modifiers, bool escape = false) {
    // The captures are copies because the runner is called later, from inside PullButton, when
    // DropOn has already returned.
    SetButtonDragRunner([=](QDrag& drag) {
      KVSButtonDragResult result;
      // Neither leaving the bars nor Escape sends an event, so this flag tells the source which of
      // them happened: without it the button is removed, with it the button stays.
      result.escapePressed = escape;
      if (target == nullptr || escape) return result;
      QDragEnterEvent enter(at, kButtonDragActions, drag.mimeData(), Qt::LeftButton, modifiers);
      QApplication::sendEvent(target, &enter);
      if (!enter.isAccepted()) return result;
      QDropEvent drop(QPointF(at), kButtonDragActions, drag.mimeData(), Qt::LeftButton, modifiers);
      QApplication::sendEvent(target, &drop);
      // The target picks the action while handling the drop, for instance a copy when Ctrl is
      // held, and the source acts on that answer: a move takes the button out of it, a copy leaves
      // it.
      if (drop.isAccepted()) result.action = drop.dropAction();
      return result;
    });
  }
  // Presses on the button and pulls it past the drag distance, as a user does.
  static void PullButton(CKVSToolBar* bar, int index) {
    // The pull goes straight down and does not say where the button lands; that point comes from
    // DropOn.
    const QPoint from = Middle(bar, index);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(bar, from + QPoint(0, 12));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 12));
  }
  void TearDown() override {
    SetButtonDragRunner(nullptr);
    CKVSToolBar::EnableCustomizeMode(false);
    ToolkitTest::TearDown();
  }
  QWidget m_frame;
};

struct ButtonDragCase {
  const char* name;
  bool toOtherBar;
  Qt::KeyboardModifiers modifiers;
  bool escape;
  std::vector<uint32_t> sourceAfter;
  std::vector<uint32_t> targetAfter;
};

TEST_F(ButtonDragTest, DraggedButtonMovesCopiesOrGoesAsAUserExpects) {
  const ButtonDragCase cases[] = {
      {"move", true, Qt::NoModifier, false, {1, 3}, {20, 2, 21}},
      {"ctrl copies", true, Qt::ControlModifier, false, {1, 2, 3}, {20, 2, 21}},
      {"dropped off every bar", false, Qt::NoModifier, false, {1, 3}, {20, 21}},
      {"escape keeps it", false, Qt::NoModifier, true, {1, 2, 3}, {20, 21}},
  };
  for (const ButtonDragCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSToolBar* source = MakeDragBar({1, 2, 3}, 0);
    CKVSToolBar* target = MakeDragBar({20, 21}, 40);
    m_frame.show();
    ASSERT_TRUE(CKVSToolBar::EnableCustomizeMode(true));
    // Four pixels left of the middle of 21 falls on its left half, so 2 goes in before it: {20,
    // 21} becomes {20, 2, 21}.
    DropOn(c.toOtherBar ? target : nullptr, Middle(target, 1) - QPoint(4, 0), c.modifiers, c.escape);
    PullButton(source, 1);
    EXPECT_EQ(Ids(source), c.sourceAfter);
    EXPECT_EQ(Ids(target), c.targetAfter);
    CKVSToolBar::EnableCustomizeMode(false);
    delete source;
    delete target;
  }
}

TEST_F(ButtonDragTest, MovingWithinOneBarReordersIt) {
  CKVSToolBar* bar = MakeDragBar({1, 2, 3}, 0);
  m_frame.show();
  CKVSToolBar::EnableCustomizeMode(true);
  const RECT last = bar->GetItemRect(2);
  // Five pixels past the last button is the bar's empty tail, so 1 goes behind 3. Source and
  // target are the same bar here, and the result must hold 1 once, at its new place: {2, 3, 1}.
  DropOn(bar, QPoint(last.right + 5, (last.top + last.bottom) / 2), Qt::NoModifier);
  PullButton(bar, 0);
  EXPECT_EQ(Ids(bar), (std::vector<uint32_t>{2, 3, 1}));
}

TEST_F(ButtonDragTest, BarsRefuseDropsOutsideCustomisationAndForeignData) {
  CKVSToolBar* bar = MakeDragBar({1, 2}, 0);
  CKVSButtonMimeData button(*bar->GetButton(0), bar);
  QMimeData text;
  // The text equals a command id on the bar, yet it is refused: the kind of data decides, not what
  // it spells.
  text.setText("2");
  const auto entered = [&](const QMimeData* data) {
    // Qt creates the event ignored, so isAccepted turns true only when the bar takes it.
    QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &enter);
    return enter.isAccepted();
  };
  EXPECT_FALSE(entered(&button));  // not customising
  CKVSToolBar::EnableCustomizeMode(true);
  EXPECT_FALSE(entered(&text));
  EXPECT_TRUE(entered(&button));
  // Without customisation mode pulling a button does nothing.
  CKVSToolBar::EnableCustomizeMode(false);
  bool dragged = false;
  SetButtonDragRunner([&](QDrag&) { dragged = true; return KVSButtonDragResult{}; });
  PullButton(bar, 0);
  EXPECT_FALSE(dragged);
  EXPECT_EQ(Ids(bar), (std::vector<uint32_t>{1, 2}));
}

TEST_F(ButtonDragTest, TheDragShowsItsOwnCursorsForMoveCopyAndRemove) {
  CKVSToolBar* bar = MakeDragBar({1, 2}, 0);
  CKVSToolBar::EnableCustomizeMode(true);
  std::vector<QImage> cursors;
  SetButtonDragRunner([&](QDrag& drag) {
    // The cursors are copied out while the drag object is at hand. IgnoreAction is the state off
    // the bars, where letting go removes the button, so it needs a picture of its own.
    for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::IgnoreAction}) {
      cursors.push_back(drag.dragCursor(action).toImage());
    }
    KVSButtonDragResult result;
    // Ends the drag as Escape does, so the bar keeps its buttons.
    result.escapePressed = true;
    return result;
  });
  PullButton(bar, 0);
  ASSERT_EQ(cursors.size(), 3u);
  for (const QImage& cursor : cursors) EXPECT_FALSE(cursor.isNull());
  EXPECT_NE(cursors[0], cursors[1]);
  EXPECT_NE(cursors[0], cursors[2]);
  EXPECT_NE(cursors[1], cursors[2]);
}

// Dropping a button on itself edits the separator before it: far enough right adds one, far enough
// left removes it. The cases bracket the distance, as 4 pixels do nothing and 7 are enough. For
// {1, 2, 3}, pulling 2 right by 7 gives {1, 0, 2, 3}, where 0 is the separator.
TEST_F(ButtonDragTest, ADropOnTheButtonsOwnPlaceStartsOrEndsItsGroup) {
  struct OwnPlaceCase {
    const char* name;
    std::vector<uint32_t> before;
    int index;  // the button pulled
    int pull;   // how far right of where it was pressed it is dropped
    std::vector<uint32_t> after;
  };
  const OwnPlaceCase cases[] = {
      {"pulled right starts a group", {1, 2, 3}, 1, 7, {1, 0, 2, 3}},
      {"pulled right again keeps one separator", {1, 0, 2, 3}, 2, 7, {1, 0, 2, 3}},
      {"pulled left joins the group before", {1, 0, 2, 3}, 2, -7, {1, 2, 3}},
      {"pulled left without a group changes nothing", {1, 2, 3}, 1, -7, {1, 2, 3}},
      {"a short pull changes nothing", {1, 2, 3}, 1, 4, {1, 2, 3}},
      {"the first button never groups", {1, 2, 3}, 0, 7, {1, 2, 3}},
  };
  for (const OwnPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSToolBar* bar = MakeDragBar({1, 2, 3}, 0);
    // Four ids in before mean that the case starts with a group; the separator goes in at index 1,
    // ahead of 2.
    if (c.before.size() > 3) {
      bar->InsertSeparator(1);
      bar->PlaceButtons();
    }
    ASSERT_EQ(Ids(bar), c.before);
    m_frame.show();
    ASSERT_TRUE(CKVSToolBar::EnableCustomizeMode(true));
    // Still over the button itself, on the side the pull went.
    DropOn(bar, Middle(bar, c.index) + QPoint(c.pull, 0), Qt::NoModifier);
    PullButton(bar, c.index);
    EXPECT_EQ(Ids(bar), c.after);
    CKVSToolBar::EnableCustomizeMode(false);
    delete bar;
  }
}

// The new width is the distance from the box's left side to the release point, so letting go at
// 160 gives 160. A change too small (104 against 100) or a width too small (3) leaves the box as
// it was.
TEST_F(ButtonDragTest, TheRightEdgeOfABoxIsPulledToANewWidth) {
  struct WidthCase {
    const char* name;
    bool customising;
    int releaseFromLeft;  // where the edge is let go, from the box's left side
    int widthAfter;
  };
  constexpr int kWidth = 100;
  const WidthCase cases[] = {
      {"wider", true, 160, 160},
      {"narrower", true, 60, 60},
      {"a slip of a few pixels keeps it", true, 104, kWidth},
      {"too narrow to see keeps it", true, 3, kWidth},
      {"outside customisation nothing is pulled", false, 160, kWidth},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSToolBar* bar = MakeDragBar({1}, 0);
    std::unique_ptr<CKVSToolbarButton> combo = std::make_unique<CKVSToolbarComboBoxButton>(50, -1, 0, kWidth);
    // Taken before the insert, since InsertButton is handed the unique_ptr itself.
    auto* box = static_cast<CKVSToolbarComboBoxButton*>(combo.get());
    ASSERT_EQ(bar->InsertButton(combo, 1), 1);
    const SIZE size = bar->CalcFixedLayout(false, true);
    // The 200 spare pixels keep the release point at 160 inside the bar.
    bar->setGeometry(0, 0, size.cx + 200, size.cy);
    bar->PlaceButtons();
    m_frame.show();
    CKVSToolBar::EnableCustomizeMode(c.customising);
    bool dragged = false;
    SetButtonDragRunner([&](QDrag&) { dragged = true; return KVSButtonDragResult{}; });
    const RECT r = bar->GetItemRect(1);
    const int y = (r.top + r.bottom) / 2;
    // Two pixels inside the right edge: while customising, a press here grabs the edge instead of
    // the button.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(r.right - 2, y));
    QTest::mouseMove(bar, QPoint(r.left + c.releaseFromLeft, y));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(r.left + c.releaseFromLeft, y));
    EXPECT_FALSE(dragged) << "pulling the edge dragged the box away";
    EXPECT_EQ(box->Width(), c.widthAfter);
    EXPECT_EQ(Ids(bar), (std::vector<uint32_t>{1, 50}));
    CKVSToolBar::EnableCustomizeMode(false);
    delete bar;
  }
}

}  // namespace
