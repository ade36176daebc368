// The rubber band of an area gesture (area selection, zoom box): the box from the press to the
// pointer, drawn over the window's picture.
#pragma once

#include "model/base/draw/device_types.h"

class QPainter;

void PaintRubberBand(QPainter& painter, POINT from, POINT to);
