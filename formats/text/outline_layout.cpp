/*
 * Computes pin positions for an outline's first tree in one depth-first walk over the flat item
 * list. Opening an item appends its place and its join to the parent; closing it fills in the
 * position, because a parent can be centred only when the span of its children is known. Each
 * closed item passes its span and the next unread item index up to its parent's frame.
 */
#include "formats/text/outline_layout.h"

namespace {

struct OutlineLayoutFrame {
  size_t item;
  int64_t x;  // the point the item's subtree starts at
  int64_t y;
  int64_t extent = 0;  // span used by the children laid out so far
  size_t next;         // the next item to look at as a child
};

struct OutlineStartPoint {
  int64_t x;
  int64_t y;
};

// Where the root's subtree begins. With y running down the page, an upward tree starts low and a
// leftward one far to the right, leaving room to grow towards smaller coordinates.
OutlineStartPoint OutlineStartFor(OutlineDirection direction) {
  switch (direction) {
    case OutlineDirection::Rightwards: return {300, 100};
    case OutlineDirection::Leftwards: return {1800, 100};
    case OutlineDirection::Downwards: return {500, 300};
    case OutlineDirection::Upwards: return {500, 2500};
  }
  return {0, 0};
}

bool OutlineGrowsAcross(OutlineDirection direction) {
  return direction == OutlineDirection::Rightwards || direction == OutlineDirection::Leftwards;
}

}  // namespace

bool LayOutOutline(const std::vector<OutlineItem>& items, const OutlineImportOptions& options,
                   OutlineShapeSize size, OutlineLayout& layout) {
  // Cleared first, so a refused call leaves an empty layout behind.
  layout = {};
  // The direction is a plain stored number, so its range is checked before the cast to the enum.
  if (items.empty() || options.direction < 0 || options.direction > 3) return false;
  const auto direction = static_cast<OutlineDirection>(options.direction);
  // Widened to 64 bits so that sums of sizes and distances do not overflow 32 bits.
  const int64_t width = size.width;
  const int64_t height = size.height;
  const int64_t across = options.horizontalDistance;
  const int64_t down = options.verticalDistance;
  const bool sideways = OutlineGrowsAcross(direction);
  // Children of a sideways tree stack down the page; those of an upright tree stand side by side.
  const int64_t leafExtent = sideways ? height + down : width + across;

  // An explicit stack: a long chain of levels must not exhaust the call stack.
  std::vector<OutlineLayoutFrame> stack;
  const OutlineStartPoint start = OutlineStartFor(direction);
  auto open = [&](size_t item, int64_t x, int64_t y) {
    layout.places.push_back({item, 0, 0});
    // Runs before the push, while the top of the stack is still the parent; the root finds it
    // empty and gets no join.
    if (!stack.empty()) layout.joins.push_back({stack.back().item, item});
    stack.push_back({item, x, y, 0, item + 1});
  };
  open(0, start.x, start.y);
  std::vector<size_t> placeOf(items.size(), 0);
  placeOf[0] = 0;
  while (!stack.empty()) {
    OutlineLayoutFrame& frame = stack.back();
    const int32_t level = items[frame.item].level;
    if (frame.next < items.size() && items[frame.next].level == level + 1) {
      // Both axes start shifted by the earlier siblings' span; the switch then replaces the one
      // along which levels grow.
      int64_t childX = frame.x + frame.extent;
      int64_t childY = frame.y + frame.extent;
      switch (direction) {
        case OutlineDirection::Rightwards: childX = frame.x + width + across; break;
        case OutlineDirection::Leftwards: childX = frame.x - width - across; break;
        case OutlineDirection::Downwards: childY = frame.y + height + down; break;
        case OutlineDirection::Upwards: childY = frame.y - height - down; break;
      }
      placeOf[frame.next] = layout.places.size();
      // The push may reallocate the stack and leave `frame` dangling, so the loop restarts at
      // once.
      open(frame.next, childX, childY);
      continue;
    }
    // Copied because the pop ends the life of what `frame` refers to.
    const OutlineLayoutFrame done = frame;
    stack.pop_back();
    OutlineShapePlace& place = layout.places[placeOf[done.item]];
    int64_t extent = done.extent;
    if (done.item + 1 < items.size() && items[done.item + 1].level > level) {
      // Downwards with default sizes, two leaves take 500 each, so they stand at x 500 and 1000
      // and the parent at 500 + (1000 - 500) / 2 = 750.
      const double centred = static_cast<double>(extent - leafExtent) * 0.5;
      place.x = static_cast<double>(done.x) + (sideways ? 0.0 : centred);
      place.y = static_cast<double>(done.y) + (sideways ? centred : 0.0);
    } else {
      extent = leafExtent;
      place.x = static_cast<double>(done.x);
      place.y = static_cast<double>(done.y);
    }
    if (!stack.empty()) {
      stack.back().extent += extent;
      stack.back().next = done.next;
    }
  }
  return true;
}
