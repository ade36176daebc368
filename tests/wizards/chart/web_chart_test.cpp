// Web items: their kinds from the selector, links expanded into child items, and the chart of
// an output kept to the nodes a walk visits.
#include <gtest/gtest.h>

#include <vector>

#include "wizards/chart/tag_chart.h"
#include "wizards/diagram/tree_walkers.h"
#include "wizards/scan/type_selectors.h"

namespace kvwiz {
namespace {

// The items are owned by the first vector while the store gets plain pointers to them, so both
// have to live equally long.
struct WebSite {
  std::vector<std::unique_ptr<TagItem>> items;
  TagStore store;
  // Items point straight at these records. Fill the vector completely before taking addresses,
  // since growing it later could move the records.
  std::vector<LinkRecord> links;

  // Ids follow the store's count, so the first page is 1. A page without a parent becomes the home
  // page.
  TagItem* Page(const char16_t* name, TagItem* parent) {
    items.push_back(std::make_unique<TagItem>(store.Count() + 1, name, name, parent, nullptr,
                                              parent ? kItemWebPage : kItemHomePage, 0));
    store.Append(items.back().get());
    return items.back().get();
  }
};

// The same address is used three times. The selector decides only for an item that arrives as
// unknown; a kind already set stays, and without a selector unknown stays unknown.
TEST(WebChartTest, ItemKindComesFromTheSelectorOnlyWhenUndecided) {
  StdTagSelector selector;
  TagItem picture(1, u"http://h/logo.png", u"logo", nullptr, &selector, kItemUnknown, 0);
  TagItem decided(2, u"http://h/logo.png", u"logo", nullptr, &selector, kItemErrorHttp, 0);
  TagItem noSelector(3, u"http://h/logo.png", u"logo", nullptr, nullptr, kItemUnknown, 0);
  EXPECT_EQ(picture.kind, kItemGraphic);
  EXPECT_EQ(decided.kind, kItemErrorHttp);
  EXPECT_EQ(noSelector.kind, kItemUnknown);
}

TEST(WebChartTest, LinksBecomeChildItemsAtTheFrontOfTheStore) {
  WebSite site;
  TagItem* home = site.Page(u"http://h/", nullptr);
  site.links = {{u"http://h/a.gif", u"a", kItemGraphic}, {u"mailto:x@h", u"x", kItemMail}};
  for (const LinkRecord& link : site.links) home->links.push_back(&link);
  site.Page(u"http://h/b.html", home);
  // The store holds home (1) and b.html (2). Each link takes the next free id and goes to the
  // front, so a.gif gets 3 and then the mail link gets 4 and lands before it: 4, 3, 1, 2.
  ExpandLinks(site.store, site.items);
  ASSERT_EQ(site.store.Count(), 4);
  EXPECT_EQ(site.store.At(0)->name, u"mailto:x@h");
  EXPECT_EQ(site.store.At(0)->id, 4);
  EXPECT_EQ(site.store.At(1)->name, u"http://h/a.gif");
  EXPECT_EQ(site.store.At(1)->id, 3);
  EXPECT_EQ(site.store.At(1)->linkFlag, 1);
  EXPECT_EQ(site.store.At(1)->parent, home);
  EXPECT_EQ(site.store.Find(u"mailto:x@h"), site.store.At(0));

  TagNodeFactory factory(kChartNodeSide, kChartNodeSide);
  auto chart = BuildTagChart(site.store, factory, nullptr, nullptr);
  ASSERT_NE(chart->Root(), nullptr);
  EXPECT_EQ(static_cast<TagNode*>(chart->Root())->name, u"http://h/");
  // The two expanded links and b.html all hang under home, and none has children of its own.
  EXPECT_EQ(chart->Root()->Leaves().size(), 3u);
}

TEST(WebChartTest, WalkedChartKeepsTheVisitedNodesNumberedInStoreOrder) {
  WebSite site;
  TagItem* home = site.Page(u"home", nullptr);
  TagItem* a = site.Page(u"a", home);
  site.Page(u"a1", a);
  site.Page(u"b", home);
  site.Page(u"a2", a);
  TagNodeFactory factory(kChartNodeSide, kChartNodeSide);
  // The second argument limits the walk to three nodes, which leaves out a1 and a2.
  HTreeWalkerFactory firstThree(0, 3);  // home, then a (a branch), then b
  auto chart = BuildTagChart(site.store, factory, nullptr, &firstThree);
  TreeLayout* root = chart->Root();
  ASSERT_NE(root, nullptr);
  // With its children left out, a has nothing below it and is charted as a leaf beside b.
  ASSERT_EQ(root->Leaves().size(), 2u);
  EXPECT_EQ(static_cast<TagNode*>(root->Leaves()[0])->name, u"a");
  EXPECT_EQ(root->Leaves()[0]->NodeNumber(), 2);
  EXPECT_EQ(static_cast<TagNode*>(root->Leaves()[1])->name, u"b");
  // In the store b is the fourth item, but a1 before it was not visited, so its node is the third.
  EXPECT_EQ(root->Leaves()[1]->NodeNumber(), 3);
  // The items keep their own numbers for the next output.
  EXPECT_EQ(site.store.Find(u"b")->id, 4);
}

}  // namespace
}  // namespace kvwiz
