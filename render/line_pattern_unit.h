// The distance between two ruler ticks (and two lines of the view's grid) for a display unit at a
// zoom: a round step of the unit, chosen by zoom band so that ticks stay a few pixels apart.
#pragma once

// The step in model units times the zoom. A unit outside the length units gives the zoom itself
// (a step of one model unit).
double LinePatternUnitLength(double zoom, int unit);
