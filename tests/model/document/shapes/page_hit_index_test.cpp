/*
 * Checks that a page finds the member under a point through its hit index just as a plain scan of
 * its members would. The page's own hit test takes the indexed way, and calling the base class
 * version by its qualified name takes the scan, which serves as the reference. Members are added,
 * moved, resized, reordered and removed between the questions, so the index has to keep up with
 * each change. Random layouts are compared at many points, and single tests cover groups, distant
 * members and points that are not ordinary numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <limits>
#include <random>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/document/drawing/page_hit_index.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

class PageHitIndexTest : public ::testing::Test {
 protected:
  // The new document must be initialised first, as that is what gives it the page fetched here.
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  // A filled rectangle centred on the pin, turned by `angle`.
  CKVShape* AddBox(CKVPaintOwner* owner, CKVMasterGroup& into, KV_DPOINT pin, double width,
                   double height, double angle = 0.0) {
    std::unique_ptr<CKVShape> shape =
        CKVShape::CreateShapeWithGeometry(owner, document.NewObjectId(), pin, width, height);
    CKVShape* added = shape.get();
    into.AppendPaint(std::move(shape));
    // The corners are given in the owner's coordinates: a pin at 100 with width 80 runs from 60 to
    // 140.
    added->BuildRectangleGeometry(pin.x - width / 2, pin.y - height / 2, pin.x + width / 2,
                                  pin.y + height / 2);
    added->GetFillPart().SetPattern(1);
    added->GetAngleCell().SetDouble(angle);
    // The frame is brought up to date last, after the geometry and the angle it depends on.
    added->UpdateLocalFrame();
    return added;
  }
  CKVShape* AddBox(KV_DPOINT pin, double width, double height, double angle = 0.0) {
    return AddBox(page, *page, pin, width, height, angle);
  }
  CKVPlaceObject* HitAt(double x, double y) { return page->HitTestMembersRect(tool, {x, y}); }
  CKVPlaceObject* HitAt(const CKVTool& with, KV_DPOINT p) {
    return page->HitTestMembersRect(with, p);
  }
  CKVPlaceObject* ScanAt(const CKVTool& with, KV_DPOINT p) {
    // Naming the base class switches off virtual dispatch, so this reaches the scan even though
    // the page has its own version.
    return page->CKVMasterGroup::HitTestMembersRect(with, p);
  }
  CKVPlaceObject* ScanAt(double x, double y) {
    return page->CKVMasterGroup::HitTestMembersRect(tool, {x, y});
  }
  template <class F>
  void InUserAction(F&& change) {
    // The change is enclosed in a user action and receives the document's history, so that it is
    // recorded in the way an edit is.
    document.BeginUserAction(true);
    change(&document.GetHistory());
    document.EndUserAction(false);
  }

  CKVDocument document;
  CKVPage* page = nullptr;
  CKVTool tool{254.0, 254.0, nullptr};  // one pixel a model unit: tolerance 4.4
};

// The boxes span 60 to 140 and 90 to 170 across, so x = 80 meets only the lower one and x = 120
// meets both. There the order decides, and it must be followed after each move to the back or the
// front.
TEST_F(PageHitIndexTest, TopmostOfOverlappingMembersAndZOrderMoves) {
  CKVShape* lower = AddBox({100, 100}, 80, 80);
  CKVShape* upper = AddBox({130, 100}, 80, 80);
  EXPECT_EQ(HitAt(80, 100), lower);
  EXPECT_EQ(HitAt(120, 100), upper);
  EXPECT_EQ(HitAt(400, 400), nullptr);
  page->SendToBack(nullptr, {upper});
  EXPECT_EQ(HitAt(120, 100), lower);
  page->BringToFront(nullptr, {upper});
  EXPECT_EQ(HitAt(120, 100), upper);
}

TEST_F(PageHitIndexTest, FollowsMovesAdditionsAndRemovals) {
  CKVShape* box = AddBox({100, 100}, 40, 40);
  ASSERT_EQ(HitAt(100, 100), box);
  InUserAction([&](CKVCommandHistory* history) { box->MovePinToWorld(600, 300, history); });
  EXPECT_EQ(HitAt(100, 100), nullptr);
  EXPECT_EQ(HitAt(600, 300), box);

  // A plain paint answers from its frame alone, which follows its size.
  auto owned = std::make_unique<CKVPaint>(page, document.NewObjectId(), KV_DPOINT{300, 600}, 40, 40);
  CKVPaint* frame = owned.get();
  page->AppendPaint(std::move(owned));
  frame->UpdateLocalFrame();
  // The point lies 60 to the right of the pin, outside a frame 40 wide. After the width grows to
  // 200, a point 90 to the right is inside, which the index can only know if it notices the change
  // of size.
  EXPECT_EQ(HitAt(360, 600), nullptr);
  InUserAction([&](CKVCommandHistory* history) { frame->SetWidth(history, 200); });
  EXPECT_EQ(HitAt(390, 600), frame);

  CKVShape* added = AddBox({1000, 1000}, 20, 20);
  EXPECT_EQ(HitAt(1000, 1000), added);
  std::unique_ptr<CKVPaint> taken;
  // The paint is handed back in `taken` and still exists, so the page must stop finding it because
  // it was removed, not because it was destroyed.
  page->RemovePaint(added, taken);
  EXPECT_EQ(HitAt(1000, 1000), nullptr);
  taken->Clear(false);
}

TEST_F(PageHitIndexTest, GroupAreaTakesInItsMembers) {
  std::unique_ptr<CKVGroup> owned = CKVGroup::CreateGroup(page, document.NewObjectId(),
                                                          {100, 100}, 100, 100);
  CKVGroup* group = owned.get();
  page->AppendPaint(std::move(owned));
  group->UpdateLocalFrame();
  // Member coordinates are the group's local frame (origin at its top-left corner).
  AddBox(group, *group, {250, 50}, 20, 20);
  const KV_DRECT area = KVPageHitIndex::MeasureArea(*group);
  // The group's local origin is at (50, 50), so the member at local x 250 with width 20 ends at 50
  // + 250 + 10 = 310. It reaches past the group only on the right, and the other three sides stay
  // those of the group's own frame.
  EXPECT_DOUBLE_EQ(area.left, 50);
  EXPECT_DOUBLE_EQ(area.top, 50);
  EXPECT_GE(area.right, 310);
  EXPECT_DOUBLE_EQ(area.bottom, 150);
}

TEST_F(PageHitIndexTest, AgreesWithAScanOfEveryMember) {
  // The fixed seed makes a failure repeatable. The same generator also supplies the points, so the
  // second comparison asks at other places than the first.
  std::mt19937 random(20261217);
  std::uniform_real_distribution<double> position(0.0, 1000.0);
  std::uniform_real_distribution<double> size(5.0, 90.0);
  std::uniform_real_distribution<double> turn(0.0, 3.0);
  std::vector<CKVShape*> shapes;
  for (int i = 0; i < 120; ++i) {
    shapes.push_back(AddBox({position(random), position(random)}, size(random), size(random),
                            i % 3 == 0 ? turn(random) : 0.0));
  }
  AddBox({500, 500}, 950, 30);  // wider than the buckets
  auto compare = [&](const char* stage) {
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
      const double x = position(random), y = position(random);
      CKVPlaceObject* expected = ScanAt(x, y);
      // A failed assertion leaves only the lambda, so the second stage still runs after a failure
      // in the first.
      ASSERT_EQ(HitAt(x, y), expected) << stage << " at " << x << ", " << y;
      if (expected != nullptr) ++hits;
    }
    EXPECT_GT(hits, 60) << stage;  // the points do meet shapes, so the comparison means something
  };
  compare("as built");
  InUserAction([&](CKVCommandHistory* history) {
    // Every fourth shape is moved, and below every ninth from number 2 is removed. The index has
    // answered 600 questions by then, so outdated entries would show up as wrong hits.
    for (int i = 0; i < 120; i += 4) shapes[i]->MovePinToWorld(position(random), position(random), history);
  });
  page->BringToFront(nullptr, {shapes[1], shapes[7]});
  for (int i = 2; i < 120; i += 9) {
    std::unique_ptr<CKVPaint> taken;
    page->RemovePaint(shapes[i], taken);
    taken->Clear(false);
  }
  compare("after moves, a reorder and removals");
}

// Lines (their frames turn with them), turned and flipped shapes, unfilled shapes whose text
// reaches past their frame, and a group, asked at zooms whose tolerances grow, shrink and pass
// what the buckets take: the index answers as a scan of every member does.
TEST_F(PageHitIndexTest, AgreesWithAScanForLinesTextsAndEveryZoom) {
  kvtest::FixedMeasurePort port;
  // The port replaces text measuring, and cached metrics are dropped so that none measured another
  // way are used. Both are undone at the end, because the port is a local object and the drawing
  // context must not keep a pointer to it.
  DrawContext().measurePort = &port;
  TheFontMetricsCache().Forget();
  std::mt19937 random(20);
  std::uniform_real_distribution<double> position(50.0, 950.0);
  std::uniform_real_distribution<double> size(6.0, 60.0);
  std::uniform_real_distribution<double> turn(-3.0, 3.0);
  std::vector<CKVPaint*> members;
  for (int i = 0; i < 90; ++i) {
    const KV_DPOINT at{position(random), position(random)};
    const double length = size(random);
    switch (i % 4) {
      case 0: {
        std::unique_ptr<CKVShape> owned =
            CKVShape::CreateShapeWithGeometry(page, document.NewObjectId(), at, length, length);
        CKVShape* line = owned.get();
        page->AppendPaint(std::move(owned));
        const double angle = turn(random);
        // The line starts at the pin and runs `length` along a random angle, so it may point in
        // any direction from there. Every second line has weight 3 and the others 0.
        line->BuildLineGeometry(at, {at.x + length * std::cos(angle),
                                     at.y + length * std::sin(angle)});
        line->GetLinePart().SetWeight(i % 8 == 0 ? 3 : 0);
        line->UpdateLocalFrame();
        members.push_back(line);
        break;
      }
      case 1: {
        CKVShape* box = AddBox(at, length, length / 2, turn(random));
        // The flips follow the remainders by 3 and by 5, so the boxes include unflipped ones, ones
        // flipped one way and, as with i = 45, ones flipped both ways.
        box->GetFlipXCell().SetValue(i % 3 == 0);
        box->GetFlipYCell().SetValue(i % 5 == 0);
        box->UpdateLocalFrame();
        members.push_back(box);
        break;
      }
      case 2: {
        CKVShape* labelled = AddBox(at, length, length, i % 3 == 0 ? turn(random) : 0.0);
        // Without a fill the inside no longer answers as a filled area does, so the outline and
        // the text come into play.
        labelled->GetFillPart().SetPattern(0);
        CKVText* text = labelled->GetTextBlock();
        text->GetCharacterRow(0)->m_size.SetValue(12);
        const std::u16string chars = u"WW ab";
        text->SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
        text->UpdateLocalFrame();
        members.push_back(labelled);
        break;
      }
      default: {
        std::unique_ptr<CKVGroup> owned =
            CKVGroup::CreateGroup(page, document.NewObjectId(), at, length, length);
        CKVGroup* group = owned.get();
        page->AppendPaint(std::move(owned));
        group->UpdateLocalFrame();
        // The member's pin is in the group's local frame, so half the length puts it in the middle
        // of the group.
        AddBox(group, *group, {length / 2, length / 2}, length / 2, length / 2);
        members.push_back(group);
        break;
      }
    }
  }
  std::uniform_int_distribution<size_t> pick(0, members.size() - 1);
  std::uniform_real_distribution<double> offset(-1.0, 1.0);
  // 4.4 units at zoom 1; at zoom 40 the tolerance passes half a bucket.
  for (double zoom : {1.0, 0.25, 4.0, 40.0, 1.0}) {
    CKVTool zoomed{254.0, 254.0, nullptr};
    zoomed.SetZoom(zoom, 1.0);
    int hits = 0;
    for (int i = 0; i < 800; ++i) {
      // Points near a member's area, where the pick boxes and the members' own tests part.
      const KV_DRECT area = KVPageHitIndex::MeasureArea(*members[pick(random)]);
      // The points spread past the area by 10 plus twice the tolerance, which is 10 + 8.8 = 18.8
      // at zoom 1. That gives near misses as well as hits.
      const double reach = 10.0 + 2.0 * zoomed.GetHitTolerance().x;
      const double halfWidth = (area.right - area.left) / 2 + reach;
      const double halfHeight = (area.bottom - area.top) / 2 + reach;
      const KV_DPOINT p{(area.left + area.right) / 2 + offset(random) * halfWidth,
                        (area.top + area.bottom) / 2 + offset(random) * halfHeight};
      CKVPlaceObject* expected = ScanAt(zoomed, p);
      ASSERT_EQ(HitAt(zoomed, p), expected) << "zoom " << zoom << " at " << p.x << ", " << p.y;
      if (expected != nullptr) ++hits;
    }
    // More than 80 of the 800 points must meet a member, otherwise agreement could come from both
    // ways finding nothing.
    EXPECT_GT(hits, 80) << zoom;
  }
  DrawContext().measurePort = nullptr;
  TheFontMetricsCache().Forget();
}

TEST_F(PageHitIndexTest, FarApartMembersAreFoundWithoutAHugeGrid) {
  CKVShape* near = AddBox({100, 100}, 20, 20);
  CKVShape* far = AddBox({4.0e7, 3.0e7}, 20, 20);
  EXPECT_EQ(HitAt(100, 100), near);
  EXPECT_EQ(HitAt(4.0e7, 3.0e7), far);
  // The point halfway between the two boxes lies in the wide empty stretch and has to be answered
  // with nothing.
  EXPECT_EQ(HitAt(2.0e7, 1.5e7), nullptr);
}

TEST_F(PageHitIndexTest, UnusualPointsFindNothing) {
  AddBox({100, 100}, 40, 40);
  // None of these values fits an integer type, so such a point cannot simply be converted to a
  // bucket number. It has to come back as a miss although a box exists at y = 100.
  for (double v : {std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
    EXPECT_EQ(HitAt(v, 100), nullptr) << v;
  }
}

}  // namespace
