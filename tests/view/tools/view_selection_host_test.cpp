// The view's selection on its own, against a host that records what it is told: the click rule as
// the host's keys steer it, which objects get their feedback repainted, part marks after a part
// went, guides on hidden or locked layers, and when the text edit, the duplicate offset and the
// other windows hear of a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "render/ports/install_ports.h"
#include "shell/base_view.h"
#include "tests/view/support/view_fixture.h"
#include "view/selection/selection_host.h"
#include "view/selection/view_selection.h"
#include "view/tools/rules/snap_rules.h"

namespace {

// Answers the selection's questions from public fields that the tests set, and records each
// notification instead of drawing, so a test can check exactly what one call caused.
class RecordingSelectionHost : public KVSelectionHost {
 public:
  CKVDocument* GetDocument() override { return document; }
  CKVPage* GetShownPage() const override { return page; }
  // The page itself is the shown container, so no test here works inside an opened group.
  CKVMasterGroup* GetShownContainer() const override { return page; }
  // Objects are listed and not just counted, so tests can check the order of repaints and see an
  // object that was repainted twice.
  void InvalidateObjectArea(CKVPlaceObject& object, bool withFeedback) override {
    (withFeedback ? feedbackAreas : plainAreas).push_back(&object);
  }
  void InvalidateClientArea() override { ++clientAreas; }
  void UpdateDirtyArea() override { ++repaints; }
  int GetGestureModifiers() const override { return modifiers; }
  int32_t GetTrackingMode() const override { return trackingMode; }
  CKVText* GetEditedText() const override { return editedText; }
  // Counts only while a text is being edited and then drops it, so a second call during the same
  // action adds nothing.
  void FinishTextEdit() override {
    if (editedText != nullptr) ++finishedEdits;
    editedText = nullptr;
  }
  void ForgetDuplicateOffset() override { ++forgottenOffsets; }
  void ClearSelectionInOtherViews() override { ++otherViewsCleared; }

  // Forgets what it was told so far.
  void Reset() {
    // Only the records are cleared. The page, modifiers, tracking mode and edited text are inputs
    // and keep their values across a reset.
    feedbackAreas.clear();
    plainAreas.clear();
    clientAreas = repaints = finishedEdits = forgottenOffsets = otherViewsCleared = 0;
  }

  CKVDocument* document = nullptr;
  CKVPage* page = nullptr;
  int modifiers = 0;
  int32_t trackingMode = 0;
  CKVText* editedText = nullptr;
  std::vector<CKVPlaceObject*> feedbackAreas;
  std::vector<CKVPlaceObject*> plainAreas;
  int clientAreas = 0;
  int repaints = 0;
  int finishedEdits = 0;
  int forgottenOffsets = 0;
  int otherViewsCleared = 0;
};

class ViewSelectionHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The drawing ports would make a plain GUI application, which no later widget test could use.
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    m_document.InitNewDocument();
    m_page = m_document.GetPageAt(0);
    m_host.document = &m_document;
    m_host.page = m_page;
    // Three boxes 300 wide with gaps of 200, so none overlap. The tests refer to them by index, 0
    // to 2 from left to right.
    for (double left : {100.0, 600.0, 1100.0}) m_boxes.push_back(AddBox(left));
  }

  // The new box is not added to m_boxes; the caller does that if it wants to reach it by index.
  CKVShape* AddBox(double left) {
    m_document.BeginUserAction(true);
    CKVShape* shape = m_page->DrawRect({left, 100}, {left + 300, 400});
    m_document.EndUserAction(false);
    return shape;
  }

  CKVGuide* AddGuide(double x) {
    m_document.BeginUserAction(true);
    CKVGuide* guide = m_page->DrawGuide(x, 0, kUprightGuideAngle);
    m_document.EndUserAction(false);
    return guide;
  }

  // Keeps the order of the entries, which matters because the first entry is the primary object.
  std::vector<CKVPlaceObject*> Selected() const {
    std::vector<CKVPlaceObject*> objects;
    for (const KVSelectionEntry& entry : m_selection) objects.push_back(entry.object);
    return objects;
  }

  // Returns base class pointers, so the result compares directly with the host's lists and with
  // Selected().
  std::vector<CKVPlaceObject*> Boxes(std::initializer_list<int> indices) const {
    std::vector<CKVPlaceObject*> objects;
    for (int i : indices) objects.push_back(m_boxes[static_cast<size_t>(i)]);
    return objects;
  }

  CKVDocument m_document;
  CKVPage* m_page = nullptr;
  std::vector<CKVShape*> m_boxes;
  RecordingSelectionHost m_host;
  // Declared after the host and the document, so it is built once they exist and destroyed before
  // them.
  CKVViewSelection m_selection{m_host};
};

