// The Stamp tool: with a master selected in the current library's bar each click places a copy
// of it at the point, and a drag sizes the copy from the press point to the pointer (keeping its
// proportions with Shift, in whichever quadrant the drag goes); without a master the selection is
// stamped (several objects as one group of copies). Every placement is one undo step and leaves
// the copy selected alone. A one-dimensional stamp pressed on a shape glues its begin to it.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/document/containers/library.h"
#include "model/placed/end_points.h"
#include "panels/library/library_bar.h"
#include "render/library_icons.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "scriptmodel/object_model.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/script/script_trust.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/cursor_ids.h"

namespace {

// The sides are unequal on purpose: a width written where a height belongs fails the size checks,
// and the Shift test has a ratio of 2 to hold the copies to.
constexpr double kStampMasterWidth = 200.0;
constexpr double kStampMasterHeight = 100.0;

// The frame of an unturned object on the page.
KV_DRECT StampFrameOf(CKVPlaceObject* object) {
  // The pin is the object's place in its parent, and the local pin is the same spot measured from
  // the object's own corner, so the difference is that corner. A 200 x 100 copy with its pin at
  // (400, 300) and its local pin at (100, 50) has the frame 300, 250, 500, 350. For a member of a
  // group the result is in the group's coordinates.
  const double x = object->GetPinXCell().GetDouble() - object->GetLocPinXCell().GetDouble();
  const double y = object->GetPinYCell().GetDouble() - object->GetLocPinYCell().GetDouble();
  return {x, y, x + object->GetWidthCell().GetDouble(), y + object->GetHeightCell().GetDouble()};
}

// The checks are EXPECT, not ASSERT, so a wrong frame reports every side that is off and the
// caller still reaches the undo that clears the page for its next case.
void ExpectStampFrame(CKVPlaceObject* object, KV_DRECT expected, double tolerance) {
  const KV_DRECT frame = StampFrameOf(object);
  EXPECT_NEAR(frame.left, expected.left, tolerance);
  EXPECT_NEAR(frame.top, expected.top, tolerance);
  EXPECT_NEAR(frame.right, expected.right, tolerance);
  EXPECT_NEAR(frame.bottom, expected.bottom, tolerance);
}

// Drawing 0 is the one stamped on and measured, while drawing 1 serves as a workshop for the
// masters. Keeping them apart means that making a master adds neither an object nor an undo step
// to what Count() and Steps() read.
class StampToolTest : public ClipboardViewTest {
 protected:
  void SetUp() override {
    // The base comes first because the drawings and the view used below belong to it.
    ClipboardViewTest::SetUp();
    InstallLibraryIconHost();
    m_library.InitNewLibrary();
    m_bar = std::make_unique<CLibraryBar>();
    // The library has to be in the bar before it can be selected there, and AddMaster later
    // selects its master through this same bar.
    m_bar->AppendLibrary(&m_library);
    m_bar->SelectLibrary(&m_library, true);
    // Exact model points: the grid stays out of these gestures.
    Model(0).SetOptionFlag(0x1, false, false);
    m_view = &OpenView(0);
    m_view->SetTool(kToolStamp);
  }
  void TearDown() override {
    // The bar was given a pointer to m_library, so it goes first. The current library is held
    // outside the fixture, and a pointer left there would dangle in the next test once m_library
    // is destroyed.
    m_bar.reset();
    CurrentLibrary() = nullptr;
    ClipboardViewTest::TearDown();
  }

  // A master of the library made from a box of 200 x 100 (or a line) drawn in the second drawing,
  // selected in the bar.
  CKVMasterObject* AddMaster(bool line) {
    auto made = std::make_unique<CKVMasterObject>();
    made->SetName(line ? u"Cable" : u"Switch");
    // The library takes the master over, and the raw pointer stays usable for as long as the
    // library holds it.
    CKVMasterObject* master = m_library.AddMaster(std::move(made));
    Model(1).BeginUserAction(true);
    CKVShape* shape = line ? Page(1).DrawLine({0.0, 0.0}, {300.0, 0.0})
                           : Page(1).DrawRect({0.0, 0.0}, {kStampMasterWidth, kStampMasterHeight});
    Model(1).EndUserAction(false);
    master->MakeContentFrom(*shape);
    // The newest master becomes the selected one, so a test that makes two of them must select the
    // one it wants itself before it stamps.
    m_bar->SetSelectedItem(master);
    return master;
  }

