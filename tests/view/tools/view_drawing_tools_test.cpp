// The drawing tools: a drag draws its object with the cells of the dragged box or line, as one
// undo step that one Undo takes back; a connector drawn from shape to shape is glued at both
// ends and follows a shape that moves.
#include <QTest>
#include <cmath>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/placed/end_points.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Each test picks a tool, sends a press, moves and a release to the view, and then inspects the
// object left selected: its cells, end points, geometry rows or glue. Expected coordinates come
// from Pixel, because the mouse reaches only whole pixels. The history position is read before the
// gesture and must be one higher after it, and Undo must then remove the object again. Several
// loops run on the same page and depend on that Undo to start each round from the same state.
class ViewDrawingToolsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Exact model points: the grid stays out of these gestures.
    m_document.SetOptionFlag(0x1, false, false);
  }

  // The view must be open, as the events go to m_view. The pointer passes through the middle
  // first, so the tool sees a move under way before it reaches the end.
  void DragWithTool(int32_t tool, KV_DPOINT from, KV_DPOINT to, bool escape = false,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    m_view->SetTool(tool);
    QTest::mousePress(m_view.get(), Qt::LeftButton, modifiers, At(from));
    const KV_DPOINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    QTest::mouseMove(m_view.get(), At(middle));
    QTest::mouseMove(m_view.get(), At(to));
    // Esc arrives while the button is still down, after the last move, and the release follows all
    // the same.
    if (escape) QTest::keyClick(m_view.get(), Qt::Key_Escape, modifiers);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, modifiers, At(to));
  }
};

struct DrawnShapeCase {
  const char* what;
  int32_t tool;
  KV_DPOINT from, to;
  Qt::KeyboardModifiers modifiers;
  // Chooses the checks: end points for a one-dimensional object, size and pin for a box.
  bool oneDimensional;
  // The expected frame, from the pixels the drag ran between.
  double width, height;
};

TEST_F(ViewDrawingToolsTest, EachToolDrawsItsObjectAsOneUndoStep) {
  const DrawnShapeCase cases[] = {
      {"rectangle", kToolRectangle, {300, 300}, {700, 600}, Qt::NoModifier, false, 0, 0},
      {"rectangle dragged up and left", kToolRectangle, {700, 600}, {300, 300}, Qt::NoModifier, false, 0, 0},
      {"ellipse", kToolEllipse, {1000, 300}, {1400, 500}, Qt::NoModifier, false, 0, 0},
      {"line", kToolLine, {300, 1500}, {900, 1800}, Qt::NoModifier, true, 0, 0},
  };
  CKalvenView& view = OpenView();
  // The expectations are the same in both rounds, so Esc before the release must neither cancel
  // the drawing nor add a second undo step.
  for (bool escape : {false, true}) {
    for (const DrawnShapeCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (escape ? " (Esc before the release)" : ""));
      // The expected points are taken from the pixels that At sends, which keeps the tolerance at
      // 1e-6 despite the rounding to pixels.
      const KV_DPOINT from = Pixel(c.from);
      const KV_DPOINT to = Pixel(c.to);
      const int32_t steps = m_document.GetHistory().GetPosition();
      DragWithTool(c.tool, c.from, c.to, escape, c.modifiers);
      EXPECT_FALSE(view.IsTracking());
      CKVPaint* drawn = view.GetSelectedObject(0);
      ASSERT_NE(drawn, nullptr) << "the new object is selected";
      EXPECT_EQ(drawn->IsOneDimensional(), c.oneDimensional);
      if (c.oneDimensional) {
        // Begin and end keep the direction of the drag: begin is the press and end is the release.
        EXPECT_NEAR(drawn->GetWorldBegin().x, from.x, 1e-6);
        EXPECT_NEAR(drawn->GetWorldBegin().y, from.y, 1e-6);
        EXPECT_NEAR(drawn->GetWorldEnd().x, to.x, 1e-6);
        EXPECT_NEAR(drawn->GetWorldEnd().y, to.y, 1e-6);
      } else {
        // The absolute value matters for the box dragged up and left: from (700, 600) to (300,
        // 300) the size is still about 400 by 300, with the pin near (500, 450).
        EXPECT_NEAR(drawn->GetWidthCell().GetDouble(), std::fabs(to.x - from.x), 1e-6);
        EXPECT_NEAR(drawn->GetHeightCell().GetDouble(), std::fabs(to.y - from.y), 1e-6);
        EXPECT_NEAR(drawn->GetPinXCell().GetDouble(), (from.x + to.x) / 2, 1e-6);
        EXPECT_NEAR(drawn->GetPinYCell().GetDouble(), (from.y + to.y) / 2, 1e-6);
      }
      EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
      // The id is read before Undo, so the lookup afterwards does not need the removed object.
      const int32_t id = drawn->GetId();
      EXPECT_EQ(m_page->FindObjectById(id), drawn);
      ASSERT_TRUE(m_document.Undo());
      EXPECT_EQ(m_page->FindObjectById(id), nullptr) << "Undo takes the drawn object away";
      // With the selection empty, the next round's GetSelectedObject(0) can only find what that
      // round drew.
      view.ClearSelection();
    }
  }
}

