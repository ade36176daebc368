/*
 * Checks where LayOutOutline puts the shapes of an outline and which pairs it joins. Input items
 * are built from bare level numbers, and the places and joins that come back name items by their
 * index in that list. Sizes are asserted before elements are read, so a short result ends the test
 * instead of running past the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "formats/text/outline_layout.h"

namespace {

// The indentation follows the level at 8 columns each, as one tab per level would give.
std::vector<OutlineItem> OutlineItemsAtLevels(const std::vector<int32_t>& levels) {
  std::vector<OutlineItem> items;
  for (int32_t level : levels) items.push_back(OutlineItem{u"x", {}, {}, level, level * 8});
  return items;
}

struct OutlinePlaceExpect {
  size_t item;
  double x;
  double y;
};

struct OutlineLayoutCase {
  const char* name;
  OutlineDirection direction;
  int32_t across;
  int32_t down;
  std::vector<int32_t> levels;
  std::vector<OutlinePlaceExpect> places;
};

// With both distances at 100, neighbouring leaves stand 500 apart across or 200 down. A parent is
// centred on the span of its leaves, not on its children: in the grandchildren case the leaves are
// at 500, 1000 and 1500, so the root is at 1000, while its children at 750 and 1500 would average
// 1125.
TEST(OutlineLayoutTest, PlacesTheFirstTreeByDirection) {
  const OutlineLayoutCase cases[] = {
      {"downwards", OutlineDirection::Downwards, 100, 100, {0, 1, 1}, {{0, 750, 300}, {1, 500, 500}, {2, 1000, 500}}},
      {"rightwards", OutlineDirection::Rightwards, 100, 100, {0, 1, 1}, {{0, 300, 200}, {1, 800, 100}, {2, 800, 300}}},
      {"leftwards", OutlineDirection::Leftwards, 100, 100, {0, 1, 1}, {{0, 1800, 200}, {1, 1300, 100}, {2, 1300, 300}}},
      {"upwards", OutlineDirection::Upwards, 100, 100, {0, 1, 1}, {{0, 750, 2500}, {1, 500, 2300}, {2, 1000, 2300}}},
      {"a centred parent keeps its fraction", OutlineDirection::Downwards, 101, 100, {0, 1, 1},
       {{0, 750.5, 300}, {1, 500, 500}, {2, 1001, 500}}},
      {"grandchildren widen their parent's span", OutlineDirection::Downwards, 100, 100, {0, 1, 2, 2, 1},
       {{0, 1000, 300}, {1, 750, 500}, {2, 500, 700}, {3, 1000, 700}, {4, 1500, 500}}},
      {"a jump of two levels lays out no children", OutlineDirection::Downwards, 100, 100, {0, 2}, {{0, 250, 300}}},
      {"a second level-0 item is not reached", OutlineDirection::Rightwards, 100, 100, {0, 1, 0, 1},
       {{0, 300, 100}, {1, 800, 100}}},
  };
  for (const OutlineLayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    OutlineImportOptions options;
    // Options hold the direction as a plain integer, so a number that names no direction can reach
    // the layout.
    options.direction = static_cast<int32_t>(c.direction);
    options.horizontalDistance = c.across;
    options.verticalDistance = c.down;
    OutlineLayout layout;
    ASSERT_TRUE(LayOutOutline(OutlineItemsAtLevels(c.levels), options, {}, layout));
    ASSERT_EQ(layout.places.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_EQ(layout.places[i].item, c.places[i].item) << i;
      EXPECT_DOUBLE_EQ(layout.places[i].x, c.places[i].x) << i;
      EXPECT_DOUBLE_EQ(layout.places[i].y, c.places[i].y) << i;
    }
  }
}

TEST(OutlineLayoutTest, JoinsEachPlacedItemToItsParentOnly) {
  OutlineLayout layout;
  ASSERT_TRUE(LayOutOutline(OutlineItemsAtLevels({0, 1, 2, 1, 3, 0, 1}), {}, {}, layout));
  // Item 4 sits under a jump and items 5 and 6 after a second root: none of them has a shape.
  const std::vector<std::pair<size_t, size_t>> expected = {{0, 1}, {1, 2}, {0, 3}};
  ASSERT_EQ(layout.joins.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(layout.joins[i].parent, expected[i].first);
    EXPECT_EQ(layout.joins[i].child, expected[i].second);
  }
}

TEST(OutlineLayoutTest, RefusesNothingToLayOutAndUnknownDirections) {
  OutlineLayout layout;
  EXPECT_FALSE(LayOutOutline({}, {}, {}, layout));
  // These are the nearest numbers on either side of the four directions, 0 to 3.
  for (int32_t direction : {-1, 4}) {
    OutlineImportOptions options;
    options.direction = direction;
    EXPECT_FALSE(LayOutOutline(OutlineItemsAtLevels({0}), options, {}, layout));
  }
}

// Each item is the only child of the one before, so a layout that called itself once per level
// would need 200000 nested calls. The last x is 300 + 500 * 199999 = 99999800.
TEST(OutlineLayoutTest, LaysOutAVeryLongChain) {
  std::vector<int32_t> levels(200000);
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<int32_t>(i);
  OutlineImportOptions options;
  options.direction = static_cast<int32_t>(OutlineDirection::Rightwards);
  OutlineLayout layout;
  ASSERT_TRUE(LayOutOutline(OutlineItemsAtLevels(levels), options, {}, layout));
  ASSERT_EQ(layout.places.size(), levels.size());
  EXPECT_DOUBLE_EQ(layout.places.back().x, 300.0 + 500.0 * static_cast<double>(levels.size() - 1));
  EXPECT_EQ(layout.joins.size(), levels.size() - 1);
}

}  // namespace
