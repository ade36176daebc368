// Guides by mouse and glue: a press selects a guide or moves the selected ones (Ctrl copies), a
// selected guide is no snap target, clicks and drags mark the parts they take, a dragged line end
// glues to what lies under the pointer when its glue rules allow, and what a gesture or an
// arrow-key run leaves near a guide is glued to it unless the guide is hidden or locked.
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/placed/end_points.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/tools/rules/snap_rules.h"

namespace {

// The document's option bit that glues moved objects to guides.
constexpr uint32_t kGuideGlueOption = 0x100000;

// Cuts each UTF-16 unit down to one char, which keeps ASCII text such as cell references and
// numbers intact.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class ViewGuidesGlueTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // With the grid off, a dragged point lands where the pointer is, apart from rounding to device
    // pixels and the snap or glue that a test turns on itself.
    m_document.SetOptionFlag(kSnapToGrid, false, false);
  }

  // Draws inside a user action of its own, so the guide is finished before a test reads the
  // history position it counts from.
  CKVGuide* AddGuide(double x, double y, double angle) {
    m_document.BeginUserAction(true);
    CKVGuide* guide = m_page->DrawGuide(x, y, angle);
    m_document.EndUserAction(false);
    return guide;
  }

  CKVShape* AddLine(KV_DPOINT a, KV_DPOINT b) {
    m_document.BeginUserAction(true);
    CKVShape* line = m_page->DrawLine(a, b);
    m_document.EndUserAction(false);
    return line;
  }

  // One model unit per device pixel of the view, on x.
  double Pixel() const { return m_view->DeviceToModel({1, 0}).x - m_view->DeviceToModel({0, 0}).x; }

  // Needs an open view. The pointer passes the midpoint before the target, so a drag from x 600 to
  // 997 moves through 798.5. The keys go with the press and the release only, so a test that
  // depends on keys during the moves has to send its own events.
  void Drag(KV_DPOINT from, KV_DPOINT to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mousePress(m_view.get(), Qt::LeftButton, keys, At(from));
    QTest::mouseMove(m_view.get(), At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    QTest::mouseMove(m_view.get(), At(to));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, keys, At(to));
  }

  // The page keeps guides among its service objects, so the kind is tested and other service
  // objects are not counted.
  int32_t GuideCount() {
    int32_t count = 0;
    for (const auto& service : m_page->ServiceObjects()) count += service->IsKindOf(kKindGuide) ? 1 : 0;
    return count;
  }
};

// ---- guides by mouse ----

TEST_F(ViewGuidesGlueTest, APressOnAGuideSelectsItReplacingTheSelectionUnlessShiftIsHeld) {
  struct GuidePressCase {
    const char* what;
    int32_t tool;
    Qt::KeyboardModifiers keys;
    bool boxStaysSelected;
  };
  const GuidePressCase cases[] = {
      {"Select tool", kToolSelect, Qt::NoModifier, false},
      {"Select tool with Shift", kToolSelect, Qt::ShiftModifier, true},
      {"Rotate tool", kToolRotate, Qt::NoModifier, false},
  };
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKVGuide* guide = AddGuide(1200, 0, kUprightGuideAngle);
  CKalvenView& view = OpenView();
  for (const GuidePressCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetTool(c.tool);
    view.ClearSelection();
    view.Select(box);
    // At y 1500 the guide is far below the box, which ends at y 700, so the click can only take
    // the guide.
    QTest::mouseClick(&view, Qt::LeftButton, c.keys, At({1200, 1500}));
    EXPECT_TRUE(view.IsGuideSelected(guide));
    EXPECT_EQ(view.IsObjectSelected(box), c.boxStaysSelected);
    EXPECT_DOUBLE_EQ(guide->GetPinXCell().GetDouble(), 1200.0) << "a click moves nothing";
  }
  view.ClearSelection();
  EXPECT_FALSE(view.IsGuideSelected(guide)) << "clearing the selection lets the guide go";
}

