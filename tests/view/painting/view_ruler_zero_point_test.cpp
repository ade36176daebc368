// The drawing views measure from the document's ruler zero point: the flagged device-to-model
// conversion removes it, every open view of the document takes a new one at once, a view given a
// page takes the current one, and a call without a transform or a document changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "documents/kalven_doc.h"
#include "tests/view/support/view_fixture.h"

namespace {

class ViewRulerZeroPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    m_document = std::make_unique<CKalvenDoc>();
    ASSERT_TRUE(m_document->OnNewDocument());
  }
  void TearDown() override {
    m_views.clear();
    m_document.reset();
  }
  CKalvenView& OpenView() {
    m_views.push_back(std::make_unique<CKalvenView>());
    CKalvenView& view = *m_views.back();
    view.resize(640, 480);
    view.AttachToDocument(m_document.get());
    view.OnInitialUpdate();
    return view;
  }
  CKVDocument& Model() { return m_document->Model(); }

  std::unique_ptr<CKalvenDoc> m_document;
  std::vector<std::unique_ptr<CKalvenView>> m_views;
};

// The device point (not rounded to a pixel) that shows the model point when the zero point is left
// out.
KV_DPOINT ZeroPointPixelOf(const CKVTool& tool, KV_DPOINT model) { return tool.ModelToDeviceDPoint(model, false); }

void ExpectNearZeroPoint(KV_DPOINT actual, KV_DPOINT expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(ViewRulerZeroPointTest, ANewDocumentsZeroPointLeavesTheConversionsAsTheyAre) {
  CKalvenView& view = OpenView();
  ExpectNearZeroPoint(Model().GetRulerZeroPoint(), {0.0, 0.0});
  const POINT devices[] = {{0, 0}, {17, 230}, {-40, 5}, {639, 479}};
  for (const POINT device : devices) {
    SCOPED_TRACE(testing::Message() << device.x << ", " << device.y);
    ExpectNearZeroPoint(view.GetTool().DeviceToModelPoint(device, true), view.GetTool().DeviceToModelPoint(device, false));
  }
}

TEST_F(ViewRulerZeroPointTest, EveryOpenViewMeasuresFromANewZeroPoint) {
  CKalvenView& first = OpenView();
  CKalvenView& second = OpenView();
  second.SetZoom(2.0);
  ASSERT_TRUE(Model().SetRulerZeroPoint({100.0, 50.0}));
  for (CKalvenView* view : {&first, &second}) {
    const CKVTool& tool = view->GetTool();
    const KV_DPOINT device = ZeroPointPixelOf(tool, {100.0, 50.0});
    ExpectNearZeroPoint(tool.DeviceToModelDPoint(device, false), {100.0, 50.0});
    ExpectNearZeroPoint(tool.DeviceToModelDPoint(device, true), {0.0, 0.0});
  }
}

TEST_F(ViewRulerZeroPointTest, AViewGivenAPageTakesTheZeroPointTheDocumentHasThen) {
  ASSERT_TRUE(Model().SetRulerZeroPoint({-250.0, 75.5}));
  struct Case {
    const char* label;
    bool newPage;  // else a view opened after the change
  };
  const Case cases[] = {{"a view opened afterwards", false}, {"a view turned to another page", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenView& view = OpenView();
    if (c.newPage) {
      // The offset is lost on purpose; turning to a page brings it back.
      view.GetTool().SetScrollOffset(0.0, 0.0);
      CKVPage* page = Model().InsertPage(nullptr, -1, false);
      ASSERT_NE(page, nullptr);
      view.SetCurrentPage(page);
    }
    const KV_DPOINT device = ZeroPointPixelOf(view.GetTool(), {-250.0, 75.5});
    ExpectNearZeroPoint(view.GetTool().DeviceToModelDPoint(device, true), {0.0, 0.0});
  }
}

TEST_F(ViewRulerZeroPointTest, AMissingTransformOrDocumentChangesNothing) {
  CKalvenView& view = OpenView();
  ASSERT_TRUE(Model().SetRulerZeroPoint({100.0, 50.0}));
  CKVTool lone;
  lone.SetScrollOffset(3.0, 4.0);
  view.ApplyRulerZeroPoint(&lone, nullptr);
  view.ApplyRulerZeroPoint(nullptr, m_document.get());
  // Only the flagged conversion tells the offset: with offset (3, 4) and nothing else the device
  // origin converts to (-3, -4).
  ExpectNearZeroPoint(lone.DeviceToModelPoint({0, 0}, true), {-3.0, -4.0});
  view.ApplyRulerZeroPoint(&lone, m_document.get());
  ExpectNearZeroPoint(lone.DeviceToModelPoint({0, 0}, true), {-100.0, -50.0});
}

TEST_F(ViewRulerZeroPointTest, AZeroPointThatIsNoNumberIsRefusedAndTheOldOneStays) {
  CKalvenView& view = OpenView();
  ASSERT_TRUE(Model().SetRulerZeroPoint({100.0, 50.0}));
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (const double value : bad) {
    EXPECT_FALSE(Model().SetRulerZeroPoint({value, 1.0}));
    EXPECT_FALSE(Model().SetRulerZeroPoint({1.0, value}));
  }
  ExpectNearZeroPoint(Model().GetRulerZeroPoint(), {100.0, 50.0});
  const KV_DPOINT device = ZeroPointPixelOf(view.GetTool(), {100.0, 50.0});
  ExpectNearZeroPoint(view.GetTool().DeviceToModelDPoint(device, true), {0.0, 0.0});
}

}  // namespace
