// A placed object held by nothing, with the placed library alone: its handles and flips need no
// drawable, page or document.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/cells/property_ids.h"
#include "model/placed/place_object.h"

namespace {

// A placed object that is nothing more: never stored.
class BarePlacedObject final : public CKVPlaceObject {
 public:
  using CKVPlaceObject::CKVPlaceObject;
  ~BarePlacedObject() override { Clear(false); }
  void Serialize(CKVBinArch&) override {}
};

// A placed object whose kind keeps a FlipX lock, as drawables do.
class FlipLockedObject final : public CKVPlaceObject {
 public:
  using CKVPlaceObject::CKVPlaceObject;
  ~FlipLockedObject() override { Clear(false); }
  void Serialize(CKVBinArch&) override {}
  CKVBoolProp* GetLockCell(KVPropertyId id) override { return id == kPropLockFlipX ? &lockFlipX : nullptr; }
  CKVBoolProp lockFlipX;
};

TEST(PlacementStepsTest, HandlesGoRoundTheFrameFromItsOrigin) {
  struct HandleCase {
    int32_t handle;
    KV_DPOINT point;
  };
  const HandleCase cases[] = {{0, {0.0, 0.0}},  {1, {5.0, 0.0}}, {2, {10.0, 0.0}}, {3, {10.0, 2.0}},
                              {4, {10.0, 4.0}}, {5, {5.0, 4.0}}, {6, {0.0, 4.0}},  {7, {0.0, 2.0}},
                              // Anything else is the origin.
                              {8, {0.0, 0.0}},  {-1, {0.0, 0.0}}};
  BarePlacedObject object(nullptr, {20.0, 30.0}, 10.0, 4.0);
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(c.handle);
    const KV_DPOINT point = object.GetHandlePoint(c.handle);
    EXPECT_DOUBLE_EQ(point.x, c.point.x);
    EXPECT_DOUBLE_EQ(point.y, c.point.y);
  }
}

TEST(PlacementStepsTest, FlipTurnsTheAngleOnlyWhenAsked) {
  struct FlipCase {
    bool horizontal;
    bool angleToo;
    double angleAfter;
  };
  const FlipCase cases[] = {{true, true, -0.5}, {true, false, 0.5}, {false, true, -0.5}, {false, false, 0.5}};
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << ", angle too " << c.angleToo);
    BarePlacedObject object(nullptr, {20.0, 30.0}, 10.0, 4.0);
    object.GetAngleCell().SetDouble(0.5);
    const bool flipped = c.horizontal ? object.FlipHorizontal(nullptr, c.angleToo)
                                      : object.FlipVertical(nullptr, c.angleToo);
    ASSERT_TRUE(flipped);
    EXPECT_EQ(object.GetFlipXCell().GetBool(), c.horizontal);
    EXPECT_EQ(object.GetFlipYCell().GetBool(), !c.horizontal);
    EXPECT_DOUBLE_EQ(object.GetAngleCell().GetDouble(), c.angleAfter);
    // A second flip puts the flag back.
    c.horizontal ? object.FlipHorizontal(nullptr, false) : object.FlipVertical(nullptr, false);
    EXPECT_FALSE(c.horizontal ? object.GetFlipXCell().GetBool() : object.GetFlipYCell().GetBool());
  }
}

TEST(PlacementStepsTest, FlipsAskTheKindForItsLocks) {
  FlipLockedObject object(nullptr, {20.0, 30.0}, 10.0, 4.0);
  object.lockFlipX.SetBool(true);
  EXPECT_FALSE(object.FlipHorizontal(nullptr, false));
  EXPECT_FALSE(object.GetFlipXCell().GetBool());
  // The other axis has no lock.
  EXPECT_TRUE(object.FlipVertical(nullptr, false));
  EXPECT_TRUE(object.GetFlipYCell().GetBool());
  object.lockFlipX.SetBool(false);
  EXPECT_TRUE(object.FlipHorizontal(nullptr, false));
  EXPECT_TRUE(object.GetFlipXCell().GetBool());
}

}  // namespace
