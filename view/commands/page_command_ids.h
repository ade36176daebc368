// Ids of the commands that turn a drawing view to another page of its document.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCommandPreviousPage = 37418;
inline constexpr uint32_t kCommandNextPage = 37419;
inline constexpr uint32_t kCommandBackgroundPage = 37423;
inline constexpr uint32_t kCommandFirstPage = 37446;
inline constexpr uint32_t kCommandLastPage = 37447;
