// The pictures of the page navigator: the mark on the page the active view shows and the mark on
// background pages, drawn in a row's cell and on the column headers.
#pragma once

#include <QIcon>
#include <QRect>

class QPainter;

enum class KVPageNavMark { kCurrent, kBackground };

// The 13 by 13 mark centred in the cell.
void DrawPageNavMark(QPainter& painter, const QRect& cell, KVPageNavMark mark);
// The mark as a header picture.
QIcon PageNavMarkIcon(KVPageNavMark mark);
