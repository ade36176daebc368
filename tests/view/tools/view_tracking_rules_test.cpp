// Document settings that steer the gestures: the smallest drawn box is one unit of the drawing's
// scale, and above the one-by-one limit a moved selection snaps by its common box only; a drag
// held at the window's edge follows the scrolling content.
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "model/base/length_units.h"
#include "model/base/model_context.h"
#include "model/base/preferences.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/scripts/container_script.h"
#include "model/document/scripts/document_script.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "tests/view/support/view_fixture.h"
#include "view/tools/rules/snap_rules.h"

namespace {

class ViewTrackingRulesTest : public ViewTest {};

TEST_F(ViewTrackingRulesTest, ATinyRectangleIsAtLeastOneUnitOfTheDrawingScale) {
  // With the grid on, the corner could be snapped and the size would no longer come from the
  // minimum alone.
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  ASSERT_TRUE(m_document.SetDrawingScale(200.0));
  CKalvenView& view = OpenView();
  view.SetTool(kToolRectangle);
  const QPoint from = At({1000, 1000});
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  // A drag straight across: no height of its own.
  QTest::mouseMove(&view, from + QPoint(5, 0));
  QTest::mouseMove(&view, from + QPoint(10, 0));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(10, 0));
  CKVPaint* drawn = view.GetSelectedObject(0);
  ASSERT_NE(drawn, nullptr);
  // Ten pixels across are already more than 200 units here, so the width stays as drawn. The
  // height of 0 is raised to exactly one scale unit, which shows that each axis is limited by
  // itself.
  EXPECT_GT(drawn->GetWidthCell().GetDouble(), 200.0);
  EXPECT_DOUBLE_EQ(drawn->GetHeightCell().GetDouble(), 200.0);
}

TEST_F(ViewTrackingRulesTest, ClampMinimumSizeKeepsTheCornerOneScaleUnitAwayOnItsOwnSide) {
  struct ClampCase {
    KV_DPOINT corner;
    KV_DPOINT clamped;
  };
  // The anchor is (1000, 1000) and the unit 200. For (1050, 950) the distances are 50 and -50,
  // both too short, so x goes to 1200 and y to 800. For (700, 1100) x is 300 away and stays, while
  // y moves from 1100 to 1200. A distance of zero counts as positive.
  const ClampCase cases[] = {
      {{1000, 1000}, {1200, 1200}},  // on the anchor: the positive side
      {{1050, 950}, {1200, 800}},    // close on both axes, each keeps its side
      {{700, 1100}, {700, 1200}},    // far enough in x
      {{1300, 600}, {1300, 600}},    // far enough in both
  };
  ASSERT_TRUE(m_document.SetDrawingScale(200.0));
  CKalvenView& view = OpenView();
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corner.x << ", " << c.corner.y);
    // The corner is changed in place, so the call gets a copy and the table keeps its input.
    KV_DPOINT corner = c.corner;
    view.ClampMinimumSize({1000, 1000}, corner);
    EXPECT_DOUBLE_EQ(corner.x, c.clamped.x);
    EXPECT_DOUBLE_EQ(corner.y, c.clamped.y);
  }
}

TEST_F(ViewTrackingRulesTest, TheSpinStepIsThreeSmallStepsOfTheUnitAtTheDrawingScale) {
  struct SpinStepCase {
    int32_t unit;
    double scale;
    double step;
  };
  // The scale multiplies the unit's own step: unit 5 at scale 2 gives 2 x 30.48 = 60.96, unit 9 at
  // 0.5 gives 0.5 x 30 = 15, and unit 12 at 10 gives 10 x 29.9505 = 299.505.
  const SpinStepCase cases[] = {
      {0, 1.0, 30.1752},  {3, 1.0, 30.1752}, {4, 1.0, 30.48},    {5, 2.0, 60.96},
      {6, 1.0, 30.0},     {9, 0.5, 15.0},    {10, 1.0, 30.0024}, {11, 1.0, 29.9505},
      {12, 10.0, 299.505},
  };
  CKalvenView& view = OpenView();
  for (const SpinStepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " scale " << c.scale);
    m_document.GetDocProps().SetUnit(c.unit);
    m_document.SetDrawingScale(c.scale);
    // Reading the scale back separates a scale that was not taken over from a step that is
    // computed wrongly.
    ASSERT_DOUBLE_EQ(m_document.GetDrawingScale(), c.scale);
    EXPECT_NEAR(view.GetSpinStep(), c.step, 1e-9);
  }
}