TEST_F(ViewSelectionHostTest, ClicksOnSelectedObjectsGoByTheKeysTheHostReports) {
  struct Click {
    int box;
    int modifiers;
    int32_t trackingMode;
    bool clearFirst;  // as the view passes it: false with Shift
  };
  struct ClickCase {
    const char* what;
    std::vector<Click> clicks;
    std::vector<int> expected;  // box indices in selection order
  };
  const int shift = kModifierShift;
  const int shiftCtrl = kModifierShift | kModifierCtrl;
  // In the first case the selection is {0, 1} before the last click. That click passes clearFirst,
  // yet box 0 stays: on an object already selected it only moves that object to the front, giving
  // {1, 0}. The last two cases make the same clicks and differ only in the tracking mode, 3
  // against 0, which decides whether box 0 goes to the end or comes off.
  const ClickCase cases[] = {
      {"a click on a selected object makes it primary",
       {{0, 0, 0, true}, {1, shift, 0, false}, {1, 0, 0, true}},
       {1, 0}},
      {"a click on the primary keeps the order", {{0, 0, 0, true}, {1, shift, 0, false}, {0, 0, 0, true}}, {0, 1}},
      {"without clearFirst a click adds", {{0, 0, 0, true}, {2, 0, 0, false}}, {0, 2}},
      {"Shift and Ctrl while copying put a selected object last",
       {{0, 0, 0, true}, {1, shift, 0, false}, {2, shift, 0, false}, {0, shiftCtrl, 3, false}},
       {1, 2, 0}},
      {"Shift and Ctrl in another mode take it off",
       {{0, 0, 0, true}, {1, shift, 0, false}, {2, shift, 0, false}, {0, shiftCtrl, 0, false}},
       {1, 2}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_selection.ClearSelection();
    for (const Click& click : c.clicks) {
      // The keys and the mode have to be set before the call, because ToggleSelection is not
      // passed them and asks the host.
      m_host.modifiers = click.modifiers;
      m_host.trackingMode = click.trackingMode;
      m_selection.ToggleSelection(m_boxes[static_cast<size_t>(click.box)], click.clearFirst);
    }
    std::vector<CKVPlaceObject*> expected;
    for (int i : c.expected) expected.push_back(m_boxes[static_cast<size_t>(i)]);
    EXPECT_EQ(Selected(), expected);
    // Every case must expect at least one box, since front() is read here.
    EXPECT_EQ(m_selection.GetPrimarySelected(), expected.front());
  }
}

TEST_F(ViewSelectionHostTest, APrimaryChangeRepaintsTheFeedbackOfTheOldAndTheNewPrimary) {
  for (CKVShape* box : m_boxes) ASSERT_TRUE(m_selection.Select(box));
  // Drops the repaints caused by selecting the boxes, so the next check sees only those of
  // MakePrimary.
  m_host.Reset();
  m_selection.MakePrimary(m_boxes[2]);
  // The new primary is recorded before the old one, and the comparison fails on any other order.
  EXPECT_EQ(m_host.feedbackAreas, Boxes({2, 0}));
  m_host.Reset();
  m_selection.Deselect(m_boxes[1]);
  EXPECT_EQ(m_host.feedbackAreas, Boxes({1})) << "not primary: only its own feedback goes";
  m_host.Reset();
  m_selection.Deselect(m_boxes[2]);
  // MakePrimary had put box 2 ahead of 0 and 1, and box 1 is gone by now, so box 0 follows as
  // primary and is repainted too.
  EXPECT_EQ(m_host.feedbackAreas, Boxes({2, 0})) << "the next entry becomes primary";
  EXPECT_TRUE(m_host.plainAreas.empty()) << "no enclosing groups";
}

TEST_F(ViewSelectionHostTest, CrossingTheHandleLimitRepaintsEverySelectedObject) {
  while (m_boxes.size() < kMaxSelectionWithHandles) m_boxes.push_back(AddBox(100.0 + 50.0 * m_boxes.size()));
  // Stops one short of the limit, leaving out the last box so that selecting it reaches the limit
  // exactly.
  for (size_t i = 0; i + 1 < kMaxSelectionWithHandles; ++i) m_selection.Select(m_boxes[i]);
  m_host.Reset();
  m_selection.Select(m_boxes.back());
  // One repaint is for the box being selected and one for each entry now in the selection, the new
  // one included.
  EXPECT_EQ(m_host.feedbackAreas.size(), 1 + kMaxSelectionWithHandles) << "reaching the limit";
  m_host.Reset();
  m_selection.Deselect(m_boxes[5]);
  EXPECT_EQ(m_host.feedbackAreas.size(), 1 + kMaxSelectionWithHandles) << "dropping below it";
  m_host.Reset();
  m_selection.Deselect(m_boxes[6]);
  // The count was already below the limit before this call, so only the removed box is repainted.
  // Box 6 is not the primary either, which would have added another repaint.
  EXPECT_EQ(m_host.feedbackAreas, Boxes({6}));
}

TEST_F(ViewSelectionHostTest, ObjectsOffTheShownPageStayOutAndGroupsAroundAnEntryRepaintPlainly) {
  CKVPage* other = m_document.InsertPage(nullptr, -1, false);
  ASSERT_NE(other, nullptr);
  // Showing another page leaves the boxes on one that is not shown. Select must then report
  // failure, and AddSelectionEntry must add nothing.
  m_host.page = other;
  EXPECT_FALSE(m_selection.Select(m_boxes[0]));
  m_selection.AddSelectionEntry(m_boxes[0]);
  EXPECT_TRUE(m_selection.empty());
  EXPECT_TRUE(m_host.feedbackAreas.empty());
  m_host.page = m_page;

  m_document.BeginUserAction(true);
  std::vector<CKVPaint*> paints{m_boxes[0], m_boxes[1]};
  CKVGroup* group =
      m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, paints), paints, *m_page, -1, false, true);
  m_document.EndUserAction(false);
  ASSERT_NE(group, nullptr);
  m_host.Reset();
  // Adds a box that now sits inside a group. The group around it is repainted without feedback, as
  // it is not selected itself, while the box gets its feedback.
  m_selection.AddSelectionEntry(m_boxes[0]);
  EXPECT_EQ(m_host.plainAreas, std::vector<CKVPlaceObject*>{group});
  EXPECT_EQ(m_host.feedbackAreas, Boxes({0}));
  EXPECT_TRUE(m_selection.IsInSelectedObject(m_boxes[0]));
  // An object and a group that contains it cannot be selected together, so the group is refused
  // while its member has an entry.
  EXPECT_FALSE(m_selection.Select(group)) << "it holds a selected object";
}

