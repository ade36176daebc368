// Drawable rules that only show once formulas compile and recalculate: the generated formulas of
// new points, frames bound by the user, undo of section and attribute edits, style references.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/document/containers/style.h"
#include "model/drawables/shapes/shape.h"
#include "model/document/containers/containers.h"
#include "model/drawables/rows/line_rows.h"
#include "model/text/text_rows.h"
#include "model/text/text_block.h"
#include "tests/model/cells/recorded_commands.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// A shape of 100 by 50 with its pin at (50, 25), in a document that records undo. Local points
// used by the tests, such as (30, 10), are measured in this frame, and most expected numbers
// follow from its width of 100 and height of 50.
class DrawableFormulaRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    fixture.SetFrame(50, 25, 100, 50);
    fixture.Shape().UpdateLocalFrame();
  }

  CKVShape& Shape() { return fixture.Shape(); }
  CKVDocument& Document() { return fixture.Document(); }
  // Runs a step as one user action, so that a single Undo takes back all of it. Recalculations
  // queued in the step are done when this returns, which is why the tests read values after it and
  // not inside the step.
  void Act(const std::function<void(CKVCommandHistory*)>& step) {
    Document().BeginUserAction(true);
    step(fixture.History());
    Document().EndUserAction(false);
  }
  // For cells of the fixture's shape: the text is produced by that shape. Tests that build their
  // own document ask their own shape.
  std::u16string FormulaOf(CKVProperty& cell) {
    std::u16string text;
    Shape().GetCellFormulaText(&cell, text);
    return text;
  }

  ShapeEditingDocument fixture;
};

TEST_F(DrawableFormulaRulesTest, AControlRowAtAPointFollowsTheFrameAndItsDynamicPointFollowsIt) {
  // AddControlRowAt takes a world point while the row keeps local ones, so the local point is
  // converted first and comes back as 30 and 10.
  const KV_DPOINT world = Shape().LocalToWorldPoint({30, 10});
  ASSERT_EQ(Shape().AddControlRowAt(nullptr, world, -1), 0);
  CKVControlRow& row = *Shape().GetControl(0);
  EXPECT_TRUE(row.x.HasFormula());
  EXPECT_TRUE(row.y.HasFormula());
  EXPECT_EQ(FormulaOf(row.xDyn), u"Controls.X1");
  EXPECT_EQ(FormulaOf(row.yDyn), u"Controls.Y1");
  // X was placed at 30 of 100, so at width 200 it moves to 0.3 * 200 = 60. The dynamic X follows
  // through Controls.X1, and Y stays at 10 because the height has not changed.
  Act([&](CKVCommandHistory* history) {
    Shape().SetDoubleValue(&Shape().GetWidthCell(), kPropWidth, 200, history, 0);
  });
  EXPECT_NEAR(row.x.GetDouble(), 60, 1e-6);
  EXPECT_NEAR(row.xDyn.GetDouble(), 60, 1e-6);
  EXPECT_NEAR(row.y.GetDouble(), 10, 1e-6);
}

