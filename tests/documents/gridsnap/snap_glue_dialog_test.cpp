// Snap & Glue: the boxes show the document's option bits, the snap targets follow "Snap to:", and
// OK writes what the user changed as one undo step, leaving the never-shown bits as they were.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <string>
#include <vector>

#include "tests/documents/gridsnap/gridsnap_fixture.h"

namespace {

// Sets option bits on a new drawing, works the Snap & Glue dialog with clicks, and compares the
// bits and the undo history afterwards. The table kSnapGlueBoxes ties each box to its bit and says
// whether it is shown, and both the setup and the checks walk through it. GiveFlags must run
// before the dialog opens and before the steps are counted, so that only the dialog's own change
// is measured.
constexpr int32_t kGridCheck = 2596;
constexpr int32_t kGridBit = 0x4;
constexpr int32_t kSnapBit = 0x1;
constexpr int32_t kGlueBit = 0x100000;
constexpr int32_t kSmartGuidesBit = 0x100;
constexpr int32_t kPageCenterBit = 0x2000;

class SnapGlueDialogTest : public GridSnapTest {
 protected:
  // Bits absent from the argument are cleared, so nothing carries over from an earlier case. The
  // closing check also fails if the document has a bit set that no box in the table stands for.
  void GiveFlags(int32_t flags) {
    for (const KVSnapGlueBox& box : kSnapGlueBoxes) {
      ASSERT_TRUE(Model().SetOptionFlag(box.bit, (flags & box.bit) != 0, false));
    }
    ASSERT_EQ(Model().GetOptionFlags(), flags);
  }
  void RunSnap(const std::function<void(CKVDlgSnapAndGlue&)>& answer) {
    RunDialog<CKVDlgSnapAndGlue>(kCommandSnapAndGlue, answer);
  }
  static QCheckBox* BoxOf(const QWidget& dialog, int32_t id) {
    return qobject_cast<QCheckBox*>(FindDialogItem(&dialog, id));
  }
  size_t Steps() { return Model().GetHistory().GetSteps().size(); }
};

TEST_F(SnapGlueDialogTest, TheBoxesShowTheBitsAndTheTargetsFollowSnap) {
  GiveFlags(kGridBit | kGlueBit | kSmartGuidesBit | kPageCenterBit);
  RunSnap([](CKVDlgSnapAndGlue& dialog) {
    for (const KVSnapGlueBox& box : kSnapGlueBoxes) {
      SCOPED_TRACE(std::u16string(box.text).size());
      QCheckBox* check = BoxOf(dialog, box.id);
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->isChecked(), box.bit == kGridBit || box.bit == kGlueBit || box.bit == kSmartGuidesBit ||
                                        box.bit == kPageCenterBit);
      // The boxes that are not shown still exist as widgets and carry their bits, so they are
      // tested like the others.
      EXPECT_EQ(check->isVisibleTo(&dialog), box.shown);
      // Snap is off: only "Snap to:" and "Glue to guides" take clicks.
      EXPECT_EQ(check->isEnabled(), box.bit == kSnapBit || box.bit == kGlueBit);
    }
    ClickBox(dialog, kSnapCheck);
    for (const KVSnapGlueBox& box : kSnapGlueBoxes) EXPECT_TRUE(BoxOf(dialog, box.id)->isEnabled()) << box.id;
    ClickBox(dialog, kSnapCheck);
    EXPECT_FALSE(BoxOf(dialog, kGridCheck)->isEnabled());
    // Turning snap off disables its targets but leaves their marks, so turning it on again brings
    // back the same choice.
    EXPECT_TRUE(BoxOf(dialog, kGridCheck)->isChecked());
    dialog.OnCancel();
  });
}

TEST_F(SnapGlueDialogTest, OkWritesTheChangedBoxesAsOneUndoStep) {
  struct Case {
    const char* name;
    int32_t before;
    std::vector<int32_t> clicks;
    int32_t after;
  };
  const int32_t hidden = kSmartGuidesBit | kPageCenterBit;
  // In the first case 0x2104 becomes 0x2101: snap comes on, grid goes off and the hidden 0x2100
  // stays. Snap must be clicked first there, because the grid box takes no click until snap is on.
  const std::vector<Case> cases = {
      {"snap on and grid off", kGridBit | hidden, {kSnapCheck, kGridCheck}, kSnapBit | hidden},
      {"glue while snap is off", kGridBit, {kGlueToGuidesCheck}, kGridBit | kGlueBit},
      {"snap off keeps the marks of its targets", kSnapBit | kGridBit | kGlueBit, {kSnapCheck}, kGridBit | kGlueBit},
      {"a target clicked while snap is off changes nothing", kGridBit, {kGridCheck}, kGridBit},
      {"clicked twice is no change", kSnapBit, {kGlueToGuidesCheck, kGlueToGuidesCheck}, kSnapBit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiveFlags(c.before);
    const size_t steps = Steps();
    RunSnap([&](CKVDlgSnapAndGlue& dialog) {
      for (const int32_t id : c.clicks) ClickBox(dialog, id);
      ClickItem(dialog, kIdOk);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Model().GetOptionFlags(), c.after);
    const bool changed = c.before != c.after;
    // Two clicks that cancel out, or a click on a disabled box, leave the bits equal, and OK then
    // adds no step.
    ASSERT_EQ(Steps(), steps + (changed ? 1 : 0));
    // With no step of its own, an undo here would take back the step of an earlier case.
    if (!changed) continue;
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->OnCommand(kCommandEditUndo, 0));
    EXPECT_EQ(Model().GetOptionFlags(), c.before);
    EXPECT_TRUE(document->OnCommand(kCommandEditRedo, 0));
    EXPECT_EQ(Model().GetOptionFlags(), c.after);
  }
}

TEST_F(SnapGlueDialogTest, CancelWritesNothing) {
  GiveFlags(kGridBit);
  const size_t steps = Steps();
  RunSnap([](CKVDlgSnapAndGlue& dialog) {
    ClickBox(dialog, kSnapCheck);
    ClickBox(dialog, kGlueToGuidesCheck);
    ClickItem(dialog, kIdCancel);
  });
  EXPECT_EQ(Model().GetOptionFlags(), kGridBit);
  // The bits alone would not show a write that was made and then taken back, so the history must
  // be unchanged too.
  EXPECT_EQ(Steps(), steps);
}

}  // namespace