TEST_F(ViewSelectionHostTest, ShiftingPartMarksMovesOnlyTheLaterMarksOfThatKind) {
  ASSERT_TRUE(m_selection.Select(m_boxes[0]));
  // Marks are written straight into the entry, which the assertion above guarantees to exist. The
  // first number is the kind and the second the index that the shift works on.
  m_selection.FindSelectionEntry(m_boxes[0])->marks = {
      {64, 1, 0, 0, 0}, {64, 3, 0, 0, 0}, {64, 5, 0, 0, 0}, {128, 5, 0, 0, 0}};
  // Part 3 of kind 64 is taken as removed: index 5 becomes 4, while 1 and 3 stay. The mark of kind
  // 128 also has index 5 but keeps it, because its kind differs.
  m_selection.ShiftPartMarks(m_boxes[0], 64, 3);
  std::vector<int32_t> kinds;
  std::vector<int32_t> indices;
  for (const KVPartMark& mark : m_selection.FindSelectionEntry(m_boxes[0])->marks) {
    kinds.push_back(mark.kind);
    indices.push_back(mark.a);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{64, 64, 64, 128}));
  EXPECT_EQ(indices, (std::vector<int32_t>{1, 3, 4, 5})) << "the mark on the removed index stays as it is";
  m_selection.ShiftPartMarks(m_boxes[1], 64, 0);  // not selected: nothing to shift

  // Box 1 takes over the place of box 0 in the selection, but not its marks.
  m_selection.ReplaceSelectedObject(m_boxes[0], m_boxes[1]);
  ASSERT_NE(m_selection.FindSelectionEntry(m_boxes[1]), nullptr);
  EXPECT_TRUE(m_selection.FindSelectionEntry(m_boxes[1])->marks.empty()) << "marks belong to the old object";
}