// The handle's X and Y formulas are the program's own: marked generated, so dragging the handle
// moves the point and keeps it following the frame; undo and redo give back the point and the
// formula that held it.
TEST_F(DrawableFormulaRulesTest, AControlHandlesFormulasOutliveADragAndItsUndo) {
  ASSERT_EQ(Shape().AddControlRowAt(nullptr, Shape().LocalToWorldPoint({30, 10}), -1), 0);
  CKVControlRow& row = *Shape().GetControl(0);
  ASSERT_TRUE(row.x.HasFormula());
  EXPECT_TRUE(row.x.GetFormula()->HasFlag(kFormulaGenerated));
  EXPECT_TRUE(row.y.GetFormula()->HasFlag(kFormulaGenerated));
  // The dynamic point's formula does not carry the mark, although the same call created it; it
  // just refers to the handle.
  EXPECT_FALSE(row.xDyn.GetFormula()->HasFlag(kFormulaGenerated));
  // The target is a local point: X and Y come out as 40 and 20. A formula must be there afterwards
  // too, rebuilt for the new place, not dropped in favour of a plain number.
  Act([&](CKVCommandHistory* history) { Shape().MoveControlPoint({40, 20}, 0, history); });
  ASSERT_TRUE(row.x.HasFormula());
  EXPECT_TRUE(row.x.GetFormula()->HasFlag(kFormulaGenerated));
  EXPECT_NEAR(row.x.GetDouble(), 40, 1e-6);
  EXPECT_NEAR(row.y.GetDouble(), 20, 1e-6);
  ASSERT_TRUE(Document().Undo());
  EXPECT_NEAR(row.x.GetDouble(), 30, 1e-6);
  EXPECT_NEAR(row.y.GetDouble(), 10, 1e-6);
  ASSERT_TRUE(Document().Redo());
  EXPECT_NEAR(row.x.GetDouble(), 40, 1e-6);
  // Undone a second time, so that the width change below starts from the handle at 30. From 40 it
  // would end at 80 and not at 60.
  ASSERT_TRUE(Document().Undo());
  ASSERT_TRUE(row.x.HasFormula());
  // Behaviour 0 keeps the point proportional: after the undo the formula holds it at 0.3 of
  // the width again.
  Act([&](CKVCommandHistory* history) {
    Shape().SetDoubleValue(&Shape().GetWidthCell(), kPropWidth, 200, history, 0);
  });
  EXPECT_NEAR(row.x.GetDouble(), 60, 1e-6);
}

// Freeing a paragraph from its style removes style references only: a formula of the user's
// that scales with the width stays, with its value.
TEST_F(DrawableFormulaRulesTest, FreeingAParagraphFromItsStyleKeepsTheUsersFormulas) {
  CKVText* text = Shape().GetTextBlock();
  ASSERT_NE(text, nullptr);
  CKVParagraphRow* row = text->GetParagraphRow(0);
  ASSERT_NE(row, nullptr);
  // The two indents get different kinds of formula: an ordinary one on the left and a reference to
  // a style on the right. Freeing the paragraph has to tell them apart.
  const std::u16string own = u"Width*0.1";
  ASSERT_TRUE(text->SetFormula(nullptr, &row->m_leftIndent, kPropParaLeftInd, &own, true));
  const std::u16string styled = u"_STYLED_PARARIGHTINDENT(\"Normal\")";
  text->SetFormula(nullptr, &row->m_rightIndent, kPropParaRightInd, &styled, true);
  // The null in place of a style asks for the references to be removed, not replaced by those of
  // another style.
  Act([&](CKVCommandHistory* history) { row->WriteStyleFormulas(nullptr, *text, history); });
  std::u16string formula;
  ASSERT_TRUE(row->m_leftIndent.HasFormula());
  text->GetCellFormulaText(&row->m_leftIndent, formula);
  EXPECT_EQ(formula, u"Width*0.1");
  // The right indent may end without a formula or with an ordinary one; a remaining style
  // reference is what fails the test.
  EXPECT_FALSE(row->m_rightIndent.HasFormula() && row->m_rightIndent.GetFormula()->IsStyleReference());
}

