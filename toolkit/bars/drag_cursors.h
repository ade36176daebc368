// The cursors of a button drag while customising: a button moved, a button copied (Ctrl), and a
// button about to be removed (off every bar).
#pragma once

#include <QPixmap>

enum class KVSButtonDragCursor { kMove, kCopy, kDelete };

QPixmap ButtonDragCursor(KVSButtonDragCursor kind);
