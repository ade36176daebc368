// Conversions between the ports' clip regions and Qt's, for the Qt ports' clipping and paths.
#pragma once

class CRgn;
class QPolygon;
class QRegion;

// The region's rectangles as a Qt region.
QRegion ToQRegion(const CRgn& region);
// The pixels of a Qt region.
void SetRegionFromQt(CRgn* region, const QRegion& shape);
// The pixels inside a polygon filled by alternate filling.
void SetRegionFromPolygon(CRgn* region, const QPolygon& polygon);
