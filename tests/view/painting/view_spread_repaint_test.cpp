// Changes to many objects far apart repaint only their areas, each found through the page's
// index of member areas; the picture must still be the one a repaint of the whole window gives,
// whether the objects moved, were resized, turned, added or deleted, or were dragged.
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "model/document/containers/containers.h"
#include "tests/view/support/view_fixture.h"

namespace {

// More boxes than the view transform's dirty lists keep apart (eight quads), so the repaint
// cannot take its areas from the lists alone.
constexpr int kSpreadBoxes = 12;

struct SpreadChangeCase {
  const char* what;  // a test name
  // Changes the spread boxes inside one user action; answers the objects to repaint after it.
  std::function<std::vector<CKVPlaceObject*>(std::vector<CKVShape*>&, CKVPage&)> change;
};

class ViewSpreadFixture : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Boxes of many colours overlapping each other and the spread boxes, some below them in the
    // z-order and some above, so a neighbour missing from the repaint or drawn out of order
    // shows.
    for (int i = 0; i < 40; ++i) {
      const double left = 60 + (i % 8) * 250 + (i / 8) * 37;
      const double top = 80 + (i / 8) * 520;
      AddColouredBox({left, top, left + 330, top + 260}, 0x101010 * static_cast<uint32_t>(i % 15) + 0x2000A0);
      if (i == 19) AddSpreadBoxes();
    }
  }

  CKVShape* AddColouredBox(KV_DRECT box, COLORREF colour) {
    CKVShape* shape = AddBox(box);
    m_document.BeginUserAction(true);
    shape->GetFillPart().SetFillColorRGB(colour);
    m_document.EndUserAction(false);
    return shape;
  }

  void AddSpreadBoxes() {
    for (int i = 0; i < kSpreadBoxes; ++i) {
      const double left = 150 + (i % 4) * 520;
      const double top = 200 + (i / 4) * 900;
      m_spread.push_back(AddColouredBox({left, top, left + 200, top + 140}, 0x30C040));
    }
  }

  std::vector<CKVPlaceObject*> SpreadObjects() const { return {m_spread.begin(), m_spread.end()}; }

  // What the repaints left in the back buffer is what a repaint of the whole window draws.
  void ExpectWholeRepaintAgrees(const char* when) {
    SCOPED_TRACE(when);
    const QImage incremental = m_view->GetBackBuffer().copy();
    m_view->InvalidateAll();
    const QImage& whole = m_view->GetBackBuffer();
    QRect differing;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        if (whole.pixel(x, y) != incremental.pixel(x, y)) differing |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_TRUE(differing.isEmpty()) << "pixels differ within (" << differing.left() << ", "
                                     << differing.top() << ") to (" << differing.right() << ", "
                                     << differing.bottom() << ")";
  }

  std::vector<CKVShape*> m_spread;
};

class ViewSpreadRepaintTest : public ViewSpreadFixture,
                              public ::testing::WithParamInterface<SpreadChangeCase> {};
class ViewSpreadDragTest : public ViewSpreadFixture {};
class ViewSpreadLaterChangeTest : public ViewSpreadFixture {};

const SpreadChangeCase kSpreadChanges[] = {
    // Farther than a member is expected to draw beyond its frame: the areas before and after
    // are apart, and the box must be found at its new place.
    {"MovedFar",
     [](std::vector<CKVShape*>& boxes, CKVPage&) {
       for (CKVShape* box : boxes) box->MoveBy({310, 430}, nullptr);
       return std::vector<CKVPlaceObject*>(boxes.begin(), boxes.end());
     }},
    {"Resized",
     [](std::vector<CKVShape*>& boxes, CKVPage&) {
       for (CKVShape* box : boxes) box->SetSize(nullptr, {330, 60});
       return std::vector<CKVPlaceObject*>(boxes.begin(), boxes.end());
     }},
    {"Turned",
     [](std::vector<CKVShape*>& boxes, CKVPage&) {
       for (CKVShape* box : boxes) box->SetAngle(nullptr, 0.6);
       return std::vector<CKVPlaceObject*>(boxes.begin(), boxes.end());
     }},
    {"AddedBesideThem",
     [](std::vector<CKVShape*>& boxes, CKVPage& page) {
       std::vector<CKVPlaceObject*> added;
       for (CKVShape* box : boxes) {
         const KV_DPOINT pin = box->GetWorldPin();
         CKVShape* shape = page.DrawRect({pin.x + 40, pin.y - 150}, {pin.x + 260, pin.y + 20});
         shape->GetFillPart().SetPattern(1);
         shape->GetFillPart().SetFillColorRGB(0xC03090);
         added.push_back(shape);
       }
       return added;
     }},
    {"Deleted",
     [](std::vector<CKVShape*>& boxes, CKVPage& page) {
       for (CKVShape* box : boxes) {
         for (int32_t i = 1; i <= page.GetPaintCount(); ++i) {
           if (page.GetShapeAt(i) == box) {
             page.RemoveShapeAt(i);
             break;
           }
         }
       }
       boxes.clear();
       return std::vector<CKVPlaceObject*>();
     }},
};

