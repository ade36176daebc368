// The four chart styles on small trees: positions, sizes and connector routes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "wizards/chart/tree_nodes.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/layout/draw_layout.h"
#include "wizards/layout/layout_ops.h"

namespace kvwiz {
namespace {

// Builds small node trees by hand, runs a layout on them and checks the coordinates that come out.
// Child hangs a new node under a parent, LayoutChart or LayoutNode writes positions into the tree,
// and drawing turns the positioned nodes into shapes and connectors on a MemoryPaper, where the
// tests read them back. Drawing needs a finished layout, so the test that calls LayoutNode and
// then draws does so in that order. KindNode lets a test choose what Kind() reports; only the
// network test uses values other than 0.
class KindNode : public TreeLayout {
 public:
  KindNode(bool leaf, int32_t number, int32_t side, int32_t kind)
      : TreeLayout(leaf, number, side, side), m_kind(kind) {}
  int32_t Kind() const override { return m_kind; }

 private:
  int32_t m_kind;
};

TreeLayout* Child(TreeLayout& parent, bool leaf, int32_t number, int32_t kind = 0,
                  int32_t side = 368) {
  // One side length serves as both width and height. No test deletes the node; the returned
  // pointer only serves to hang further nodes below it.
  auto* node = new KindNode(leaf, number, side, kind);
  // A parent that still reports itself as a leaf is switched to an inner node before one of its
  // child lists is used.
  if (parent.IsLeaf()) parent.children.MakeInner();
  (leaf ? parent.Leaves() : parent.Branches()).push_back(node);
  return node;
}

TEST(ChartLayoutTest, SingleNodeChartIsOneShapeAtTheOrigin) {
  for (auto style : {ChartLayout::kTree, ChartLayout::kFlowchart, ChartLayout::kCircular}) {
    TreeLayout root(true, 1, 184, 184);
    // A fresh paper per style keeps the count at one; shapes of an earlier style would add to it.
    MemoryPaper paper;
    LayoutChart(root, style, kOutputMemoryPaper, &paper, MemoryShapeFactory());
    ASSERT_EQ(paper.shapes.size(), 1u);
    EXPECT_EQ(paper.shapes[0]->x, 0);
    EXPECT_EQ(paper.shapes[0]->y, 0);
    EXPECT_EQ(paper.shapes[0]->width, 184);
    EXPECT_TRUE(paper.connectors.empty());
  }
}

TEST(ChartLayoutTest, TreeCentresTheParentOverItsLeaves) {
  TreeLayout root(false, 1, 368, 368);
  for (int32_t i = 2; i <= 4; ++i) Child(root, true, i);
  MemoryPaper paper;
  LayoutChart(root, ChartLayout::kTree, kOutputMemoryPaper, &paper, MemoryShapeFactory());
  const int32_t w = 368;
  // Three leaves make a row of 3 * 368 = 1104, so the centred parent starts at (1104 - 368) / 2 =
  // 368, which happens to equal w. The row begins directly below the parent, without a gap.
  EXPECT_EQ(root.ownX, w);
  EXPECT_EQ(root.contentY, w);
  ASSERT_EQ(paper.shapes.size(), 4u);
  EXPECT_EQ(paper.shapes[0]->x, w);  // the parent
  // Shape 0 is the parent, so leaf i is shape i + 1. The leaves keep the order in which they were
  // added, at x = 0, 368 and 736.
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(paper.shapes[size_t(i) + 1]->x, i * w);
    EXPECT_EQ(paper.shapes[size_t(i) + 1]->y, w);
  }
  ASSERT_EQ(paper.connectors.size(), 3u);
  for (const auto& line : paper.connectors) {
    ASSERT_EQ(line->route.size(), 2u);
    EXPECT_EQ(line->route[0].y, w / 2);
    // The three routes join at one point half a node below the parent's top-left corner. Connector
    // ends are measured from such corners, not from node centres.
    EXPECT_EQ(line->route[1], (LayoutPoint{w, w / 2}));
    EXPECT_EQ(line->begin, (LayoutPoint{w, 0}));
  }
  // The positioned clones form the same tree.
  ASSERT_NE(paper.Root(), nullptr);
  EXPECT_EQ(paper.Root()->Leaves().size(), 3u);
}

std::vector<std::vector<int32_t>> RowWidths(const std::vector<Layer>& rows) {
  std::vector<std::vector<int32_t>> widths;
  for (const Layer& row : rows) {
    widths.emplace_back();
    for (const RowItem& item : row.Items()) widths.back().push_back(item.width);
  }
  return widths;
}

TEST(ChartLayoutTest, WrapRowsFillsRowsUpToTheLimitWidestFirst) {
  MaxMinRatioParam flowchart(0.2, 1.0);
  Layer five;
  for (int32_t width : {400, 300, 300, 200, 100}) five.Add({width, 100, nullptr});
  // The first pass takes 400 + 300 = 700, skips 300 (1000) and 200 (900), then still fits 100 for
  // 800. The second pass takes what was left, so a skipped item does not end a row.
  EXPECT_EQ(RowWidths(WrapRows(five, &flowchart)),
            (std::vector<std::vector<int32_t>>{{400, 300, 100}, {300, 200}}));

  // The limit comes out as 806: an item that wide never fits and ends in a row of its own,
  // after the empty row of the pass that moved nothing.
  Layer wide;
  wide.Add({806, 1, nullptr});
  wide.Add({100, 1, nullptr});
  EXPECT_EQ(RowWidths(WrapRows(wide, &flowchart)),
            (std::vector<std::vector<int32_t>>{{100}, {}, {806}}));
  EXPECT_TRUE(WrapRows(Layer(), &flowchart).empty());
}

TEST(ChartLayoutTest, CircularPutsLeavesOnOneCircleAroundTheParent) {
  TreeLayout root(false, 1, 368, 368);
  for (int32_t i = 2; i <= 9; ++i) Child(root, true, i);
  LayoutNode(root, CircularStyle());
  EXPECT_EQ(root.contentX, 0);
  EXPECT_EQ(root.contentY, 0);
  EXPECT_EQ(root.contentWidth, root.contentHeight);
  EXPECT_EQ(root.contentWidth % 2, 0);
  // Each leaf lies at the same distance from the parent's corner point, give or take the
  // rounding of each coordinate.
  const double cx = root.ownX, cy = root.ownY;
  const TreeLayout* first = root.Leaves().front();
  // Corners can stand in for centres because parent and leaves are equal squares: the shift from
  // corner to centre is the same for both and cancels out.
  const double radius = std::hypot(first->x - cx, first->y - cy);
  EXPECT_GT(radius, 368);
  for (const TreeLayout* leaf : root.Leaves())
    EXPECT_NEAR(std::hypot(leaf->x - cx, leaf->y - cy), radius, 2.5);
}

TEST(ChartLayoutTest, NetworkStacksServersAndSpreadsTheirShares) {
  TreeLayout domain(false, 1, 368, 368);
  for (int32_t s = 0; s < 2; ++s) {
    // Pass s numbers its server 2 + 3s and the leaves 3 + 3s and 4 + 3s, giving servers 2 and 5
    // and leaves 3, 4, 6 and 7. The lookups below repeat these formulas.
    TreeLayout* server = Child(domain, false, 2 + 3 * s, 31);
    Child(*server, true, 3 + 3 * s, 32);
    Child(*server, true, 4 + 3 * s, 34);
  }
  LayoutNode(domain, NetworkStyleFor(domain));
  MemoryPaper paper;
  DrawLayout(domain, MemoryShapeFactory(), kOutputMemoryPaper, &paper);
  ASSERT_EQ(paper.shapes.size(), 7u);
  // Looks a shape up by node number, so the checks don't depend on drawing order. An unknown
  // number is recorded as a failure and shape 0 is returned to satisfy the reference; the size
  // assertion above guarantees that it exists.
  auto shapeOf = [&](int32_t number) -> const MemoryShape& {
    for (const auto& shape : paper.shapes)
      if (shape->node->NodeNumber() == number) return *shape;
    ADD_FAILURE() << number;
    return *paper.shapes[0];
  };
  const MemoryShape& first = shapeOf(2);
  const MemoryShape& second = shapeOf(5);
  EXPECT_EQ(first.x, second.x);  // one below the other
  EXPECT_GT(second.y, first.y);
  for (int32_t s = 0; s < 2; ++s) {
    const MemoryShape& server = shapeOf(2 + 3 * s);
    const MemoryShape& disk = shapeOf(3 + 3 * s);
    const MemoryShape& printer = shapeOf(4 + 3 * s);
    EXPECT_EQ(disk.y, printer.y);  // side by side
    EXPECT_EQ(disk.y, server.y + 368);
    EXPECT_GT(disk.x, server.x);   // to its right
    EXPECT_EQ(printer.x, disk.x + 368);
  }
  // Seven nodes in one tree have six parent-child links, with one connector for each.
  EXPECT_EQ(paper.connectors.size(), 6u);
}

TEST(ChartLayoutTest, DeepChainsLayOutAndDrawWithoutRecursion) {
  TreeLayout root(false, 1, 10, 10);
  TreeLayout* tail = &root;
  // Adds branches 2 to 49999, each below the previous one; with the root and the final leaf that
  // makes 50000 levels. One stack frame per level would risk exhausting the stack.
  for (int32_t i = 2; i < 50000; ++i) tail = Child(*tail, false, i, 0, 10);
  Child(*tail, true, 50000, 0, 10);
  MemoryPaper paper;
  LayoutChart(root, ChartLayout::kTree, kOutputMemoryPaper, &paper, MemoryShapeFactory());
  EXPECT_EQ(paper.shapes.size(), 50000u);
  EXPECT_EQ(root.boxHeight, 50000 * 10);
}

}  // namespace
}  // namespace kvwiz