  // Device points are whole pixels, so a model point that falls between two of them is rounded
  // here. Expected values therefore come from Pixel() wherever a test compares closely.
  QPoint At(KV_DPOINT model) const {
    const POINT p = m_view->ModelToDevice(model);
    return QPoint(p.x, p.y);
  }
  // The model point the device pixel of a model point shows exactly.
  KV_DPOINT Pixel(KV_DPOINT model) const {
    // Going to the device and back yields the point the view itself works out from the mouse
    // event. Without this round trip the comparisons at 1e-6 would fail by the rounding of the
    // pixel.
    const QPoint p = At(model);
    return m_view->DeviceToModel({p.x(), p.y()});
  }

  // A drag as a hand makes it: a small first step, then on to the end in a few moves.
  void Drag(KV_DPOINT from, KV_DPOINT to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // A drag over 300 units passes 30, 120, 240 and 300, so the last move is already at the end
    // and the release adds no movement. QTest::mouseMove takes no modifiers, so the keys are given
    // with the press and the release alone.
    QTest::mousePress(m_view, Qt::LeftButton, keys, At(from));
    for (double t : {0.1, 0.4, 0.8, 1.0}) {
      QTest::mouseMove(m_view, At({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    QTest::mouseRelease(m_view, Qt::LeftButton, keys, At(to));
  }

  // The position in the undo history goes up with a recorded step and down with an undo, so the
  // tests compare it with a value taken just before the gesture.
  int32_t Steps() { return Model(0).GetHistory().GetPosition(); }
  int32_t Count() { return Page(0).GetPaintCount(); }
  // Null stands both for an empty selection and for several objects, so one check against null
  // proves that something is selected and that nothing else is.
  CKVPaint* OnlySelected() { return m_view->GetSelectionCount() == 1 ? m_view->GetSelectedObject(0) : nullptr; }

  // The library is declared before the bar because members are destroyed in reverse order: the bar
  // that points to the library must not outlive it.
  CKVLibrary m_library;
  std::unique_ptr<CLibraryBar> m_bar;
  CKalvenView* m_view = nullptr;
};

TEST_F(StampToolTest, EachClickPlacesOneCopyOfTheMasterAtThePointAsOneUndoStep) {
  AddMaster(false);
  // The points lie further apart than the master is wide or high, so every press meets the empty
  // page and not a copy placed before it.
  const KV_DPOINT clicks[] = {Pixel({400.0, 300.0}), Pixel({900.0, 300.0}), Pixel({650.0, 800.0})};
  CKVPaint* placed[3] = {};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int32_t count = Count();
    const int32_t steps = Steps();
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, At(clicks[i]));
    EXPECT_EQ(Count(), count + 1);
    EXPECT_EQ(Steps(), steps + 1) << "one undo step";
    placed[i] = OnlySelected();
    ASSERT_NE(placed[i], nullptr) << "the copy alone is selected";
    EXPECT_TRUE(Page(0).HoldsPaint(placed[i]));
    EXPECT_NEAR(placed[i]->GetPinXCell().GetDouble(), clicks[i].x, 1e-6);
    EXPECT_NEAR(placed[i]->GetPinYCell().GetDouble(), clicks[i].y, 1e-6);
    EXPECT_DOUBLE_EQ(placed[i]->GetWidthCell().GetDouble(), kStampMasterWidth) << "a click keeps the master's size";
    EXPECT_DOUBLE_EQ(placed[i]->GetHeightCell().GetDouble(), kStampMasterHeight);
  }
  // Two clicks must give two objects; moving the first copy to the second point would also leave a
  // single selected object there.
  EXPECT_NE(placed[0], placed[1]);
  // A click is a whole gesture of its own, so no tracking may be left over once the button is up.
  EXPECT_EQ(m_view->GetTrackingMode(), kTrackNone);
  ASSERT_TRUE(m_view->OnEditUndo());
  EXPECT_EQ(Count(), 2) << "Undo takes the last copy away, and only that one";
  EXPECT_TRUE(Page(0).HoldsPaint(placed[0]));
  EXPECT_TRUE(Page(0).HoldsPaint(placed[1]));
}

TEST_F(StampToolTest, ADragSizesTheCopyFromThePressPointToThePointerInEveryDirection) {
  AddMaster(false);
  const KV_DPOINT press = Pixel({800.0, 800.0});
  const struct {
    const char* what;
    KV_DPOINT to;
    // Where the drag went first (the press point: straight on to the end).
    KV_DPOINT via;
  } drags[] = {
      {"down and right", Pixel({1100.0, 950.0}), press},
      {"up and left", Pixel({500.0, 600.0}), press},
      {"down and left", Pixel({650.0, 1200.0}), press},
      {"up and right", Pixel({1000.0, 700.0}), press},
      {"down and right, then back across the press point", Pixel({600.0, 700.0}), Pixel({1000.0, 900.0})},
      {"up and right, then down across the press point", Pixel({900.0, 1000.0}), Pixel({950.0, 650.0})},
  };
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.what);
    const int32_t steps = Steps();
    // The exact comparison of doubles holds because a straight case copies its via point from
    // press instead of computing it.
    if (drag.via.x == press.x && drag.via.y == press.y) {
      Drag(press, drag.to);
    } else {
      QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, At(press));
      // The path is a small first step, the turning point, the middle of the way back and the end.
      // With the press at (800, 800), a turn at (1000, 900) and an end at (600, 700), the steps
      // are about (840, 820), (1000, 900), (800, 800) and (600, 700), so the copy shrinks to
      // nothing in mid drag and opens again on the other side.
      for (KV_DPOINT p : {KV_DPOINT{press.x + (drag.via.x - press.x) * 0.2, press.y + (drag.via.y - press.y) * 0.2},
                          drag.via, KV_DPOINT{(drag.via.x + drag.to.x) / 2, (drag.via.y + drag.to.y) / 2}, drag.to}) {
        QTest::mouseMove(m_view, At(p));
      }
      QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, At(drag.to));
    }
    CKVPaint* placed = OnlySelected();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Steps(), steps + 1);
    // The smaller coordinate must become the left or top side whichever way the drag went. From
    // (800, 800) to (500, 600) the frame is 500, 600, 800, 800, with a width of 300 and not -300.
    ExpectStampFrame(placed,
                {std::min(press.x, drag.to.x), std::min(press.y, drag.to.y), std::max(press.x, drag.to.x),
                 std::max(press.y, drag.to.y)},
                1e-6);
    // The next press lands on the empty page again.
    ASSERT_TRUE(m_view->OnEditUndo());
    EXPECT_FALSE(Page(0).HoldsPaint(placed));
  }
}