TEST_F(ViewDrawingToolsTest, ShiftDrawsASquareOfTheLargerDistanceAndAClickDrawsNothing) {
  CKalvenView& view = OpenView();
  const KV_DPOINT from = Pixel({300, 300});
  const KV_DPOINT to = Pixel({700, 500});
  DragWithTool(kToolRectangle, {300, 300}, {700, 500}, false, Qt::ShiftModifier);
  CKVPaint* square = view.GetSelectedObject(0);
  ASSERT_NE(square, nullptr);
  // The drag runs about 400 across and 200 down, so the horizontal distance sets both sides. The
  // fraction is cut off: a distance of 399.6 would give a side of 399.
  const double side = std::trunc(to.x - from.x);
  EXPECT_DOUBLE_EQ(square->GetWidthCell().GetDouble(), side);
  EXPECT_DOUBLE_EQ(square->GetHeightCell().GetDouble(), side);

  view.ClearSelection();
  const int32_t paints = m_page->GetPaintCount();
  const int32_t steps = m_document.GetHistory().GetPosition();
  view.SetTool(kToolRectangle);
  // The press and release share one point with no move between them. The history must stay put as
  // well, so a click leaves no empty undo step behind.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({1200, 1200}));
  EXPECT_EQ(m_page->GetPaintCount(), paints) << "a click draws no rectangle";
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps);
}

TEST_F(ViewDrawingToolsTest, AConnectorDrawnFromShapeToShapeIsGluedAtBothEndsAndFollows) {
  CKVShape* left = AddBox({300, 300, 700, 600});
  CKVShape* right = AddBox({1200, 300, 1600, 600});
  CKalvenView& view = OpenView();
  for (int32_t tool : {kToolDirectConnector, kToolSmartConnector}) {
    SCOPED_TRACE(tool == kToolDirectConnector ? "direct" : "smart");
    const int32_t steps = m_document.GetHistory().GetPosition();
    // The drag runs from the centre of the left box, (500, 450), to the centre of the right one,
    // (1400, 450).
    DragWithTool(tool, {500, 450}, {1400, 450});
    CKVPaint* connector = view.GetSelectedObject(0);
    ASSERT_NE(connector, nullptr);
    ASSERT_TRUE(connector->IsOneDimensional());
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_NE(connector->GetGlueInfo(), nullptr);
    // Any glue kind other than 0 passes, as the two tools need not glue in the same way.
    EXPECT_NE(connector->GetBeginGlueKind(), 0);
    EXPECT_NE(connector->GetEndGlueKind(), 0);
    EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), left->GetId());
    EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), right->GetId());

    // The right box moves down by a drag: the connector's end goes with it.
    const double endYBefore = connector->GetWorldEnd().y;
    // With the connector tool still set, the next drag would draw another connector instead of
    // moving the box.
    view.SetTool(kToolSelect);
    view.ClearSelection();
    // The press is inside the right box but 50 units above and beside its centre, clear of the
    // connector drawn along y = 450.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({1450, 400}));
    QTest::mouseMove(&view, At({1450, 700}));
    QTest::mouseMove(&view, At({1450, 1000}));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({1450, 1000}));
    // The box goes down by about 600. The end need only follow by more than 300, because it may
    // settle on another point of the box.
    EXPECT_GT(connector->GetWorldEnd().y, endYBefore + 300);
    const KV_DPOINT end = connector->GetWorldEnd();
    const double rightTop = right->GetPinYCell().GetDouble() - right->GetHeightCell().GetDouble() / 2;
    const double rightBottom = right->GetPinYCell().GetDouble() + right->GetHeightCell().GetDouble() / 2;
    // The pin is the centre, so half the height either way gives the box's edges, here roughly 900
    // and 1200.
    EXPECT_GE(end.y, rightTop - 1e-6);
    EXPECT_LE(end.y, rightBottom + 1e-6);

    // Undo works backwards: the move comes off first, which also returns the right box to its
    // place for the second tool.
    ASSERT_TRUE(m_document.Undo());  // the move
    const int32_t id = connector->GetId();
    ASSERT_TRUE(m_document.Undo());  // the connector
    EXPECT_EQ(m_page->FindObjectById(id), nullptr);
    view.ClearSelection();
  }
}

}  // namespace

