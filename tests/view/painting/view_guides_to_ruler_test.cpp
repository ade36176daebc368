// Guides moved past the view's top or left edge go onto that ruler: a horizontal guide is removed
// at the top ruler, an upright one at the left ruler, and a guide dragged to the other ruler stays.
// Either way no drag out of the window starts for guides alone.
#include <QTest>

#include "model/cells/objects/kind.h"
#include "tests/view/support/view_fixture.h"
#include "view/tools/rules/snap_rules.h"

namespace {

struct GuideToRulerCase {
  const char* label;
  double angle;
  bool toTop;  // else to the left ruler
  bool removed;
};

class ViewGuidesToRulerTest : public ViewTest {
 protected:
  int32_t GuideCount() {
    int32_t count = 0;
    for (const auto& service : m_page->ServiceObjects()) count += service->IsKindOf(kKindGuide) ? 1 : 0;
    return count;
  }
};

TEST_F(ViewGuidesToRulerTest, AGuideDraggedOntoItsRulerGoesAndOntoTheOtherStays) {
  const GuideToRulerCase cases[] = {
      {"horizontal guide to the top ruler", 0.0, true, true},
      {"horizontal guide to the left ruler", 0.0, false, false},
      {"upright guide to the left ruler", kUprightGuideAngle, false, true},
      {"upright guide to the top ruler", kUprightGuideAngle, true, false},
  };
  CKalvenView& view = OpenView();
  double at = 600.0;
  for (const GuideToRulerCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each guide stands apart from those of the cases before, so the press takes it alone.
    at += 300.0;
    m_document.BeginUserAction(true);
    CKVGuide* guide = m_page->DrawGuide(at, at, c.angle);
    m_document.EndUserAction(false);
    const int32_t guides = GuideCount();
    view.ClearSelection();
    view.SelectGuide(guide, true);
    const QPoint press = At({at, at});
    const QPoint outside = c.toTop ? QPoint(press.x(), -15) : QPoint(-15, press.y());
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&view, press + QPoint(4, 4));
    QTest::mouseMove(&view, outside);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(GuideCount(), c.removed ? guides - 1 : guides);
  }
}

}  // namespace