TEST_F(ViewGuidesGlueTest, ADraggedGuideTakesItsGluedBoxAlongAsOneUndoStep) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKVGuide* guide = AddGuide(1200, 0, kUprightGuideAngle);
  CKalvenView& view = OpenView();
  // The box's right side is moved next to the guide and glues to it.
  Drag({600, 550}, {600 + 397, 550});
  // The drag of 397 brings the right side from 800 to 1197, three units short of the guide. Glue
  // pulls it on to 1200, and the pin, half the width of 400 to the left, ends at 1000 instead of
  // 997. The rest of the test depends on this glue, so a failure stops here.
  ASSERT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 1000.0);
  view.ClearSelection();
  const int32_t steps = m_document.GetHistory().GetPosition();

  Drag({1200, 1500}, {1400, 1500});
  EXPECT_NEAR(guide->GetPinXCell().GetDouble(), 1400.0, Pixel());
  // The guide may be off by a pixel because the pointer is rounded, but the box is measured from
  // where the guide really is, so the tolerance can be tiny.
  EXPECT_NEAR(box->GetPinXCell().GetDouble(), guide->GetPinXCell().GetDouble() - 200.0, 1e-6)
      << "the glued box follows the guide";
  EXPECT_TRUE(view.IsGuideSelected(guide));
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
  // Redo has to return to this very position, not to the nominal 1400, so the value reached is
  // kept.
  const double moved = guide->GetPinXCell().GetDouble();

  ASSERT_TRUE(m_document.Undo());
  EXPECT_DOUBLE_EQ(guide->GetPinXCell().GetDouble(), 1200.0);
  EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 1000.0);
  ASSERT_TRUE(m_document.Redo());
  EXPECT_DOUBLE_EQ(guide->GetPinXCell().GetDouble(), moved);
  EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), moved - 200.0);
}

TEST_F(ViewGuidesGlueTest, CtrlShowsTheCopyFormOfTheMoveCursorAndCopiesTheDraggedGuide) {
  struct MoveCursorCase {
    const char* what;
    bool onGuide;
    Qt::KeyboardModifiers keys;
    int32_t cursor;
  };
  const MoveCursorCase cases[] = {
      {"a box moved", false, Qt::NoModifier, kCursorMove},
      {"a box copied", false, Qt::ControlModifier, kCursorCopy},
      {"an upright guide moved", true, Qt::NoModifier, kCursorGuideVertical},
      {"an upright guide copied", true, Qt::ControlModifier, kCursorGuideVerticalCopy},
  };
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKVGuide* guide = AddGuide(1200, 0, kUprightGuideAngle);
  CKalvenView& view = OpenView();
  for (const MoveCursorCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearSelection();
    const KV_DPOINT from = c.onGuide ? KV_DPOINT{1200, 1500} : KV_DPOINT{600, 550};
    const KV_DPOINT to{from.x + 150, from.y};
    QTest::mousePress(&view, Qt::LeftButton, c.keys, At(from));
    // The moves carry the keys held, as the window system's do.
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, c.keys, At({from.x + 60, from.y}));
    // The mode and the cursor are read while the button is still down, since the cursor form
    // belongs to the running move.
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, c.keys, At(to));
    EXPECT_EQ(view.GetTrackingMode(), kTrackMoving);
    EXPECT_EQ(view.GetViewCursorId(), c.cursor);
    QTest::mouseRelease(&view, Qt::LeftButton, c.keys, At(to));
    if (c.onGuide) {
      const bool copied = c.keys == Qt::ControlModifier;
      // Only guides are counted, so the copied box does not matter here. Dragged by 150, a moved
      // guide goes from 1200 to 1350, while a copied one stays at 1200 and the page holds two.
      EXPECT_EQ(GuideCount(), copied ? 2 : 1);
      EXPECT_NEAR(guide->GetPinXCell().GetDouble(), copied ? 1200.0 : 1350.0, Pixel())
          << "a copied guide stays where it was";
    }
    // Undo also resets the page for the next case: one guide at 1200 and the box with its pin at
    // 600, midway between 400 and 800.
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(GuideCount(), 1);
    EXPECT_DOUBLE_EQ(guide->GetPinXCell().GetDouble(), 1200.0);
    EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 600.0);
  }
}

