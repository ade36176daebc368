// The chart tree: one layout node per scanned item, with the fields the layouts fill in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvwiz {

class ShapePTree;
class TreeLayout;

struct LayoutPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const LayoutPoint&) const = default;
};

// A node's children: leaves and branches (children with children of their own). A leaf has no
// lists at all. Destroying an inner one deletes every node in both lists, unless they were
// emptied first (the memory diagram's clones point at nodes other shapes own).
struct childTree {
  explicit childTree(bool isLeaf);
  ~childTree();
  childTree(const childTree&) = delete;
  childTree& operator=(const childTree&) = delete;
  void MakeInner();

  std::vector<TreeLayout*> leaves;
  std::vector<TreeLayout*> branches;
  int32_t leaf = 1;
  int32_t nodeNumber = 0;  // the item's id
};

class TreeLayout {
 public:
  TreeLayout(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height);
  virtual ~TreeLayout() = default;
  TreeLayout(const TreeLayout&) = delete;
  TreeLayout& operator=(const TreeLayout&) = delete;

  std::vector<TreeLayout*>& Leaves() { return children.leaves; }
  std::vector<TreeLayout*>& Branches() { return children.branches; }
  const std::vector<TreeLayout*>& Leaves() const { return children.leaves; }
  const std::vector<TreeLayout*>& Branches() const { return children.branches; }
  bool IsLeaf() const { return children.leaf != 0; }
  int32_t NodeNumber() const { return children.nodeNumber; }
  // The item kind the network layout chooses by; 0 for plain nodes.
  virtual int32_t Kind() const { return 0; }
  // Same class, shape size, position, box and route; empty lists of the same kind.
  virtual std::unique_ptr<TreeLayout> Clone() const;

  childTree children;
  int32_t x = 0, y = 0;            // the box's start in the parent's children area
  int32_t boxWidth = 0, boxHeight = 0;
  int32_t ownX = 0, ownY = 0;      // the own shape inside the box
  int32_t contentX = 0, contentY = 0;
  int32_t contentWidth = 0, contentHeight = 0;
  std::vector<LayoutPoint> route;  // bends of the connector from the parent, parent box units
  int32_t width = 0, height = 0;   // the own shape
  int32_t rowsHeight = 0, rowsWidth = 0;

 protected:
  void CopyLayoutInto(TreeLayout& copy) const;
};

class DuzNode : public TreeLayout {
 public:
  DuzNode(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height, const ShapePTree& item);
  int32_t Kind() const override { return kind; }
  std::unique_ptr<TreeLayout> Clone() const override;

  std::u16string name;
  std::u16string text;
  int32_t kind = 0;
  int32_t spare = 0;
  std::array<std::optional<std::u16string>, 4> extras;

 private:
  DuzNode(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height) : TreeLayout(isLeaf, nodeNumber, width, height) {}
};

class TagNode : public TreeLayout {
 public:
  TagNode(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height, const ShapePTree& item);
  int32_t Kind() const override { return kind; }
  std::unique_ptr<TreeLayout> Clone() const override;

  std::u16string name;
  std::u16string text;
  int32_t kind = 0;
  int32_t linkFlag = 0;

 private:
  TagNode(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height) : TreeLayout(isLeaf, nodeNumber, width, height) {}
};

// Makes the node of an item, its shape the factory's size times the scale.
class TreeLayoutFactory {
 public:
  TreeLayoutFactory(int32_t width, int32_t height) : m_width(width), m_height(height) {}
  virtual ~TreeLayoutFactory() = default;
  std::unique_ptr<TreeLayout> MakeLeaf(const ShapePTree& item);
  std::unique_ptr<TreeLayout> MakeInner(const ShapePTree& item);
  std::unique_ptr<TreeLayout> MakeLeafScaled(int32_t id, const ShapePTree& item, float scale);
  std::unique_ptr<TreeLayout> MakeInnerScaled(int32_t id, const ShapePTree& item, float scale);

 protected:
  virtual std::unique_ptr<TreeLayout> Make(bool isLeaf, int32_t id, int32_t width, int32_t height,
                                           const ShapePTree& item) = 0;

 private:
  int32_t m_width;
  int32_t m_height;
};

inline constexpr int32_t kChartNodeSide = 368;

class DuzNodeFactory : public TreeLayoutFactory {
 public:
  using TreeLayoutFactory::TreeLayoutFactory;

 protected:
  std::unique_ptr<TreeLayout> Make(bool isLeaf, int32_t id, int32_t width, int32_t height,
                                   const ShapePTree& item) override;
};

class TagNodeFactory : public TreeLayoutFactory {
 public:
  using TreeLayoutFactory::TreeLayoutFactory;

 protected:
  std::unique_ptr<TreeLayout> Make(bool isLeaf, int32_t id, int32_t width, int32_t height,
                                   const ShapePTree& item) override;
};

class DepthScale {
 public:
  virtual ~DepthScale() = default;
  virtual double Scale(int32_t level) const = 0;
};

// Level 1 takes the first value; levels beyond the list take its last.
class VectorScale : public DepthScale {
 public:
  explicit VectorScale(std::vector<double> values) : m_values(std::move(values)) {}
  double Scale(int32_t level) const override;

 private:
  std::vector<double> m_values;
};

}  // namespace kvwiz
