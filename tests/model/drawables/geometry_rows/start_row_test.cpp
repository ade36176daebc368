/*
 * Covers the behaviour that start and line rows share: flattening to cached points, hit testing,
 * dragging, moving and binding to another row. Much of it depends on what the X and Y cells hold,
 * since a guarded formula locks a coordinate and a user formula keeps its value through a move.
 * The cached points are separate from the cells, so the tests check both after a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/cells/objects/si_owner.h"
#include "model/drawables/rows/start_row.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

// A formula that guards its cell (the value setters leave it alone).
void Guard(CKVDoubleProp& cell) {
  auto formula = std::make_unique<KVFormula>();
  formula->SetFlag(kFormulaGuarded);
  cell.SetFormula(std::move(formula));
}

// A user formula: present and not generated.
void GiveUserFormula(CKVDoubleProp& cell) { cell.SetFormula(std::make_unique<KVFormula>()); }

TEST(StartRow, FlattensToItsPointAndClampsDevicePoints) {
  CKVStartSegment row(kRowStart, nullptr, {3, 4});
  row.Flatten();
  ASSERT_EQ(row.GetPoints().size(), 1u);
  EXPECT_EQ(row.GetPoints()[0].x, 3.0);
  EXPECT_EQ(row.GetPoints()[0].y, 4.0);
  EXPECT_TRUE(row.IsKindOf(31));
  EXPECT_TRUE(row.IsKindOf(30));
  EXPECT_FALSE(row.IsKindOf(32));

  EXPECT_EQ(row.GetGridCaption(1), u"1.Start");

  // Device coordinates are limited to 32000, so x = 40000 is cut while y = -50 passes unchanged.
  CKVStartSegment far(kRowStart, nullptr, {40000, -50});
  far.Flatten();
  std::vector<KV_DPOINT> device;
  KV_DPOINT out;
  far.AppendDevicePoint(device, out, {0, 0}, {1, 1});
  EXPECT_EQ(out.x, 32000.0);
  EXPECT_EQ(out.y, -50.0);
  EXPECT_EQ(device.size(), 1u);
}

// A vertex counts as locked only when both of its cells are guarded; with X alone guarded the
// state stays normal. The probe is half a unit off the vertex on each axis, well within the
// tolerance of 5.
TEST(StartRow, LockStateOfAHit) {
  struct Case {
    bool lockX, lockY;
    int32_t state;
  } cases[] = {{true, true, KVHandleHit::kStateLocked}, {true, false, KVHandleHit::kStateNormal}};
  for (const Case& c : cases) {
    CKVStartSegment row(kRowStart, nullptr, {10, 10});
    if (c.lockX) Guard(*row.GetXCell());
    if (c.lockY) Guard(*row.GetYCell());
    KVHandleHit hit;
    EXPECT_TRUE(row.HitTestHandle({1, 1}, {10.5, 10.5}, 5, hit, nullptr));
    EXPECT_EQ(hit.kind, KVHandleHit::kVertex);
    EXPECT_EQ(hit.state, c.state);
  }
}

// Moving the start from (0, 0) by (100, 0) would put it on the arc's end and leave a chord of no
// length. The drag stops 0.00001 short on both axes, at (99.99999, -0.00001), and the arc's
// control point stays finite.
TEST(StartRow, DragOntoTheOtherEndOfAnArcStopsShort) {
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{100, 0});
  CKVLineSegment* arcRow = arc.get();
  section.AppendRow(std::move(arc));
  arcRow->GetACell()->SetDouble(50);
  arcRow->GetBCell()->SetDouble(50);
  KVHandleHit hit;
  hit.kind = KVHandleHit::kVertex;
  hit.handle = 0;
  // The hit carries the neighbouring arc row to MoveHandle; the section still owns it.
  hit.rows.push_back(arcRow);
  section.GetRow(0)->MoveHandle(hit, 100, 0, nullptr);
  EXPECT_NEAR(section.GetRow(0)->GetEndPoint().x, 100 - 0.00001, 1e-12);
  EXPECT_NEAR(section.GetRow(0)->GetEndPoint().y, -0.00001, 1e-12);
  EXPECT_TRUE(std::isfinite(arcRow->GetControlPointValue().x));
}

TEST(GeometryRow, TranslateAndRotateLeaveUserFormulasAlone) {
  CKVLineSegment row(kRowLineTo, nullptr, {10, 20});
  row.Flatten();
  GiveUserFormula(*row.GetXCell());
  // Translation decides for each axis: X holds a formula and keeps 10, while Y goes from 20 to 25.
  row.Translate({5, 5}, nullptr, nullptr, true);
  EXPECT_EQ(row.GetEndPoint().x, 10.0);
  EXPECT_EQ(row.GetEndPoint().y, 25.0);
  EXPECT_EQ(row.GetPoints()[0].x, 15.0);  // the cached points still move

  CKVLineSegment turned(kRowLineTo, nullptr, {10, 0});
  turned.Flatten();
  GiveUserFormula(*turned.GetYCell());
  // Rotation mixes both coordinates, so a formula in Y alone also holds X back. A quarter turn
  // about the origin would otherwise take x from 10 to 0, and here the cached point stays at 10 as
  // well.
  turned.Rotate({0, 0}, KV_PI / 2, nullptr, nullptr);
  EXPECT_EQ(turned.GetEndPoint().x, 10.0);
  EXPECT_EQ(turned.GetPoints()[0].x, 10.0);
  turned.Scale(1.0);
  EXPECT_EQ(turned.GetEndPoint().x, 10.0);
}

// A minimal owner to pass to BindToRow. It keeps no state; the formula texts are recorded by the
// compiler.
class RecordingOwner : public CKVSIOwner {
 public:
  void Serialize(CKVBinArch&) override {}
};

TEST(GeometryRow, BindToRowWritesTheReferencesAfterRecordingBoth) {
  TextRecordingCompiler compiler;
  KVFormulaEngine* saved = FormulaEngine();
  // The engine is shared state reached through FormulaContext(), so the test swaps in its own
  // compiler just for the one call.
  FormulaContext().engine = &compiler;
  RecordingOwner owner;
  CKVLineSegment row(kRowLineTo, nullptr, {10, 20});
  CKVCommandHistory history;
  history.BeginGroup();
  row.BindToRow(&owner, 0, 0, &history);
  // The old engine goes back before the first ASSERT. A failed ASSERT returns at once and would
  // otherwise leave the shared context pointing at the destroyed local compiler.
  FormulaContext().engine = saved;
  ASSERT_EQ(compiler.texts.size(), 2u);
  // Section and row are passed as 0 and 0, but the reference text counts from one, hence
  // Geometry1.X1.
  EXPECT_EQ(compiler.texts[0].second, u"Geometry1.X1");
  EXPECT_EQ(compiler.texts[1].second, u"Geometry1.Y1");
  EXPECT_FALSE(row.GetXCell()->GetFormula()->HasFlag(kFormulaGenerated));
  EXPECT_FALSE(row.IsBoundTo(row.GetXCell(), row.GetYCell()));  // no tokens were compiled
}

}  // namespace