// A cloned elliptical arc row carries all four of its cells' formulas.
TEST_F(DrawableFormulaRulesTest, AClonedEllipticalArcKeepsEveryFormula) {
  Act([&](CKVCommandHistory*) {
    Shape().BuildEllipticalArcGeometry({110, 20}, {10, 20});
    Shape().RefreshGeometry(nullptr);
  });
  CKVGeometry* section = Shape().GetGeometry(0);
  ASSERT_NE(section, nullptr);
  // The section has rows of other kinds as well, so the first elliptical arc row is looked up by
  // its kind and not by a fixed index.
  CKVLineSegment* arc = nullptr;
  for (int32_t r = 0; r < section->RowCount() && arc == nullptr; ++r) {
    CKVLineSegment* line = section->GetRow(r)->AsLineSegment();
    if (line != nullptr && line->GetKind() == kRowEllipseTo) arc = line;
  }
  ASSERT_NE(arc, nullptr);
  // Gives C a formula of the test's own. The comparison below only asks whether both rows agree,
  // and would also pass if neither had any formula.
  const std::u16string c = u"Width/Height";
  ASSERT_TRUE(Shape().SetFormula(nullptr, arc->GetCCell(), kPropGeometryC, &c, true));
  // The copy is owned here and belongs to no section yet; its cells must already have their
  // formulas at this point. The pointer taken from it is a view and lives as long as the copy.
  std::unique_ptr<CKVSegment> copy = arc->Clone();
  CKVLineSegment* cloned = copy->AsLineSegment();
  ASSERT_NE(cloned, nullptr);
  for (auto [source, target] : {std::pair{arc->GetACell(), cloned->GetACell()},
                                std::pair{arc->GetBCell(), cloned->GetBCell()},
                                std::pair{arc->GetCCell(), cloned->GetCCell()},
                                std::pair{arc->GetDCell(), cloned->GetDCell()}}) {
    EXPECT_EQ(source->HasFormula(), target->HasFormula());
  }
  EXPECT_TRUE(cloned->GetCCell()->HasFormula());
  // A copy of the section joins the shape as its second section, its formulas compiled there.
  Shape().InsertGeometry(section->Clone(), nullptr, -1);
  CKVGeometry* sectionCopy = Shape().GetGeometry(1);
  ASSERT_NE(sectionCopy, nullptr);
  // Makes sure the loop met an arc row; without it a copy that had lost the row would pass
  // unchecked.
  bool found = false;
  for (int32_t r = 0; r < sectionCopy->RowCount(); ++r) {
    CKVLineSegment* line = sectionCopy->GetRow(r)->AsLineSegment();
    if (line != nullptr && line->GetKind() == kRowEllipseTo) {
      found = true;
      EXPECT_TRUE(line->GetCCell()->HasFormula());
    }
  }
  EXPECT_TRUE(found);
}

// A coordinate's formula typed by the user stays, even when it has the form of a generated one:
// moving or turning the row leaves such a coordinate where its formula puts it.
TEST_F(DrawableFormulaRulesTest, MovingOrTurningARowKeepsTheUsersCoordinateFormula) {
  // Width*0.5 looks like a formula the program would generate, Width*0.5+1 does not. Both have to
  // survive, so the form of the text cannot be what decides whether a formula is the user's.
  struct UserCoordinateCase {
    const char16_t* formula;
    bool turn;
  };
  const UserCoordinateCase cases[] = {{u"Width*0.5", false}, {u"Width*0.5", true},
                                      {u"Width*0.5+1", false}, {u"Width*0.5+1", true}};
  for (const UserCoordinateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turn);
    // A fresh document for each case, so that a row moved in one case does not shift the starting
    // point of the next.
    ShapeEditingDocument local;
    local.SetFrame(50, 25, 100, 50);
    local.AddPolyline({{0, 0}, {100, 0}, {100, 50}});
    CKVShape& shape = local.Shape();
    CKVSegment* row = shape.GetGeometry(0)->GetRow(1);
    const std::u16string text = c.formula;
    ASSERT_TRUE(shape.SetFormula(nullptr, row->GetXCell(), kPropGeometryX, &text, true));
    // Brings X to the formula's value before it is noted: 100 * 0.5 = 50, or 51 with the added 1.
    // Otherwise a later recalculation could look like a move.
    row->GetXCell()->Recalculate();
    const double x = row->GetXCell()->GetDouble();
    const double y = row->GetYCell()->GetDouble();
    if (c.turn) {
      row->Rotate({0, 0}, KV_PI / 2, &shape, nullptr);
      // A turn mixes the two coordinates, so with X held by its formula Y stays as well and the
      // point is not turned halfway. A move treats each coordinate by itself, so there Y still
      // gains its 3.
      EXPECT_EQ(row->GetYCell()->GetDouble(), y);
    } else {
      row->Translate({7, 3}, &shape, nullptr, false);
      EXPECT_EQ(row->GetYCell()->GetDouble(), y + 3);
    }
    EXPECT_EQ(row->GetXCell()->GetDouble(), x);
    std::u16string formula;
    shape.GetCellFormulaText(row->GetXCell(), formula);
    EXPECT_EQ(formula, text);
  }
}

