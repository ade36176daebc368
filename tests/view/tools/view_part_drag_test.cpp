// Parts of selected objects under the mouse: the Vertex tool drags vertices and adds a vertex to
// (or, with Ctrl, cuts open) the outline it is clicked on; control handles and the knees and
// segments of a smart connector's route are dragged; the Connection Point tool drags points and
// adds new ones. Each gesture is one undo step that gives the saved document back.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Rows end where the shape's generated formulas put them: relative to the frame, in six decimals.
constexpr double kPartTolerance = 2e-3;

// Sends real mouse and key events to the view and reads the outcome from shapes, part marks and
// the command history. A test adds its shapes, chooses a tool and usually a selection, then passes
// a gesture and a check to OneUndoStep, which undoes the gesture again. Cases in one table can
// therefore share a shape: each starts from the geometry the one before it started from. Marks are
// view state outside that undo check, so the loops clear them where a leftover mark would matter.
class ViewPartDragTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // No snapping to the grid or to other objects: points land where the pointer puts them.
    m_document.SetOptionFlag(0x1, false, false);
  }

  // The row keeps its end point in the shape's own coordinates; the conversion makes it comparable
  // with pointer positions. Section and row must exist, since neither pointer is checked.
  KV_DPOINT RowPoint(CKVShape& shape, int32_t section, int32_t row) {
    return shape.LocalToWorldPoint(shape.GetGeometry(section)->GetRow(row)->GetEndPoint());
  }

  // Returns a copy, so a later gesture does not alter a list that a test holds. An unselected
  // object and a selected one without marks both give an empty list, so emptiness alone does not
  // tell whether the object is selected.
  std::vector<KVPartMark> MarksOf(CKVPlaceObject* object) {
    KVSelectionEntry* entry = m_view->FindSelectionEntry(object);
    return entry != nullptr ? entry->marks : std::vector<KVPartMark>{};
  }

  // The path needs at least one point, because front() and back() are read unconditionally. The
  // modifiers go with the press and the release, not with the moves between them. The last move
  // already reaches the point of the release.
  void Drag(const std::vector<KV_DPOINT>& path, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mousePress(m_view.get(), Qt::LeftButton, keys, At(path.front()));
    for (size_t i = 1; i < path.size(); ++i) QTest::mouseMove(m_view.get(), At(path[i]));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, keys, At(path.back()));
  }

  // Runs the gesture, checks that it made one undo step and that Undo gives the saved bytes back
  // after `check` looked at the result.
  // Every formula evaluated, as in a document that has been shown once.
  void Evaluate(const std::vector<std::pair<CKVProperty*, CKVPaint*>>& cells) {
    // The cells are queued first and then recalculated in one flush. Callers do this before
    // OneUndoStep saves its bytes, so the saved copy already holds evaluated cells.
    CKVChangeTracker& tracker = *m_document.GetChangeTracker();
    for (const auto& [cell, owner] : cells) tracker.QueueRecalc(cell, owner);
    tracker.CommitFlush();
  }

  // `sameBytes` false: the model's own undo of that change does not give every byte back (see
  // the callers), so the caller checks what the user sees instead.
  template <class Gesture, class Check>
  void OneUndoStep(Gesture gesture, Check check, bool sameBytes = true) {
    // The bytes and the history position must be taken before the gesture runs, as both later
    // comparisons are made against them.
    const std::vector<uint8_t> saved = SaveDocumentToBytes(m_document);
    const int32_t steps = m_document.GetHistory().GetPosition();
    gesture();
    EXPECT_FALSE(m_view->IsTracking());
    // The check runs before Undo, while the result of the gesture still stands. An ASSERT that
    // fails inside the check leaves just that lambda, so the Undo below still runs and the next
    // case finds the document restored.
    check();
    // An exact difference of one catches a gesture that records nothing as well as one that splits
    // into several steps.
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_TRUE(m_document.Undo());
    if (sameBytes) {
      EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), saved), "") << "Undo gives the document back";
    }
  }
};

