// Undo and redo over random sequences of row edits, vertex drags, Combine, Join and Separate on a
// page of shapes, zero-length and self-crossing outlines among them: every step back or forth
// gives the page's shapes exactly as they were at that step, and no coordinate is ever NaN.
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "shape_ops_fixture.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

class ShapeMergeHistoryTest : public ShapeOpsFixture {
 protected:
  void SetUp() override {
    ShapeOpsFixture::SetUp();
    AddSection(*ShapeAt(1, {50, 50}), {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
    AddSection(*ShapeAt(2, {180, 50}), {{10, 10}, {10, 10}, {10, 10}});         // zero length
    AddSection(*ShapeAt(3, {50, 180}), {{0, 0}, {100, 100}, {100, 0}, {0, 100}, {0, 0}});  // bow tie
    CKVShape* twoParts = ShapeAt(4, {180, 180});
    AddSection(*twoParts, {{0, 0}, {40, 0}});
    AddSection(*twoParts, {{40, 3}, {90, 60}});
  }

  std::vector<CKVShape*> PageShapes() {
    std::vector<CKVShape*> shapes;
    for (const auto& child : document.page->Children()) {
      if (CKVShape* shape = child->AsShape()) shapes.push_back(shape);
    }
    return shapes;
  }

  // Each shape's dump, every value bit for bit: cells under a generated formula come back with
  // their recorded values, not re-evaluated from the formula's six-decimal constant.
  std::string DumpPage() {
    std::string out;
    for (CKVShape* shape : PageShapes()) {
      out += "#" + std::to_string(shape->GetId()) + " " + DumpShapeGeometry(*shape) + "\n";
    }
    return out;
  }

  int32_t Pick(int32_t count) {
    return std::uniform_int_distribution<int32_t>(0, count - 1)(m_random);
  }

  // One change of the page, in a user action of its own; what it does depends on the shapes
  // there are.
  void OneChange() {
    std::vector<CKVShape*> shapes = PageShapes();
    if (shapes.empty()) return;
    CKVShape& shape = *shapes[static_cast<size_t>(Pick(static_cast<int32_t>(shapes.size())))];
    CKVCommandHistory* history = &document.GetHistory();
    const int32_t op = Pick(5);
    m_log += std::to_string(op) + ":" + std::to_string(shape.GetId()) + " ";
    switch (op) {
      case 0:
      case 1:
        if (shapes.size() > 1) {
          CKVShape* other = shapes[static_cast<size_t>(Pick(static_cast<int32_t>(shapes.size())))];
          document.MergeShapes({&shape, other}, Pick(2) == 0, nullptr);
        }
        break;
      case 2:
        document.SeparateShapes({&shape}, nullptr);
        break;
      case 3: {
        CKVGeometry* section = shape.GetGeometry(0);
        if (section == nullptr || section->RowCount() < 2) break;
        const KVPointSelectionList vertex{{KVHandleHit::kVertex, 0, 1 + Pick(section->RowCount() - 1), 0}};
        document.BeginUserAction(true);
        if (shape.BeginDrag(history, nullptr, CKVShape::kDragVertices, &vertex, {0, 0}) != 0) {
          KVShapeDragInput step;
          step.vector = {static_cast<double>(Pick(41) - 20), static_cast<double>(Pick(41) - 20)};
          shape.Drag(step);
          shape.EndDrag(history, nullptr, &vertex);
        }
        document.EndUserAction(false);
        break;
      }
      default: {
        CKVGeometry* section = shape.GetGeometry(0);
        if (section == nullptr) break;
        document.BeginUserAction(true);
        if (section->RowCount() > 2 && Pick(2) == 0) {
          shape.DeleteGeometryRow(history, 0, 1 + Pick(section->RowCount() - 1), false, false);
        } else {
          shape.InsertGeometryRow(
              history, 0,
              std::make_unique<CKVLineSegment>(
                  kRowLineTo, nullptr,
                  KV_DPOINT{static_cast<double>(Pick(120)), static_cast<double>(Pick(120))}),
              CKVShape::kAppendRow, false, false);
        }
        document.EndUserAction(false);
        break;
      }
    }
  }

  const void* NewestStep() {
    CKVCommandHistory& history = document.GetHistory();
    const int32_t position = history.GetPosition();
    return position >= 0 ? history.GetSteps()[static_cast<size_t>(position)].get() : nullptr;
  }

  void RunHistory(uint32_t seed, int32_t rounds) {
    m_random.seed(seed);
    CKVCommandHistory& history = document.GetHistory();
    std::deque<std::string> states{DumpPage()};
    for (int32_t round = 0; round < rounds; ++round) {
      const int32_t choice = Pick(10);
      if (choice < 2 && history.CanUndo()) {
        m_log += "U ";
        ASSERT_TRUE(document.Undo());
      } else if (choice < 4 && history.CanRedo()) {
        m_log += "R ";
        ASSERT_TRUE(document.Redo());
      } else {
        const int32_t before = history.GetPosition();
        const void* newest = NewestStep();
        OneChange();
        // A full history drops its oldest step for the new one: the newest step tells.
        if (NewestStep() != newest) {
          states.resize(static_cast<size_t>(before + 2));
          states.push_back(DumpPage());
          while (states.size() > history.GetSteps().size() + 1) states.pop_front();
        }
      }
      ASSERT_EQ(states.size(), history.GetSteps().size() + 1) << "round " << round;
      const std::string page = DumpPage();
      ASSERT_EQ(page, states[static_cast<size_t>(history.GetPosition() + 1)])
          << "seed " << seed << " round " << round << " " << m_log;
      ASSERT_EQ(page.find("nan"), std::string::npos) << "seed " << seed << " round " << round;
      ASSERT_EQ(page.find("inf"), std::string::npos) << "seed " << seed << " round " << round;
    }
  }

  std::mt19937 m_random;
  std::string m_log;
};

class ShapeMergeHistorySeed : public ShapeMergeHistoryTest,
                              public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ShapeMergeHistorySeed, RandomMergesDragsAndEditsUndoAndRedoToEachStep) {
  RunHistory(GetParam(), 80);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, ShapeMergeHistorySeed, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
