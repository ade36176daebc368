// One-dimensional objects: conversion from and to two dimensions, moving an end with undo (also
// inside turned groups), links in the glue index, and the automatic glue of placed ends.
#include "glue_fixture.h"

#include <cmath>

#include "model/base/geometry/plane_geometry.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/glue_index.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/cells/objects/commands/command.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"

namespace {

class EndPointsTest : public GlueFixture {};

TEST_F(EndPointsTest, MakeOneDimensionalKeepsThePinsFractionAlongTheLine) {
  CKVShape* shape = Add(7, {200, 300}, 100, 40);
  Act([&](CKVCommandHistory* h) { shape->MakeOneDimensional(h); });
  ASSERT_TRUE(shape->IsOneDimensional());
  EXPECT_POINT_NEAR(BeginOf(*shape), Pt(150, 300));
  EXPECT_POINT_NEAR(EndOf(*shape), Pt(250, 300));
  EXPECT_DOUBLE_EQ(shape->GetWidthCell().GetDouble(), 100);
  EXPECT_DOUBLE_EQ(shape->GetAngleCell().GetDouble(), 0);
  EXPECT_EQ(TextOf(*shape, shape->GetPinXCell()), u"(BeginX+1.0*EndX)/2.0");
  EXPECT_EQ(TextOf(*shape, shape->GetPinYCell()), u"(BeginY+1.0*EndY)/2.0");
  EXPECT_EQ(TextOf(*shape, shape->GetWidthCell()), u"_HYP(EndX-BeginX;EndY-BeginY)");
  ASSERT_NE(shape->GetGlueInfo(), nullptr);
  EXPECT_EQ(shape->GetGlueInfo()->connectObjBegin.GetInt(), -1);
  EXPECT_EQ(shape->GetGlueInfo()->connectTypeEnd.GetByte(), 255);

  // Moving an end now turns and stretches the line.
  Act([&](CKVCommandHistory* h) { ASSERT_TRUE(shape->SetEndPoint(150, 400, h)); });
  EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 100, 1e-9);
  EXPECT_NEAR(shape->GetAngleCell().GetDouble(), KV_PI / 2, 1e-9);
  EXPECT_NEAR(shape->GetPinYCell().GetDouble(), 350, 1e-9);
}

TEST_F(EndPointsTest, PinFormulasAtTheEnds) {
  struct PinCase {
    double locPinX;
    const char16_t* pinX;
    const char16_t* pinY;
  };
  const PinCase cases[] = {{0.0, u"BeginX", u"BeginY"}, {100.0, u"EndX", u"EndY"},
                           {25.0, u"(BeginX+0.333333*EndX)/1.333333", u"(BeginY+0.333333*EndY)/1.333333"}};
  int32_t id = 10;
  for (const PinCase& c : cases) {
    CKVShape* shape = Add(id++, {200, 300}, 100, 40);
    shape->GetLocPinXCell().ClearFormula();
    shape->GetLocPinXCell().SetDouble(c.locPinX);
    shape->MakeOneDimensional(nullptr);
    EXPECT_EQ(TextOf(*shape, shape->GetPinXCell()), c.pinX) << c.locPinX;
    EXPECT_EQ(TextOf(*shape, shape->GetPinYCell()), c.pinY) << c.locPinX;
  }
}

TEST_F(EndPointsTest, ASimpleLineRunsAlongItsBottomEdge) {
  CKVShape* line = Add(7, {200, 300}, 100, 40);
  CKVGeometry* geometry = line->AddGeometry();
  geometry->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr));
  geometry->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr));
  line->MakeOneDimensional(nullptr);
  EXPECT_POINT_NEAR(BeginOf(*line), Pt(150, 320));
  EXPECT_POINT_NEAR(EndOf(*line), Pt(250, 320));
  EXPECT_EQ(TextOf(*line, line->GetPinXCell()), u"(BeginX+EndX)*0.5");
}