TEST_F(StampToolTest, ShiftKeepsTheMastersProportionsAndFlipsTheCopyIntoTheQuadrantOfTheDrag) {
  AddMaster(false);
  const KV_DPOINT press = Pixel({1000.0, 1000.0});
  // In two cases the horizontal reach decides the size (400 x 150 and 400 x 50), in the other two
  // the vertical one (300 x 400 and 100 x 300), so both axes get to lead.
  const struct {
    const char* what;
    KV_DPOINT to;
    // The corner of the copy that stays on the press point: its x and y are the frame's right
    // (bottom) side with true.
    bool anchorRight;
    bool anchorBottom;
  } drags[] = {
      {"up and left", Pixel({600.0, 850.0}), true, true},
      {"down and right", Pixel({1400.0, 1050.0}), false, false},
      {"up and right", Pixel({1300.0, 600.0}), false, true},
      {"down and left", Pixel({900.0, 1300.0}), true, false},
  };
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.what);
    Drag(press, drag.to, Qt::ShiftModifier);
    CKVPaint* placed = OnlySelected();
    ASSERT_NE(placed, nullptr);
    const KV_DRECT frame = StampFrameOf(placed);
    const double width = frame.right - frame.left;
    const double height = frame.bottom - frame.top;
    EXPECT_GT(width, 0.0);
    EXPECT_NEAR(width / height, kStampMasterWidth / kStampMasterHeight, 1e-6) << "proportions kept";
    // The side facing away from the drag is the fixed one: after a drag up and left the copy's
    // bottom right corner is still on the press point.
    EXPECT_NEAR(drag.anchorRight ? frame.right : frame.left, press.x, 1e-6);
    EXPECT_NEAR(drag.anchorBottom ? frame.bottom : frame.top, press.y, 1e-6);
    // The copy reaches the pointer on one axis and covers it on the other.
    const double reachX = std::fabs(drag.to.x - press.x);
    const double reachY = std::fabs(drag.to.y - press.y);
    // A ratio of 1 means the copy ends level with the pointer on that axis, and above 1 that it
    // goes beyond. A reach of 400 x 150 gives a copy of 400 x 200 with the ratios 1 and 1.33; a
    // reach of 300 x 400 gives 800 x 400 with 2.67 and 1. The smaller must be 1, since less would
    // leave the pointer uncovered.
    EXPECT_NEAR(std::min(width / reachX, height / reachY), 1.0, 1e-6);
    ASSERT_TRUE(m_view->OnEditUndo());
  }
}

