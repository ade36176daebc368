// The glue preview of a dragged line end: it follows the target under the pointer while the end
// is dragged and is gone once the drag ends, by release or by Esc.
#include <QTest>

#include "tests/view/support/view_fixture.h"

namespace {

class ViewGluePreviewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_document.SetOptionFlag(0x1, false, false);
  }
};

TEST_F(ViewGluePreviewTest, ADraggedLineEndPreviewsTheShapeUnderThePointerUntilTheDragEnds) {
  // Either end can be grabbed. The position pressed must match an end of the line that the loop
  // draws, from (300, 1500) to (900, 1500).
  struct GluePreviewDragCase {
    const char* what;
    KV_DPOINT grabbed;  // the end pressed
    bool escape;
  };
  const GluePreviewDragCase cases[] = {
      {"end, released", {900, 1500}, false},
      {"begin, released", {300, 1500}, false},
      {"end, cancelled by Esc", {900, 1500}, true},
  };
  CKVShape* box = AddBox({1200, 300, 1600, 700});
  CKalvenView& view = OpenView();
  view.SetTool(kToolSelect);
  // The centre of the box. The empty point lies outside the box and 300 units above the line, so
  // nothing there can be a target.
  const KV_DPOINT inBox{1400, 500};
  const KV_DPOINT empty{1000, 1200};
  for (const GluePreviewDragCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case draws a new line, because a released end has been moved into the box and the old
    // line no longer has its end at the grabbed point.
    CKVShape* line = AddLine({300, 1500}, {900, 1500});
    view.ClearSelection();
    view.ToggleSelection(line, true);
    QTest::mouseMove(&view, At(c.grabbed));
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(c.grabbed));
    QTest::mouseMove(&view, At(empty));
    EXPECT_EQ(view.GluePreviewTarget(), nullptr) << "nothing under the pointer";
    QTest::mouseMove(&view, At(inBox));
    QTest::mouseMove(&view, At({inBox.x + 20, inBox.y}));
    EXPECT_EQ(view.GluePreviewTarget(), box) << "over the box";
    QTest::mouseMove(&view, At(empty));
    EXPECT_EQ(view.GluePreviewTarget(), nullptr) << "the pointer left the box";
    QTest::mouseMove(&view, At(inBox));
    QTest::mouseMove(&view, At({inBox.x + 20, inBox.y}));
    EXPECT_EQ(view.GluePreviewTarget(), box) << "back over the box";
    if (c.escape) QTest::keyClick(&view, Qt::Key_Escape);
    // Checks both kinds of case at once: after Esc the preview must be gone before the button
    // comes up, and without Esc it must still be there.
    EXPECT_EQ(view.GluePreviewTarget() == nullptr, c.escape);
    // Sent after Esc as well, where it must not bring the preview back.
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({inBox.x + 20, inBox.y}));
    EXPECT_EQ(view.GluePreviewTarget(), nullptr) << "the drag ended";
  }
}

}  // namespace