TEST_F(EndPointsTest, MakeTwoDimensionalIsUndoneWithTheSameRecords) {
  CKVShape* target = Add(8, {600, 300}, 50, 50);
  CKVShape* shape = Add(7, {200, 300}, 100, 40);
  Act([&](CKVCommandHistory* h) { shape->MakeOneDimensional(h); });
  Act([&](CKVCommandHistory*) { shape->GlueEnd(target, {kGlueSide, kConnectLeft, target}, true); });
  CKVEndPoints* ends = shape->GetEndPoints();
  const KV_DPOINT end = EndOf(*shape);
  Act([&](CKVCommandHistory* h) { shape->MakeTwoDimensional(h); });
  EXPECT_FALSE(shape->IsOneDimensional());
  EXPECT_EQ(shape->GetEndPoints(), nullptr);
  EXPECT_EQ(shape->GetGlueInfo(), nullptr);
  EXPECT_FALSE(shape->GetAngleCell().HasFormula());
  ASSERT_TRUE(document.Undo());
  EXPECT_TRUE(shape->IsOneDimensional());
  EXPECT_EQ(shape->GetEndPoints(), ends);
  EXPECT_POINT_NEAR(EndOf(*shape), end);
  ASSERT_NE(shape->GetGlueInfo(), nullptr);
  EXPECT_EQ(shape->GetGlueInfo()->connectObjEnd.GetInt(), 8);
  EXPECT_EQ(TextOf(*shape, shape->GetWidthCell()), u"_HYP(EndX-BeginX;EndY-BeginY)");
  // The end still follows its target.
  Act([&](CKVCommandHistory* h) { target->MoveBy({0, 50}, h); });
  EXPECT_POINT_NEAR(EndOf(*shape), Pt(575, 350));
}

TEST_F(EndPointsTest, MakeTwoDimensionalWithoutAPinFormula) {
  CKVShape* shape = Add(7, {200, 300}, 100, 40);
  shape->MakeOneDimensional(nullptr);
  shape->RemoveFormulaRecorded(nullptr, &shape->GetPinYCell(), kPropGPinY);
  Act([&](CKVCommandHistory* h) { shape->MakeTwoDimensional(h); });
  EXPECT_FALSE(shape->IsOneDimensional());
  EXPECT_FALSE(shape->GetPinYCell().HasFormula());
}

TEST_F(EndPointsTest, ConnectTypeAndLinkInTheGlueIndex) {
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  Act([&](CKVCommandHistory* h) { connector->SetConnectTypeBegin(-1, 3, h); });
  EXPECT_EQ(connector->GetGlueInfo()->connectTypeBegin.GetByte(), 3);
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), -1);
  EXPECT_EQ(document.GetGlueIndex().GetEntryCount(), 0);
  // The type of an unlinked end is no undo step.
  EXPECT_FALSE(document.GetHistory().CanUndo());

  Act([&](CKVCommandHistory* h) { connector->SetConnectTypeBegin(9, 3, h); });
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), 9);
  Act([&](CKVCommandHistory* h) { connector->SetConnectTypeBegin(-1, 3, h); });
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), -1);
  EXPECT_EQ(document.GetGlueIndex().GetEntryCount(), 0);
  // Undo gives the link back to the cell and the index alike.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), 9);
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), 9);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), -1);
  EXPECT_FALSE(document.Undo());
}