TEST_F(StampToolTest, WithNothingToStampThePressSelectsByArea) {
  // This box lies wholly within the dragged area from 200 to 500 and the next one wholly outside
  // it, so the result does not depend on how a partly covered object is treated.
  CKVShape* inside = AddBox(0, {300.0, 300.0, 400.0, 400.0});
  AddBox(0, {900.0, 900.0, 1000.0, 1000.0});
  const int32_t count = Count();
  QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, At({200.0, 200.0}));
  QTest::mouseMove(m_view, At({350.0, 350.0}));
  QTest::mouseMove(m_view, At({500.0, 500.0}));
  // The mode is read while the button is still down, because the release ends the tracking.
  EXPECT_EQ(m_view->GetTrackingMode(), kTrackAreaSelect);
  QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, At({500.0, 500.0}));
  EXPECT_EQ(Count(), count) << "nothing placed";
  EXPECT_EQ(OnlySelected(), inside);
}

TEST_F(StampToolTest, WithoutAMasterTheSelectionIsStampedAsACopyOrAGroupOfCopiesSizedToTheirBox) {
  // The common box runs from the first box's left and top side at 100 to the second one's right
  // side and the third one's bottom side, both at 500, which makes the 400 x 400 of the table. No
  // single box has that size.
  CKVShape* boxes[3] = {AddBox(0, {100.0, 100.0, 300.0, 200.0}), AddBox(0, {400.0, 150.0, 500.0, 400.0}),
                        AddBox(0, {200.0, 450.0, 350.0, 500.0})};
  const struct {
    const char* what;
    int selected;
    // The stamped object's size: the one box's, or the common box of all three.
    double width;
    double height;
  } cases[] = {
      {"one shape selected: a copy of it", 1, 200.0, 100.0},
      {"three shapes selected: a group of copies", 3, 400.0, 400.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stamp before left its own copy selected, and a selected object would be stamped along
    // with the sources, so the selection is built anew.
    m_view->ClearSelection();
    for (int i = 0; i < c.selected; ++i) m_view->AddSelectionEntry(boxes[i]);
    const int32_t count = Count();
    const int32_t steps = Steps();
    const KV_DPOINT at = Pixel({1200.0, 1500.0});
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, At(at));
    EXPECT_EQ(Count(), count + 1) << "one object more on the page";
    EXPECT_EQ(Steps(), steps + 1);
    CKVPaint* placed = OnlySelected();
    ASSERT_NE(placed, nullptr);
    // The sources must stay what they are: a stamp that moved one of them to the point would pass
    // the checks of place and size.
    for (CKVShape* box : boxes) EXPECT_NE(placed, box);
    EXPECT_NEAR(placed->GetWidthCell().GetDouble(), c.width, 1e-6);
    EXPECT_NEAR(placed->GetHeightCell().GetDouble(), c.height, 1e-6);
    EXPECT_NEAR(placed->GetPinXCell().GetDouble(), at.x, 1e-6);
    EXPECT_NEAR(placed->GetPinYCell().GetDouble(), at.y, 1e-6);
    CKVGroup* group = placed->AsGroup();
    // A single source is copied as it is, without a group of one around it.
    EXPECT_EQ(group != nullptr, c.selected > 1);
    if (group != nullptr) {
      ASSERT_EQ(group->GetPaintCount(), 3);
      // Each copy keeps its place in the group: the first one's top-left corner stays the
      // group's top-left corner.
      const KV_DRECT first = StampFrameOf(group->GetPaintAt(0));
      EXPECT_NEAR(first.left, 0.0, 1e-6);
      EXPECT_NEAR(first.top, 0.0, 1e-6);
      EXPECT_NEAR(first.right - first.left, 200.0, 1e-6);
    }
    ASSERT_TRUE(m_view->OnEditUndo());
    EXPECT_EQ(Count(), count) << "Undo takes the stamped object away";
  }
}

