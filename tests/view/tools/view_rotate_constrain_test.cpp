// Turning with the mouse snaps the angle to steps that grow finer away from the pivot and turns
// only what it should; Shift keeps drawn lines and dragged ends on 0, 45 or 90 degrees; a drawing
// tool clicked without a drag selects what lies under the pointer.
#include <QTest>
#include <cmath>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "tests/view/support/view_fixture.h"
#include "view/interaction/rotation_rules.h"
#include "view/tools/rules/constrain_rules.h"

namespace {

// Converts between the degrees the tables are written in and the radians the angle cells and snap
// functions use: multiply on the way in, divide on the way out.
constexpr double kDegree = 3.1415926535 / 180.0;

// `pixels` is the distance from the pivot and `degrees` the step expected there.
struct RotationStepCase {
  double pixels;
  double degrees;
};

TEST(RotationRulesTest, TheStepGrowsFinerWithTheDistanceFromThePivot) {
  // The distances come in pairs around each threshold: 9.9 still gives 30 degrees and 10 already
  // gives 15, so a threshold belongs to the finer step.
  const RotationStepCase cases[] = {{0, 30}, {9.9, 30}, {10, 15}, {74.9, 15}, {75, 5},
                                    {149.9, 5}, {150, 1}, {199.9, 1}, {200, 0.1}, {5000, 0.1}};
  for (const RotationStepCase& c : cases) {
    SCOPED_TRACE(c.pixels);
    EXPECT_NEAR(RotationSnapStep(c.pixels), c.degrees * kDegree, 1e-9);
  }
}

struct AngleSnapCase {
  double angleDegrees;
  double stepDegrees;
  double expectedDegrees;
};

TEST(RotationRulesTest, AnAngleSnapsToTheNearestMultipleOfTheStep) {
  // Both signs round to the nearest multiple: half of 15 is 7.5, so 7 falls to 0 and 8 rises to
  // 15, with -7 and -8 as their mirror images. 179 by 30 must stay at 180 and -179 at -180, with
  // no wrap from one to the other.
  const AngleSnapCase cases[] = {
      {7, 15, 0},   {8, 15, 15},    {22, 15, 15},  {23, 15, 30},   {-8, 15, -15},
      {-7, 15, 0},  {44.9, 5, 45},  {-2.6, 5, -5}, {0, 30, 0},     {0.04, 0.1, 0},
      {179, 30, 180}, {-179, 30, -180},
  };
  for (const AngleSnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angleDegrees << " by " << c.stepDegrees);
    // Dividing by kDegree makes a failure print degrees, as in the table.
    EXPECT_NEAR(SnapAngleToStep(c.angleDegrees * kDegree, c.stepDegrees * kDegree) / kDegree, c.expectedDegrees,
                1e-6);
  }
  // An exact half step stays on the multiple nearer zero.
  EXPECT_NEAR(SnapAngleToStep(7.5 * kDegree, 15 * kDegree), 0.0, 1e-12);
}

struct EightDirectionCase {
  KV_DPOINT point;
  KV_DPOINT expected;
};

TEST(ConstrainRulesTest, APointGoesOntoTheNearestOfEightDirections) {
  const KV_DPOINT anchor{100, 100};
  // The switch between directions lies at 22.5 degrees. {300, 250} is 200 and 150 from the anchor,
  // so both offsets become 200 and give {300, 300}. Each offset keeps its own sign: {-50, 300} is
  // -150 and 200 away and goes to {-100, 300}.
  const EightDirectionCase cases[] = {
      {{300, 150}, {300, 100}},   // 14 degrees: horizontal
      {{-100, 60}, {-100, 100}},  // the other way
      {{140, 400}, {100, 400}},   // steep: vertical
      {{80, -200}, {100, -200}},
      {{300, 250}, {300, 300}},   // about 37 degrees: diagonal by the larger offset
      {{-50, 300}, {-100, 300}},
      {{-100, -50}, {-100, -100}},
      {{250, -100}, {300, -100}},
      {{100, 100}, {100, 100}},   // on the anchor
  };
  for (const EightDirectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    const KV_DPOINT got = ConstrainToEightDirections(anchor, c.point);
    EXPECT_DOUBLE_EQ(got.x, c.expected.x);
    EXPECT_DOUBLE_EQ(got.y, c.expected.y);
  }
}

class ViewRotateConstrainTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Exact model points: the grid stays out of these gestures.
    m_document.SetOptionFlag(0x1, false, false);
  }

  // A drag through device pixels with the button held; `modifiers` on every event.
  void DragPixels(const std::vector<QPoint>& points, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // At least one point is needed, since front() and back() are both read. With exactly one, the
    // loop sends no move and the gesture is a press and release in place.
    QTest::mousePress(m_view.get(), Qt::LeftButton, modifiers, points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      // The event is built by hand because QTest::mouseMove takes no keyboard modifiers.
      // Qt::NoButton says that no button changed with this move, and Qt::LeftButton that the left
      // one is still held.
      QMouseEvent move(QEvent::MouseMove, QPointF(points[i]), m_view->mapToGlobal(QPointF(points[i])),
                       Qt::NoButton, Qt::LeftButton, modifiers);
      // sendEvent delivers at once, so the view has handled this move before the next is made and
      // the event can live on the stack.
      QApplication::sendEvent(m_view.get(), &move);
    }
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, modifiers, points.back());
  }

  double AngleDegrees(CKVPlaceObject& object) { return object.GetAngleCell().GetDouble() / kDegree; }
};

// How far an angle is from the nearest multiple of the step, in degrees.
double OffStep(double degrees, double step) { return std::fabs(degrees - step * std::round(degrees / step)); }

struct MouseTurnCase {
  const char* what;
  double startDegrees;  // the box's angle before the drag
  int radius;           // the pointer's last distance from the pin, in pixels
  double stepDegrees;   // the step the angle must end on
};

TEST_F(ViewRotateConstrainTest, ATurnByTheMouseEndsOnAMultipleOfTheStepOfThePointersDistance) {
  const MouseTurnCase cases[] = {
      {"close to the pin", 0, 40, 15},
      {"close to the pin, from an odd angle", 7, 40, 15},
      {"further out", 0, 110, 5},
      {"further out, from an odd angle", 3, 110, 5},
      {"far out", 0, 170, 1},
  };
  // One box serves all the cases, so each case first has to bring it to its own start angle.
  CKVShape* box = AddBox({800, 800, 1200, 1100});
  CKalvenView& view = OpenView();
  view.SetTool(kToolRotate);
  for (const MouseTurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_document.BeginUserAction(true);
    // The turn is passed as a difference from the present angle: a box left at 75 degrees with a
    // start of 7 is turned by -68.
    box->RotateAroundPin(nullptr, c.startDegrees * kDegree - box->GetAngleCell().GetDouble());
    m_document.EndUserAction(false);
    view.ClearSelection();
    view.Select(box);
    const QPoint pin = At(box->GetWorldPin());
    // The handle point is in the box's own coordinates and LocalToWorld rewrites it in place. It
    // has to be read after the turn above, or the press would miss the corner of a box that starts
    // at 7 or 3 degrees.
    KV_DPOINT handle = box->GetHandlePoint(0);
    box->LocalToWorld(handle);
    const QPoint corner = At(handle);
    // Press on a corner's rotation handle and go round by an odd angle, ending at the radius.
    const double towards = 1.3;  // about 74 degrees from the pin's right
    // The sine is subtracted because device y grows downwards. A radius of 40 gives 11 pixels
    // right and 39 up, about 40.5 from the pin. The radii lie well inside the bands of 15, 5 and 1
    // degree, so rounding to whole pixels cannot carry the pointer over a threshold.
    const QPoint last(pin.x() + static_cast<int>(std::lround(c.radius * std::cos(towards))),
                      pin.y() - static_cast<int>(std::lround(c.radius * std::sin(towards))));
    DragPixels({corner, QPoint((corner.x() + last.x()) / 2, (corner.y() + last.y()) / 2), last});
    const double angle = AngleDegrees(*box);
    // Zero is a multiple of every step, so without this check a drag that turned nothing would
    // pass the next one.
    EXPECT_NE(angle, 0.0);
    EXPECT_LT(OffStep(angle, c.stepDegrees), 1e-6) << angle;
  }
}