// Compares the kind and the three indices. The fifth value given in the KVPartMark initialisers of
// these tests is left out, so two marks that differ in it alone count as the same.
bool SameMark(const KVPartMark& x, const KVPartMark& y) {
  return x.kind == y.kind && x.a == y.a && x.b == y.b && x.c == y.c;
}

TEST_F(ViewPartDragTest, VertexToolClickOnASegmentAddsAVertexOrCutsTheOutlineOpen) {
  CKalvenView& view = OpenView();
  // Positions meant for the mouse are passed through Pixel, and results are compared with what
  // Pixel returned instead of the raw numbers. The tolerance then has to cover the rounding of
  // formulas, not that of the pointer.
  CKVShape* box = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({1000, 800}).x, Pixel({1000, 800}).y});
  const KV_DPOINT topLeft = RowPoint(*box, 0, 0);
  const int32_t rows = box->GetGeometry(0)->RowCount();
  view.SetTool(kToolVertex);
  view.ToggleSelection(box, true);
  // A point on the segment that runs from the first vertex to the second.
  const KV_DPOINT second = RowPoint(*box, 0, 1);
  const KV_DPOINT onSegment = Pixel({(topLeft.x + second.x) / 2, (topLeft.y + second.y) / 2});

  struct VertexClickCase {
    const char* what;
    Qt::KeyboardModifiers keys;
    int32_t cursor;
  };
  const VertexClickCase cases[] = {
      {"a click adds a vertex", Qt::NoModifier, 3028},
      {"Ctrl and a click cut the outline open", Qt::ControlModifier, 3031},
  };
  std::vector<KV_DPOINT> outlineBefore;
  // The starting outline is kept so that the geometry can be compared after the undo of each
  // click.
  for (int32_t r = 0; r < rows; ++r) outlineBefore.push_back(RowPoint(*box, 0, r));
  for (const VertexClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Going to empty page first makes the next move a fresh arrival on the segment, so the cursor
    // is not one left over from the previous case.
    QTest::mouseMove(&view, At(Pixel({200, 200})));
    QTest::mouseMove(&view, At(onSegment));
    // The hover test reads the keys at the next move.
    if (c.keys != Qt::NoModifier) QTest::keyPress(&view, Qt::Key_Control, c.keys);
    // One pixel further down is a new position, which makes this a real move, and it is still
    // close enough for the segment to be found.
    QTest::mouseMove(&view, At(onSegment) + QPoint(0, 1));
    EXPECT_EQ(view.GetViewCursorId(), c.cursor);
    // The key goes up again before the click, because mouseClick carries Ctrl in its own
    // modifiers.
    if (c.keys != Qt::NoModifier) QTest::keyRelease(&view, Qt::Key_Control, Qt::NoModifier);
    OneUndoStep([&] { QTest::mouseClick(&view, Qt::LeftButton, c.keys, At(onSegment)); },
                [&] {
                  ASSERT_EQ(box->GetGeometryCount(), 1);
                  CKVGeometry* outline = box->GetGeometry(0);
                  // Both gestures add one row: the new vertex in one case, the extra end of the
                  // opened outline in the other. The count alone does not tell them apart; the row
                  // that lies at the click does.
                  ASSERT_EQ(outline->RowCount(), rows + 1);
                  // Added after the first vertex, or the cut outline now starts at the cut.
                  const int32_t at = c.keys == Qt::NoModifier ? 1 : 0;
                  const KV_DPOINT point = RowPoint(*box, 0, at);
                  EXPECT_NEAR(point.x, onSegment.x, kPartTolerance);
                  EXPECT_NEAR(point.y, onSegment.y, kPartTolerance);
                });
    ASSERT_EQ(box->GetGeometryCount(), 1);
    // OneUndoStep has undone the click by now. The same box serves the next case, so its rows must
    // be back in number and place.
    ASSERT_EQ(box->GetGeometry(0)->RowCount(), rows);
    for (int32_t r = 0; r < rows; ++r) {
      EXPECT_NEAR(RowPoint(*box, 0, r).x, outlineBefore[static_cast<size_t>(r)].x, kPartTolerance) << r;
      EXPECT_NEAR(RowPoint(*box, 0, r).y, outlineBefore[static_cast<size_t>(r)].y, kPartTolerance) << r;
    }
  }
}

