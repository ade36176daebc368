// Direct connectors: set-up, the formulas a drawn begin and two glued shapes receive, and the path.
#include <cmath>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"

namespace {

// Connectors are made on the fixture's page, given ends by `WriteGlueFormulas`, `GlueEndsToShapes`
// or `InitEndPoints`, and then read back in three ways: formula texts, calculated cell values and
// links in the document's glue index. Width, angle and pin are formulas over the four end cells,
// so a test sets only the ends and expects the placement to follow. Glue to a shape shows up both
// in the connector's cells and in the index, which is asked by connector id, so those tests check
// the two together.
class ConnectorTest : public GlueFixture {
 protected:
  // The default id is the 20 that the glue index queries below use; a test making several
  // connectors has to pass a different id for each.
  CKVConnector* Make(int32_t id = 20) { return CreateConnector(document.page, id); }
};

TEST_F(ConnectorTest, InitializeDerivesThePlacementFromTheEnds) {
  CKVConnector* connector = Make();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetId(), 20);
  EXPECT_TRUE(connector->IsOneDimensional());
  ASSERT_NE(connector->GetEndPoints(), nullptr);
  ASSERT_NE(connector->GetGlueInfo(), nullptr);
  EXPECT_EQ(TextOf(*connector, connector->GetWidthCell()), u"_HYP(EndX-BeginX;EndY-BeginY)");
  // The compiler folds _PI() into its value.
  EXPECT_NE(TextOf(*connector, connector->GetAngleCell()).find(u"+_ATAN2(EndY-BeginY;EndX-BeginX)"),
            std::u16string::npos);
  EXPECT_EQ(TextOf(*connector, connector->GetPinXCell()), u"(BeginX+EndX)*0.5");
  EXPECT_EQ(TextOf(*connector, connector->GetPinYCell()), u"(BeginY+EndY)*0.5");
  // Unlike width, angle and pin, the local pin is not tied to the ends by a formula.
  EXPECT_FALSE(connector->GetLocPinXCell().HasFormula());
  EXPECT_FALSE(connector->GetLocPinYCell().HasFormula());
  // This height is only the starting value: `WriteGlueFormulas` without a target leaves 0, as the
  // next test expects.
  EXPECT_DOUBLE_EQ(connector->GetHeightCell().GetDouble(), 1.0);
  // Without an owner no connector is made, so callers must be ready for null.
  EXPECT_EQ(CreateConnector(nullptr, 21), nullptr);
}

TEST_F(ConnectorTest, ADrawnConnectorWithoutTargetTakesItsPlacement) {
  CKVConnector* connector = Make();
  // A default target names no shape, so both ends are plain positions. From (0, 0) to (30, 40) the
  // width is sqrt(900 + 1600) = 50 and the pin is the midpoint (15, 20).
  connector->WriteGlueFormulas({0, 0}, {30, 40}, KVGlueTarget{});
  EXPECT_DOUBLE_EQ(connector->GetWidthCell().GetDouble(), 50.0);
  EXPECT_DOUBLE_EQ(connector->GetHeightCell().GetDouble(), 0.0);
  EXPECT_DOUBLE_EQ(connector->GetAngleCell().GetDouble(), std::atan2(40.0, 30.0));
  EXPECT_DOUBLE_EQ(connector->GetPinXCell().GetDouble(), 15.0);
  EXPECT_DOUBLE_EQ(connector->GetPinYCell().GetDouble(), 20.0);
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(0, 0));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(30, 40));
  // The local pin puts the begin at local x = 0 and the end at local x = Width.
  EXPECT_POINT_NEAR(connector->LocalToParentPoint({0, 0}), Pt(0, 0));
  EXPECT_POINT_NEAR(connector->LocalToParentPoint({50, 0}), Pt(30, 40));
  EXPECT_EQ(document.GetGlueIndex().GetEntryCount(), 0);
}

TEST_F(ConnectorTest, ABeginOnAConnectionPointGetsPointGlue) {
  CKVShape* shape = Add(12, {200, 200}, 100, 60);
  // The returned 0 is the point's index, which the glue target below passes on; the formula names
  // the same point by the one-based cells `X1` and `Y1`.
  ASSERT_EQ(shape->AddConnectionPoint(nullptr, {150, 180}, -1), 0);
  CKVConnector* connector = Make();
  connector->WriteGlueFormulas({150, 180}, {400, 400}, {kGlueConnectionPoint, 0, shape});
  const std::u16string tail =
      u"ShapeID12._WORLDX(ShapeID12.Connect.X1;ShapeID12.Connect.Y1);ShapeID12._WORLDY("
      u"ShapeID12.Connect.X1;ShapeID12.Connect.Y1));ShapeID12.EventMove;ConnectTypeBegin";
  EXPECT_EQ(TextOf(*connector, connector->GetEndPoints()->beginX), u"Parent._LOCALX(" + tail);
  EXPECT_EQ(TextOf(*connector, connector->GetEndPoints()->beginY), u"Parent._LOCALY(" + tail);
  CKVGlueInfo& glue = *connector->GetGlueInfo();
  EXPECT_EQ(glue.connectObjBegin.GetInt(), 12);
  // Point glue names no side, so the type stays at `kNoConnectType` and the object cell holds the
  // bare id, where dynamic glue writes a formula.
  EXPECT_EQ(glue.connectTypeBegin.GetByte(), kNoConnectType);
  EXPECT_FALSE(glue.connectObjBegin.HasFormula());
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), 12);
}

