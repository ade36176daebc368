// The network tree as the collector gathers it, its pre-order walk, filtered renumbering and the
// chart built from it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wizards/chart/network_collector.h"
#include "wizards/chart/tag_chart.h"

namespace kvwiz {
namespace {

// A network described as parent name -> children (name, kind); "" is the top level.
class ScriptedNetwork : public NetworkChildrenSource {
 public:
  // Keyed by the parent's name alone, so two items with the same name would be given the same
  // children.
  std::map<std::u16string, std::vector<std::pair<std::u16string, int32_t>>> children;
  // The default matches no name used in these tests, so a scan runs to its end unless a test sets
  // another name. The empty name stands for the top level here too.
  std::u16string cancelAfter = u"(none)";  // once this item's children are made, cancel
  // Counts each request, including those answered with nullptr, so a test can tell how far a scan
  // went before it stopped.
  int32_t asked = 0;

  // Children take consecutive ids from firstId in the order they are listed. An item without an
  // entry in the map gets nullptr rather than an empty collection.
  std::unique_ptr<DuzChildren> Children(DuzItem* parent, int32_t firstId, RootDuzItem& root,
                                        const std::atomic<bool>& cancel) override {
    ++asked;
    const std::u16string key = parent ? parent->name : u"";
    auto found = children.find(key);
    if (found == children.end()) return nullptr;
    auto made = std::make_unique<DuzChildren>();
    // The top level is asked for with a null parent, but its items still need a real one, so they
    // are hung under the root.
    DuzItem* above = parent ? parent : &root;
    for (const auto& [name, kind] : found->second)
      made->Add(std::make_unique<DuzItem>(firstId++, name, name, above, kind));
    // The scan hands over its flag as const. Casting that away is allowed because the tests' own
    // flags are not const objects. The flag is raised after the children are made, so this last
    // collection is still returned.
    if (key == cancelAfter) const_cast<std::atomic<bool>&>(cancel) = true;
    return made;
  }
};

std::vector<std::u16string> WalkNames(const Store& store) {
  std::vector<std::u16string> names;
  auto walk = store.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) names.push_back(walk->Current()->name);
  return names;
}

std::vector<int32_t> WalkIds(const Store& store) {
  std::vector<int32_t> ids;
  auto walk = store.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) ids.push_back(walk->Current()->id);
  return ids;
}

ScriptedNetwork OfficeNetwork() {
  ScriptedNetwork net;
  net.children[u""] = {{u"Office", kNetKindDomain}, {u"Lab", kNetKindDomain}};
  net.children[u"Office"] = {{u"\\\\alpha", kNetKindServer}, {u"\\\\beta", kNetKindServer}};
  net.children[u"\\\\alpha"] = {{u"share", kNetKindDisk}};
  net.children[u"Lab"] = {{u"\\\\gamma", kNetKindServer}};
  return net;
}

// The two orders differ. The top level takes 2 and 3, Office's servers 4 and 5, then alpha's share
// 6 before Lab's gamma 7, because one branch is gathered to its bottom before the next. The
// pre-order walk then meets them as 1, 2, 4, 6, 5, 3, 7.
TEST(NetworkTreeTest, CollectedTreeWalksInPreOrderWithIdsByLevel) {
  ScriptedNetwork net = OfficeNetwork();
  std::atomic<bool> cancel{false};
  NetworkCollector collector(net, cancel);
  const DuzStore& store = collector.Items();
  EXPECT_EQ(WalkNames(store),
            (std::vector<std::u16string>{u"root", u"Office", u"\\\\alpha", u"share", u"\\\\beta",
                                         u"Lab", u"\\\\gamma"}));
  EXPECT_EQ(store.Count(), 7);
  // Children are numbered as each collection is asked for: the top level first.
  EXPECT_EQ(WalkIds(store), (std::vector<int32_t>{1, 2, 4, 6, 5, 3, 7}));
  EXPECT_EQ(static_cast<DuzChildren*>(store.Root()->children.get())->At(0)->level, 2);
}

