// The drop-down tool-bar button: a short click runs the current command, holding it drops down
// the source bar's buttons, and choosing one makes it current.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "toolkit/archived_object.h"
#include "toolkit/buttons/drop_down_button.h"
#include "toolkit/command_window.h"
#include "toolkit/record_archive.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Builds a hidden source bar and a second bar with one drop-down button, then drives that button
// with synthetic mouse events. A press starts a hold: an early release sends the current command,
// while waiting opens a separate frame whose bar takes the release. Commands reach the frame's
// list through the event loop, so the tests wait for them instead of reading the list straight
// after a release. Screen placement and the archive round trip are checked without the mouse.
constexpr uint32_t kShapesBarId = 0xE850;

// Keeps the ids in the order they arrive, so comparing the whole list proves both that a command
// ran and that no second one did.
class DropDownCommandFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    ui.Enable(true);
    return true;
  }
  bool event(QEvent* event) override {
    // Commands come in as Qt events. Whatever DeliverCommandEvent does not take must still reach
    // QWidget, which handles showing, moving and painting.
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  std::vector<uint32_t> commands;
};

class DropDownButtonTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_frame.setGeometry(100, 100, 600, 400);
    m_source = new CKVSToolBar(&m_frame);
    m_source->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, kShapesBarId);
    // The 0 is a separator, so four buttons carry three commands: 23 sits at button index 3 but is
    // choice number 2.
    const uint32_t shapes[] = {21, 22, 0, 23};
    m_source->SetButtons(shapes, 4, true);
    m_source->hide();
    m_bar = new CKVSToolBar(&m_frame);
    m_bar->CreateEx(kCbrsAlignTop);
    std::unique_ptr<CKVSToolbarButton> button =
        std::make_unique<CKVSDropDownToolbarButton>(u"Shapes", m_source);
    // Taken before the insert, because InsertButton gets the unique_ptr by reference and may leave
    // it empty.
    m_button = static_cast<CKVSDropDownToolbarButton*>(button.get());
    m_bar->InsertButton(button);
    // The bar must have its size and its buttons their places before a test asks for an item
    // rectangle, as the click positions are worked out from it.
    const SIZE size = m_bar->CalcFixedLayout(false, true);
    m_bar->setGeometry(0, 0, size.cx, size.cy);
    m_bar->PlaceButtons();
    m_frame.show();
  }
  QPoint ButtonCentre() const {
    const RECT r = m_bar->GetItemRect(0);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  DropDownCommandFrame m_frame;
  CKVSToolBar* m_source = nullptr;
  CKVSToolBar* m_bar = nullptr;
  CKVSDropDownToolbarButton* m_button = nullptr;
};

TEST_F(DropDownButtonTest, AShortClickRunsTheCurrentCommandWithoutDroppingDown) {
  EXPECT_EQ(m_button->m_commandId, 21u);
  QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, ButtonCentre());
  EXPECT_TRUE(m_button->IsHolding());
  QTest::mouseRelease(m_bar, Qt::LeftButton, Qt::NoModifier, ButtonCentre());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_frame.commands.empty(); }, 2000));
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{21});
  EXPECT_FALSE(m_button->IsHolding());
  EXPECT_FALSE(m_button->IsDroppedDown());
}

