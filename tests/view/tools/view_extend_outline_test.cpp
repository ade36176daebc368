// The segment tools add to outlines that exist: pressed on an end vertex of an open line they
// continue it there, and with Ctrl they add a new open section to the selected shape; each
// gesture is one undo step that gives the saved document back, and it leaves the marks of the
// selection as they were (a continued outline: none).
#include <QTest>
#include <cmath>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Rows end where the shape's generated formulas put them: relative to the frame, in six decimals.
constexpr double kRowTolerance = 2e-3;

class ViewExtendOutlineTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_document.SetOptionFlag(0x1, false, false);
  }

  struct OutlineRow {
    int32_t kind;
    KV_DPOINT end;  // world
  };

  static std::vector<OutlineRow> RowsOf(CKVShape& shape, int32_t section) {
    std::vector<OutlineRow> rows;
    CKVGeometry* geometry = shape.GetGeometry(section);
    for (int32_t r = 0; geometry != nullptr && r < geometry->RowCount(); ++r) {
      CKVSegment* row = geometry->GetRow(r);
      rows.push_back({row->GetKind(), shape.LocalToWorldPoint(row->GetEndPoint())});
    }
    return rows;
  }

  static std::vector<KVPartMark> MarksOf(CKalvenView& view, CKVPlaceObject* object) {
    KVSelectionEntry* entry = view.FindSelectionEntry(object);
    return entry != nullptr ? entry->marks : std::vector<KVPartMark>{};
  }
};

bool SameMarks(const std::vector<KVPartMark>& x, const std::vector<KVPartMark>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i].kind != y[i].kind || x[i].a != y[i].a || x[i].b != y[i].b || x[i].c != y[i].c) return false;
  }
  return true;
}

// Points of a gesture case: the line runs from A to B, the drag goes from the pressed point
// through M (off the straight way, so that a circular arc bends) to C; P is where Ctrl starts a
// new section.
enum class ExtendPoint { kA, kB, kC, kP };

// What is selected before a gesture: nothing, the box (one vertex of it marked), the box and the
// line after it, or the line alone (a one-dimensional line, made an outline to take a section).
enum class ExtendSelection { kNone, kBox, kBoxAndLine, kLine };

struct ExtendGestureCase {
  const char* what;
  int32_t tool;
  ExtendSelection selected;  // with the box selected first, Ctrl adds a section to it
  ExtendPoint press;         // the line's end vertex pressed (without Ctrl)
  // The rows of the changed section: kinds and where each ends.
  std::vector<int32_t> kinds;
  std::vector<ExtendPoint> ends;
};

