// The box layout of chart trees: bottom up, each node's children are laid out first, their boxes
// put in rows, then the node's leaves and its own shape placed and connectors routed. A style
// is a record of the operations it plugs into these steps.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace kvwiz {

class TreeLayout;

struct RowItem {
  int32_t width = 0;
  int32_t height = 0;
  TreeLayout* node = nullptr;
};

// A row of child boxes.
class Layer {
 public:
  void Add(const RowItem& item);
  RowItem TakeFront();
  bool Empty() const { return m_items.empty(); }
  int64_t TotalWidth() const { return m_totalWidth; }
  int32_t GreatestHeight() const;
  const std::deque<RowItem>& Items() const { return m_items; }

 private:
  std::deque<RowItem> m_items;
  int64_t m_totalWidth = 0;
};

class xParams {
 public:
  virtual ~xParams() = default;
  virtual int32_t Kind() const = 0;
};

class MaxMinRatioParam : public xParams {
 public:
  MaxMinRatioParam(double rowRatio, double secondRatio)
      : rowRatio(rowRatio), secondRatio(secondRatio) {}
  int32_t Kind() const override { return 3; }
  double rowRatio;
  double secondRatio;
};

class MaxWidthParam : public xParams {
 public:
  explicit MaxWidthParam(int32_t maxWidth) : maxWidth(maxWidth) {}
  int32_t Kind() const override { return 1; }
  int32_t maxWidth;
};

struct LayoutOps {
  using PlaceFn = void (*)(TreeLayout& node);
  using RowsFn = std::vector<Layer> (*)(Layer row, const xParams* params);
  using RouteFn = void (*)(const TreeLayout& parent, TreeLayout& child);
  using ChooseFn = const LayoutOps* (*)(const TreeLayout& child);

  PlaceFn leaves;
  RowsFn rows;
  const xParams* rowsData;   // may be null
  PlaceFn own;
  PlaceFn finish;            // may be null
  RouteFn routing;           // may be null
  const LayoutOps* branchOps;  // null when `choose` picks per child
  ChooseFn choose;
};

// Rows building.
std::vector<Layer> SingleRow(Layer row, const xParams* params);
std::vector<Layer> RowPerChild(Layer row, const xParams* params);
std::vector<Layer> WrapRows(Layer row, const xParams* params);

// Leaves placement: each leaf steps by its parent's own width and height.
void LeavesRight(TreeLayout& node);
void LeavesBelow(TreeLayout& node);
void LeavesInGaps(TreeLayout& node);
void LeavesGrid(TreeLayout& node);

// Own placement.
void OwnCentered(TreeLayout& node);
void OwnTopLeft(TreeLayout& node);

// Connector routing: two bends appended to the child's route.
void RouteMiddle(const TreeLayout& parent, TreeLayout& child);
void RouteSide(const TreeLayout& parent, TreeLayout& child);

// Children around the parent on a circle.
void Circle(TreeLayout& node);

// The styles.
const LayoutOps& TreeStyle();
const LayoutOps& FlowchartStyle();
const LayoutOps& CircularStyle();
const LayoutOps& DefaultStyle();
// The network record for a node: a server spreads its children in a line, anything else
// stacks them; each child chooses its own the same way.
const LayoutOps& NetworkStyleFor(const TreeLayout& node);

// Lays out the node's whole subtree.
void LayoutNode(TreeLayout& node, const LayoutOps& ops);

}  // namespace kvwiz