TEST_P(ViewSpreadRepaintTest, ChangedObjectsFarApartRepaintAsTheWholeWindowWould) {
  CKalvenView& view = OpenView(900, 700);
  view.ZoomTo(0.6);
  view.InvalidateAll();
  // A point test measures the members first, so the index holds their areas from before.
  m_page->HitTestMembersRect(view.GetTool(), m_spread.front()->GetWorldPin());
  // As the view's commands do: the areas before the change, the change, the areas after it.
  view.InvalidateObjects(SpreadObjects());
  m_document.BeginUserAction(true);
  const std::vector<CKVPlaceObject*> after = GetParam().change(m_spread, *m_page);
  m_document.EndUserAction(false);
  view.InvalidateObjects(after);
  view.UpdateDirtyArea();
  ExpectWholeRepaintAgrees("after the change");
}

INSTANTIATE_TEST_SUITE_P(SpreadChanges, ViewSpreadRepaintTest, ::testing::ValuesIn(kSpreadChanges),
                         [](const ::testing::TestParamInfo<SpreadChangeCase>& info) { return info.param.what; });

TEST_F(ViewSpreadDragTest, DraggingManySelectedObjectsRepaintsAsTheWholeWindowWould) {
  CKalvenView& view = OpenView(900, 700);
  view.ZoomTo(0.6);
  // The whole page in the window: the drag stays inside it.
  view.CenterOnPoint({1080, 1400});
  for (CKVShape* box : m_spread) view.Select(box);
  view.UpdateDirtyArea();
  const double startX = m_spread[5]->GetWorldPin().x;
  const QPoint from = At(m_spread[5]->GetWorldPin());
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  // Steps of a few pixels, which take the boxes far from where they were.
  for (int i = 1; i <= 12; ++i) QTest::mouseMove(&view, from + QPoint(14 * i, (i % 3) * 4));
  ExpectWholeRepaintAgrees("during the drag");
  QTest::mouseMove(&view, from + QPoint(200, 31));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(200, 31));
  ExpectWholeRepaintAgrees("after the release");
  EXPECT_GT(m_spread[5]->GetWorldPin().x, startX + 700.0) << "the drag moved the boxes";
}

TEST_F(ViewSpreadDragTest, MovingMoreSeparateObjectsThanTheRepaintTakesOneByOneRepaintsAsTheWholeWindowWould) {
  // Past some count the separate areas are rendered in one pass under the region's clip.
  std::vector<CKVPlaceObject*> small;
  for (int i = 0; i < 180; ++i) {
    const double left = 40 + (i % 15) * 140;
    const double top = 60 + (i / 15) * 220;
    small.push_back(AddColouredBox({left, top, left + 40, top + 30}, 0xD02060));
  }
  CKalvenView& view = OpenView(900, 700);
  view.ZoomTo(0.6);
  view.CenterOnPoint({1080, 1400});
  view.InvalidateObjects(small);
  m_document.BeginUserAction(true);
  for (CKVPlaceObject* box : small) box->MoveBy({35, 20}, nullptr);
  m_document.EndUserAction(false);
  view.InvalidateObjects(small);
  view.UpdateDirtyArea();
  ExpectWholeRepaintAgrees("after the move");
}

// How the view hears of a box's move: before and after it, as commands tell it.
struct HeardOfMoveCase {
  const char* what;
  bool inGroup;  // the box is the member of a group of its own, which the page holds
  std::function<void(CKalvenView&, CKVShape&)> tell;
};

TEST_F(ViewSpreadLaterChangeTest, ABoxMovedAfterItsAreaWasRepaintedIsDrawnAtItsNewPlace) {
  CKalvenView& view = OpenView(900, 700);
  view.ZoomTo(0.6);
  view.InvalidateAll();
  const HeardOfMoveCase cases[] = {
      {"through its outline", false, [](CKalvenView& v, CKVShape& box) { v.InvalidateObjects({&box}); }},
      {"through its outline, inside a group", true,
       [](CKalvenView& v, CKVShape& box) { v.InvalidateObjects({&box}); }},
      {"through a rectangle of the window around it", false,
       [](CKalvenView& v, CKVShape& box) {
         RECT area = v.GetTool().ModelToDeviceRect(box.GetWorldBounds(), true);
         area = {std::min(area.left, area.right) - 4, std::min(area.top, area.bottom) - 4,
                 std::max(area.left, area.right) + 4, std::max(area.top, area.bottom) + 4};
         v.GetTool().AddDirtyRect(area, true);
       }},
  };
  size_t next = 0;
  for (const HeardOfMoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape& box = *m_spread[next++];
    if (c.inGroup) {
      const std::vector<CKVPaint*> paints{&box};
      m_document.BeginUserAction(true);
      ASSERT_NE(m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, paints), paints, *m_page, -1,
                                       false, true),
                nullptr);
      m_document.EndUserAction(false);
      view.InvalidateAll();
    }
    // A repaint of the box's own area first: the view has measured it where it was.
    view.InvalidateObjects({&box});
    view.UpdateDirtyArea();
    c.tell(view, box);
    m_document.BeginUserAction(true);
    box.MoveBy({310, 430}, nullptr);
    m_document.EndUserAction(false);
    c.tell(view, box);
    view.UpdateDirtyArea();
    ExpectWholeRepaintAgrees("after the move");
  }
}

}  // namespace
