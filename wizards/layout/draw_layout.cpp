/*
 * Places a chart tree with the chosen style and turns the result into shapes and connectors.
 * LayoutChart picks the LayoutOps, lets LayoutNode fill in the positions and then calls
 * DrawLayout, which only reads them. Positions in the tree are relative to the parent, so
 * DrawLayout carries each node's absolute origin down on its own stack.
 */
#include "wizards/layout/draw_layout.h"

#include <vector>

#include "wizards/chart/tree_nodes.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/layout/layout_ops.h"

namespace kvwiz {
namespace {

// Route points are relative to the parent's box. Moving a copy leaves the tree unchanged.
std::vector<LayoutPoint> RouteMovedBy(const std::vector<LayoutPoint>& route, int32_t dx,
                                      int32_t dy) {
  std::vector<LayoutPoint> moved = route;
  for (LayoutPoint& point : moved) {
    point.x += dx;
    point.y += dy;
  }
  return moved;
}

// Takes over the drawable and destroys it once it has been added, while the route it was made from
// is still alive.
void Emit(std::unique_ptr<Drawable> drawable, int32_t outputKind, MemoryPaper* output) {
  drawable->AddTo(outputKind, output);
}

}  // namespace

// Parents before children, each branch's connector after its subtree, then the leaves; without
// recursion.
void DrawLayout(const TreeLayout& root, const MemoryShapeFactory& sink, int32_t outputKind,
                MemoryPaper* output) {
  // A node whose children are still being drawn, with the absolute origin of its box.
  struct Open {
    const TreeLayout* node;
    int32_t ox, oy;
    size_t next = 0;  // the branch child to draw next
  };
  auto enter = [&](std::vector<Open>& stack, const TreeLayout& node, int32_t ox, int32_t oy) {
    Emit(sink.MakeShape(node, ox + node.ownX, oy + node.ownY, node.width, node.height),
         outputKind, output);
    if (!node.IsLeaf()) stack.push_back({&node, ox, oy});
  };
  std::vector<Open> stack;
  enter(stack, root, 0, 0);
  while (!stack.empty()) {
    Open& open = stack.back();
    const TreeLayout& node = *open.node;
    const int32_t ox = open.ox, oy = open.oy;
    const int32_t cx = ox + node.contentX, cy = oy + node.contentY;
    const LayoutPoint anchor{ox + node.ownX, oy + node.ownY};
    // Being back at this node with next above 0 means the previous branch's subtree is finished.
    // With two branches, next is 0, 1 and 2 on the three visits, so the last connector also gets
    // drawn before the leaves.
    if (open.next > 0) {
      const TreeLayout& drawn = *node.Branches()[open.next - 1];
      const std::vector<LayoutPoint> route = RouteMovedBy(drawn.route, ox, oy);
      Emit(sink.MakeConnector(node, drawn, anchor,
                              {cx + drawn.x + drawn.ownX, cy + drawn.y + drawn.ownY}, &route),
           outputKind, output);
    }
    if (open.next < node.Branches().size()) {
      const TreeLayout& child = *node.Branches()[open.next++];
      // The push may move the stack's storage and leave `open` dangling, hence the immediate
      // `continue`. `node` refers to the tree and is unaffected.
      enter(stack, child, cx + child.x, cy + child.y);
      continue;
    }
    for (const TreeLayout* leaf : node.Leaves()) {
      Emit(sink.MakeShape(*leaf, cx + leaf->x, cy + leaf->y, node.width, node.height), outputKind,
           output);
      const std::vector<LayoutPoint> route = RouteMovedBy(leaf->route, ox, oy);
      Emit(sink.MakeConnector(node, *leaf, anchor, {cx + leaf->x, cy + leaf->y}, &route),
           outputKind, output);
    }
    stack.pop_back();
  }
}

void LayoutChart(TreeLayout& root, std::optional<ChartLayout> layout, int32_t outputKind,
                 MemoryPaper* output, const MemoryShapeFactory& sink) {
  const LayoutOps* ops = &DefaultStyle();
  // An empty optional equals none of the codes, so the default style remains.
  if (layout == ChartLayout::kTree) ops = &TreeStyle();
  else if (layout == ChartLayout::kFlowchart) ops = &FlowchartStyle();
  else if (layout == ChartLayout::kCircular) ops = &CircularStyle();
  LayoutNode(root, *ops);
  DrawLayout(root, sink, outputKind, output);
}

// The setting's numbers differ from the enum's: setting 1 is kTree, whose code is 0, so a plain
// cast would pick the wrong layout. Unknown settings become the flowchart.
ChartLayout ChartLayoutFromSetting(int32_t setting) {
  switch (setting) {
    case 1: return ChartLayout::kTree;
    case 2: return ChartLayout::kCircular;
    default: return ChartLayout::kFlowchart;
  }
}

}  // namespace kvwiz