TEST_F(ViewPartDragTest, VertexToolDragsTheVertexAndAClickTogglesItsMark) {
  CKalvenView& view = OpenView();
  CKVShape* box = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({1000, 800}).x, Pixel({1000, 800}).y});
  view.SetTool(kToolVertex);
  view.ToggleSelection(box, true);
  const KV_DPOINT corner = RowPoint(*box, 0, 2);
  const KV_DPOINT to = Pixel({corner.x + 150, corner.y + 100});
  QTest::mouseMove(&view, At(corner));
  EXPECT_EQ(view.GetViewCursorId(), kCursorHandle) << "a vertex of a closed outline";
  // Esc before the release ends the drag where its last step left the vertex.
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc before the release" : "released");
    // The check expects exactly one mark, so the second pass must not start with the mark that the
    // first one left.
    view.ClearPartMarks(false);
    OneUndoStep(
        [&] {
          QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(corner));
          QTest::mouseMove(&view, At(Pixel({corner.x + 60, corner.y + 40})));
          QTest::mouseMove(&view, At(to));
          // The pointer has already reached the target when Esc is sent, so both passes share one
          // check. The release that follows must not move the vertex further or record a second
          // undo step.
          if (escape) QTest::keyClick(&view, Qt::Key_Escape);
          QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(to));
        },
        [&] {
          // A drag mode of -1 is what the shape reports once no drag is in progress, whether the
          // release or Esc ended it.
          EXPECT_EQ(box->GetDragMode(), -1);
          const KV_DPOINT moved = RowPoint(*box, 0, 2);
          EXPECT_NEAR(moved.x, to.x, kPartTolerance);
          EXPECT_NEAR(moved.y, to.y, kPartTolerance);
          const std::vector<KVPartMark> marks = MarksOf(box);
          ASSERT_EQ(marks.size(), 1u);
          // The kind is masked because it is treated as a set of bits; the test asks just for the
          // vertex bit. The row of the vertex is in b, hence the 2 below.
          EXPECT_EQ(marks[0].kind & kPartVertex, kPartVertex);
          EXPECT_EQ(marks[0].b, 2) << "the dragged vertex is the marked part";
        });
  }

  // A click marks the vertex without changing the document; a second click takes the mark off.
  view.ClearPartMarks(false);
  // Both drags were undone, so the corner still lies at the position read at the start and can be
  // clicked there. The position in the history must not change, since marks are not document
  // changes.
  const int32_t steps = m_document.GetHistory().GetPosition();
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At(corner));
  ASSERT_EQ(MarksOf(box).size(), 1u);
  EXPECT_EQ(MarksOf(box)[0].b, 2);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At(corner));
  EXPECT_TRUE(MarksOf(box).empty());
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps);
}

