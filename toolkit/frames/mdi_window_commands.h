// The Window menu's share of the multiple-document frame: the commands that arrange the document
// windows (cascade, tile one above the other, tile side by side), the numbered list of open
// windows that the frame adds to the Window menu, and the rectangle a new window takes when it is
// restored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QRect>

#include "toolkit/commands/command_ids.h"

class QMdiArea;
class QMdiSubWindow;

// The Window menu is the menu holding a command of this range.
inline constexpr uint32_t kFirstWindowMenuCommand = 0xE130;
inline constexpr uint32_t kLastWindowMenuCommand = 0xE13F;
// The window list: row i activates the window numbered i + 1.
inline constexpr uint32_t kFirstWindowListCommand = 0xFF00;
inline constexpr int kWindowListRows = 9;

// The rectangles of `count` windows tiled over `area`: one above the other (horizontally), or
// side by side; more than three windows make a grid, its columns (rows) filled first.
std::vector<QRect> TileRectangles(const QRect& area, int count, bool sideBySide);

// The windows in the order they were opened, leaving out closed and hidden ones.
std::vector<QMdiSubWindow*> ListedWindows(const QMdiArea& area);
// "&N title" for the window list.
std::u16string WindowListRowText(int number, const std::u16string& title);

// Arranges the windows that are not minimised; a maximised window is restored first. True when
// the command is one of the three arrangements.
bool ArrangeWindows(QMdiArea& area, uint32_t command);
// Where a new window goes while it is neither maximised nor minimised: three quarters of the
// client, one caption lower and further right than the window opened before it.
QRect NewWindowRectangle(const QMdiArea& area, int openWindows);