TEST_F(ViewGuidesGlueTest, ASelectedGuideIsNoSnapTarget) {
  m_document.SetOptionFlag(kSnapToGuides, true, false);
  CKVGuide* guide = AddGuide(1200, 0, kUprightGuideAngle);
  CKalvenView& view = OpenView();
  // The point is five units off the guide. The second check uses the same point, so the selection
  // is the only thing that changes between the two results.
  EXPECT_DOUBLE_EQ(view.SnapPoint({1205, 900}).x, 1200.0) << "an unselected guide catches the point";
  view.SelectGuide(guide, true);
  EXPECT_DOUBLE_EQ(view.SnapPoint({1205, 900}).x, 1205.0);
}

TEST_F(ViewGuidesGlueTest, DeleteTakesSelectedGuidesAlongWhileCutLeavesThem) {
  struct GuideDeleteCase {
    const char* what;
    uint32_t command;
    bool withBox;
    bool guideGoes;
  };
  const GuideDeleteCase cases[] = {
      {"Delete with only a guide selected", kCommandEditDelete, false, true},
      {"Delete with a guide and a box selected", kCommandEditDelete, true, true},
      {"Cut keeps the guide", kCommandEditCut, true, false},
  };
  CKVShape* box = AddBox({400, 400, 800, 700});
  // Kept as an id, because the guide is looked up on the page again after Undo and the id shows
  // that it is the same one.
  const int32_t guideId = AddGuide(1200, 0, kUprightGuideAngle)->GetId();
  CKalvenView& view = OpenView();
  for (const GuideDeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t steps = m_document.GetHistory().GetPosition();
    view.ClearSelection();
    if (c.withBox) view.Select(box);
    // Shift adds the guide to the selected box; a plain click would replace the selection and
    // leave only the guide for the command.
    QTest::mouseClick(&view, Qt::LeftButton, c.withBox ? Qt::ShiftModifier : Qt::NoModifier, At({1200, 1500}));
    ASSERT_EQ(GuideCount(), 1);
    // The count checked just before guarantees that the list is not empty. The guide is fetched
    // afresh because the case before may have deleted and restored it.
    ASSERT_TRUE(view.IsGuideSelected(static_cast<CKVGuide*>(m_page->ServiceObjects().front().get())));
    // The command is asked for its state first: a guide alone must be enough to enable Delete,
    // even with no box selected.
    RecordedCmdUI item(c.command);
    ASSERT_TRUE(view.OnUpdateCommand(item));
    EXPECT_EQ(item.enabled, 1);
    view.OnCmdMsg(c.command, false);
    EXPECT_EQ(GuideCount(), c.guideGoes ? 0 : 1);
    // The box is the page's only member, so it is found at index 0, and -1 means it is gone. Cut
    // removes it just as Delete does, although the guide stays.
    EXPECT_EQ(m_page->IndexOfMember(box), c.withBox ? -1 : 0);
    // The box and the guide must go in the same step, or the single Undo below would bring back
    // only one of them.
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(GuideCount(), 1);
    EXPECT_EQ(m_page->ServiceObjects().front()->GetId(), guideId);
    EXPECT_EQ(m_page->IndexOfMember(box), 0);
  }
}

// ---- part marks ----