TEST_F(ViewRotateConstrainTest, WithoutCtrlOnlyThePressedObjectTurnsAndWithCtrlAGluedConnectorIsLeftAlone) {
  CKVShape* left = AddBox({300, 300, 700, 600});
  CKVShape* right = AddBox({1200, 300, 1600, 600});
  CKalvenView& view = OpenView();
  // A connector glued to both boxes.
  view.SetTool(kToolDirectConnector);
  // The drag runs from the middle of the left box to the middle of the right one, which is what
  // glues both ends.
  DragPixels({At({500, 450}), At({900, 450}), At({1400, 450})});
  // The drawing tool leaves its new connector selected, so it is found as the first selected
  // object.
  CKVPaint* connector = view.GetSelectedObject(0);
  ASSERT_NE(connector, nullptr);
  ASSERT_NE(connector->GetBeginGlueKind(), 0);
  const int32_t connectorId = connector->GetId();

  view.SetTool(kToolRotate);
  view.ClearSelection();
  // The left box is selected first but the right one gets pressed, so the test tells the pressed
  // object from the first selected one.
  view.Select(left);
  view.Select(right);
  view.Select(connector);
  KV_DPOINT handle = right->GetHandlePoint(2);
  right->LocalToWorld(handle);
  const QPoint pressAt = At(handle);
  DragPixels({pressAt, pressAt + QPoint(-10, -25), pressAt + QPoint(-30, -60)});
  EXPECT_NE(right->GetAngleCell().GetDouble(), 0.0) << "the pressed box turns";
  EXPECT_EQ(left->GetAngleCell().GetDouble(), 0.0) << "the other selected box stays as it was";
  EXPECT_NE(connector->GetBeginGlueKind(), 0);
  // Undo puts the right box back, so its rotation handle lies under pressAt again and the nonzero
  // angles checked below can come only from the drag with Ctrl.
  ASSERT_TRUE(m_document.Undo());

  // With Ctrl everything turns about the common centre, but the connector keeps its glue.
  DragPixels({pressAt, pressAt + QPoint(-10, -25), pressAt + QPoint(-30, -60)}, Qt::ControlModifier);
  EXPECT_NE(right->GetAngleCell().GetDouble(), 0.0);
  EXPECT_NE(left->GetAngleCell().GetDouble(), 0.0);
  EXPECT_NE(connector->GetBeginGlueKind(), 0) << "the glued connector is not torn off";
  EXPECT_NE(connector->GetEndGlueKind(), 0);
  // The document's glue index is checked beside the connector's own glue kinds, as both record the
  // link; -1 means no link.
  EXPECT_NE(GlueIndexOf(m_document).GetBeginLink(connectorId), -1);
  EXPECT_NE(GlueIndexOf(m_document).GetEndLink(connectorId), -1);
}

struct ToolClickCase {
  const char* what;
  int32_t tool;
};

TEST_F(ViewRotateConstrainTest, ADrawingToolClickedWithoutADragSelectsWhatIsUnderThePointerOrClears) {
  const ToolClickCase cases[] = {
      {"line", kToolLine},           {"sector", kToolSector},
      {"arc", kToolArc},             {"freehand", kToolSpline},
      {"rectangle", kToolRectangle}, {"ellipse", kToolEllipse},
      {"direct connector", kToolDirectConnector}, {"smart connector", kToolSmartConnector},
  };
  CKVShape* box = AddBox({800, 800, 1200, 1100});
  CKVShape* other = AddBox({1600, 800, 1900, 1100});
  CKalvenView& view = OpenView();
  for (const ToolClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetTool(c.tool);
    view.ClearSelection();
    // With the other box selected beforehand, one click has to show both halves of the rule: the
    // box under the pointer comes in and the old selection goes.
    view.Select(other);
    const int32_t paints = m_page->GetPaintCount();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({1000, 950}));
    EXPECT_EQ(m_page->GetPaintCount(), paints) << "a click draws nothing";
    EXPECT_TRUE(view.IsObjectSelected(box));
    EXPECT_FALSE(view.IsObjectSelected(other));
    // This point lies outside both boxes, on empty page.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({300, 2000}));
    EXPECT_EQ(view.GetSelectedObject(0), nullptr) << "a click on nothing clears the selection";
  }
}

struct ShiftLineCase {
  const char* what;
  KV_DPOINT from, to;
};