TEST_F(StampToolTest, AOneDimensionalMasterRunsFromThePressAndGluesItsBeginToTheShapePressedOn) {
  AddMaster(true);
  CKVShape* box = AddBox(0, {300.0, 300.0, 600.0, 600.0});
  AddBox(0, {1200.0, 1600.0, 1500.0, 1900.0});
  // The cases leave their lines on the page, so the points are chosen to keep a later press or
  // release clear of an earlier line. The first press lies in the first box and the last release
  // in the second box; the remaining ends meet the empty page.
  const struct {
    const char* what;
    KV_DPOINT press;
    KV_DPOINT to;
    bool glued;
    bool endGlued;
  } cases[] = {
      {"pressed on a shape", Pixel({450.0, 450.0}), Pixel({950.0, 650.0}), true, false},
      {"pressed on the empty page", Pixel({450.0, 1200.0}), Pixel({950.0, 1400.0}), false, false},
      {"released on a shape", Pixel({450.0, 1300.0}), Pixel({1350.0, 1750.0}), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The line stamped before is still selected, and each case is to start without a selection,
    // with just the master to stamp.
    m_view->ClearSelection();
    const KV_DPOINT to = c.to;
    const int32_t count = Count();
    Drag(c.press, to);
    EXPECT_EQ(Count(), count + 1);
    CKVPaint* line = OnlySelected();
    ASSERT_NE(line, nullptr);
    // The press falls on the box in the first case, so this tells a stamped line from the box
    // having been picked up.
    ASSERT_NE(line, box);
    ASSERT_TRUE(line->IsOneDimensional());
    EXPECT_EQ(line->GetBeginGlueKind() != 0, c.glued);
    // A free end must sit on the pixel pressed or released. A glued end takes its place from the
    // shape, so its coordinates are not compared.
    if (!c.glued) {
      EXPECT_NEAR(line->GetWorldBegin().x, c.press.x, 1e-6);
      EXPECT_NEAR(line->GetWorldBegin().y, c.press.y, 1e-6);
    }
    EXPECT_EQ(line->GetEndGlueKind() != 0, c.endGlued);
    if (!c.endGlued) {
      EXPECT_NEAR(line->GetWorldEnd().x, to.x, 1e-6);
      EXPECT_NEAR(line->GetWorldEnd().y, to.y, 1e-6);
    }
  }
}

TEST_F(StampToolTest, ShiftKeepsAOneDimensionalStampLevelOrAtFortyFiveDegrees) {
  AddMaster(true);
  const KV_DPOINT press = Pixel({400.0, 1000.0});
  // The drags are off their direction by a few degrees: 500 across and 80 down is about 9 degrees
  // and becomes level, 500 and 420 is about 40 and becomes 45, and 40 and -500 is nearly upright.
  // Model y grows downwards, so {0, -1} points up.
  const struct {
    const char* what;
    KV_DPOINT to;
    KV_DPOINT direction;  // of the placed line, from its begin
  } cases[] = {
      {"nearly level", Pixel({900.0, 1080.0}), {1.0, 0.0}},
      {"nearly diagonal", Pixel({900.0, 1420.0}), {1.0, 1.0}},
      {"nearly upright", Pixel({440.0, 500.0}), {0.0, -1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(press, c.to, Qt::ShiftModifier);
    CKVPaint* placed = OnlySelected();
    ASSERT_NE(placed, nullptr);
    const KV_DPOINT begin = placed->GetWorldBegin();
    const KV_DPOINT end = placed->GetWorldEnd();
    EXPECT_NEAR(begin.x, press.x, 1e-6);
    EXPECT_NEAR(begin.y, press.y, 1e-6);
    // Along the direction: the cross product vanishes.
    EXPECT_NEAR((end.x - begin.x) * c.direction.y - (end.y - begin.y) * c.direction.x, 0.0, 1e-6);
    // The cross product is also zero for a line of no length and for one that runs the opposite
    // way; a positive dot product rules out both.
    EXPECT_GT((end.x - begin.x) * c.direction.x + (end.y - begin.y) * c.direction.y, 0.0);
    ASSERT_TRUE(m_view->OnEditUndo());
  }
}

TEST_F(StampToolTest, ThePointerShowsWhatAPressWouldStamp) {
  CKVShape* box = AddBox(0, {300.0, 300.0, 600.0, 600.0});
  // The same two points give different answers depending on the master. Over a shape a box master
  // yields to it and the pointer offers a move, while a line master still stamps and reports a
  // handle, as its begin would be glued there.
  const struct {
    const char* what;
    int master;  // 0 none, 1 a line, 2 a box, 3 none with the shape selected
    KV_DPOINT at;
    int32_t cursor;
    int32_t hitKind;
  } cases[] = {
      {"nothing to stamp", 0, {1200.0, 1200.0}, kCursorArrow, kHitNothing},
      {"a box master over the page", 2, {1200.0, 1200.0}, kCursorStampBox, kHitNothing},
      {"a box master over a shape", 2, {450.0, 450.0}, kCursorMove, kHitObject},
      {"a line master over the page", 1, {1200.0, 1200.0}, kCursorStampLine, kHitNothing},
      {"a line master over a shape to glue to", 1, {450.0, 450.0}, kCursorStampLine, kHitHandle},
      {"no master, the selected shape stamped", 3, {1200.0, 1200.0}, kCursorStampBox, kHitNothing},
  };
  CKVMasterObject* line = AddMaster(true);
  CKVMasterObject* boxMaster = AddMaster(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A null item leaves the bar without a master, and then the view's selection decides whether
    // there is anything to stamp.
    m_bar->SetSelectedItem(c.master == 1 ? line : c.master == 2 ? boxMaster : nullptr);
    m_view->ClearSelection();
    if (c.master == 3) m_view->AddSelectionEntry(box);
    // The pointer goes beside the point first, so that the second call is a real move even where
    // the case before ended on the same point, as the first two cases do.
    QTest::mouseMove(m_view, At({c.at.x + 5.0, c.at.y + 5.0}));
    QTest::mouseMove(m_view, At(c.at));
    EXPECT_EQ(m_view->GetViewCursorId(), c.cursor);
    EXPECT_EQ(m_view->GetCurrentPoint().hitKind, c.hitKind);
    if (c.hitKind != kHitNothing) EXPECT_EQ(m_view->GetCurrentPoint().object, box);
  }
}

TEST_F(StampToolTest, AOneDimensionalStampMarksTheGlueTargetUnderThePointer) {
  CKVShape* box = AddBox(0, {300.0, 300.0, 600.0, 600.0});
  CKVMasterObject* line = AddMaster(true);
  CKVMasterObject* boxMaster = AddMaster(false);
  // The rectangle is widened by 4 pixels to take in a mark drawn on the outline or just outside
  // it. QRect counts its bottom right pixel as part of itself, so the loops below run up to and
  // including it.
  const QRect outline = QRect(At({300.0, 300.0}), At({600.0, 600.0})).adjusted(-4, -4, 4, 4);
  const struct {
    const char* what;
    CKVMasterObject* master;
    bool marked;
  } cases[] = {
      {"a line master", line, true},
      {"a box master", boxMaster, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_bar->SetSelectedItem(c.master);
    // Starting from the empty page makes the pointer enter the box afresh, so a mark of the first
    // case cannot be taken for one of the second.
    QTest::mouseMove(m_view, At({1200.0, 1200.0}));
    QTest::mouseMove(m_view, At({460.0, 470.0}));
    // The box must be under the pointer for both masters; otherwise the box master would pass as
    // unmarked simply because nothing was hit.
    ASSERT_EQ(m_view->GetCurrentPoint().object, box);
    // The widget is compared with its back buffer, so what differs was drawn on the screen over
    // the buffered page. Both images get the same format first, since the pixel values are
    // compared directly.
    const QImage shown = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage buffer = m_view->GetBackBuffer().convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = outline.top(); y <= outline.bottom(); ++y) {
      for (int x = outline.left(); x <= outline.right(); ++x) differing += shown.pixel(x, y) != buffer.pixel(x, y);
    }
    EXPECT_EQ(differing > 0, c.marked) << differing;
  }
}

TEST_F(StampToolTest, WithTheConnectionModeOnTheStampIsJoinedToTheObjectSelectedBefore) {
  AddMaster(false);
  CKVShape* first = AddBox(0, {300.0, 300.0, 600.0, 600.0});
  // The page is searched afresh on each call, because the stamp adds a connector and the undo
  // removes it again.
  const auto connectors = [this] {
    std::vector<CKVConnector*> found;
    for (int32_t i = 0; i < Page(0).GetPaintCount(); ++i) {
      if (CKVConnector* connector = Page(0).GetPaintAt(i)->AsConnector()) found.push_back(connector);
    }
    return found;
  };
  const struct {
    const char* what;
    bool dragged;
  } cases[] = {{"a click", false}, {"a drag", true}};
  m_view->SetConnectionMode(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_view->ClearSelection();
    // With a master in the bar the selected object is not stamped itself; it is the one the new
    // copy gets joined to.
    m_view->AddSelectionEntry(first);
    const int32_t steps = Steps();
    const KV_DPOINT at = Pixel({1200.0, 1200.0});
    if (c.dragged) {
      Drag(at, Pixel({1500.0, 1400.0}));
    } else {
      QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, At(at));
    }
    CKVPaint* placed = OnlySelected();
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed, first);
    const std::vector<CKVConnector*> joined = connectors();
    // This has to be an ASSERT, as front() on an empty vector is undefined. The undo at the end of
    // a case keeps the number at one for the next.
    ASSERT_EQ(joined.size(), 1u);
    ASSERT_NE(joined.front()->GetGlueInfo(), nullptr);
    // The glue names its objects by id, and the order matters: the connector begins at the object
    // selected before and ends at the stamp.
    EXPECT_EQ(joined.front()->GetGlueInfo()->connectObjBegin.GetInt(), first->GetId());
    EXPECT_EQ(joined.front()->GetGlueInfo()->connectObjEnd.GetInt(), placed->GetId());
    // The copy and its connector share one step, so a single undo must remove both.
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(m_view->OnEditUndo());
    EXPECT_TRUE(connectors().empty()) << "Undo takes the connector with the stamp";
  }
}

TEST_F(StampToolTest, EscapeBeforeADragPlacesNothingAndDuringOneKeepsTheStampWhereTheDragLeftIt) {
  AddMaster(false);
  const KV_DPOINT press = Pixel({600.0, 600.0});
  const KV_DPOINT reached = Pixel({900.0, 800.0});
  const struct {
    const char* what;
    bool dragged;
    int32_t placed;
  } cases[] = {
      {"pressed only", false, 0},
      {"dragged", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t count = Count();
    const int32_t steps = Steps();
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, At(press));
    if (c.dragged) {
      QTest::mouseMove(m_view, At({press.x + 50.0, press.y + 50.0}));
      QTest::mouseMove(m_view, At(reached));
    }
    QTest::keyClick(m_view, Qt::Key_Escape);
    EXPECT_EQ(m_view->GetTrackingMode(), kTrackNone);
    // The release comes after Escape has ended the gesture, and away from the press point. It must
    // neither place a copy in the first case nor change the one kept in the second.
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, At(reached));
    EXPECT_EQ(Count(), count + c.placed);
    if (c.dragged) {
      EXPECT_EQ(Steps(), steps + 1) << "the drag so far is one step";
      // The newest object is the last on the page. This drag goes down and right, so press and
      // reached are already the top left and bottom right corners.
      ExpectStampFrame(Page(0).GetPaintAt(Count() - 1), {press.x, press.y, reached.x, reached.y}, 1e-6);
    }
  }
}