TEST_F(ViewGuidesGlueTest, ClicksAndDragsMarkTheLineEndsTheyTake) {
  struct PartGesture {
    int32_t line;  // 0 or 1
    bool atEnd;    // else the begin
    Qt::KeyboardModifiers keys;
    double dragBy;  // along x; 0 for a click
  };
  struct PartMark {
    int32_t line;
    int32_t kind;
    bool operator==(const PartMark&) const = default;
  };
  struct PartMarkCase {
    const char* what;
    std::vector<PartGesture> gestures;
    std::vector<PartMark> marked;
    std::vector<double> endsAfter;  // x of both lines' ends
  };
  constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
  constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  // The last clicked part outlives a case: the drag of an end never clicked comes first.
  const PartMarkCase cases[] = {
      {"a drag of an end never clicked leaves no mark", {{0, true, kNone, 100}}, {}, {1100, 1000}},
      {"a click on an end marks it", {{0, true, kNone, 0}}, {{0, kPartEnd}}, {1000, 1000}},
      {"a second click takes the mark off", {{0, true, kNone, 0}, {0, true, kNone, 0}}, {}, {1000, 1000}},
      {"a click on another part marks that one alone", {{0, true, kNone, 0}, {1, false, kNone, 0}},
       {{1, kPartBegin}}, {1000, 1000}},
      {"Shift adds a part of another line", {{0, true, kNone, 0}, {1, false, kShift, 0}},
       {{0, kPartEnd}, {1, kPartBegin}}, {1000, 1000}},
      {"Shift on a marked part takes its mark off", {{0, true, kNone, 0}, {0, true, kShift, 0}}, {},
       {1000, 1000}},
      {"a drag of the clicked end keeps its mark", {{0, true, kNone, 0}, {0, true, kNone, 100}},
       {{0, kPartEnd}}, {1100, 1000}},
      {"every marked end moves with the dragged one",
       {{0, true, kNone, 0}, {1, true, kShift, 0}, {0, true, kNone, 100}},
       {{0, kPartEnd}, {1, kPartEnd}}, {1100, 1100}},
  };
  // The lines lie 300 units apart, so a press on an end of one cannot reach the other.
  CKVShape* lines[] = {AddLine({400, 1500}, {1000, 1500}), AddLine({400, 1800}, {1000, 1800})};
  CKalvenView& view = OpenView();
  for (const PartMarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may record no step, or one for a drag, so it is undone back to this position rather
    // than by a fixed count.
    const int32_t steps = m_document.GetHistory().GetPosition();
    view.ClearSelection();
    for (CKVShape* line : lines) view.Select(line);
    for (const PartGesture& g : c.gestures) {
      // Read before each gesture, since an earlier drag in the same case may have moved the end.
      const KV_DPOINT at = g.atEnd ? lines[g.line]->GetWorldEnd() : lines[g.line]->GetWorldBegin();
      if (g.dragBy == 0) {
        QTest::mouseClick(&view, Qt::LeftButton, g.keys, At(at));
      } else {
        Drag(at, {at.x + g.dragBy, at.y}, g.keys);
      }
    }
    std::vector<PartMark> marks;
    for (int32_t i = 0; i < 2; ++i) {
      // Relies on both lines still being selected after the gestures, as the entry is used without
      // a check for null.
      for (const KVPartMark& mark : view.FindSelectionEntry(lines[i])->marks) marks.push_back({i, mark.kind});
    }
    EXPECT_TRUE(marks == c.marked);
    for (int32_t i = 0; i < 2; ++i) EXPECT_NEAR(lines[i]->GetWorldEnd().x, c.endsAfter[i], Pixel()) << "line " << i;
    while (m_document.GetHistory().GetPosition() > steps) ASSERT_TRUE(m_document.Undo());
  }
}

TEST_F(ViewGuidesGlueTest, TheRotateToolMarksTheClickedTurningCorner) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  view.SetTool(kToolRotate);
  view.Select(box);
  // The bottom-right corner of the box, clicked without any movement.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({800, 700}));
  const std::vector<KVPartMark>& marks = view.FindSelectionEntry(box)->marks;
  ASSERT_EQ(marks.size(), 1u);
  // Either bit is enough, so the test does not depend on which of the two kinds the tool gives the
  // corner.
  EXPECT_NE(marks[0].kind & (kPartRotation | kPartSize), 0) << "the corner it was clicked on";
  EXPECT_DOUBLE_EQ(box->GetAngleCell().GetDouble(), 0.0) << "a click turns nothing";
}

