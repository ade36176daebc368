// Select Connected follows the glued connectors from the primary shape in the direction of their
// arrows, shape after shape, and selects the shapes but not the connectors; a connector with
// heads at both ends leads nowhere, one without heads leads to its end.
#include <algorithm>
#include <vector>

#include "model/drawables/paint/arrow_draw_paint.h"
#include "tests/view/support/view_fixture.h"

namespace {

class ViewSelectConnectedTest : public ViewTest {
 protected:
  // A connector glued from the middle of one box to the middle of another, with its heads.
  CKVPaint* Join(CKVShape* from, CKVShape* to, int32_t beginHead, int32_t endHead) {
    m_document.BeginUserAction(true);
    CKVPaint* connector = m_page->DrawConnector(from->GetWorldPin(), to->GetWorldPin());
    if (CKVArrowDrawPaint* arrows = connector != nullptr ? connector->AsArrowDrawPaint() : nullptr) {
      arrows->SetLineBegin(nullptr, beginHead);
      arrows->SetLineEnd(nullptr, endHead);
    }
    m_document.EndUserAction(false);
    return connector;
  }

  std::vector<int32_t> SelectedIds() const {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < m_view->GetSelectionCount(); ++i) ids.push_back(m_view->GetSelectedObjectId(i));
    return ids;
  }
};

TEST_F(ViewSelectConnectedTest, TheArrowsLeadFromShapeToShape) {
  CKVShape* a = AddBox({100, 100, 300, 300});
  CKVShape* b = AddBox({600, 100, 800, 300});
  CKVShape* c = AddBox({1100, 100, 1300, 300});
  CKVShape* d = AddBox({1100, 800, 1300, 1000});
  CKVShape* e = AddBox({100, 800, 300, 1000});
  CKVShape* f = AddBox({600, 800, 800, 1000});
  ASSERT_NE(Join(a, b, 0, 4), nullptr);  // a -> b
  ASSERT_NE(Join(c, b, 4, 0), nullptr);  // its head at its begin: b -> c
  ASSERT_NE(Join(c, d, 0, 0), nullptr);  // no heads: c -> d
  ASSERT_NE(Join(e, a, 0, 4), nullptr);  // e -> a: against the way from a
  ASSERT_NE(Join(b, f, 4, 4), nullptr);  // both heads: not followed
  CKalvenView& view = OpenView();

  struct SelectConnectedCase {
    const char* what;
    CKVShape* start;
    std::vector<int32_t> selected;
  };
  const SelectConnectedCase cases[] = {
      {"from the head of the chain", a, {a->GetId(), b->GetId(), c->GetId(), d->GetId()}},
      {"from the middle", b, {b->GetId(), c->GetId(), d->GetId()}},
      {"from an end of the chain", d, {d->GetId()}},
      {"from a shape leading into the chain", e, {e->GetId(), a->GetId(), b->GetId(), c->GetId(), d->GetId()}},
  };
  const int32_t steps = m_document.GetHistory().GetPosition();
  for (const SelectConnectedCase& k : cases) {
    SCOPED_TRACE(k.what);
    view.ClearSelection();
    view.Select(k.start);
    view.Select(f);
    view.SelectConnected();
    EXPECT_EQ(SelectedIds(), k.selected);
  }
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps) << "selecting is no edit";
}

TEST_F(ViewSelectConnectedTest, ALongChainIsFollowedToItsEndAndALoopStops) {
  std::vector<CKVShape*> boxes;
  for (int32_t i = 0; i < 40; ++i) {
    const double x = 50.0 + (i % 8) * 250.0;
    const double y = 50.0 + (i / 8) * 400.0;
    boxes.push_back(AddBox({x, y, x + 100, y + 100}));
  }
  for (size_t i = 0; i + 1 < boxes.size(); ++i) ASSERT_NE(Join(boxes[i], boxes[i + 1], 0, 4), nullptr);
  ASSERT_NE(Join(boxes.back(), boxes.front(), 0, 4), nullptr);  // back to the start
  CKalvenView& view = OpenView();
  view.Select(boxes[5]);
  view.SelectConnected();
  ASSERT_EQ(view.GetSelectionCount(), 40);
  std::vector<int32_t> ids = SelectedIds();
  EXPECT_EQ(ids.front(), boxes[5]->GetId());
  EXPECT_EQ(ids[1], boxes[6]->GetId());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "each shape once";
}

TEST_F(ViewSelectConnectedTest, NothingHappensWithoutASelectedDrawable) {
  CKVShape* a = AddBox({100, 100, 300, 300});
  CKVShape* b = AddBox({600, 100, 800, 300});
  Join(a, b, 0, 4);
  CKalvenView& view = OpenView();
  view.SelectConnected();
  EXPECT_EQ(view.GetSelectionCount(), 0);
}

}  // namespace
