/*
 * Computes positions and box sizes for a chart tree, from the deepest nodes up. A style is a
 * LayoutOps table of functions: one splits the branch children into rows, one places the leaves,
 * one places the node's own shape, and optional ones finish the level and route its connectors.
 * LayoutNode walks the tree and chooses each child's table from its parent's; LayOutOwnLevel then
 * runs the table's steps in a fixed order, each relying on fields the earlier ones set.
 * Coordinates stay relative to the parent until drawing.
 */
#include "wizards/layout/layout_ops.h"

#include <algorithm>
#include <cmath>

#include "wizards/chart/tree_nodes.h"

namespace kvwiz {

// m_totalWidth is kept equal to the sum of the items' widths here and in TakeFront, so nobody has
// to add them up again.
void Layer::Add(const RowItem& item) {
  m_items.push_back(item);
  m_totalWidth += item.width;
}

// The layer must not be empty; RowPerChild checks Empty() before each call.
RowItem Layer::TakeFront() {
  RowItem item = m_items.front();
  m_items.pop_front();
  m_totalWidth -= item.width;
  return item;
}

int32_t Layer::GreatestHeight() const {
  int32_t greatest = 0;
  for (const RowItem& item : m_items) greatest = std::max(greatest, item.height);
  return greatest;
}

std::vector<Layer> SingleRow(Layer row, const xParams*) {
  std::vector<Layer> rows;
  rows.push_back(std::move(row));
  return rows;
}

std::vector<Layer> RowPerChild(Layer row, const xParams*) {
  std::vector<Layer> rows;
  while (!row.Empty()) {
    Layer single;
    single.Add(row.TakeFront());
    rows.push_back(std::move(single));
  }
  return rows;
}

std::vector<Layer> WrapRows(Layer row, const xParams* params) {
  std::vector<Layer> rows;
  if (row.Empty()) return rows;
  // The kind is checked before the downcast, since other parameter types have no rowRatio; without
  // a matching one the ratio is 1.
  const double ratio =
      params && params->Kind() == 3 ? static_cast<const MaxMinRatioParam*>(params)->rowRatio : 1.0;
  int32_t maxWidth = 0;
  int32_t minHeight = row.Items().front().height;
  for (const RowItem& item : row.Items()) {
    maxWidth = std::max(maxWidth, item.width);
    minHeight = std::min(minHeight, item.height);
  }
  // A row may grow to roughly this width, and a larger ratio makes it narrower. Ten items of 100
  // by 80 with ratio 1 give sqrt(80 * 1000), cut to 282, so two fit in a row.
  const double limit = std::trunc(std::max(
      std::sqrt(static_cast<double>(minHeight) * static_cast<double>(row.TotalWidth()) / ratio),
      static_cast<double>(maxWidth)));

  // Widest first; of equal widths the later arrival goes first.
  std::vector<RowItem> remaining(row.Items().rbegin(), row.Items().rend());
  std::stable_sort(remaining.begin(), remaining.end(),
                   [](const RowItem& a, const RowItem& b) { return a.width > b.width; });
  // Each pass fills one row with whatever still fits, widest first, and stops when nothing is left
  // or nothing fitted. The comparison is strict, so an item as wide as the limit is never taken
  // here. Widths 100, 60 and 30 at limit 100 give the row 60, 30, then an empty row, which adds no
  // height in PlaceRows, and the 100 gets its own row below.
  for (;;) {
    Layer next;
    std::vector<RowItem> left;
    for (const RowItem& item : remaining) {
      if (static_cast<double>(next.TotalWidth() + item.width) < limit) next.Add(item);
      else left.push_back(item);
    }
    const bool moved = left.size() != remaining.size();
    rows.push_back(std::move(next));
    remaining = std::move(left);
    if (remaining.empty() || !moved) break;
  }
  for (const RowItem& item : remaining) {
    Layer single;
    single.Add(item);
    rows.push_back(std::move(single));
  }
  return rows;
}

void LeavesRight(TreeLayout& node) {
  // Starts where the branch rows end. The step is the parent's width, because leaves are drawn in
  // their parent's size.
  int32_t x = node.contentWidth;
  for (TreeLayout* leaf : node.Leaves()) {
    leaf->x = x;
    leaf->y = 0;
    x += node.width;
  }
  node.contentWidth = x;
  node.contentHeight = std::max(node.contentHeight, node.height);
}

void LeavesBelow(TreeLayout& node) {
  int32_t y = node.contentHeight;
  for (TreeLayout* leaf : node.Leaves()) {
    leaf->x = 0;
    leaf->y = y;
    y += node.height;
  }
  node.contentHeight = y;
  node.contentWidth = std::max(node.contentWidth, node.width);
}

// Puts leaves on the first line in the free space before and between the branches' own shapes, and
// the rest after the last one. It needs the branches in one row, ordered by x. With width 40 and a
// branch shape at 130, leaves go to 0, 40 and 80, and the next may start at 170.
void LeavesInGaps(TreeLayout& node) {
  const int32_t w = node.width;
  const auto& leaves = node.Leaves();
  size_t next = 0;
  int32_t x = 0;
  for (const TreeLayout* branch : node.Branches()) {
    const int32_t limit = branch->x + branch->ownX;
    while (next < leaves.size() && x + w < limit) {
      leaves[next]->x = x;
      leaves[next]->y = 0;
      x += w;
      ++next;
    }
    x = limit + w;
    if (next >= leaves.size()) break;
  }
  for (; next < leaves.size(); ++next) {
    leaves[next]->x = x;
    leaves[next]->y = 0;
    x += w;
  }
  node.contentWidth = std::max(node.contentWidth, x);
  // Zero means no branch row gave any height, so the leaves' line provides it.
  if (node.contentHeight == 0) node.contentHeight = node.height;
}

void LeavesGrid(TreeLayout& node) {
  const int32_t w = node.width;
  const auto& leaves = node.Leaves();
  size_t next = 0;
  int32_t y = node.contentHeight;
  while (next < leaves.size()) {
    int32_t x = 0;
    // The first leaf of a row is placed without a width check, so the loop advances even when the
    // content is narrower than one leaf; with no branches this gives a single column. Content of
    // 100 and width 40 gives two per row.
    do {
      leaves[next]->x = x;
      leaves[next]->y = y;
      x += w;
      ++next;
    } while (next < leaves.size() && x + w <= node.contentWidth);
    y += node.height;
  }
  node.contentWidth = std::max(node.contentWidth, w);
  node.contentHeight = y;
}

void OwnCentered(TreeLayout& node) {
  node.ownX = (node.contentWidth - node.width) >> 1;
  node.ownY = 0;
  node.contentX = 0;
  node.contentY = node.height;
}

void OwnTopLeft(TreeLayout& node) {
  node.ownX = 0;
  node.ownY = 0;
  // The content starts to the right of the shape as well as below it, which leaves a free strip
  // under the shape for the connectors of RouteSide.
  node.contentX = node.width;
  node.contentY = node.height;
}

// Adds a horizontal stretch halfway between the two shapes' y positions, the child's end first.
// With the parent at 0 and the child at 40 it runs at 20. Points are appended, so laying out the
// same tree again would add a second pair.
void RouteMiddle(const TreeLayout& parent, TreeLayout& child) {
  const int32_t middle = (parent.ownY + parent.contentY + child.y + child.ownY) / 2;
  child.route.push_back({parent.contentX + child.x + child.ownX, middle});
  child.route.push_back({parent.ownX, middle});
}

// The stretch runs half a child's height above the child's y: contentY 40, child.y 60 and height
// 40 give 80.
void RouteSide(const TreeLayout& parent, TreeLayout& child) {
  const int32_t y = parent.contentY + child.y + child.ownY - (child.height >> 1);
  child.route.push_back({parent.contentX + child.x + child.ownX, y});
  child.route.push_back({parent.ownX, y});
}

namespace {

const MaxMinRatioParam kFlowchartRows{0.2, 1.0};
const MaxMinRatioParam kDefaultRows{1.0, 1.0};

// The entries are, in order: leaves, rows, rows data, own position, finish, routing, the table for
// branch children, and the function that chooses one. The tree style names itself, so it applies
// at every depth.
const LayoutOps kTreeOps{LeavesInGaps, SingleRow, nullptr, OwnCentered, nullptr,
                         RouteMiddle,  &kTreeOps, nullptr};
// Only the top level wraps its rows; everything below it uses the tree style.
const LayoutOps kFlowchartOps{LeavesGrid, WrapRows, &kFlowchartRows, OwnTopLeft, nullptr,
                              RouteSide,  &kTreeOps, nullptr};
const LayoutOps kCircularOps{LeavesRight, SingleRow,     nullptr, OwnTopLeft, Circle,
                             nullptr,     &kCircularOps, nullptr};
const LayoutOps kDefaultLowerOps{LeavesRight, SingleRow,         nullptr, OwnCentered, nullptr,
                                 nullptr,     &kDefaultLowerOps, nullptr};
const LayoutOps kDefaultOps{LeavesGrid, WrapRows,          &kDefaultRows, OwnTopLeft, nullptr,
                            nullptr,    &kDefaultLowerOps, nullptr};

// Declared ahead because the two network tables name this function and its body names them.
const LayoutOps* ChooseNetworkOps(const TreeLayout& node);
const LayoutOps kNetworkServerOps{LeavesInGaps, SingleRow, nullptr,         OwnTopLeft, nullptr,
                                  RouteMiddle,  nullptr,   ChooseNetworkOps};
const LayoutOps kNetworkOtherOps{LeavesBelow, RowPerChild, nullptr,         OwnTopLeft, nullptr,
                                 RouteSide,   nullptr,     ChooseNetworkOps};

// A server's shares and printers spread in a line; anything else stacks its children, so a
// domain's servers come one below the other.
const LayoutOps* ChooseNetworkOps(const TreeLayout& node) {
  return node.Kind() == 31 ? &kNetworkServerOps : &kNetworkOtherOps;
}

// A fixed branch table takes precedence over the chooser. Every table must set one of the two, or
// this would call a null function.
const LayoutOps& OpsForChild(const LayoutOps& ops, const TreeLayout& child) {
  return ops.branchOps ? *ops.branchOps : *ops.choose(child);
}

// Stacks the rows downwards and aligns each row's items at its top. Rows of 60x20 with 40x30, then
// 50x10, give a width of 100 and a height of 40, with the second row at y 30.
void PlaceRows(TreeLayout& node, const std::vector<Layer>& rows) {
  node.rowsHeight = 0;
  node.rowsWidth = 0;
  for (const Layer& row : rows) {
    const int32_t height = row.GreatestHeight();
    node.rowsWidth = std::max<int32_t>(node.rowsWidth, static_cast<int32_t>(row.TotalWidth()));
    int32_t x = 0;
    for (const RowItem& item : row.Items()) {
      item.node->x = x;
      item.node->y = node.rowsHeight;
      x += item.node->boxWidth;
    }
    node.rowsHeight += height;
  }
}

// The steps after the node's branch children have been laid out.
void LayOutOwnLevel(TreeLayout& node, const LayoutOps& ops) {
  Layer row;
  for (TreeLayout* branch : node.Branches())
    row.Add({branch->boxWidth, branch->boxHeight, branch});
  // The order matters: the leaf functions read the content size and branch positions set here,
  // Circle replaces the node's own position, and routing needs the final coordinates.
  PlaceRows(node, ops.rows(std::move(row), ops.rowsData));
  node.contentWidth = node.rowsWidth;
  node.contentHeight = node.rowsHeight;
  ops.leaves(node);
  ops.own(node);
  if (ops.finish) ops.finish(node);
  if (ops.routing) {
    for (TreeLayout* leaf : node.Leaves()) ops.routing(node, *leaf);
    for (TreeLayout* branch : node.Branches()) ops.routing(node, *branch);
  }
  // The box never shrinks below its previous size; the parent level reads it when it makes its
  // row.
  node.boxWidth = std::max(node.boxWidth, node.contentX + node.contentWidth);
  node.boxHeight = std::max(node.boxHeight, node.contentY + node.contentHeight);
}

}  // namespace

const LayoutOps& TreeStyle() { return kTreeOps; }
const LayoutOps& FlowchartStyle() { return kFlowchartOps; }
const LayoutOps& CircularStyle() { return kCircularOps; }
const LayoutOps& DefaultStyle() { return kDefaultOps; }
// LayoutNode chooses tables for children only, so a network chart's root needs its table chosen
// here.
const LayoutOps& NetworkStyleFor(const TreeLayout& node) { return *ChooseNetworkOps(node); }

// Children before parents, without recursion: a web scan may nest thousands of levels.
void LayoutNode(TreeLayout& root, const LayoutOps& rootOps) {
  struct Pending {
    TreeLayout* node;
    const LayoutOps* ops;
    size_t next = 0;
  };
  std::vector<Pending> stack{{&root, &rootOps}};
  while (!stack.empty()) {
    Pending& top = stack.back();
    // A leaf has nothing to arrange; its position comes from its parent's level.
    if (top.node->IsLeaf()) {
      stack.pop_back();
      continue;
    }
    if (top.next < top.node->Branches().size()) {
      TreeLayout* child = top.node->Branches()[top.next++];
      const LayoutOps* childOps = &OpsForChild(*top.ops, *child);
      // The push may move the stack's storage, so `top` must not be used after it.
      stack.push_back({child, childOps});
      continue;
    }
    // Reached once every branch has been handled, so their box sizes are final.
    LayOutOwnLevel(*top.node, *top.ops);
    stack.pop_back();
  }
}

}  // namespace kvwiz