// Members of a mirrored group come out where they were seen, their pins in page coordinates
// whatever formulas the group gave them.
TEST_F(DrawableFormulaRulesTest, UngroupingAMirroredGroupPutsTheMembersPinsOnThePage) {
  // The plain group runs through the same steps as the mirrored one, which separates a fault in
  // ungrouping from one in mirroring.
  for (bool flipX : {false, true}) {
    SCOPED_TRACE(flipX);
    ShapeEditingDocument local;
    CKVDocument& document = local.Document();
    CKVPage* page = document.GetPageAt(0);
    // Adds a square of 10 with its local pin in the middle, so the pin cells give its centre on
    // the page. The page owns the shape after AppendPaint; the pointer is taken before the move
    // and stays valid, since the object itself stays where it is.
    auto addShape = [&](double x, double y) {
      auto shape = std::make_unique<CKVShape>(page);
      shape->SetId(document.NewObjectId());
      CKVShape* added = shape.get();
      page->AppendPaint(std::move(shape));
      added->GetPinXCell().SetDouble(x);
      added->GetPinYCell().SetDouble(y);
      added->GetWidthCell().SetDouble(10);
      added->GetHeightCell().SetDouble(10);
      added->GetLocPinXCell().SetDouble(5);
      added->GetLocPinYCell().SetDouble(5);
      return added;
    };
    // The squares cover 100 to 110 and 120 to 130 across, so the group around them reaches from
    // 100 to 130 and its middle is at 115.
    CKVShape* a = addShape(105, 105);
    CKVShape* b = addShape(125, 115);
    std::vector<CKVPaint*> members{a, b};
    document.BeginUserAction(true);
    CKVGroup* group = document.GroupPaints(CKVGroup::CreateGroupAround(page, members), members,
                                           *page, -1, true, true);
    document.EndUserAction(false);
    ASSERT_NE(group, nullptr);
    document.BeginUserAction(true);
    if (flipX) group->FlipHorizontal(local.History(), true);
    document.EndUserAction(false);
    // The places are noted after the flip and before ungrouping. While grouped, the pin cells need
    // not hold page coordinates, so the world pins are the measure.
    const KV_DPOINT pinA = a->GetWorldPin();
    const KV_DPOINT pinB = b->GetWorldPin();
    document.BeginUserAction(true);
    ASSERT_TRUE(document.UngroupPaints(*group, *page, true));
    document.EndUserAction(false);
    EXPECT_NEAR(a->GetPinXCell().GetDouble(), pinA.x, 1e-9);
    EXPECT_NEAR(a->GetPinYCell().GetDouble(), pinA.y, 1e-9);
    EXPECT_NEAR(b->GetPinXCell().GetDouble(), pinB.x, 1e-9);
    EXPECT_NEAR(b->GetPinYCell().GetDouble(), pinB.y, 1e-9);
    // Mirrored about 115, the pin at 105 goes to 2 * 115 - 105 = 125. This checks the place
    // itself; the comparisons above would also hold if the flip had moved nothing.
    EXPECT_NEAR(a->GetPinXCell().GetDouble(), flipX ? 125 : 105, 1e-9);
    // The group's mirroring is handed on to its member, which has to stay mirrored once the group
    // is gone.
    EXPECT_EQ(a->GetFlipXCell().GetBool(), flipX);
  }
}

TEST_F(DrawableFormulaRulesTest, AControlRowOfAShapeOutsideAnyDocumentGetsItsFormulas) {
  // No parent and no document, but the same frame as the fixture's shape, so the numbers can be
  // compared with the first test.
  CKVShape loose(nullptr, 1, {50, 25}, 100, 50);
  ASSERT_EQ(loose.AddControlRowAt(nullptr, loose.LocalToWorldPoint({30, 10}), -1), 0);
  CKVControlRow& row = *loose.GetControl(0);
  // The casts give the list one element type, which a loop over a braced list needs.
  for (CKVProperty* cell : {static_cast<CKVProperty*>(&row.x), static_cast<CKVProperty*>(&row.y),
                            static_cast<CKVProperty*>(&row.xDyn),
                            static_cast<CKVProperty*>(&row.yDyn)}) {
    EXPECT_TRUE(cell->HasFormula());
  }
  EXPECT_EQ(row.x.GetDouble(), 30);
  EXPECT_EQ(row.y.GetDouble(), 10);
  // The width is written straight into its cell, without a user action that would carry the change
  // on. X is therefore recalculated by hand, and 30 of 100 becomes 60 of 200.
  loose.GetWidthCell().SetDouble(200);
  row.x.Recalculate();
  EXPECT_NEAR(row.x.GetDouble(), 60, 1e-6);
}

