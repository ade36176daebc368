// The colour under each point of the colour dialog's hue strip: hues left to right, white at the
// top through the pure hue at the middle row to black at the bottom, and a grey column on the
// right whose top cell stands for no colour. Integer steps throughout, so a click picks exactly
// the colour the strip shows.
#pragma once

#include "model/base/color/color.h"

// An RGB colour word, with the no-colour bit for the no-colour cell; black outside the strip.
// x and y are relative to the strip's top left; the bottom row y == height is black.
KV_COLOR GammaStripColorAt(int x, int y, int width, int height);

// Where the no-colour cell starts across the strip.
int GammaStripGreyColumn(int width);
