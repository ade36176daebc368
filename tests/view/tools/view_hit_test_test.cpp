// What the pointer finds and the cursor it shows: handles, bodies, unselected objects and
// connectors, empty space, and resize cursors that turn with the object.
#include <QTest>
#include <cmath>

#include "model/document/containers/containers.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Places a box and a connector on a page, sends pointer positions to the view and checks the
// cursor, the hit kind and the object, or the guide, that was found. HitTestAtPointer returns the
// cursor id and leaves the rest in the view's current point, so a test reads GetCurrentPoint right
// after the probe it belongs to. The answer depends on the selection and the active tool, which
// the tests set before they probe. The box is drawn in SetUp, so a box that a test adds later lies
// above it.
class ViewHitTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    m_document.BeginUserAction(true);
    m_line = m_page->DrawConnector({1200, 1000}, {1600, 1000});
    m_document.EndUserAction(false);
  }
  CKVShape* m_box = nullptr;
  CKVPaint* m_line = nullptr;
};

// The expected cursor, hit kind and object belong to one probe made under the given selection and
// tool. The selection flag concerns the box alone; the connector stays unselected throughout this
// table.
struct HoverCase {
  const char* what;
  KV_DPOINT point;
  bool boxSelected;
  int32_t tool;
  int32_t cursor;
  int32_t hitKind;
  int whichObject;  // 0 none, 1 box, 2 connector
};

TEST_F(ViewHitTest, ThePointerFindsWhatAPressWouldTakeAndShowsItsCursor) {
  const HoverCase cases[] = {
      {"empty page", {1000, 2000}, false, kToolSelect, kCursorArrow, kHitNothing, 0},
      {"an unselected box", {600, 550}, false, kToolSelect, kCursorMove, kHitObject, 1},
      {"a selected box's body", {600, 550}, true, kToolSelect, kCursorMove, kHitBody, 1},
      {"the top-left handle", {400, 400}, true, kToolSelect, 3010, kHitHandle, 1},
      {"the top-middle handle", {600, 400}, true, kToolSelect, 3011, kHitHandle, 1},
      {"the top-right handle", {800, 400}, true, kToolSelect, 3009, kHitHandle, 1},
      {"the right-middle handle", {800, 550}, true, kToolSelect, 3012, kHitHandle, 1},
      {"an unselected handle is no handle", {400, 400}, false, kToolSelect, kCursorMove, kHitObject, 1},
      {"a connector", {1400, 1000}, false, kToolSelect, kCursorMove, kHitObject, 2},
      {"the rectangle tool over nothing", {1000, 2000}, false, kToolRectangle, kCursorRectangle, kHitNothing, 0},
      {"the zoom tool", {600, 550}, false, kToolZoomBox, kCursorZoomIn, kHitNothing, 0},
  };
  CKalvenView& view = OpenView();
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One view serves the whole table, so selection and tool are set again for each row. A box
    // left selected from the row before would turn an expected kHitObject into kHitBody or
    // kHitHandle.
    view.ClearSelection();
    if (c.boxSelected) view.Select(m_box);
    view.SetToolId(c.tool);
    const int32_t cursor = view.HitTestAtPointer(c.point);
    EXPECT_EQ(cursor, c.cursor);
    EXPECT_EQ(view.GetCurrentPoint().hitKind, c.hitKind);
    // Code 0 becomes a null pointer, so a miss must also leave no object behind. The zoom tool row
    // shows this at {600, 550}, the middle of the box, where the Select tool does find it.
    const CKVPlaceObject* expected = c.whichObject == 1   ? static_cast<CKVPlaceObject*>(m_box)
                                     : c.whichObject == 2 ? static_cast<CKVPlaceObject*>(m_line)
                                                          : nullptr;
    EXPECT_EQ(view.GetCurrentPoint().object, expected);
  }
}

// The point {400, 400} is the corner of m_box and also the middle of the cover, which spans 300 to
// 500 both ways. With m_box selected its handle is taken; with nothing selected the object drawn
// last is.
TEST_F(ViewHitTest, ASelectedHandleWinsOverAnUnselectedObjectOnTop) {
  CKVShape* cover = AddBox({300, 300, 500, 500});  // drawn later: above the box's corner
  CKalvenView& view = OpenView();
  view.Select(m_box);
  EXPECT_EQ(view.HitTestAtPointer({400, 400}), 3010);
  EXPECT_EQ(view.GetCurrentPoint().object, m_box);
  view.ClearSelection();
  view.HitTestAtPointer({400, 400});
  EXPECT_EQ(view.GetCurrentPoint().object, cover);
}