TEST_F(DrawableFormulaRulesTest, AddingAConnectionPointShowsTheConnectionPoints) {
  // Hidden first, so that the flag seen afterwards can come from adding the point.
  Document().SetConnectionPointsShown(false);
  // The middle of the right edge in local coordinates, converted because the call takes a world
  // point.
  Shape().AddConnectionPoint(nullptr, Shape().LocalToWorldPoint({100, 25}), -1);
  EXPECT_NE(Document().GetViewFlags() & kViewConnectionPointsShown, 0);
  ASSERT_EQ(Shape().GetConnectionPointCount(), 1);
  EXPECT_TRUE(Shape().GetConnectionPoint(0)->x.HasFormula());
  // Already shown: it stays shown.
  Shape().AddConnectionPoint(nullptr, Shape().LocalToWorldPoint({0, 25}), -1);
  EXPECT_NE(Document().GetViewFlags() & kViewConnectionPointsShown, 0);
}

TEST_F(DrawableFormulaRulesTest, AFrameBoundByUserFormulasIsNotFitted) {
  // The outline runs from 10 to 130 and from 0 to 70 and so does not match the frame of 100 by 50.
  // Fitting would have something to change, which gives the unchanged dump below its meaning.
  fixture.AddPolyline({{10, 0}, {130, 0}, {130, 70}, {10, 70}, {10, 0}});
  const std::u16string width = u"LocPinX*2";
  const std::u16string height = u"LocPinY*2";
  ASSERT_TRUE(Shape().SetFormula(nullptr, &Shape().GetWidthCell(), kPropWidth, &width, true));
  ASSERT_TRUE(Shape().SetFormula(nullptr, &Shape().GetHeightCell(), kPropHeight, &height, true));
  ASSERT_TRUE(Shape().GetWidthCell().HasFormula() && Shape().GetHeightCell().HasFormula());
  // Taken once both formulas are in place, so the comparison covers the fitting alone and not what
  // setting the formulas did.
  const std::string before = DumpShapeGeometry(Shape());
  Act([&](CKVCommandHistory* history) { Shape().FitFrameToGeometry(history, true); });
  EXPECT_EQ(DumpShapeGeometry(Shape()), before);
}

TEST_F(DrawableFormulaRulesTest, DeletingASectionRecordsItLastAndUndoesAndRedoes) {
  // The shape has two sections. Index 1 names the second one, while 7 is past the end; that call
  // removes a section too, but the last command it records is of another type.
  for (int32_t index : {1, 7}) {
    SCOPED_TRACE(index);
    ShapeEditingDocument local;
    local.SetFrame(150, 100, 300, 200);
    local.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    local.AddPolyline({{100, 100}, {300, 200}});
    CKVShape& shape = local.Shape();
    const std::string before = DumpShapeGeometry(shape);
    local.Document().BeginUserAction(true);
    shape.DeleteGeometry(local.History(), index);
    // Read while the action is still open, right after the deletion, so the list shows what the
    // deletion itself recorded.
    const std::vector<int32_t> types = RecordedTypes(*local.History());
    local.Document().EndUserAction(false);
    // back() on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), index == 1 ? 57 : 59);
    ASSERT_EQ(shape.GetGeometryCount(), 1);
    const std::string after = DumpShapeGeometry(shape);
    // If deleting changed nothing in the dump, the undo and redo comparisons below would pass
    // without proving anything.
    EXPECT_NE(after, before);
    ASSERT_TRUE(local.Document().Undo());
    EXPECT_EQ(DumpShapeGeometry(shape), before);
    ASSERT_TRUE(local.Document().Redo());
    EXPECT_EQ(DumpShapeGeometry(shape), after);
  }
}

