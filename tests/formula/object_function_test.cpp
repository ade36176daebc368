// The formula functions that read objects, on real pages, groups and shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "describe_tokens.h"
#include "fake_model.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/document/doc_props.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"

namespace {

class ObjectFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    document.AppendPage(std::make_unique<CKVPage>());
    auto owned = std::make_unique<CKVGroup>(document.GetPageAt(1));
    group = owned.get();
    CKVPlaceObject::Placement turned;
    turned.pinX = 1000.0;
    turned.pinY = 500.0;
    turned.angle = KV_PI / 2;
    // A real size: members made for the group take pin formulas relative to it.
    turned.width = 1000.0;
    turned.height = 500.0;
    group->SetPlacementDirect(turned);
    document.GetPageAt(1)->AppendPaint(std::move(owned));
    CKVPlaceObject::Placement inside{30.0, 40.0, 80.0, 20.0, 0.7, 40.0, 10.0, true, false};
    shape.SetPlacementDirect(inside);
  }

  // The value of the text compiled into a scratch cell of `owner`, and the error it left.
  std::string Evaluate(CKVSIOwner& owner, CKVProperty& cell, const std::u16string& text,
                       int32_t* error = nullptr) {
    KVPropertyId id = owner.FindPropertyIdOfCell(&cell);
    EXPECT_TRUE(CompileFormula(&text, static_cast<CKVLinkProperty*>(&cell), &owner, id, false))
        << std::string(text.begin(), text.end());
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue value;
    if (KVFormula* formula = cell.GetFormula()) formula->Evaluate(value);
    if (error != nullptr) *error = FormulaError();
    FormulaError() = kFormulaErrorNone;
    return DescribeValue(value, nullptr);
  }
  double Number(CKVSIOwner& owner, CKVProperty& cell, const std::u16string& text) {
    KVPropertyId id = owner.FindPropertyIdOfCell(&cell);
    EXPECT_TRUE(CompileFormula(&text, static_cast<CKVLinkProperty*>(&cell), &owner, id, false));
    KVFormulaValue value;
    cell.GetFormula()->Evaluate(value);
    value.ConvertTo(kTagDouble);
    return value.GetDoubleValue();
  }

  FakeDocument document;
  CKVGroup* group = nullptr;
  FakeShape shape{&document, 7, nullptr};
  FakeShape source{&document, 8, nullptr};
};

TEST_F(ObjectFunctionTest, WorldAndLocalFollowTheParents) {
  FakeShape member(&document, 9, group);
  CKVPlaceObject::Placement inside{30.0, 40.0, 80.0, 20.0, 0.7, 40.0, 10.0, true, false};
  member.SetPlacementDirect(inside);
  // The local pin lands on the pin, taken to the page by the group alone.
  KV_DPOINT pin = group->LocalToWorldPoint({30.0, 40.0});
  EXPECT_NEAR(Number(member, member.beginX, u"_WORLDX(LocPinX;LocPinY)"), pin.x, 1e-9);
  EXPECT_NEAR(Number(member, member.beginX, u"_WORLDY(LocPinX;LocPinY)"), pin.y, 1e-9);
  EXPECT_NEAR(Number(member, member.beginX, u"_LOCALX(_WORLDX(3;4);_WORLDY(3;4))"), 3.0, 1e-9);
  EXPECT_NEAR(Number(member, member.beginX, u"_LOCALY(_WORLDX(3;4);_WORLDY(3;4))"), 4.0, 1e-9);

  // A stale angle is brought up to date before the conversion.
  ASSERT_TRUE(SetCellFormula(member, member.angle, u"ShapeID8.Width"));
  source.width.SetDouble(0.0);
  member.angle.MarkStale();
  KV_DPOINT expected = group->LocalToWorldPoint({30.0 + 40.0, 40.0});
  EXPECT_NEAR(Number(member, member.beginX, u"_WORLDX(0;10)"), expected.x, 1e-9);
  EXPECT_EQ(member.angle.GetDouble(), 0.0);
}

