// The edit-group window's view: the group stands upright and fills the window, the fit follows
// the group when it moves or its members change, snapping goes along the group's axes and the
// zoom limit goes by the group's size.
#include <QTest>
#include <cmath>
#include <numbers>
#include <vector>

#include "documents/kalven_doc.h"
#include "tests/view/support/view_fixture.h"
#include "view/group/edit_group_view.h"
#include "view/tools/rules/snap_rules.h"

namespace {

class EditGroupViewTest : public ViewTest {
 protected:
  // Two boxes grouped: the group's frame is the box around both.
  CKVGroup* AddGroup(KV_DRECT first, KV_DRECT second) {
    CKVShape* a = AddBox(first);
    CKVShape* b = AddBox(second);
    m_document.BeginUserAction(true);
    std::vector<CKVPaint*> paints{a, b};
    CKVGroup* group = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, paints), paints, *m_page, -1, false, true);
    m_document.EndUserAction(false);
    return group;
  }

  CEditGroupView& OpenGroupView(CKVGroup* group, int width = 800, int height = 600) {
    m_groupView = std::make_unique<CEditGroupView>();
    m_groupView->resize(width, height);
    m_groupView->SetDocument(&m_document);
    m_groupView->BindGroup(group);
    m_groupView->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_groupView.get()));
    return *m_groupView;
  }

  // The device point of a point in the group's own frame.
  KV_DPOINT DeviceOfLocal(CKVGroup& group, KV_DPOINT local) const {
    group.LocalToWorld(local);
    return m_groupView->GetTool().ModelToDeviceDPoint(local, true);
  }

  void TearDown() override {
    m_groupView.reset();
    ViewTest::TearDown();
  }

  std::unique_ptr<CEditGroupView> m_groupView;
};

TEST_F(EditGroupViewTest, ARotatedGroupStandsUprightFittedAndCentredAcross) {
  const double angles[] = {0.0, std::numbers::pi / 6, std::numbers::pi / 2, -std::numbers::pi / 4};
  for (double angle : angles) {
    SCOPED_TRACE(angle);
    CKVGroup* group = AddGroup({300, 300, 700, 500}, {800, 400, 1100, 900});
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->SetAngle(nullptr, angle) || angle == 0.0);
    CEditGroupView& view = OpenGroupView(group);
    EXPECT_DOUBLE_EQ(view.GetTool().m_angle, angle);
    const double width = group->GetWidthCell().GetDouble();
    const double height = group->GetHeightCell().GetDouble();
    const KV_DPOINT topLeft = DeviceOfLocal(*group, {0.0, 0.0});
    const KV_DPOINT topRight = DeviceOfLocal(*group, {width, 0.0});
    const KV_DPOINT bottomLeft = DeviceOfLocal(*group, {0.0, height});
    // Upright: the frame's sides run along the window's.
    EXPECT_NEAR(topLeft.y, topRight.y, 0.5);
    EXPECT_NEAR(topLeft.x, bottomLeft.x, 0.5);
    // Centred across, and as large as the window lets it be on one side.
    EXPECT_NEAR((topLeft.x + topRight.x) / 2.0, 400.0, 1.0);
    const double shownWidth = std::fabs(topRight.x - topLeft.x);
    const double shownHeight = std::fabs(bottomLeft.y - topLeft.y);
    EXPECT_NEAR(std::max(shownWidth / 800.0, shownHeight / 600.0), 1.0, 0.01);
    EXPECT_LE(shownWidth, 801.0);
    EXPECT_LE(shownHeight, 601.0);
    m_groupView.reset();
  }
}

TEST_F(EditGroupViewTest, OnlyTheGroupsMembersAreDrawnAndPicked) {
  CKVShape* outside = AddBox({1500, 1500, 1900, 1900});
  CKVGroup* group = AddGroup({300, 300, 700, 500}, {800, 400, 1100, 900});
  CEditGroupView& view = OpenGroupView(group);
  CKVPaint* member = group->GetPaintAt(0);
  const KV_DRECT box = member->GetWorldBounds();
  const KV_DPOINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  const POINT at = view.ModelToDevice(centre);
  EXPECT_EQ(view.GetBackBuffer().pixel(at.x, at.y), kViewBoxPixel);
  // A click on a member selects the member, not the group around it.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  EXPECT_EQ(view.GetPrimarySelected(), static_cast<CKVPlaceObject*>(member));
  EXPECT_FALSE(view.Select(outside)) << "the rest of the page stays out of reach";
}

