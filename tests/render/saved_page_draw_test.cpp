// A page read back from its saved bytes draws, hit-tests and follows its glue exactly as the
// page that was saved.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/preview_renderer.h"
#include "storage/preview_block.h"
#include "tests/render/page_drawing_fixture.h"
#include "tests/support/document_bytes.h"

namespace {

constexpr double kSavedPageResolution = 50.0;  // pixels an inch

class SavedPageDrawTest : public PageDrawingTest {
 protected:

  RecordingFileHost host;
};

void SetLabel(CKVPaint& paint, const std::u16string& text) {
  paint.GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
}

// Two filled boxes with text, an oval, a triangle, and connectors glued at both ends between
// the boxes: one routed around obstacles, one straight.
void BuildNetworkPage(CKVDocument& document) {
  document.InitNewDocument();
  document.GetDocProps().SetPreviewKind(kPreviewKindNone);
  CKVPage& page = *document.GetPageAt(0);
  CKVShape* top = page.DrawRect({800, 200}, {1300, 500});
  CKVShape* left = page.DrawRect({200, 1000}, {700, 1300});
  CKVShape* right = page.DrawRect({1500, 1000}, {2000, 1300});
  ASSERT_TRUE(top != nullptr && left != nullptr && right != nullptr);
  for (CKVShape* box : {top, left, right}) {
    box->GetFillPart().SetPattern(1);
    box->GetFillPart().SetFillColorRGB(0x60C0F0);
    box->GetLinePart().SetWeight(8);
  }
  SetLabel(*top, u"Router");
  SetLabel(*left, u"Left");
  CKVShape* oval = page.DrawOval({900, 1600}, {1300, 1900});
  ASSERT_NE(oval, nullptr);
  oval->GetFillPart().SetPattern(1);
  oval->GetFillPart().SetFillColorRGB(0x40B040);
  CKVShape* line = page.DrawLine({300, 2300}, {700, 2000});
  ASSERT_NE(line, nullptr);
  line->SetLineEnd(nullptr, 4);
  line->GetLinePart().SetWeight(10);
  document.BeginUserAction(true);
  ASSERT_NE(page.DrawSmartConnector({1050, 495}, {450, 1005}), nullptr);
  document.EndUserAction(false);
}

std::vector<CKVPaint*> Members(CKVDocument& document) {
  std::vector<CKVPaint*> members;
  for (const auto& member : document.GetPageAt(0)->Children()) members.push_back(member.get());
  return members;
}

QImage DrawFirstPage(CKVDocument& document) {
  return RenderPageImage(document, *document.GetPageAt(0), kSavedPageResolution);
}

// The port blends a text run it has seen twice from a kept mask, within a shade of the first
// drawing; pages compared pixel for pixel are drawn once both runs are kept.
void KeepTextRunsOf(CKVDocument& document) {
  for (int i = 0; i < 2; ++i) DrawFirstPage(document);
}

// The place in the member list of the object a point test answers at the page point, -1 for none.
int32_t MemberHitAt(CKVDocument& document, KV_DPOINT point) {
  CKVTool tool;
  CKVPlaceObject* hit = document.GetPageAt(0)->HitTestMembersRect(tool, point);
  const std::vector<CKVPaint*> members = Members(document);
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i] == hit) return static_cast<int32_t>(i);
  }
  return -1;
}

bool OnEdgeOf(KV_DPOINT point, const KV_DRECT& box) {
  const bool inside = point.x >= box.left - 1 && point.x <= box.right + 1 &&
                      point.y >= box.top - 1 && point.y <= box.bottom + 1;
  const bool nearEdge = std::abs(point.x - box.left) <= 1 || std::abs(point.x - box.right) <= 1 ||
                        std::abs(point.y - box.top) <= 1 || std::abs(point.y - box.bottom) <= 1;
  return inside && nearEdge;
}

TEST_F(SavedPageDrawTest, APageReadBackDrawsThePicturePixelForPixel) {
  CKVDocument saved;
  BuildNetworkPage(saved);
  KeepTextRunsOf(saved);
  const QImage before = DrawFirstPage(saved);
  ASSERT_FALSE(before.isNull());
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(saved), loaded));
  EXPECT_TRUE(host.messages.empty());
  const QImage after = DrawFirstPage(loaded);
  ASSERT_EQ(after.size(), before.size());
  int32_t differing = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) differing += before.pixel(x, y) != after.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  // The picture holds the drawing: the first box's fill shows inside it.
  const double scale = kSavedPageResolution / kModelUnitsPerInch;
  EXPECT_EQ(after.pixel(static_cast<int>(900 * scale), static_cast<int>(450 * scale)), 0xFFF0C060u);
}

TEST_F(SavedPageDrawTest, APageReadBackAnswersPointTestsAsBefore) {
  CKVDocument saved;
  BuildNetworkPage(saved);
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(saved), loaded));
  struct PointProbe {
    KV_DPOINT point;
    int32_t member;  // place in the page's member list, -1 for none
  };
  // Inside each box, the oval and the triangle; the empty page between them.
  const PointProbe probes[] = {{{1050, 350}, 0}, {{450, 1150}, 1}, {{1750, 1150}, 2},
                               {{1100, 1750}, 3}, {{500, 2150}, 4}, {{1900, 2400}, -1}};
  for (const PointProbe& probe : probes) {
    SCOPED_TRACE(testing::Message() << probe.point.x << "," << probe.point.y);
    EXPECT_EQ(MemberHitAt(saved, probe.point), probe.member);
    EXPECT_EQ(MemberHitAt(loaded, probe.point), probe.member);
  }
}

// The connector comes back glued at both ends: after the same move of a box it follows, and
// both pages route and draw alike.
TEST_F(SavedPageDrawTest, AConnectorReadBackFollowsItsShapesAndRoutesAsBefore) {
  CKVDocument saved;
  BuildNetworkPage(saved);
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(saved), loaded));
  const std::vector<CKVPaint*> members = Members(loaded);
  ASSERT_EQ(members.size(), 6u);
  CKVPaint& connector = *members[5];
  ASSERT_NE(connector.AsConnector(), nullptr);
  const KV_DPOINT end = connector.GetWorldEnd();
  for (CKVDocument* document : {&saved, &loaded}) {
    document->BeginUserAction(true);
    Members(*document)[0]->MoveBy({-100, 0}, &document->GetHistory());
    Members(*document)[1]->MoveBy({300, 400}, &document->GetHistory());
    document->EndUserAction(false);
  }
  // Each end stays on the edge of its box where it has gone.
  EXPECT_TRUE(OnEdgeOf(connector.GetWorldBegin(), members[0]->GetWorldBounds()));
  EXPECT_TRUE(OnEdgeOf(connector.GetWorldEnd(), members[1]->GetWorldBounds()));
  EXPECT_FALSE(OnEdgeOf(end, members[1]->GetWorldBounds()));
  KeepTextRunsOf(saved);
  EXPECT_TRUE(DrawFirstPage(saved) == DrawFirstPage(loaded));
}

}  // namespace
