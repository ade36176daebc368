// Selecting in the view: by click and by rectangle with the mouse, the checks of Select, the
// primary object, nested groups and the duplicate offset.
#include <QTest>
#include <memory>
#include <vector>

#include "model/cells/objects/kind.h"
#include "model/document/layer.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Drives an open view with synthetic mouse events and direct calls, then compares its selection
// list with the expected objects. SelectedObjects reduces that list to plain object pointers and
// keeps its order. The order matters, because the entry at the front is the primary object.
// ViewSelectionTest puts three boxes on the page before each test, and ViewGroupPickTest builds on
// it, groups two of them and adds helpers for dragging and for reading handles.
std::vector<CKVPlaceObject*> SelectedObjects(CKalvenView& view) {
  std::vector<CKVPlaceObject*> objects;
  for (const KVSelectionEntry& entry : view.GetSelectionList()) objects.push_back(entry.object);
  return objects;
}

// The boxes are placed so that tests can reach them separately: the centres are (600, 550) for
// left, (1400, 550) for right and (600, 1350) for low. The mouse cases depend on these places, so
// moving a box means reworking their coordinates.
class ViewSelectionTest : public ViewTest {
 protected:
  // The base SetUp has to run first, since AddBox needs the document and page it prepares. The
  // order of the calls also counts: selecting everything lists the boxes as left, right, low.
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

// One row of the mouse table: the gestures run in sequence on an empty selection, and only the
// selection after the last one is compared.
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

// The rectangle from (300, 300) to (1300, 800) covers only x 1200 to 1300 of the right box and
// still selects it, so touching is enough; the low box starts at y 1200 and stays out. In the last
// case left is already selected and the Shift rectangle touches left and right, so left drops out
// and right comes in.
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
    // The view is shared by the cases, so each starts by dropping what the previous one selected.
    view.ClearSelectionAndRepaint();
    for (const MouseSelectCase::Gesture& g : c.gestures) {
      const Qt::KeyboardModifiers modifiers = g.shift ? Qt::ShiftModifier : Qt::NoModifier;
      const QPoint from = At(g.from);
      const QPoint to = At(g.to);
      QTest::mousePress(&view, Qt::LeftButton, modifiers, from);
      // The pixels are compared, not the model points: a gesture that starts and ends on one pixel
      // is sent as a plain click, without a move that could start a rectangle.
      if (from != to) QTest::mouseMove(&view, to);
      QTest::mouseRelease(&view, Qt::LeftButton, modifiers, to);
    }
    std::vector<const CKVPlaceObject*> expected;
    for (int i : c.expected) expected.push_back(boxes[i]);
    const std::vector<CKVPlaceObject*> selected = SelectedObjects(view);
    // Comparing whole vectors checks the order as well as the members. The copy only adds const,
    // because the expected list is built from const pointers.
    EXPECT_EQ(std::vector<const CKVPlaceObject*>(selected.begin(), selected.end()), expected);
  }
}

// Select reports a refusal by returning false and leaves the list alone, which the final
// comparison shows: after three refusals the left box is still the only entry. The layers are
// looked up by index, so the fixture's document must have at least three.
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

// All three boxes move to the hidden layer, so there is no candidate left, and SelectAllObjects
// answers false instead of reporting an empty success.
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
  // MakePrimary moves the entry to the front and keeps the others in their order: left, right, low
  // becomes low, left, right. Removing low then leaves left at the front, which makes it primary
  // again.
  EXPECT_EQ(SelectedObjects(view), (std::vector<CKVPlaceObject*>{m_low, m_left, m_right}));
  EXPECT_TRUE(view.Deselect(m_low));
  EXPECT_EQ(view.GetPrimarySelected(), m_left);
  EXPECT_FALSE(view.Deselect(m_low)) << "no entry left for it";
}

// The offset is a pair of values plus a valid flag. ClearSelection keeps both, so 120 survives it;
// Deselect puts 33 back and drops the flag.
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
  // The offset is back at its initial value here, so it has to be stepped again, or the check
  // after SelectAllObjects would pass without any reset.
  view.SetDuplicateOffset(stepped);
  view.SelectAllObjects();
  EXPECT_EQ(view.GetDuplicateOffset().y, initial.y);
}

