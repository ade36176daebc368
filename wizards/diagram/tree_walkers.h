// Walks over a tree of chart nodes, breadth first or depth first, asking an entity factory for
// an entity at every node. A walker does its whole walk while it is constructed; each entity is
// deleted by the walker (depth first: after its whole subtree, so an entity can close around the
// output of its children what it opened).
#pragma once

#include <cstdint>
#include <memory>

namespace kvwiz {

class TreeLayout;

class WalkerEntity {
 public:
  virtual ~WalkerEntity() = default;
};

class Entity4WalkerFactory {
 public:
  virtual ~Entity4WalkerFactory() = default;
  virtual std::unique_ptr<WalkerEntity> MakeEntity(const TreeLayout& node, int32_t depth,
                                                   const TreeLayout* parent) = 0;
};

class TreeWalker {
 public:
  virtual ~TreeWalker() = default;
};

// Breadth first, at most `nodeLimit` nodes; at each node its branches before its leaves.
class HTreeWalker : public TreeWalker {
 public:
  HTreeWalker(const TreeLayout& root, Entity4WalkerFactory& entities, int32_t reserved,
              int32_t nodeLimit);
  int32_t Visited() const { return m_visited; }

 private:
  int32_t m_visited = 0;
};

// Depth first, leaves before branches, to `maxDepth` levels below the root (0 or less: all).
class VTreeWalker : public TreeWalker {
 public:
  VTreeWalker(const TreeLayout& root, Entity4WalkerFactory& entities, int32_t maxDepth);
};

class TreeWalkerFactory {
 public:
  virtual ~TreeWalkerFactory() = default;
  virtual std::unique_ptr<TreeWalker> MakeWalker(const TreeLayout& root,
                                                 Entity4WalkerFactory& entities) = 0;
};

class HTreeWalkerFactory : public TreeWalkerFactory {
 public:
  HTreeWalkerFactory(int32_t reserved, int32_t nodeLimit)
      : m_reserved(reserved), m_nodeLimit(nodeLimit) {}
  std::unique_ptr<TreeWalker> MakeWalker(const TreeLayout& root,
                                         Entity4WalkerFactory& entities) override;

 private:
  int32_t m_reserved;
  int32_t m_nodeLimit;
};

}  // namespace kvwiz
