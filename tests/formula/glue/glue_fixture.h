// A document with real shapes, groups and connectors on its first page, the formula engine
// installed, and user actions run the way the view runs them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "../fake_model.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/connectors/connector.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/place_object.h"

class GlueFixture : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormulaEngine(); }

  // A paint of kind T in the container (the page when null) with its placement and id.
  template <class T = CKVShape>
  T* Add(int32_t id, KV_DPOINT pin, double width, double height, CKVMasterGroup* container = nullptr,
         double angle = 0.0) {
    if (container == nullptr) container = document.page;
    auto owned = std::make_unique<T>(container);
    owned->SetId(id);
    // Without a line and a shadow a drawable's frame is the placement's own box (both widen it).
    if constexpr (std::is_base_of_v<CKVDrawPaint, T>) {
      owned->GetLinePart().SetPattern(0);
      owned->GetShadowPart().SetPattern(0);
    }
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = width;
    placement.height = height;
    placement.angle = angle;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    owned->SetPlacementDirect(placement);
    T* raw = owned.get();
    container->AppendPaint(std::move(owned));
    raw->Initialize();
    return raw;
  }

  CKVGroup* AddGroup(int32_t id, KV_DPOINT pin, double width, double height, double angle,
                     CKVMasterGroup* container = nullptr) {
    return Add<CKVGroup>(id, pin, width, height, container, angle);
  }

  // A connector from `begin` to `end` (parent coordinates).
  CKVConnector* AddConnector(int32_t id, KV_DPOINT begin, KV_DPOINT end, CKVMasterGroup* container = nullptr) {
    CKVConnector* connector = Add<CKVConnector>(id, {0, 0}, 0, 0, container);
    connector->InitEndPoints(begin.x, begin.y, end.x, end.y);
    return connector;
  }

  // Runs the step inside one user action, recalculating when it closes.
  void Act(const std::function<void(CKVCommandHistory*)>& step) {
    document.BeginUserAction(true);
    step(&document.GetHistory());
    document.EndUserAction(false);
  }

  static KV_DPOINT EndOf(CKVPlaceObject& object) {
    return {object.GetEndPoints()->endX.GetDouble(), object.GetEndPoints()->endY.GetDouble()};
  }
  static KV_DPOINT BeginOf(CKVPlaceObject& object) {
    return {object.GetEndPoints()->beginX.GetDouble(), object.GetEndPoints()->beginY.GetDouble()};
  }
  static std::u16string TextOf(CKVSIOwner& owner, CKVProperty& cell) {
    std::u16string text;
    owner.GetCellFormulaText(&cell, text);
    return text;
  }

  // Gives the cell a guarded formula (setters leave it alone) and its value.
  static void Protect(CKVSIOwner& owner, CKVProperty& cell, const std::u16string& value) {
    const std::u16string text = u"=" + value;
    ASSERT_TRUE(owner.SetFormula(nullptr, &cell, owner.FindPropertyIdOfCell(&cell), &text, true));
    cell.MarkStale();
    cell.Recalculate();
    ASSERT_TRUE(cell.IsValueLocked());
  }

  FakeDocument document;
};

inline KV_DPOINT Pt(double x, double y) { return {x, y}; }

#define EXPECT_POINT_NEAR(actual, expected)            \
  do {                                                 \
    KV_DPOINT pointSeen = (actual), pointWanted = (expected);          \
    EXPECT_NEAR(pointSeen.x, pointWanted.x, 1e-6) << "x";              \
    EXPECT_NEAR(pointSeen.y, pointWanted.y, 1e-6) << "y";              \
  } while (false)
