// Guides: hit tests, visibility, the visible span, and the glue of sides and ends to them.
#include "glue_fixture.h"

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"

namespace {

// Puts guides on the page and checks them from two sides: as lines to be hit, shown or measured in
// a view, and as targets that shapes and connectors are glued to by formula. The glue tests set a
// formula inside Act, read the resulting position, and in two cases move the guide to see the
// object follow.
class GuideTest : public GlueFixture {
 protected:
  CKVGuide* AddGuide(int32_t id, KV_DPOINT point, double angle) {
    auto owned = CreateGuideAt(document.page, id, point, angle);
    // The raw pointer is taken before the move empties the owner; the page keeps the guide from
    // then on.
    CKVGuide* guide = owned.get();
    document.page->AppendServiceObject(std::move(owned));
    return guide;
  }
  KVGuideView View() {
    KVGuideView view;
    view.visible = {0, 0, 1000, 1000};
    view.toleranceX = 3;
    view.toleranceY = 3;
    return view;
  }
};

TEST_F(GuideTest, HitTests) {
  CKVGuide* level = AddGuide(50, {0, 100}, 0.0);
  CKVGuide* upright = AddGuide(51, {200, 0}, KV_PI / 2);
  KVGuideView view = View();
  // With a tolerance of 3, a point 2 away from the line hits and one 4 away misses, for both
  // directions.
  EXPECT_TRUE(HitTestGuide(*level, view, {900, 102}));
  EXPECT_FALSE(HitTestGuide(*level, view, {900, 104}));
  EXPECT_TRUE(HitTestGuide(*upright, view, {198, 700}));
  EXPECT_FALSE(HitTestGuide(*upright, view, {196, 700}));
  // With the flags cleared even a point exactly on the guide misses, while a last argument of 1
  // still makes it visible.
  view.documentViewFlags = 0;
  EXPECT_FALSE(HitTestGuide(*level, view, {900, 100}));
  EXPECT_FALSE(IsGuideVisibleIn(*level, view, 0));
  EXPECT_TRUE(IsGuideVisibleIn(*level, view, 1));
  view = View();
  view.excluded.push_back(level);
  EXPECT_FALSE(IsGuideVisibleIn(*level, view, 0));
  EXPECT_TRUE(IsGuideVisibleIn(*upright, view, 0));
}

TEST_F(GuideTest, SpanBounds) {
  CKVGuide* level = AddGuide(50, {0, 100}, 0.0);
  KV_DRECT rect{0, 0, 500, 500};
  // The rectangle goes in as the area to span and comes back as the guide's bounds: 2 wider at
  // each end, and 5 either side of y 100.
  ASSERT_TRUE(GuideSpanBounds(*level, rect));
  EXPECT_DOUBLE_EQ(rect.left, -2);
  EXPECT_DOUBLE_EQ(rect.right, 502);
  EXPECT_DOUBLE_EQ(rect.top, 95);
  EXPECT_DOUBLE_EQ(rect.bottom, 105);
  KV_DRECT missed{0, 200, 500, 500};
  EXPECT_FALSE(GuideSpanBounds(*level, missed));
}

TEST_F(GuideTest, SideGlueFollowsTheGuide) {
  CKVGuide* upright = AddGuide(51, {200, 0}, 1.57079632675);
  CKVShape* box = Add(7, {50, 50}, 100, 40);
  const std::u16string glue = u"GLUETOSERVICE(51; 0)";
  Act([&](CKVCommandHistory* h) { box->SetGPinXFormula(h, glue); });
  EXPECT_EQ(box->GetGuideGlueX(), 0);
  EXPECT_EQ(box->GetGuideIdX(), 51);
  EXPECT_EQ(box->GetGuideGlueY(), -1);
  // Side 0 is the left one: it sits on the guide at 200, so the pin is half the width further on,
  // at 250.
  EXPECT_NEAR(box->GetPinXCell().GetDouble(), 250, 1e-9);
  EXPECT_TRUE(box->IsSideGlued(0));
  EXPECT_TRUE(box->IsSideGlued(6));
  EXPECT_FALSE(box->IsSideGlued(2));
  // The cell is written directly, then announced so that the glue formula is worked out again.
  Act([&](CKVCommandHistory*) { upright->GetPinXCell().SetDouble(300), upright->NoteCellChanging(&upright->GetPinXCell()); });
  EXPECT_NEAR(box->GetPinXCell().GetDouble(), 350, 1e-9);
}

TEST_F(GuideTest, SideCoordinates) {
  CKVGuide* upright = AddGuide(51, {200, 0}, 1.57079632675);
  // This angle is nearer to a quarter turn than the one above, yet it does not count as upright.
  CKVGuide* almost = AddGuide(52, {0, 300}, 1.5707963268);
  CKVShape* box = Add(7, {50, 50}, 100, 40);
  box->GetFlipXCell().SetBool(true);
  // The flip puts the pin on the other side of the guide, hence minus half the width.
  EXPECT_NEAR(box->GetSideCoordinate(upright, 0), 200 - 50, 1e-9);
  // Not exactly upright: the y form.
  EXPECT_NEAR(box->GetSideCoordinate(almost, 0), 300 + 20, 1e-9);
  EXPECT_NEAR(box->GetSideCoordinate(nullptr, 3), 50, 1e-9);
}

TEST_F(GuideTest, AnUprightObjectGluedByItsPinXHoldsItsRow) {
  AddGuide(51, {200, 0}, 1.57079632675);
  CKVShape* box = Add(7, {50, 50}, 100, 40, nullptr, 0.5 * KV_PI);
  Act([&](CKVCommandHistory* h) { box->SetGPinXFormula(h, u"GLUETOSERVICE(51; 0)"); });
  // After the quarter turn the local top edge, handles 1 and 2, runs along the guide; handles 6
  // and 7 lie off that edge.
  EXPECT_TRUE(box->IsSideGlued(1));
  EXPECT_TRUE(box->IsSideGlued(2));
  EXPECT_FALSE(box->IsSideGlued(6));
  EXPECT_FALSE(box->IsSideGlued(7));
}

TEST_F(GuideTest, LineEndGluedToAGuide) {
  CKVGuide* level = AddGuide(50, {0, 100}, 0.0);
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  Act([&](CKVCommandHistory* h) { line->SetEndYFormula(h, u"ServiceID50.GPinY"); });
  // For a line, side 0 stands for the begin and side 1 for the end.
  EXPECT_TRUE(line->IsSideGlued(1));
  EXPECT_FALSE(line->IsSideGlued(0));
  EXPECT_NEAR(EndOf(*line).y, 100, 1e-9);
  Act([&](CKVCommandHistory*) { level->GetPinYCell().SetDouble(150), level->NoteCellChanging(&level->GetPinYCell()); });
  EXPECT_NEAR(EndOf(*line).y, 150, 1e-9);
}

TEST_F(GuideTest, CloneKeepsTheCells) {
  CKVGuide* level = AddGuide(50, {0, 100}, 0.25);
  auto copy = CloneGuide(*level, document.page, 60);
  EXPECT_EQ(copy->GetId(), 60);
  EXPECT_DOUBLE_EQ(copy->GetPinYCell().GetDouble(), 100);
  EXPECT_DOUBLE_EQ(copy->GetAngleCell().GetDouble(), 0.25);
}

}  // namespace