// Only the version text is overridden; the preferences the script test relies on are those of
// CKVApplication.
class StampScriptApplication : public CKVApplication {
 public:
  std::u16string GetVersionText() override { return u"test"; }
};

class StampScriptTest : public StampToolTest {
 protected:
  // The resets come before the application is created and the object model registered, so that
  // both start from a fresh engine and context and are not wiped again.
  void SetUp() override {
    StampToolTest::SetUp();
    ResetScriptEngine();
    ResetAppContext();
    m_app = std::make_unique<StampScriptApplication>();
    RegisterObjectModel();
    m_app->GetPreferences().m_autoRunScripts = 1;
  }
  // The order is the reverse of SetUp: the view and the library go while the application still
  // exists, then the application, and last the context and the engine.
  void TearDown() override {
    StampToolTest::TearDown();
    m_app.reset();
    ResetAppContext();
    ResetScriptEngine();
  }
  std::unique_ptr<StampScriptApplication> m_app;
};

TEST_F(StampScriptTest, TheStampedCopyRunsItsOwnScriptOnceItIsPlaced) {
  CKVShape* box = AddBox(0, {300.0, 300.0, 500.0, 400.0}, u"box");
  ASSERT_TRUE(box->CreateProgram(Model(0).GetProgram(), 4, 4));
  // THISSHAPE names the shape the script belongs to, so the text that changes tells which of the
  // two objects ran it.
  const std::string source = "THISSHAPE.TEXT = \"ran\"\n";
  box->GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  // The answer is filed under the document's path and its script hash, so it is stored after the
  // script's text is set; a key computed earlier would belong to other text.
  AppContext().scriptTrustAnswers[{Model(0).GetPathName(), DocumentScriptHash(Model(0))}] = true;
  m_view->ClearSelection();
  // No master is made in this test, so the selected box is the source of the stamp and its program
  // goes along into the copy.
  m_view->AddSelectionEntry(box);
  QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, At(Pixel({1200.0, 1200.0})));
  CKVPaint* copy = OnlySelected();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, box);
  EXPECT_EQ(copy->FindTextBlock()->GetText(), std::u16string(u"ran"));
  EXPECT_EQ(box->FindTextBlock()->GetText(), std::u16string(u"box")) << "the source's script stays";
}

}  // namespace