TEST_F(ViewPartDragTest, ShiftKeepsADraggedVertexOnAnEighthTurnFromItsNeighbour) {
  CKalvenView& view = OpenView();
  CKVShape* box = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({1000, 800}).x, Pixel({1000, 800}).y});
  view.SetTool(kToolVertex);
  view.ToggleSelection(box, true);
  const KV_DPOINT corner = RowPoint(*box, 0, 2);
  // The left Shift keeps the direction to the previous vertex, the right one to the next.
  struct VertexConstraintCase {
    // The neighbour is the row that the angle is measured from: for the dragged row 2 that is row
    // 1 before it or row 3 after it. With neither flag set the case expects a true diagonal.
    const char* what;
    bool leftShift;
    int32_t neighbour;
    KV_DPOINT pointerOffset;  // from the neighbour
    bool horizontal, vertical;
  };
  const VertexConstraintCase cases[] = {
      {"left Shift, nearly level", true, 1, {170, 30}, true, false},
      {"right Shift, nearly upright", false, 3, {-25, 160}, false, true},
      {"right Shift, slanted", false, 3, {150, 110}, false, false},
  };
  for (const VertexConstraintCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearPartMarks(false);
    const KV_DPOINT anchor = RowPoint(*box, 0, c.neighbour);
    const KV_DPOINT pointer = Pixel({anchor.x + c.pointerOffset.x, anchor.y + c.pointerOffset.y});
    const double dx = pointer.x - anchor.x;
    const double dy = pointer.y - anchor.y;
    // On a diagonal both offsets take the larger size and keep their own signs: a pointer about
    // {150, 110} from the neighbour puts the vertex about {150, 150} away. Near an axis the
    // smaller offset drops to zero, so {170, 30} gives {170, 0} and {-25, 160} gives {0, 160}.
    const double larger = std::fmax(std::fabs(dx), std::fabs(dy));
    const KV_DPOINT expected{
        anchor.x + (c.vertical ? 0.0 : c.horizontal ? dx : std::copysign(larger, dx)),
        anchor.y + (c.horizontal ? 0.0 : c.vertical ? dy : std::copysign(larger, dy))};
    OneUndoStep(
        [&] {
          if (c.leftShift) {
            // The left Shift key is told apart by its scan code.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 42, 0, 0);
            QApplication::sendEvent(&view, &down);
          }
          // In the right Shift cases no key event is sent at all; the modifier on the mouse events
          // alone selects the constraint to the next vertex.
          QTest::mousePress(&view, Qt::LeftButton, Qt::ShiftModifier, At(corner));
          QTest::mouseMove(&view, At(Pixel({corner.x + 40, corner.y + 30})));
          QTest::mouseMove(&view, At(pointer));
          QTest::mouseRelease(&view, Qt::LeftButton, Qt::ShiftModifier, At(pointer));
          if (c.leftShift) {
            // The release carries the same scan code as the press, so the left Shift does not stay
            // held into the next case. It comes after the mouse release, which keeps the
            // constraint in force to the end of the drag.
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 42, 0, 0);
            QApplication::sendEvent(&view, &up);
          }
        },
        [&] {
          const KV_DPOINT moved = RowPoint(*box, 0, 2);
          EXPECT_NEAR(moved.x, expected.x, kPartTolerance);
          EXPECT_NEAR(moved.y, expected.y, kPartTolerance);
        });
  }
}

TEST_F(ViewPartDragTest, AControlHandleDragsWithTheSelectToolAndGluesToAConnectionPoint) {
  CKalvenView& view = OpenView();
  CKVShape* box = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({1000, 800}).x, Pixel({1000, 800}).y});
  CKVShape* target = AddBox({Pixel({1400, 400}).x, Pixel({1400, 400}).y, Pixel({1800, 800}).x, Pixel({1800, 800}).y});
  // The handle starts in the middle of its box, and the connection point lies in the middle of the
  // target box.
  const KV_DPOINT handle = Pixel({700, 600});
  const KV_DPOINT point = Pixel({1600, 600});
  m_document.BeginUserAction(true);
  // The return value is the index of the new row. Later calls address the control and the
  // connection point as row 0, so the test stops here if they landed elsewhere.
  ASSERT_EQ(box->AddControlRowAt(nullptr, handle, -1), 0);
  ASSERT_EQ(target->AddConnectionPoint(nullptr, point, -1), 0);
  m_document.EndUserAction(false);
  Evaluate({{&box->GetControl(0)->x, box}, {&box->GetControl(0)->y, box},
            {&target->GetConnectionPoint(0)->x, target}, {&target->GetConnectionPoint(0)->y, target}});
  // The flag is added with an OR so that the other display settings stay as they are.
  m_document.SetDisplayFlags(m_document.GetDisplayFlags() | CKVDocumentServices::kDisplayConnectionPoints);
  view.SetTool(kToolSelect);
  view.ToggleSelection(box, true);

  QTest::mouseMove(&view, At(handle));
  EXPECT_EQ(view.GetViewCursorId(), kCursorHandle) << "a control handle free both ways";
  struct ControlDropCase {
    const char* what;
    KV_DPOINT to;
    bool glues;
  };
  const ControlDropCase cases[] = {
      {"dropped on empty page", Pixel({800, 1200}), false},
      {"dropped on a connection point", point, true},
  };
  for (const ControlDropCase& c : cases) {
    SCOPED_TRACE(c.what);
    OneUndoStep(
        [&] {
          QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(handle));
          // A step halfway along the path makes this a drag of several moves before the drop point
          // is reached.
          QTest::mouseMove(&view, At(Pixel({(handle.x + c.to.x) / 2, (handle.y + c.to.y) / 2})));
          QTest::mouseMove(&view, At(c.to));
          // Over a connection point the pointer says the handle would glue there.
          EXPECT_EQ(view.GetViewCursorId(), c.glues ? 3004 : kCursorHandle);
          QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(c.to));
        },
                [&] {
                  KV_DPOINT now{0, 0};
                  ASSERT_TRUE(box->GetControlPointWorld(0, now));
                  EXPECT_NEAR(now.x, c.to.x, kPartTolerance);
                  EXPECT_NEAR(now.y, c.to.y, kPartTolerance);
                  const CKVControlRow* row = box->GetControl(0);
                  // Both sides are booleans, so the line works in two directions: the drop on the
                  // point must produce a formula containing Connect, and the drop on empty page
                  // must not.
                  EXPECT_EQ(row->x.GetFormulaText().find(u"Connect") != std::u16string::npos, c.glues)
                      << "glued by formula";
                  // A single mark that no click made goes at the release.
                  EXPECT_TRUE(MarksOf(box).empty());
                });
    view.ClearPartMarks(false);
  }
}

