// Ctrl with a move copies: held from the press, the copies are dragged and the objects stay;
// pressed only by the release, the dragged objects go back and the copies stand where they were
// dropped. Either way the gesture is one undo step, and one Undo leaves the page as it was.
#include <QTest>

#include "model/cells/objects/commands/command_history.h"
#include "tests/view/support/view_fixture.h"

namespace {

// A box with its pin at (600, 550) is dragged by its centre with mouse events, and the page is
// then read for what moved and what was added. The table varies the keys at the press and at the
// release separately, while its expectations are the same for both rows. A last test drags without
// Ctrl as the counterpart. The fixture turns option 0x1 off so that the grid does not shift the
// drop.
class ViewCopyMoveTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_document.SetOptionFlag(0x1, false, false);
  }
};

struct CopyMoveCase {
  const char* what;
  Qt::KeyboardModifiers atPress;
  Qt::KeyboardModifiers atRelease;
};

TEST_F(ViewCopyMoveTest, CtrlLeavesTheObjectAndPutsACopyWhereItWasDropped) {
  const CopyMoveCase cases[] = {
      {"Ctrl from the press", Qt::ControlModifier, Qt::ControlModifier},
      {"Ctrl only at the release", Qt::NoModifier, Qt::ControlModifier},
  };
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  for (const CopyMoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // After the first case the selection may still concern the undone copy, so each case starts
    // with the box alone selected.
    view.ClearSelection();
    view.Select(box);
    const int32_t paints = m_page->GetPaintCount();
    const int32_t steps = m_document.GetHistory().GetPosition();
    // Mouse events land on whole pixels. Converting the same pixels back to the model gives the
    // distance really dragged, which can differ slightly from the nominal 500 by 400.
    const KV_DPOINT from = view.DeviceToModel({At({600, 550}).x(), At({600, 550}).y()});
    const KV_DPOINT to = view.DeviceToModel({At({1100, 950}).x(), At({1100, 950}).y()});
    QTest::mousePress(&view, Qt::LeftButton, c.atPress, At({600, 550}));
    QTest::mouseMove(&view, At({800, 700}));
    QTest::mouseMove(&view, At({1100, 950}));
    QTest::mouseRelease(&view, Qt::LeftButton, c.atRelease, At({1100, 950}));

    EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 600.0) << "the object stays";
    EXPECT_DOUBLE_EQ(box->GetPinYCell().GetDouble(), 550.0);
    ASSERT_EQ(m_page->GetPaintCount(), paints + 1);
    // The copy is appended to the paint order, so its index is the old count.
    CKVPaint* copy = m_page->GetPaintAt(paints);
    ASSERT_NE(copy, box);
    EXPECT_NEAR(copy->GetPinXCell().GetDouble(), 600.0 + (to.x - from.x), 1e-6);
    EXPECT_NEAR(copy->GetPinYCell().GetDouble(), 550.0 + (to.y - from.y), 1e-6);
    EXPECT_DOUBLE_EQ(copy->GetWidthCell().GetDouble(), box->GetWidthCell().GetDouble());
    // A count of one also shows that the original has left the selection.
    ASSERT_EQ(view.GetSelectionCount(), 1);
    EXPECT_EQ(view.GetSelectedObject(0), copy) << "the copy is selected";
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";

    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(m_page->GetPaintCount(), paints);
    EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 600.0);
    EXPECT_DOUBLE_EQ(box->GetPinYCell().GetDouble(), 550.0);
  }
}

TEST_F(ViewCopyMoveTest, WithoutCtrlTheMoveMovesAndCopiesNothing) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  const int32_t paints = m_page->GetPaintCount();
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  QTest::mouseMove(&view, At({800, 700}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({800, 700}));
  EXPECT_EQ(m_page->GetPaintCount(), paints);
  // The box was not selected beforehand, so the press both picks it and starts the move. The pin
  // goes from 600 to about 800; a bound of 700 proves the move without depending on pixel
  // rounding.
  EXPECT_GT(box->GetPinXCell().GetDouble(), 700.0);
}

}  // namespace