TEST_F(ViewSelectionTest, ClicksGoFromTheOutermostGroupInwards) {
  // outer holds inner and the low box; inner holds the left and right boxes.
  m_document.BeginUserAction(true);
  std::vector<CKVPaint*> innerPaints{m_left, m_right};
  // The inner group must exist first, because it is itself a member of the list from which the
  // outer one is made.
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
    // Each call names the same box but goes one level deeper: outer, inner, the box itself. The
    // fourth call finds no deeper level and starts again at the outermost group.
    view.ToggleSelection(m_left, true);
    EXPECT_EQ(SelectedObjects(view), step);
  }
  view.ClearSelection();
  // A group and an object inside it are not selected together. Select refuses in both directions:
  // the member while its group is selected, and the group while a member is, even when another
  // group lies between them.
  EXPECT_TRUE(view.Select(outer));
  EXPECT_FALSE(view.Select(m_left)) << "inside a selected group";
  view.ClearSelection();
  EXPECT_TRUE(view.Select(m_left));
  EXPECT_FALSE(view.Select(outer)) << "a group holding a selected object";
}

// Part marks hang on an object's selection entry, so the left box is selected before the mark is
// added, and the unselected right box is refused at the end.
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

// An id without an object gives false for both selecting and deselecting, and an index past the
// last entry gives a null pointer, so a caller can probe without checking the count first.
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

// The left and right boxes grouped by the Group command, as the user groups them.
class ViewGroupPickTest : public ViewSelectionTest {
 protected:
  // Returns the new group with nothing selected, so a test can begin with a click on an unselected
  // group. It relies on the command leaving the group as the primary object. Fatal assertions need
  // a void function, so a failure here does not stop the test; the caller has to check the pointer
  // for null.
  CKVPlaceObject* GroupLeftAndRight(CKalvenView& view) {
    view.ClearSelection();
    view.Select(m_left);
    view.Select(m_right);
    EXPECT_TRUE(view.OnCommand(kCommandGroup, 0));
    CKVPlaceObject* group = view.GetPrimarySelected();
    EXPECT_TRUE(group != nullptr && group->IsKindOf(kKindGroup));
    view.ClearSelectionAndRepaint();
    return group;
  }
  // Goes through the midpoint before the end point, so the view sees a drag under way and not a
  // single jump from the press to the release.
  void Drag(CKalvenView& view, KV_DPOINT from, KV_DPOINT to) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(from));
    QTest::mouseMove(&view, At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    QTest::mouseMove(&view, At(to));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(to));
  }
  // Handle points are in the object's own coordinates. Converting them to world coordinates lets a
  // group's corner be compared with that of a member inside it.
  KV_DPOINT WorldHandle(CKVPlaceObject& object, int32_t handle) {
    return object.LocalToWorldPoint(object.GetHandlePoint(handle));
  }
};

TEST_F(ViewGroupPickTest, AClickOnAMemberSelectsTheGroupAndADragMovesItAsOneStep) {
  CKalvenView& view = OpenView();
  CKVPlaceObject* group = GroupLeftAndRight(view);
  ASSERT_NE(group, nullptr);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  EXPECT_EQ(SelectedObjects(view), std::vector<CKVPlaceObject*>{group}) << "a click on a member";

  const KV_DPOINT leftBefore = m_left->GetWorldPin();
  const KV_DPOINT rightBefore = m_right->GetWorldPin();
  const int32_t steps = m_document.GetHistory().GetPosition();
  // The click was on the left box, but the drag starts on the right one, so the group has to
  // follow whichever member is grabbed.
  const KV_DPOINT from = Pixel({1400, 550});
  const KV_DPOINT to = Pixel({1400, 950});
  Drag(view, from, to);
  EXPECT_EQ(SelectedObjects(view), std::vector<CKVPlaceObject*>{group}) << "the drag keeps the group";
  // Both members move by the same step, the drag's own up to the grid's snap.
  const KV_DPOINT step{m_left->GetWorldPin().x - leftBefore.x, m_left->GetWorldPin().y - leftBefore.y};
  EXPECT_NEAR(step.x, 0.0, 1e-6);
  EXPECT_NEAR(step.y, to.y - from.y, 10.0);
  EXPECT_NEAR(m_right->GetWorldPin().x - rightBefore.x, step.x, 1e-6);
  EXPECT_NEAR(m_right->GetWorldPin().y - rightBefore.y, step.y, 1e-6);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
  // A single undo must bring both members back; if each had its own step, one of them would stay
  // moved.
  ASSERT_TRUE(m_document.Undo());
  EXPECT_NEAR(m_left->GetWorldPin().y, leftBefore.y, 1e-6);
  EXPECT_NEAR(m_right->GetWorldPin().y, rightBefore.y, 1e-6);
}