TEST_F(ViewSelectionHostTest, GuidesOnHiddenOrLockedLayersStayOutOfTheSelection) {
  enum class GuideLayer { kPlain, kHidden, kLocked };
  struct GuideCase {
    const char* what;
    GuideLayer layer;
    bool selected;
  };
  const GuideCase cases[] = {
      {"a plain guide is selected", GuideLayer::kPlain, true},
      {"a hidden guide is not", GuideLayer::kHidden, false},
      {"a locked guide is not", GuideLayer::kLocked, false},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Guides from earlier cases stay on the page at the same x. The checks go by pointer, so they
    // do not get mixed up.
    CKVGuide* guide = AddGuide(1500);
    if (c.layer != GuideLayer::kPlain) {
      const int32_t layer = m_document.AddLayer(nullptr);
      guide->SetLayer(nullptr, layer);
      if (c.layer == GuideLayer::kHidden) m_document.SetLayerVisible(nullptr, layer, false);
      if (c.layer == GuideLayer::kLocked) m_document.SetLayerLocked(nullptr, layer, true);
    }
    m_selection.ClearSelection();
    // Has to follow ClearSelection: taking off the guide selected by the first case repaints the
    // client area, which would otherwise count towards the next case.
    m_host.Reset();
    m_selection.SelectGuide(guide, false);
    EXPECT_EQ(m_selection.IsGuideSelected(guide), c.selected);
    // A refused guide must not cause a repaint either.
    EXPECT_EQ(m_host.clientAreas, c.selected ? 1 : 0) << "a guide runs across the whole window";
  }
}

TEST_F(ViewSelectionHostTest, SelectedGuidesGoWithTheSelectionAndWithTheirPage) {
  CKVGuide* first = AddGuide(1500);
  CKVGuide* second = AddGuide(1700);
  m_selection.Select(m_boxes[0]);
  m_selection.SelectGuide(first, false);
  m_selection.SelectGuide(first, false);
  m_selection.SelectGuide(second, false);
  EXPECT_EQ(m_selection.GetSelectedGuides(), (std::vector<CKVGuide*>{first, second})) << "each once, in order";
  // Selected guides are kept apart from the object entries, so size() counts only the box.
  EXPECT_EQ(m_selection.size(), 1U);
  m_selection.SelectGuide(first, true);
  EXPECT_TRUE(m_selection.empty()) << "clearFirst takes the objects off";
  // The first guide was already selected, and clearFirst still takes off the second one along with
  // the box.
  EXPECT_EQ(m_selection.GetSelectedGuides(), std::vector<CKVGuide*>{first});

  m_selection.SelectGuide(second, false);
  std::unique_ptr<CKVServiceObj> taken;
  // Ownership moves to `taken`, so the guide still exists while the selection is read; it drops
  // out because it is no longer on the page.
  ASSERT_GE(m_page->RemoveServiceObject(first, taken), 0);
  EXPECT_EQ(m_selection.GetSelectedGuides(), std::vector<CKVGuide*>{second}) << "a guide gone drops out";
  m_host.page = nullptr;
  // With no page shown there is nothing for the guides to be on, so none is reported.
  EXPECT_TRUE(m_selection.GetSelectedGuides().empty());
  EXPECT_FALSE(m_selection.IsGuideSelected(second));
  m_host.page = m_page;

  m_host.Reset();
  // The return value speaks only of objects, and the box went with the earlier clearFirst call.
  // The second guide is still cleared, which accounts for the single repaint of the client area
  // below.
  EXPECT_FALSE(m_selection.ClearSelection()) << "no objects were selected";
  EXPECT_TRUE(m_selection.GetSelectedGuides().empty());
  EXPECT_EQ(m_host.clientAreas, 1);
  EXPECT_FALSE(m_selection.ClearGuideSelection());
  EXPECT_EQ(m_host.clientAreas, 1) << "nothing to clear draws nothing";
}

