// Combine, Join and Separate run by the document as one user action: the sources leave, the new
// shapes arrive, and one undo brings back exactly what was there.
#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "shape_ops_fixture.h"

namespace {

using MergeResult = CKVDocument::ShapeMergeResult;

// Runs Combine, Join and Separate on a document's page and checks the members, the outlines and
// the undo history after each step. The helpers place shapes, list the page's members in order and
// read all section points back in page coordinates. The tests take such a snapshot before the
// command and compare it after the command, after undo and after redo. Members are compared by
// address, so an undo must bring back the very same objects in the same order, not equal copies.
class ShapeMergeCommandTest : public ShapeOpsFixture {
 protected:
  // The shape is 100 by 100 with its local point (50, 50) pinned at page (50, 50), so local and
  // page coordinates coincide: a point given as (105, 3) lies at (105, 3) on the page.
  CKVShape* Path(int32_t id, std::initializer_list<KV_DPOINT> pagePoints) {
    CKVShape* shape = ShapeAt(id, {50, 50});
    AddSection(*shape, pagePoints);
    return shape;
  }

  std::vector<CKVPaint*> Members() {
    std::vector<CKVPaint*> members;
    for (const auto& child : document.page->Children()) members.push_back(child.get());
    return members;
  }

  // Every section of every shape on the page, in page points.
  std::vector<std::vector<KV_DPOINT>> PageOutlines() {
    std::vector<std::vector<KV_DPOINT>> outlines;
    for (CKVPaint* paint : Members()) {
      CKVShape* shape = paint->AsShape();
      // A member that is not a shape yields null and adds no outline.
      for (int32_t s = 0; shape != nullptr && s < shape->GetGeometryCount(); ++s) {
        outlines.push_back(WorldPoints(*shape, s));
      }
    }
    return outlines;
  }

  static void ExpectSameOutlines(const std::vector<std::vector<KV_DPOINT>>& actual,
                                 const std::vector<std::vector<KV_DPOINT>>& expected) {
    // The sizes are asserted first because the loops index both lists by the actual one. A failed
    // assertion leaves this helper but not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t s = 0; s < actual.size(); ++s) {
      ASSERT_EQ(actual[s].size(), expected[s].size()) << "section " << s;
      for (size_t i = 0; i < actual[s].size(); ++i) {
        EXPECT_NEAR(actual[s][i].x, expected[s][i].x, 1e-6) << s << "/" << i;
        EXPECT_NEAR(actual[s][i].y, expected[s][i].y, 1e-6) << s << "/" << i;
      }
    }
  }
};

class ShapeMergeKindTest : public ShapeMergeCommandTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(ShapeMergeKindTest, TheSourcesAreReplacedInOneUndoableAction) {
  const bool join = GetParam();
  CKVShape* a = Path(1, {{0, 0}, {100, 0}});
  // Starts about 5.8 units from the end of the first line, at (105, 3) against (100, 0): near
  // enough for Join to treat the two ends as one.
  CKVShape* b = Path(2, {{105, 3}, {200, 0}});
  CKVShape* square = Path(3, {{0, 50}, {40, 50}, {40, 90}, {0, 50}});
  const std::vector<CKVPaint*> before = Members();
  const auto outlinesBefore = PageOutlines();

  CKVShape* merged = nullptr;
  ASSERT_EQ(document.MergeShapes({a, b, square}, join, &merged), MergeResult::kDone);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(Members(), (std::vector<CKVPaint*>{merged}));
  EXPECT_EQ(document.FindObjectById(1), nullptr);
  // Join runs the two lines on into one path; the closed square stays a section of its own.
  ASSERT_EQ(merged->GetGeometryCount(), join ? 2 : 3);
  if (join) {
    // The second line's start (105, 3) is gone: the joined path keeps the first line's end (100,
    // 0) and goes straight on to (200, 0).
    ExpectPoints(WorldPoints(*merged, 0), {{0, 0}, {100, 0}, {200, 0}});
  } else {
    ExpectSameOutlines(PageOutlines(), outlinesBefore);
  }
  // The frame was fitted to the rows it holds.
  EXPECT_NEAR(merged->GetWidthCell().GetDouble(), 200, 1e-6);
  // The rows span x from 0 to 200 and y from 0 to 90, the far corner of the square.
  EXPECT_NEAR(merged->GetHeightCell().GetDouble(), 90, 1e-6);
  const auto outlinesAfter = PageOutlines();

  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(), before);
  EXPECT_EQ(document.FindObjectById(1), a);
  ExpectSameOutlines(PageOutlines(), outlinesBefore);
  ASSERT_TRUE(document.Redo());
  ASSERT_EQ(Members().size(), 1u);
  ExpectSameOutlines(PageOutlines(), outlinesAfter);
  // One user action: a single undo goes back to the start.
  ASSERT_TRUE(document.Undo());
  // Path adds its shapes without undo, so the merge is the one step in the history and nothing is
  // left to undo.
  EXPECT_FALSE(document.Undo());
}