TEST_F(ViewTrackingRulesTest, AboveTheDocumentsOneByOneLimitAMovedBoxSnapsOnlyByItsCorners) {
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  // The box is not tied to the guides after the move: only the snap places it.
  m_document.SetOptionFlag(0x100000, false, false);
  EXPECT_EQ(m_document.GetSnapOneByOneLimit(), 5) << "a new document's limit";
  CKVShape* box = AddBox({400, 400, 800, 700});
  // A guide crossing that only the box's centre comes near.
  m_document.BeginUserAction(true);
  // The first guide is level at y = 1250 and the second upright at x = 1300, so they cross at
  // (1300, 1250).
  m_page->DrawGuide(0, 1250, 0);
  m_page->DrawGuide(1300, 0, kUprightGuideAngle);
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  // One box is being moved. With a limit of 5 it is within the limit and its centre may snap; with
  // 0 even a single object is above it, and just the common box counts.
  for (int16_t limit : {5, 0}) {
    SCOPED_TRACE(limit);
    m_document.SetSnapOneByOneLimit(limit);
    view.ClearSelection();
    const KV_DPOINT pin = {box->GetPinXCell().GetDouble(), box->GetPinYCell().GetDouble()};
    // The pin starts at (600, 550) and is dropped near (1297, 1253), about 3 units off the
    // crossing on both axes. The sides of the box then lie near 1097 and 1497 and near 1103 and
    // 1403, more than 100 units from either guide, so they cannot cause the snap.
    const KV_DPOINT to{pin.x + 697, pin.y + 703};
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(pin));
    QTest::mouseMove(&view, At({pin.x + 300, pin.y + 300}));
    QTest::mouseMove(&view, At(to));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(to));
    // The comparison is exact because a snap puts the pin on the guides' own coordinates, whereas
    // an unsnapped drop stays a few units away.
    const bool onCrossing = box->GetPinXCell().GetDouble() == 1300 && box->GetPinYCell().GetDouble() == 1250;
    EXPECT_EQ(onCrossing, limit > 0) << box->GetPinXCell().GetDouble() << ", " << box->GetPinYCell().GetDouble();
    // The undo brings the box back to its start, so both limits are tried with the same drag.
    ASSERT_TRUE(m_document.Undo());
  }
}

TEST_F(ViewTrackingRulesTest, ADraggedBoxFollowsTheAutoscroll) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  view.Select(box);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  // The origin is noted before the drag; it gets smaller as the view scrolls down.
  const int32_t y = view.GetTool().GetDeviceOriginY();
  QTest::mouseMove(&view, QPoint(400, 300));
  QTest::mouseMove(&view, QPoint(400, 596));  // within 10 pixels of the bottom edge
  // The pin is read right after the last move, before the wait below lets timers run, so any
  // further change comes from the scrolling.
  const double pinAtMove = box->GetPinYCell().GetDouble();
  // The wait handles events until the content has moved by more than two line steps, and gives up
  // after 5 seconds. The check after it turns the same two steps into model units; taking the
  // difference of two points removes the origin from the result.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.GetTool().GetDeviceOriginY() < y - 2 * view.GetLineSteps().y; },
                              5000));
  // The pointer has stayed; the content under it has changed, and the box went with it.
  EXPECT_GT(std::fabs(box->GetPinYCell().GetDouble() - pinAtMove),
            std::fabs(view.DeviceToModel({0, 2 * view.GetLineSteps().y}).y - view.DeviceToModel({0, 0}).y) - 1e-6);
  // The pointer leaves the edge before the button is released, so the drag does not end in the
  // scrolling zone.
  QTest::mouseMove(&view, QPoint(400, 300));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
}

TEST_F(ViewTrackingRulesTest, ClickingASelectedObjectSwitchesToAndFromRotateUnderSmartToolSwitching) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  CKVPreferences preferences;
  view.SetPreferences(&preferences);
  // With 0 both clicks leave the Select tool in place. With 1 the first click on the selected box
  // turns to Rotate and the second one back.
  for (uint8_t smart : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(smart));
    preferences.m_smartToolSwitching = smart;
    view.SetTool(kToolSelect);
    view.ClearSelection();
    view.Select(box);
    // Off the centre, where the Rotate tool shows the pin.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({500, 620}));
    EXPECT_EQ(view.GetToolId(), smart != 0 ? kToolRotate : kToolSelect);
    EXPECT_TRUE(view.IsObjectSelected(box));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({500, 620}));
    EXPECT_EQ(view.GetToolId(), kToolSelect) << "the second click comes back";
  }
  // The view belongs to the fixture and outlives the local preferences, so the pointer must be
  // taken out before they go out of scope.
  view.SetPreferences(nullptr);
}

TEST_F(ViewTrackingRulesTest, AViewThatLosesActivationForgetsWhatWasUnderThePointer) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  view.Select(box);
  QTest::mouseMove(&view, At({600, 550}));
  ASSERT_EQ(view.GetCurrentPoint().object, box);
  // The pointer does not move here, so the change of activation alone has to clear the hit. Object
  // and hit kind go together, as a kind without its object would describe nothing.
  view.OnActivationChanged(false);
  EXPECT_EQ(view.GetCurrentPoint().object, nullptr);
  EXPECT_EQ(view.GetCurrentPoint().hitKind, kHitNothing);
}

