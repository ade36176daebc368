// Esc during a drag keeps what the drag did as one undo step; one Undo must then give back the
// document from before the gesture exactly: the cells of every object, the glue of the
// connectors (formulas and links) and the smart connector's route. A connector end let go on a
// shape glues to it, and Undo takes that glue back as well.
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/smart_connector.h"
#include "model/placed/end_points.h"
#include "tests/view/support/view_fixture.h"

namespace {

// What a gesture may change of one object, glue and route included.
struct GestureObjectState {
  // Sizes and links start at zero, and StateOf fills only the first five fields for a
  // two-dimensional object, so two states of a box agree on the remaining fields by default.
  double pinX = 0, pinY = 0, width = 0, height = 0, angle = 0;
  KV_DPOINT begin{0, 0}, end{0, 0};
  std::u16string endFormulas;
  int32_t beginLink = 0, endLink = 0, beginGlue = 0, endGlue = 0;
  std::vector<KV_DPOINT> route;
  // Compares doubles exactly, without a tolerance, because Undo has to put the old values back
  // rather than recompute something close to them. The route lengths are compared first, so the
  // loop never reads past the shorter route.
  bool operator==(const GestureObjectState& o) const {
    if (route.size() != o.route.size()) return false;
    for (size_t i = 0; i < route.size(); ++i) {
      if (route[i].x != o.route[i].x || route[i].y != o.route[i].y) return false;
    }
    return pinX == o.pinX && pinY == o.pinY && width == o.width && height == o.height && angle == o.angle &&
           begin.x == o.begin.x && begin.y == o.begin.y && end.x == o.end.x && end.y == o.end.y &&
           endFormulas == o.endFormulas && beginLink == o.beginLink && endLink == o.endLink &&
           beginGlue == o.beginGlue && endGlue == o.endGlue;
  }
};

// GoogleTest finds this by argument-dependent lookup and prints the text when a comparison of
// states fails. The route appears only as its number of points, so two equal texts in a failure
// hint at a moved route point or a difference below the printed precision.
void PrintTo(const GestureObjectState& s, std::ostream* out) {
  *out << "pin (" << s.pinX << ", " << s.pinY << ") size " << s.width << " x " << s.height << " angle "
       << s.angle << " ends (" << s.begin.x << ", " << s.begin.y << ") (" << s.end.x << ", " << s.end.y
       << ") links " << s.beginLink << "/" << s.endLink << " glue " << s.beginGlue << "/" << s.endGlue
       << " formulas " << std::string(s.endFormulas.begin(), s.endFormulas.end()) << " route of "
       << s.route.size();
}

// Reads the state through the object's cells and end points, so a snapshot holds plain values and
// stays valid while the object goes on changing.
GestureObjectState StateOf(CKVPaint& object) {
  GestureObjectState s;
  s.pinX = object.GetPinXCell().GetDouble();
  s.pinY = object.GetPinYCell().GetDouble();
  s.width = object.GetWidthCell().GetDouble();
  s.height = object.GetHeightCell().GetDouble();
  s.angle = object.GetAngleCell().GetDouble();
  if (!object.IsOneDimensional()) return s;
  s.begin = object.GetWorldBegin();
  s.end = object.GetWorldEnd();
  if (CKVEndPoints* ends = object.GetEndPoints()) {
    // The bar after each formula keeps the cells apart: a formula X in beginX alone gives X||||,
    // while the same formula in beginY alone gives |X|||. Without it a formula that moved to a
    // neighbouring cell would go unnoticed.
    for (CKVDoubleProp* cell : {&ends->beginX, &ends->beginY, &ends->endX, &ends->endY}) {
      s.endFormulas += cell->GetFormulaText() + u"|";
    }
  }
  if (CKVGlueInfo* glue = object.GetGlueInfo()) {
    s.beginLink = glue->connectObjBegin.GetInt();
    s.endLink = glue->connectObjEnd.GetInt();
  }
  s.beginGlue = object.GetBeginGlueKind();
  s.endGlue = object.GetEndGlueKind();
  // The cast yields null for a connector that is not smart, whose route then stays empty and
  // compares equal by length alone.
  if (auto* smart = dynamic_cast<CKVSmartConnector*>(&object)) smart->BuildPath(s.route);
  return s;
}

class ViewGestureUndoTest : public ViewTest {
 protected:
  // The direct connector runs from the centre of the left box to the centre of the right one, and
  // the smart connector from inside the left box to the centre of the lower one. The free
  // connector at y 1700 lies below all three boxes, so neither of its ends starts on a shape.
  void SetUp() override {
    ViewTest::SetUp();
    m_left = AddBox({300, 300, 700, 600});
    m_right = AddBox({1200, 300, 1600, 600});
    m_lower = AddBox({300, 1200, 700, 1500});
    m_document.BeginUserAction(true);
    m_direct = m_page->DrawConnector({500, 450}, {1400, 450});
    m_smart = m_page->DrawSmartConnector({500, 500}, {500, 1350});
    m_free = m_page->DrawConnector({1200, 1700}, {1600, 1700});
    m_document.EndUserAction(false);
    // Everything evaluated before the gestures, as a document that has been shown once.
    CKVChangeTracker& tracker = *m_document.GetChangeTracker();
    // The end cells are queued and flushed by hand because a cell evaluated for the first time
    // during a gesture could differ from the earlier snapshot without Undo being at fault.
    for (CKVPaint* connector : {m_direct, m_smart, m_free}) {
      CKVEndPoints* ends = connector->GetEndPoints();
      for (CKVProperty* cell : {static_cast<CKVProperty*>(&ends->beginX), static_cast<CKVProperty*>(&ends->beginY),
                                static_cast<CKVProperty*>(&ends->endX), static_cast<CKVProperty*>(&ends->endY)}) {
        tracker.QueueRecalc(cell, connector);
      }
    }
    tracker.CommitFlush();
  }