TEST_F(ViewExtendOutlineTest, SegmentToolsAddRowsToOutlinesAsOneUndoStep) {
  using P = ExtendPoint;
  using S = ExtendSelection;
  const ExtendGestureCase cases[] = {
      {"line from the last vertex", kToolLine, S::kNone, P::kB, {kRowStart, kRowLineTo, kRowLineTo}, {P::kA, P::kB, P::kC}},
      {"line from the first vertex", kToolLine, S::kNone, P::kA, {kRowStart, kRowLineTo, kRowLineTo}, {P::kC, P::kA, P::kB}},
      {"sector from the last vertex", kToolSector, S::kNone, P::kB, {kRowStart, kRowLineTo, kRowArcTo},
       {P::kA, P::kB, P::kC}},
      {"sector from the first vertex", kToolSector, S::kNone, P::kA, {kRowStart, kRowArcTo, kRowLineTo},
       {P::kC, P::kA, P::kB}},
      {"arc from the last vertex", kToolArc, S::kNone, P::kB, {kRowStart, kRowLineTo, kRowEllipseTo}, {P::kA, P::kB, P::kC}},
      {"arc from the first vertex", kToolArc, S::kNone, P::kA, {kRowStart, kRowEllipseTo, kRowLineTo}, {P::kC, P::kA, P::kB}},
      {"curve from the last vertex", kToolSpline, S::kNone, P::kB, {kRowStart, kRowLineTo, kRowSplineStart, kRowSplineKnot},
       {P::kA, P::kB, P::kB, P::kC}},
      {"curve from the first vertex", kToolSpline, S::kNone, P::kA, {kRowStart, kRowSplineStart, kRowSplineKnot, kRowLineTo},
       {P::kC, P::kC, P::kA, P::kB}},
      {"Ctrl with the line tool", kToolLine, S::kBox, P::kP, {kRowStart, kRowLineTo}, {P::kP, P::kC}},
      {"Ctrl with the sector tool", kToolSector, S::kBox, P::kP, {kRowStart, kRowArcTo}, {P::kP, P::kC}},
      {"Ctrl with the arc tool", kToolArc, S::kBox, P::kP, {kRowStart, kRowEllipseTo}, {P::kP, P::kC}},
      {"Ctrl with the curve tool", kToolSpline, S::kBox, P::kP, {kRowStart, kRowSplineStart, kRowSplineKnot},
       {P::kP, P::kP, P::kC}},
      {"Ctrl with the box and the line selected", kToolLine, S::kBoxAndLine, P::kP, {kRowStart, kRowLineTo},
       {P::kP, P::kC}},
      // Ctrl with a shape selected appends to it, even pressed on another outline's end vertex.
      {"Ctrl on the line's last vertex", kToolLine, S::kBox, P::kB, {kRowStart, kRowLineTo}, {P::kB, P::kC}},
      {"Ctrl with the line selected", kToolArc, S::kLine, P::kP, {kRowStart, kRowEllipseTo}, {P::kP, P::kC}},
  };
  CKalvenView& view = OpenView();
  const KV_DPOINT a = Pixel({300, 300});
  const KV_DPOINT b = Pixel({900, 300});
  const KV_DPOINT cPoint = Pixel({1200, 800});
  const KV_DPOINT p = Pixel({400, 1500});
  auto where = [&](P point) { return point == P::kA ? a : point == P::kB ? b : point == P::kC ? cPoint : p; };
  CKVShape* box = AddBox({1500, 1500, 1900, 1900});
  CKVShape* line = AddLine(a, b);
  const KVPartMark boxVertex{kPartVertex, 0, 2, 0, 1};
  // Each case is undone at its end: the next one starts from the same page. Esc before the
  // release ends the gesture with what its steps did.
  for (bool escape : {false, true}) {
    for (const ExtendGestureCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (escape ? " (Esc before the release)" : ""));
      const bool ctrl = c.selected != S::kNone;
      const bool toBox = c.selected == S::kBox || c.selected == S::kBoxAndLine;
      CKVShape* target = toBox ? box : line;
      view.SetTool(c.tool);
      view.ClearSelection();
      if (toBox) {
        view.ToggleSelection(box, true);
        view.AddPartMarkFor(box, boxVertex);
      }
      if (c.selected == S::kBoxAndLine || c.selected == S::kLine) view.AddSelectionEntry(line);
      const std::vector<uint8_t> saved = SaveDocumentToBytes(m_document);
      const int32_t sections = target->GetGeometryCount();
      const int32_t paints = m_page->GetPaintCount();
      const int32_t steps = m_document.GetHistory().GetPosition();

      const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
      const KV_DPOINT from = where(c.press);
      // Off the straight way by a quarter of its length.
      const KV_DPOINT via{(from.x + cPoint.x) / 2 + (cPoint.y - from.y) / 4, (from.y + cPoint.y) / 2 - (cPoint.x - from.x) / 4};
      QTest::mousePress(&view, Qt::LeftButton, keys, At(from));
      QTest::mouseMove(&view, At(c.tool == kToolSpline ? KV_DPOINT{(from.x + cPoint.x) / 2, (from.y + cPoint.y) / 2} : via));
      QTest::mouseMove(&view, At(cPoint));
      if (escape) QTest::keyClick(&view, Qt::Key_Escape, keys);
      QTest::mouseRelease(&view, Qt::LeftButton, keys, At(cPoint));

      EXPECT_FALSE(view.IsTracking());
      EXPECT_EQ(m_page->GetPaintCount(), paints) << "no new object";
      EXPECT_EQ(target->GetDragMode(), -1) << "its drag is over";
      const int32_t section = ctrl ? sections : 0;
      EXPECT_EQ(target->GetGeometryCount(), ctrl ? sections + 1 : sections);
      const std::vector<OutlineRow> rows = RowsOf(*target, section);
      ASSERT_EQ(rows.size(), c.kinds.size());
      for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_EQ(rows[r].kind, c.kinds[r]);
        EXPECT_NEAR(rows[r].end.x, where(c.ends[r]).x, kRowTolerance);
        EXPECT_NEAR(rows[r].end.y, where(c.ends[r]).y, kRowTolerance);
      }
      ASSERT_EQ(view.GetSelectionCount(), 1);
      EXPECT_EQ(view.GetSelectedObject(0), target);
      if (ctrl) EXPECT_FALSE(target->IsOneDimensional()) << "a shape with sections of its own";
      // Ctrl takes off only the mark of the section it added; a continued outline keeps none.
      const bool boxMarked = c.selected == S::kBox;  // the box selected alone keeps its marks
      EXPECT_TRUE(SameMarks(MarksOf(view, target), boxMarked ? std::vector<KVPartMark>{boxVertex} : std::vector<KVPartMark>{}));
      EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";

      ASSERT_TRUE(m_document.Undo());
      EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), saved), "") << "Undo gives the document back";
    }
  }
}