TEST(NetworkTreeTest, EmptyNetworkAndCancelledScan) {
  ScriptedNetwork empty;
  std::atomic<bool> cancel{false};
  NetworkCollector nothing(empty, cancel);
  // The root belongs to the store even when the source has nothing to give, so the chart below
  // still gets a root node, which is a leaf.
  EXPECT_EQ(WalkNames(nothing.Items()), (std::vector<std::u16string>{u"root"}));
  TagNodeFactory factory(kChartNodeSide, kChartNodeSide);
  TagChart single(nothing.Items(), factory, nullptr);
  ASSERT_NE(single.Root(), nullptr);
  EXPECT_TRUE(single.Root()->IsLeaf());

  ScriptedNetwork net = OfficeNetwork();
  net.cancelAfter = u"";  // cancelled while the first level comes in
  // The flag is the one the empty scan used. It is still false here, and this scan's own source
  // raises it.
  NetworkCollector cancelled(net, cancel);
  EXPECT_TRUE(cancelled.Cancelled());
  // One request means neither Office nor Lab was asked for children, yet both stay in the store as
  // ids 2 and 3 beside the root.
  EXPECT_EQ(net.asked, 1);
  EXPECT_EQ(WalkIds(cancelled.Items()), (std::vector<int32_t>{1, 2, 3}));
}

TEST(NetworkTreeTest, FilteredStoreRenumbersAcceptedItemsInWalkOrder) {
  ScriptedNetwork net = OfficeNetwork();
  std::atomic<bool> cancel{false};
  NetworkCollector collector(net, cancel);
  DuzItemRenumerator renumber(1);
  // A null predicate accepts every item. The renumerator starts at 1 and follows the walk, so the
  // collector's 1, 2, 4, 6, 5, 3, 7 reads as 1 to 7.
  FiltredStore all(collector.Items(), nullptr, &renumber);
  EXPECT_EQ(all.Count(), 7);
  EXPECT_EQ(WalkIds(all), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));

  // Items are judged one by one: the servers stay although the domains above them are refused.
  FiltredStore servers(collector.Items(),
                       [](const ShapePTree& item) { return item.kind == kNetKindServer; },
                       nullptr);
  EXPECT_EQ(servers.Count(), 3);
  EXPECT_EQ(WalkNames(servers),
            (std::vector<std::u16string>{u"\\\\alpha", u"\\\\beta", u"\\\\gamma"}));
}

TEST(NetworkTreeTest, ChartPutsParentsInBranchesAndScalesByLevel) {
  ScriptedNetwork net = OfficeNetwork();
  std::atomic<bool> cancel{false};
  NetworkCollector collector(net, cancel);
  DuzItemRenumerator renumber(1);
  FiltredStore all(collector.Items(), nullptr, &renumber);
  DuzNodeFactory factory(kChartNodeSide, kChartNodeSide);
  // One factor for each level from the root down: 368 * 1.0 = 368 for the root, 368 * 0.5 = 184
  // for Office and 368 * 0.125 = 46 for the share on the fourth level.
  VectorScale scale({1.0, 0.5, 0.25, 0.125});
  DuzChart chart(all, factory, &scale);
  TreeLayout* root = chart.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->width, 368);
  ASSERT_EQ(root->Branches().size(), 2u);
  EXPECT_TRUE(root->Leaves().empty());
  TreeLayout* office = root->Branches()[0];
  EXPECT_EQ(office->width, 184);
  EXPECT_EQ(office->Kind(), kNetKindDomain);
  ASSERT_EQ(office->Branches().size(), 1u);  // alpha holds a share
  ASSERT_EQ(office->Leaves().size(), 1u);    // beta holds nothing
  EXPECT_EQ(static_cast<DuzNode*>(office->Leaves()[0])->name, u"\\\\beta");
  EXPECT_EQ(office->Branches()[0]->Leaves()[0]->width, 46);
  // Levels count from 1, and those outside the list take the nearest end: level 5 of four gives
  // the last factor, level 0 the first.
  EXPECT_EQ(VectorScale({1, 2, 3, 4}).Scale(5), 4);
  EXPECT_EQ(VectorScale({1, 2, 3, 4}).Scale(0), 1);
}

}  // namespace
}  // namespace kvwiz
