// Guides draw across the visible part of the view: the guide itself, its selection marks and the
// quick feedback while it is dragged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/placed/guide.h"
#include "model/base/model_context.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

class GuideDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    CKVPage* page = document.GetPageAt(0);
    guide = document.InsertServiceObject(CreateGuideAt(page, 0, {50, 30}, 0.0), *page, -1, false);
    tool.AttachPort(&port);
    view.visible = {0, 0, 100, 100};
  }
  static CKVGuide& AsGuide(CKVServiceObj* object) { return *static_cast<CKVGuide*>(object); }

  CKVDocument document;
  CKVServiceObj* guide = nullptr;
  RecordingPort port;
  CKVTool tool{254, 254, nullptr};  // one pixel per model unit
  KVGuideView view;
};

TEST_F(GuideDrawTest, AGuideIsStrokedAcrossTheVisibleRectangleInItsOwnPen) {
  DrawGuide(AsGuide(guide), tool, view, 0);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"M 0,30", "L 100,30"}));
  // Hidden guides, and guides switched off in the view, draw nothing unless flag 1 asks.
  port.calls.clear();
  view.documentViewFlags = 0;
  DrawGuide(AsGuide(guide), tool, view, 0);
  EXPECT_TRUE(port.calls.empty());
  DrawGuide(AsGuide(guide), tool, view, 1);
  EXPECT_EQ(port.calls.size(), 2u);
  // A guide outside the view draws nothing.
  port.calls.clear();
  view.visible = {0, 40, 100, 100};
  DrawGuide(AsGuide(guide), tool, view, 1);
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(GuideDrawTest, ASelectedGuideGetsALineOnePixelEitherSide) {
  DrawSelectedGuide(AsGuide(guide), tool, view);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"M -1,29", "L 99,29", "M -1,31", "L 99,31"}));
  // An upright guide gets its second line to the right.
  port.calls.clear();
  guide->GetAngleCell().SetDouble(KV_PI / 2);
  DrawSelectedGuide(AsGuide(guide), tool, view);
  ASSERT_EQ(port.calls.size(), 4u);
  EXPECT_EQ(port.calls[0].substr(0, 5), "M 49,");
  EXPECT_EQ(port.calls[2].substr(0, 5), "M 51,");
}

TEST_F(GuideDrawTest, FeedbackIsAQuickLineWithoutTheWysiwygSetting) {
  ModelContext().useWysiwyg = false;
  DrawGuideFeedback(AsGuide(guide), tool, view);
  ModelContext().useWysiwyg = true;
  EXPECT_EQ(port.calls, (std::vector<std::string>{"M 0,30", "L 100,30"}));
}

}  // namespace
