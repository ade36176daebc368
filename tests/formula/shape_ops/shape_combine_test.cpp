// Combine, Join and Separate: sections move between shapes and stay where they were on the page.
#include <cmath>
#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "shape_ops_fixture.h"

namespace {

class ShapeCombineTest : public ShapeOpsFixture {
 protected:
  // The shape the view makes for Combine and Join: created over the area, its default section
  // taken away.
  CKVShape* NewTarget(int32_t id = 90) {
    std::unique_ptr<CKVShape> shape =
        CKVShape::CreateShapeWithGeometry(document.page, id, {150, 150}, 300, 300);
    shape->DeleteGeometry(nullptr, -1);
    CKVShape* raw = shape.get();
    document.page->AppendPaint(std::move(shape));
    return raw;
  }

  // A shape holding one straight section through the page points.
  CKVShape* Path(int32_t id, std::initializer_list<KV_DPOINT> pagePoints) {
    CKVShape* shape = ShapeAt(id, {50, 50});
    AddSection(*shape, pagePoints);
    return shape;
  }

  static bool HasNonFinite(CKVShape& shape) {
    for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
      for (const KV_DPOINT& p : WorldPoints(shape, s)) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
      }
    }
    return !std::isfinite(shape.GetWidthCell().GetDouble()) ||
           !std::isfinite(shape.GetPinXCell().GetDouble());
  }

  std::u16string FormulaOf(CKVShape& shape, CKVProperty* cell) { return TextOf(shape, *cell); }
};

TEST_F(ShapeCombineTest, OpenLinesJoinWhenTheirEndsLieWithinTenUnits) {
  const struct {
    double gap;
    int32_t sections;
  } cases[] = {{0.0, 1}, {10.0, 1}, {10.5, 2}};
  int32_t id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    CKVShape* a = Path(id++, {{0, 0}, {100, 0}});
    CKVShape* b = Path(id++, {{100 + c.gap, 0}, {200, 0}});
    CKVShape* target = NewTarget(id++);
    target->JoinFrom(*a);
    target->JoinFrom(*b);
    ASSERT_EQ(target->GetGeometryCount(), c.sections);
    if (c.sections == 1) ExpectPoints(WorldPoints(*target, 0), {{0, 0}, {100, 0}, {200, 0}});
  }
}

TEST_F(ShapeCombineTest, ALineMeetingAtItsEndIsTurnedRound) {
  CKVShape* a = Path(1, {{0, 0}, {100, 0}});
  CKVShape* b = Path(2, {{200, 50}, {104, 3}});
  CKVShape* target = NewTarget();
  target->JoinFrom(*a);
  target->JoinFrom(*b);
  ASSERT_EQ(target->GetGeometryCount(), 1);
  ExpectPoints(WorldPoints(*target, 0), {{0, 0}, {100, 0}, {200, 50}});
  // A path put in front of the section runs on into it.
  CKVShape* c = Path(3, {{-100, 0}, {-2, 1}});
  target->JoinFrom(*c);
  ASSERT_EQ(target->GetGeometryCount(), 1);
  ExpectPoints(WorldPoints(*target, 0), {{-100, 0}, {-2, 1}, {100, 0}, {200, 50}});
}

TEST_F(ShapeCombineTest, APathBackOnItsStartClosesAndIsFilled) {
  CKVShape* a = Path(1, {{0, 0}, {100, 0}, {100, 100}});
  CKVShape* b = Path(2, {{100, 100}, {0, 100}, {0, 0}});
  CKVShape* target = NewTarget();
  target->JoinFrom(*a);
  target->JoinFrom(*b);
  ASSERT_EQ(target->GetGeometryCount(), 1);
  CKVGeometry& section = *target->GetGeometry(0);
  ASSERT_EQ(section.RowCount(), 5);
  EXPECT_TRUE(section.IsFilled());
  EXPECT_EQ(FormulaOf(*target, section.GetRow(4)->GetXCell()), u"Geometry1.X1");
  EXPECT_EQ(FormulaOf(*target, section.GetRow(4)->GetYCell()), u"Geometry1.Y1");
}

