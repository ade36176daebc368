// Selecting in the view: by click and by rectangle with the mouse, the checks of Select, the
// primary object, nested groups and the duplicate offset.
#include <QTest>
#include <memory>
#include <vector>

#include "model/document/layer.h"
#include "tests/view/support/view_fixture.h"

namespace {

std::vector<CKVPlaceObject*> SelectedObjects(CKalvenView& view) {
  std::vector<CKVPlaceObject*> objects;
  for (const KVSelectionEntry& entry : view.GetSelectionList()) objects.push_back(entry.object);
  return objects;
}

class ViewSelectionTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_left = AddBox({400, 400, 800, 700});
    m_right = AddBox({1200, 400, 1600, 700});
    m_low = AddBox({400, 1200, 800, 1500});
  }
  CKVShape* m_left = nullptr;
  CKVShape* m_right = nullptr;
  CKVShape* m_low = nullptr;
};

struct MouseSelectCase {
  const char* what;
  // Each gesture: a drag from one model point to another (equal points: a click), with Shift.
  struct Gesture {
    KV_DPOINT from;
    KV_DPOINT to;
    bool shift;
  };
  std::vector<Gesture> gestures;
  std::vector<int> expected;  // 0 left, 1 right, 2 low, in selection order
};

TEST_F(ViewSelectionTest, TheMouseSelectsByClickAndByRectangle) {
  const MouseSelectCase cases[] = {
      {"a click selects the box", {{{600, 550}, {600, 550}, false}}, {0}},
      {"a second click replaces it", {{{600, 550}, {600, 550}, false}, {{1400, 550}, {1400, 550}, false}}, {1}},
      {"Shift adds", {{{600, 550}, {600, 550}, false}, {{1400, 550}, {1400, 550}, true}}, {0, 1}},
      {"Shift on a selected box removes it",
       {{{600, 550}, {600, 550}, false}, {{1400, 550}, {1400, 550}, true}, {{600, 550}, {600, 550}, true}},
       {1}},
      {"a click on empty page clears", {{{600, 550}, {600, 550}, false}, {{1000, 1000}, {1000, 1000}, false}}, {}},
      {"a rectangle selects what it touches", {{{300, 300}, {1300, 800}, false}}, {0, 1}},
      {"a rectangle replaces the selection", {{{600, 1300}, {600, 1300}, false}, {{300, 300}, {900, 800}, false}}, {0}},
      {"Shift with a rectangle toggles", {{{600, 550}, {600, 550}, false}, {{300, 300}, {1700, 800}, true}}, {1}},
  };
  CKalvenView& view = OpenView();
  const CKVPlaceObject* boxes[] = {m_left, m_right, m_low};
  for (const MouseSelectCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearSelectionAndRepaint();
    for (const MouseSelectCase::Gesture& g : c.gestures) {
      const Qt::KeyboardModifiers modifiers = g.shift ? Qt::ShiftModifier : Qt::NoModifier;
      const QPoint from = At(g.from);
      const QPoint to = At(g.to);
      QTest::mousePress(&view, Qt::LeftButton, modifiers, from);
      if (from != to) QTest::mouseMove(&view, to);
      QTest::mouseRelease(&view, Qt::LeftButton, modifiers, to);
    }
    std::vector<const CKVPlaceObject*> expected;
    for (int i : c.expected) expected.push_back(boxes[i]);
    const std::vector<CKVPlaceObject*> selected = SelectedObjects(view);
    EXPECT_EQ(std::vector<const CKVPlaceObject*>(selected.begin(), selected.end()), expected);
  }
}

TEST_F(ViewSelectionTest, SelectRefusesWhatMayNotBeSelected) {
  CKalvenView& view = OpenView();
  CKVLayer* hidden = m_document.Layers()[1].get();
  hidden->SetVisible(nullptr, false);
  CKVLayer* locked = m_document.Layers()[2].get();
  locked->SetLocked(nullptr, true);
  m_right->SetLayer(nullptr, hidden->GetId());
  m_low->SetLayer(nullptr, locked->GetId());
  EXPECT_TRUE(view.Select(m_left));
  EXPECT_FALSE(view.Select(m_left)) << "already selected";
  EXPECT_FALSE(view.Select(m_right)) << "on a hidden layer";
  EXPECT_FALSE(view.Select(m_low)) << "on a locked layer";
  EXPECT_EQ(SelectedObjects(view), std::vector<CKVPlaceObject*>{m_left});
}

TEST_F(ViewSelectionTest, SelectAllOnAPageOfHiddenObjectsSelectsNothing) {
  CKalvenView& view = OpenView();
  CKVLayer* hidden = m_document.Layers()[1].get();
  hidden->SetVisible(nullptr, false);
  for (CKVShape* shape : {m_left, m_right, m_low}) shape->SetLayer(nullptr, hidden->GetId());
  EXPECT_FALSE(view.SelectAllObjects());
  EXPECT_TRUE(view.GetSelectionList().empty());
}