TEST_F(DrawableFormulaRulesTest, ALineWeightOverAFormulaIsUndoneToTheFormula) {
  const std::u16string text = u"Height/10";
  CKVProperty* weight = Shape().GetPropertyCell(kPropLineWeight, 0, 0, nullptr);
  Act([&](CKVCommandHistory* history) {
    // An assertion that fails in here leaves the lambda, not the test, so the formula is checked
    // once more after the action.
    ASSERT_TRUE(Shape().SetFormula(history, weight, kPropLineWeight, &text, true));
    Shape().QueueRecalc(weight);
  });
  ASSERT_TRUE(weight->HasFormula());
  // The height of 50 gives 50 / 10 = 5. This is the number that has to come back with the formula
  // when the weight of 9 is undone.
  ASSERT_EQ(weight->GetLong(), 5);
  // A plain weight takes the formula's place. Both changes belong to one action, so one Undo
  // brings back the formula and its 5, and one Redo removes the formula again and sets 9.
  Act([&](CKVCommandHistory* history) { Shape().SetLineWeight(history, 9); });
  EXPECT_FALSE(weight->HasFormula());
  EXPECT_EQ(weight->GetLong(), 9);
  ASSERT_TRUE(Document().Undo());
  EXPECT_EQ(FormulaOf(*weight), u"Height/10");
  EXPECT_EQ(weight->GetLong(), 5);
  ASSERT_TRUE(Document().Redo());
  EXPECT_FALSE(weight->HasFormula());
  EXPECT_EQ(weight->GetLong(), 9);
}

// Setting the value a formula already gives still frees the cell: the formula goes with its
// undo command and no value command is recorded.
TEST_F(DrawableFormulaRulesTest, AnEqualLineWeightOverAFormulaRemovesOnlyTheFormula) {
  const std::u16string text = u"Height/10";
  CKVProperty* weight = Shape().GetPropertyCell(kPropLineWeight, 0, 0, nullptr);
  Act([&](CKVCommandHistory* history) {
    ASSERT_TRUE(Shape().SetFormula(history, weight, kPropLineWeight, &text, true));
    Shape().QueueRecalc(weight);
  });
  ASSERT_EQ(weight->GetLong(), 5);
  // The action is opened by hand and not through Act, because the recorded commands are read
  // before it ends.
  Document().BeginUserAction(true);
  Shape().SetLineWeight(fixture.History(), 5);
  // Exactly one command: the formula's. The weight is 5 before and after, so a value command would
  // have nothing to undo.
  EXPECT_EQ(RecordedTypes(*fixture.History()), (std::vector<int32_t>{kCmdCellFormula}));
  Document().EndUserAction(false);
  EXPECT_FALSE(weight->HasFormula());
  EXPECT_EQ(weight->GetLong(), 5);
  ASSERT_TRUE(Document().Undo());
  // Undo must restore the formula even though the number in the cell did not change.
  EXPECT_EQ(FormulaOf(*weight), u"Height/10");
}

TEST_F(DrawableFormulaRulesTest, RowsBuiltOnTheFrameEdgesAreExactlyZero) {
  // Each case builds its outline in a new shape. Several run from right to left, upwards or at a
  // slant, so that the frame's edges come from different subtractions and rounding has a chance to
  // leave a tiny remainder.
  struct ZeroRowBuildCase {
    const char* what;
    std::function<void(CKVShape&)> build;
  };
  const ZeroRowBuildCase builds[] = {
      {"rectangle", [](CKVShape& s) { s.BuildRectangleGeometry(110, 70, 10, 20); }},
      {"ellipse", [](CKVShape& s) { s.BuildEllipseGeometry(10, 20, 110, 70); }},
      {"line to the left", [](CKVShape& s) { s.BuildLineGeometry({110, 20}, {10, 20}); }},
      {"line upwards", [](CKVShape& s) { s.BuildLineGeometry({10, 70}, {10, 20}); }},
      {"slanted line", [](CKVShape& s) { s.BuildLineGeometry({0, 0}, {30, 40}); }},
      {"arc to the left", [](CKVShape& s) { s.BuildArcGeometry({110, 20}, {10, 20}); }},
      {"elliptical arc", [](CKVShape& s) { s.BuildEllipticalArcGeometry({110, 20}, {10, 20}); }},
      {"three-point arc",
       [](CKVShape& s) { s.BuildThreePointArcGeometry({110, 20}, {60, 0}, {10, 20}); }},
      {"three-point half circle",
       [](CKVShape& s) { s.BuildThreePointArcGeometry({110, 20}, {60, -30}, {10, 20}); }},
      {"drawn rectangle",
       [](CKVShape& s) {
         // The path calls draw into a section that exists already, so an empty one is inserted
         // first. The Build calls of the other cases need no such step.
         s.InsertGeometry(s.NewGeometry(0, 0), nullptr, -1);
         s.PathDrawRect({20, 30}, {120, 80});
       }},
      {"drawn oval",
       [](CKVShape& s) {
         s.InsertGeometry(s.NewGeometry(0, 0), nullptr, -1);
         s.PathDrawOval({20, 30}, {120, 80});
       }},
  };
  for (const ZeroRowBuildCase& build : builds) {
    SCOPED_TRACE(build.what);
    // A new document for each case, so that no section of an earlier outline is among the rows
    // checked.
    ShapeEditingDocument local;
    CKVShape& shape = local.Shape();
    local.Document().BeginUserAction(true);
    build.build(shape);
    shape.RefreshGeometry(nullptr);
    local.Document().EndUserAction(false);
    for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
      CKVGeometry* section = shape.GetGeometry(s);
      for (int32_t r = 0; r < section->RowCount(); ++r) {
        CKVSegment* row = section->GetRow(r);
        for (CKVProperty* cell : {static_cast<CKVProperty*>(row->GetXCell()),
                                  static_cast<CKVProperty*>(row->GetYCell())}) {
          // A coordinate within a millionth of zero has to be zero itself: a remainder such as
          // 3e-15 fails, while 40 is not looked at. Negative zero passes, since it compares equal
          // to zero.
          if (std::fabs(cell->GetDouble()) < 1e-6) { EXPECT_EQ(cell->GetDouble(), 0.0) << "row " << r; }
        }
      }
    }
  }
}

