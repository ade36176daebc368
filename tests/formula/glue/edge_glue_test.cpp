// Connector ends glue to a shape wherever they touch it: each side, each corner, the shape turned
// or not, drawn by a script or placed by hand.
#include "glue_fixture.h"

#include <cmath>
#include <string>

#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"

namespace {

class EdgeGlueTest : public GlueFixture {};

struct GlueEdgeCase {
  const char* where;
  double u, v;  // the point as fractions of the shape's width and height
};

const GlueEdgeCase kGlueEdgeCases[] = {
    {"left", 0.0, 0.5},   {"right", 1.0, 0.5},      {"top", 0.5, 0.0},         {"bottom", 0.5, 1.0},
    {"top left", 0.0, 0.0}, {"top right", 1.0, 0.0}, {"bottom right", 1.0, 1.0}, {"bottom left", 0.0, 1.0},
    {"one unit inside the right side", 0.975, 0.5},
};

TEST_F(EdgeGlueTest, ADrawnConnectorGluesToEverySideAndCornerOfADrawnRectangle) {
  CKVShape* box = document.page->DrawRect({80, 90}, {120, 110});
  ASSERT_NE(box, nullptr);
  // The rectangle covers exactly its corners.
  const KV_DRECT bounds = box->GetWorldBounds();
  EXPECT_NEAR(bounds.left, 80, 1e-9);
  EXPECT_NEAR(bounds.top, 90, 1e-9);
  EXPECT_NEAR(bounds.right, 120, 1e-9);
  EXPECT_NEAR(bounds.bottom, 110, 1e-9);
  for (const GlueEdgeCase& c : kGlueEdgeCases) {
    const KV_DPOINT at{80 + 40 * c.u, 90 + 20 * c.v};
    CKVPaint* connector = document.page->DrawConnector({300, 300}, at);
    ASSERT_NE(connector, nullptr) << c.where;
    EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), box->GetId()) << c.where;
    EXPECT_EQ(connector->GetEndGlueKind(), 1) << c.where;
    EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), -1) << c.where;
  }
}

TEST_F(EdgeGlueTest, AnEndOnAnyEdgeOfATurnedShapeFindsIt) {
  int32_t id = 2;
  double x = 100;
  for (double angle : {0.0, 0.5, KV_PI / 2, KV_PI, -2.0}) {
    CKVShape* shape = Add(id++, {x, 100}, 40, 20, nullptr, angle);
    x += 200;
    for (const GlueEdgeCase& c : kGlueEdgeCases) {
      const KV_DPOINT at = shape->LocalToWorldPoint({40 * c.u, 20 * c.v});
      CKVConnector* connector = AddConnector(id++, {-1000, -1000}, at);
      CKVPaint* begin = nullptr;
      CKVPaint* end = nullptr;
      int32_t beginKind = 0, endKind = 0;
      connector->AutoGlueEnds(nullptr, true, &begin, &end, &beginKind, &endKind);
      EXPECT_EQ(end, shape) << c.where << " at angle " << angle;
      EXPECT_EQ(begin, nullptr) << c.where << " at angle " << angle;
    }
  }
}

// The container's search for what a dragged end glues to: a connection point wins, then a side's
// midpoint or the middle of a shape, and a line lying over a shape never hides it.
TEST_F(EdgeGlueTest, TheGlueTargetSearchPrefersPointsThenShapesThenLines) {
  CKVShape* box = Add(2, {100, 100}, 40, 20);
  box->AddConnectionPoint(nullptr, {90, 95}, -1);
  CKVConnector* line = AddConnector(3, {60, 100}, {140, 100});
  struct GlueSearchCase {
    const char* where;
    KV_DPOINT at;
    CKVPlaceObject* target;
    int32_t kind;
    int32_t index;
  };
  const GlueSearchCase cases[] = {
      {"connection point", {90, 95}, box, KVHandleRef::kConnectionPoint, 0},
      {"right side", {120, 100}, box, kGlueSide, 3},
      {"bottom side", {100, 110}, box, kGlueSide, 4},
      {"left side", {80, 100}, box, kGlueSide, 1},
      {"top side", {100, 90}, box, kGlueSide, 2},
      {"middle", {101, 100}, box, kGlueWholeShape, 5},
      {"nowhere", {400, 400}, nullptr, 0, -1},
  };
  for (bool forward : {false, true}) {
    for (const GlueSearchCase& c : cases) {
      KVHandleRef glue;
      EXPECT_EQ(document.page->FindGlueTarget({1, 1}, c.at, glue, forward), c.target) << c.where;
      EXPECT_EQ(glue.kind, c.kind) << c.where;
      EXPECT_EQ(glue.index, c.index) << c.where;
    }
  }
  (void)line;
}

}  // namespace