// The expected lengths go through the library's own formatter, so these tests check how the status
// texts are put together and not how a number is written.
std::u16string LengthText(double value) {
  std::u16string out;
  FormatLengthWithUnits(out, value, 8, true);  // a new drawing measures in millimetres
  return out;
}

TEST_F(ViewTrackingRulesTest, ThePointerAndTheSelectionShowInTheStatusTexts) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  ASSERT_EQ(m_document.GetDocProps().GetUnit(), 8);
  // Nothing selected: only the pointer.
  QTest::mouseMove(&view, At({1000, 1000}));
  // The pointer's position is worked out from the whole pixel, as the view does it; the text for
  // exactly (1000, 1000) could differ by the rounding.
  KV_DPOINT at = view.DeviceToModel({At({1000, 1000}).x(), At({1000, 1000}).y()});
  KVStatusTexts texts = view.ComposeStatusTexts(&at);
  EXPECT_EQ(texts.pointer, u"Mouse: [ " + LengthText(at.x) + u", " + LengthText(at.y) + u" ]");
  EXPECT_EQ(texts.object, u"");
  EXPECT_EQ(texts.id, u"");
  EXPECT_FALSE(view.ComposeStatusTexts(nullptr).hasPointer) << "without a point the pane keeps its text";

  view.Select(box);
  texts = view.ComposeStatusTexts(nullptr);
  EXPECT_EQ(texts.object, u"Width: " + LengthText(400) + u",  Height: " + LengthText(300) + u", Angle: 0\u00B0");
  EXPECT_EQ(texts.id, u"ID: " + kvplatform::Utf8ToUtf16String(std::to_string(box->GetId())));

  // While turning, only the angle.
  view.SetTool(kToolRotate);
  KV_DPOINT handle = box->GetHandlePoint(2);
  // The handle point is given in the box's own coordinates and is converted in place to the page
  // point that At() needs.
  box->LocalToWorld(handle);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(handle));
  QTest::mouseMove(&view, At(handle) + QPoint(-10, -30));
  // Finding the prefix at position 0 means the text begins with the angle, with no width or height
  // before it. The angle itself is left open, since it depends on the pixels dragged. The text is
  // read before the release, while the turn is still going on.
  EXPECT_EQ(view.ComposeStatusTexts(nullptr).object.rfind(u"Angle: ", 0), 0u);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(handle) + QPoint(-10, -30));
  view.SetTool(kToolSelect);

}

TEST_F(ViewTrackingRulesTest, ACopyPlacedByACtrlReleaseRunsItsScriptWhenScriptsMayRun) {
  m_document.SetOptionFlag(0x1, false, false);
  // The drawing program's script classes, as the program registers them at its start.
  ResetScriptEngine();
  RegisterDocumentScriptClass();
  RegisterContainerScriptClasses();
  struct CopyScriptCase {
    uint8_t autoRun;
    double copyWidth;
  } cases[] = {{1, 77}, {0, 400}};
  CKVShape* box = AddBox({400, 400, 800, 700});
  ASSERT_TRUE(box->CreateProgram(nullptr, 4, 4));
  const std::string script = "THISSHAPE.WIDTH = 77\n";
  box->GetProgram()->MainModule().SetText(script.c_str(), static_cast<int32_t>(script.size()));
  CKalvenView& view = OpenView();
  for (const CopyScriptCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.autoRun));
    CKVPreferences preferences;
    preferences.m_autoRunScripts = c.autoRun;
    // The preferences in force are reached through a global pointer, and the ones set here live
    // for a single pass of the loop. The old pointer is put back right after the gesture and
    // before the ASSERT, which could otherwise leave the test with the global pointing at a
    // destroyed object.
    const CKVPreferences* installed = ModelContext().preferences;
    ModelContext().preferences = &preferences;
    view.ClearSelection();
    view.Select(box);
    const int32_t paints = m_page->GetPaintCount();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
    QTest::mouseMove(&view, At({800, 700}));
    QTest::mouseMove(&view, At({1100, 950}));
    // Ctrl is down at the release alone: the gesture starts as a plain move, and the key at its
    // end makes it place a copy.
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::ControlModifier, At({1100, 950}));
    ModelContext().preferences = installed;
    ASSERT_EQ(m_page->GetPaintCount(), paints + 1);
    // The copy is appended, so the count taken before the gesture is its index, even in the second
    // case, when the first copy is still on the page.
    EXPECT_DOUBLE_EQ(m_page->GetPaintAt(paints)->GetWidthCell().GetDouble(), c.copyWidth);
    EXPECT_DOUBLE_EQ(box->GetWidthCell().GetDouble(), 400.0) << "the original's script does not run";
  }
  // The classes registered above must not stay behind for the tests that follow.
  ResetScriptEngine();
}

}  // namespace
