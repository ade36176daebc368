// The menus of the Formatting bar's four style buttons: line weights, line patterns, line ends
// and fill patterns. Each is one pop-up of owner-drawn rows from "None" to "More...".
#pragma once

#include <cstdint>
#include <memory>

class CKVSMenu;

inline constexpr int32_t kMenuLineWeights = 2512;
inline constexpr int32_t kMenuLinePatterns = 2513;
inline constexpr int32_t kMenuLineEnds = 2514;
inline constexpr int32_t kMenuFillPatterns = 2515;

// The menu with its one pop-up; null for any other number.
std::unique_ptr<CKVSMenu> BuildStyleMenu(int32_t menuId);
