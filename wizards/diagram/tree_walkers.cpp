/*
 * Visits a tree iteratively, so its depth doesn't load the call stack. The breadth-first walk
 * drops each entity at once and keeps only pending nodes in a queue; the depth-first walk holds
 * the entities of the open path on a stack. Both only read the nodes, which must stay alive and
 * unchanged during the walk.
 */
#include "wizards/diagram/tree_walkers.h"

#include <deque>
#include <vector>

#include "wizards/chart/tree_nodes.h"

namespace kvwiz {

HTreeWalker::HTreeWalker(const TreeLayout& root, Entity4WalkerFactory& entities, int32_t,
                         int32_t nodeLimit) {
  struct Visit {
    const TreeLayout* node;
    const TreeLayout* parent;
    int32_t depth;
  };
  std::deque<Visit> queue{{&root, nullptr, 0}};
  // A limit of 0 or less visits nothing, not even the root.
  while (!queue.empty() && m_visited < nodeLimit) {
    Visit visit = queue.front();
    queue.pop_front();
    // The reset also copes with a factory that returns null because it only records nodes.
    entities.MakeEntity(*visit.node, visit.depth, visit.parent).reset();
    ++m_visited;
    for (const TreeLayout* child : visit.node->Branches())
      queue.push_back({child, visit.node, visit.depth + 1});
    for (const TreeLayout* child : visit.node->Leaves())
      queue.push_back({child, visit.node, visit.depth + 1});
  }
}

// Without recursion: the entities of the open nodes wait on an explicit stack.
VTreeWalker::VTreeWalker(const TreeLayout& root, Entity4WalkerFactory& entities,
                         int32_t maxDepth) {
  struct Open {
    const TreeLayout* node;
    int32_t depth;
    std::unique_ptr<WalkerEntity> entity;
    size_t next = 0;  // the next child: leaves first, then branches
  };
  std::vector<Open> stack;
  auto enter = [&](const TreeLayout* node, int32_t depth, const TreeLayout* parent) {
    // With maxDepth 1 the root (0) and its children (1) are entered; a grandchild (2) is skipped
    // together with its subtree.
    if (maxDepth > 0 && maxDepth < depth) return;
    stack.push_back({node, depth, entities.MakeEntity(*node, depth, parent)});
  };
  enter(&root, 0, nullptr);
  while (!stack.empty()) {
    Open& open = stack.back();
    const auto& leaves = open.node->Leaves();
    const auto& branches = open.node->Branches();
    if (open.next < leaves.size() + branches.size()) {
      // Advanced before enter, whose push_back may move the stack's elements and leave `open`
      // dangling. Don't use `open` after that call.
      size_t index = open.next++;
      const TreeLayout* child =
          index < leaves.size() ? leaves[index] : branches[index - leaves.size()];
      enter(child, open.depth + 1, open.node);
      continue;
    }
    stack.pop_back();  // deletes the entity after its subtree
  }
}

std::unique_ptr<TreeWalker> HTreeWalkerFactory::MakeWalker(const TreeLayout& root,
                                                           Entity4WalkerFactory& entities) {
  return std::make_unique<HTreeWalker>(root, entities, m_reserved, m_nodeLimit);
}

}  // namespace kvwiz