// A flipped, turned shape two groups deep: its local pin lands on its pin, taken to the page by
// the groups alone, and world points come back to where they started.
TEST_F(ObjectFunctionTest, NestedGroupsAndFlips) {
  auto ownedInner = std::make_unique<CKVGroup>(group);
  CKVGroup* inner = ownedInner.get();
  CKVPlaceObject::Placement innerPlacement{200.0, 100.0, 300.0, 200.0, -0.4, 150.0, 100.0, false,
                                           true};
  inner->SetPlacementDirect(innerPlacement);
  group->AppendPaint(std::move(ownedInner));
  FakeShape member(&document, 9, inner);
  CKVPlaceObject::Placement flipped{60.0, 30.0, 80.0, 20.0, 1.1, 40.0, 10.0, true, true};
  member.SetPlacementDirect(flipped);

  KV_DPOINT pin = inner->LocalToWorldPoint({60.0, 30.0});  // through both groups
  EXPECT_NEAR(Number(member, member.beginX, u"_WORLDX(LocPinX;LocPinY)"), pin.x, 1e-9);
  EXPECT_NEAR(Number(member, member.beginX, u"_WORLDY(LocPinX;LocPinY)"), pin.y, 1e-9);
  for (const char16_t* text : {u"_LOCALX(_WORLDX(7;-3);_WORLDY(7;-3))",
                               u"_LOCALY(_WORLDX(-3;7);_WORLDY(-3;7))"}) {
    EXPECT_NEAR(Number(member, member.beginX, text), 7.0, 1e-9);
  }
  // Flipping the shape moves other points but never its local pin.
  KV_DPOINT corner{Number(member, member.beginX, u"_WORLDX(0;0)"),
                   Number(member, member.beginX, u"_WORLDY(0;0)")};
  member.flipX.SetBool(false);
  EXPECT_NEAR(Number(member, member.beginX, u"_WORLDX(LocPinX;LocPinY)"), pin.x, 1e-9);
  EXPECT_GT(std::abs(Number(member, member.beginX, u"_WORLDX(0;0)") - corner.x) +
                std::abs(Number(member, member.beginX, u"_WORLDY(0;0)") - corner.y),
            1.0);
  // Two groups deep it is still on the second page.
  EXPECT_EQ(Evaluate(member, member.beginX, u"_PAGENUMBER()"), "int 2");
}

TEST_F(ObjectFunctionTest, CentreAndPageNumbers) {
  FakeShape member(&document, 9, group);
  member.width.SetDouble(80.0);
  member.height.SetDouble(20.0);
  EXPECT_EQ(Evaluate(member, member.beginX, u"_CENTERX()"), "double 40");
  EXPECT_EQ(Evaluate(member, member.beginX, u"_CENTERY()"), "double 10");
  EXPECT_EQ(Evaluate(member, member.beginX, u"_PAGENUMBER()"), "int 2");
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"_PAGENUMBER()"), "int 1");
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"_PAGESCOUNT()"), "int 2");

  // Outside any container: the fallback and error 1.
  FakeShape loose(nullptr, 0);
  loose.SetParent(nullptr);
  int32_t error = 0;
  EXPECT_EQ(Evaluate(loose, loose.beginX, u"_PAGENUMBER()", &error), "int 1");
  EXPECT_EQ(error, kFormulaErrorFunction);
  EXPECT_EQ(Evaluate(loose, loose.beginX, u"_PAGESCOUNT()", &error), "int 1");
  EXPECT_EQ(error, kFormulaErrorFunction);
}

TEST_F(ObjectFunctionTest, ScaleJoinsTheDocumentsTwoScaleTexts) {
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"_SCALE()"), "text '1 mm : 1 mm'");
  document.SetDrawingScale(100.0);
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"_SCALE()"), "text '1 mm : 100 mm'");
  FakeShape loose(nullptr, 0);
  loose.SetParent(nullptr);
  int32_t error = 0;
  EXPECT_EQ(Evaluate(loose, loose.beginX, u"_SCALE()", &error), "text ''");
  EXPECT_EQ(error, kFormulaErrorFunction);
}

TEST_F(ObjectFunctionTest, MeasuredValueOutsideADocumentIsThePlainText) {
  int32_t error = -1;
  FakeShape loose(nullptr, 0);
  loose.SetParent(nullptr);
  EXPECT_EQ(Evaluate(loose, loose.beginX, u"_VALTOTEXTMES(2.5)", &error), "text '2.5'");
  EXPECT_EQ(error, 0);
}