TEST_F(ViewPartDragTest, ConnectionPointToolAddsPointsAndDragsThem) {
  CKalvenView& view = OpenView();
  CKVShape* box = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({1000, 800}).x, Pixel({1000, 800}).y});
  // Display of connection points is switched off first, so the check for the flag after the click
  // shows that adding a point switched it on.
  m_document.SetDisplayFlags(m_document.GetDisplayFlags() & ~CKVDocumentServices::kDisplayConnectionPoints);
  view.SetTool(kToolConnectionPoint);
  view.ToggleSelection(box, true);
  const KV_DPOINT where = Pixel({600, 500});

  QTest::mouseMove(&view, At(where));
  EXPECT_EQ(view.GetViewCursorId(), 3007);
  OneUndoStep([&] { QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At(where)); },
              [&] {
                ASSERT_EQ(box->GetConnectionPointCount(), 1);
                KV_DPOINT added{0, 0};
                ASSERT_TRUE(box->GetConnectionPointWorld(0, added));
                EXPECT_NEAR(added.x, where.x, kPartTolerance);
                EXPECT_NEAR(added.y, where.y, kPartTolerance);
                EXPECT_NE(m_document.GetDisplayFlags() & CKVDocumentServices::kDisplayConnectionPoints, 0)
                    << "connection points are shown";
                ASSERT_EQ(MarksOf(box).size(), 1u);
                // For a connection mark the first index is the row of the point; the indices that
                // do not apply are -1.
                EXPECT_TRUE(SameMark(MarksOf(box)[0], KVPartMark{kPartConnection, 0, -1, -1, 1}));
              });
  // The added point is gone after the undo, which is why the one added directly below gets index 0
  // again.
  EXPECT_EQ(box->GetConnectionPointCount(), 0);

  // An existing point: the pointer shows it and a drag moves it.
  m_document.BeginUserAction(true);
  ASSERT_EQ(box->AddConnectionPoint(nullptr, where, -1), 0);
  m_document.EndUserAction(false);
  Evaluate({{&box->GetConnectionPoint(0)->x, box}, {&box->GetConnectionPoint(0)->y, box}});
  // Nothing is selected before the drag, so the selection seen in the check can come only from the
  // press on the point.
  view.ClearSelection();
  QTest::mouseMove(&view, At(Pixel({200, 200})));
  QTest::mouseMove(&view, At(where));
  EXPECT_EQ(view.GetViewCursorId(), 3008);
  const KV_DPOINT to = Pixel({850, 700});
  OneUndoStep([&] { Drag({where, Pixel({700, 600}), to}); },
              [&] {
                ASSERT_TRUE(view.IsObjectSelected(box)) << "the press selects the point's object";
                KV_DPOINT moved{0, 0};
                ASSERT_TRUE(box->GetConnectionPointWorld(0, moved));
                EXPECT_NEAR(moved.x, to.x, kPartTolerance);
                EXPECT_NEAR(moved.y, to.y, kPartTolerance);
                EXPECT_EQ(box->GetConnectionPointCount(), 1) << "a drag adds none";
              },
              // The point goes back step by step through its generated formula, which keeps six
              // decimals of its place in the frame.
              false);
  // The byte comparison was switched off for this drag, so the place of the point after the undo
  // is compared here within the tolerance.
  KV_DPOINT back{0, 0};
  ASSERT_TRUE(box->GetConnectionPointWorld(0, back));
  EXPECT_NEAR(back.x, where.x, kPartTolerance);
  EXPECT_NEAR(back.y, where.y, kPartTolerance);
}

