/*
 * Changes cells of two shapes in one document and checks the returned flag, the state of the cell
 * and the undo records against each other. The setters and SetFormula write into the history group
 * that SetUp opens, and the tests read the records back from that group. Formulas are followed
 * through two forms, bound to live cells and written with ids, including what happens when the
 * shape they name leaves the document.
 */
#include "model/cells/objects/si_owner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fake_model.h"
#include "model/cells/objects/commands/command.h"

namespace {

class PropertyOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    a.AddGeometry(1, 3);
    // The group stays open during the test: Recorded and RecordedType dereference the recording
    // group and need one.
    history().BeginGroup();
  }

  CKVCommandHistory& history() { return document.GetHistory(); }
  size_t Recorded() { return history().GetRecordingGroup()->size(); }
  int32_t RecordedType(size_t i) { return (*history().GetRecordingGroup())[i]->GetType(); }

  FakeDocument document;
  FakeShape a{&document, 1};
  FakeShape b{&document, 5};
};

TEST_F(PropertyOwnerTest, TypedSetters) {
  a.width.SetDouble(2.0);
  // Writing the value already there returns false and leaves no record.
  EXPECT_FALSE(a.SetDoubleValue(&a.width, kPropWidth, 2.0, &history(), kCmdCellDouble));
  EXPECT_EQ(Recorded(), 0u);
  EXPECT_TRUE(a.SetDoubleValue(&a.width, kPropWidth, 3.0, &history(), kCmdCellDouble));
  ASSERT_EQ(Recorded(), 1u);
  EXPECT_EQ(RecordedType(0), kCmdCellDouble);
  auto* record = (*history().GetRecordingGroup())[0]->GetRecord<KVCellValueRecord<double>>();
  ASSERT_NE(record, nullptr);
  // The record carries the value from before the change, 2, not the new 3.
  EXPECT_EQ(record->value, 2.0);

  // The same value on a cell with a formula still removes the formula, recorded.
  ASSERT_TRUE(SetCellFormula(a, a.height, u"Width*2"));
  // Brings the cell to 3 * 2 = 6, so that the next call really writes an equal value.
  Recalc(a.height);
  // False means only that the number did not change; the formula is gone nevertheless, so a caller
  // cannot read it as "nothing happened".
  EXPECT_FALSE(a.SetDoubleValue(&a.height, kPropHeight, 6.0, &history(), kCmdCellDouble));
  EXPECT_FALSE(a.height.HasFormula());
  EXPECT_EQ(RecordedType(Recorded() - 1), kCmdCellFormula);

  // A guarded formula refuses values and stays.
  ASSERT_TRUE(SetCellFormula(a, a.angle, u"=Width"));
  EXPECT_FALSE(a.SetDoubleValue(&a.angle, kPropAngle, 9.0, &history(), kCmdCellDouble));
  EXPECT_TRUE(a.angle.HasFormula());

  // Without an id the cell's id is found by its locator.
  ASSERT_TRUE(SetCellFormula(a, a.locPinX, u"Width/2"));
  size_t before = Recorded();
  EXPECT_TRUE(a.SetDoubleValue(&a.locPinX, 0, 7.0, &history(), kCmdCellDouble));
  // Two records, in this order: the formula that was removed, then the old number. The first one
  // carries the id that was looked up, not the 0 passed in.
  ASSERT_EQ(Recorded(), before + 2);
  EXPECT_EQ(RecordedType(before), kCmdCellFormula);
  EXPECT_EQ((*history().GetRecordingGroup())[before]->GetRecord<KVFormulaRecord>()->propertyId,
            kPropLocPinX);
  EXPECT_EQ(RecordedType(before + 1), kCmdCellDouble);
  EXPECT_FALSE(a.locPinX.HasFormula());

  // NaN over NaN changes nothing; a number over a NaN, or a NaN over a number, is written.
  a.gpinX.SetDouble(std::nan(""));
  // NaN never compares equal to itself, so a plain comparison would report a change here on every
  // call.
  EXPECT_FALSE(a.SetDoubleValue(&a.gpinX, kPropGPinX, std::nan(""), nullptr, 0));
  EXPECT_TRUE(a.SetDoubleValue(&a.gpinX, kPropGPinX, 5.0, nullptr, 0));
  EXPECT_EQ(a.gpinX.GetDouble(), 5.0);
  EXPECT_TRUE(a.SetDoubleValue(&a.gpinX, kPropGPinX, std::nan(""), nullptr, 0));
  EXPECT_TRUE(std::isnan(a.gpinX.GetDouble()));

  KV_COLOR red(0x100000FF);
  EXPECT_TRUE(a.SetColorValue(&a.lineColor, kPropLineColor, red, nullptr, 0));
  EXPECT_FALSE(a.SetColorValue(&a.lineColor, kPropLineColor, red, nullptr, 0));
  EXPECT_FALSE(a.SetColorValue(&a.width, kPropWidth, red, nullptr, 0));  // not a colour cell
}