TEST_F(EndPointsTest, ALineMadeFromItsEndsHasItsPinInTheMiddle) {
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  CKVShape* shape = Add(21, {50, 50}, 0, 0);
  shape->InitEndPoints(10, 20, 70, 100);
  struct InitEndsCase {
    CKVPlaceObject* object;
    double width;
  };
  for (const InitEndsCase& c : {InitEndsCase{connector, 100.0}, InitEndsCase{shape, 100.0}}) {
    EXPECT_DOUBLE_EQ(c.object->GetWidthCell().GetDouble(), c.width);
    EXPECT_DOUBLE_EQ(c.object->GetLocPinXCell().GetDouble(), c.width / 2);
    EXPECT_TRUE(c.object->GetLocPinXCell().HasLinkFormula());
  }
  // The local frame then runs from the begin to the end.
  EXPECT_POINT_NEAR(connector->LocalToWorldPoint({0, connector->GetLocPinYCell().GetDouble()}), Pt(0, 0));
  EXPECT_POINT_NEAR(shape->LocalToWorldPoint({100, shape->GetLocPinYCell().GetDouble()}), Pt(70, 100));
}

// Moving a glued end inside two turned and moved groups unglues it; undo puts it back where it
// was, glued again. The end-point command keeps the end in its parent's coordinates.
TEST_F(EndPointsTest, UndoOfAnEndInsideTurnedGroupsPutsItBack) {
  CKVGroup* outer = AddGroup(30, {400, 300}, 300, 200, 0.6);
  CKVGroup* inner = AddGroup(31, {120, 80}, 150, 100, -1.1, outer);
  inner->GetFlipXCell().SetBool(true);
  CKVShape* target = Add(7, {700, 600}, 80, 40);
  CKVConnector* connector = AddConnector(20, {10, 20}, {90, 60}, inner);
  Act([&](CKVCommandHistory*) { connector->GlueEnd(target, {kGlueSide, kConnectTop, target}, true); });
  const KV_DPOINT glued = EndOf(*connector);
  EXPECT_POINT_NEAR(connector->GetWorldEnd(), target->LocalToWorldPoint({40, 0}));

  Act([&](CKVCommandHistory* h) { ASSERT_TRUE(connector->SetEndPoint(50, 50, h)); });
  EXPECT_POINT_NEAR(connector->GetWorldEnd(), Pt(50, 50));
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), -1);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), -1);

  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(EndOf(*connector), glued);
  EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), 7);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), 7);
  EXPECT_EQ(connector->GetEndGlueKind(), 1);

  // And redo moves it off again.
  ASSERT_TRUE(document.Redo());
  EXPECT_POINT_NEAR(connector->GetWorldEnd(), Pt(50, 50));
}

TEST_F(EndPointsTest, UndoOfAnUngluedEndInsideTurnedGroups) {
  CKVGroup* outer = AddGroup(30, {400, 300}, 300, 200, 0.6);
  CKVGroup* inner = AddGroup(31, {120, 80}, 150, 100, -1.1, outer);
  CKVConnector* connector = AddConnector(20, {10, 20}, {90, 60}, inner);
  const KV_DPOINT world = connector->GetWorldBegin();
  Act([&](CKVCommandHistory* h) { ASSERT_TRUE(connector->SetBeginPoint(5, 5, h)); });
  EXPECT_POINT_NEAR(connector->GetWorldBegin(), Pt(5, 5));
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(10, 20));
  EXPECT_POINT_NEAR(connector->GetWorldBegin(), world);
}

// The end-point command alone, without the formula snapshots recorded beside it.
TEST_F(EndPointsTest, TheEndPointCommandReplaysInItsParentsCoordinates) {
  CKVGroup* outer = AddGroup(30, {400, 300}, 300, 200, 0.6);
  CKVGroup* inner = AddGroup(31, {120, 80}, 150, 100, -1.1, outer);
  CKVConnector* connector = AddConnector(20, {10, 20}, {90, 60}, inner);
  std::unique_ptr<CKVCommand> begin = connector->MakeBeginPointCommand();
  std::unique_ptr<CKVCommand> end = connector->MakeEndPointCommand();
  ASSERT_TRUE(connector->SetBeginPoint(5, 5, nullptr));
  ASSERT_TRUE(connector->SetEndPoint(7, 7, nullptr));
  Act([&](CKVCommandHistory*) {
    document.ApplyCommand(*begin);
    document.ApplyCommand(*end);
  });
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(10, 20));
  EXPECT_POINT_NEAR(EndOf(*connector), Pt(90, 60));
}

