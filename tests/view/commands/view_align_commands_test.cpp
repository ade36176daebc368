// Align, Distribute and Make Same on the selected shapes: where each box ends up, that locked
// shapes stay, that too small a selection changes nothing, and that one Undo takes it all back.
#include <cmath>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/property_ids.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

constexpr double kTolerance = 1e-6;

// The box the shape was drawn as; its frame grows it alike on every side for boxes of one line.
KV_DRECT BoundsOf(CKVShape& shape) { return shape.GetWorldBounds(); }

std::string Text(const KV_DRECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + "}";
}

// The comparisons are strict, so a NaN on either side makes the boxes differ instead of slipping
// through.
bool Near(const KV_DRECT& a, const KV_DRECT& b) {
  return std::abs(a.left - b.left) < kTolerance && std::abs(a.top - b.top) < kTolerance &&
         std::abs(a.right - b.right) < kTolerance && std::abs(a.bottom - b.bottom) < kTolerance;
}

// SelectBoxes draws and selects the boxes of a case, and RunAndUndo then sends the command. One
// view and one document serve all rows of a table, and the boxes of earlier rows stay in the
// drawing, so a test has to clear the selection between rows.
class ViewAlignCommandsTest : public ViewTest {
 protected:
  // Boxes in selection order; `lockedX` names the one whose horizontal position is locked.
  std::vector<CKVShape*> SelectBoxes(const std::vector<KV_DRECT>& boxes, int lockedX = -1) {
    std::vector<CKVShape*> shapes;
    for (const KV_DRECT& box : boxes) shapes.push_back(AddBox(box));
    if (lockedX >= 0) shapes[lockedX]->GetLockCell(kPropLockMoveX)->SetBool(true);
    // Drawing and locking come before this, so the history starts empty and an Undo right after
    // the command can reach only the command's own step.
    m_document.GetHistory().Clear();
    // The first call opens the view and later calls reuse it, which is why the tests check m_view
    // for null before clearing the selection.
    if (m_view == nullptr) OpenView();
    // The order of this loop matters: the first entry becomes the reference for Align and Make
    // Same.
    for (CKVShape* shape : shapes) m_view->AddSelectionEntry(shape);
    return shapes;
  }

  // Runs the command, checks it is one Undo step, undoes it and checks every box is back.
  void RunAndUndo(uint32_t command, const std::vector<CKVShape*>& shapes, const std::vector<KV_DRECT>& expected,
                  bool changes = true) {
    std::vector<KV_DRECT> before;
    for (CKVShape* shape : shapes) before.push_back(BoundsOf(*shape));
    const int32_t steps = m_document.GetHistory().GetPosition();
    // A command that is refused still has to return true here. A fatal failure leaves only this
    // helper, and the caller's loop goes on with its next row.
    ASSERT_TRUE(m_view->OnCommand(command, 0));
    for (size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_TRUE(Near(BoundsOf(*shapes[i]), expected[i]))
          << "box " << i << " is " << Text(BoundsOf(*shapes[i])) << ", wanted " << Text(expected[i]);
    }
    if (!changes) return;
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_TRUE(m_view->OnCommand(kCommandEditUndo, 0));
    for (size_t i = 0; i < shapes.size(); ++i) EXPECT_TRUE(Near(BoundsOf(*shapes[i]), before[i])) << "undone box " << i;
  }
};

// One table row. boxes and expected share their index, and lockedX is an index into them too; its
// default -1 locks nothing, so most rows leave it out.
struct MoveCase {
  const char* what;
  uint32_t command;
  std::vector<KV_DRECT> boxes;  // in selection order
  std::vector<KV_DRECT> expected;
  int lockedX = -1;
};

// The primary box A {1000, 1000, 1200, 1100} lies right of B and left of C.
const KV_DRECT kA{1000, 1000, 1200, 1100};
// A is 200 by 100, B 100 by 200 and C 300 by 100. The widths all differ, so left, centre and right
// each give other numbers. C is as high as A, so top, middle and bottom put it at the same place,
// 1000 to 1100, and only B tells those three apart.
const KV_DRECT kB{300, 400, 400, 600};
const KV_DRECT kC{1500, 1300, 1800, 1400};