TEST_F(ViewPartDragTest, SmartConnectorRouteHandlesDragItsSegmentsAndKnees) {
  CKalvenView& view = OpenView();
  m_document.BeginUserAction(true);
  CKVPaint* paint = m_page->DrawSmartConnector(Pixel({400, 400}), Pixel({1400, 1000}));
  m_document.EndUserAction(false);
  CKVSmartConnector* connector = paint->AsSmartConnector();
  ASSERT_NE(connector, nullptr);
  // The path is built anew at each call into a vector of its own, so routes taken before and after
  // a drag can be compared.
  auto route = [&] {
    std::vector<KV_DPOINT> points;
    connector->BuildPath(points);
    return points;
  };
  const std::vector<KV_DPOINT> before = route();
  // Four points are two ends and at least two knees. The indices 1 and 2 used below then exist,
  // and the segment between them touches neither end.
  ASSERT_GE(before.size(), 4u) << "a route with a middle segment";
  view.ToggleSelection(connector, true);

  struct RouteHandleCase {
    const char* what;
    int32_t tool;
    bool knee;
  };
  const RouteHandleCase cases[] = {
      {"the middle segment with the Select tool", kToolSelect, false},
      {"the first knee with the Smart Connector tool", kToolSmartConnector, true},
  };
  for (const RouteHandleCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetTool(c.tool);
    const KV_DPOINT from = c.knee ? before[1]
                                  : KV_DPOINT{(before[1].x + before[2].x) / 2, (before[1].y + before[2].y) / 2};
    // The offset has a part along both axes, so the segment shifts whether it runs up and down or
    // sideways.
    const KV_DPOINT to = Pixel({from.x + 120, from.y + 90});
    QTest::mouseMove(&view, At(from));
    OneUndoStep([&] { Drag({Pixel(from), Pixel({from.x + 60, from.y + 45}), to}); },
                [&] {
                  EXPECT_EQ(connector->GetDragMode(), -1);
                  const std::vector<KV_DPOINT> after = route();
                  // A different number of points already counts as a change. It also ends the loop
                  // before it starts, which keeps before[i] within range when the new route is
                  // longer.
                  bool moved = after.size() != before.size();
                  for (size_t i = 0; !moved && i < after.size(); ++i) {
                    moved = std::fabs(after[i].x - before[i].x) > 1 || std::fabs(after[i].y - before[i].y) > 1;
                  }
                  EXPECT_TRUE(moved) << "the route follows the handle";
                  // The grabbed knee now lies under the pointer.
                  if (c.knee) {
                    // The points are searched instead of reading index 1 again, because the drag
                    // may change how many points the route has. A match has to be within one unit
                    // on both axes.
                    bool under = false;
                    for (const KV_DPOINT& p : after) under = under || (std::fabs(p.x - to.x) < 1 && std::fabs(p.y - to.y) < 1);
                    EXPECT_TRUE(under);
                  }
                  ASSERT_EQ(MarksOf(connector).size(), 1u);
                },
                // The route's undo leaves its records' redraw marks.
                false);
    // The comparison of bytes is off here, so the route itself is checked after the undo. The next
    // case also takes its grab point from the first route and depends on this.
    const std::vector<KV_DPOINT> back = route();
    ASSERT_EQ(back.size(), before.size());
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_NEAR(back[i].x, before[i].x, 1e-9) << i;
      EXPECT_NEAR(back[i].y, before[i].y, 1e-9) << i;
    }
    view.ClearPartMarks(false);
  }
}

}  // namespace