TEST_F(ConnectorTest, ABeginOnASideOrTheWholeShapeGetsDynamicGlue) {
  CKVShape* shape = Add(7, {200, 200}, 100, 60);
  const struct {
    int32_t kind, index;
    uint8_t type;
  } cases[] = {{kGlueSide, kConnectRight, kConnectRight}, {kGlueWholeShape, kConnectAutomatic, kConnectAutomatic}};
  int32_t id = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh id per case keeps the link left by the first case from satisfying the index check of
    // the second.
    CKVConnector* connector = Make(id);
    connector->WriteGlueFormulas({0, 0}, {50, 0}, {c.kind, c.index, shape});
    EXPECT_EQ(TextOf(*connector, connector->GetEndPoints()->beginX),
              u"_CONNECTBEGINX(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)");
    CKVGlueInfo& glue = *connector->GetGlueInfo();
    EXPECT_EQ(glue.connectTypeBegin.GetByte(), c.type);
    EXPECT_EQ(glue.connectObjBegin.GetInt(), 7);
    // The first term is the cell's value, which is why `GetInt` gives 7 despite the second term.
    EXPECT_EQ(TextOf(*connector, glue.connectObjBegin), u"7;ShapeID7.EventMove");
    EXPECT_EQ(document.GetGlueIndex().GetBeginLink(id), 7);
    ++id;
  }
}

TEST_F(ConnectorTest, GlueEndsToShapesFollowsBothShapes) {
  CKVShape* a = Add(1, {100, 100}, 40, 40);
  CKVShape* b = Add(2, {400, 100}, 40, 40);
  CKVConnector* connector = Make();
  Act([&](CKVCommandHistory*) { connector->GlueEndsToShapes(a, b); });
  CKVGlueInfo& glue = *connector->GetGlueInfo();
  EXPECT_EQ(glue.connectTypeBegin.GetByte(), kConnectAutomatic);
  EXPECT_EQ(glue.connectTypeEnd.GetByte(), kConnectAutomatic);
  EXPECT_EQ(TextOf(*connector, glue.connectObjEnd), u"2;ShapeID2.EventMove");
  EXPECT_EQ(TextOf(*connector, connector->GetEndPoints()->endX),
            u"_CONNECTENDX(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)");
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), 1);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), 2);
  // The facing sides: a's right midpoint and b's left midpoint.
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(120, 100));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(380, 100));
  // With b at (400, 500), a's bottom to b's top is the shortest pair of midpoints: 300² + 360² =
  // 219600, against 260² + 400² = 227600 for right to left. Both ends therefore change sides.
  Act([&](CKVCommandHistory* h) { b->MoveBy({0, 400}, h); });
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(100, 120));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(400, 480));
}

// The width and pin formulas read the end cells, so new ends must reuse them (a freed cell would
// be read at the next recalculation, which the sanitizer reports).
TEST_F(ConnectorTest, NewEndsKeepTheCellsTheFormulasRead) {
  CKVShape* shape = Add(7, {200, 200}, 100, 60);
  CKVConnector* connector = Make();
  // Only the begin is glued here; the null leaves the end without a shape.
  Act([&](CKVCommandHistory*) { connector->GlueEndsToShapes(shape, nullptr); });
  CKVDoubleProp* beginX = &connector->GetEndPoints()->beginX;
  connector->InitEndPoints(0, 0, 30, 40);
  EXPECT_EQ(&connector->GetEndPoints()->beginX, beginX);
  EXPECT_FALSE(beginX->HasFormula());
  // The begin is still at (0, 0), so the width goes from 50 to sqrt(3600 + 6400) = 100, which it
  // can reach only if its formula still reads the live end cells.
  Act([&](CKVCommandHistory* h) { connector->SetEndPoint(60, 80, h); });
  EXPECT_DOUBLE_EQ(connector->GetWidthCell().GetDouble(), 100.0);
}

TEST_F(ConnectorTest, BuildPathAppendsEndThenBegin) {
  CKVConnector* connector = Make();
  connector->WriteGlueFormulas({1, 2}, {3, 4}, KVGlueTarget{});
  // The point already in the vector must survive: `BuildPath` doesn't clear its argument, so a
  // caller reusing a vector has to empty it first.
  std::vector<KV_DPOINT> points{{9, 9}};
  connector->BuildPath(points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_POINT_NEAR(points[0], Pt(9, 9));
  EXPECT_POINT_NEAR(points[1], Pt(3, 4));
  EXPECT_POINT_NEAR(points[2], Pt(1, 2));
}

}  // namespace