namespace {

// The rows of a shape's first section, as kinds.
std::vector<int32_t> RowKindsOf(CKVPaint* paint) {
  std::vector<int32_t> kinds;
  // A null object, one that is not a shape, or a shape without a section gives an empty list, so a
  // caller's comparison fails instead of the test crashing.
  CKVShape* shape = paint != nullptr ? paint->AsShape() : nullptr;
  CKVGeometry* section = shape != nullptr ? shape->GetGeometry(0) : nullptr;
  for (int32_t r = 0; section != nullptr && r < section->RowCount(); ++r) kinds.push_back(section->GetRow(r)->GetKind());
  return kinds;
}

// How far the circle through three points rises above the chord from the first to the last.
double SagittaThrough(KV_DPOINT f, KV_DPOINT m, KV_DPOINT t) {
  const double chord = std::hypot(t.x - f.x, t.y - f.y);
  // Half the cross product is the triangle's area. The three points must not lie on one line, or
  // the area is 0 and the radius below divides by it.
  const double area = std::fabs((m.x - f.x) * (t.y - f.y) - (m.y - f.y) * (t.x - f.x)) / 2;
  // The circumradius is the product of the three sides over four times the area. For (300, 1900),
  // (600, 1800), (900, 1900) the chord is 600 and the area 30000, which gives a radius of 500.
  const double radius = std::hypot(m.x - f.x, m.y - f.y) * std::hypot(t.x - m.x, t.y - m.y) * chord / (4 * area);
  // Subtracting the centre's distance from the chord gives the rise of an arc up to a semicircle:
  // 500 - 400 = 100 for those points.
  return radius - std::sqrt(radius * radius - chord * chord / 4);
}

// The first point is the press, and each later one is a move; the last is also where the button is
// released.
struct CurveToolCase {
  const char* what;
  int32_t tool;
  std::vector<KV_DPOINT> path;  // from the press to the release
};

TEST_F(ViewDrawingToolsTest, ArcAndFreehandToolsDrawOneShapeAsOneUndoStep) {
  const CurveToolCase cases[] = {
      {"arc", kToolArc, {{300, 300}, {500, 350}, {700, 500}, {900, 700}}},
      // The sector bends through the point of the first move.
      {"sector", kToolSector, {{300, 1900}, {600, 1800}, {900, 1900}}},
      {"freehand curve", kToolSpline, {{300, 1200}, {500, 1200}, {700, 1200}, {800, 1300}, {800, 1500}, {700, 1700}}},
  };
  CKalvenView& view = OpenView();
  for (bool escape : {false, true}) {
    for (const CurveToolCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (escape ? " (Esc before the release)" : ""));
      const int32_t paints = m_page->GetPaintCount();
      const int32_t steps = m_document.GetHistory().GetPosition();
      view.SetTool(c.tool);
      QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(c.path.front()));
      for (size_t i = 1; i < c.path.size(); ++i) QTest::mouseMove(&view, At(c.path[i]));
      if (escape) QTest::keyClick(&view, Qt::Key_Escape);
      QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(c.path.back()));
      EXPECT_FALSE(view.IsTracking());
      ASSERT_EQ(m_page->GetPaintCount(), paints + 1);
      CKVPaint* drawn = view.GetSelectedObject(0);
      ASSERT_NE(drawn, nullptr) << "the new shape is selected";
      // A drag mode of -1 means that the object is no longer being dragged, so the gesture has not
      // left it half finished.
      EXPECT_EQ(drawn->GetDragMode(), -1) << "its drag is over";
      // The outline runs from the press to the release.
      CKVShape* shape = drawn->AsShape();
      ASSERT_NE(shape, nullptr);
      CKVGeometry* section = shape->GetGeometry(0);
      ASSERT_NE(section, nullptr);
      // Row end points are local to the shape and must be converted before they are compared with
      // page coordinates. The first row holds the start of the outline, and the last row's end
      // point is where it finishes.
      const KV_DPOINT first = shape->LocalToWorldPoint(section->GetRow(0)->GetEndPoint());
      const KV_DPOINT last = shape->LocalToWorldPoint(section->GetRow(section->RowCount() - 1)->GetEndPoint());
      // A freehand curve's points are fractions of its frame with six decimals, recalculated
      // as the frame grows: they lie within a millionth of the frame's size.
      const double near = c.tool == kToolSpline ? 1e-3 : 1e-6;
      EXPECT_NEAR(first.x, Pixel(c.path.front()).x, near);
      EXPECT_NEAR(first.y, Pixel(c.path.front()).y, near);
      EXPECT_NEAR(last.x, Pixel(c.path.back()).x, near);
      EXPECT_NEAR(last.y, Pixel(c.path.back()).y, near);
      const std::vector<int32_t> kinds = RowKindsOf(drawn);
      if (c.tool == kToolArc) {
        EXPECT_TRUE(drawn->IsOneDimensional());
        EXPECT_EQ(kinds, (std::vector<int32_t>{kRowStart, kRowEllipseTo}));
        // A quarter ellipse bulges away from its chord.
        EXPECT_GT(drawn->GetHeightCell().GetDouble(), 100.0);
      } else if (c.tool == kToolSector) {
        EXPECT_TRUE(drawn->IsOneDimensional());
        EXPECT_EQ(kinds, (std::vector<int32_t>{kRowStart, kRowArcTo}));
        // For a sector the height is the rise of the arc above its chord, so it shows whether the
        // arc really passes through the first move.
        EXPECT_NEAR(drawn->GetHeightCell().GetDouble(),
                    SagittaThrough(Pixel(c.path[0]), Pixel(c.path[1]), Pixel(c.path[2])), 1e-3);
      } else {
        // The number of knots depends on how the curve is fitted, so only a minimum and the kinds
        // at its two ends are checked.
        ASSERT_GE(kinds.size(), 4u) << "the bend adds knots";
        EXPECT_EQ(kinds[1], kRowSplineStart);
        EXPECT_EQ(kinds.back(), kRowSplineKnot);
      }
      EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
      const int32_t id = drawn->GetId();
      ASSERT_TRUE(m_document.Undo());
      EXPECT_EQ(m_page->FindObjectById(id), nullptr) << "Undo takes the drawn shape away";
      EXPECT_EQ(m_page->GetPaintCount(), paints);
      view.ClearSelection();
    }
  }
  // A click with any of the tools draws nothing.
  for (int32_t tool : {kToolArc, kToolSector, kToolSpline}) {
    view.SetTool(tool);
    const int32_t paints = m_page->GetPaintCount();
    // The count is taken anew for each tool, so a shape left by one click is not blamed on the
    // next tool.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({1200, 1200}));
    EXPECT_EQ(m_page->GetPaintCount(), paints);
  }
}