TEST_F(ShapeCombineTest, ClosedSectionsStaySectionsOfTheirOwn) {
  CKVShape* line = Path(1, {{0, 0}, {100, 0}});
  CKVShape* square = Path(2, {{100, 0}, {200, 0}, {200, 100}, {100, 0}});
  {
    SCOPED_TRACE("join");
    CKVShape* target = NewTarget(10);
    target->JoinFrom(*line);
    target->JoinFrom(*square);
    ASSERT_EQ(target->GetGeometryCount(), 2);
    EXPECT_TRUE(target->GetGeometry(1)->IsFilled());
    EXPECT_EQ(FormulaOf(*target, target->GetGeometry(1)->GetRow(3)->GetXCell()), u"Geometry2.X1");
  }
  {
    SCOPED_TRACE("combine");
    CKVShape* target = NewTarget(11);
    target->CombineFrom(*line);
    target->CombineFrom(*square);
    ASSERT_EQ(target->GetGeometryCount(), 2);
    ExpectPoints(WorldPoints(*target, 1), {{100, 0}, {200, 0}, {200, 100}, {100, 0}});
    EXPECT_EQ(FormulaOf(*target, target->GetGeometry(1)->GetRow(3)->GetXCell()), u"Geometry2.X1");
    EXPECT_EQ(FormulaOf(*target, target->GetGeometry(1)->GetRow(3)->GetYCell()), u"Geometry2.Y1");
  }
}

TEST_F(ShapeCombineTest, AnEmptyTargetTakesTheSourcesLineEnds) {
  CKVShape* a = Path(1, {{0, 0}, {100, 0}});
  a->SetLineEnd(nullptr, 5);
  a->SetLineWeight(nullptr, 3);
  CKVShape* target = NewTarget();
  target->CombineFrom(*a);
  EXPECT_EQ(target->GetLineEnd(), 5);
  // A second source no longer changes them.
  CKVShape* b = Path(2, {{0, 50}, {100, 50}});
  b->SetLineEnd(nullptr, 7);
  target->CombineFrom(*b);
  EXPECT_EQ(target->GetLineEnd(), 5);
  EXPECT_EQ(target->GetGeometryCount(), 2);
}

TEST_F(ShapeCombineTest, SeparatedSectionsKeepTheirPlaceAngleAndLineEnds) {
  CKVShape* source = ShapeAt(1, {300, 200}, 0.3);
  AddSection(*source, {{0, 0}, {40, 0}, {40, 30}});
  AddSection(*source, {{60, 60}, {100, 60}, {100, 100}, {60, 60}});
  AddSection(*source, {{10, 90}, {30, 70}});
  source->SetLineBegin(nullptr, 4);
  for (int32_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    const std::vector<KV_DPOINT> before = WorldPoints(*source, index);
    std::unique_ptr<CKVShape> part = source->SeparateGeometry(document.page, index);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetGeometryCount(), 1);
    EXPECT_NEAR(part->GetAngleCell().GetDouble(), 0.3, 1e-12);
    EXPECT_EQ(part->GetLineBegin(), 4);
    const std::vector<KV_DPOINT> after = WorldPoints(*part, 0);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-6);
      EXPECT_NEAR(after[i].y, before[i].y, 1e-6);
    }
  }
  EXPECT_EQ(source->SeparateGeometry(document.page, 3), nullptr);
  EXPECT_EQ(source->SeparateGeometry(nullptr, 0), nullptr);
}

TEST_F(ShapeCombineTest, DegenerateSectionsGiveFiniteShapes) {
  CKVShape* point = Path(1, {{20, 20}});
  CKVShape* zero = Path(2, {{50, 50}, {50, 50}});
  CKVShape* crossing = Path(3, {{0, 0}, {100, 100}, {100, 0}, {0, 100}, {0, 0}});
  for (CKVShape* source : {point, zero, crossing}) {
    CKVShape* joined = NewTarget(40 + source->GetId());
    joined->JoinFrom(*source);
    joined->JoinFrom(*point);
    joined->FitFrameToGeometry(nullptr, true);
    EXPECT_FALSE(HasNonFinite(*joined));
    CKVShape* combined = NewTarget(50 + source->GetId());
    combined->CombineFrom(*source);
    combined->FitFrameToGeometry(nullptr, true);
    EXPECT_FALSE(HasNonFinite(*combined));
    std::unique_ptr<CKVShape> part = source->SeparateGeometry(document.page, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(HasNonFinite(*part));
  }
}

}  // namespace
