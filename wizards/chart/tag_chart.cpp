#include "wizards/chart/tag_chart.h"

#include <algorithm>
#include <unordered_set>

#include "wizards/diagram/tree_walkers.h"

namespace kvwiz {
namespace {

// Files each new node under its parent's, turning a parent that is still a leaf into a branch.
class ChartTables {
 public:
  ChartTables(int32_t count, TreeLayoutFactory& factory, const DepthScale* scale)
      : m_nodes(static_cast<size_t>(std::max(count, 0)) + 1),
        m_parents(m_nodes.size()),
        m_factory(factory),
        m_scale(scale) {}

  bool Numbered(const ShapePTree& item) const {
    return item.id > 0 && static_cast<size_t>(item.id) < m_nodes.size();
  }
  bool HasNode(const ShapePTree& item) const { return m_nodes[size_t(item.id)] != nullptr; }

  // The item's node and, first, the inner nodes of those of its ancestors that have none.
  void MakeNode(ShapePTree& item, std::unique_ptr<TreeLayout>& root,
                std::vector<std::unique_ptr<TreeLayout>>& unplaced) {
    std::vector<ShapePTree*> chain{&item};
    for (ShapePTree* above = item.parent; above; above = above->parent) {
      if (!Numbered(*above)) return;  // no place for it in this chart
      if (HasNode(*above)) break;
      chain.push_back(above);
      if (chain.size() > m_nodes.size()) return;  // a parent loop
    }
    for (size_t i = chain.size(); i-- > 0;) Place(*chain[i], i == 0, root, unplaced);
  }

 private:
  void Place(ShapePTree& item, bool asLeaf, std::unique_ptr<TreeLayout>& root,
             std::vector<std::unique_ptr<TreeLayout>>& unplaced) {
    const float scale = m_scale ? static_cast<float>(m_scale->Scale(item.level)) : 1.0f;
    std::unique_ptr<TreeLayout> node = asLeaf ? m_factory.MakeLeafScaled(item.id, item, scale)
                                              : m_factory.MakeInnerScaled(item.id, item, scale);
    TreeLayout* made = node.get();
    m_nodes[size_t(item.id)] = made;
    if (!item.parent) {
      if (root) unplaced.push_back(std::move(node));
      else root = std::move(node);
      return;
    }
    TreeLayout* parent = m_nodes[size_t(item.parent->id)];
    m_parents[size_t(item.id)] = parent;
    if (parent->IsLeaf()) MakeBranch(*parent, size_t(item.parent->id));
    (made->IsLeaf() ? parent->Leaves() : parent->Branches()).push_back(node.release());
  }

  void MakeBranch(TreeLayout& node, size_t id) {
    if (TreeLayout* above = m_parents[id]) {
      auto& leaves = above->Leaves();
      leaves.erase(std::remove(leaves.begin(), leaves.end(), &node), leaves.end());
      above->Branches().push_back(&node);
    }
    node.children.MakeInner();
  }

  std::vector<TreeLayout*> m_nodes;
  std::vector<TreeLayout*> m_parents;
  TreeLayoutFactory& m_factory;
  const DepthScale* m_scale;
};

// Records the node number of every node a walk visits.
class NodeMarker : public Entity4WalkerFactory {
 public:
  std::unique_ptr<WalkerEntity> MakeEntity(const TreeLayout& node, int32_t,
                                           const TreeLayout*) override {
    marked.insert(node.NodeNumber());
    return nullptr;
  }
  std::unordered_set<int32_t> marked;
};

}  // namespace

TagChart::TagChart(const Store& store, TreeLayoutFactory& factory, const DepthScale* scale) {
  ChartTables tables(store.Count(), factory, scale);
  std::vector<std::unique_ptr<TreeLayout>> unplaced;  // a second item without parent
  auto walk = store.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) {
    ShapePTree& item = *walk->Current();
    if (tables.Numbered(item) && !tables.HasNode(item)) tables.MakeNode(item, m_root, unplaced);
  }
}

void ExpandLinks(TagStore& store, std::vector<std::unique_ptr<TagItem>>& owner) {
  std::vector<TagItem*> pages;
  for (int32_t i = 0; i < store.Count(); ++i) pages.push_back(store.At(size_t(i)));
  for (TagItem* page : pages) {
    for (const LinkRecord* link : page->links) {
      owner.push_back(std::make_unique<TagItem>(store.Count() + 1, link->name, link->text, page,
                                                nullptr, link->kind, 1));
      store.Prepend(owner.back().get());
    }
  }
}

std::unique_ptr<TagChart> BuildTagChart(const Store& store, TreeLayoutFactory& factory,
                                        const DepthScale* scale,
                                        TreeWalkerFactory* walkerFactory) {
  if (!walkerFactory) return std::make_unique<TagChart>(store, factory, scale);
  NodeMarker marker;
  {
    TagChart first(store, factory, scale);
    if (first.Root()) walkerFactory->MakeWalker(*first.Root(), marker);
  }
  TagStore kept;
  std::vector<std::pair<ShapePTree*, int32_t>> ownIds;
  auto walk = store.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) {
    ShapePTree* item = walk->Current();
    auto* page = dynamic_cast<TagItem*>(item);
    if (!page || marker.marked.count(item->id) == 0) continue;
    ownIds.emplace_back(item, item->id);
    item->id = static_cast<int32_t>(ownIds.size());
    kept.Append(page);
  }
  auto chart = std::make_unique<TagChart>(kept, factory, scale);
  for (auto& [item, id] : ownIds) item->id = id;
  return chart;
}

}  // namespace kvwiz