TEST_F(DrawableFormulaRulesTest, StyledFunctionsCompileOnlyAgainstAStyleWithTheirGroup) {
  // The group is the part a style must have for the function to compile; the id names the cell of
  // that group which receives the formula.
  struct StyledFunctionCase {
    const char16_t* function;
    int32_t group;
    int32_t id;
  };
  const StyledFunctionCase cases[] = {
      {u"_STYLED_LINEWEIGHT", CKVStyle::kLine, 211},
      {u"_STYLED_LINEBEGIN", CKVStyle::kLineEnds, 213},
      {u"_STYLED_ENDSSIZE", CKVStyle::kLineEnds, 215},
      {u"_STYLED_FILLPATTERN", CKVStyle::kFill, 216},
      {u"_STYLED_SHADOWCOLOR", CKVStyle::kShadow, 221},
      {u"_STYLED_FONTSPACING", CKVStyle::kCharacter, 228},
      {u"_STYLED_PARAFIRSTLINE", CKVStyle::kParagraph, 229},
      {u"_STYLED_PARALINESPACING", CKVStyle::kParagraph, 235},
      {u"_STYLED_TXTVALIGN", CKVStyle::kTextBlock, 236},
      {u"_STYLED_TXTDEFTABSTOP", CKVStyle::kTextBlock, 242},
      {u"_STYLED_FONTALPHA", CKVStyle::kCharacter, 248},
  };
  for (const StyledFunctionCase& c : cases) {
    // A fresh document for each case, as the style names are used again with other groups. The
    // styles are added before any formula, because the name in the formula is looked up when it is
    // compiled.
    CKVDocument document;
    document.AddStyle(std::make_unique<CKVStyle>(u"Having", c.group), false);
    // Has each bit of 0x7F except the tested one, so a refusal is due to that group and not to a
    // style that is simply empty. Target has them all, which makes its cell available for each id
    // in the table.
    document.AddStyle(std::make_unique<CKVStyle>(u"Lacking", 0x7F & ~c.group), false);
    document.AddStyle(std::make_unique<CKVStyle>(u"Target", 0x7F), false);
    CKVProperty* cell = document.GetStyles().FindByName(u"Target")->GetCellById(c.id);
    const std::u16string having = std::u16string(c.function) + u"(\"Having\")";
    EXPECT_TRUE(document.SetFormula(nullptr, cell, c.id, &having, true)) << c.id;
    EXPECT_TRUE(cell->HasFormula()) << c.id;
    const std::u16string lacking = std::u16string(c.function) + u"(\"Lacking\")";
    // The same function has just compiled into the same cell with the other style, so the name of
    // the style is the one difference that can cause the refusal.
    EXPECT_FALSE(document.SetFormula(nullptr, cell, c.id, &lacking, true)) << c.id;
  }
}

}  // namespace