TEST_F(ViewSelectionHostTest, TheHostHearsOfTextEditsDuplicateOffsetsRepaintsAndOtherWindows) {
  // The first two boxes need a text block, since FindTextBlock() supplies the text under edit in
  // the cases below and a null one would count as no edit.
  m_boxes[0]->EnsureText();
  m_boxes[1]->EnsureText();
  // The four numbers are exact counts for a single call of `act`, so an extra notification fails a
  // case just as a lacking one does.
  struct HostCase {
    const char* what;
    bool editFirstBoxText;
    std::function<void(CKVViewSelection&, std::vector<CKVShape*>&)> act;
    int finishedEdits;
    int forgottenOffsets;
    int repaints;
    int otherViewsCleared;
  };
  // Forgetting the duplicate offset does not depend on an effect: deselecting box 2, which was
  // never selected, still counts one. Selecting by id leaves the offset alone but repaints, and
  // selecting all does both.
  const HostCase cases[] = {
      {"deselecting the edited object ends the edit", true,
       [](CKVViewSelection& s, std::vector<CKVShape*>& b) { s.Deselect(b[0]); }, 1, 1, 0, 0},
      {"deselecting another object keeps the edit", true,
       [](CKVViewSelection& s, std::vector<CKVShape*>& b) { s.Deselect(b[1]); }, 0, 1, 0, 0},
      {"clearing ends the edit and keeps the offset", true,
       [](CKVViewSelection& s, std::vector<CKVShape*>&) { s.ClearSelection(); }, 1, 0, 0, 0},
      {"deselecting an unselected object forgets the offset all the same", false,
       [](CKVViewSelection& s, std::vector<CKVShape*>& b) { s.Deselect(b[2]); }, 0, 1, 0, 0},
      {"a script's select by id repaints once", false,
       [](CKVViewSelection& s, std::vector<CKVShape*>& b) { s.SelectById(b[2]->GetId()); }, 0, 0, 1, 0},
      {"a script's select all forgets the offset and repaints once", false,
       [](CKVViewSelection& s, std::vector<CKVShape*>&) { s.SelectAll(); }, 0, 1, 1, 0},
      {"a page switch clears the other windows too", true,
       [](CKVViewSelection& s, std::vector<CKVShape*>&) { s.ClearSelectionInDocumentViews(); }, 1, 0, 0, 1},
  };
  for (const HostCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Also ends an edit left open by the case before, such as the one that deselects another
    // object. The reset further down wipes that count before the action runs.
    m_selection.ClearSelection();
    m_selection.Select(m_boxes[0]);
    m_selection.Select(m_boxes[1]);
    m_host.Reset();
    // Set only after the selection has been built and the records cleared, so that `act` alone can
    // end the edit.
    m_host.editedText = c.editFirstBoxText ? m_boxes[0]->FindTextBlock() : nullptr;
    c.act(m_selection, m_boxes);
    EXPECT_EQ(m_host.finishedEdits, c.finishedEdits);
    EXPECT_EQ(m_host.forgottenOffsets, c.forgottenOffsets);
    EXPECT_EQ(m_host.repaints, c.repaints);
    EXPECT_EQ(m_host.otherViewsCleared, c.otherViewsCleared);
  }
  m_host.editedText = nullptr;
}

}  // namespace
