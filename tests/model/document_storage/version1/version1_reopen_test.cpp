// A drawing saved in the version-1 form and opened again draws as it did before the save: the
// fills and outlines of its shapes, their frames, and connectors along the route they had.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "storage/bin_arch.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/support/memory_archive.h"

namespace {

// The paths a shape fills and strokes, with the brush or pen colour and every point.
class Version1PathPort : public RecordingPort {
 public:
  int BeginPath(int) override {
    calls.push_back("BeginPath");
    return 1;
  }
  void PathMoveTo(int x, int y) override { calls.push_back("M " + Pt({x, y})); }
  void PathLineTo(int x, int y) override { calls.push_back("L " + Pt({x, y})); }
  void FillPathWithBrush() override { calls.push_back("Fill " + Hex(BandColor())); }
  void StrokePath() override {
    calls.push_back("Stroke " + Hex(m_pen != nullptr ? ResolveColor(m_pen->GetColor()) : 0) + " " +
                    std::to_string(m_pen != nullptr ? m_pen->GetWeight() : 0));
  }
};

std::vector<std::string> Version1DrawnPaths(CKVShape& shape) {
  CKVTool tool{254.0, 254.0, nullptr};
  Version1PathPort port;
  EXPECT_TRUE(shape.Draw(port, tool));
  return port.calls;
}

void Version1SaveAndOpen(CKVDocument& document, CKVDocument& read) {
  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, document).written); });
  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  archive.SetVersion(37);
  ASSERT_TRUE(ReadVersion1Document(archive, read));
}

TEST(Version1Reopen, ShapesFillOutlineAndAreHitAsTheyWereBeforeTheSave) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage& page = *document.GetPageAt(0);
  CKVShape* filled = page.DrawRect({100, 100}, {300, 200});
  filled->GetFillPart().pattern.SetInt(1);
  filled->GetFillPart().color.SetColor(KV_COLOR::FromIndex(3));
  CKVShape* outlined = page.DrawRect({600, 400}, {800, 500});
  outlined->GetLinePart().weight.SetInt(5);
  outlined->GetLinePart().color.SetColor(KV_COLOR::FromIndex(2));
  // Set directly, the wider line reaches the frame as a committed change would bring it.
  outlined->UpdateLocalFrame();
  const std::vector<std::string> drawn[2] = {Version1DrawnPaths(*filled), Version1DrawnPaths(*outlined)};

  CKVDocument read;
  Version1SaveAndOpen(document, read);
  ASSERT_EQ(read.GetPageAt(0)->GetPaintCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    CKVShape* shape = read.GetPageAt(0)->GetPaintAt(i)->AsShape();
    ASSERT_NE(shape, nullptr);
    // The frame is where hit tests and gluing find the shape: a press inside it picks it.
    CKVShape& original = i == 0 ? *filled : *outlined;
    const KV_DRECT frame = shape->GetLocalFrame();
    EXPECT_DOUBLE_EQ(frame.left, original.GetLocalFrame().left);
    EXPECT_DOUBLE_EQ(frame.top, original.GetLocalFrame().top);
    EXPECT_DOUBLE_EQ(frame.right, original.GetLocalFrame().right);
    EXPECT_DOUBLE_EQ(frame.bottom, original.GetLocalFrame().bottom);
    CKVTool tool{254.0, 254.0, nullptr};
    EXPECT_EQ(shape->HitTestRect(tool, shape->LocalToWorldPoint({20, 20})), shape);
    const std::vector<std::string> calls = Version1DrawnPaths(*shape);
    EXPECT_EQ(calls, drawn[i]);
    // A rectangle is a closed path of four corners, filled and then stroked.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c[0] == 'L'; }), 8);
    EXPECT_NE(std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Fill", 0) == 0; }),
              calls.end());
    EXPECT_NE(std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Stroke", 0) == 0; }),
              calls.end());
  }
}

// The rows of a connector's line shape are in its local frame: a frame other than the one the
// line was written with puts the route elsewhere.
TEST(Version1Reopen, AConnectorKeepsItsFrameAndItsRoute) {
  CKVDocument document;
  document.InitNewDocument();
  CKVSmartConnector* connector = CreateSmartConnector(document.GetPageAt(0), document.NewObjectId());
  ASSERT_NE(connector, nullptr);
  connector->InitEndPoints(100, 50, 300, 100);
  CKVPlaceObject::Placement placement;
  placement.pinX = 200, placement.pinY = 75, placement.width = 200, placement.height = 50;
  placement.locPinX = 0, placement.locPinY = 0;
  connector->SetPlacementDirect(placement);
  KVRouteDataVector& route = connector->GetRouteState().route;
  route.resize(3);
  route[0].point = {300, 100};  // the end point
  route[1].point = {300, 50};
  route[2].point = {100, 50};  // the begin point
  connector->GetRouteState().routeComputed = true;

  CKVDocument read;
  Version1SaveAndOpen(document, read);
  CKVSmartConnector* back = read.GetPageAt(0)->GetPaintAt(0)->AsSmartConnector();
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->GetAngleCell().GetDouble(), 0);
  EXPECT_DOUBLE_EQ(back->GetLocPinXCell().GetDouble(), 0);
  EXPECT_DOUBLE_EQ(back->GetLocPinYCell().GetDouble(), 0);
  const KVRouteDataVector& readRoute = back->GetRouteState().route;
  ASSERT_EQ(readRoute.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(readRoute[i].point.x, route[i].point.x, 1e-9);
    EXPECT_NEAR(readRoute[i].point.y, route[i].point.y, 1e-9);
  }
  EXPECT_NEAR(back->GetEndPoints()->beginX.GetDouble(), 100, 1e-9);
  EXPECT_NEAR(back->GetEndPoints()->endY.GetDouble(), 100, 1e-9);
}

}  // namespace