TEST_F(ViewSelectionTest, DeselectingThePrimaryObjectMakesTheNextOnePrimary) {
  CKalvenView& view = OpenView();
  ASSERT_TRUE(view.SelectAllObjects());
  EXPECT_EQ(view.GetPrimarySelected(), m_left);
  view.MakePrimary(m_low);
  EXPECT_EQ(SelectedObjects(view), (std::vector<CKVPlaceObject*>{m_low, m_left, m_right}));
  EXPECT_TRUE(view.Deselect(m_low));
  EXPECT_EQ(view.GetPrimarySelected(), m_left);
  EXPECT_FALSE(view.Deselect(m_low)) << "no entry left for it";
}

TEST_F(ViewSelectionTest, DeselectAndSelectAllResetTheDuplicateOffsetButClearingDoesNot) {
  CKalvenView& view = OpenView();
  const KV_DPOINT stepped{120.0, 80.0};
  const KV_DPOINT initial{33.0, 33.0};
  view.Select(m_left);
  view.SetDuplicateOffset(stepped);
  view.ClearSelection();
  EXPECT_EQ(view.GetDuplicateOffset().x, stepped.x);
  EXPECT_TRUE(view.IsDuplicateOffsetValid());
  view.Select(m_left);
  view.Deselect(m_left);
  EXPECT_EQ(view.GetDuplicateOffset().x, initial.x);
  EXPECT_FALSE(view.IsDuplicateOffsetValid());
  view.SetDuplicateOffset(stepped);
  view.SelectAllObjects();
  EXPECT_EQ(view.GetDuplicateOffset().y, initial.y);
}

TEST_F(ViewSelectionTest, ClicksGoFromTheOutermostGroupInwards) {
  // outer holds inner and the low box; inner holds the left and right boxes.
  m_document.BeginUserAction(true);
  std::vector<CKVPaint*> innerPaints{m_left, m_right};
  CKVGroup* inner = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, innerPaints),
                                           innerPaints, *m_page, -1, false, true);
  std::vector<CKVPaint*> outerPaints{inner, m_low};
  CKVGroup* outer = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, outerPaints),
                                           outerPaints, *m_page, -1, false, true);
  m_document.EndUserAction(false);
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  CKalvenView& view = OpenView();
  const std::vector<CKVPlaceObject*> expected[] = {
      {outer}, {inner}, {m_left}, {outer},
  };
  for (const std::vector<CKVPlaceObject*>& step : expected) {
    view.ToggleSelection(m_left, true);
    EXPECT_EQ(SelectedObjects(view), step);
  }
  view.ClearSelection();
  EXPECT_TRUE(view.Select(outer));
  EXPECT_FALSE(view.Select(m_left)) << "inside a selected group";
  view.ClearSelection();
  EXPECT_TRUE(view.Select(m_left));
  EXPECT_FALSE(view.Select(outer)) << "a group holding a selected object";
}

TEST_F(ViewSelectionTest, ChoosingAnotherToolDropsThePartMarksAndTheSameToolKeepsThem) {
  CKalvenView& view = OpenView();
  view.Select(m_left);
  const KVPartMark vertex{64, 2, 0, 0, 0};
  ASSERT_TRUE(view.AddPartMarkFor(m_left, vertex));
  view.OnCmdMsg(35180, false);  // Select: already current
  EXPECT_TRUE(view.HasPartMarkFor(m_left, vertex));
  view.OnCmdMsg(35181, false);  // Rotate
  EXPECT_EQ(view.GetToolId(), kToolRotate);
  EXPECT_EQ(view.GetPreviousToolId(), kToolSelect);
  EXPECT_FALSE(view.HasPartMarkFor(m_left, vertex));
  EXPECT_FALSE(view.AddPartMarkFor(m_right, vertex)) << "no entry for an unselected object";
}

TEST_F(ViewSelectionTest, ScriptSelectionByIdAnswersFalseForUnknownIds) {
  CKalvenView& view = OpenView();
  EXPECT_TRUE(view.SelectById(m_right->GetId()));
  EXPECT_EQ(view.GetSelectedObjectId(0), m_right->GetId());
  EXPECT_EQ(view.GetSelectedObject(1), nullptr);
  EXPECT_FALSE(view.SelectById(987654));
  EXPECT_FALSE(view.DeselectById(987654));
  EXPECT_TRUE(view.DeselectById(m_right->GetId()));
  EXPECT_EQ(view.GetSelectionCount(), 0);
}

}  // namespace