TEST_F(EndPointsTest, OnlyAOneDimensionalObjectHasWorldEnds) {
  CKVShape* box = Add(7, {100, 50}, 40, 20);
  EXPECT_POINT_NEAR(box->GetWorldBegin(), Pt(0, 0));
  EXPECT_POINT_NEAR(box->GetWorldEnd(), Pt(0, 0));
  // Inside a group turned a quarter the ends are taken to the page.
  CKVGroup* group = AddGroup(8, {300, 300}, 200, 200, KV_PI / 2);
  CKVConnector* connector = AddConnector(9, {100, 100}, {150, 100}, group);
  EXPECT_POINT_NEAR(connector->GetWorldBegin(), Pt(300, 300));
  EXPECT_POINT_NEAR(connector->GetWorldEnd(), Pt(300, 350));
  // Made two-dimensional again, the shape has no ends whatever it was.
  box->MakeOneDimensional(nullptr);
  box->MakeTwoDimensional(nullptr);
  EXPECT_POINT_NEAR(box->GetWorldBegin(), Pt(0, 0));
}

TEST_F(EndPointsTest, LockedOrProtectedEndsRefuseToMove) {
  CKVConnector* connector = AddConnector(20, {0, 0}, {100, 0});
  connector->GetLockCell(kPropLockBegin)->SetBool(true);
  EXPECT_FALSE(connector->SetBeginPoint(5, 5, nullptr));
  EXPECT_EQ(connector->UnglueBegin(nullptr, true), 0);
  EXPECT_POINT_NEAR(BeginOf(*connector), Pt(0, 0));
  Protect(*connector, connector->GetEndPoints()->endX, u"100");
  Protect(*connector, connector->GetEndPoints()->endY, u"0");
  EXPECT_FALSE(connector->SetEndPoint(5, 5, nullptr));
}

// An object not yet registered (id -1) looks for targets under its ends; the objects whose ids
// happen to be 2 and 3 are found as targets like any other, and the id stays -1.
TEST_F(EndPointsTest, AutoGlueOfAnUnregisteredObjectFindsTheObjectsUnderItsEnds) {
  CKVShape* two = Add(2, {100, 100}, 40, 40);
  CKVShape* three = Add(3, {300, 100}, 40, 40);
  CKVConnector loose(document.page);
  loose.SetId(-1);
  loose.InitEndPoints(100, 100, 300, 100);
  CKVPaint* begin = nullptr;
  CKVPaint* end = nullptr;
  int32_t beginKind = 0, endKind = 0;
  EXPECT_FALSE(loose.AutoGlueEnds(document.page, true, &begin, &end, &beginKind, &endKind));
  EXPECT_EQ(begin, two);
  EXPECT_EQ(end, three);
  EXPECT_EQ(beginKind, kGlueWholeShape);
  EXPECT_EQ(loose.GetId(), -1);
  EXPECT_FALSE(loose.GetEndPoints()->beginX.HasFormula());

  // A registered connector glues both ends; a connection point under an end wins.
  three->AddConnectionPoint(nullptr, {300, 100}, -1);
  CKVConnector* connector = AddConnector(20, {100, 100}, {300, 100});
  EXPECT_TRUE(connector->AutoGlueEnds(nullptr, false, &begin, &end, &beginKind, &endKind));
  EXPECT_EQ(endKind, kGlueConnectionPoint);
  EXPECT_EQ(connector->GetBeginGlueKind(), 1);
  EXPECT_EQ(connector->GetEndGlueKind(), 2);
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), 2);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), 3);
  loose.Clear(false);
}