namespace {

// The test hovers and does not press, so the document stays unchanged and OneUndoStep is not
// needed. Positions read while the table is built remain valid for the whole loop.
TEST_F(ViewPartDragTest, ThePointerAnnouncesWhichPartAPressWouldTake) {
  CKalvenView& view = OpenView();
  CKVShape* box = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({1000, 800}).x, Pixel({1000, 800}).y});
  const KV_DPOINT fixedX = Pixel({600, 600});
  const KV_DPOINT fixedY = Pixel({800, 600});
  m_document.BeginUserAction(true);
  ASSERT_EQ(box->AddControlRowAt(nullptr, fixedX, -1), 0);
  ASSERT_EQ(box->AddControlRowAt(nullptr, fixedY, -1), 1);
  // A behaviour of 1 holds that coordinate fixed: with x held the handle moves up and down and
  // shows 3011, with y held it moves sideways and shows 3012.
  box->GetControl(0)->xBehaviour.SetByte(1);
  box->GetControl(1)->yBehaviour.SetByte(1);
  CKVShape* line = m_page->DrawLine(Pixel({400, 1200}), Pixel({1000, 1300}));
  CKVPaint* connector = m_page->DrawSmartConnector(Pixel({1200, 400}), Pixel({1800, 1000}));
  m_document.EndUserAction(false);
  std::vector<KV_DPOINT> route;
  connector->AsSmartConnector()->BuildPath(route);
  ASSERT_GE(route.size(), 4u);
  // The middle of the segment keeps the pointer away from the knees at its two ends, which are
  // parts of their own.
  const KV_DPOINT segment{(route[1].x + route[2].x) / 2, (route[1].y + route[2].y) / 2};
  // A segment that runs up and down is moved sideways.
  const int32_t segmentCursor = route[1].x == route[2].x ? 3012 : 3011;

  struct PartCursorCase {
    const char* what;
    int32_t tool;
    CKVPlaceObject* selected;
    KV_DPOINT at;
    int32_t cursor;
  };
  const PartCursorCase cases[] = {
      {"a control handle that moves only up and down", kToolSelect, box, fixedX, 3011},
      {"a control handle that moves only sideways", kToolSelect, box, fixedY, 3012},
      {"a control handle with the Ellipse tool", kToolEllipse, box, fixedX, 3011},
      {"a route segment with the Select tool", kToolSelect, connector, segment, segmentCursor},
      {"a route knee with the Smart Connector tool", kToolSmartConnector, connector, route[1], kCursorHandle},
      {"the free end of an open line with the Vertex tool", kToolVertex, line, line->GetWorldEnd(), 3004},
      {"a vertex of a closed outline with the Line tool", kToolLine, box, RowPoint(*box, 0, 2), kCursorHandle},
  };
  for (const PartCursorCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetTool(c.tool);
    view.ToggleSelection(c.selected, true);
    // The stop on empty page separates the cases, so the cursor read next comes from arriving at
    // the part under the current tool and selection.
    QTest::mouseMove(&view, At(Pixel({200, 1600})));
    QTest::mouseMove(&view, At(c.at));
    EXPECT_EQ(view.GetViewCursorId(), c.cursor);
  }
}

}  // namespace

