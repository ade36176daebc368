/*
 * Builds any of the four style menus from a table that pairs a menu number with its caption and a
 * range of command ids. BuildStyleMenu finds the entry and generates the rows from the range
 * alone.
 */
#include "shell/menus/style_menus.h"

#include <string>

#include "toolkit/commands/command_ids.h"
#include "toolkit/menus/menu_model.h"

namespace {

// `first` and `last` are both used as rows, and the ids between them must be free for the numbered
// ones.
struct StyleMenuRows {
  int32_t menuId;
  uint32_t first;
  uint32_t last;
  const char16_t* caption;
};

constexpr StyleMenuRows kStyleMenuRows[] = {
    {kMenuLineWeights, kCommandFirstLineWeightItem, kCommandLastLineWeightItem, u"Line Weight"},
    {kMenuLinePatterns, kCommandFirstLinePatternItem, kCommandLastLinePatternItem, u"Line Pattern"},
    {kMenuLineEnds, kCommandFirstLineEndItem, kCommandLastLineEndItem, u"Line Ends"},
    {kMenuFillPatterns, kCommandFirstFillPatternItem, kCommandLastFillPatternItem, u"Fill Pattern"},
};

// Decimal digits are plain ASCII, so widening them one by one to char16_t is enough.
std::u16string Number(uint32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::unique_ptr<CKVSMenu> BuildStyleMenu(int32_t menuId) {
  for (const StyleMenuRows& rows : kStyleMenuRows) {
    if (rows.menuId != menuId) continue;
    auto menu = std::make_unique<CKVSMenu>();
    CKVSMenu& popup = menu->AppendSubMenu(rows.caption);
    // The rows draw their samples; the texts serve the customisation lists and the tips.
    popup.AppendItem(rows.first, u"None");
    // The ends of the range are taken by "None" and "More...", so numbering starts at 1. With
    // `first` 100 and `last` 104, ids 101 to 103 read "1" to "3".
    for (uint32_t id = rows.first + 1; id < rows.last; ++id) popup.AppendItem(id, Number(id - rows.first));
    popup.AppendItem(rows.last, u"More...");
    return menu;
  }
  return nullptr;
}