TEST_F(EditGroupViewTest, TheFitFollowsTheGroupAtTheNextRefresh) {
  CKVGroup* group = AddGroup({300, 300, 700, 500}, {800, 400, 1100, 900});
  CEditGroupView& view = OpenGroupView(group);
  const double zoom = view.GetFrameZoom();
  const KV_DPOINT before = DeviceOfLocal(*group, {0.0, 0.0});
  // Moved and made wider in another window: this one sees it at its refresh.
  m_document.BeginUserAction(true);
  group->SetPinX(nullptr, group->GetPinXCell().GetDouble() + 600.0);
  group->SetWidth(nullptr, group->GetWidthCell().GetDouble() * 2.0);
  m_document.EndUserAction(false);
  EXPECT_GT(std::fabs(DeviceOfLocal(*group, {0.0, 0.0}).x - before.x), 10.0) << "no fit before the refresh";
  view.OnUpdate(nullptr, kHintRedrawAll);
  EXPECT_LT(view.GetFrameZoom(), zoom);
  const KV_DPOINT left = DeviceOfLocal(*group, {0.0, 0.0});
  const KV_DPOINT right = DeviceOfLocal(*group, {group->GetWidthCell().GetDouble(), 0.0});
  EXPECT_NEAR((left.x + right.x) / 2.0, 400.0, 1.0);
}

TEST_F(EditGroupViewTest, AMemberEditedInTheWindowRefitsIt) {
  CKVGroup* group = AddGroup({300, 300, 700, 500}, {800, 400, 1100, 900});
  CEditGroupView& view = OpenGroupView(group);
  const double zoom = view.GetFrameZoom();
  CKVPaint* member = group->GetPaintAt(1);
  // The member goes far outside the group's frame.
  m_document.BeginUserAction(true);
  member->SetPinX(nullptr, member->GetPinXCell().GetDouble() + 3000.0);
  m_document.EndUserAction(false);
  view.InvalidateObjects({member});
  EXPECT_TRUE(view.IsGroupChanged());
  view.InvalidateAll();
  EXPECT_FALSE(view.IsGroupChanged());
  EXPECT_LT(view.GetFrameZoom(), zoom * 0.5);
  // The zoom takes in the member that reaches out; the group's frame stays centred.
  const KV_DRECT box = member->GetWorldBounds();
  const KV_DPOINT frameLeft = DeviceOfLocal(*group, {0.0, 0.0});
  const POINT far = view.ModelToDevice({box.right, box.bottom});
  EXPECT_LE(far.x - frameLeft.x, 801.0);
}

TEST_F(EditGroupViewTest, SnappingFollowsTheGroupsAxes) {
  CKVGroup* group = AddGroup({300, 300, 700, 500}, {800, 400, 1100, 900});
  ASSERT_TRUE(group->SetAngle(nullptr, std::numbers::pi / 6));
  m_document.SetOptionFlag(kSnapToGrid, true, false);
  CEditGroupView& view = OpenGroupView(group);
  const double stepX = view.GetGridStepX();
  const double stepY = view.GetGridStepY();
  ASSERT_GT(stepX, 0.0);
  const double nudge = view.GetTool().m_modelPerPixelX;
  const KV_DPOINT crossings[] = {{2 * stepX, 3 * stepY}, {stepX, stepY}, {5 * stepX, 0.0}};
  for (const KV_DPOINT& crossing : crossings) {
    KV_DPOINT point = group->LocalToWorldPoint({crossing.x + nudge, crossing.y - nudge});
    view.SnapPointKind(point);
    const KV_DPOINT local = group->WorldToLocalPoint(point);
    EXPECT_NEAR(local.x, crossing.x, 1e-6);
    EXPECT_NEAR(local.y, crossing.y, 1e-6);
  }
}