// ---- the grabbed point follows the snapped pointer ----

TEST_F(ViewGuidesGlueTest, ADraggedEndOrCornerLandsOnTheSnappedPointerWhereverThePressSnapped) {
  enum class Grabbed { kLineEnd, kBoxCorner };
  struct GrabbedPointCase {
    const char* what;
    Grabbed grabbed;
  };
  const GrabbedPointCase cases[] = {
      {"a line's end", Grabbed::kLineEnd},
      {"a box's bottom-right corner", Grabbed::kBoxCorner},
  };
  m_document.SetOptionFlag(kSnapToGuides, true, false);
  m_document.SetOptionFlag(kSnapToHandles, true, false);
  // Glue to the guides would pull the point onto them anyway.
  m_document.SetOptionFlag(kGuideGlueOption, false, false);
  // The press snaps to the corner of another box at (1006, 1006), seven units off the grabbed
  // point; the pointer is let go next to the guides' crossing at (1200, 1200).
  AddBox({900, 900, 1006, 1006});
  // One level and one upright guide, so the snapped pointer is fixed on both axes where they
  // cross.
  AddGuide(0, 1200, 0);
  AddGuide(1200, 0, kUprightGuideAngle);
  CKalvenView& view = OpenView();
  for (const GrabbedPointCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVPaint* object = c.grabbed == Grabbed::kLineEnd ? static_cast<CKVPaint*>(AddLine({400, 400}, {1013, 1013}))
                                                      : AddBox({400, 400, 1013, 1013});
    view.ClearSelection();
    view.Select(object);
    // The release is three units off each guide, so the pointer snaps to (1200, 1200). If the drag
    // only added the snapped pointer's travel, 1200 - 1006 = 194, the grabbed point would end at
    // 1207. It has to land on the pointer itself, whatever the press snapped to.
    Drag({1013, 1013}, {1197, 1203});
    // Both kinds are compared in page coordinates. Handle 4 is the bottom-right corner, and its
    // local point is converted first.
    const KV_DPOINT grabbed = c.grabbed == Grabbed::kLineEnd
                                  ? object->GetWorldEnd()
                                  : object->LocalToWorldPoint(object->GetHandlePoint(4));
    EXPECT_NEAR(grabbed.x, 1200.0, 1e-6);
    EXPECT_NEAR(grabbed.y, 1200.0, 1e-6);
    m_document.BeginUserAction(true);
    // Snapping to handles is on, so an object left with a point at the crossing could catch the
    // next case's drag.
    m_document.RemovePaint(*object, *m_page, false);
    m_document.EndUserAction(false);
  }
}

// ---- glue of dragged line ends ----