TEST_F(ObjectFunctionTest, MeasuredValueInADocumentIsALengthInItsUnit) {
  struct MeasuredCase {
    int32_t unit;
    const char16_t* formula;
    const char* text;
  };
  const MeasuredCase cases[] = {
      {8, u"_VALTOTEXTMES(25)", "text '2.50'"},        {8, u"_VALTOTEXTMES(100)", "text '10'"},
      {7, u"_VALTOTEXTMES(150)", "text '1.50'"},       {4, u"_VALTOTEXTMES(254)", "text '1'"},
      {3, u"_VALTOTEXTMES(3048)", "text '1\' 0\"'"}, {8, u"_VALTOTEXTMES(-25)", "text '-2.50'"},
  };
  for (const MeasuredCase& c : cases) {
    SCOPED_TRACE(c.text);
    document.GetDocProps().SetUnit(c.unit);
    int32_t error = -1;
    EXPECT_EQ(Evaluate(shape, shape.beginX, c.formula, &error), c.text);
    EXPECT_EQ(error, 0);
  }
}

TEST_F(ObjectFunctionTest, LocalOnAnObjectWithoutTransformIsAnError) {
  int32_t error = 0;
  EXPECT_EQ(Evaluate(document, document.scale, u"_LOCALX(5;6)", &error), "int 5");  // x as it came
  EXPECT_EQ(error, kFormulaErrorFunction);
  // _WORLDX without a transform gives x and no error.
  EXPECT_EQ(Evaluate(document, document.scale, u"_WORLDX(5;6)", &error), "double 5");
  EXPECT_EQ(error, 0);
}

// Section 1 of a 100 x 100 shape: Start(0, 50), LineTo(100, 50), an EllipseTo back through
// (50, 100) drawn as a circle.
TEST_F(ObjectFunctionTest, EllipseFunctionsAnswerForTheArcRow) {
  shape.width.SetDouble(100.0);
  shape.height.SetDouble(100.0);
  CKVGeometry* section = shape.CKVShape::AddGeometry();
  section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 50}));
  section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{100, 50}));
  auto owned = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, KV_DPOINT{0, 50});
  CKVLineSegment* arc = owned.get();
  section->AppendRow(std::move(owned));
  arc->GetBCell()->SetDouble(100.0);
  arc->GetCCell()->SetDouble(1.0);
  // A stale control cell is brought up to date before the arc is measured.
  ASSERT_TRUE(SetCellFormula(shape, *arc->GetACell(), u"Width/2"));
  arc->GetACell()->SetDouble(-7.0);
  arc->GetACell()->MarkStale();
  double angle = 0.0;

  struct EllipseCase {
    const char16_t* text;
    const char* value;  // empty: a number near `number`
    double number;
    int32_t error;
  } cases[] = {
      {u"_ELLIPSE_ASPECT(0.5;0.5;1;3)", "", 1.0, 0},
      {u"_ELLIPSE_ASPECT(0.5;0.5;0;3)", "", 1.0, 0},   // geometry 0: the first section
      {u"_ELLIPSE_ASPECT(0.5;0.5;-3;3)", "", 1.0, 0},  // and so is -3
      {u"_ELLIPSE_ANGLE(0.5;0.5;1;1)", "double 0", 0, kFormulaErrorFunction},  // row 1 is row 2
      {u"_ELLIPSE_ANGLE(0.5;0.5;1;2)", "double 0", 0, kFormulaErrorFunction},  // a LineTo row
      {u"_ELLIPSE_ASPECT(0.25;0.5;1;4)", "double 0.25", 0, kFormulaErrorFunction},  // no row 4
      {u"_ELLIPSE_ASPECT(0.25;0.5;2;3)", "double 0.25", 0, kFormulaErrorFunction},  // no section 2
  };
  for (const EllipseCase& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    int32_t error = -1;
    std::string value = Evaluate(shape, shape.beginX, c.text, &error);
    if (c.value[0] != 0) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_NEAR(Number(shape, shape.beginX, c.text), c.number, 1e-6);
    }
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(arc->GetACell()->GetDouble(), 50.0);
  ASSERT_TRUE(EvaluateEllipseFunction(&shape, 0.5, 0.5, 1, 3, true, angle));
  EXPECT_NEAR(Number(shape, shape.beginX, u"_ELLIPSE_ANGLE(0.5;0.5;1;3)"), angle, 1e-9);

  // Not a shape: x as it came, error 1.
  int32_t error = 0;
  EXPECT_EQ(Evaluate(document, document.scale, u"_ELLIPSE_ASPECT(4;5;1;3)", &error), "int 4");
  EXPECT_EQ(error, kFormulaErrorFunction);
}

}  // namespace