TEST_F(EditGroupViewTest, TheZoomLimitGoesByTheGroupsSize) {
  struct Case {
    const char* what;
    KV_DRECT second;          // the other box of the group, beside one at (100, 100, 300, 300)
    const char16_t* width;    // a page of the group's size
    const char16_t* height;
  };
  const Case cases[] = {
      {"a group wider than the paper", {9000, 100, 9400, 400}, u"930 mm", u"30 mm"},
      {"a tall group", {100, 12000, 300, 12500}, u"20 mm", u"1240 mm"},
      {"a small group", {400, 100, 500, 200}, u"40 mm", u"20 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_document.SetCustomPaper(u"215.9 mm", u"279.4 mm", false);
    CKVGroup* group = AddGroup({100, 100, 300, 300}, c.second);
    CEditGroupView& view = OpenGroupView(group);
    double groupLimit = 1e9;
    view.ClampZoom(groupLimit);
    // The same limit as a drawing window on paper of the group's size.
    m_document.SetCustomPaper(c.width, c.height, false);
    CKalvenView& drawing = OpenView();
    double pageLimit = 1e9;
    drawing.ClampZoom(pageLimit);
    EXPECT_NEAR(groupLimit, pageLimit, 0.011);
    view.ClampZoom(groupLimit = 1e9);
    EXPECT_NEAR(groupLimit, pageLimit, 0.011) << "the paper does not change the group's limit";
    m_groupView.reset();
    m_view.reset();
  }
}

// The window as the drawing document opens it: bound to the group, then its initial update.
class EditGroupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
  }
  void TearDown() override {
    m_view.reset();
    m_document.reset();
  }
  // A new drawing whose page holds one group of two rectangles.
  void NewDrawing() {
    m_view.reset();
    m_document = std::make_unique<CKalvenDoc>();
    ASSERT_TRUE(m_document->OnNewDocument());
    CKVDocument& model = m_document->Model();
    CKVPage* page = model.GetPageAt(0);
    model.BeginUserAction(true);
    std::vector<CKVPaint*> paints{page->DrawRect({300, 300}, {700, 500}), page->DrawRect({800, 400}, {1100, 900})};
    m_group = model.GroupPaints(CKVGroup::CreateGroupAround(page, paints), paints, *page, -1, false, true);
    model.EndUserAction(false);
    ASSERT_NE(m_group, nullptr);
  }
  CEditGroupView& OpenWindow() {
    m_view = std::make_unique<CEditGroupView>();
    m_view->resize(640, 480);
    m_view->AttachToDocument(m_document.get());
    m_view->BindGroup(m_group);
    m_view->OnInitialUpdate();
    return *m_view;
  }

  std::unique_ptr<CKalvenDoc> m_document;
  std::unique_ptr<CEditGroupView> m_view;
  CKVGroup* m_group = nullptr;
};

TEST_F(EditGroupWindowTest, TheInitialUpdateKeepsTheGroupAndTheFitMeasuresFromTheRulerZeroPoint) {
  NewDrawing();
  ASSERT_TRUE(m_document->Model().SetRulerZeroPoint({120.0, -40.0}));
  CEditGroupView& view = OpenWindow();
  EXPECT_EQ(view.GetShownGroup(), m_group);
  EXPECT_EQ(view.GetShownContainer(), static_cast<CKVMasterGroup*>(m_group));
  EXPECT_EQ(view.GetShownPage(), m_group->GetPage());
  const CKVTool& tool = view.GetTool();
  const POINT device{200, 150};
  const KV_DPOINT plain = tool.DeviceToModelPoint(device, false);
  const KV_DPOINT measured = tool.DeviceToModelPoint(device, true);
  EXPECT_NEAR(plain.x - measured.x, 120.0, 1e-9);
  EXPECT_NEAR(plain.y - measured.y, -40.0, 1e-9);
}

TEST_F(EditGroupWindowTest, TheGroupLeavingTheDrawingLeavesTheWindowEmpty) {
  enum class Leaves { kDeleted, kUngrouped, kWithItsPage };
  struct Case {
    const char* what;
    Leaves how;
  };
  const Case cases[] = {
      {"deleted", Leaves::kDeleted}, {"ungrouped", Leaves::kUngrouped}, {"with its page", Leaves::kWithItsPage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewDrawing();
    CEditGroupView& view = OpenWindow();
    CKVDocument& model = m_document->Model();
    CKVPage* page = m_group->GetPage();
    model.BeginUserAction(true);
    switch (c.how) {
      case Leaves::kDeleted: ASSERT_TRUE(model.RemovePaint(*m_group, *page, true)); break;
      case Leaves::kUngrouped: ASSERT_TRUE(model.UngroupPaints(*m_group, *page, true)); break;
      case Leaves::kWithItsPage:
        ASSERT_NE(m_document->InsertPage(-1, true, false), nullptr);
        ASSERT_TRUE(m_document->DeletePage(0, true));
        break;
    }
    model.EndUserAction(false);
    EXPECT_EQ(view.GetShownGroup(), nullptr);
    EXPECT_EQ(view.GetShownContainer(), nullptr);
    // A refresh and a repaint find nothing to show.
    view.OnUpdate(nullptr, kHintRedrawAll);
    view.PaintRect({0, 0, 640, 480});
    EXPECT_EQ(view.GetPageSizeDevice().x, 0.0);
  }
}

// A saved drawing or workspace keeps the window as its group's window, not as a page window;
// a window whose group went keeps none.
TEST_F(EditGroupViewTest, TheWindowIsKeptAsItsGroupsWindow) {
  CKVGroup* group = AddGroup({300, 300, 700, 500}, {800, 400, 1100, 900});
  CEditGroupView& view = OpenGroupView(group);
  KVViewState record;
  ASSERT_TRUE(view.SaveViewRecord(record));
  EXPECT_EQ(record.kind, KVViewState::kGroupView);
  EXPECT_EQ(record.targetId, group->GetId());
  EXPECT_EQ(record.zoom, view.GetFrameZoom());
  view.BindGroup(nullptr);
  EXPECT_FALSE(view.SaveViewRecord(record));
}

}  // namespace
