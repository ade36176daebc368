/*
 * Checks CKVPaint, the base drawable: its defaults, layer, row sections, copying, relative
 * formulas, section grids, handle drags and undo. Tests build a paint through PaintOnPage, often
 * with a null container, then change it through its own calls and read the cells back. Where a
 * formula matters, ScopedCompiler records pairs of property and formula text, so the text itself
 * is compared and not a computed result. Calls that record commands get a CKVCommandHistory with
 * an open group, while the undo tests go through UndoPage, which wraps each edit in a user action
 * of a real document. Objects declared later are destroyed first, so a paint is cleared while its
 * page or group still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_group.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/cells/formulas/formula_value.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/formulas/relative_formula_text.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/objects/si_table.h"
#include "tests/model/cells/recorded_commands.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

// A paint that clears itself before it goes, as every owner does.
struct PaintOnPage {
  // The container may be null: the paint then has no page or document, which is enough for tests
  // that only touch its own cells and rows.
  explicit PaintOnPage(CKVPaintOwner* container, int32_t id = 7) : paint(container, id) {}
  ~PaintOnPage() { paint.Clear(false); }
  CKVPaint paint;
};

TEST(Paint, DefaultsNameAndKinds) {
  PaintOnPage p(nullptr, 7);
  CKVPaint& paint = p.paint;
  EXPECT_EQ(paint.GetDefaultName(), u"ObjID7");
  EXPECT_EQ(paint.GetLayer(), 0);
  EXPECT_TRUE(paint.GetShowObjHandlesCell().GetBool());
  EXPECT_TRUE(paint.GetShowTextCell().GetBool());
  EXPECT_FALSE(paint.GetNonPrintingCell().GetBool());
  EXPECT_EQ(paint.GetDblClickCell().GetByte(), 1);
  EXPECT_EQ(paint.GetActionDblClickCell().GetByte(), 255);
  EXPECT_TRUE(paint.IsKindOf(0));
  EXPECT_TRUE(paint.IsKindOf(54));
  EXPECT_FALSE(paint.IsKindOf(58));
  // A new paint has no text block, so null must be refused outright. Comparing the argument with
  // the missing block would make null equal null and answer true.
  EXPECT_FALSE(paint.IsSelfOrTextBlock(nullptr));
  // With no document to look up layers in, the paint answers as visible and unlocked.
  EXPECT_TRUE(paint.IsOnVisibleLayer());
  EXPECT_FALSE(paint.IsOnLockedLayer());
}

TEST(Paint, LayerFollowsTheDocument) {
  CKVDocument document;
  document.AppendPage(std::make_unique<CKVPage>());
  CKVPage* page = document.GetPageAt(0);
  document.Layers().push_back(std::make_unique<CKVLayer>(3, u"Walls", KV_COLOR(), CKVLayer::kDefaultFlags | CKVLayer::kLocked));
  // The active layer is set before the paint is made, because a new paint takes its layer from the
  // document. Made earlier, it would not be on the locked layer this test needs.
  document.SetActiveLayerId(3);
  PaintOnPage p(page);
  EXPECT_EQ(p.paint.GetLayer(), 3);
  EXPECT_TRUE(p.paint.IsOnLockedLayer());
  // The document has no layer 99, so the request is dropped and the paint stays on 3.
  // SetLayerDirect then moves it to 0, and the lock answer changes with it, since it follows the
  // layer the paint is on now.
  p.paint.SetLayerIfPresent(99);
  EXPECT_EQ(p.paint.GetLayer(), 3);
  p.paint.SetLayerDirect(0);
  EXPECT_TRUE(p.paint.IsOnVisibleLayer());
  EXPECT_FALSE(p.paint.IsOnLockedLayer());
}

TEST(Paint, RowAccessorsRefuseIndexesOutOfRange) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  EXPECT_EQ(paint.GetPropertyCellById(kPropConnectX, 0, 0), nullptr);
  // One connection row makes index 0 valid and 1 the first index past the end. Controls and custom
  // properties stay without rows, so there each index in the loop below is out of range.
  paint.InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), 0);
  EXPECT_EQ(paint.GetPropertyCellById(kPropConnectX, 0, 0), &paint.GetConnectionPoint(0)->x);
  // Covers one past the end, just below zero and both ends of the integer range, where arithmetic
  // on the index before the range check could overflow.
  for (int32_t row : {1, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(paint.GetPropertyCellById(kPropConnectX, row, 0), nullptr);
    EXPECT_EQ(paint.GetPropertyCellById(kPropControlsComment, row, 0), nullptr);
    EXPECT_EQ(paint.GetPropertyCellById(kPropCustomPropVerify, row, 0), nullptr);
    EXPECT_FALSE(paint.DeleteConnectionPoint(nullptr, row));
    EXPECT_FALSE(paint.IsControlPointGlued(row));
    // These two calls return nothing, so the check is only that an unknown row is ignored without
    // a crash. The null history means nothing is recorded.
    paint.MoveControlPoint({1, 1}, row, nullptr);
    paint.OffsetConnectionPoint({1, 1}, row, nullptr);
  }
  EXPECT_EQ(paint.GetPropertyCellById(kPropTheText, 0, 0), nullptr);
  // The answer for 0x8000 flips once EnsureText has made the text block, so that section counts as
  // empty for as long as the block is missing.
  EXPECT_TRUE(paint.IsSectionEmpty(0x8000));
  paint.EnsureText();
  EXPECT_FALSE(paint.IsSectionEmpty(0x8000));
  EXPECT_TRUE(paint.IsSectionEmpty(16));
  EXPECT_FALSE(paint.IsSectionEmpty(128));
  EXPECT_FALSE(paint.IsSectionEmpty(1));
}

TEST(Paint, DeletingConnectionPointsShiftsTheRest) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  for (double x : {10.0, 20.0}) {
    auto row = std::make_unique<CKVConnectionRow>();
    row->x.SetDouble(x);
    // An index past the end appends, so the rows keep the order 10, 20. After row 0 is deleted,
    // the 20 must have moved down to index 0.
    paint.InsertConnectionPoint(nullptr, std::move(row), 99);
  }
  CKVCommandHistory history;
  history.BeginGroup();
  EXPECT_TRUE(paint.DeleteConnectionPoint(&history, 0));
  EXPECT_EQ(paint.GetConnectionPointCount(), 1);
  EXPECT_EQ(paint.GetConnectionPoint(0)->x.GetDouble(), 20.0);
}

TEST(Paint, ControlBehaviourOneOrSixKeepsThatAxis) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  auto row = std::make_unique<CKVControlRow>();
  // Behaviour 6 pins X for MoveControlPoint: of the target {40, 50} only the 50 arrives, and X
  // keeps its initial 0. A drag treats 6 differently, as the control drag test in PaintUndo shows.
  row->xBehaviour.SetByte(6);
  paint.AppendControl(std::move(row));
  paint.MoveControlPoint({40, 50}, 0, nullptr);
  EXPECT_EQ(paint.GetControl(0)->x.GetDouble(), 0.0);
  EXPECT_EQ(paint.GetControl(0)->y.GetDouble(), 50.0);
}

TEST(Paint, HandleSearchSkipsHiddenControlsAndFindsConnectionPoints) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  auto hidden = std::make_unique<CKVControlRow>();
  // A Y behaviour of 5 hides the control from the handle search. Control and connection point both
  // keep their default position, so the kind found shows that the control was passed over and not
  // merely too far away.
  hidden->yBehaviour.SetByte(5);
  paint.AppendControl(std::move(hidden));
  auto connection = std::make_unique<CKVConnectionRow>();
  paint.InsertConnectionPoint(nullptr, std::move(connection), 0);
  KVHandleRef found;
  ASSERT_TRUE(paint.TrackHandle({1, 1}, {0.5, 0.5}, true, true, found));
  EXPECT_EQ(found.kind, KVHandleRef::kConnectionPoint);
  // Turning off the last flag takes connection points out of the search. Nothing is found then,
  // which also confirms that the hidden control is not used as a fallback.
  EXPECT_FALSE(paint.TrackHandle({1, 1}, {0.5, 0.5}, true, false, found));
}

TEST(Paint, AssignCopiesRowsAndDropsTheTextBlock) {
  PaintOnPage source(nullptr, 1), target(nullptr, 2);
  for (int i = 0; i < 2; ++i) source.paint.InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), i);
  source.paint.GetConnectionPoint(1)->y.SetDouble(33);
  // The target starts with more rows than the source, 5 against 2, so Assign has to remove the
  // surplus as well as copy. It also starts with a text block the source lacks, which must go. The
  // id is not copied and stays 2.
  for (int i = 0; i < 5; ++i) target.paint.InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), i);
  target.paint.EnsureText();
  target.paint.Assign(source.paint);
  EXPECT_EQ(target.paint.GetConnectionPointCount(), 2);
  EXPECT_EQ(target.paint.GetConnectionPoint(1)->y.GetDouble(), 33.0);
  EXPECT_EQ(target.paint.FindTextBlock(), nullptr);
  EXPECT_EQ(target.paint.GetId(), 2);
}

TEST(Paint, AssignAppearanceKeepsRowsPlacementAndName) {
  PaintOnPage source(nullptr, 1), target(nullptr, 2);
  target.paint.GetWidthCell().SetDouble(80);
  target.paint.InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), 0);
  target.paint.SetName(nullptr, u"Mine");
  // The lock is the one thing set on the source, and it must arrive. The source has no connection
  // points and no width of 80, so a copy that went too far would show up in the checks on the
  // target's rows or width.
  source.paint.GetLockCell(kPropLockWidth)->SetBool(true);
  target.paint.AssignAppearance(source.paint);
  EXPECT_TRUE(target.paint.GetLockCell(kPropLockWidth)->GetBool());
  EXPECT_EQ(target.paint.GetWidthCell().GetDouble(), 80.0);
  EXPECT_EQ(target.paint.GetConnectionPointCount(), 1);
  EXPECT_EQ(target.paint.GetNameCell().GetText(), u"Mine");
}

TEST(Paint, ConnectionPointFormulaFollowsTheWidth) {
  ScopedCompiler scoped;
  PaintOnPage p(nullptr);
  p.paint.GetWidthCell().SetDouble(200);
  p.paint.GetHeightCell().SetDouble(0);
  auto row = std::make_unique<CKVConnectionRow>();
  row->x.SetDouble(50);
  p.paint.InsertConnectionPoint(nullptr, std::move(row), 0);
  CKVConnectionRow* added = p.paint.GetConnectionPoint(0);
  // X becomes a share of the width: 50 / 200 = 0.25. For Y the height is 0 and no share can be
  // computed, so the formula falls back to one half instead of dividing by zero.
  p.paint.MakeRelativeFormula(&added->x, kPropConnectX, true, nullptr);
  p.paint.MakeRelativeFormula(&added->y, kPropConnectY, false, nullptr);
  ASSERT_EQ(scoped.compiler.texts.size(), 2u);
  EXPECT_EQ(scoped.compiler.texts[0].second, u"Width*0.250000");
  EXPECT_EQ(scoped.compiler.texts[1].second, u"Height*0.500000");  // zero height
  // The generated flag marks a formula the program made itself. It decides later whether a resize
  // queues the cell, as ResizeQueuesOnlyGeneratedConnectionFormulas checks.
  EXPECT_TRUE(added->x.GetFormula()->HasFlag(kFormulaGenerated));
}

TEST(Paint, ControlFormulaFollowsItsBehaviour) {
  ScopedCompiler scoped;
  PaintOnPage p(nullptr);
  p.paint.GetWidthCell().SetDouble(100);
  auto row = std::make_unique<CKVControlRow>();
  row->x.SetDouble(30);
  // An untouched control goes in first so that the tested one has index 1. Formula text numbers
  // rows from one, which is why XBehaviour2 is expected below.
  p.paint.AppendControl(std::make_unique<CKVControlRow>());
  p.paint.AppendControl(std::move(row));
  p.paint.MakeRelativeFormula(&p.paint.GetControl(1)->x, kPropControlsX, true, nullptr);
  ASSERT_EQ(scoped.compiler.texts.size(), 1u);
  // Each branch keeps the point where it is now. With width 100, X 30 and a DocScale of 1 they
  // give 100 * 0.3, 30, 50 - 20 and 100 - 70, which is 30 each time, so a change of behaviour
  // alone does not make the control jump. The offsets -20 and 70 are measured from the middle and
  // from the right edge.
  EXPECT_EQ(scoped.compiler.texts[0].second,
            u"_IF(_OR(Controls.XBehaviour2<2;_OR(Controls.XBehaviour2=5;Controls.XBehaviour2=6));"
            u"Width*0.300000;_IF(_OR(Controls.XBehaviour2=2;Controls.XBehaviour2=7);"
            u"30.000000*DocScale;_IF(_OR(Controls.XBehaviour2=3;Controls.XBehaviour2=8);"
            u"Width/2-20.000000*DocScale;_IF(_OR(Controls.XBehaviour2=4;Controls.XBehaviour2=9);"
            u"Width-70.000000*DocScale;Width*0.300000))))");
}

TEST(Paint, ControlGluedToTheThirdConnectionPointOfShapeTwelve) {
  ScopedCompiler scoped;
  PaintOnPage p(nullptr);
  p.paint.AppendControl(std::make_unique<CKVControlRow>());
  // Control 0 is glued to connection index 2 of the shape with id 12. The index is zero-based but
  // the text counts from one, hence Connect.X3. Two texts are expected because X and Y each get
  // their own formula.
  EXPECT_TRUE(p.paint.GlueControlToConnection(0, 12, 2, nullptr));
  ASSERT_EQ(scoped.compiler.texts.size(), 2u);
  EXPECT_EQ(scoped.compiler.texts[0].second,
            u"_LOCALX(ShapeID12._WORLDX(ShapeID12.Connect.X3;ShapeID12.Connect.Y3);"
            u"ShapeID12._WORLDY(ShapeID12.Connect.X3;ShapeID12.Connect.Y3))");
  EXPECT_EQ(scoped.compiler.texts[1].second,
            u"_LOCALY(ShapeID12._WORLDX(ShapeID12.Connect.X3;ObjID12.Connect.Y3);"
            u"ShapeID12._WORLDY(ShapeID12.Connect.X3;ShapeID12.Connect.Y3))");
  // The paint has one control, so index 1 is refused.
  EXPECT_FALSE(p.paint.GlueControlToConnection(1, 12, 2, nullptr));
}

TEST(Paint, ChildrenGetFormulasRelativeToItsFrame) {
  ScopedCompiler scoped;
  PaintOnPage p(nullptr);
  p.paint.GetWidthCell().SetDouble(200);
  p.paint.GetHeightCell().SetDouble(100);
  // Asking for the text block creates it, and that compiles formulas of its own. They are cleared
  // on the next line so that the count of two below covers only the ComputeGluePoint calls.
  CKVText* text = p.paint.GetTextBlock();
  scoped.compiler.texts.clear();  // the formulas a new text block starts with
  text->GetPinXCell().SetDouble(50);
  // The text block's formula names the paint's width without a prefix: 50 / 200 gives Width*0.25.
  // A member paint reaches the same width as Parent.Width, and its width of 40 gives 40 / 200 =
  // 0.2.
  p.paint.ComputeGluePoint(text, &text->GetPinXCell(), kPropGPinX, 0, nullptr);
  PaintOnPage member(&p.paint);
  member.paint.GetWidthCell().SetDouble(40);
  p.paint.ComputeGluePoint(&member.paint, &member.paint.GetWidthCell(), kPropWidth, 0, nullptr);
  ASSERT_EQ(scoped.compiler.texts.size(), 2u);
  EXPECT_EQ(scoped.compiler.texts[0].second, u"Width*0.250000");
  EXPECT_EQ(scoped.compiler.texts[1].second, u"_HYP(Parent.Width*0.200000;Parent.Height*0.000000)");
  EXPECT_TRUE(text->GetPinXCell().GetFormula()->HasFlag(kFormulaGenerated));
}

// Parent.Width*0.3 as the compiler leaves it: the prefix, the reference, the constant, '*'.
std::unique_ptr<KVFormula> ParentWidthTimes(CKVProperty* width, bool plusOne) {
  auto formula = std::make_unique<KVFormula>();
  formula->Tokens().emplace_back(11);
  KVFormulaValue reference;
  // The token refers to the width cell by pointer, not by name, so the group that owns the cell
  // has to outlive the formula.
  reference.SetCellRef(kTagCellRef + kTagDouble, width, kPropWidth);
  formula->Tokens().emplace_back(kvformula::kOpPush, reference);
  KVFormulaValue constant;
  constant.SetDouble(0.3);
  formula->Tokens().emplace_back(kvformula::kOpPush, constant);
  formula->Tokens().emplace_back(kvformula::kOpMultiply);
  // The tokens are in postfix order, so the extra operand and its operator follow the finished
  // product. The formula still begins like a generated one, and only its tail tells the two apart.
  if (plusOne) {
    KVFormulaValue one;
    one.SetDouble(1);
    formula->Tokens().emplace_back(kvformula::kOpPush, one);
    formula->Tokens().emplace_back(14);
  }
  return formula;
}

TEST(Paint, TypedFormulaOfTheGeneratedShapeCountsAsGenerated) {
  PaintOnPage group(nullptr, 1);
  for (bool plusOne : {false, true}) {
    SCOPED_TRACE(plusOne);
    // A new member is made in each round, so the second formula meets a cell that carries nothing
    // over from the first.
    PaintOnPage member(&group.paint, 2);
    CKVDoubleProp& pin = member.paint.GetPinXCell();
    pin.SetFormula(ParentWidthTimes(&group.paint.GetWidthCell(), plusOne));
    // IsGeneratedFormula does more than answer. The formula was built without the generated flag,
    // and after the call the flag is set if the token pattern matched, so a typed formula of that
    // shape is treated as generated from then on.
    EXPECT_EQ(member.paint.IsGeneratedFormula(&member.paint, &pin, kPropGPinX), !plusOne);
    EXPECT_EQ(pin.GetFormula()->HasFlag(kFormulaGenerated), !plusOne);
    pin.ClearFormula();
  }
}

TEST(Paint, ResizeQueuesOnlyGeneratedConnectionFormulas) {
  CKVDocument document;
  document.AppendPage(std::make_unique<CKVPage>());
  CKVPage* page = document.GetPageAt(0);
  // The page owns this paint, so no PaintOnPage is used. On an empty page the index -1 puts it at
  // position 0.
  page->InsertPaintAt(-1, std::make_unique<CKVPaint>(page, 5));
  CKVPaint* paint = page->GetPaintAt(0)->AsPaint();
  // Row 0 gets a generated formula and row 1 one without the flag, as if typed by the user. Index
  // 99 appends, which keeps that order for the checks below.
  for (uint8_t flags : {uint8_t{kFormulaGenerated}, uint8_t{0}}) {
    auto row = std::make_unique<CKVConnectionRow>();
    auto formula = std::make_unique<KVFormula>();
    formula->SetFlags(flags);
    row->x.SetFormula(std::move(formula));
    paint->InsertConnectionPoint(nullptr, std::move(row), 99);
  }
  CKVChangeTracker* tracker = document.GetChangeTracker();
  // Setting up the page and rows may already have queued cells. Clearing first makes sure that
  // what is pending afterwards comes from the width change alone.
  tracker->Clear();
  EXPECT_TRUE(paint->MarkChanged(&paint->GetWidthCell()));
  bool generatedQueued = false;
  bool userQueued = false;
  // Other cells may be queued too, so the test looks through the whole list for its two cells and
  // assumes nothing about order or length.
  for (const KVCellAndOwner& entry : tracker->GetPending()) {
    generatedQueued |= entry.cell == &paint->GetConnectionPoint(0)->x;
    userQueued |= entry.cell == &paint->GetConnectionPoint(1)->x;
  }
  EXPECT_TRUE(generatedQueued);
  EXPECT_FALSE(userQueued);
  tracker->CommitFlush();
}

TEST(RelativeFormulaText, WorkedExamples) {
  bool remove = false;
  KVRelativeFormulaInput textPin{kPropTextGPinX, true, false, 200, 100, 50};
  EXPECT_EQ(RelativeFormulaText(textPin, remove), u"Width*0.250000");
  KVRelativeFormulaInput member{kPropWidth, false, false, 200, 100, 40, 40, 20, 0.0};
  EXPECT_EQ(RelativeFormulaText(member, remove), u"_HYP(Parent.Width*0.200000;Parent.Height*0.000000)");
  // For a line the pin is the midpoint of its ends, so the text depends neither on the value 10
  // nor on the frame, which is zero in both directions here.
  KVRelativeFormulaInput line{kPropGPinX, false, true, 0, 0, 10};
  EXPECT_EQ(RelativeFormulaText(line, remove), u"(BeginX+EndX)*0.5");
  KVRelativeFormulaInput degenerate{kPropGPinX, false, false, 0, 100, 10};
  // With zero width and this option set, no text is made and remove turns true, telling the caller
  // to drop the formula the cell has.
  degenerate.removeWhenDegenerate = true;
  EXPECT_EQ(RelativeFormulaText(degenerate, remove), u"");
  EXPECT_TRUE(remove);
  KVRelativeFormulaInput other{kPropLocPinX, false, false, 100, 100, 10};
  // LocPinX has no relative formula, so the text is empty again, but remove comes back false
  // although it went in true. An empty text alone therefore does not mean that an existing formula
  // should go; the caller has to read the flag as well.
  EXPECT_EQ(RelativeFormulaText(other, remove), u"");
  EXPECT_FALSE(remove);
}

// A missing cell is returned as a marker text, so a wrong row or column fails as a plain text
// mismatch instead of dereferencing null.
std::u16string GridText(const CKVSITable& grid, int32_t row, int32_t column) {
  CKVTableCell* cell = grid.GetCell(row, column);
  return cell != nullptr ? cell->GetText(false, false, 0, 0) : u"<none>";
}

TEST(PaintSections, RowSectionsNeedRowsAndNumberThemFromOne) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  for (int32_t bit : {kSectionControls, kSectionConnect, kSectionVariables, kSectionActions,
                      kSectionCustomProperties, kSectionCharacter, kSectionTextField,
                      kSectionEndPoints, kSectionGlueInfo}) {
    SCOPED_TRACE(bit);
    // A section without rows gives no table at all, not one with only a header. End points and
    // glue info count as missing too, until the paint is made one-dimensional and given a glue
    // info.
    EXPECT_EQ(paint.BuildSectionTable(bit), nullptr);
  }
  for (int i = 0; i < 3; ++i) paint.AppendVariable(std::make_unique<CKVVariableRow>());
  paint.GetVariable(2)->y.SetDouble(7.5);
  auto grid = paint.BuildSectionTable(kSectionVariables);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetCaption(), u"Variables");
  // Three variables plus the header in row 0.
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(GridText(*grid, 0, 0), u"X");
  EXPECT_EQ(GridText(*grid, 0, 1), u"Y");
  EXPECT_EQ(GridText(*grid, 1, 0), u"1");
  EXPECT_EQ(GridText(*grid, 3, 0), u"3");
  // Data rows carry their number in column 0 and the header does not, so a value sits one column
  // to the right of its caption: Y is header column 1 but data column 2. The grid cell points at
  // the paint's own cell, not at a copy.
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(grid->GetCell(3, 2))->GetCell(),
            &paint.GetVariable(2)->y);

  auto control = std::make_unique<CKVControlRow>();
  paint.AppendControl(std::move(control));
  auto controls = paint.BuildSectionTable(kSectionControls);
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->GetCaption(), u"Controls");
  const std::u16string captions[] = {u"X", u"Y", u"XDyn", u"YDyn", u"XBehaviour", u"YBehaviour",
                                     u"Comment"};
  const int32_t displays[] = {kGridLength, kGridLength, kGridLength, kGridLength,
                              kGridPlain, kGridPlain, kGridText};
  for (int32_t c = 0; c < 7; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(GridText(*controls, 0, c), captions[c]);
    // The c + 1 skips the row number, so caption c is matched with the display type of the value
    // beneath it.
    EXPECT_EQ(controls->GetCell(1, c + 1)->GetDisplayType(), displays[c]);
  }

  paint.AppendCustomProp(std::make_unique<CKVCustomProp>());
  auto custom = paint.BuildSectionTable(kSectionCustomProperties);
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(GridText(*custom, 0, 1), u"Prompt");
  EXPECT_EQ(custom->GetCell(1, 3)->GetDisplayType(), kGridPlain);
  EXPECT_EQ(custom->GetCell(1, 7)->GetDisplayType(), kGridFlag);
}

TEST(PaintSections, PlacementGridsPairCellNamesWithTheirCells) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  paint.GetWidthCell().SetDouble(120);
  auto transform = paint.BuildSectionTable(kSectionTransform);
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->GetCaption(), u"Transform");
  ASSERT_EQ(transform->RowCount(), 6);
  struct PlacementGridCase {
    int32_t row, column;
    const char16_t* name;
    CKVProperty* cell;
    int32_t display;
  };
  // In this grid a name and its value stand side by side, two pairs to a row, starting at row 1.
  // The column given here is the name's, 0 or 2, and the value is read from the next one.
  const PlacementGridCase transformCases[] = {
      {1, 0, u"Width", &paint.GetWidthCell(), kGridLength},
      {1, 2, u"FlipX", &paint.GetFlipXCell(), kGridFlag},
      {2, 2, u"FlipY", &paint.GetFlipYCell(), kGridFlag},
      {3, 0, u"Angle", &paint.GetAngleCell(), kGridAngle},
      {3, 2, u"LocPinX", &paint.GetLocPinXCell(), kGridLength},
      {4, 0, u"GPinX", &paint.GetPinXCell(), kGridLength},
      {5, 0, u"GPinY", &paint.GetPinYCell(), kGridLength},
  };
  for (const PlacementGridCase& c : transformCases) {
    // Packs the position into one number for the failure message: row 3, column 2 shows as 32.
    SCOPED_TRACE(c.row * 10 + c.column);
    EXPECT_EQ(GridText(*transform, c.row, c.column), c.name);
    auto* cell = static_cast<CKVTablePropertyCell*>(transform->GetCell(c.row, c.column + 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetCell(), c.cell);
    EXPECT_EQ(cell->GetDisplayType(), c.display);
  }
  EXPECT_EQ(GridText(*transform, 1, 1), u"120");
  // The last row holds a single pair, so it has two cells and not four.
  EXPECT_EQ(transform->GetRow(5)->CellCount(), 2);

  // The end point section exists only for a one-dimensional paint, so this comes before the end
  // points are filled in and the table is built.
  paint.MakeOneDimensional(nullptr);
  paint.InitEndPoints(1, 2, 3, 4);
  paint.EnsureGlueInfo(nullptr, std::make_unique<CKVGlueInfo>());
  auto ends = paint.BuildSectionTable(kSectionEndPoints);
  ASSERT_NE(ends, nullptr);
  EXPECT_EQ(ends->GetCaption(), u"EndPoints");
  ASSERT_EQ(ends->RowCount(), 3);
  EXPECT_EQ(GridText(*ends, 1, 0), u"BeginX");
  // InitEndPoints takes the begin point and then the end point, while the grid puts both X values
  // in one row. Column 3 of row 1 is therefore EndX, the third argument.
  EXPECT_EQ(GridText(*ends, 1, 3), u"3");
  EXPECT_EQ(GridText(*ends, 2, 2), u"EndY");
  EXPECT_EQ(ends->GetCell(2, 3)->GetDisplayType(), kGridLength);
  auto glue = paint.BuildSectionTable(kSectionGlueInfo);
  ASSERT_NE(glue, nullptr);
  EXPECT_EQ(glue->GetCaption(), u"Glue Info");
  EXPECT_EQ(GridText(*glue, 1, 2), u"ConnectObjEnd");
  EXPECT_EQ(GridText(*glue, 2, 0), u"ConnectTypeBegin");
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(glue->GetCell(2, 3))->GetCell(),
            &paint.GetGlueInfo()->connectTypeEnd);
  EXPECT_EQ(paint.BuildSectionGrid(kSectionLine), nullptr);
}

TEST(PaintSections, ProtectionAndMiscellaneousPairCaptionsWithCells) {
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  auto protection = paint.BuildSectionTable(kSectionProtection);
  ASSERT_NE(protection, nullptr);
  EXPECT_EQ(protection->GetCaption(), u"Protection");
  ASSERT_EQ(protection->RowCount(), 8);
  EXPECT_EQ(GridText(*protection, 1, 0), u"LockWidth");
  EXPECT_EQ(GridText(*protection, 1, 2), u"LockFlipX");
  EXPECT_EQ(GridText(*protection, 3, 2), u"LockRotate");
  EXPECT_EQ(GridText(*protection, 6, 2), u"LockCalcWH");
  EXPECT_EQ(GridText(*protection, 7, 0), u"LockVertex");
  // As in the transform grid, the last row has one pair only, so LockVertex stands alone.
  EXPECT_EQ(protection->GetRow(7)->CellCount(), 2);
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(protection->GetCell(4, 3))->GetCell(),
            paint.GetLockCell(kPropLockDelete));

  auto misc = paint.BuildSectionTable(kSectionMiscellaneous);
  ASSERT_NE(misc, nullptr);
  EXPECT_EQ(misc->GetCaption(), u"Miscellaneous");
  ASSERT_EQ(misc->RowCount(), 5);
  EXPECT_EQ(GridText(*misc, 1, 0), u"ObjHandles");
  EXPECT_EQ(GridText(*misc, 2, 2), u"CtrlHandles");
  EXPECT_EQ(GridText(*misc, 3, 2), u"ShowText");
  EXPECT_EQ(GridText(*misc, 4, 0), u"DblClick");
  EXPECT_EQ(GridText(*misc, 4, 2), u"ActionDblClick");
  EXPECT_EQ(misc->GetCell(4, 1)->GetDisplayType(), kGridPlain);
}

TEST(PaintDrag, ConnectionPointsMoveByTheDeltaAndSkipUnknownRows) {
  ScopedCompiler scoped;
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  paint.GetWidthCell().SetDouble(200);
  paint.GetHeightCell().SetDouble(100);
  auto row = std::make_unique<CKVConnectionRow>();
  row->x.SetDouble(50);
  row->y.SetDouble(20);
  paint.InsertConnectionPoint(nullptr, std::move(row), 0);
  // Only index 0 exists. Rows 5 and -1 are skipped, and the drag still goes ahead and returns 1
  // for the one that can move.
  const std::vector<KVHandleRef> handles{{KVHandleRef::kConnectionPoint, 0},
                                         {KVHandleRef::kConnectionPoint, 5},
                                         {KVHandleRef::kConnectionPoint, -1}};
  // Without a history and handles the drag is refused with 0 and does not start.
  EXPECT_EQ(paint.BeginDrag(nullptr, CKVPaint::kDragConnectionPoints, nullptr), 0);
  CKVCommandHistory history;
  history.BeginGroup();
  ASSERT_EQ(paint.BeginDrag(&history, CKVPaint::kDragConnectionPoints, &handles), 1);
  EXPECT_EQ(paint.GetDragMode(), CKVPaint::kDragConnectionPoints);
  // Each cell without a generated formula records its formula and gets its default one.
  EXPECT_EQ(RecordedTypes(history).size(), 2u);
  EXPECT_EQ(scoped.compiler.texts.size(), 2u);
  // The delta is added to the current position: 50 + 10 = 60 and 20 - 5 = 15.
  EXPECT_EQ(paint.Drag(&handles, {10, -5}), 1);
  EXPECT_EQ(paint.GetConnectionPoint(0)->x.GetDouble(), 60.0);
  EXPECT_EQ(paint.GetConnectionPoint(0)->y.GetDouble(), 15.0);
  EXPECT_EQ(paint.EndDrag(&history, &handles, nullptr), 1);
  // A mode of -1 means that no drag is under way. Drag depends on it, which is why the same call
  // that worked before now returns 0.
  EXPECT_EQ(paint.GetDragMode(), -1);
  EXPECT_EQ(paint.Drag(&handles, {10, -5}), 0);  // no drag under way
}

TEST(PaintDrag, ControlHandleKeepsItsFixedAxisAndGluesWhereDropped) {
  ScopedCompiler scoped;
  PaintOnPage p(nullptr);
  CKVPaint& paint = p.paint;
  auto control = std::make_unique<CKVControlRow>();
  control->x.SetDouble(30);
  control->y.SetDouble(40);
  // Behaviour 1 holds X still during a drag, so the delta {5, 5} changes only Y, from 40 to 45.
  control->xBehaviour.SetByte(1);
  paint.AppendControl(std::move(control));
  const std::vector<KVHandleRef> handles{{KVHandleRef::kControlHandle, 0}};
  CKVCommandHistory history;
  history.BeginGroup();
  ASSERT_EQ(paint.BeginDrag(&history, CKVPaint::kDragControlHandles, &handles), 1);
  // Only Y can move: its formula command, then the row's point.
  EXPECT_EQ(RecordedTypes(history).back(), 67);
  EXPECT_EQ(RecordedTypes(history).size(), 2u);
  paint.Drag(&handles, {5, 5});
  EXPECT_EQ(paint.GetControl(0)->x.GetDouble(), 30.0);
  EXPECT_EQ(paint.GetControl(0)->y.GetDouble(), 45.0);

  CKVShape target(nullptr);
  target.SetId(12);
  scoped.compiler.texts.clear();
  // The drop names connection index 2 of the shape with id 12, which appears in the text as
  // ShapeID12.Connect.X3. Gluing writes formulas to both axes, including the X that the drag
  // itself left alone.
  const KVDropTarget drop{{KVHandleRef::kConnectionPoint, 2}, &target, nullptr};
  EXPECT_EQ(paint.EndDrag(&history, &handles, &drop), 1);
  ASSERT_EQ(scoped.compiler.texts.size(), 2u);
  EXPECT_NE(scoped.compiler.texts[0].second.find(u"ShapeID12.Connect.X3"), std::u16string::npos);
  EXPECT_EQ(scoped.compiler.texts[0].first, kPropControlsX);
  EXPECT_EQ(scoped.compiler.texts[1].first, kPropControlsY);
  // This shape is a plain local without the PaintOnPage wrapper, so the test has to clear it
  // before it goes.
  target.Clear(false);
}

TEST(PaintDrag, LayerDragRecordsTheLayerAndOtherModesAreRefused) {
  PaintOnPage p(nullptr);
  CKVCommandHistory history;
  history.BeginGroup();
  EXPECT_EQ(p.paint.BeginDrag(&history, 5, nullptr), 0);
  EXPECT_EQ(p.paint.EndDrag(&history, nullptr, nullptr), 0);
  ASSERT_EQ(p.paint.BeginDrag(&history, CKVPaint::kDragLayer, nullptr), 1);
  EXPECT_EQ(RecordedTypes(history), (std::vector<int32_t>{209}));
  // A layer drag has no points to move, so Drag returns 0 even though the drag is open. EndDrag
  // still closes it and returns 1.
  EXPECT_EQ(p.paint.Drag(nullptr, {1, 1}), 0);
  EXPECT_EQ(p.paint.EndDrag(&history, nullptr, nullptr), 1);
}

// A document of one page whose history records user actions.
struct UndoPage {
  // The document owns the page and this struct keeps only a plain pointer to it. The document
  // member is already constructed when the body runs, although it is declared further down.
  UndoPage() {
    document.AppendPage(std::make_unique<CKVPage>());
    page = document.GetPageAt(0);
  }
  // Runs one edit as one user action, so each Act is a single undo step however many commands the
  // edit records. The edit must use the history it is given, or its changes will not be part of
  // that step.
  template <class Edit>
  void Act(Edit edit) {
    document.BeginUserAction(true);
    edit(document.GetHistory());
    document.EndUserAction(false);
  }
  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST(PaintUndo, ConnectionPointEditsUndoAndRedoThroughTheDocument) {
  ScopedCompiler scoped;
  UndoPage doc;
  PaintOnPage p(doc.page);
  CKVPaint& paint = p.paint;
  doc.Act([&](CKVCommandHistory& h) {
    auto row = std::make_unique<CKVConnectionRow>();
    row->x.SetDouble(10);
    paint.InsertConnectionPoint(&h, std::move(row), 0);
  });
  doc.Act([&](CKVCommandHistory& h) { paint.OffsetConnectionPoint({5, 0}, 0, &h); });
  doc.Act([&](CKVCommandHistory& h) { paint.DeleteConnectionPoint(&h, 0); });
  ASSERT_EQ(paint.GetConnectionPointCount(), 0);

  struct UndoStep {
    bool undo;
    int32_t count;
    double x;
  } steps[] = {{true, 1, 15}, {true, 1, 10}, {true, 0, 0},
               {false, 1, 10}, {false, 1, 15}, {false, 0, 0}};
  for (const UndoStep& step : steps) {
    // The index is computed from the element's address, which works only because step is a
    // reference into the array.
    SCOPED_TRACE(&step - steps);
    ASSERT_TRUE(step.undo ? doc.document.Undo() : doc.document.Redo());
    ASSERT_EQ(paint.GetConnectionPointCount(), step.count);
    if (step.count == 1) { EXPECT_EQ(paint.GetConnectionPoint(0)->x.GetDouble(), step.x); }
  }
}

TEST(PaintUndo, ControlDragUndoesEvenTheAxisMoveControlPointKeeps) {
  ScopedCompiler scoped;
  UndoPage doc;
  PaintOnPage p(doc.page);
  CKVPaint& paint = p.paint;
  auto control = std::make_unique<CKVControlRow>();
  control->x.SetDouble(30);
  control->y.SetDouble(40);
  // MoveControlPoint keeps X for behaviour 6, but a drag does move it, from 30 to 35. Undo must
  // therefore restore X without applying that rule, or it would stay at 35 while Y went back to
  // 40.
  control->xBehaviour.SetByte(6);
  paint.AppendControl(std::move(control));
  const std::vector<KVHandleRef> handles{{KVHandleRef::kControlHandle, 0}};
  doc.Act([&](CKVCommandHistory& h) {
    paint.BeginDrag(&h, CKVPaint::kDragControlHandles, &handles);
    paint.Drag(&handles, {5, 5});
    paint.EndDrag(&h, &handles, nullptr);
  });
  EXPECT_EQ(paint.GetControl(0)->x.GetDouble(), 35.0);
  ASSERT_TRUE(doc.document.Undo());
  EXPECT_EQ(paint.GetControl(0)->x.GetDouble(), 30.0);
  EXPECT_EQ(paint.GetControl(0)->y.GetDouble(), 40.0);
  ASSERT_TRUE(doc.document.Redo());
  EXPECT_EQ(paint.GetControl(0)->x.GetDouble(), 35.0);
  EXPECT_EQ(paint.GetControl(0)->y.GetDouble(), 45.0);
}

TEST(PaintUndo, RowKindChangeUndoesAndRedoesWithItsCells) {
  UndoPage doc;
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{100, 0}));
  // The row changes its kind in place, so this pointer stays good through the change, the undo and
  // the redo.
  auto* row = static_cast<CKVLineSegment*>(section.GetRow(1));
  doc.Act([&](CKVCommandHistory& h) {
    row->LineToArc(&h, nullptr);
    // The bend is set after the kind change was recorded, yet redo must bring back 30. The command
    // therefore has to keep the arc's cells as they were when it was undone, not as they were
    // first created.
    row->GetBCell()->SetDouble(30);  // bent off the chord
  });
  ASSERT_EQ(row->GetKind(), kRowArcTo);
  ASSERT_TRUE(doc.document.Undo());
  EXPECT_EQ(row->GetKind(), kRowLineTo);
  // A line has no A cell, so undo must take the arc's cells away along with the kind.
  EXPECT_EQ(row->GetACell(), nullptr);
  ASSERT_TRUE(doc.document.Redo());
  ASSERT_EQ(row->GetKind(), kRowArcTo);
  EXPECT_EQ(row->GetBCell()->GetDouble(), 30.0);
  EXPECT_GT(row->GetPoints().size(), 2u);  // flattened as an arc again
}

TEST(PaintUndo, FormulaCommandPutsTheCellsFormulaBack) {
  UndoPage doc;
  PaintOnPage p(doc.page);
  CKVBoolProp* lock = p.paint.GetLockCell(kPropLockWidth);
  lock->SetFormula(std::make_unique<KVFormula>());
  doc.Act([&](CKVCommandHistory& h) {
    // The command is made while the cell still has its formula. Made after ClearFormula, it would
    // have nothing for undo to put back.
    h.AddCommand(p.paint.MakeFormulaCommand(lock, kPropLockWidth));
    lock->ClearFormula();
  });
  ASSERT_TRUE(doc.document.Undo());
  EXPECT_TRUE(lock->HasFormula());
  ASSERT_TRUE(doc.document.Redo());
  EXPECT_FALSE(lock->HasFormula());
}

TEST(Paint, WithoutDrawingAttributesItAnswersTheirEmptyValues) {
  PaintOnPage p(nullptr);
  // A plain paint has no line, fill or shadow, and answers -2 for numbers, null for colours and 0
  // for alphas. The -2 keeps a missing attribute apart from a real zero, such as the arrow's
  // corner rounding of 0.0 below.
  const CKVPaint& bare = p.paint;
  for (int32_t number : {bare.GetLinePattern(), bare.GetLineWeight(), bare.GetFillPattern(),
                         bare.GetShadowPattern(), bare.GetLineColorRGB(nullptr),
                         bare.GetFillPatColorRGB(nullptr), bare.GetFillColorRGB(nullptr),
                         bare.GetShadowPatColorRGB(nullptr), bare.GetShadowColorRGB(nullptr),
                         bare.GetLineEndsSize(), bare.GetLineBegin(), bare.GetLineEnd()}) {
    EXPECT_EQ(number, -2);
  }
  for (const KV_COLOR* color : {bare.GetLineColor(), bare.GetFillPatColor(), bare.GetFillColor(),
                                bare.GetShadowPatColor(), bare.GetShadowColor()}) {
    EXPECT_EQ(color, nullptr);
  }
  for (uint8_t alpha : {bare.GetLineAlpha(), bare.GetFillPatAlpha(), bare.GetFillAlpha(),
                        bare.GetShadowPatAlpha(), bare.GetShadowAlpha()}) {
    EXPECT_EQ(alpha, 0);
  }
  EXPECT_EQ(bare.GetCornersRounding(), -2.0);

  // A drawable with attributes answers its cells through the same calls.
  CKVArrowDrawPaint arrow;
  arrow.GetLinePart().SetWeight(6);
  arrow.GetFillPart().SetFillColorRGB(0x00FF00);
  arrow.GetShadowPart().SetPatAlpha(30);
  arrow.SetLineEnd(nullptr, 4);
  // The arrow is read through a reference to the base class, so the overrides must be reached by
  // virtual calls. Otherwise the base answers checked above would come back.
  const CKVPaint& drawn = arrow;
  EXPECT_EQ(drawn.GetLineWeight(), 6);
  // The colour is returned as the address of the fill part's own cell, so it stays valid only as
  // long as the arrow does.
  EXPECT_EQ(drawn.GetFillColor(), &arrow.GetFillPart().GetFillColor());
  EXPECT_EQ(drawn.GetFillColorRGB(nullptr), 0x00FF00);
  EXPECT_EQ(drawn.GetShadowPatAlpha(), 30);
  EXPECT_EQ(drawn.GetLineEnd(), 4);
  EXPECT_EQ(drawn.GetCornersRounding(), 0.0);
}

TEST(Paint, ATextFormatRequestMakesTheTextBlock) {
  PaintOnPage p(nullptr);
  ASSERT_EQ(p.paint.FindTextBlock(), nullptr);
  KVTextFormatRequest request;
  // The request is left as constructed, and even so the call succeeds and creates the text block.
  // The second paint is needed because this one now has a block and could not show that
  // ApplyTextBlockFormat makes one too.
  EXPECT_TRUE(p.paint.ApplyCharFormat(request));
  EXPECT_NE(p.paint.FindTextBlock(), nullptr);
  PaintOnPage other(nullptr, 8);
  EXPECT_TRUE(other.paint.ApplyTextBlockFormat(request));
  EXPECT_NE(other.paint.FindTextBlock(), nullptr);
}

}  // namespace