TEST_F(ViewGuidesGlueTest, ADraggedEndGluesToTheTargetUnderThePointerWhenItsGlueTypeAllows) {
  enum class GlueAt { kInside, kBesidePoint, kNowhere };
  struct EndGlueCase {
    const char* what;
    GlueAt at;
    int32_t lockedType;  // -2: the end's glue type is not locked
    bool glued;
  };
  const EndGlueCase cases[] = {
      {"let go inside a shape", GlueAt::kInside, -2, true},
      {"beside a connection point, not on the shape", GlueAt::kBesidePoint, -2, true},
      {"on empty page", GlueAt::kNowhere, -2, false},
      {"a locked type 0 refuses shapes", GlueAt::kInside, 0, false},
      {"a locked side refuses the whole shape", GlueAt::kInside, 2, false},
      {"a locked automatic type takes the whole shape", GlueAt::kInside, 5, true},
      {"a locked type refuses connection points", GlueAt::kBesidePoint, 5, false},
  };
  CKVShape* box = AddBox({1200, 1200, 1600, 1500});
  m_document.BeginUserAction(true);
  // The point sits halfway down the left side of the box, where the outside can be reached by
  // moving a little to the left.
  box->AddConnectionPoint(nullptr, {1200, 1350}, -1);
  m_document.EndUserAction(false);
  ASSERT_EQ(box->GetConnectionPointCount(), 1);
  CKalvenView& view = OpenView();
  for (const EndGlueCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* line = AddLine({400, 1000}, {800, 1000});
    // Gives the line its glue info up front, because the lock below and the link check after the
    // release both use it without testing for null.
    line->EnsureGlueInfo(nullptr, std::make_unique<CKVGlueInfo>());
    if (c.lockedType != -2) {
      CKVByteProp& type = line->GetGlueInfo()->connectTypeEnd;
      type.SetByte(static_cast<uint8_t>(c.lockedType));
      // The guarded formula is what makes the value a lock in these cases. The byte is set first
      // and the flag is then put on the formula attached to it.
      type.SetFormula(std::make_unique<KVFormula>()).SetFlag(kFormulaGuarded);
    }
    view.ClearSelection();
    view.Select(line);
    // Three pixels left of the connection point is already outside the box, so only the point
    // itself can be the target there. The inside position is the centre of the box, far from that
    // point.
    const KV_DPOINT to = c.at == GlueAt::kInside        ? KV_DPOINT{1400, 1350}
                         : c.at == GlueAt::kBesidePoint ? KV_DPOINT{1200 - 3 * Pixel(), 1350}
                                                        : KV_DPOINT{900, 900};
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({800, 1000}));
    QTest::mouseMove(&view, At({900, 1100}));
    QTest::mouseMove(&view, At(to));
    // Read before the release: the cursor has to announce the same outcome that the link shows
    // afterwards.
    EXPECT_EQ(view.GetViewCursorId(), c.glued ? kCursorDirectGlue : kCursorDirectConnector);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(to));
    EXPECT_EQ(line->GetGlueInfo()->connectObjEnd.GetInt(), c.glued ? box->GetId() : kNoLink);
    if (c.glued && c.at == GlueAt::kBesidePoint) {
      // The pointer let go three pixels away, so the tiny tolerance proves that the end was pulled
      // onto the point.
      EXPECT_NEAR(line->GetWorldEnd().x, 1200.0, 1e-6) << "the end sits on the connection point";
    }
    m_document.BeginUserAction(true);
    m_document.RemovePaint(*line, *m_page, false);
    m_document.EndUserAction(false);
  }
}

TEST_F(ViewGuidesGlueTest, AnEndDroppedOnTheShapeItLiesInDoesNotGlueToTheWholeShape) {
  CKVShape* box = AddBox({1200, 1200, 1600, 1500});
  // Both ends start inside the box, and the drag to (1450, 1400) also stays inside it, so the end
  // never leaves the shape it lies in.
  CKVShape* line = AddLine({1250, 1250}, {1300, 1250});
  CKalvenView& view = OpenView();
  view.Select(line);
  Drag({1300, 1250}, {1450, 1400});
  EXPECT_NEAR(line->GetWorldEnd().x, 1450.0, Pixel());
  const CKVGlueInfo* info = line->GetGlueInfo();
  // No glue info at all is as good as a link to something else; only a link to this box fails.
  EXPECT_TRUE(info == nullptr || info->connectObjEnd.GetInt() != box->GetId());
}