TEST_F(ViewAlignCommandsTest, EachAlignMovesTheOthersOntoTheFirstShapesEdgeOrCentre) {
  // In the centre row A's centre is at x = 1100, so B, 100 wide, lands on 1050 to 1150 and C, 300
  // wide, on 950 to 1250. Sizes and the other axis stay. In the row with C selected before A, A
  // moves right to 1500, which it would not do if the leftmost box led. The last row locks index
  // 1, B, and C still moves.
  const std::vector<MoveCase> cases = {
      {"left: B moves right to A's left edge", kCommandAlignLeft, {kA, kB, kC},
       {kA, {1000, 400, 1100, 600}, {1000, 1300, 1300, 1400}}},
      {"centre", kCommandAlignCentre, {kA, kB, kC}, {kA, {1050, 400, 1150, 600}, {950, 1300, 1250, 1400}}},
      {"right", kCommandAlignRight, {kA, kB, kC}, {kA, {1100, 400, 1200, 600}, {900, 1300, 1200, 1400}}},
      {"top", kCommandAlignTop, {kA, kB, kC}, {kA, {300, 1000, 400, 1200}, {1500, 1000, 1800, 1100}}},
      {"middle", kCommandAlignMiddle, {kA, kB, kC}, {kA, {300, 950, 400, 1150}, {1500, 1000, 1800, 1100}}},
      {"bottom", kCommandAlignBottom, {kA, kB, kC}, {kA, {300, 900, 400, 1100}, {1500, 1000, 1800, 1100}}},
      {"the reference is the first selected, not the leftmost", kCommandAlignLeft, {kC, kA},
       {kC, {1500, 1000, 1700, 1100}}},
      {"a shape locked across stays, the others still move", kCommandAlignLeft, {kA, kB, kC},
       {kA, kB, {1000, 1300, 1300, 1400}}, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The boxes of the row before are still in the drawing and selected; left so, the old first
    // box would remain the reference.
    if (m_view != nullptr) m_view->ClearSelection();
    const std::vector<CKVShape*> shapes = SelectBoxes(c.boxes, c.lockedX);
    RecordedCmdUI ui(c.command);
    ASSERT_TRUE(m_view->OnUpdateCommand(ui));
    EXPECT_EQ(ui.enabled, 1);
    RunAndUndo(c.command, shapes, c.expected);
  }
}

// Gaps and edges give different places once a box has another width. The free space for L, M and R
// is 1200 - 200 - 200 = 800, so each gap is 400 and M starts at 600. By left edges M starts
// halfway between 100 and 1200, at 650; by right edges it ends halfway between 200 and 1300, at
// 750. In the row about choosing the ends, the box from 100 to 1000 is the left end, so the box
// between gets its right edge at (1000 + 1300) / 2 = 1150.
TEST_F(ViewAlignCommandsTest, DistributeKeepsTheOutermostShapesAndSpacesTheOthersEvenly) {
  // L and R are the ends; M (twice as wide) is selected first so that the ends are found, not taken.
  const KV_DRECT l{100, 500, 200, 600}, m{700, 500, 900, 600}, r{1200, 500, 1300, 600};
  // Four boxes: two middles selected out of their order along the line.
  const KV_DRECT l4{0, 0, 100, 100}, m1{900, 0, 1000, 100}, r4{1500, 0, 1600, 100}, m2{200, 0, 300, 100};
  // The same numbers turned to the vertical: T ends at 200, B starts at 1200 and V is 200 high, so
  // equal gaps put V at 600 to 800.
  const KV_DRECT t{500, 100, 600, 200}, v{500, 700, 600, 900}, b{500, 1200, 600, 1300};
  // Left edges from 0 to 1500 give four boxes steps of 500. m2 at 200 comes before m1 at 900, so
  // m2 goes to 500 and m1 to 1000 although m1 was selected first. In the locked row the gap is
  // (1000 - 100 - 100 - 200) / 3 = 200: the locked box stays at 150 to 250, the next one starts at
  // 250 + 200 = 450, and the last gap takes what is left, 350.
  const std::vector<MoveCase> cases = {
      {"equal gaps between boxes of uneven widths", kCommandDistributeHorizontalSpacing, {m, r, l},
       {{600, 500, 800, 600}, r, l}},
      {"left edges", kCommandDistributeLeftEdges, {m, r, l}, {{650, 500, 850, 600}, r, l}},
      {"centres", kCommandDistributeCenters, {m, r, l}, {{600, 500, 800, 600}, r, l}},
      {"right edges", kCommandDistributeRightEdges, {m, r, l}, {{550, 500, 750, 600}, r, l}},
      {"the ends are chosen by their left edges even for right edges", kCommandDistributeRightEdges,
       {{300, 500, 400, 600}, {100, 500, 1000, 600}, r},
       {{1050, 500, 1150, 600}, {100, 500, 1000, 600}, r}},
      {"middles placed in order of their left edges", kCommandDistributeLeftEdges, {l4, m1, r4, m2},
       {l4, {1000, 0, 1100, 100}, r4, {500, 0, 600, 100}}},
      {"right edges placed from the right end", kCommandDistributeRightEdges, {l4, m1, r4, m2},
       {l4, {1000, 0, 1100, 100}, r4, {500, 0, 600, 100}}},
      {"a locked middle stays and the next gap starts from it", kCommandDistributeHorizontalSpacing,
       {l4, {150, 0, 250, 100}, {500, 0, 700, 100}, {1000, 0, 1100, 100}},
       {l4, {150, 0, 250, 100}, {450, 0, 650, 100}, {1000, 0, 1100, 100}}, 1},
      {"vertical spacing", kCommandDistributeVerticalSpacing, {v, b, t}, {{500, 600, 600, 800}, b, t}},
      {"top edges", kCommandDistributeTopEdges, {v, b, t}, {{500, 650, 600, 850}, b, t}},
      {"middles", kCommandDistributeMiddle, {v, b, t}, {{500, 600, 600, 800}, b, t}},
      {"bottom edges", kCommandDistributeBottomEdges, {v, b, t}, {{500, 550, 600, 750}, b, t}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (m_view != nullptr) m_view->ClearSelection();
    const std::vector<CKVShape*> shapes = SelectBoxes(c.boxes, c.lockedX);
    RunAndUndo(c.command, shapes, c.expected);
  }
}

TEST_F(ViewAlignCommandsTest, TooSmallASelectionIsRefusedAndChangesNothing) {
  struct Case {
    uint32_t command;
    int selected;  // boxes selected of A, B, C
  };
  // Align and Make Same need a reference and one more shape, so one box is too few. Distribute
  // needs something between two ends, so two are too few.
  const std::vector<Case> cases = {
      {kCommandAlignLeft, 1},        {kCommandAlignBottom, 1},          {kCommandMakeSameSize, 1},
      {kCommandMakeSameStyle, 1},    {kCommandDistributeCenters, 2},    {kCommandDistributeVerticalSpacing, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (m_view != nullptr) m_view->ClearSelection();
    std::vector<KV_DRECT> boxes = {kA, kB, kC};
    boxes.resize(c.selected);
    const std::vector<CKVShape*> shapes = SelectBoxes(boxes);
    RecordedCmdUI ui(c.command);
    ASSERT_TRUE(m_view->OnUpdateCommand(ui));
    EXPECT_EQ(ui.enabled, 0);
    const int32_t steps = m_document.GetHistory().GetPosition();
    // The command is sent although it is disabled, which shows whether the handler itself checks
    // the selection.
    RunAndUndo(c.command, shapes, boxes, false);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps) << "no undo step";
  }
}

TEST_F(ViewAlignCommandsTest, MakeSameGivesTheOthersTheFirstShapesSizeUnlessLocked) {
  struct Case {
    const char* what;
    uint32_t command;
    KV_DPOINT expectedB;  // width and height of B
    KV_DPOINT expectedC;
    // B gets a lock in each row, so the loop needs no special case. With the move lock B still
    // takes the new width, 200 in the width row.
    KVPropertyId lockOnB = kPropLockMoveX;  // a lock that changes nothing here by default
  };
  const std::vector<Case> cases = {
      {"height", kCommandMakeSameHeight, {100, 100}, {300, 100}},
      {"width", kCommandMakeSameWidth, {200, 200}, {200, 200}},
      {"size", kCommandMakeSameSize, {200, 100}, {200, 100}},
      {"a locked width stays", kCommandMakeSameWidth, {100, 200}, {200, 200}, kPropLockWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (m_view != nullptr) m_view->ClearSelection();
    // C is 200 high here, not 100 as in kC, since a box already as high as A could not show that
    // its height was changed.
    const std::vector<CKVShape*> shapes = SelectBoxes({kA, kB, {1500, 1300, 1800, 1500}});
    shapes[1]->GetLockCell(c.lockOnB)->SetBool(true);
    const int32_t steps = m_document.GetHistory().GetPosition();
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
    const auto size = [](CKVShape& s) { return KV_DPOINT{s.GetWidthCell().GetDouble(), s.GetHeightCell().GetDouble()}; };
    EXPECT_NEAR(size(*shapes[1]).x, c.expectedB.x, kTolerance);
    EXPECT_NEAR(size(*shapes[1]).y, c.expectedB.y, kTolerance);
    EXPECT_NEAR(size(*shapes[2]).x, c.expectedC.x, kTolerance);
    EXPECT_NEAR(size(*shapes[2]).y, c.expectedC.y, kTolerance);
    EXPECT_NEAR(size(*shapes[0]).x, 200, kTolerance) << "the reference keeps its size";
    ASSERT_TRUE(m_view->OnCommand(kCommandEditUndo, 0));
    EXPECT_NEAR(size(*shapes[2]).x, 300, kTolerance) << "one Undo takes it back";
    EXPECT_NEAR(size(*shapes[2]).y, 200, kTolerance);
  }
}

TEST_F(ViewAlignCommandsTest, MakeSameWidthOnALineKeepsItsMidpointAndDirection) {
  CKVShape* reference = AddBox(kA);
  CKVShape* line = AddLine({300, 300}, {700, 600});  // length 500 along (0.8, 0.6)
  m_document.GetHistory().Clear();
  OpenView();
  m_view->AddSelectionEntry(reference);
  m_view->AddSelectionEntry(line);
  ASSERT_TRUE(m_view->OnCommand(kCommandMakeSameWidth, 0));
  // A is 200 wide, so the line becomes 200 long about its midpoint (500, 450). Half of that along
  // (0.8, 0.6) is (80, 60), which gives the ends (420, 390) and (580, 510).
  const KV_DPOINT begin = line->GetWorldBegin();
  const KV_DPOINT end = line->GetWorldEnd();
  EXPECT_NEAR(begin.x, 420, kTolerance);
  EXPECT_NEAR(begin.y, 390, kTolerance);
  EXPECT_NEAR(end.x, 580, kTolerance);
  EXPECT_NEAR(end.y, 510, kTolerance);
}

// What the looks read on a shape: the line, the fill with shadow, the text.
struct Looks {
  int32_t weight = 0, linePattern = 0, begin = 0;
  int32_t fillPattern = 0, shadowPattern = 0;
  int32_t charSize = 0, hAlign = 0, verticalAlign = 0;
};

Looks LooksOf(CKVShape& shape) {
  // The braces fill the members in the order they are declared, so moving a field in Looks would
  // silently mix up values of the same type. The text fields stay 0 until a text block is found.
  Looks looks{shape.GetLineWeight(), shape.GetLinePattern(), shape.GetLineBegin(), shape.GetFillPattern(),
              shape.GetShadowPattern()};
  if (CKVText* text = shape.FindTextBlock()) {
    looks.charSize = text->GetCharacterRow(0)->m_size.GetValue();
    looks.hAlign = text->GetParagraphRow(0)->m_hAlign.GetValue();
    looks.verticalAlign = text->GetFormat().m_verticalAlign.GetValue();
  }
  return looks;
}

TEST_F(ViewAlignCommandsTest, MakeSameCopiesTheLooksItNamesAndSkipsWhatAShapeLacks) {
  struct Case {
    const char* what;
    uint32_t command;
    // Which groups the command has to copy; a group marked false must keep the shape's own values.
    bool line, fill, text;
  };
  const std::vector<Case> cases = {
      {"style: line, fill and text", kCommandMakeSameStyle, true, true, true},
      {"line alone", kCommandMakeSameLine, true, false, false},
      {"fill and shadow alone", kCommandMakeSameFill, false, true, false},
      {"text alone", kCommandMakeSameText, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (m_view != nullptr) m_view->ClearSelection();
    CKVShape* reference = AddBox(kA);
    CKVShape* texted = AddBox(kB);
    CKVShape* bare = AddLine({300, 300}, {700, 600});  // no text
    m_document.BeginUserAction(true);
    for (CKVShape* shape : {reference, texted}) ASSERT_TRUE(shape->GetTextBlock()->SetText(u"Pump", 4, nullptr));
    // Each value has to differ from what a new shape starts with, or the rows could not tell a
    // copied look from an untouched one.
    reference->SetLineWeight(nullptr, 16);
    reference->SetLinePattern(nullptr, 3);
    reference->SetLineBegin(nullptr, 3);
    reference->SetFillPattern(nullptr, 5);
    reference->SetShadowPattern(nullptr, 1);
    CKVText& text = *reference->FindTextBlock();
    text.GetCharacterRow(0)->m_size.SetValue(14);
    text.GetParagraphRow(0)->m_hAlign.SetValue(2);
    text.GetFormat().m_verticalAlign.SetValue(0);
    m_document.EndUserAction(false);
    m_document.GetHistory().Clear();
    if (m_view == nullptr) OpenView();
    for (CKVShape* shape : {reference, texted, bare}) m_view->AddSelectionEntry(shape);
    const Looks want = LooksOf(*reference);
    const Looks textedBefore = LooksOf(*texted);
    const Looks bareBefore = LooksOf(*bare);
    const int32_t steps = m_document.GetHistory().GetPosition();
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
    // The bare line is checked together with the box: it takes the line, fill and shadow patterns
    // too, though it has no text.
    for (auto [shape, before] : {std::pair{texted, textedBefore}, std::pair{bare, bareBefore}}) {
      const Looks got = LooksOf(*shape);
      EXPECT_EQ(got.weight, c.line ? want.weight : before.weight);
      EXPECT_EQ(got.linePattern, c.line ? want.linePattern : before.linePattern);
      EXPECT_EQ(got.begin, c.line ? want.begin : before.begin);
      EXPECT_EQ(got.fillPattern, c.fill ? want.fillPattern : before.fillPattern);
      EXPECT_EQ(got.shadowPattern, c.fill ? want.shadowPattern : before.shadowPattern);
    }
    const Looks textedAfter = LooksOf(*texted);
    EXPECT_EQ(textedAfter.charSize, c.text ? 14 : textedBefore.charSize);
    EXPECT_EQ(textedAfter.hAlign, c.text ? 2 : textedBefore.hAlign);
    EXPECT_EQ(textedAfter.verticalAlign, c.text ? 0 : textedBefore.verticalAlign);
    EXPECT_EQ(bare->FindTextBlock(), nullptr) << "a shape without text gets none";
    // 100 is B's own width; the reference is 200 wide, so a copied size would show.
    EXPECT_NEAR(texted->GetWidthCell().GetDouble(), 100, kTolerance) << "the size stays";
    ASSERT_TRUE(m_view->OnCommand(kCommandEditUndo, 0));
    EXPECT_EQ(LooksOf(*texted).fillPattern, textedBefore.fillPattern) << "one Undo";
    EXPECT_EQ(LooksOf(*texted).hAlign, textedBefore.hAlign) << "one Undo";
    EXPECT_EQ(LooksOf(*texted).verticalAlign, textedBefore.verticalAlign) << "one Undo";
  }
}

}  // namespace