namespace {

// Clicks are not undone between the rows of this table, so points pile up on both boxes. The part
// after the loop relies on the two points that the first box has gained by then.
TEST_F(ViewPartDragTest, ConnectionPointToolClickChoosesTheObjectThatGetsThePoint) {
  CKalvenView& view = OpenView();
  CKVShape* first = AddBox({Pixel({400, 400}).x, Pixel({400, 400}).y, Pixel({800, 800}).x, Pixel({800, 800}).y});
  CKVShape* other = AddBox({Pixel({1200, 400}).x, Pixel({1200, 400}).y, Pixel({1600, 800}).x, Pixel({1600, 800}).y});
  view.SetTool(kToolConnectionPoint);
  const KV_DPOINT onFirst = Pixel({600, 600});
  const KV_DPOINT onOther = Pixel({1400, 600});
  const KV_DPOINT empty = Pixel({1000, 1400});

  // The object selected after the click and the object that gains a point are separate columns
  // because a click may select without adding, and a click on empty page adds without changing the
  // selection.
  struct PointClickCase {
    const char* what;
    CKVShape* selected;  // null: nothing
    Qt::KeyboardModifiers keys;
    KV_DPOINT at;
    CKVShape* selectedAfter;
    CKVShape* gainsPoint;  // null: no point added
  };
  const PointClickCase cases[] = {
      {"nothing selected: the click selects", nullptr, Qt::NoModifier, onOther, other, nullptr},
      {"Ctrl: the click selects", first, Qt::ControlModifier, onOther, other, nullptr},
      {"another object: it is selected and gets the point", first, Qt::NoModifier, onOther, other, other},
      {"the selected object itself", first, Qt::NoModifier, onFirst, first, first},
      {"empty page: the selected object gets the point", first, Qt::NoModifier, empty, first, first},
  };
  for (const PointClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearSelection();
    if (c.selected != nullptr) view.ToggleSelection(c.selected, true);
    // The counts are read again for each case, since earlier rows may have left points behind.
    const int32_t firstPoints = first->GetConnectionPointCount();
    const int32_t otherPoints = other->GetConnectionPointCount();
    QTest::mouseClick(&view, Qt::LeftButton, c.keys, At(c.at));
    // Sent after every case, this keeps a Ctrl state from reaching the next one. Without Ctrl held
    // it has nothing to end.
    QTest::keyRelease(&view, Qt::Key_Control, Qt::NoModifier);
    ASSERT_EQ(view.GetSelectionCount(), 1);
    EXPECT_EQ(view.GetSelectedObject(0), c.selectedAfter);
    // With gainsPoint null neither comparison matches, so both counts must stay the same.
    EXPECT_EQ(first->GetConnectionPointCount(), firstPoints + (c.gainsPoint == first ? 1 : 0));
    EXPECT_EQ(other->GetConnectionPointCount(), otherPoints + (c.gainsPoint == other ? 1 : 0));
    if (c.gainsPoint != nullptr) {
      KV_DPOINT added{0, 0};
      // A new point goes to the end of the list, so the last index is the one just added.
      ASSERT_TRUE(c.gainsPoint->GetConnectionPointWorld(c.gainsPoint->GetConnectionPointCount() - 1, added));
      EXPECT_NEAR(added.x, c.at.x, kPartTolerance);
      EXPECT_NEAR(added.y, c.at.y, kPartTolerance);
    }
  }

  // Shift adds a pressed point to the marked ones and takes a marked one off.
  view.ClearSelection();
  view.ToggleSelection(first, true);
  // The first box holds two points here, so rowA is 1, the one added on empty page at about {1000,
  // 1400}, and rowB is 0, the one at about {600, 600}.
  const int32_t rowA = first->GetConnectionPointCount() - 1;  // the last two points added
  const int32_t rowB = rowA - 1;
  KV_DPOINT a{0, 0};
  KV_DPOINT b{0, 0};
  ASSERT_TRUE(first->GetConnectionPointWorld(rowA, a));
  ASSERT_TRUE(first->GetConnectionPointWorld(rowB, b));
  // The plain click marks point a, the Shift click on b makes two marks, and the Shift click on a
  // takes its mark off again, leaving rowB.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At(a));
  QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, At(b));
  EXPECT_EQ(MarksOf(first).size(), 2u);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, At(a));
  ASSERT_EQ(MarksOf(first).size(), 1u);
  EXPECT_TRUE(SameMark(MarksOf(first)[0], KVPartMark{kPartConnection, rowB, -1, -1, 1}));
  EXPECT_EQ(first->GetConnectionPointCount(), rowA + 1) << "clicks on points add none";
}

}  // namespace