TEST_F(DropDownButtonTest, HoldingDropsDownUnderTheButtonAndAChoiceBecomesCurrent) {
  QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, ButtonCentre());
  // No release is sent, so the button stays held while the event loop runs. The 3000 ms is an
  // upper bound, not the hold time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_button->IsDroppedDown(); }, 3000));
  EXPECT_TRUE(m_frame.commands.empty());
  // A QPointer turns null when the frame is destroyed, so the test can see it close without
  // touching a dead object.
  QPointer<CKVSDropDownFrame> frame = m_button->GetOpenFrame();
  const RECT r = m_bar->GetItemRect(0);
  EXPECT_EQ(frame->geometry().topLeft(), m_bar->mapToGlobal(QPoint(r.left - 1, r.bottom)));
  // Across a bar docked at the top the drop-down is a column.
  CKVSDropDownToolBar* column = frame->Bar();
  ASSERT_EQ(column->GetCount(), 4);
  // In a row both buttons would have the same bottom; only stacked buttons differ here.
  EXPECT_LT(column->GetItemRect(0).bottom, column->GetItemRect(1).bottom);

  const RECT second = column->GetItemRect(1);
  const QPoint over((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  // The release goes to the column without a press of its own, as when the pointer is dragged
  // there from the held button.
  QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, over);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame == nullptr && !m_frame.commands.empty(); }, 2000));
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{22});
  EXPECT_EQ(m_button->m_commandId, 22u);
  EXPECT_EQ(m_button->CurrentIndex(), 1);
  EXPECT_EQ(m_button->m_imageIndex, m_source->GetButton(1)->ImageInUse());
  // The source bar keeps its own buttons.
  ASSERT_EQ(m_source->GetCount(), 4);
  EXPECT_EQ(m_source->GetItemID(3), 23u);
  // The bar got the press but the column got the release, so this checks that the pressed state is
  // cleared all the same.
  EXPECT_EQ(m_bar->m_pressedIndex, -1);
}

TEST_F(DropDownButtonTest, AReleaseOutsideTheDropDownClosesItWithoutACommand) {
  QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, ButtonCentre());
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_button->IsDroppedDown(); }, 3000));
  QPointer<CKVSDropDownFrame> frame = m_button->GetOpenFrame();
  QTest::mouseRelease(frame->Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame == nullptr; }, 2000));
  // Runs what is still queued, so a command posted late would be in the list before it is checked
  // to be empty.
  QApplication::processEvents();
  EXPECT_TRUE(m_frame.commands.empty());
  EXPECT_EQ(m_button->m_commandId, 21u);
}

TEST_F(DropDownButtonTest, NearAScreenEdgeTheDropDownOpensLeftOfOrAboveTheButton) {
  const QRect screen(0, 0, 1000, 800);
  const QRect button(900, 700, 24, 22);
  struct DropDownPlaceCase {
    const char* name;
    QPoint at;
    bool besideButton;
    QPoint expected;
  };
  // The drop-down is 100 by 60. At x 950 it would end at 1050, past 1000, so it moves to 899, or
  // to 799 when it must clear a button starting at 900. At y 750 it would end at 810, past 800, so
  // it goes above the button, to 636.
  const DropDownPlaceCase cases[] = {
      {"room enough", {100, 100}, false, {100, 100}},
      {"past the right, under a top bar", {950, 100}, false, {1000 - 100 - 1, 100}},
      {"past the right, beside a side bar", {950, 100}, true, {900 - 100 - 1, 100}},
      {"past the bottom", {100, 750}, false, {100, 700 - 60 - 4}},
  };
  for (const DropDownPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CKVSDropDownFrame::PlaceOnScreen(c.at, QSize(100, 60), screen, button, c.besideButton),
              c.expected);
  }
}

TEST_F(DropDownButtonTest, TheRecordFindsItsSourceBarAgainOrGoesWithoutOne) {
  m_button->SetCommand(23);
  EXPECT_EQ(m_button->CurrentIndex(), 2);
  CKVSRecordWriter writer;
  StoreObjectWithClass(writer, *m_button);
  {
    CKVSRecordReader reader(writer.Bytes().data(), writer.Bytes().size());
    std::unique_ptr<CKVSObject> object = LoadObjectWithClass(reader, ToolbarButtonClasses());
    auto* loaded = dynamic_cast<CKVSDropDownToolbarButton*>(object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSourceBar(), m_source);
    EXPECT_EQ(loaded->GetName(), u"Shapes");
    EXPECT_EQ(loaded->CurrentIndex(), 2);
  }
  // The same bytes are read again with the bar gone: loading must still give a button, with a null
  // source and nothing to open.
  delete m_source;
  CKVSRecordReader reader(writer.Bytes().data(), writer.Bytes().size());
  std::unique_ptr<CKVSObject> object = LoadObjectWithClass(reader, ToolbarButtonClasses());
  auto* orphan = dynamic_cast<CKVSDropDownToolbarButton*>(object.get());
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->GetSourceBar(), nullptr);
  EXPECT_FALSE(orphan->OpenDropDown());
}

}  // namespace