INSTANTIATE_TEST_SUITE_P(CombineOrJoin, ShapeMergeKindTest, ::testing::Bool());

TEST_F(ShapeMergeCommandTest, SeparateSplitsShapesOfSeveralSectionsOnly) {
  CKVShape* single = Path(1, {{0, 0}, {10, 10}});
  // The turn of 0.3 makes the outline check cover the parts' placement too: each part keeps the
  // angle and still has to land on the same page points.
  CKVShape* source = ShapeAt(2, {300, 200}, 0.3);
  AddSection(*source, {{0, 0}, {40, 0}, {40, 30}});
  AddSection(*source, {{60, 60}, {100, 60}, {100, 100}, {60, 60}});
  AddSection(*source, {{10, 90}, {30, 70}});
  const auto outlinesBefore = PageOutlines();

  std::vector<CKVShape*> parts;
  ASSERT_EQ(document.SeparateShapes({single, source}, &parts), MergeResult::kDone);
  ASSERT_EQ(parts.size(), 3u);
  // The shape with one section stays where it was, and the parts take the source's place in the
  // order of its sections.
  EXPECT_EQ(Members(), (std::vector<CKVPaint*>{single, parts[0], parts[1], parts[2]}));
  ExpectSameOutlines(PageOutlines(), outlinesBefore);
  for (CKVShape* part : parts) EXPECT_NEAR(part->GetAngleCell().GetDouble(), 0.3, 1e-12);

  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(), (std::vector<CKVPaint*>{single, source}));
  EXPECT_EQ(source->GetGeometryCount(), 3);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(Members().size(), 4u);
  ExpectSameOutlines(PageOutlines(), outlinesBefore);

  // Nothing of several sections: nothing is done and nothing recorded.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.SeparateShapes({single}, &parts), MergeResult::kNothing);
  EXPECT_TRUE(parts.empty());
  // Redo still works, so the call that did nothing has not thrown away the step undone before it.
  ASSERT_TRUE(document.Redo());
}

TEST_F(ShapeMergeCommandTest, ALockedSelectionOrNoShapeChangesNothing) {
  CKVShape* a = Path(1, {{0, 0}, {100, 0}});
  CKVShape* b = Path(2, {{100, 0}, {200, 0}});
  // The second section gives Separate something to split, so its refusal below comes from the lock
  // and not from a lack of sections.
  AddSection(*b, {{0, 50}, {10, 50}});
  ASSERT_TRUE(b->SetLock(nullptr, kPropLockDelete, true));
  const std::vector<CKVPaint*> before = Members();
  // Both results start out filled, which shows that a refused command clears them instead of
  // leaving old pointers behind.
  CKVShape* merged = a;
  std::vector<CKVShape*> parts{a};
  EXPECT_EQ(document.MergeShapes({a, b}, false, &merged), MergeResult::kLocked);
  EXPECT_EQ(merged, nullptr);
  EXPECT_EQ(document.MergeShapes({a, b}, true, nullptr), MergeResult::kLocked);
  EXPECT_EQ(document.SeparateShapes({b}, &parts), MergeResult::kLocked);
  EXPECT_TRUE(parts.empty());
  EXPECT_EQ(document.MergeShapes({}, false, nullptr), MergeResult::kNothing);
  EXPECT_EQ(Members(), before);
  EXPECT_FALSE(document.Undo());
}

}  // namespace