  // The order here is the one that the select index of a case and the object number in a failure
  // message refer to. The casts give the braced list a single element type, which the loop needs.
  std::vector<GestureObjectState> Document() {
    std::vector<GestureObjectState> states;
    for (CKVPaint* object : {static_cast<CKVPaint*>(m_left), static_cast<CKVPaint*>(m_right),
                             static_cast<CKVPaint*>(m_lower), m_direct, m_smart, m_free}) {
      states.push_back(StateOf(*object));
    }
    return states;
  }

  CKVShape* m_left = nullptr;
  CKVShape* m_right = nullptr;
  CKVShape* m_lower = nullptr;
  CKVPaint* m_direct = nullptr;
  CKVPaint* m_smart = nullptr;
  CKVPaint* m_free = nullptr;
};

struct GestureUndoCase {
  const char* what;
  int32_t tool;
  int select;  // -1 nothing; else the index in Document()'s order
  // The path; for a connector's end the offsets from that end.
  std::vector<KV_DPOINT> path;
  // With this set, the path is added to the connector's current end. For the free end at (1600,
  // 1700) the last offset {-200, -1200} gives (1400, 500), which is inside the right box.
  bool fromEnd;
  bool escape;
};

TEST_F(ViewGestureUndoTest, OneUndoAfterAGestureGivesBackCellsGlueAndRoutes) {
  const GestureUndoCase cases[] = {
      {"move a box that connectors are glued to", kToolSelect, -1, {{400, 350}, {450, 400}, {520, 470}}, false, true},
      {"resize it by its right side", kToolSelect, 0, {{700, 360}, {760, 380}, {820, 400}}, false, true},
      {"resize it by a corner", kToolSelect, 0, {{700, 600}, {760, 650}, {820, 700}}, false, true},
      {"turn it by a corner", kToolRotate, 0, {{300, 300}, {400, 220}, {500, 160}}, false, true},
      {"drag a glued end off its shape", kToolSelect, 3, {{0, 0}, {60, 300}, {120, 600}}, true, true},
      {"drag a smart connector's glued end off its shape", kToolSelect, 4, {{0, 0}, {300, 60}, {600, 120}}, true, true},
      {"drag a free end onto a shape", kToolSelect, 5, {{0, 0}, {-100, -600}, {-200, -1200}}, true, true},
      {"drag a free end onto a shape and let go", kToolSelect, 5, {{0, 0}, {-100, -600}, {-200, -1200}}, true, false},
  };
  CKalvenView& view = OpenView();
  // Must keep the same order as Document(), since both are indexed with the same numbers.
  CKVPaint* byIndex[] = {m_left, m_right, m_lower, m_direct, m_smart, m_free};
  for (const GestureUndoCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << (c.escape ? " (Esc before the release)" : ""));
    view.ClearSelection();
    if (c.select >= 0) view.Select(byIndex[c.select]);
    view.SetTool(c.tool);
    std::vector<KV_DPOINT> path = c.path;
    if (c.fromEnd) {
      // The end is read for each case, so the press hits it wherever glue has placed it.
      const KV_DPOINT end = byIndex[c.select]->GetWorldEnd();
      for (KV_DPOINT& p : path) p = {end.x + p.x, end.y + p.y};
    }
    // Taken after the tool and the selection are set and before the press, so the gesture alone
    // can account for a difference.
    const std::vector<GestureObjectState> before = Document();
    const int32_t steps = m_document.GetHistory().GetPosition();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(path.front()));
    for (size_t i = 1; i < path.size(); ++i) QTest::mouseMove(&view, At(path[i]));
    if (c.escape) {
      // Esc has to arrive in the middle of a drag. If the press had started none, the checks below
      // would say nothing about cancelling.
      ASSERT_TRUE(view.IsTracking());
      QTest::keyClick(&view, Qt::Key_Escape);
      EXPECT_FALSE(view.IsTracking());
    }
    // The button is still down after Esc, so the release is sent in that case too. It must not
    // record a second step, which the count below would show.
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(path.back()));
    // Guards the comparison after Undo: a gesture that did nothing would otherwise pass it.
    EXPECT_NE(Document(), before) << "the drag changed the document";
    // A select of -1 is mapped to index 0, which keeps the lookup inside the array. The glue is
    // checked only for the case that really lets go over the right box.
    if (byIndex[c.select < 0 ? 0 : c.select] == m_free && !c.escape) {
      EXPECT_EQ(m_free->GetGlueInfo()->connectObjEnd.GetInt(), m_right->GetId()) << "glued where let go";
      EXPECT_NE(m_free->GetEndGlueKind(), 0);
    }
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_TRUE(m_document.Undo());
    const std::vector<GestureObjectState> after = Document();
    // Comparing one object at a time names the object that Undo did not restore.
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i], before[i]) << "object " << i;
    }
    // The next case clears and selects before it sets its own tool, so the Rotate tool must not
    // carry over into those calls.
    view.SetTool(kToolSelect);
  }
}

// A drag that comes back to where it began (or that the snap holds in place) moved nothing: it
// leaves no undo step, and the step before it is still the one Undo takes back.
TEST_F(ViewGestureUndoTest, ADragBackToItsStartLeavesNoStep) {
  CKalvenView& view = OpenView();
  view.Select(m_left);
  const std::vector<GestureObjectState> before = Document();
  const int32_t steps = m_document.GetHistory().GetPosition();
  const size_t count = m_document.GetHistory().GetSteps().size();
  // The pointer travels 400 units right and 300 down before it returns, so the box is really
  // dragged and not merely clicked.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({400, 350}));
  QTest::mouseMove(&view, At({600, 500}));
  QTest::mouseMove(&view, At({800, 650}));
  QTest::mouseMove(&view, At({400, 350}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({400, 350}));
  EXPECT_FALSE(view.IsTracking());
  EXPECT_EQ(Document(), before);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps);
  // The position alone could match while an extra entry stayed in the list, so the length is
  // compared as well.
  EXPECT_EQ(m_document.GetHistory().GetSteps().size(), count);
  // The recording opened for the gesture must be closed even though it produced no step.
  EXPECT_FALSE(m_document.GetHistory().IsRecording());
}

}  // namespace