// What an end finds under it: connection points first, whoever holds them (a connector too),
// then a two-dimensional shape, then a one-dimensional shape; a connector's line offers nothing.
TEST_F(EndPointsTest, AutoGlueTakesConnectionPointsFirstThenShapesThenLines) {
  CKVConnector* pointed = AddConnector(30, {100, 100}, {300, 100});
  pointed->AddConnectionPoint(nullptr, {200, 100}, -1);
  CKVShape* line = Add(50, {1200, 1000}, 200, 40);
  Act([&](CKVCommandHistory* h) { line->MakeOneDimensional(h); });
  AddConnector(60, {100, 2000}, {300, 2000});
  CKVShape* lower = Add(70, {2000, 3000}, 400, 200);
  lower->AddConnectionPoint(nullptr, {1950, 3000}, -1);
  Add(71, {2000, 3000}, 200, 100);  // on top, its frame over the lower shape's point
  struct EndCase {
    const char* what;
    KV_DPOINT begin;
    CKVPaint* target;
    int32_t kind;
  };
  const EndCase cases[] = {
      {"a connector's connection point", {200, 100}, pointed, kGlueConnectionPoint},
      {"a one-dimensional shape", {1200, 1000}, line, kGlueWholeShape},
      {"a connector's line alone", {200, 2000}, nullptr, 0},
      {"a connection point under another shape's frame", {1950, 3000}, lower, kGlueConnectionPoint},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVConnector probe(document.page);
    probe.SetId(-1);
    probe.InitEndPoints(c.begin.x, c.begin.y, 5000, 5000);
    CKVPaint* begin = nullptr;
    CKVPaint* end = nullptr;
    int32_t beginKind = -1;
    int32_t endKind = -1;
    probe.AutoGlueEnds(document.page, true, &begin, &end, &beginKind, &endKind);
    EXPECT_EQ(begin, c.target);
    EXPECT_EQ(beginKind, c.kind);
    EXPECT_EQ(end, nullptr);
    probe.Clear(true);  // its end formulas leave the tracker before the next probe takes its place
  }
}

// A line made for a group finds what lies under its ends anywhere on the group's page, before it
// is in the group's list and after; shapes in its own group still count, the group itself never.
TEST_F(EndPointsTest, AutoGlueOfALineInAGroupSearchesThePage) {
  CKVShape* left = Add(1, {100, 100}, 40, 40);
  CKVGroup* group = AddGroup(10, {200, 400}, 200, 100, 0.0);
  CKVShape* mate = Add(11, {150, 50}, 40, 40, group);  // world (250, 400)
  // Group coordinates: the world point (x, y) is (x - 100, y - 350).
  for (bool appended : {false, true}) {
    SCOPED_TRACE(appended ? "in the group" : "not yet in the group");
    auto owned = std::make_unique<CKVConnector>(group);
    CKVConnector* line = owned.get();
    line->SetId(appended ? 21 : -1);
    line->InitEndPoints(100 - 100, 100 - 350, 250 - 100, 400 - 350);
    if (appended) group->AppendPaint(std::move(owned));
    CKVPaint* begin = nullptr;
    CKVPaint* end = nullptr;
    EXPECT_FALSE(line->AutoGlueEnds(nullptr, true, &begin, &end, nullptr, nullptr));
    EXPECT_EQ(begin, left);
    EXPECT_EQ(end, mate);
    // An end in the group's frame over no member is not glued to the group.
    line->InitEndPoints(100 - 100, 100 - 350, 20, 20);
    EXPECT_FALSE(line->AutoGlueEnds(nullptr, true, &begin, &end, nullptr, nullptr));
    EXPECT_EQ(begin, left);
    EXPECT_EQ(end, nullptr);
    // A line that never joined the page leaves the change tracker as a deleted one does.
    if (!appended) owned->Clear(true);
  }
}

TEST_F(EndPointsTest, BothEndsInsideOneFrameAreNotGlued) {
  Add(2, {100, 100}, 400, 400);
  CKVConnector* connector = AddConnector(20, {90, 100}, {110, 100});
  EXPECT_FALSE(connector->AutoGlueEnds(nullptr, false, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
