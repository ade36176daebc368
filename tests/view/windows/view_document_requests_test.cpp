// Two views of one document: Esc in one ends the gesture tracked in the other, a paste of objects
// empties the selection of both, and Alt+Backspace undoes like Ctrl+Z.
#include <QTest>

#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/arrange/arrange_command_ids.h"
#include "view/commands/clipboard/clipboard_commands.h"

namespace {

// Drives two CKalvenView windows over Model(0) and checks what input to one does to the other. The
// base fixture's OpenView gives the first view and OpenSecondView builds another on the same
// document; the tests then send keys, mouse events or commands to a view and read the state of the
// box and the views. The last test needs a single view. The second view is destroyed before the
// base TearDown runs, because it was given a pointer to the fixture's document.
class TwoViewsTest : public ClipboardViewTest {
 protected:
  void TearDown() override {
    m_second.reset();
    ClipboardViewTest::TearDown();
  }
  // A second window on the first document.
  CKalvenView& OpenSecondView() {
    m_second = std::make_unique<CKalvenView>();
    m_second->resize(800, 600);
    m_second->SetDocument(&Model(0));
    m_second->show();
    // An EXPECT, because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_second.get()));
    return *m_second;
  }
  static QPoint DeviceAt(CKalvenView& view, KV_DPOINT model) {
    const POINT p = view.ModelToDevice(model);
    return QPoint(p.x, p.y);
  }
  std::unique_ptr<CKalvenView> m_second;
};

TEST_F(TwoViewsTest, EscInOneViewEndsTheGestureTrackedInAnother) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& first = OpenView(0);
  CKalvenView& second = OpenSecondView();
  const double left = box->GetPinXCell().GetDouble();
  // The press lands midway between the box's corners, so the drag takes hold of the box. DeviceAt
  // asks the second view for the mapping, since each view converts model points by itself.
  QTest::mousePress(&second, Qt::LeftButton, Qt::NoModifier, DeviceAt(second, {500, 450}));
  QTest::mouseMove(&second, DeviceAt(second, {700, 450}));
  QTest::mouseMove(&second, DeviceAt(second, {900, 450}));
  ASSERT_TRUE(second.IsTracking());
  QTest::keyClick(&first, Qt::Key_Escape);
  EXPECT_FALSE(second.IsTracking()) << "the document cancelled the drag in the other window";
  EXPECT_FALSE(Model(0).GetHistory().IsRecording()) << "the drag's user action is closed";
  // The button is let go before afterCancel is read, so the second Esc is compared with a settled
  // position.
  QTest::mouseRelease(&second, Qt::LeftButton, Qt::NoModifier, DeviceAt(second, {900, 450}));
  // Esc with nothing tracked changes nothing.
  const double afterCancel = box->GetPinXCell().GetDouble();
  QTest::keyClick(&first, Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), afterCancel);
  EXPECT_NE(afterCancel, left) << "the steps made before the cancel stay";
}

TEST_F(TwoViewsTest, PastingObjectsEmptiesTheSelectionOfEveryViewOfTheDocument) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& first = OpenView(0);
  CKalvenView& second = OpenSecondView();
  first.Select(box);
  first.OnEditCopy();
  // Without this selection the second view's count would be 0 from the start and the last check
  // would prove nothing.
  second.Select(box);
  ASSERT_TRUE(first.OnCmdMsg(kCommandEditPaste, false));
  ASSERT_EQ(first.GetSelectionCount(), 1);
  EXPECT_NE(first.GetSelectedObject(0), box) << "the copy is selected where it was pasted";
  EXPECT_EQ(second.GetSelectionCount(), 0) << "the other window lets go of the box";
}

TEST_F(TwoViewsTest, AltBackspaceUndoesTheLastStep) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  view.Select(box);
  const double angle = box->GetAngleCell().GetDouble();
  ASSERT_TRUE(view.OnCmdMsg(kCommandRotateRight, false));
  // If the rotation left the angle as it was, the check after the undo would pass without any
  // undo.
  ASSERT_NE(box->GetAngleCell().GetDouble(), angle);
  QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_DOUBLE_EQ(box->GetAngleCell().GetDouble(), angle);
  EXPECT_EQ(Page(0).GetPaintCount(), 1) << "Backspace with Alt deletes nothing";
}

}  // namespace
