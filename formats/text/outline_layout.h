// Places the first tree of an outline's items as a tidy tree in one of four directions: each
// parent centred on the span of its children, siblings side by side. Only the first item's tree
// is placed; a later level-0 item, and the items under a jump of two or more levels, get no shape.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/text/outline_options.h"
#include "formats/text/outline_reader.h"

struct OutlineShapePlace {
  size_t item = 0;  // index into the items
  double x = 0;     // where the shape's pin goes, internal units, y down the page
  double y = 0;
};

struct OutlineJoin {
  size_t parent = 0;  // item indexes; both have a place
  size_t child = 0;
};

struct OutlineLayout {
  std::vector<OutlineShapePlace> places;  // in item order, so a parent comes before its children
  std::vector<OutlineJoin> joins;         // one per placed item but the first, in item order
};

struct OutlineShapeSize {
  int32_t width = 400;
  int32_t height = 100;
};

// False when there are no items or the direction is not one of the four.
bool LayOutOutline(const std::vector<OutlineItem>& items, const OutlineImportOptions& options,
                   OutlineShapeSize size, OutlineLayout& layout);