TEST_F(ViewExtendOutlineTest, AClickOnAnEndVertexMarksItAndASecondClickTakesTheMarkOff) {
  CKalvenView& view = OpenView();
  const KV_DPOINT a = Pixel({300, 300});
  const KV_DPOINT b = Pixel({900, 300});
  CKVShape* line = AddLine(a, b);
  view.SetTool(kToolLine);
  view.ToggleSelection(line, true);
  const int32_t steps = m_document.GetHistory().GetPosition();
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At(b));
  EXPECT_TRUE(SameMarks(MarksOf(view, line), {KVPartMark{0x440, 0, 1, 0, 1}}));
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At(b));
  EXPECT_TRUE(MarksOf(view, line).empty());
  EXPECT_EQ(line->GetGeometry(0)->RowCount(), 2) << "a click adds no segment";
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps);
}

TEST_F(ViewExtendOutlineTest, APressAwayFromTheEndsOrWithoutASelectionDrawsANewObject) {
  CKalvenView& view = OpenView();
  CKVShape* line = AddLine(Pixel({300, 300}), Pixel({900, 300}));
  for (bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "Ctrl without a selection" : "press in the middle of the line's way");
    view.ClearSelection();
    const int32_t paints = m_page->GetPaintCount();
    view.SetTool(kToolLine);
    const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    const KV_DPOINT from = ctrl ? KV_DPOINT{300, 1500} : KV_DPOINT{600, 300};
    QTest::mousePress(&view, Qt::LeftButton, keys, At(from));
    QTest::mouseMove(&view, At({800, 1700}));
    QTest::mouseMove(&view, At({1000, 1900}));
    QTest::mouseRelease(&view, Qt::LeftButton, keys, At({1000, 1900}));
    EXPECT_EQ(m_page->GetPaintCount(), paints + 1);
    EXPECT_EQ(line->GetGeometry(0)->RowCount(), 2);
  }
}

}  // namespace

namespace {

// How far the circle through three points rises above the chord from the first to the last, for
// each unit of the chord.
double BulgeThrough(KV_DPOINT f, KV_DPOINT m, KV_DPOINT t) {
  const double chord = std::hypot(t.x - f.x, t.y - f.y);
  const double area = std::fabs((m.x - f.x) * (t.y - f.y) - (m.y - f.y) * (t.x - f.x)) / 2;
  const double radius = std::hypot(m.x - f.x, m.y - f.y) * std::hypot(t.x - m.x, t.y - m.y) * chord / (4 * area);
  return (radius - std::sqrt(radius * radius - chord * chord / 4)) / chord;
}

// The Sector tool's added arc runs through the point of the first move; Shift pressed during
// the drag keeps the arc's shape from then on while its end follows the pointer.
TEST_F(ViewExtendOutlineTest, ShiftKeepsTheShapeOfAnAddedArcWhileItsEndMoves) {
  CKalvenView& view = OpenView();
  const KV_DPOINT a = Pixel({300, 300});
  const KV_DPOINT b = Pixel({900, 300});
  const KV_DPOINT bend = Pixel({1100, 400});
  const KV_DPOINT half = Pixel({1100, 700});
  const KV_DPOINT end = Pixel({1300, 1100});
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift from the second move" : "no keys");
    CKVShape* line = AddLine(a, b);
    view.SetTool(kToolSector);
    view.ClearSelection();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(b));
    QTest::mouseMove(&view, At(bend));
    QTest::mouseMove(&view, At(half));
    // The move carries the keys held: Shift is pressed on the way.
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, keys, At(end));
    QTest::mouseRelease(&view, Qt::LeftButton, keys, At(end));
    CKVGeometry* section = line->GetGeometry(0);
    ASSERT_EQ(section->RowCount(), 3);
    ASSERT_EQ(section->GetRow(2)->GetKind(), kRowArcTo);
    KV_DPOINT last, middle;
    line->GetRowPointWorld(last, 0, 2, 0);
    line->GetRowPointWorld(middle, 0, 2, 1);
    EXPECT_NEAR(last.x, end.x, kRowTolerance);
    EXPECT_NEAR(last.y, end.y, kRowTolerance);
    // The arc's middle lies above its chord by the bulge of the arc it kept.
    const double chord = std::hypot(end.x - b.x, end.y - b.y);
    const double rise = std::fabs((end.x - b.x) * (middle.y - b.y) - (end.y - b.y) * (middle.x - b.x)) / chord;
    EXPECT_NEAR(rise / chord, shift ? BulgeThrough(b, bend, half) : BulgeThrough(b, bend, end), 1e-4);
  }
}

}  // namespace
