/*
 * Collects positioned copies of chart nodes and their connectors, links the copies into a tree,
 * and shifts the result to start at 0. The factory clones a node into a Drawable, and AddTo puts a
 * further copy into the paper, so the Drawable stays with its holder. Shapes must be added before
 * the connectors that join them, because a connector finds both ends by node number.
 */
#include "wizards/diagram/memory_paper.h"

#include <algorithm>

namespace kvwiz {
namespace {

void PositionClone(TreeLayout& clone, int32_t x, int32_t y, int32_t width, int32_t height) {
  clone.x = x;
  clone.y = y;
  clone.boxWidth = width;
  clone.boxHeight = height;
}

// childTree deletes whatever its lists still hold, and these pointers belong to other shapes.
// Emptying the lists first prevents a second deletion.
void ForgetClonedChildren(TreeLayout* clone) {
  if (!clone) return;
  clone->children.leaves.clear();
  clone->children.branches.clear();
}

}  // namespace

MemoryShape::MemoryShape(std::unique_ptr<TreeLayout> clone, int32_t x, int32_t y, int32_t width,
                         int32_t height)
    : node(std::move(clone)), x(x), y(y), width(width), height(height) {
  // Reads the member, since the parameter is empty after the move; the clone must not be null.
  PositionClone(*node, x, y, width, height);
}

MemoryShape::~MemoryShape() { ForgetClonedChildren(node.get()); }

void MemoryShape::AddTo(int32_t outputKind, MemoryPaper* output) const {
  if (outputKind != kOutputMemoryPaper || !output) return;
  auto copy = std::make_unique<MemoryShape>(node->Clone(), x, y, width, height);
  // The raw pointer stays good when the shape's unique_ptr moves into the vector. A repeated node
  // number replaces the map entry, while both shapes are kept.
  output->nodes[copy->node->NodeNumber()] = copy->node.get();
  output->shapes.push_back(std::move(copy));
}

MemoryLine::MemoryLine(std::unique_ptr<TreeLayout> parent, std::unique_ptr<TreeLayout> child,
                       LayoutPoint begin, LayoutPoint end, std::vector<LayoutPoint> route)
    : route(std::move(route)),
      parent(std::move(parent)),
      child(std::move(child)),
      begin(begin),
      end(end) {}

MemoryLine::~MemoryLine() {
  ForgetClonedChildren(parent.get());
  ForgetClonedChildren(child.get());
}

void MemoryLine::AddTo(int32_t outputKind, MemoryPaper* output) const {
  if (outputKind != kOutputMemoryPaper || !output) return;
  auto parentClone = output->nodes.find(parent->NodeNumber());
  auto childClone = output->nodes.find(child->NodeNumber());
  // If either end has no shape in the paper, the tree link is left out but the connector is still
  // stored.
  if (parentClone != output->nodes.end() && childClone != output->nodes.end()) {
    TreeLayout* above = parentClone->second;
    TreeLayout* below = childClone->second;
    (child->IsLeaf() ? above->children.leaves : above->children.branches).push_back(below);
  }
  output->connectors.push_back(
      std::make_unique<MemoryLine>(parent->Clone(), child->Clone(), begin, end, route));
}

// Shapes may go in any order although their nodes point at one another, because each one empties
// its node's lists before deleting it. The map only borrows.
MemoryPaper::~MemoryPaper() {
  shapes.clear();
  connectors.clear();
  nodes.clear();
}

std::unique_ptr<Drawable> MemoryShapeFactory::MakeShape(const TreeLayout& node, int32_t x,
                                                        int32_t y, int32_t width,
                                                        int32_t height) const {
  return std::make_unique<MemoryShape>(node.Clone(), x, y, width, height);
}

std::unique_ptr<Drawable> MemoryShapeFactory::MakeConnector(
    const TreeLayout& parent, const TreeLayout& child, LayoutPoint begin, LayoutPoint end,
    const std::vector<LayoutPoint>* route) const {
  return std::make_unique<MemoryLine>(parent.Clone(), child.Clone(), begin, end,
                                      route ? *route : std::vector<LayoutPoint>());
}

PageExtent Normalize(MemoryPaper& paper) {
  if (paper.shapes.empty()) return {};
  int64_t minX = 32768, maxX = -32768, minY = 32768, maxY = -32768;
  for (const auto& shape : paper.shapes) {
    maxX = std::max<int64_t>(maxX, int64_t(shape->x) + shape->width);
    minX = std::min<int64_t>(minX, int64_t(shape->x) - shape->width);
    maxY = std::max<int64_t>(maxY, int64_t(shape->y) + shape->height);
    minY = std::min<int64_t>(minY, int64_t(shape->y) - shape->height);
  }
  // A lone shape at x 100 with width 40 spans 60 to 140, so dx is 60, the shape moves to 40 and
  // the page is 80 wide.
  const auto dx = static_cast<int32_t>(minX);
  const auto dy = static_cast<int32_t>(minY);
  for (auto& shape : paper.shapes) {
    shape->x -= dx;
    shape->y -= dy;
    // The clone keeps its own copy of the position, and the XML writer reads that one, so both
    // must move together.
    shape->node->x -= dx;
    shape->node->y -= dy;
  }
  for (auto& line : paper.connectors) {
    line->begin.x -= dx;
    line->end.x -= dx;
    line->begin.y -= dy;
    line->end.y -= dy;
    for (LayoutPoint& point : line->route) {
      point.x -= dx;
      point.y -= dy;
    }
  }
  return {static_cast<int32_t>(maxX - minX), static_cast<int32_t>(maxY - minY)};
}

}  // namespace kvwiz
