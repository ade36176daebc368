// Solid strokes shaped as QPainter's raster engine draws them: a pen of a pixel or more as an
// outline with round joins and caps for the coverage raster, a thinner pen as the one-pixel line
// Qt draws for it, in coverage masks of its own.
#pragma once

#include "render/raster/pixel_blend.h"

class KVCoverageRaster;
struct KVRasterPoint;

// Adds to the raster the outline of a polyline stroked `width` pixels wide with round joins and
// round caps; `closed` joins the last point to the first instead of capping both ends. Repeated
// points count once. False, adding nothing, when no two points differ. Resolve the raster
// non-zero.
bool AddRoundStroke(KVCoverageRaster& raster, const KVRasterPoint* points, int count, double width,
                    bool closed);

// Receive the coverage of one piece of a line to blend.
using KVMaskSink = void (*)(const KVCoverageMask& mask, void* context);
using KVRunSink = void (*)(const KVCoverageRun& run, void* context);

// Draws the one-pixel line Qt draws for pens thinner than a pixel: along each segment's main
// axis, a span one pixel across the line at every pixel step, and half a pixel more at the
// polyline's open ends when `caps`. The segments go to `sink` one after another, as Qt blends
// them (a shared pixel is blended twice), in pieces of a few steps; steps outside `clip` are
// left out. A segment square to the axes goes to `runSink` as runs of one coverage, when given:
// the same pixels at the same coverage, without the masks. False when no two points differ.
// Fade the colour by the pen's width.
bool DrawHairline(const KVRasterPoint* points, int count, bool closed, bool caps,
                  const RECT& clip, KVMaskSink sink, KVRunSink runSink, void* context);
