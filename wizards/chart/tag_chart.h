// Chart trees built from a store of scanned items: one node per item, a child in its parent's
// leaves or, once it has children of its own, its branches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "wizards/chart/stores.h"
#include "wizards/chart/tree_nodes.h"

namespace kvwiz {

class TreeWalkerFactory;

class TreeManager {
 public:
  virtual ~TreeManager() = default;
  TreeLayout* Root() const { return m_root.get(); }

 protected:
  std::unique_ptr<TreeLayout> m_root;
};

class TreeFlowChart : public TreeManager {};

class TagChart : public TreeFlowChart {
 public:
  // Every item of the store gets its node; the root is the node of the item without parent.
  // Items whose id or parent lies outside the store's numbering get none.
  TagChart(const Store& store, TreeLayoutFactory& factory, const DepthScale* scale);
};

// The network chart, laid out by the network style.
class DuzChart : public TagChart {
 public:
  using TagChart::TagChart;
};

// Gives every link a web item holds an item of its own below it (link flag 1), numbered on
// from the store's count and put at the front of the store; `owner` keeps the new items.
void ExpandLinks(TagStore& store, std::vector<std::unique_ptr<TagItem>>& owner);

// The chart of one output. With a walker factory only the nodes a walk of a first chart visits
// are kept, numbered 1, 2, 3 ... in store order; the items keep their own ids afterwards.
std::unique_ptr<TagChart> BuildTagChart(const Store& store, TreeLayoutFactory& factory,
                                        const DepthScale* scale,
                                        TreeWalkerFactory* walkerFactory);

}  // namespace kvwiz
