// Solid fills and strokes the smoothed port draws through its own coverage raster instead of
// QPainter, on the targets where its pixels stay close to Qt's: an image the pixel blends can
// write, drawn source-over, smoothed, at full opacity, through an affine transform, clipped by
// at most one rectangle. Strokes take solid pens without dashes, round joined and capped when a
// pixel or wider (thinner pens are drawn as Qt draws them: a pixel wide, faded by the width).
// Each function draws and answers true, or draws nothing and answers false: Qt must draw it.
#pragma once

class QBrush;
class QColor;
class QPainter;
class QPainterPath;
class QPen;
class QRect;
class QTransform;
struct KVCoverageMask;
struct POINT;

// Fills the path (painter coordinates) by its own fill rule.
bool FillPathByCoverage(QPainter& painter, const QPainterPath& path, const QColor& colour);
bool StrokePathByCoverage(QPainter& painter, const QPainterPath& path, const QPen& pen);
// Strokes the open polyline of points in painter coordinates.
bool StrokePolylineByCoverage(QPainter& painter, const POINT* points, int count, const QPen& pen);
// The polygon filled odd-even by a solid brush (or none) and outlined by the pen (or none), as
// QPainter::drawPolygon draws it.
bool DrawPolygonByCoverage(QPainter& painter, const POINT* points, int count, const QBrush& brush,
                           const QPen& pen);

// The path's coverage by its own fill rule over the pixels of `block`, the path taken to pixels
// through the affine `toPixels`: for drawing through layers of one's own. False, with nothing
// made, where the path has points far away or too many, or the block is too large. The mask
// holds only the rows the path reaches and lasts until the next call on this thread.
bool PathCoverage(const QPainterPath& path, const QTransform& toPixels, const QRect& block,
                  KVCoverageMask* mask);
