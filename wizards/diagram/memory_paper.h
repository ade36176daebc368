// The diagram the layouts draw into, held in memory: positioned shapes, connectors, and a tree
// of positioned copies of the chart nodes, from which the writers make their documents.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "wizards/chart/tree_nodes.h"

namespace kvwiz {

class MemoryPaper;

// Only this output kind, the memory diagram, takes anything.
inline constexpr int32_t kOutputMemoryPaper = 3;

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void AddTo(int32_t outputKind, MemoryPaper* output) const = 0;
};

class MemoryShape : public Drawable {
 public:
  MemoryShape(std::unique_ptr<TreeLayout> clone, int32_t x, int32_t y, int32_t width,
              int32_t height);
  ~MemoryShape() override;
  void AddTo(int32_t outputKind, MemoryPaper* output) const override;

  std::unique_ptr<TreeLayout> node;  // its lists point at other shapes' clones
  int32_t x, y, width, height;
};

class MemoryLine : public Drawable {
 public:
  MemoryLine(std::unique_ptr<TreeLayout> parent, std::unique_ptr<TreeLayout> child,
             LayoutPoint begin, LayoutPoint end, std::vector<LayoutPoint> route);
  ~MemoryLine() override;
  void AddTo(int32_t outputKind, MemoryPaper* output) const override;

  std::vector<LayoutPoint> route;
  std::unique_ptr<TreeLayout> parent;
  std::unique_ptr<TreeLayout> child;
  LayoutPoint begin, end;
};

class MemoryPaper {
 public:
  MemoryPaper() = default;
  ~MemoryPaper();
  MemoryPaper(const MemoryPaper&) = delete;
  MemoryPaper& operator=(const MemoryPaper&) = delete;

  std::vector<std::unique_ptr<MemoryShape>> shapes;
  std::vector<std::unique_ptr<MemoryLine>> connectors;
  std::unordered_map<int32_t, TreeLayout*> nodes;  // positioned clones, owned by the shapes
  // The clone of the first shape added: the root of the positioned tree.
  TreeLayout* Root() const { return shapes.empty() ? nullptr : shapes.front()->node.get(); }
};

// The node sink of the layouts.
class MemoryShapeFactory {
 public:
  std::unique_ptr<Drawable> MakeShape(const TreeLayout& node, int32_t x, int32_t y, int32_t width,
                                      int32_t height) const;
  std::unique_ptr<Drawable> MakeConnector(const TreeLayout& parent, const TreeLayout& child,
                                          LayoutPoint begin, LayoutPoint end,
                                          const std::vector<LayoutPoint>* route) const;
};

struct PageExtent {
  int32_t width = 0;
  int32_t height = 0;
};

// Moves everything so the extents (a full width and height either side of each shape's
// position) start at 0, and answers the page they need.
PageExtent Normalize(MemoryPaper& paper);

}  // namespace kvwiz
