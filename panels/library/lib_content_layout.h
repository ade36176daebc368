// The grid of a library content window: cell sizes and columns by mode and width, where each
// cell stands, which master a point is on, and how far the rows scroll. Pure arithmetic, so the
// window, its drop feedback and its tests agree on one grid.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

// How the masters show: 0 icons, 1 icons and text, 2 text.
inline constexpr int32_t kContentModeIcons = 0;
inline constexpr int32_t kContentModeIconsAndText = 1;
inline constexpr int32_t kContentModeText = 2;
// The cell height of the icons-and-text mode, which the bar keeps room for.
inline constexpr int kContentIconsAndTextCellHeight = 84;

// Mode 1 keeps this strip below the icon for the name.
inline constexpr int kLibContentCaptionStrip = 14;

struct KVLibContentMetrics {
  int cellWidth = 38;
  int cellHeight = 38;
  int columns = 1;
};

// The cells of the mode at the client width; an unknown mode lays out as icons.
KVLibContentMetrics LibContentMetrics(int mode, int clientWidth);
// Whole rows the masters take; 0 without masters.
int32_t LibContentRows(int32_t masters, const KVLibContentMetrics& metrics);
// The cell of (column, row) in content coordinates (row 0 at the top of the content, unscrolled),
// the spare width shared out as equal gaps beside the columns.
RECT LibContentCellRect(const KVLibContentMetrics& metrics, int clientWidth, int column, int row);
// The index the client point falls on, scrolled by whole rows; -1 when the point misses the
// strict inner part of the cell (with `strict`) or lies left of the grid or above the content.
// The index may lie past the last master: the caller compares it with the count.
int32_t LibContentHitIndex(const KVLibContentMetrics& metrics, int mode, int clientWidth,
                           int32_t scrollRow, POINT point, bool strict);

// The vertical scroll bar of the content: shown when the rows do not fit, its range then
// 0 .. rows - visible rows.
struct KVLibContentScroll {
  bool shown = false;
  int32_t maximum = 0;
};
KVLibContentScroll LibContentScrollRange(int32_t masters, const KVLibContentMetrics& metrics,
                                         int clientHeight);

// The scroll bar's requests.
enum class KVScrollRequest { LineUp, LineDown, PageUp, PageDown, Track };
// The new first row for the request, clamped to 0 .. maximum.
int32_t LibContentScrolled(int32_t position, KVScrollRequest request, int32_t track,
                           int clientHeight, const KVLibContentMetrics& metrics, int32_t maximum);