// With Shift the sector is dragged by its marked end vertex: its end cells and frame must follow
// just as without Shift, so the arc runs through the point of the first move to where it is let
// go; the gesture is one undo step that gives the saved document back.
TEST_F(ViewDrawingToolsTest, TheSectorToolDrawsACircularArcThroughItsFirstMoveWithOrWithoutShift) {
  CKalvenView& view = OpenView();
  // The point past lies slightly off the circle through the other three. It is a later move that
  // must not replace through as the point the arc bends at.
  const KV_DPOINT from{300, 1900}, through{600, 1800}, past{800, 1850}, to{900, 1900};
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift held" : "no keys");
    view.SetTool(kToolSector);
    view.ClearSelection();
    // Saved before the press, these bytes are the state that Undo has to restore.
    const std::vector<uint8_t> saved = SaveDocumentToBytes(m_document);
    const int32_t steps = m_document.GetHistory().GetPosition();
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::mousePress(&view, Qt::LeftButton, keys, At(from));
    QTest::mouseMove(&view, At(through));
    QTest::mouseMove(&view, At(past));
    QTest::mouseMove(&view, At(to));
    QTest::mouseRelease(&view, Qt::LeftButton, keys, At(to));

    ASSERT_EQ(view.GetSelectionCount(), 1);
    CKVPaint* sector = view.GetSelectedObject(0);
    ASSERT_TRUE(sector->IsOneDimensional());
    EXPECT_EQ(sector->GetDragMode(), -1);
    EXPECT_EQ(RowKindsOf(sector), (std::vector<int32_t>{kRowStart, kRowArcTo}));
    EXPECT_NEAR(sector->GetWorldBegin().x, Pixel(from).x, 1e-3);
    EXPECT_NEAR(sector->GetWorldBegin().y, Pixel(from).y, 1e-3);
    EXPECT_NEAR(sector->GetWorldEnd().x, Pixel(to).x, 1e-3);
    EXPECT_NEAR(sector->GetWorldEnd().y, Pixel(to).y, 1e-3);
    // The path rises 100 units over a chord of 600, so the height should be about 100, apart from
    // pixel rounding. Both rounds must give it, with Shift and without.
    EXPECT_NEAR(sector->GetHeightCell().GetDouble(), SagittaThrough(Pixel(from), Pixel(through), Pixel(to)), 1e-3);
    EXPECT_TRUE(view.FindSelectionEntry(sector)->marks.empty()) << "no part stays marked";
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_TRUE(m_document.Undo());
    // Comparing whole saved documents also catches changes outside the drawn object, which a
    // lookup by id would not show.
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), saved), "");
  }
}

}  // namespace