TEST_F(ViewHitTest, ResizeCursorsTurnWithTheObject) {
  CKalvenView& view = OpenView();
  struct TurnCase {
    double angle;
    int32_t handle;
    int32_t cursor;
  };
  // Angles are in radians, so this is a 90 degree turn. Turned by it, handle 1 changes from 3011
  // to 3012 and handle 0 from 3010 to 3009.
  const double quarter = 1.5707963267948966;
  const TurnCase cases[] = {
      {0.0, 0, 3010},           {0.0, 1, 3011},          {0.0, 3, 3012},
      {quarter, 1, 3012},       {quarter, 0, 3009},      {quarter / 2, 0, 3011},
      {quarter / 2, 1, 3009},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " handle " << c.handle);
    m_box->SetAngle(nullptr, c.angle);
    ASSERT_DOUBLE_EQ(m_box->GetAngleCell().GetDouble(), c.angle);
    const int32_t cursor = view.ResizeCursorFor(m_box, c.handle);
    // The exact comparison of doubles holds because the table computes its angle with the same
    // expression. At 45 degrees a handle lies midway between two cursors, so either one of the
    // pair passes and the table's cursor column is not consulted.
    if (c.angle == quarter / 2 && c.handle == 0) {
      // Half a quarter turn puts the corner on an axis: straight, not diagonal.
      EXPECT_TRUE(cursor == 3011 || cursor == 3012) << cursor;
    } else if (c.angle == quarter / 2) {
      EXPECT_TRUE(cursor == 3009 || cursor == 3010) << cursor;
    } else {
      EXPECT_EQ(cursor, c.cursor);
    }
  }
}

TEST_F(ViewHitTest, GuidesComeAfterHandlesAndBeforeBodies) {
  m_document.BeginUserAction(true);
  // The guide at x 600 runs through the box, which spans 400 to 800, and the one at x 1200 runs
  // through the connector's first end. These overlaps are what put the order of guides, bodies and
  // handles to the test.
  CKVGuide* upright = m_page->DrawGuide(600, 0, 1.5707963267948966);
  CKVGuide* slanted = m_page->DrawGuide(1400, 1400, 0.5);
  CKVGuide* throughEnd = m_page->DrawGuide(1200, 0, 1.5707963267948966);
  m_document.EndUserAction(false);
  ASSERT_NE(upright, nullptr);
  ASSERT_NE(slanted, nullptr);
  ASSERT_NE(throughEnd, nullptr);
  CKalvenView& view = OpenView();
  struct GuideCase {
    const char* what;
    KV_DPOINT point;
    int32_t cursor;
    const void* guide;
  };
  // Both objects have to be selected: the box to offer a body under the guide, the connector to
  // offer its end handle.
  view.Select(m_box);
  view.Select(m_line);
  const GuideCase cases[] = {
      {"an upright guide on empty page", {600, 2000}, kCursorGuideVertical, upright},
      {"a slanted guide", {1400, 1400}, kCursorGuideOther, slanted},
      {"a guide over a selected body wins", {600, 600}, kCursorGuideVertical, upright},
      {"a connector's end handle wins over a guide", {1200, 1000}, kCursorHandle, nullptr},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(view.HitTestAtPointer(c.point), c.cursor);
    EXPECT_EQ(view.GetCurrentPoint().pointer, c.guide);
    // For the handle row the null pointer compared above already shows that no guide was taken, so
    // the hit kind is checked for guide rows alone.
    if (c.guide != nullptr) EXPECT_EQ(view.GetCurrentPoint().hitKind, kHitGuide);
  }
}

TEST_F(ViewHitTest, HoverSetsTheCursorAndTheStatusText) {
  CKalvenView& view = OpenView();
  // Unlike the direct hit test, UpdateHover stores the cursor id and also changes the cursor of
  // the Qt widget, so both are compared. The second hover shows that leaving the box brings the
  // arrow back.
  view.UpdateHover({600, 550});
  EXPECT_EQ(view.GetViewCursorId(), kCursorMove);
  EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
  view.UpdateHover({1000, 2000});
  EXPECT_EQ(view.GetViewCursorId(), kCursorArrow);
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(view.GetStatusText(), u"Ready");
}

}  // namespace