TEST_F(ViewRotateConstrainTest, ShiftKeepsADrawnLineAndADraggedEndOnZeroFortyFiveOrNinetyDegrees) {
  CKalvenView& view = OpenView();
  // Gives the model point the view really receives: At() goes to whole pixels, so the way back can
  // differ slightly from `p`. Comparing with the raw coordinates would break the 1e-6 tolerance.
  auto pixel = [&](KV_DPOINT p) { return view.DeviceToModel({At(p).x(), At(p).y()}); };
  const ShiftLineCase cases[] = {
      {"nearly level", {400, 400}, {1200, 520}},
      {"nearly upright", {400, 1000}, {480, 1900}},
  };
  for (const ShiftLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetTool(kToolLine);
    view.ClearSelection();
    DragPixels({At(c.from), At({(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2}), At(c.to)}, Qt::ShiftModifier);
    CKVPaint* line = view.GetSelectedObject(0);
    ASSERT_NE(line, nullptr);
    const KV_DPOINT b = line->GetWorldBegin();
    const KV_DPOINT e = line->GetWorldEnd();
    const KV_DPOINT pointer = pixel(c.to);
    // The end keeps the pointer's coordinate along the line and the begin's across it.
    const bool level = std::fabs(c.to.x - c.from.x) > std::fabs(c.to.y - c.from.y);
    // For the nearly level case the offsets are 800 and 120, so the end takes its x from the
    // pointer and its y from the begin; the nearly upright case, with 80 and 900, swaps the two.
    EXPECT_NEAR(level ? e.x : e.y, level ? pointer.x : pointer.y, 1e-6);
    EXPECT_NEAR(level ? e.y : e.x, level ? b.y : b.x, 1e-6);
  }
  // A diagonal: both offsets take the larger one.
  view.SetTool(kToolLine);
  view.ClearSelection();
  // The offsets are 600 and 500, about 40 degrees, which is nearer to the diagonal than to the
  // horizontal.
  DragPixels({At({1400, 400}), At({1700, 650}), At({2000, 900})}, Qt::ShiftModifier);
  CKVPaint* diagonal = view.GetSelectedObject(0);
  ASSERT_NE(diagonal, nullptr);
  const KV_DPOINT b = diagonal->GetWorldBegin();
  const KV_DPOINT e = diagonal->GetWorldEnd();
  EXPECT_NEAR(std::fabs(e.x - b.x), std::fabs(e.y - b.y), 1e-6);
}

TEST_F(ViewRotateConstrainTest, ShiftKeepsADraggedEndLevelWithTheOtherEnd) {
  CKalvenView& view = OpenView();
  auto pixel = [&](KV_DPOINT p) { return view.DeviceToModel({At(p).x(), At(p).y()}); };
  m_document.BeginUserAction(true);
  // Drawn through the page and not with a tool, so the ends have exact model coordinates with no
  // rounding to pixels.
  CKVPaint* connector = m_page->DrawConnector({1200, 1600}, {1600, 1600});
  m_document.EndUserAction(false);
  view.SetTool(kToolSelect);
  view.ClearSelection();
  view.Select(connector);
  // The press lands on the connector's end. From the other end the last point is 700 across and
  // 120 down, about 10 degrees, so the end must stay level.
  DragPixels({At({1600, 1600}), At({1700, 1650}), At({1900, 1720})}, Qt::ShiftModifier);
  EXPECT_NEAR(connector->GetWorldEnd().y, 1600, 1e-6);
  EXPECT_NEAR(connector->GetWorldEnd().x, pixel({1900, 1720}).x, 1e-6);
  EXPECT_EQ(connector->GetWorldBegin().x, 1200);
}

TEST_F(ViewRotateConstrainTest, WhileTurningALineRunsFromThePinToThePointer) {
  CKVShape* box = AddBox({800, 800, 1200, 1100});
  CKalvenView& view = OpenView();
  view.SetTool(kToolRotate);
  view.Select(box);
  KV_DPOINT handle = box->GetHandlePoint(2);
  box->LocalToWorld(handle);
  const QPoint press = At(handle);
  const QPoint pin = At(box->GetWorldPin());
  const QPoint pointer = pin + QPoint(0, -200);
  // A point on the way from the pin to the pointer, past the box.
  const QPoint onLine = pin + QPoint(0, -180);
  // Taken after the tool and the selection are set, so that only the drag can change this pixel.
  const QRgb before = view.grab().toImage().pixel(onLine);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, press);
  QTest::mouseMove(&view, press + QPoint(-5, -20));
  QTest::mouseMove(&view, pointer);
  EXPECT_NE(view.grab().toImage().pixel(onLine), before) << "the line shows";
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pointer);
  // The box stays turned after the release, so the sampled pixel must lie clear of it in its old
  // and its new position.
  EXPECT_EQ(view.grab().toImage().pixel(onLine), before) << "the line goes with the release";
}

TEST_F(ViewRotateConstrainTest, AfterATurnByTheMouseTheArrowKeysMoveAgain) {
  CKVShape* box = AddBox({800, 800, 1200, 1100});
  CKalvenView& view = OpenView();
  view.SetTool(kToolRotate);
  view.Select(box);
  KV_DPOINT handle = box->GetHandlePoint(2);
  box->LocalToWorld(handle);
  const QPoint press = At(handle);
  DragPixels({press, press + QPoint(-10, -25), press + QPoint(-30, -60)});
  const double angle = box->GetAngleCell().GetDouble();
  // A drag that turned nothing would make the unchanged angle below meaningless.
  ASSERT_NE(angle, 0.0);
  // Read after the drag, so that only the key can account for a larger value.
  const double pinX = box->GetPinXCell().GetDouble();
  QTest::keyPress(&view, Qt::Key_Right);
  QTest::keyRelease(&view, Qt::Key_Right);
  EXPECT_EQ(box->GetAngleCell().GetDouble(), angle) << "no turn";
  EXPECT_GT(box->GetPinXCell().GetDouble(), pinX) << "a step to the right";
}

}  // namespace
