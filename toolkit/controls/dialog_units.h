// Dialog units of a font in pixels: a quarter of the font's average character width across, an
// eighth of its height down.
#pragma once

#include <QRect>

class QWidget;

QRect DialogUnitsRect(const QWidget& dialog, int x, int y, int cx, int cy);