TEST_F(PropertyOwnerTest, CellsByIdAndIdsByCell) {
  // The indexes come in the opposite order to the fixture's array: (2, 0) picks geometry[0][2].
  EXPECT_EQ(a.GetPropertyCellById(kPropGeometryX, 2, 0), &a.geometry[0][2]->x);
  EXPECT_EQ(a.GetPropertyCellById(166, 0, 0), nullptr);
  EXPECT_EQ(a.GetPropertyCellById(kPropWidth, 7, 3), &a.width);  // no indexes for Width
  EXPECT_EQ(a.FindPropertyIdOfCell(&a.geometry[0][1]->x), kPropGeometryX);
  EXPECT_EQ(a.FindPropertyIdOfCell(&a.eventMove), kPropEventMove);
  CKVDoubleProp stranger;
  // A cell that is not the owner's gives 0, the same value that stands for "no id" in the setters.
  EXPECT_EQ(a.FindPropertyIdOfCell(&stranger), 0);

  EXPECT_TRUE(a.SetDoubleById(4.5, kPropWidth));
  EXPECT_EQ(a.GetDoubleById(kPropWidth), 4.5);
  // An id without a number reads as 0.0, which cannot be told from a cell that holds zero.
  EXPECT_EQ(a.GetDoubleById(249), 0.0);
  std::u16string text;
  EXPECT_FALSE(a.GetStringById(text, kPropWidth));
  a.text.SetText(u"abc");
  EXPECT_TRUE(a.GetStringById(text, kPropTheText));
  EXPECT_EQ(text, u"abc");
}

TEST_F(PropertyOwnerTest, FailedFormulaKeepsThePreviousOne) {
  a.width.SetDouble(2.0);
  ASSERT_TRUE(SetCellFormula(a, a.height, u"Width*2"));
  Recalc(a.height);
  std::u16string bad = u"ShapeID9.Width+";
  EXPECT_FALSE(a.SetFormula(&history(), &a.height, kPropHeight, &bad, true));
  // The text has two faults, a missing shape and a dangling plus; the missing shape is the one
  // reported.
  EXPECT_EQ(GetFormulaCompiler().GetError(), kCompileErrorNoShape);
  EXPECT_EQ(FormulaText(a, a.height), u"Width*2");
  EXPECT_EQ(a.height.GetDouble(), 4.0);
  // The kept formula still reads Width, so the tracker must still list that cell after the failed
  // attempt.
  EXPECT_NE(document.GetChangeTracker()->FindEntry(&a.width), nullptr);
  EXPECT_EQ(Recorded(), 0u);

  std::u16string good = u"Width*3";
  EXPECT_TRUE(a.SetFormula(&history(), &a.height, kPropHeight, &good, true));
  ASSERT_EQ(Recorded(), 1u);
  auto* record = (*history().GetRecordingGroup())[0]->GetRecord<KVFormulaRecord>();
  ASSERT_NE(record, nullptr);
  // The record holds a clone of the replaced formula, not of the new one.
  EXPECT_EQ(record->clone->GetFormulaText(), u"Width*2");
}

TEST_F(PropertyOwnerTest, IdFormRoundTrip) {
  b.width.SetDouble(8.0);
  ASSERT_TRUE(SetCellFormula(a, a.height, u"ShapeID5.Width+Geometry1.X3"));
  KVFormula* formula = a.height.GetFormula();
  // Unbinding turns the references into ids, and BindFormula below looks them up again.
  ASSERT_TRUE(a.UnbindFormula(formula));
  EXPECT_TRUE(formula->HasFlag(kFormulaIdForm));
  std::u16string text;
  EXPECT_TRUE(a.GetCellFormulaText(&a.height, text));
  EXPECT_EQ(text, u"ShapeID5.Width+Geometry1.X3");
  EXPECT_TRUE(formula->HasFlag(kFormulaIdForm));  // left as it was
  a.BindFormula(formula);
  EXPECT_FALSE(formula->HasFlag(kFormulaIdForm));
  Recalc(a.height);
  EXPECT_EQ(a.height.GetDouble(), 8.0);

  // The shape the formula names is gone: unbinding fails and leaves the references bound.
  document.UnregisterObject(&b);
  EXPECT_FALSE(a.UnbindFormula(formula));
  EXPECT_FALSE(formula->HasFlag(kFormulaIdForm));
  Recalc(a.height);
  EXPECT_EQ(a.height.GetDouble(), 8.0);

  // Bound again while the shape is missing, the reference reads nothing.
  document.RegisterObject(&b);
  ASSERT_TRUE(a.UnbindFormula(formula));
  document.UnregisterObject(&b);
  a.BindFormula(formula);
  Recalc(a.height);
  EXPECT_EQ(a.height.GetDouble(), 0.0);
}

TEST_F(PropertyOwnerTest, RecompileDropsWhatNoLongerResolves) {
  ASSERT_TRUE(SetCellFormula(a, a.height, u"ShapeID5.Width*2"));
  a.RecompileCellFormula(&a, &a.height, kPropHeight, &history());
  EXPECT_TRUE(a.height.HasFormula());
  EXPECT_EQ(Recorded(), 0u);
  document.UnregisterObject(&b);
  // Unlike a failed SetFormula, which keeps the old formula, a recompile that fails removes it and
  // records the removal.
  a.RecompileCellFormula(&a, &a.height, kPropHeight, &history());
  EXPECT_FALSE(a.height.HasFormula());
  ASSERT_EQ(Recorded(), 1u);
  EXPECT_EQ(RecordedType(0), kCmdCellFormula);
}

}  // namespace