TEST_F(ViewGuidesGlueTest, AConnectorToolShowsTheGlueTargetUnderThePointer) {
  struct GlueHoverCase {
    const char* what;
    KV_DPOINT pointer;
    int32_t cursor;
    bool pointMarked;  // the cross over the connection point
    bool frameMarked;  // the outline over the shape's top-left corner
  };
  const GlueHoverCase cases[] = {
      {"over a connection point", {1200, 1350}, kCursorDirectGlue, true, false},
      {"inside the shape", {1400, 1400}, kCursorDirectGlue, false, true},
      {"over empty page", {900, 900}, kCursorDirectConnector, false, false},
  };
  CKVShape* box = AddBox({1200, 1200, 1600, 1500});
  m_document.BeginUserAction(true);
  box->AddConnectionPoint(nullptr, {1200, 1350}, -1);
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  view.SetTool(kToolDirectConnector);
  for (const GlueHoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    // No button is pressed, so this is the tool's hover feedback before any connector is drawn.
    QTest::mouseMove(&view, At(c.pointer));
    EXPECT_EQ(view.GetViewCursorId(), c.cursor);
    const QImage shown = view.grab().toImage();
    const QImage& picture = view.GetBackBuffer();
    // A pixel counts as marked when the widget on screen differs from the picture in the back
    // buffer, so what is drawn on top of that picture shows up whatever its colour. The offsets
    // are in device pixels, and both images are read at the same position.
    auto marked = [&](KV_DPOINT at, int dx, int dy) {
      const QPoint p = At(at) + QPoint(dx, dy);
      return shown.pixel(p) != picture.pixel(p);
    };
    // Three pixels along the diagonal from the point, which must lie on an arm of the cross. The
    // frame is tested exactly at the box's top-left corner.
    EXPECT_EQ(marked({1200, 1350}, 3, 3), c.pointMarked);
    EXPECT_EQ(marked({1200, 1200}, 0, 0), c.frameMarked);
  }
}

// ---- glue to guides ----

TEST_F(ViewGuidesGlueTest, EveryGuideThatIsNotLevelHoldsAMovedLineByItsX) {
  struct GuideAngleCase {
    const char* what;
    double angle;
  };
  const GuideAngleCase cases[] = {
      {"a guide dragged out of the left ruler", 1.5707963267948966},
      {"an upright guide read from a file", kUprightGuideAngle},
      {"a slanted guide", 0.5},
      {"a guide turned past upright", 2.0},
  };
  m_document.SetOptionFlag(kGuideGlueOption, true, false);
  for (const GuideAngleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The guides are 600 apart, the same as the length of the line, so one move can bring each end
    // next to its own guide. The line lies at y 1000, yet even a slanted guide is expected to hold
    // it by the guide's pin x and not by where it crosses that height.
    CKVGuide* left = AddGuide(1200, 0, c.angle);
    CKVGuide* right = AddGuide(1800, 0, c.angle);
    CKVShape* line = AddLine({400, 1000}, {1000, 1000});
    CKalvenView& view = OpenView();
    const double pixel = Pixel();
    view.Select(line);
    // The whole line moves: both ends come to rest beside a guide of their own.
    Drag({550, 1000}, {1350 - 2 * pixel, 1000});
    // The travel of 800 less two pixels leaves the ends just short of 1200 and 1800. Glue is
    // visible as a formula in the end's cell: for a guide with id 7 it reads ServiceID7.GPinX.
    const std::string beginX = Narrow(line->GetEndPoints()->beginX.GetFormulaText());
    const std::string endX = Narrow(line->GetEndPoints()->endX.GetFormulaText());
    EXPECT_EQ(beginX, "ServiceID" + std::to_string(left->GetId()) + ".GPinX");
    EXPECT_EQ(endX, "ServiceID" + std::to_string(right->GetId()) + ".GPinX");
    // The view still has the line selected, so it is closed before the line and the guides are
    // removed.
    m_view.reset();
    m_document.BeginUserAction(true);
    m_document.RemovePaint(*line, *m_page, false);
    m_document.EndUserAction(false);
    // Guides left behind would stand at the same x as those of the next case, and the formula
    // could then name the wrong one.
    m_page->RemoveServObjById(left->GetId());
    m_page->RemoveServObjById(right->GetId());
  }
}

