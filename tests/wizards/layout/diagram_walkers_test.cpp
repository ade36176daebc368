// The memory diagram's normalisation and the two walks over a node tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wizards/chart/tree_nodes.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/diagram/tree_walkers.h"

namespace kvwiz {
namespace {

// Checks the order in which two walkers visit a tree, and how a drawn page is shifted. AddNode and
// SmallTree build the input; WalkLog is the factory handed to a walker and records when an entity
// is made and when it is destroyed, so one list of strings shows both the visiting order and the
// entities' lifetimes. The walk runs within the walker's constructor, which is why the logs can be
// compared right after it. The paper test uses no walker and puts its shapes on the paper
// directly.
TreeLayout* AddNode(TreeLayout& parent, bool leaf, int32_t number) {
  auto* node = new TreeLayout(leaf, number, 10, 10);
  if (parent.IsLeaf()) parent.children.MakeInner();
  (leaf ? parent.Leaves() : parent.Branches()).push_back(node);
  return node;
}

// Root 1 with leaf 2 and branch 3; branch 3 with leaves 4 and 5.
std::unique_ptr<TreeLayout> SmallTree() {
  auto root = std::make_unique<TreeLayout>(false, 1, 10, 10);
  AddNode(*root, true, 2);
  TreeLayout* branch = AddNode(*root, false, 3);
  AddNode(*branch, true, 4);
  AddNode(*branch, true, 5);
  return root;
}

class WalkLog : public Entity4WalkerFactory {
 public:
  class Entry : public WalkerEntity {
   public:
    Entry(std::vector<std::string>& log, int32_t number) : m_log(log), m_number(number) {}
    // Destruction is the event being logged. The entry refers to the log of its WalkLog, so that
    // object has to outlive the entities it hands out.
    ~Entry() override { m_log.push_back("-" + std::to_string(m_number)); }

   private:
    std::vector<std::string>& m_log;
    int32_t m_number;
  };
  std::unique_ptr<WalkerEntity> MakeEntity(const TreeLayout& node, int32_t depth,
                                           const TreeLayout* parent) override {
    // Node 4 at depth 2 below node 3 is logged as "+4@2<3"; a node without a parent gets 0 after
    // the "<".
    log.push_back("+" + std::to_string(node.NodeNumber()) + "@" + std::to_string(depth) + "<" +
                  std::to_string(parent ? parent->NodeNumber() : 0));
    return std::make_unique<Entry>(log, node.NodeNumber());
  }
  std::vector<std::string> log;
};

TEST(TreeWalkersTest, BreadthFirstTakesBranchesBeforeLeavesUpToTheLimit) {
  auto root = SmallTree();
  WalkLog all;
  EXPECT_EQ(HTreeWalker(*root, all, 0, 100).Visited(), 5);
  // Each entity is gone before the next one is made. Branch 3 precedes leaf 2 although the leaf
  // was added first.
  EXPECT_EQ(all.log, (std::vector<std::string>{"+1@0<0", "-1", "+3@1<1", "-3", "+2@1<1", "-2",
                                               "+4@2<3", "-4", "+5@2<3", "-5"}));
  WalkLog three, none;
  EXPECT_EQ(HTreeWalker(*root, three, 0, 3).Visited(), 3);
  EXPECT_EQ(HTreeWalker(*root, none, 0, 0).Visited(), 0);
  EXPECT_TRUE(none.log.empty());
}

TEST(TreeWalkersTest, DepthFirstClosesEachEntityAfterItsSubtree) {
  auto root = SmallTree();
  WalkLog all;
  VTreeWalker(*root, all, 0);
  // Here leaf 2 comes before branch 3, and "-3" follows only after leaves 4 and 5 are closed, so
  // an entity stays alive while its subtree is walked.
  EXPECT_EQ(all.log, (std::vector<std::string>{"+1@0<0", "+2@1<1", "-2", "+3@1<1", "+4@2<3",
                                               "-4", "+5@2<3", "-5", "-3", "-1"}));
  WalkLog shallow;
  // A depth limit of 1 still visits the root's children but not leaves 4 and 5 at depth 2. The 0
  // used above sets no limit.
  VTreeWalker(*root, shallow, 1);
  EXPECT_EQ(shallow.log,
            (std::vector<std::string>{"+1@0<0", "+2@1<1", "-2", "+3@1<1", "-3", "-1"}));
}

TEST(TreeWalkersTest, DeepChainsAreWalkedAndFreedWithoutRecursion) {
  auto root = std::make_unique<TreeLayout>(false, 1, 10, 10);
  TreeLayout* tail = root.get();
  for (int32_t i = 2; i <= 100000; ++i) tail = AddNode(*tail, false, i);
  struct Counter : Entity4WalkerFactory {
    std::unique_ptr<WalkerEntity> MakeEntity(const TreeLayout&, int32_t, const TreeLayout*) override {
      ++count;
      // A factory may return no entity; the walk still goes on to the node's children.
      return nullptr;
    }
    int count = 0;
  } counter;
  // The chain is still attached when root is destroyed at the end of the test, so its teardown is
  // exercised as well.
  VTreeWalker(*root, counter, 0);
  EXPECT_EQ(counter.count, 100000);
}

TEST(MemoryPaperTest, NormalizeMovesTheExtentsToTheOrigin) {
  MemoryPaper paper;
  MemoryShapeFactory sink;
  TreeLayout node(true, 7, 100, 50);
  sink.MakeShape(node, 10, 20, 100, 50)->AddTo(kOutputMemoryPaper, &paper);
  sink.MakeShape(node, 10, 20, 100, 50)->AddTo(2, &paper);  // another output kind: ignored
  ASSERT_EQ(paper.shapes.size(), 1u);
  // The shape moves from (10, 20) to (100, 50), and the page ends at its right and bottom edges:
  // 100 + 100 = 200 and 50 + 50 = 100. The positioned node stored under number 7 moves along with
  // its shape.
  PageExtent page = Normalize(paper);
  EXPECT_EQ(page.width, 200);
  EXPECT_EQ(page.height, 100);
  EXPECT_EQ(paper.shapes[0]->x, 100);
  EXPECT_EQ(paper.shapes[0]->y, 50);
  EXPECT_EQ(paper.nodes.at(7)->x, 100);
  MemoryPaper empty;
  EXPECT_EQ(Normalize(empty).width, 0);
}

}  // namespace
}  // namespace kvwiz
