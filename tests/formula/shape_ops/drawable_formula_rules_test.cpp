// Drawable rules that only show once formulas compile and recalculate: the generated formulas of
// new points, frames bound by the user, undo of section and attribute edits, style references.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/cells/objects/command_history.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/document/containers/style.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/recorded_commands.h"
#include "tests/model/shape_editing/shape_editing_support.h"

namespace {

class DrawableFormulaRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    fixture.SetFrame(50, 25, 100, 50);
    fixture.Shape().UpdateLocalFrame();
  }

  CKVShape& Shape() { return fixture.Shape(); }
  CKVDocument& Document() { return fixture.Document(); }
  void Act(const std::function<void(CKVCommandHistory*)>& step) {
    Document().BeginUserAction(true);
    step(fixture.History());
    Document().EndUserAction(false);
  }
  std::u16string FormulaOf(CKVProperty& cell) {
    std::u16string text;
    Shape().GetCellFormulaText(&cell, text);
    return text;
  }

  ShapeEditingDocument fixture;
};

TEST_F(DrawableFormulaRulesTest, AControlRowAtAPointFollowsTheFrameAndItsDynamicPointFollowsIt) {
  const KV_DPOINT world = Shape().LocalToWorldPoint({30, 10});
  ASSERT_EQ(Shape().AddControlRowAt(nullptr, world, -1), 0);
  CKVControlRow& row = *Shape().GetControl(0);
  EXPECT_TRUE(row.x.HasFormula());
  EXPECT_TRUE(row.y.HasFormula());
  EXPECT_EQ(FormulaOf(row.xDyn), u"Controls.X1");
  EXPECT_EQ(FormulaOf(row.yDyn), u"Controls.Y1");
  Act([&](CKVCommandHistory* history) {
    Shape().SetDoubleValue(&Shape().GetWidthCell(), kPropWidth, 200, history, 0);
  });
  EXPECT_NEAR(row.x.GetDouble(), 60, 1e-6);
  EXPECT_NEAR(row.xDyn.GetDouble(), 60, 1e-6);
  EXPECT_NEAR(row.y.GetDouble(), 10, 1e-6);
}

TEST_F(DrawableFormulaRulesTest, AControlRowOfAShapeOutsideAnyDocumentGetsItsFormulas) {
  CKVShape loose(nullptr, 1, {50, 25}, 100, 50);
  ASSERT_EQ(loose.AddControlRowAt(nullptr, loose.LocalToWorldPoint({30, 10}), -1), 0);
  CKVControlRow& row = *loose.GetControl(0);
  for (CKVProperty* cell : {static_cast<CKVProperty*>(&row.x), static_cast<CKVProperty*>(&row.y),
                            static_cast<CKVProperty*>(&row.xDyn),
                            static_cast<CKVProperty*>(&row.yDyn)}) {
    EXPECT_TRUE(cell->HasFormula());
  }
  EXPECT_EQ(row.x.GetDouble(), 30);
  EXPECT_EQ(row.y.GetDouble(), 10);
  loose.GetWidthCell().SetDouble(200);
  row.x.Recalculate();
  EXPECT_NEAR(row.x.GetDouble(), 60, 1e-6);
}

TEST_F(DrawableFormulaRulesTest, AddingAConnectionPointShowsTheConnectionPoints) {
  Document().SetConnectionPointsShown(false);
  Shape().AddConnectionPoint(nullptr, Shape().LocalToWorldPoint({100, 25}), -1);
  EXPECT_NE(Document().GetViewFlags() & kViewConnectionPointsShown, 0);
  ASSERT_EQ(Shape().GetConnectionPointCount(), 1);
  EXPECT_TRUE(Shape().GetConnectionPoint(0)->x.HasFormula());
  // Already shown: it stays shown.
  Shape().AddConnectionPoint(nullptr, Shape().LocalToWorldPoint({0, 25}), -1);
  EXPECT_NE(Document().GetViewFlags() & kViewConnectionPointsShown, 0);
}

TEST_F(DrawableFormulaRulesTest, AFrameBoundByUserFormulasIsNotFitted) {
  fixture.AddPolyline({{10, 0}, {130, 0}, {130, 70}, {10, 70}, {10, 0}});
  const std::u16string width = u"LocPinX*2";
  const std::u16string height = u"LocPinY*2";
  ASSERT_TRUE(Shape().SetFormula(nullptr, &Shape().GetWidthCell(), kPropWidth, &width, true));
  ASSERT_TRUE(Shape().SetFormula(nullptr, &Shape().GetHeightCell(), kPropHeight, &height, true));
  ASSERT_TRUE(Shape().GetWidthCell().HasFormula() && Shape().GetHeightCell().HasFormula());
  const std::string before = DumpShapeGeometry(Shape());
  Act([&](CKVCommandHistory* history) { Shape().FitFrameToGeometry(history, true); });
  EXPECT_EQ(DumpShapeGeometry(Shape()), before);
}

TEST_F(DrawableFormulaRulesTest, DeletingASectionRecordsItLastAndUndoesAndRedoes) {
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
    const std::vector<int32_t> types = RecordedTypes(*local.History());
    local.Document().EndUserAction(false);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), index == 1 ? 57 : 59);
    ASSERT_EQ(shape.GetGeometryCount(), 1);
    const std::string after = DumpShapeGeometry(shape);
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
    ASSERT_TRUE(Shape().SetFormula(history, weight, kPropLineWeight, &text, true));
    Shape().QueueRecalc(weight);
  });
  ASSERT_TRUE(weight->HasFormula());
  ASSERT_EQ(weight->GetLong(), 5);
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

TEST_F(DrawableFormulaRulesTest, RowsBuiltOnTheFrameEdgesAreExactlyZero) {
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
          if (std::fabs(cell->GetDouble()) < 1e-6) EXPECT_EQ(cell->GetDouble(), 0.0) << "row " << r;
        }
      }
    }
  }
}

TEST_F(DrawableFormulaRulesTest, StyledFunctionsCompileOnlyAgainstAStyleWithTheirGroup) {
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
    CKVDocument document;
    document.AddStyle(std::make_unique<CKVStyle>(u"Having", c.group), false);
    document.AddStyle(std::make_unique<CKVStyle>(u"Lacking", 0x7F & ~c.group), false);
    document.AddStyle(std::make_unique<CKVStyle>(u"Target", 0x7F), false);
    CKVProperty* cell = document.GetStyles().FindByName(u"Target")->GetCellById(c.id);
    const std::u16string having = std::u16string(c.function) + u"(\"Having\")";
    EXPECT_TRUE(document.SetFormula(nullptr, cell, c.id, &having, true)) << c.id;
    EXPECT_TRUE(cell->HasFormula()) << c.id;
    const std::u16string lacking = std::u16string(c.function) + u"(\"Lacking\")";
    EXPECT_FALSE(document.SetFormula(nullptr, cell, c.id, &lacking, true)) << c.id;
  }
}

}  // namespace