TEST_F(ViewGuidesGlueTest, GesturesAndArrowKeysLeaveObjectsGluedToVisibleUnlockedGuides) {
  enum class GuideGlueGesture { kEndDrag, kDrawRectangle, kArrowKey };
  enum class GuideLayer { kPlain, kHidden, kLocked };
  struct GuideGlueCase {
    const char* what;
    GuideGlueGesture gesture;
    GuideLayer layer;
    bool glued;
  };
  const GuideGlueCase cases[] = {
      {"a line end dragged next to a guide", GuideGlueGesture::kEndDrag, GuideLayer::kPlain, true},
      {"a rectangle drawn up to a guide", GuideGlueGesture::kDrawRectangle, GuideLayer::kPlain, true},
      {"a box nudged next to a guide", GuideGlueGesture::kArrowKey, GuideLayer::kPlain, true},
      {"a hidden guide holds nothing", GuideGlueGesture::kEndDrag, GuideLayer::kHidden, false},
      {"a locked guide holds nothing", GuideGlueGesture::kArrowKey, GuideLayer::kLocked, false},
  };
  m_document.SetOptionFlag(kGuideGlueOption, true, false);
  for (const GuideGlueCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_view.reset();
    CKVGuide* guide = AddGuide(1200, 0, kUprightGuideAngle);
    if (c.layer != GuideLayer::kPlain) {
      // The guide gets a layer of its own, so hiding or locking it does not touch the object that
      // is moved or drawn.
      const int32_t layer = m_document.AddLayer(nullptr);
      guide->SetLayer(nullptr, layer);
      if (c.layer == GuideLayer::kHidden) m_document.SetLayerVisible(nullptr, layer, false);
      if (c.layer == GuideLayer::kLocked) m_document.SetLayerLocked(nullptr, layer, true);
    }
    CKalvenView& view = OpenView();
    const double pixel = Pixel();
    CKVPaint* object = nullptr;
    std::u16string formula;
    switch (c.gesture) {
      case GuideGlueGesture::kEndDrag: {
        CKVShape* line = AddLine({400, 1000}, {800, 1000});
        view.Select(line);
        Drag({800, 1000}, {1200 - 2 * pixel, 1000});
        object = line;
        // A line's glue is written to the cell of the end that was dragged, while the box cases
        // below look at the pin's x cell.
        formula = line->GetEndPoints()->endX.GetFormulaText();
        break;
      }
      case GuideGlueGesture::kDrawRectangle:
        view.SetTool(kToolRectangle);
        Drag({800, 800}, {1200 - 2 * pixel, 1100});
        // The new rectangle is reached through the selection, which holds it after it has been
        // drawn. The check for null stops the test before the pointer is used.
        object = view.GetSelectedObject(0);
        ASSERT_NE(object, nullptr);
        // The frame lies where it was drawn, its local pin following the size of every step.
        EXPECT_NEAR(object->LocalToWorldPoint(object->GetHandlePoint(0)).x, 800.0, pixel);
        formula = object->GetPinXCell().GetFormulaText();
        break;
      case GuideGlueGesture::kArrowKey:
        // The right side starts three pixels short of the guide, so a nudge to the right leaves it
        // close by.
        object = AddBox({800, 800, 1200 - 3 * pixel, 1100});
        view.Select(object);
        QTest::keyPress(&view, Qt::Key_Right);
        // The release ends the arrow-key run, and the formula is read only after that.
        QTest::keyRelease(&view, Qt::Key_Right);
        formula = object->GetPinXCell().GetFormulaText();
        break;
    }
    const std::string id = std::to_string(guide->GetId());
    const std::string text = Narrow(formula);
    // The guide's id may be named in either of two forms: a reference such as ServiceID7, or a
    // call beginning GLUETOSERVICE(7. A hidden or locked guide must appear in neither.
    const bool names = text.find("ServiceID" + id) != std::string::npos ||
                       text.find("GLUETOSERVICE(" + id) != std::string::npos;
    EXPECT_EQ(names, c.glued) << text;
    // As above, the view is closed before the object it may have selected is taken off the page,
    // and the guide then goes too, so the next case meets only its own.
    m_view.reset();
    m_document.BeginUserAction(true);
    m_document.RemovePaint(*object, *m_page, false);
    m_document.EndUserAction(false);
    m_page->RemoveServObjById(guide->GetId());
  }
}

}  // namespace