TEST_F(ViewGroupPickTest, ACornerHandleScalesTheMembersAboutTheOppositeCorner) {
  CKalvenView& view = OpenView();
  CKVPlaceObject* group = GroupLeftAndRight(view);
  ASSERT_NE(group, nullptr);
  // The helper leaves nothing selected, and the handles can be dragged only while the group is
  // selected.
  ASSERT_TRUE(view.Select(group));
  view.UpdateDirtyArea();
  // Each corner dragged outwards by a quarter of the group's height.
  for (int32_t handle : {4, 0}) {
    SCOPED_TRACE(handle);
    // Eight handles run round the frame, so the opposite one is four further on: 4 gives 0, and 0
    // gives 4.
    const int32_t opposite = (handle + 4) % 8;
    const KV_DPOINT corner = Pixel(WorldHandle(*group, handle));
    const KV_DPOINT fixed = WorldHandle(*group, opposite);
    // Sizes are read anew in each pass, because the second corner starts from the group the first
    // drag has already enlarged.
    const double width = group->GetWidthCell().GetDouble();
    const double height = group->GetHeightCell().GetDouble();
    const double leftWidth = m_left->GetWidthCell().GetDouble();
    const double leftHeight = m_left->GetHeightCell().GetDouble();
    const KV_DPOINT leftCornerBefore = WorldHandle(*m_left, opposite);
    const double grow = height / 4;
    // The signs push the corner away from the fixed one on both axes, so the same code serves
    // either corner. For a frame that just encloses the boxes, 1200 by 300, grow is 75: the height
    // alone would scale by 375 / 300 = 1.25 and the width by 1275 / 1200, about 1.06. The check
    // for more than 1.1 therefore fails if the width simply follows the pointer.
    const KV_DPOINT away{corner.x + (corner.x > fixed.x ? grow : -grow), corner.y + (corner.y > fixed.y ? grow : -grow)};
    const KV_DPOINT to = Pixel(away);
    Drag(view, corner, to);
    EXPECT_NEAR(WorldHandle(*group, opposite).x, fixed.x, 1e-6) << "the opposite corner stays";
    EXPECT_NEAR(WorldHandle(*group, opposite).y, fixed.y, 1e-6);
    // A corner keeps the proportions; the members scale with the frame.
    const double scale = group->GetWidthCell().GetDouble() / width;
    EXPECT_GT(scale, 1.1);
    EXPECT_NEAR(group->GetHeightCell().GetDouble() / height, scale, 1e-9);
    EXPECT_NEAR(m_left->GetWidthCell().GetDouble(), leftWidth * scale, 1e-6) << "the members scale";
    EXPECT_NEAR(m_left->GetHeightCell().GetDouble(), leftHeight * scale, 1e-6);
    // Both boxes started 400 wide, so equal widths afterwards show that they were scaled by the
    // same factor.
    EXPECT_NEAR(m_right->GetWidthCell().GetDouble(), m_left->GetWidthCell().GetDouble(), 1e-6);
    // Scaling about the fixed corner multiplies a member's distance from it by the same factor, so
    // its new corner is the fixed point plus the old distance times the scale.
    const KV_DPOINT leftCorner = WorldHandle(*m_left, opposite);
    EXPECT_NEAR(leftCorner.x, fixed.x + (leftCornerBefore.x - fixed.x) * scale, 1e-6) << "and keep their places in it";
    EXPECT_NEAR(leftCorner.y, fixed.y + (leftCornerBefore.y - fixed.y) * scale, 1e-6);
  }
}
